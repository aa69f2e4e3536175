#!/usr/bin/env python3
"""Checks the .mtb and .rpt column files of a run against its .out report.

The layouts are rebuilt here from their description, not from the program:

* .mtb: "* ogivex output file based on " + the data file; a blank, the number
  of cases, a blank and the number of columns; one column name per line
  (set name cut to 6 characters, "_OB_" or "_SE_", the measure name padded
  to the longest one, 20 characters); one row per case.
* .rpt: the same first line; a blank, NGROUPS, a blank, NCASESPERS, a blank
  and the number of columns; "* S n" before the first case of each block of
  NCASESPERS cases; the same rows as the .mtb file.
* A row is one blank, then for every set and every measure the value and
  (with the bootstrap) its standard error, separated by one blank, each
  with its trailing zeros removed. The numbers must equal those of the .out
  report's result blocks (the same decimals are shown in both).
* The divisor messages of a case's Spearman-Kaerber analysis stand before
  its row in both files as comment lines: "* " and the message as the .out
  report shows it (in the .rpt file before the block line of the case).

Usage: check_columns.py OUT MTB RPT --data NAME --sets A,B,.. --ncases N
       --ngroups G --cases-per-s K [--boot]
Exit code 0 when everything matches.
"""
import argparse
import re
import sys

NAMES = ["Mean", "SD", "E[(x-mean)^3]^(1/3)", "E[(x-mean)^3]/SD^3", "E[(x-mean)^4]^(1/4)",
         "E[(x-mean)^4]/SD^4", "(Mean-Median)/SD", "(q3-2*q2+q1)/(q3-q1)",
         "(z9-2*z5+z1)/(z9-z1)", "DL/(z9-z1)", "Median", "DL", "Ln(Likelihood)", "Chi-square",
         "Pr(Chi-square)", "Chi-square df"]
CELL = re.compile(r"(.{20}): *(-?[\d.]+) \( *(-?[\d.]*)\) \|")

problems = []


def expect(condition, message):
    if not condition:
        problems.append(message)


def out_blocks(path):
    """Per case, the list of blocks; each maps a measure name to (value, se).
    Also per case, the divisor messages of the report."""
    cases, block, divisors = [], None, []
    for line in open(path).read().split("\n"):
        if line.startswith("Divisor error "):
            divisors[-1].append(line)
        if line.startswith("        ---- Case"):
            cases.append([])
            divisors.append([])
        elif line.startswith("**** Report of Analysis Based on "):
            block = {}
            cases[-1].append(block)
        elif block is not None:
            for name, value, se in CELL.findall(line):
                block[name.rstrip()] = (value, se)
    return cases, divisors


def check_row(row, blocks, boot, where):
    expect(row.startswith(" ") and not row.startswith("  "), where + ": row must start with one blank")
    values = row[1:].split(" ")
    wanted = []
    for block in blocks:
        for name in NAMES:
            if name not in block:
                # A fit group without chi-square lines: not printed in the .out.
                wanted += [None] * (2 if boot else 1)
                continue
            value, se = block[name]
            wanted.append(value)
            if boot:
                wanted.append(se)
    expect(len(values) == len(wanted), "%s: %d values, %d expected" % (where, len(values), len(wanted)))
    for i, (got, want) in enumerate(zip(values, wanted)):
        expect(re.fullmatch(r"-?\d+(\.\d*[1-9])?", got) is not None,
               "%s: value %d '%s' is not a tidy number" % (where, i + 1, got))
        if want is not None and got:
            expect(float(got) == float(want), "%s: value %d is %s, the report shows %s" % (where, i + 1, got, want))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("out")
    parser.add_argument("mtb")
    parser.add_argument("rpt")
    parser.add_argument("--data", required=True)
    parser.add_argument("--sets", required=True)
    parser.add_argument("--ncases", type=int, required=True)
    parser.add_argument("--ngroups", type=int, default=1)
    parser.add_argument("--cases-per-s", type=int, default=1)
    parser.add_argument("--boot", action="store_true")
    args = parser.parse_args()

    sets = args.sets.split(",")
    columns = len(sets) * 16 * (2 if args.boot else 1)
    cases, divisors = out_blocks(args.out)
    expect(len(cases) == args.ncases, "%d cases in the report, %d expected" % (len(cases), args.ncases))

    mtb = open(args.mtb).read().split("\n")
    expect(mtb[-1] == "", "the .mtb file must end with a line end")
    names = []
    for s in sets:
        for n in NAMES:
            names.append(s[:6] + "_OB_" + n.ljust(20))
            if args.boot:
                names.append(s[:6] + "_SE_" + n.ljust(20))
    head = ["* ogivex output file based on " + args.data, " %d %d" % (args.ncases, columns)] + names
    for i, want in enumerate(head):
        expect(i < len(mtb) and mtb[i] == want, ".mtb line %d: '%s', expected '%s'" % (i + 1, mtb[i] if i < len(mtb) else "", want))
    # Divisor messages of a case precede its row as comment lines.
    rows = [line for line in mtb[len(head):-1] if not line.startswith("* ")]
    comments = ["* " + d for ds in divisors for d in ds]
    expect([line for line in mtb[len(head):-1] if line.startswith("* ")] == comments,
           ".mtb comment lines differ from the report's divisor messages")
    expect(len(rows) == args.ncases, ".mtb: %d rows, %d expected" % (len(rows), args.ncases))
    for number, (row, blocks) in enumerate(zip(rows, cases), start=1):
        check_row(row, blocks, args.boot, ".mtb case %d" % number)
    want = head
    for number, row in enumerate(rows, start=1):
        want = want + ["* " + d for d in divisors[number - 1]] + [row]
    expect(mtb == want + [""], ".mtb does not hold its lines in the expected order")

    rpt = open(args.rpt).read().split("\n")
    want = ["* ogivex output file based on " + args.data,
            " %d %d %d" % (args.ngroups, args.cases_per_s, columns)]
    for number, row in enumerate(rows, start=1):
        want += ["* " + d for d in divisors[number - 1]]
        if number % args.cases_per_s == 1 or args.cases_per_s == 1:
            want.append("* S %d" % ((number - 1) // args.cases_per_s + 1))
        want.append(row)
    expect(rpt == want + [""], ".rpt does not hold the expected lines:\n" + "\n".join(rpt))

    if problems:
        print("\n".join(problems[:20]))
        sys.exit(1)


if __name__ == "__main__":
    main()
