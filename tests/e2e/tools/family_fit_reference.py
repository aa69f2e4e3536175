#!/usr/bin/python3
"""Independent maximum-likelihood fits of every registered family to the
data sets of the end-to-end cases `family_fits_yesno` and `family_fits_2afc`,
for their check scripts.

Run with the system interpreter (SciPy 1.10.1, NumPy):
    /usr/bin/python3 family_fit_reference.py > family_fits_reference.txt
    /usr/bin/python3 family_fit_reference.py unit signed geary yesno01s | sort > family_fits_reference_unit.txt
    /usr/bin/python3 family_fit_reference.py combined beetle afc2 yesno01 > family_fits_reference_combined.txt

It shares no code with the program. Each family's distribution function is
written from its documented definition (SciPy's distributions where one
matches, closed forms otherwise). The criterion is the documented binomial
log-likelihood without the binomial coefficients: the sum of
less * ln P + greater * ln(1 - P), with the model probability
P = g + (1 - g) F clamped through F in [1e-6, 1 - 1e-6], g = 1/m for an
m-alternative task and 0 for yes/no. The maximum is searched by Nelder-Mead
from many starting points (random over wide ranges around the levels, on
log scales for positive parameters), the best few ends polished by three
further tight Nelder-Mead runs; Quantal's integer threshold and the whole
sample sizes of Kolmog, Lilliefors, rPearson and Geary are scanned up to 400,
StudRng's df and number of means over 1..120 (and infinity) x 2..30.

Output: one line per data set and family, "SET FAMILY LNL" with the best
log-likelihood found.
"""
import math
import sys

import numpy as np
from scipy import integrate, optimize, special, stats

CLAMP = 1e-6
RNG = np.random.default_rng(20261216)
NSTARTS = 40
POLISHED = 4

# (name, task alternatives (0 = yes/no), levels, less, greater, families:
# None for every family)
DATA_SETS = [
    ("beetle", 0,
     [1.6907, 1.7242, 1.7552, 1.7842, 1.8113, 1.8369, 1.8610, 1.8839],
     [6, 13, 18, 28, 52, 53, 61, 60],
     [53, 47, 44, 28, 11, 6, 1, 0], None),
    ("afc2", 2,
     [1, 2, 3, 4, 5, 6],
     [22, 25, 30, 35, 38, 39],
     [18, 15, 10, 5, 2, 1], None),
    ("yesno01", 0,
     [1, 2, 3, 4, 5],
     [0, 2, 5, 8, 10],
     [10, 8, 5, 2, 0], None),
    # The slow fits of the end-to-end cases slow_fits_*: the manual's first
    # example case and the first case of examples/2afc.dat.
    ("manual", 0, [1, 2, 3], [2, 5, 8], [8, 5, 2], ["SkewNor"]),
    ("afc2example", 2,
     [0.25, 0.5, 1, 2, 4, 8],
     [21, 24, 29, 36, 40, 40],
     [19, 16, 11, 4, 0, 0], ["Weibull", "VonMises", "JohnsonSB"]),
    # Families that live on (0, 1) or (-1, 1), the end-to-end cases
    # family_fits_unit and family_fits_signed.
    ("unit", 0,
     [0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9],
     [0, 1, 4, 9, 13, 16, 18, 19, 20],
     [20, 19, 16, 11, 7, 4, 2, 1, 0],
     ["Beta", "ExpoNo", "Kolmog", "Lilliefors", "ArcsinTrans(Logistic)"]),
    ("signed", 0,
     [-0.6, -0.4, -0.2, 0, 0.2, 0.4, 0.6],
     [1, 3, 6, 10, 14, 17, 19],
     [19, 17, 14, 10, 6, 3, 1], ["rPearson"]),
    # Geary's ratio lies near sqrt(2/pi): family_fits_geary.
    ("geary", 0,
     [0.5, 0.6, 0.7, 0.8, 0.9, 1.0],
     [0, 1, 4, 10, 16, 19],
     [20, 19, 16, 10, 4, 1], ["Geary"]),
    # The slow StudRng alone on the small yes/no set: family_fits_studrng.
    ("yesno01s", 0,
     [1, 2, 3, 4, 5],
     [0, 2, 5, 8, 10],
     [10, 8, 5, 2, 0], ["StudRng"]),
]
# Sets whose references are kept in their own file: computed only when named.
OWN_FILE_SETS = {"unit", "signed", "geary", "yesno01s"}


def dblmon_cdf(x, t0, de, ep):
    z = t0 * (1 / (de + 1) + 1 / (ep - 1))
    u = np.maximum(x, 0) / t0
    low = t0 * u ** (de + 1) / (de + 1) / z
    with np.errstate(divide="ignore", over="ignore"):
        high = 1 - t0 * np.where(u > 0, u, 1) ** (1 - ep) / (ep - 1) / z
    return np.where(x <= 0, 0.0, np.where(u <= 1, low, high))


def unigap_cdf(x, t):
    a = stats.uniform.cdf(x, -t, t)
    b = stats.uniform.cdf(x, t, t)
    return 0.5 * (a + b)


def vonmises_cdf(x, loc, kappa):
    # SciPy's cdf runs on over the whole line (one more unit per period),
    # so the distribution on [0, 2 pi] is its difference from 0.
    f = stats.vonmises.cdf(x, kappa, loc=loc) - stats.vonmises.cdf(0.0, kappa, loc=loc)
    return np.where(x <= 0, 0.0, np.where(x >= 2 * math.pi, 1.0, f))


def triangular_g_cdf(x, lo, peak, hi):
    c = (peak - lo) / (hi - lo)
    return stats.triang.cdf(x, c, loc=lo, scale=hi - lo)


# Each family: (parameter kinds, cdf, legal). Kinds: "loc" (anywhere near
# the levels), "pos" (positive, log scale), "shape" (any sign, small),
# "ang" (0..2 pi), "none".
FAMILIES = {
    "Uniform": ("loc loc", lambda x, a, b: stats.uniform.cdf(x, a, b - a), lambda a, b: a < b),
    "ChiSquare": ("pos", lambda x, df: stats.chi2.cdf(x, df), lambda df: df > 0),
    "Cauchy": ("loc pos", lambda x, a, b: stats.cauchy.cdf(x, a, b), lambda a, b: b > 0),
    "Cosine": ("", lambda x: np.where(x <= 0, 0.0, np.where(x >= math.pi / 2, 1.0, np.sin(x))),
               lambda: True),
    "DblMon": ("pos pos pos", dblmon_cdf, lambda t, d, e: t > 0 and d > 0 and e > 1),
    "Normal": ("loc pos", lambda x, a, b: stats.norm.cdf(x, a, b), lambda a, b: b > 0),
    "Exponential": ("pos", lambda x, r: stats.expon.cdf(x, scale=1 / r), lambda r: r > 0),
    "ExtremeVal": ("loc pos", lambda x, a, b: stats.gumbel_r.cdf(x, a, b), lambda a, b: b > 0),
    "ExtrVal2": ("loc pos pos", lambda x, m, s, k: stats.invweibull.cdf(x, k, loc=m, scale=s),
                 lambda m, s, k: s > 0 and k > 0),
    "GenExtrVal": ("loc pos shape",
                   lambda x, m, s, e: stats.genextreme.cdf(x, -e, loc=m, scale=s),
                   lambda m, s, e: s > 0),
    "HyperTan": ("pos", lambda x, s: np.where(x <= 0, 0.0, np.tanh(s * np.maximum(x, 0))),
                 lambda s: s > 0),
    "JohnsonSB": ("loc pos shape pos",
                  lambda x, l, s, a1, a2: stats.johnsonsb.cdf(x, a1, a2, loc=l, scale=s),
                  lambda l, s, a1, a2: s > 0 and a2 > 0),
    "JohnsonSU": ("loc pos shape pos",
                  lambda x, l, s, a1, a2: stats.johnsonsu.cdf(x, a1, a2, loc=l, scale=s),
                  lambda l, s, a1, a2: s > 0 and a2 > 0),
    "LaPlace": ("loc pos", lambda x, a, b: stats.laplace.cdf(x, a, b), lambda a, b: b > 0),
    "Logistic": ("loc pos", lambda x, a, b: stats.logistic.cdf(x, a, b), lambda a, b: b > 0),
    "NakaRushton": ("pos", lambda x, s: np.where(x <= 0, 0.0, (x * s) ** 2 / ((x * s) ** 2 + 1)),
                    lambda s: s > 0),
    "Pareto1": ("pos pos", lambda x, k, a: stats.pareto.cdf(x, a, scale=k),
                lambda k, a: k > 0 and a > 0),
    "Quick": ("pos pos", lambda x, s, p: np.where(x <= 0, 0.0,
                                                  1 - 2.0 ** (-(np.maximum(x, 0) / s) ** p)),
              lambda s, p: s > 0 and p > 0),
    "Rayleigh": ("pos", lambda x, s: stats.rayleigh.cdf(x, scale=s), lambda s: s > 0),
    "Rosin": ("pos pos", lambda x, d, p: stats.weibull_min.cdf(x, p, scale=d),
              lambda d, p: d > 0 and p > 0),
    "SkewNor": ("loc pos shape", lambda x, l, s, a: stats.skewnorm.cdf(x, a, loc=l, scale=s),
                lambda l, s, a: s > 0),
    "Triangular": ("loc loc", lambda x, a, b: stats.triang.cdf(x, 0.5, loc=a, scale=b - a),
                   lambda a, b: a < b),
    "TriangularG": ("loc loc loc", triangular_g_cdf, lambda a, p, b: a <= p <= b and a < b),
    "UniGap": ("pos", unigap_cdf, lambda t: t > 0),
    "VonMises": ("ang pos", vonmises_cdf, lambda l, k: 0 <= l <= 2 * math.pi and k > 0),
    # The family holds its power in [0.002, 500] (a larger or smaller one is
    # taken as the limit), so the reference fits that family: on the beetle
    # data the unlimited optimum lies at an infinite power.
    "Weibull": ("pos pos loc",
                lambda x, s, p, o: stats.weibull_min.cdf(x, min(max(p, 0.002), 500),
                                                         loc=o, scale=s),
                lambda s, p, o: s > 0 and p > 0),
}


def expsum_t_cdf(x, r1, r2, c):
    # First stage exponential with rate r1 cut to [0, c], second with rate
    # r2: integrating the first stage's density against the second's
    # distribution function over [0, min(x, c)] gives this closed form.
    x = np.maximum(x, 0.0)
    m = np.minimum(x, c)
    d = r2 - r1
    growth = m if d == 0 else np.expm1(d * m) / d
    mass = -np.expm1(-r1 * m) - r1 * np.exp(-r2 * x) * growth
    return mass / -math.expm1(-r1 * c)


def expsum_cdf(x, r1, r2):
    # The same without a cut-off.
    x = np.maximum(x, 0.0)
    d = r2 - r1
    growth = x if d == 0 else np.expm1(d * x) / d
    return -np.expm1(-r1 * x) - r1 * np.exp(-r2 * x) * growth


def invgauss_pdf(y, mean, shape):
    return np.sqrt(shape / (2 * math.pi * y ** 3)) * np.exp(-shape * (y - mean) ** 2 / (2 * mean ** 2 * y))


def exwald_cdf(x, mean, shape, rate):
    # A Wald stage plus an exponential stage, by numerical convolution:
    # F(x) = F_W(x) - integral over (0, x) of f_W(y) e^(-rate (x - y)).
    wald = stats.invgauss.cdf(x, mean / shape, scale=shape)
    mode = mean * (math.sqrt(1 + (1.5 * mean / shape) ** 2) - 1.5 * mean / shape)
    tail = []
    for xi in np.atleast_1d(x):
        if xi <= 0:
            tail.append(0.0)
            continue
        f = lambda y: invgauss_pdf(y, mean, shape) * math.exp(-rate * (xi - y)) if y > 0 else 0.0
        pts = [p for p in (mode, mean) if 0 < p < xi]
        tail.append(integrate.quad(f, 0, xi, points=pts or None, limit=200, epsabs=1e-13)[0])
    return wald - np.asarray(tail)


LOGISTIC_3_1_ENDS = (3 - math.log(99), 3 + math.log(99))


def truncated_cdf(basis, x, lo, hi):
    inside = (basis.cdf(x) - basis.cdf(lo)) / (basis.cdf(hi) - basis.cdf(lo))
    return np.where(x < lo, 0.0, np.where(x >= hi, 1.0, inside))


def bounded_cdf(basis, x, lo, hi):
    return np.where(x < lo, 0.0, np.where(x >= hi, 1.0, basis.cdf(x)))


def lilliefors_cdf(x, n):
    # Dallal and Wilkinson's upper tail p = exp(e(d)), e quadratic in d,
    # as 1 - p; for n > 100, d scaled by (n/100)^0.49 and n taken as 100.
    # Coming from the right, the function is cut to 0 where e first reaches
    # 0 (p = 1) or its vertex (where p would turn back), whichever is
    # further right.
    d = np.asarray(x, float)
    if n > 100:
        d = d * (n / 100) ** 0.49
        n = 100
    m = n + 2.78019
    a, b = 7.01256 * m, 2.99587 * math.sqrt(m)
    c = -0.122119 + 0.974598 / math.sqrt(n) + 1.67997 / n
    vertex = b / (2 * a)
    root = (b + math.sqrt(b * b + 4 * a * c)) / (2 * a) if b * b + 4 * a * c >= 0 else -math.inf
    cut = max(vertex, root)
    tail = 1 - np.exp(-a * d * d + b * d + c)
    return np.where(d <= cut, 0.0, np.where(d >= 1, 1.0, tail))


def arcsin_logistic_cdf(y, mu, s):
    # Y = arcsin(sqrt(Phi(X/2))): P(Y <= y) = F_X(2 Phi^-1(sin^2 y)) on (0, pi/2).
    inner = np.clip(y, 1e-300, math.pi / 2 - 1e-12)
    with np.errstate(all="ignore"):
        f = stats.logistic.cdf(2 * stats.norm.ppf(np.sin(inner) ** 2), mu, s)
    return np.where(y <= 0, 0.0, np.where(y >= math.pi / 2, 1.0, f))


# Families whose only parameter is a whole number (the sample size of a
# test statistic): the likelihood is scanned over it, from the family's
# smallest legal value.
INTEGER_FAMILIES = {
    # SciPy's kstwo is the exact distribution of the two-sided statistic.
    "Kolmog": (lambda x, n: stats.kstwo.cdf(x, n), range(1, 401)),
    "Lilliefors": (lilliefors_cdf, range(5, 401)),
    # r of n normal pairs: (r + 1)/2 is Beta((n - 2)/2, (n - 2)/2).
    # The family is the normal approximation of Geary's ratio with the
    # tabulated four-digit constants, 0 below 0.
    "Geary": (lambda x, n: np.where(np.asarray(x) < 0, 0.0,
                                    stats.norm.cdf(x, 0.7979, 0.2123 / math.sqrt(n))), range(1, 401)),
    # The studentized range of k means with df degrees of freedom, both
    # whole numbers (df, k); the family takes the infinite-df form above
    # 120 df, so the scan ends with that.
    "StudRng": (lambda x, df, k: stats.studentized_range.cdf(x, k, df),
                [(df, k) for k in range(2, 31) for df in list(range(1, 121)) + [math.inf]]),
    "rPearson": (lambda x, n: stats.beta.cdf(x, n / 2 - 1, n / 2 - 1, loc=-1, scale=2),
                 range(3, 401)),
}
# The continuous families on (0, 1).
UNIT_FAMILIES = {
    "Beta": ("pos pos", lambda x, a, b: stats.beta.cdf(x, a, b), lambda a, b: a > 0 and b > 0),
    # The logit-normal.
    "ExpoNo": ("loc pos", lambda x, mu, s: stats.norm.cdf((special.logit(np.clip(x, 1e-300, 1 - 1e-16))
                                                           - mu) / s), lambda mu, s: s > 0),
    "ArcsinTrans(Logistic)": ("loc pos", arcsin_logistic_cdf, lambda mu, s: s > 0),
}


def recinormal_cdf(x, mu, sigma):
    # 1/x is normal(mu, sigma) cut at 4 SDs on both sides (mu - 4 sigma > 0):
    # 0 below 1/(mu + 4 sigma), 1 from 1/(mu - 4 sigma) on.
    lo, hi = 1 / (mu + 4 * sigma), 1 / (mu - 4 * sigma)
    inner = stats.norm.sf(1 / np.where(x > 0, x, 1.0), mu, sigma)
    return np.where(x < lo, 0.0, np.where(x >= hi, 1.0, inner))


# The families of the waiting-time, sampling and transform catalogues that
# can be fitted as psychometric functions, keyed by the family text of the
# report without its numbers (a transform names its basis, such as
# LinearTrans(t)). Entries that are reparameterisations of the same set of
# functions (ExGaussMn of ExGaussian, LogNormalMS of LogNormal, ...) share
# the same optimum and are computed once, under each name. The fixed
# parameters of a transform are those of the case's control file.
MORE_FAMILIES = {
    "ExGaussian": ("loc pos pos", lambda x, mu, s, rate: stats.exponnorm.cdf(x, 1 / (s * rate), loc=mu, scale=s),
                   lambda mu, s, rate: s > 0 and rate > 0),
    "ExpSum": ("pos pos", expsum_cdf, lambda r1, r2: r1 > 0 and r2 > 0),
    "ExpSumT": ("pos pos pos", expsum_t_cdf, lambda r1, r2, c: min(r1, r2, c) > 1e-5),
    "Wald": ("pos pos", lambda x, mean, shape: stats.invgauss.cdf(x, mean / shape, scale=shape),
             lambda mean, shape: mean > 0 and shape > 0),
    "ExWald": ("pos pos pos", exwald_cdf, lambda mean, shape, rate: mean > 0 and shape > 0 and rate > 0),
    "RNGamma": ("pos pos", lambda x, n, rate: stats.gamma.cdf(x, n, scale=1 / rate),
                lambda n, rate: n > 0 and rate > 0),
    "GenErr": ("loc pos pos", lambda x, mu, scale, shape: stats.gennorm.cdf(
        x, shape, loc=mu, scale=(2 * scale) ** (1 / shape)), lambda mu, scale, shape: scale > 0 and shape > 0),
    "LogNormal": ("loc pos", lambda x, mu, s: stats.lognorm.cdf(x, s, scale=math.exp(mu)),
                  lambda mu, s: s > 0),
    "Recinormal": ("pos pos", recinormal_cdf, lambda mu, s: s > 0 and mu - 4 * s > 0),
    "Chi": ("pos", lambda x, df: stats.chi.cdf(x, df), lambda df: df > 0),
    "F": ("pos pos", lambda x, d1, d2: stats.f.cdf(x, d1, d2), lambda d1, d2: d1 > 0 and d2 > 0),
    # Within the family's documented search ranges: the optima of these data
    # lie at their ends (the noncentral chi-square and normal limits).
    "NoncentralF": ("pos pos pos", lambda x, d1, d2, nc: stats.ncf.cdf(x, d1, d2, nc),
                    lambda d1, d2, nc: 1 < d1 < 5000 and 1 < d2 < 5000 and 0 < nc < 2500),
    "LinearTrans(t)": ("pos loc", lambda x, mult, add: stats.t.cdf((x - add) / mult, 5),
                       lambda mult, add: mult > 0),
    "LinearTrans(Normal)": ("pos loc", lambda x, mult, add: stats.norm.cdf(x, add, mult),
                            lambda mult, add: mult > 0),
    "Shifted(Logistic)": ("pos loc", lambda x, beta, add: stats.logistic.cdf(x, add, beta),
                          lambda beta, add: beta > 0),
    "ExpTrans(Normal)": ("loc pos", lambda x, mu, s: stats.lognorm.cdf(x, s, scale=math.exp(mu)),
                         lambda mu, s: s > 0),
    "PowerTrans(Exponential)": ("pos pos", lambda x, rate, power: stats.weibull_min.cdf(
        x, 1 / power, scale=rate ** -power), lambda rate, power: rate > 0 and power > 0),
    # ln of a Weibull from 0: the complementary log-log shape (SciPy's
    # gumbel_l with location ln Scale and scale 1/Power).
    "LnTrans(Weibull)": ("pos pos", lambda x, scale, power: stats.weibull_min.cdf(
        np.exp(x), power, scale=scale), lambda scale, power: scale > 0 and power > 0),
    "InverseTrans(RNGamma)": ("pos pos", lambda x, n, rate: stats.invgamma.cdf(x, n, scale=rate),
                              lambda n, rate: n > 0 and rate > 0),
    "Truncated(Normal)": ("loc pos", lambda x, mu, s: stats.truncnorm.cdf(
        x, (0 - mu) / s, (1000 - mu) / s, loc=mu, scale=s), lambda mu, s: s > 0),
    "Bounded(Normal)": ("loc pos", lambda x, mu, s: np.where(x >= 1000, 1.0, stats.norm.cdf(x, mu, s)),
                        lambda mu, s: s > 0),
    # df > 1: the family's own range; below 1 the t is not defined there.
    "t": ("pos", lambda x, df: stats.t.cdf(x, df), lambda df: df > 1),
    # TruncatedP and BoundedP turn their basis probabilities into cut-offs
    # once, from the written basis (Logistic(3,1): 3 -/+ ln 99 for 0.01 and
    # 0.99); a fit then moves the basis under those fixed ends. Truncated:
    # the basis conditioned on [lo, hi]; Bounded: the basis with the mass
    # outside piled onto the ends, so F is 0 below lo, the basis's F from
    # lo up to hi and 1 from hi on.
    "Truncated(Logistic)": ("loc pos", lambda x, mu, s: truncated_cdf(
        stats.logistic(mu, s), x, *LOGISTIC_3_1_ENDS), lambda mu, s: s > 0),
    "Bounded(Logistic)": ("loc pos", lambda x, mu, s: bounded_cdf(
        stats.logistic(mu, s), x, *LOGISTIC_3_1_ENDS), lambda mu, s: s > 0),
}

def logistic31(x):
    return stats.logistic.cdf(x, 3, 1)


def at_least(k, probs, x):
    """P(at least k of independent events with probabilities probs): the
    distribution function at x of the k-th smallest of independent draws,
    summed over how many draws lie at or below x (the Bernoulli counts
    convolved one draw at a time)."""
    counts = [np.ones_like(np.asarray(x, float))]
    for f in probs:
        f = np.asarray(f, float)
        nxt = [c * (1 - f) for c in counts] + [np.zeros_like(f)]
        for j, c in enumerate(counts):
            nxt[j + 1] = nxt[j + 1] + c * f
        counts = nxt
    return sum(counts[k:])


def uniform_sum_cdf(x, s, w1, w2):
    # U(a1, a1 + w1) + U(a2, a2 + w2) with s = a1 + a2: the ramp
    # r(t) = max(t, 0)^2 / 2 at the four corners of the pair's square.
    r = lambda t: np.maximum(t, 0.0) ** 2 / 2
    t = np.asarray(x, float) - s
    return (r(t) - r(t - w1) - r(t - w2) + r(t - w1 - w2)) / (w1 * w2)


def infmix_logistic_cdf(x, scale, mu, spread=0.02):
    # The logistic's location drawn from Normal(mu, spread) on every trial:
    # the integral over that location, by quad (quad_vec: every level at
    # once) over +/- 10 spreads.
    x = np.asarray(x, float)
    f = lambda m: special.expit((x - m) / scale) * stats.norm.pdf(m, mu, spread)
    return integrate.quad_vec(f, mu - 10 * spread, mu + 10 * spread, epsabs=1e-13, limit=400)[0]


# The combined families of the end-to-end case family_fits_combined, keyed
# by the report's family text without its numbers, with that case's codes:
# only the free parameters are searched, the fixed ones are those written
# in its control file. ConvolutionIID is fitted and reported as the
# Convolution of its copies, each copy with parameters of its own.
COMBINED_FAMILIES = {
    # Mixture(0.95,Normal(Mu,Sigma),Uniform(0,6)): the weighted sum.
    "Mixture(NormalUniform)": ("loc pos", lambda x, mu, s: 0.95 * stats.norm.cdf(x, mu, s)
                               + 0.05 * stats.uniform.cdf(x, 0, 6), lambda mu, s: s > 0),
    # Difference(Normal(Mu1,0.01),Normal(0,Sigma2)): a normal, variances added.
    "Difference(NormalNormal)": ("loc pos", lambda x, mu, s: stats.norm.cdf(x, mu, math.hypot(0.01, s)),
                                 lambda mu, s: s > 0),
    # Two uniforms: only the sum of their minima and their widths matter.
    "Convolution(UniformUniform)": ("loc pos pos", uniform_sum_cdf, lambda s, w1, w2: w1 > 0 and w2 > 0),
    # The 2nd smallest of 3 draws from Logistic(Mu,Beta).
    "OrderIID(Logistic)": ("loc pos", lambda x, mu, s: at_least(2, [stats.logistic.cdf(x, mu, s)] * 3, x),
                           lambda mu, s: s > 0),
    # The 2nd smallest of Logistic(Mu,Beta), Logistic(3,1), Logistic(3,1).
    "Order(LogisticLogisticLogistic)": ("loc pos", lambda x, mu, s: at_least(
        2, [stats.logistic.cdf(x, mu, s), logistic31(x), logistic31(x)], x), lambda mu, s: s > 0),
    # The 2nd smallest of 5 exponential draws.
    "OrdExp": ("pos", lambda x, rate: at_least(2, [stats.expon.cdf(x, scale=1 / rate)] * 5, x),
               lambda rate: rate > 0),
    # The race-model bound min(1, F1 + F2). On the beetle data its optimum
    # lies at a limit: the first racer's mean and SD running off together,
    # a constant added to the second racer.
    "MinBound(NormalNormal)": ("loc pos loc pos", lambda x, m1, s1, m2, s2: np.minimum(
        1.0, stats.norm.cdf(x, m1, s1) + stats.norm.cdf(x, m2, s2)),
        lambda m1, s1, m2, s2: s1 > 0 and s2 > 0),
    # The 2nd smallest of 2 draws from one logistic and 3 from another.
    "OrdBinary(LogisticLogistic)": ("loc pos loc pos", lambda x, m1, s1, m2, s2: at_least(
        2, [stats.logistic.cdf(x, m1, s1)] * 2 + [stats.logistic.cdf(x, m2, s2)] * 3, x),
        lambda m1, s1, m2, s2: s1 > 0 and s2 > 0),
    # InfMix(Logistic(0,Beta),1,Normal(Mu,0.02)).
    "InfMix(LogisticNormal)": ("pos loc", infmix_logistic_cdf, lambda s, mu: s > 0),
}
# Families whose optimum may lie at a limit of their parameters, with the
# limit's own family, searched too: the F with dfNumer -> infinity is
# dfDenom over a chi-square with dfDenom degrees of freedom.
LIMITS = {
    "F": ("pos", lambda x, d2: stats.chi2.sf(d2 / np.where(x > 0, x, 1e-300), d2), lambda d2: d2 > 0),
}
# Reparameterisations: the same functions under another entry's name.
SAME_AS = {"ExGaussMn": "ExGaussian", "ExGaussRat": "ExGaussian", "ExponenMn": "Exponential",
           "Wald2": "Wald", "ExWaldMn": "ExWald", "ExWaldMSM": "ExWald",
           "RNGammaMS": "RNGamma", "LogNormalMS": "LogNormal"}


def erlang_best(m, x, less, greater, top=3000):
    """Gamma with a whole number of stages: the rate is searched for each N."""
    best = -math.inf
    for n in range(1, top + 1):
        def objective(log_rate):
            with np.errstate(all="ignore"):
                return -lnl(lambda xs, r: stats.gamma.cdf(xs, n, scale=1 / r), m, x, less, greater,
                            (math.exp(log_rate),))
        # The mean n/rate near the levels' middle: the rate within a factor
        # e^3 of n over that, on a grid first (the clamped probabilities
        # make plateaus that trap a bracketing search), then refined.
        center = math.log(n / float(np.mean(x)))
        grid = np.linspace(center - 3, center + 3, 241)
        start = grid[int(np.argmin([objective(g) for g in grid]))]
        step = grid[1] - grid[0]
        r = optimize.minimize_scalar(objective, bounds=(start - step, start + step), method="bounded",
                                     options={"xatol": 1e-13})
        best = max(best, -r.fun)
    return best


def lnl(cdf, m, x, less, greater, parms):
    g = 0.0 if m == 0 else 1.0 / m
    f = np.clip(np.asarray(cdf(x, *parms), float), CLAMP, 1 - CLAMP)
    p = g + (1 - g) * f
    return float(np.sum(less * np.log(p) + greater * np.log(1 - p)))


def random_start(kinds, x):
    lo, hi = float(np.min(x)), float(np.max(x))
    span = hi - lo
    start = []
    for k in kinds:
        if k == "loc":
            start.append(RNG.uniform(lo - 2 * span, hi + 2 * span))
        elif k == "pos":
            start.append(math.exp(RNG.uniform(math.log(1e-2), math.log(100 * max(hi, 1)))))
        elif k == "shape":
            start.append(RNG.uniform(-5, 5))
        elif k == "ang":
            start.append(RNG.uniform(0, 2 * math.pi))
    return start


def best_fit(name, m, x, less, greater, cache={}):
    # Entries of SAME_AS share the optimum of the entry they stand for.
    key = (SAME_AS.get(name, name), m, tuple(x), tuple(less))
    if key not in cache:
        cache[key] = search_best(SAME_AS.get(name, name), m, x, less, greater)
    return cache[key]


def search_best(name, m, x, less, greater):
    best = search_family(name, m, x, less, greater)
    if name in LIMITS:
        best = max(best, search_kinds(*LIMITS[name], m, x, less, greater))
    return best


def search_family(name, m, x, less, greater):
    if name == "Quantal":
        return max(lnl(lambda xs, t: stats.gamma.cdf(xs, t), m, x, less, greater, (t,))
                   for t in range(1, 401))
    if name == "Gamma":
        return erlang_best(m, x, less, greater)
    if name in INTEGER_FAMILIES:
        cdf, values = INTEGER_FAMILIES[name]
        return max(lnl(cdf, m, x, less, greater, v if isinstance(v, tuple) else (v,)) for v in values)
    tables = (FAMILIES, MORE_FAMILIES, UNIT_FAMILIES, COMBINED_FAMILIES)
    kinds_text, cdf, legal = next(t[name] for t in tables if name in t)
    return search_kinds(kinds_text, cdf, legal, m, x, less, greater, name)


def search_kinds(kinds_text, cdf, legal, m, x, less, greater, name=""):
    kinds = kinds_text.split()
    if not kinds:
        return lnl(cdf, m, x, less, greater, ())

    def objective(v):
        if not legal(*v):
            return 1e12
        with np.errstate(all="ignore"):
            value = lnl(cdf, m, x, less, greater, v)
        return -value if math.isfinite(value) else 1e12

    # The numerical convolution of ExWald makes each start costly.
    starts = [random_start(kinds, x) for _ in range(NSTARTS // 4 if name == "ExWald" else NSTARTS)]
    coarse = []
    for s in starts:
        if objective(s) >= 1e12:
            continue
        r = optimize.minimize(objective, s, method="Nelder-Mead",
                              options={"xatol": 1e-7, "fatol": 1e-9, "maxfev": 3000})
        coarse.append((r.fun, list(r.x)))
    coarse.sort(key=lambda c: c[0])
    best = -math.inf
    # The best few coarse ends are polished by repeated tight runs.
    for _, point in coarse[:POLISHED]:
        for _ in range(3):
            r = optimize.minimize(objective, point, method="Nelder-Mead",
                                  options={"xatol": 1e-12, "fatol": 1e-13, "maxfev": 20000})
            point = list(r.x)
        best = max(best, -r.fun)
    return best


def main():
    # Arguments name the data sets and families to compute (default: all
    # of the first table); "more" selects the second table, "combined" the
    # combined families.
    args = sys.argv[1:]
    more = "more" in args
    combined = "combined" in args
    args = [a for a in args if a not in ("more", "combined")]
    if combined:
        names = list(COMBINED_FAMILIES)
    elif more:
        names = sorted(list(MORE_FAMILIES) + list(SAME_AS) + ["Gamma"])
    else:
        names = sorted(list(FAMILIES) + ["Quantal"])
    set_names = {d[0] for d in DATA_SETS}
    only_sets = [a for a in args if a in set_names]
    only = [a for a in args if a not in set_names]
    for set_name, m, x, less, greater, families in DATA_SETS:
        if set_name not in only_sets and (only_sets or set_name in OWN_FILE_SETS):
            continue
        x, less, greater = (np.asarray(v, float) for v in (x, less, greater))
        for name in families or names:
            if only and name not in only:
                continue
            print(f"{set_name} {name} {best_fit(name, m, x, less, greater):.10f}", flush=True)


if __name__ == "__main__":
    main()
