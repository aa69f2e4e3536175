#!/usr/bin/env python3
"""Independent reference for the end-to-end fixtures of the Spearman-Kaerber report.

Reads a data file (yes/no or m-alternative counts, less and greater count
lines) and prints the .out report that ogivex must write for it with the
bootstrap off and no parametric sets. It shares no code with the program:

* proportions, pooling and moments are exact rational numbers (fractions);
* the pooled proportions come from the max-min formula of isotonic
  regression, p*(i) = max over s <= i of min over t >= i of the trial-weighted
  mean of levels s..t, not from pooling adjacent violators;
* roots and logarithms are taken with 50-digit decimals and rounded half away
  from zero to the report's decimals.

Usage: sk_reference.py DATAFILE [--mafc M] [--field-width F] [--decimals D]
       [--stop-after-header-of CASE] [--no-spear] [--pcts]
"""
import argparse
from decimal import Decimal, getcontext, ROUND_HALF_UP
from fractions import Fraction

getcontext().prec = 50


def fixed(value, width, decimals):
    """Fixed-point, rounded half away from zero, never "-0.00", right-aligned."""
    d = value if isinstance(value, Decimal) else Decimal(value.numerator) / Decimal(value.denominator) \
        if isinstance(value, Fraction) else Decimal(value)
    q = Decimal(1).scaleb(-decimals)
    text = str(d.quantize(q, rounding=ROUND_HALF_UP))
    if text.startswith("-") and Decimal(text) == 0:
        text = text[1:]
    return text.rjust(width)


def scientific(value):
    """One digit, a point, 14 decimals, E, the exponent's sign and 4 digits."""
    d = value if isinstance(value, Decimal) else dec(value)
    if d == 0:
        return "0.%sE+0000" % ("0" * 14)
    mantissa, exponent = ("%.14E" % d).split("E")
    return "%sE%s%04d" % (mantissa, "-" if int(exponent) < 0 else "+", abs(int(exponent)))


def dec(f):
    return Decimal(f.numerator) / Decimal(f.denominator)


def read_cases(path):
    lines = open(path).read().split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    cases, i = [], 0
    while i < len(lines):
        stim = [Fraction(x) for x in lines[i].split()]
        less = [int(x) for x in lines[i + 1].split()]
        greater = [int(x) for x in lines[i + 2].split()]
        cases.append((stim, less, [a + b for a, b in zip(less, greater)]))
        i += 4
    return cases


def isotonic(less, trials):
    n = len(less)
    out = []
    for i in range(n):
        best = None
        for s in range(i + 1):
            low = min(Fraction(sum(less[s:t + 1]), sum(trials[s:t + 1])) for t in range(i, n))
            best = low if best is None else max(best, low)
        out.append(best)
    return out


def quantile(stim, cum, q):
    l = 0
    while cum[l + 1] < q:
        l += 1
    return stim[l] + (q - cum[l]) * (stim[l + 1] - stim[l]) / (cum[l + 1] - cum[l])


def raw_moment(stim, cum, k):
    total = Fraction(0)
    for l in range(1, len(stim)):
        mass = cum[l] - cum[l - 1]
        a, b = stim[l - 1], stim[l]
        term = a ** k if a == b else (b ** (k + 1) - a ** (k + 1)) / ((k + 1) * (b - a))
        total += mass * term
    return total


def root(x, n):
    """Real n-th root of a fraction, keeping the sign for odd n."""
    d = dec(x)
    if d == 0:
        return Decimal(0)
    r = abs(d) ** (Decimal(1) / Decimal(n))
    return -r if d < 0 else r


def sk_measures(stim, less, trials, m):
    n = len(less)
    raw = [Fraction(a, t) for a, t in zip(less, trials)]
    u = Fraction(-1)
    if m is None:
        cum = [Fraction(0)] + isotonic(less, trials) + [Fraction(1)]
    else:
        corr = [Fraction(0)] + [(m * p - 1) / (m - 1) for p in raw] + [Fraction(1)]
        u = raw_moment(stim, corr, 1)
        pooled = isotonic(less, trials)
        cum = [Fraction(0)] + [max(Fraction(0), (m * p - 1) / (m - 1)) for p in pooled] + [Fraction(1)]
    q1, q2, q3 = (quantile(stim, cum, Fraction(x, 100)) for x in (25, 50, 75))
    z1, z9 = quantile(stim, cum, Fraction(1, 10)), quantile(stim, cum, Fraction(9, 10))
    m1, m2, m3, m4 = (raw_moment(stim, cum, k) for k in (1, 2, 3, 4))
    lnl = Decimal(0)
    for i in range(1, n + 1):
        nl, ng, p = less[i - 1], trials[i - 1] - less[i - 1], cum[i]
        if nl > 0 and ng > 0:
            if p > 0:
                lnl += nl * dec(p).ln()
            if p < 1:
                lnl += ng * dec(1 - p).ln()
    c4 = m4 - 4 * m3 * m1 + 6 * m1 ** 2 * m2 - 3 * m1 ** 4
    c3 = m3 - 3 * m2 * m1 + 2 * m1 ** 3
    v = m2 - m1 ** 2
    sd = dec(v).sqrt() if v > 0 else dec(v)
    marker = Decimal("-8888.88")
    messages = []
    par = {}
    par[1] = dec(m1)
    par[2] = sd
    par[3] = root(c3, 3)
    par[5] = root(c4, 4) if c4 > 0 else dec(c4)
    if sd != 0:
        par[6] = dec(c4) / sd ** 4
    else:
        messages.append("Divisor error B: " + scientific(sd))
        par[6] = marker
    if sd != 0:
        par[4] = dec(c3) / sd ** 3
    else:
        messages.append("Divisor error C: " + scientific(sd))
        par[4] = marker
    par[11] = dec(q2)
    par[12] = dec((q3 - q1) / 2)
    if sd != 0:
        par[7] = (dec(m1) - dec(q2)) / sd
    else:
        messages.append("Divisor error D: " + scientific(sd))
        par[7] = marker
    if q3 != q1:
        par[8] = dec((q3 - 2 * q2 + q1) / (q3 - q1))
    else:
        messages.append("Divisor error E: " + scientific(q1) + " " + scientific(q3))
        par[8] = marker
    if z9 != z1:
        par[9] = dec((z9 - 2 * q2 + z1) / (z9 - z1))
        par[10] = dec((q3 - q1) / 2 / (z9 - z1))
    else:
        messages.append("Divisor error F: " + scientific(z1) + " " + scientific(z9))
        par[9] = par[10] = marker
    par[13] = lnl
    par[14] = dec(u)
    par[15] = Decimal(-1)
    par[16] = Decimal(-1)
    return cum, raw, par, messages


NAMES = {1: "Mean", 2: "SD", 3: "E[(x-mean)^3]^(1/3)", 4: "E[(x-mean)^3]/SD^3",
         5: "E[(x-mean)^4]^(1/4)", 6: "E[(x-mean)^4]/SD^4", 7: "(Mean-Median)/SD",
         8: "(q3-2*q2+q1)/(q3-q1)", 9: "(z9-2*z5+z1)/(z9-z1)", 10: "DL/(z9-z1)",
         11: "Median", 12: "DL", 13: "Ln(Likelihood)", 14: "Chi-square",
         15: "Pr(Chi-square)", 16: "Chi-square df"}


def report(args):
    out = []
    fw, dp = args.field_width, args.decimals
    for number, (stim, less, trials) in enumerate(read_cases(args.datafile), start=1):
        out += ["        ---- Case %3d ----" % number, ""]
        if args.stop_after_header_of == number:
            break
        n = len(less)
        raw = [Fraction(a, t) for a, t in zip(less, trials)]
        if args.no_spear:
            pooled = isotonic(less, trials) if args.pcts else raw
            cum = [Fraction(0)] + pooled + [Fraction(1)]
        else:
            cum, raw, par, messages = sk_measures(stim, less, trials, args.mafc)
            out += messages
        out.append("     Level |   NTrials  |   obs. freq. | monot. freq. |")
        out.append("-----------|------------|--------------|--------------|")
        for i in range(n + 2):
            row = fixed(stim[i], 10, dp) + " |    "
            if 1 <= i <= n:
                row += "%7d" % trials[i - 1] + " |     " + fixed(raw[i - 1], 5, 2) + " "
            else:
                row += "        |           "
            out.append(row + "   |     " + fixed(cum[i], 5, 2) + "    |")
        out.append("-" * 55)
        out.append(" " * 16 + "%7d" % sum(trials))
        out.append("")

        if args.no_spear:
            continue

        def cell(p):
            if p is None:
                return " " * (26 + 2 * fw) + "|"
            d = max(dp, 3) if p == 15 else dp
            return NAMES[p].ljust(20) + ": " + fixed(par[p], fw, d) + " (" + " " * fw + ") |"

        sep = ("-" * (26 + 2 * fw) + "|") * 2
        out += ["**** Report of Analysis Based on Spearman-Karber", ""]
        fit = [(13, 14), (16, 15)] if par[14] >= 0 else [(13, None)]
        for title, pairs in [("location", [(1, 11)]), ("dispersion", [(2, 12)]),
                             ("skewness", [(4, 8), (3, 9), (None, 7)]),
                             ("kurtosis", [(6, 10), (5, None)]), ("fit", fit)]:
            out += ["measures of " + title, sep]
            out += [cell(a) + cell(b) for a, b in pairs]
            out += [sep, ""]
    print("\n".join(out))


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("datafile")
    parser.add_argument("--mafc", type=int)
    parser.add_argument("--field-width", type=int, default=8)
    parser.add_argument("--decimals", type=int, default=2)
    parser.add_argument("--stop-after-header-of", type=int)
    parser.add_argument("--no-spear", action="store_true", help="NOCOMPUTESPEAR")
    parser.add_argument("--pcts", action="store_true", help="WRITEPCTS: the table shows pooled proportions")
    report(parser.parse_args())
