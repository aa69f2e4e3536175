#!/usr/bin/env python3
"""The lapse-rate study: what leaving the lapse rate out of a fit does to
the threshold and the slope of an observer who lapses now and then.

500 simulated 2AFC observers answer 40 trials at each of 6 levels with the
probability P(x) = 0.5 + (1 - 0.5 - 0.03) F(x), F a Weibull with scale 1 and
power 3 (a lapse rate of 0.03). ogivex fits a Weibull (scale and power free,
origin 0) to each observer twice: with the lapse rate held at 0, as a fit
without LAPSERATE does, and with it fitted within [0, 0.06]. The table gives
the mean and the median over the observers (their bias from the truth),
the standard deviation and a robust spread (the interquartile range / 1.349,
which is the SD for normal scatter) of the threshold at F = 0.5, of the
slope dP/dx there, of the Weibull's power and of lambda: a few fits of 240
trials find a nearly vertical F, and they rule the mean and the SD.

    bench/lapse_study.py build/ogivex            # prints the table (markdown)

The draws come from Python's own generator with a fixed seed, so the table
is the same on every machine and every run. The study is a benchmark of the
method, not a test: it takes a minute or two.
"""
import csv
import math
import os
import random
import subprocess
import sys
import tempfile

OBSERVERS = 500
LEVELS = [0.5, 0.7, 0.9, 1.1, 1.3, 1.6]
TRIALS = 40
SCALE, POWER, LAPSE, GUESS = 1.0, 3.0, 0.03, 0.5


def weibull_cdf(x):
    return 1 - math.exp(-((x / SCALE) ** POWER))


def simulate(seed=22):
    rng = random.Random(seed)
    lines = []
    for _ in range(OBSERVERS):
        correct = []
        for x in LEVELS:
            p = GUESS + (1 - GUESS - LAPSE) * weibull_cdf(x)
            correct.append(sum(rng.random() < p for _ in range(TRIALS)))
        lines.append(" ".join(str(v) for v in [0.3] + LEVELS + [2.0]))
        lines.append(" ".join(str(c) for c in correct))
        lines.append(" ".join(str(TRIALS - c) for c in correct))
        lines.append("")
    return "\n".join(lines) + "\n"


def run(program, folder, lapse_line, root):
    control = "\n".join([
        "NPROBIT 1", "Weibull(1,2,0) RRF", "2AFC", "NBOOTSAMPLES 0", "NOCOMPUTESPEAR",
        "NCASES %d" % OBSERVERS, lapse_line, "THRESHOLDS 0.5", "WRITERESULTS", "END", ""])
    with open(os.path.join(folder, root + ".rsp"), "w") as f:
        f.write(control)
    subprocess.run([program, "--force", "-c", root, "-i", "observers", "-o", root],
                   cwd=folder, check=True, stdout=subprocess.DEVNULL)
    values = {"threshold F=0.5": [], "slope F=0.5": [], "Power": [], "lambda": []}
    with open(os.path.join(folder, root + ".csv")) as f:
        for row in csv.DictReader(f):
            if row["quantity"] in values and row["estimate"]:
                values[row["quantity"]].append(float(row["estimate"]))
    return values


def main():
    program = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build/ogivex")
    x50 = SCALE * math.log(2) ** (1 / POWER)
    density = (POWER / SCALE) * (x50 / SCALE) ** (POWER - 1) * math.exp(-((x50 / SCALE) ** POWER))
    truth = {"threshold F=0.5": x50, "slope F=0.5": (1 - GUESS - LAPSE) * density,
             "Power": POWER, "lambda": LAPSE}
    with tempfile.TemporaryDirectory() as folder:
        with open(os.path.join(folder, "observers.dat"), "w") as f:
            f.write(simulate())
        fits = [("lambda held at 0", run(program, folder, "LAPSERATE 0", "held")),
                ("lambda fitted in [0, 0.06]", run(program, folder, "LAPSERATE FIT 0.06", "fitted"))]
    print("| fit | quantity | true | mean | median | median bias | SD | IQR/1.349 |")
    print("|---|---|---|---|---|---|---|---|")
    for name, values in fits:
        for q in ("threshold F=0.5", "slope F=0.5", "Power", "lambda"):
            v = sorted(values[q])
            mean = sum(v) / len(v)
            sd = math.sqrt(sum((x - mean) ** 2 for x in v) / (len(v) - 1))
            med = quantile(v, 0.5)
            spread = (quantile(v, 0.75) - quantile(v, 0.25)) / 1.349
            print("| %s | %s | %.4f | %.4f | %.4f | %+.1f %% | %.4f | %.4f |" % (
                name, q, truth[q], mean, med, 100 * (med - truth[q]) / truth[q], sd, spread))


def quantile(sorted_values, p):
    """Linear interpolation between order statistics (Hyndman and Fan 7)."""
    h = (len(sorted_values) - 1) * p
    lo = math.floor(h)
    hi = min(lo + 1, len(sorted_values) - 1)
    return sorted_values[lo] + (h - lo) * (sorted_values[hi] - sorted_values[lo])

if __name__ == "__main__":
    main()
