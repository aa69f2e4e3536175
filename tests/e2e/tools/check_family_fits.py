#!/usr/bin/env python3
"""Checks the report of a run that fits every family (see family_fits_*):
each family's maximum log-likelihood in the report is at least the one that
an independent optimiser found from many starts (reference file written by
family_fit_reference.py with SciPy), less 1e-6 of its size and half a unit
of the last decimal printed; and the fits gave no warning (a search that
said something, a budget that ran out), apart from the pairs listed with
--exempt FAMILY:SET (each with its reason in the case's check script). The
library's reports on the measures of a fitted distribution are counted too
with --measures-warnings.

Usage: check_family_fits.py REFERENCE REPORT CONSOLE --sets SET[,SET...]
       --decimals D [--exempt FAMILY:SET ...]
"""
import argparse
import re
import sys


def read_reference(path):
    ref = {}
    with open(path) as f:
        for line in f:
            set_name, family, value = line.split()
            ref[(set_name, family)] = float(value)
    return ref


def family_key(text):
    """The family of a distribution text without its numbers: Normal for
    Normal(185.7,0.05), LinearTrans(t) for LinearTrans(t(5),0.2,1.5)."""
    text = re.sub(r"(?<=[(,])[-+]?[0-9.]+(?:[eE][-+]?[0-9]+)?", "", text).replace(",", "")
    while "()" in text:
        text = text.replace("()", "")
    return text


def report_lnls(path):
    """(family, lnL) per result block, in the order of the report."""
    blocks = []
    family = None
    with open(path) as f:
        for line in f:
            m = re.match(r"\*\*\*\* Report of Analysis Based on (\S+)", line)
            if m:
                family = family_key(m.group(1))
                continue
            m = re.match(r"Ln\(Likelihood\)\s*:\s*(\S+)", line)
            if m and family is not None:
                blocks.append((family, float(m.group(1))))
                family = None
    return blocks


def main():
    p = argparse.ArgumentParser()
    p.add_argument("reference")
    p.add_argument("report")
    p.add_argument("console")
    p.add_argument("--sets", required=True)
    p.add_argument("--decimals", type=int, required=True)
    p.add_argument("--exempt", action="append", default=[])
    p.add_argument("--measures-warnings", action="store_true",
                   help="count the library's reports on the measures as warnings too")
    a = p.parse_args()
    ref = read_reference(a.reference)
    sets = a.sets.split(",")
    exempt = {tuple(e.split(":")) for e in a.exempt}
    # Case k of the run holds the data set sets[k - 1]; its blocks are the
    # families of that set in the reference, in the order of the report.
    per_case = [len([f for (s, f) in ref if s == set_name]) for set_name in sets]
    blocks = [b for b in report_lnls(a.report) if not b[0].startswith("Spearman")]
    failures = []
    if len(blocks) != sum(per_case):
        failures.append(f"{len(blocks)} fitted blocks, expected {sum(per_case)}")
    case_of_block = [k for k, n in enumerate(per_case) for _ in range(n)]
    for i, (family, lnl) in enumerate(blocks[:len(case_of_block)]):
        set_name = sets[case_of_block[i]]
        if (family, set_name) in exempt:
            continue
        best = ref[(set_name, family)]
        allowed = best - 1e-6 * abs(best) - 0.5 * 10 ** -a.decimals
        if lnl < allowed:
            failures.append(f"{family} on {set_name}: lnL {lnl} below the reference {best}")
    with open(a.console) as f:
        for line in f:
            if "WARNING" not in line:
                continue
            m = re.search(r"Case (\d+), set \d+ \((.+?)\)(?:, bootstrap)?: (.*)", line)
            if m and (family_key(m.group(2)), sets[int(m.group(1)) - 1]) in exempt:
                continue
            # The library's reports on the measures of a fitted distribution
            # (integrals short of their precision, moments that do not
            # exist) concern its moments, not the fit.
            if m and "ran out" not in m.group(3) and not a.measures_warnings:
                continue
            failures.append("warning: " + line.strip())
    for f in failures:
        print(f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
