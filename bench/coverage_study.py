#!/usr/bin/env python3
"""Coverage of the results table's 95 % intervals, by simulation (a benchmark
of the intervals' quality, not a test).

Simulated observers of two experiments, each with 6 levels:

* yes/no, true function Normal(0,1), levels -1.5 .. 1.5 by 0.6, fitted
  with `Normal(0,1) RR`;
* 2AFC, true function Weibull(1,3,0) (scale 1, power 3, origin 0) seen
  through the guess rate 1/2, levels 0.4 .. 1.4 by 0.2, fitted with
  `Weibull(1,2,0) RRF` (origin held at 0);

at 20 and at 50 trials per level. Every observer's counts are drawn with
numpy's seeded generator; ogivex analyses all observers of one experiment
in one run (one case each) for each of four kinds of interval: percentile
and BCa, each from the usual bootstrap of the observed proportions and from
the parametric bootstrap of the fitted set. The runs of one experiment use
the same ogivex seed, so the percentile and BCa intervals of one kind of
bootstrap rest on the same samples.

Every fit starts from the control file's values (NOMOMENTMATCH), near the
truth here: the Weibull fits then take 60 % of the time and end at the same
optimum (estimates and limits agree to 1e-9 on a trial set of observers).

The threshold is the fitted distribution's median, the slope its SD (the
spread, whose interval covers exactly when that of 1/SD does). Coverage is
the share of observers whose interval holds the true value, with its
Monte-Carlo standard error sqrt(c (1 - c) / n); observers without an
interval (a pathological case, a BCa limit that could not be had) count as
misses and are also shown apart.

Usage: coverage_study.py OGIVEX [--observers 500] [--samples 100] [--seed 26]
       [--workers 2] [--out DIR]
It prints a Markdown table. Run it at low priority (nice -n 19): it refits
every observer (observers x samples x 4) times per experiment.
"""
import argparse
import csv
import math
import os
import subprocess
import sys

import numpy as np

# (name, task keyword, distribution line, levels, end points, true P(x),
#  true median, true SD)
WEIBULL_SD = math.sqrt(math.gamma(1 + 2 / 3) - math.gamma(1 + 1 / 3) ** 2)
EXPERIMENTS = [
    ("yes/no Normal(0,1)", "YESNO", "Normal(0,1) RR",
     [-1.5, -0.9, -0.3, 0.3, 0.9, 1.5], (-2.1, 2.1),
     lambda x: 0.5 * math.erfc(-x / math.sqrt(2)), 0.0, 1.0),
    ("2AFC Weibull(1,3,0)", "2AFC", "Weibull(1,2,0) RRF",
     [0.4, 0.6, 0.8, 1.0, 1.2, 1.4], (0.2, 1.6),
     lambda x: 0.5 + 0.5 * (1 - math.exp(-x ** 3)), math.log(2) ** (1 / 3), WEIBULL_SD),
]
KINDS = [
    ("percentile", "INTERVALS PERCENTILE", "BOOTSTRAP OBSERVED"),
    ("BCa", "INTERVALS BCA", "BOOTSTRAP OBSERVED"),
    ("parametric percentile", "INTERVALS PERCENTILE", "BOOTSTRAP PARAMETRIC 1"),
    ("parametric BCa", "INTERVALS BCA", "BOOTSTRAP PARAMETRIC 1"),
]


def write_data(path, levels, ends, prob, trials, observers, rng):
    with open(path, "w") as f:
        for _ in range(observers):
            less = [int(rng.binomial(trials, prob(x))) for x in levels]
            f.write(" ".join(str(v) for v in [ends[0]] + levels + [ends[1]]) + "\n")
            f.write(" ".join(str(v) for v in less) + "\n")
            f.write(" ".join(str(trials - v) for v in less) + "\n\n")


def coverage(rows, quantity, truth, observers):
    held = missing = 0
    for case in range(1, observers + 1):
        r = rows.get((str(case), quantity))
        if r is None or not r["lower"] or not r["upper"]:
            missing += 1
            continue
        held += float(r["lower"]) <= truth <= float(r["upper"])
    c = held / observers
    return c, math.sqrt(c * (1 - c) / observers), missing


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("ogivex")
    parser.add_argument("--observers", type=int, default=500)
    parser.add_argument("--samples", type=int, default=100)
    parser.add_argument("--seed", type=int, default=26)
    parser.add_argument("--workers", type=int, default=2)
    parser.add_argument("--out", default="coverage_runs")
    args = parser.parse_args()
    program = os.path.abspath(args.ogivex)
    os.makedirs(args.out, exist_ok=True)
    os.chdir(args.out)
    rng = np.random.default_rng(args.seed)
    # One ogivex seed file for every run, saved by a run that draws nothing.
    with open("makeseed.rsp", "w") as f:
        f.write("SEED SAVE START seed.txt\nNPROBIT 0\nNBOOTSAMPLES 0\nNOWRITEOUT\n")
    with open("one.dat", "w") as f:
        f.write("0 1 2\n1\n1\n\n")
    subprocess.run([program, "--force", "-c", "makeseed", "-i", "one.dat"],
                   stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, check=True)

    print(f"{args.observers} observers per row, {args.samples} bootstrap samples, "
          f"numpy seed {args.seed}; coverage in % (Monte-Carlo SE); "
          "[observers without an interval]\n")
    print("| experiment | trials | interval | threshold (median) | slope (SD) |")
    print("|---|---|---|---|---|")
    sys.stdout.flush()
    for name, task, dist, levels, ends, prob, true_median, true_sd in EXPERIMENTS:
        for trials in (20, 50):
            stem = f"{task.lower()}_{trials}"
            write_data(stem + ".dat", levels, ends, prob, trials, args.observers, rng)
            for kind, intervals, bootstrap in KINDS:
                root = f"{stem}_{kind.replace(' ', '_')}"
                with open(root + ".rsp", "w") as f:
                    f.write(f"SEED START seed.txt\n{task}\nNPROBIT 1\n{dist}\n"
                            f"NBOOTSAMPLES {args.samples}\n{intervals}\n{bootstrap}\n"
                            "NOMOMENTMATCH\nNOCOMPUTESPEAR\nWRITERESULTS\nNOWRITEOUT\n")
                subprocess.run([program, "--force", "-c", root, "-i", stem + ".dat", "-o", root,
                                "-j", str(args.workers)],
                               stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL, check=True)
                with open(root + ".csv", newline="") as f:
                    rows = {(r["case"], r["quantity"]): r for r in csv.DictReader(f)}
                cells = []
                for quantity, truth in (("Median", true_median), ("SD", true_sd)):
                    c, se, missing = coverage(rows, quantity, truth, args.observers)
                    cells.append(f"{100 * c:.1f} ({100 * se:.1f})" +
                                 (f" [{missing}]" if missing else ""))
                print(f"| {name} | {trials} | {kind} | {cells[0]} | {cells[1]} |")
                sys.stdout.flush()


main()
