#!/usr/bin/env python3
"""Checks a results table (<root>.csv) against the .out report of the same run.

The layout is rebuilt here from its description, not from the program:

* one header row: case, the label columns, set_number, set_control, set,
  quantity, estimate, se, lower, upper, confidence, samples, interval, flags;
* set_number counts the sets in the order of the report (the
  Spearman-Kaerber set last) and set_control is the text of --controls;
* the interval column names the kind of interval (--interval, by default
  "percentile") on every row with samples;
* per case, per set in the order of the report, one row per quantity: the
  16 measures of a parametric set (12 + Ln(Likelihood) for the
  Spearman-Kaerber set), then the fitted parameters by the family's names;
* an estimate and its standard error, rounded to the report's decimals
  (at least 3 for Pr(Chi-square)), are the report's numbers; a parameter
  rounded to the digits of the set's name is the value in the name;
* the interval holds the estimate for the location and dispersion measures
  and the parameters (those a user reports), and lower <= upper everywhere.

Usage: check_results_table.py TABLE OUT --labels a,b --cases 'A|low;B|high'
       --params 'Mu,Sigma;Scale,Power,Origin' --controls 'Normal(0,1);Weibull(1,2,0)'
       --samples N
Exit code 0 when everything matches.
"""
import argparse
import csv
import re
import sys

MEASURES = ["Mean", "SD", "E[(x-mean)^3]^(1/3)", "E[(x-mean)^3]/SD^3", "E[(x-mean)^4]^(1/4)",
            "E[(x-mean)^4]/SD^4", "(Mean-Median)/SD", "(q3-2*q2+q1)/(q3-q1)",
            "(z9-2*z5+z1)/(z9-z1)", "DL/(z9-z1)", "Median", "DL", "Ln(Likelihood)", "Chi-square",
            "Pr(Chi-square)", "Chi-square df"]
REPORTED = {"Mean", "Median", "SD", "DL"}
CELL = re.compile(r"(.{20}): *(-?[\d.]+) \( *(-?[\d.]*)\) \|")
problems = []


def expect(condition, message):
    if not condition:
        problems.append(message)


def out_blocks(path):
    """Per case, a list of (set name, {measure: (value text, se text)})."""
    cases = []
    for line in open(path).read().split("\n"):
        if line.startswith("        ---- Case"):
            cases.append([])
        elif line.startswith("**** Report of Analysis Based on "):
            cases[-1].append((line[len("**** Report of Analysis Based on "):], {}))
        elif cases and cases[-1]:
            for name, value, se in CELL.findall(line):
                cases[-1][-1][1][name.strip()] = (value, se)
    return cases


def close_to_text(number, text):
    """True when number rounds to the decimal text (half a unit of its last place)."""
    decimals = len(text.split(".")[1]) if "." in text else 0
    return abs(float(number) - float(text)) <= 0.5 * 10 ** -decimals + 1e-9


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("table")
    parser.add_argument("out")
    parser.add_argument("--labels", default="")
    parser.add_argument("--cases", required=True)
    parser.add_argument("--params", required=True)
    parser.add_argument("--controls", required=True)
    parser.add_argument("--samples", type=int, required=True)
    parser.add_argument("--interval", default="percentile")
    args = parser.parse_args()
    labels = [l for l in args.labels.split(",") if l]
    case_labels = [c.split("|") if labels else [] for c in args.cases.split(";")]
    params = [p.split(",") for p in args.params.split(";")]
    controls = args.controls.split(";") + ["Spearman-Karber"]

    with open(args.table, newline="") as f:
        rows = list(csv.reader(f))
    header = ["case"] + labels + ["set_number", "set_control", "set", "quantity", "estimate",
                                  "se", "lower", "upper", "confidence", "samples", "interval",
                                  "flags"]
    expect(rows[0] == header, f"header {rows[0]} is not {header}")
    records = [dict(zip(header, r)) for r in rows[1:]]
    expect(all(len(r) == len(header) for r in rows), "a row has another number of fields")

    blocks = out_blocks(args.out)
    expect(len(blocks) == len(case_labels), f"{len(blocks)} cases in the report")
    at = 0
    for icase, (case_blocks, want_labels) in enumerate(zip(blocks, case_labels), start=1):
        for iset, (set_name, cells) in enumerate(case_blocks):
            parametric = iset < len(params)
            quantities = MEASURES if parametric else MEASURES[:13]
            quantities = quantities + (params[iset] if parametric else [])
            for q in quantities:
                if at >= len(records):
                    problems.append("the table ends early")
                    return
                r = records[at]
                at += 1
                where = f"case {icase}, {set_name}, {q}"
                expect(r["case"] == str(icase), f"{where}: case {r['case']}")
                expect([r[l] for l in labels] == want_labels, f"{where}: labels")
                expect(r["set"] == set_name, f"{where}: set {r['set']}")
                expect(r["set_number"] == str(iset + 1), f"{where}: set_number {r['set_number']}")
                expect(r["set_control"] == controls[iset], f"{where}: set_control")
                expect(r["quantity"] == q, f"{where}: quantity {r['quantity']}")
                expect(r["confidence"] == "95", f"{where}: confidence {r['confidence']}")
                want_kind = args.interval if int(r["samples"]) > 0 else ""
                expect(r["interval"] == want_kind, f"{where}: interval {r['interval']}")
                if q in cells:
                    value, se = cells[q]
                    expect(close_to_text(r["estimate"], value),
                           f"{where}: estimate {r['estimate']} vs report {value}")
                    expect(close_to_text(r["se"], se), f"{where}: se {r['se']} vs report {se}")
                elif q in MEASURES:
                    problems.append(f"{where}: not in the report")
                else:
                    named = re.findall(r"-?[\d.]+(?:E[-+]\d+)?", set_name[set_name.index("("):])
                    value = named[params[iset].index(q)]
                    expect(close_to_text(r["estimate"], value),
                           f"{where}: estimate {r['estimate']} vs name {value}")
                if r["lower"]:
                    lower, upper = float(r["lower"]), float(r["upper"])
                    expect(lower <= upper, f"{where}: interval {lower} > {upper}")
                    if q in REPORTED or q not in MEASURES:
                        est = float(r["estimate"])
                        expect(lower <= est <= upper, f"{where}: {est} outside [{lower}, {upper}]")
                        expect(int(r["samples"]) == args.samples, f"{where}: samples")
                else:
                    problems.append(f"{where}: no interval")
    expect(at == len(records), f"{len(records) - at} rows more than expected")


main()
for p in problems[:30]:
    print(p)
sys.exit(1 if problems else 0)
