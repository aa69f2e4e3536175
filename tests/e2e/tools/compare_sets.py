#!/usr/bin/env python3
"""Compares two result blocks of one .out report measure by measure.

A fit through a transform that adds nothing to a plain family (a shift of 0
whose addend is the location, a multiplier of 1 and addend 0 that take the
scale and location) must give the plain fit's every measure. Blocks are
numbered in report order from 1; every "name : value" of block A must agree
with the same measure of block B within REL relative, with ABS absolute for
measures that are 0 in theory (the cube root of a vanishing third moment
shows the search's noise at about 1e-7).

Usage: compare_sets.py REPORT A B [REL] [ABS]
Exit code 0 when all agree; otherwise the differing measures are printed
and the exit code is 1.
"""
import re
import sys

PAIR = re.compile(r"([^|:]+?)\s*:\s*(-?\d+\.\d+)\s*\(")


def blocks(path):
    found = []
    with open(path) as report:
        for line in report:
            if line.startswith("**** Report of Analysis Based on "):
                found.append({})
            elif found:
                for name, value in PAIR.findall(line):
                    found[-1][name.strip()] = float(value)
    return found


def main():
    path, a, b = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    rel = float(sys.argv[4]) if len(sys.argv) > 4 else 1e-4
    tiny = float(sys.argv[5]) if len(sys.argv) > 5 else 1e-6
    found = blocks(path)
    first, second = found[a - 1], found[b - 1]
    bad = [name for name in first
           if name not in second
           or abs(first[name] - second[name]) > rel * max(abs(first[name]), abs(second[name])) + tiny]
    if len(first) != 16 or set(first) != set(second):
        bad.append("the blocks do not hold the same 16 measures")
    for name in bad:
        print("%s: block %d %s, block %d %s" % (name, a, first.get(name), b, second.get(name)))
    sys.exit(1 if bad else 0)


if __name__ == "__main__":
    main()
