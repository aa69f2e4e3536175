#!/usr/bin/env python3
"""Compares a written file with an expected one whose random fields are masked.

In the expected file a run of "#" characters stands for a field of that many
characters that must hold one number in fixed-point notation, right-aligned
(a bootstrap standard error); everything else must match to the character. A line ending in "<ANY>" must
only begin with the text before it.

Usage: match_masked.py EXPECTED ACTUAL
Exit code 0 when the files match; otherwise the first differing lines are
printed and the exit code is 1.
"""
import re
import sys

NUMBER = r" *-?\d+(?:\.\d+)?"


def matches(expected, written):
    if expected.endswith("<ANY>"):
        return written.startswith(expected[:-5])
    parts = re.split(r"(#+)", expected)
    regex = "".join("(%s)" % NUMBER if p.startswith("#") else re.escape(p) for p in parts)
    found = re.match(regex + r"\Z", written)
    if not found:
        return False
    widths = [len(p) for p in parts if p.startswith("#")]
    # A number too wide for its field is written in full and shifts the rest
    # of its line; one that fits is right-aligned in exactly the field.
    return all(len(g) == w or (len(g) > w and not g.startswith(" "))
               for g, w in zip(found.groups(), widths))


def without_provenance(actual, expected):
    """A report opens with the provenance of its run (date, command line) up
    to its first empty line; it is compared only where the expected file
    shows it too."""
    if (actual and actual[0].startswith("Report of ogivex ")
            and not (expected and expected[0].startswith("Report of ogivex "))):
        return actual[actual.index("") + 1:]
    return actual


def main():
    expected = open(sys.argv[1]).read().split("\n")
    actual = without_provenance(open(sys.argv[2]).read().split("\n"), expected)
    problems = []
    if len(expected) != len(actual):
        problems.append("%d lines expected, %d written" % (len(expected), len(actual)))
    for number, (want, got) in enumerate(zip(expected, actual), start=1):
        if "#" in want or want.endswith("<ANY>"):
            ok = matches(want, got)
        else:
            ok = want == got
        if not ok:
            problems.append("line %d\n  expected: %s\n  written:  %s" % (number, want, got))
        if len(problems) >= 10:
            break
    if problems:
        print("%s does not match %s:" % (sys.argv[2], sys.argv[1]))
        print("\n".join(problems))
        sys.exit(1)


if __name__ == "__main__":
    main()
