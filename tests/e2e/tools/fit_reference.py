#!/usr/bin/python3
"""Independent reference for the end-to-end fixtures with parametric sets.

Prints the .out report that ogivex must write for a yes/no data file with
the bootstrap off, one or more fitted distributions (Normal, Logistic,
LogNormal, RNGammaMS, ExpTrans(Normal)) and the Spearman-Kaerber set (computed by
sk_reference.py). It shares no code with the program:

* the fits are made by SciPy's optimisers (Nelder-Mead polished by
  L-BFGS-B, tolerances far below the report's decimals) on the criteria as
  documented: the log-likelihood sum of (less) ln P + (greater) ln(1 - P)
  and Pearson's chi-square sum of n (P - p)^2 / (P (1 - P)), with the model
  probability P clamped to [1e-6, 1 - 1e-6];
* the measures come from the closed forms of the families (Normal: mean mu,
  SD sigma, fourth central moment 3 sigma^4; Logistic: variance
  pi^2 beta^2 / 3, fourth central moment 4.2 variance^2) and their quantiles:
  the Logistic's exact ones, the Normal's from the published rational
  approximation of Abramowitz and Stegun 26.2.23 that the program documents
  for its quantile function (and the LogNormal's through it); LogNormal and
  RNGammaMS as their classes below say;
* Pr(Chi-square) is SciPy's chi-square survival function.

Every printed number is checked for its distance to the nearest rounding
boundary; a warning on standard error names any value closer than 1e-6 (in
units of the last decimal shown), where the program's own search precision
could flip the last digit. A fixture is kept only if no warning appears.

With --boot N the standard errors are marked by "#" (a number of the
field's width, checked by match_masked.py) and the bootstrap note is added.
With --masked NAME a block of the family NAME follows the fitted ones, with
its name and numbers masked (layout only).
With --unchecked FAMILY:P,... those measures of a family are masked too.
With --mafc M the model probability is 1/M + (1 - 1/M) F.

Usage: fit_reference.py DATAFILE --dist normal [--dist logistic ...]
       [--decimals D] [--field-width F] [--mafc M] [--boot N]
"""
import argparse
import math
import sys
from decimal import Decimal
from fractions import Fraction

import numpy as np
from scipy import optimize, stats

import sk_reference as sk

CLAMP = 1e-6


def as26_2_23(p):
    """z with upper-tail probability p (0 < p <= 0.5), A&S 26.2.23."""
    t = math.sqrt(math.log(1 / (p * p)))
    return t - (2.515517 + 0.802853 * t + 0.010328 * t * t) / (
        1 + 1.432788 * t + 0.189269 * t * t + 0.001308 * t ** 3)


class Normal:
    name, start = "Normal", (0.0, 1.0)

    @staticmethod
    def cdf(x, a, b):
        return stats.norm.cdf(x, a, b)

    @staticmethod
    def quantile(p, a, b):
        if p == 0.5:
            return a
        return a + b * (as26_2_23(1 - p) if p > 0.5 else -as26_2_23(p))

    @staticmethod
    def moments(a, b):
        return a, b * b, 0.0, 3 * b ** 4


class Logistic:
    name, start = "Logistic", (0.0, 1.0)

    @staticmethod
    def cdf(x, a, b):
        return 1 / (1 + np.exp((a - x) / b))

    @staticmethod
    def quantile(p, a, b):
        return a + b * math.log(p / (1 - p))

    @staticmethod
    def moments(a, b):
        v = math.pi ** 2 * b * b / 3
        return a, v, 0.0, 4.2 * v * v


class LogNormal:
    """ln X normal (Mu, Sigma). The program's quantile is exp(Mu + Sigma z)
    with z from A&S 26.2.23; its moments are SciPy's (closed forms)."""
    name, start = "LogNormal", (0.0, 1.0)

    @staticmethod
    def cdf(x, a, b):
        x = np.asarray(x, float)
        return stats.norm.cdf((np.log(np.maximum(x, 1e-300)) - a) / b) * (x > 0)

    @staticmethod
    def quantile(p, a, b):
        return math.exp(Normal.quantile(p, a, b))

    @staticmethod
    def moments(a, b):
        mean, v, skew, kurt = (float(m) for m in stats.lognorm(s=b, scale=math.exp(a)).stats("mvsk"))
        return mean, v, skew * v ** 1.5, (kurt + 3) * v * v


class RNGammaMS:
    """The gamma distribution with mean Mu and SD Sigma (shape (Mu/Sigma)^2):
    every measure from SciPy's gamma (the program's support holds the whole
    distribution, so its numerical moments are the full ones)."""
    name, start = "RNGammaMS", (1.0, 1.0)

    @staticmethod
    def dist(a, b):
        n = (a / b) ** 2
        return stats.gamma(a=n, scale=a / n)

    @staticmethod
    def cdf(x, a, b):
        if a <= 0:
            return np.full(np.shape(x), np.nan)
        return RNGammaMS.dist(a, b).cdf(x)

    @staticmethod
    def quantile(p, a, b):
        return float(RNGammaMS.dist(a, b).ppf(p))

    @staticmethod
    def moments(a, b):
        n, r = (a / b) ** 2, (a / b) ** 2 / a
        return a, b * b, 2 * n / r ** 3, 3 * n * (n + 2) / r ** 4


class ExpTransNormal(LogNormal):
    """ExpTrans(Normal(a,b)), e^X for X ~ N(a, b^2): the log-normal's
    distribution function and quantiles, but its moments are integrals over
    the Normal basis between its bounds a -+ 20 b, which hold the whole
    distribution: the closed forms in w = e^(b^2) (skewness
    (w + 2) sqrt(w - 1), kurtosis w^4 + 2 w^3 + 3 w^2 - 3)."""
    name = "ExpTrans"

    @staticmethod
    def label(a, b):
        return "ExpTrans(Normal(%s,%s))" % (real_to_str(a), real_to_str(b))

    @staticmethod
    def moments(a, b):
        w = math.exp(b * b)
        mean = math.exp(a + b * b / 2)
        v = (w - 1) * math.exp(2 * a + b * b)
        c3 = (w + 2) * math.sqrt(w - 1) * v ** 1.5
        c4 = (w ** 4 + 2 * w ** 3 + 3 * w ** 2 - 3) * v * v
        return mean, v, c3, c4


FAMILIES = {"normal": Normal, "logistic": Logistic, "lognormal": LogNormal,
            "rngammams": RNGammaMS, "exptrans_normal": ExpTransNormal}


GUESS = 0.0  # guessing rate 1/m of an m-alternative task, 0 for yes/no


def model_p(fam, x, a, b):
    return GUESS + (1 - GUESS) * np.clip(fam.cdf(np.asarray(x, float), a, b), CLAMP, 1 - CLAMP)


# A point outside a family's parameters (a CDF of NaN) is rejected.
REJECTED = 1e300


def neg_lnl(fam, x, less, trials, a, b):
    p = model_p(fam, x, a, b)
    less, trials = np.asarray(less, float), np.asarray(trials, float)
    value = -float(np.sum(less * np.log(p) + (trials - less) * np.log(1 - p)))
    return value if math.isfinite(value) else REJECTED


def chisq(fam, x, less, trials, a, b):
    p = model_p(fam, x, a, b)
    less, trials = np.asarray(less, float), np.asarray(trials, float)
    o = less / trials
    value = float(np.sum(trials * (p - o) ** 2 / (p * (1 - p))))
    return value if math.isfinite(value) else REJECTED


def minimise(f, start):
    g = lambda v: f(v[0], math.exp(v[1]))
    best = optimize.minimize(g, [start[0], math.log(start[1])], method="Nelder-Mead",
                             options={"xatol": 1e-13, "fatol": 1e-15, "maxiter": 40000,
                                      "maxfev": 80000})
    polished = optimize.minimize(g, best.x, method="L-BFGS-B",
                                 options={"ftol": 1e-16, "gtol": 1e-12})
    v = polished.x if polished.fun <= best.fun else best.x
    return v[0], math.exp(v[1]), min(polished.fun, best.fun)


def real_to_str(r):
    a = abs(r)
    for bound, dp in ((0, 0), (1e-4, 8), (1e-3, 7), (1e-2, 6), (1e-1, 5), (1, 4), (10, 3),
                      (100, 2), (1000, 1)):
        if (a == 0 and bound == 0) or (bound != 0 and a < bound):
            break
    else:
        dp = 0
    text = "%.*f" % (dp, r)
    if "." in text:
        text = text.rstrip("0").rstrip(".")
    return text


def check_margin(value, decimals, what):
    scaled = abs(value) * 10 ** decimals
    distance = abs(scaled - math.floor(scaled) - 0.5)
    if distance < 1e-6 * 10 ** 0 and scaled > 0:
        print("WARNING: %s = %r lies near a rounding boundary" % (what, value), file=sys.stderr)


def fit(fam, x, less, trials, mean, var):
    # Start as the program does: a distribution with the levels' mean and
    # variance (the optimum does not depend on it).
    start = {Normal: (mean, math.sqrt(var)), Logistic: (mean, math.sqrt(3 * var) / math.pi),
             RNGammaMS: (mean, math.sqrt(var)),
             LogNormal: (math.log(mean), math.sqrt(math.log1p(var / mean ** 2))),
             ExpTransNormal: (math.log(mean), math.sqrt(math.log1p(var / mean ** 2)))}[fam]
    _, _, cs = minimise(lambda a, b: chisq(fam, x, less, trials, a, b), start)
    a, b, nl = minimise(lambda a, b: neg_lnl(fam, x, less, trials, a, b), start)
    n = len(x)
    df = n - 2
    pr = float(stats.chi2.sf(cs, df)) if df >= 1 else 1.0
    mean_, v, c3, c4 = fam.moments(a, b)
    sd = math.sqrt(v)
    q1, q2, q3 = (fam.quantile(p, a, b) for p in (0.25, 0.5, 0.75))
    z1, z9 = fam.quantile(0.1, a, b), fam.quantile(0.9, a, b)
    par = {1: mean_, 2: sd, 3: math.copysign(abs(c3) ** (1 / 3), c3), 4: c3 / sd ** 3,
           5: c4 ** 0.25, 6: c4 / v ** 2, 7: (mean_ - q2) / sd,
           8: (q3 - 2 * q2 + q1) / (q3 - q1), 9: (z9 - 2 * q2 + z1) / (z9 - z1),
           10: (q3 - q1) / 2 / (z9 - z1), 11: q2, 12: (q3 - q1) / 2, 13: -nl, 14: cs,
           15: pr, 16: df}
    if hasattr(fam, "label"):
        name = fam.label(a, b)
    else:
        name = "%s(%s,%s)" % (fam.name, real_to_str(a), real_to_str(b))
    for what, value, dp in (("first parameter", a, None), ("second parameter", b, None)):
        text = real_to_str(value)
        decimals = len(text.split(".")[1]) if "." in text else 0
        check_margin(value, decimals, fam.name + " " + what)
    return name, par


def block(name, par, fw, dp, boot, unchecked=()):
    def cell(p):
        if p is None:
            return " " * (26 + 2 * fw) + "|"
        if par is None or p in unchecked:
            return sk.NAMES[p].ljust(20) + ": " + "#" * fw + " (" + ("#" if boot else " ") * fw + ") |"
        d = max(dp, 3) if p == 15 else dp
        v = par[p] if isinstance(par[p], Decimal) else Decimal(repr(float(par[p])))
        check_margin(float(v), d, name + " measure %d" % p)
        # A bootstrap standard error is random: "#" marks a number of the field's width.
        se = "#" * fw if boot else " " * fw
        return sk.NAMES[p].ljust(20) + ": " + sk.fixed(v, fw, d) + " (" + se + ") |"

    sep = ("-" * (26 + 2 * fw) + "|") * 2
    out = ["**** Report of Analysis Based on " + name, ""]
    fit_rows = [(13, 14), (16, 15)] if par is None or par[14] >= 0 else [(13, None)]
    for title, pairs in [("location", [(1, 11)]), ("dispersion", [(2, 12)]),
                         ("skewness", [(4, 8), (3, 9), (None, 7)]),
                         ("kurtosis", [(6, 10), (5, None)]), ("fit", fit_rows)]:
        out += ["measures of " + title, sep]
        out += [cell(a) + cell(b) for a, b in pairs]
        out += [sep, ""]
    return out


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("datafile")
    parser.add_argument("--dist", action="append", choices=sorted(FAMILIES), required=True)
    parser.add_argument("--field-width", type=int, default=8)
    parser.add_argument("--decimals", type=int, default=2)
    parser.add_argument("--mafc", type=int, help="m of an m-alternative forced-choice task")
    parser.add_argument("--masked", action="append", default=[],
                        help="a family fitted after the others whose block is checked for its "
                             "layout only: its name is followed by <ANY>, its numbers are '#'")
    parser.add_argument("--boot", type=int, default=0,
                        help="NBOOTSAMPLES: mark the standard errors with '#' and add the note")
    parser.add_argument("--unchecked", action="append", default=[],
                        help="FAMILY:P,P,... measures of that family written as '#' (a number, "
                             "not compared)")
    args = parser.parse_args()
    unchecked = {}
    for item in args.unchecked:
        family, measures = item.split(":")
        unchecked[family] = {int(m) for m in measures.split(",")}
    global GUESS
    GUESS = 1 / args.mafc if args.mafc else 0.0
    fw, dp = args.field_width, args.decimals
    out = []
    for number, (stim, less, trials) in enumerate(sk.read_cases(args.datafile), start=1):
        out += ["        ---- Case %3d ----" % number, ""]
        n = len(less)
        x = [float(s) for s in stim[1:n + 1]]
        mean = sum(x) / n
        var = sum(v * v for v in x) / n - mean * mean
        cum, raw, par, messages = sk.sk_measures(stim, less, trials, args.mafc)
        out += messages
        out.append("     Level |   NTrials  |   obs. freq. | monot. freq. |")
        out.append("-----------|------------|--------------|--------------|")
        for i in range(n + 2):
            row = sk.fixed(stim[i], 10, dp) + " |    "
            if 1 <= i <= n:
                row += "%7d" % trials[i - 1] + " |     " + sk.fixed(raw[i - 1], 5, 2) + " "
            else:
                row += "        |           "
            out.append(row + "   |     " + sk.fixed(cum[i], 5, 2) + "    |")
        out.append("-" * 55)
        out.append(" " * 16 + "%7d" % sum(trials))
        out.append("")
        if args.boot:
            out += [" (std. errors based on %d bootstrap samples)" % args.boot, ""]
        for fam_name in args.dist:
            name, fpar = fit(FAMILIES[fam_name], x, less, trials, mean, var)
            out += block(name, fpar, fw, dp, args.boot, unchecked.get(fam_name, ()))
        for fam_name in args.masked:
            out += block(fam_name + "(<ANY>", None, fw, dp, args.boot)
        out += block("Spearman-Karber", par, fw, dp, args.boot)
    print("\n".join(out))


if __name__ == "__main__":
    main()
