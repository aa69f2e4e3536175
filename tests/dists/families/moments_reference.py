#!/usr/bin/python3
# Reference moments of every family over a few parameter sets, by direct
# numerical integration of x^k times the density over the whole support with
# mpmath (tanh-sinh quadrature at 24 digits, split at the quartiles),
# independently of the closed forms in the C++ code. Prints the rows of
# MomentRows in test_family_moments.cpp: mean, variance, third and fourth
# central moments; a moment that does not exist (its integral diverges) is
# written as NoMoment.
# Run with the system interpreter: /usr/bin/python3 moments_reference.py
import sys

import mpmath as mp

mp.mp.dps = 24
inf = mp.inf
phi = lambda z: mp.npdf(z)
Phi = lambda z: mp.ncdf(z)


def weibull(S, P, O=0):
    return (lambda x: (P / S) * ((x - O) / S) ** (P - 1) * mp.exp(-(((x - O) / S) ** P)), O, inf,
            [O + S * mp.log(2) ** (1 / P) * q for q in (0.5, 1, 2)])


def gev(mu, sig, eps):
    eps = mp.mpf(eps)
    t = lambda x: 1 + eps * (x - mu) / sig
    f = lambda x: 0 if t(x) <= 0 else t(x) ** (-1 / eps - 1) * mp.exp(-t(x) ** (-1 / eps)) / sig
    lo, hi = (mu - sig / eps, inf) if eps > 0 else (-inf, mu - sig / eps)
    return f, lo, hi, [mu, mu + sig]


def frechet(mu, s, K):
    f = lambda x: K / s * ((x - mu) / s) ** (-K - 1) * mp.exp(-(((x - mu) / s) ** -K))
    return f, mu, inf, [mu + s * 0.5, mu + s, mu + 2 * s]


def johnson_su(loc, sc, a1, a2):
    def f(x):
        y = (x - loc) / sc
        return a2 / (sc * mp.sqrt(y * y + 1)) * phi(a1 + a2 * mp.asinh(y))
    return f, -inf, inf, [loc + sc * mp.sinh((z - a1) / a2) for z in (-1, 0, 1)]


def johnson_sb(loc, sc, a1, a2):
    def f(x):
        y = (x - loc) / sc
        return a2 / (sc * y * (1 - y)) * phi(a1 + a2 * mp.log(y / (1 - y)))
    return f, loc, loc + sc, [loc + sc / (1 + mp.exp(-(z - a1) / a2)) for z in (-1, 0, 1)]


def von_mises(loc, k):
    c = 2 * mp.pi * mp.besseli(0, k)
    return (lambda x: mp.exp(k * mp.cos(x - loc)) / c), 0, 2 * mp.pi, [loc]


def dbl_mon(t0, d, e):
    frac = (e - 1) * (d + 1) / ((e + d) * t0)
    f = lambda x: frac * (x / t0) ** d if x <= t0 else frac * (x / t0) ** (-e)
    return f, 0, inf, [t0]


def triangular_g(a, c, b):
    h = 2 / mp.mpf(b - a)
    f = lambda x: h * (x - a) / (c - a) if x <= c else h * (b - x) / (b - c)
    return f, a, b, [c]


Families = [
    ("Weibull(2,1.5,0.5)", weibull(2, 1.5, 0.5)),
    ("Weibull(1.715,0.4944,0)", weibull(1.715, 0.4944, 0)),
    ("Weibull(3,8,-1)", weibull(3, 8, -1)),
    ("Weibull(1,300,0)", weibull(1, 300, 0)),
    ("Rosin(2,1.7)", weibull(2, 1.7)),
    ("Rosin(0.5,0.8)", weibull(0.5, 0.8)),
    ("Quick(2,3)", weibull(2 * mp.log(2) ** (-1 / mp.mpf(3)), 3)),
    ("Quick(1,0.7)", weibull(mp.log(2) ** (-1 / mp.mpf(0.7)), 0.7)),
    ("ExtremeVal(1,2)", gev(1, 2, 0) if False else None),
    ("ExtremeVal(-3,0.5)", None),
    ("ExtrVal2(0.5,2,3)", frechet(0.5, 2, 3)),
    ("ExtrVal2(0,1,6)", frechet(0, 1, 6)),
    ("ExtrVal2(1,2,4.5)", frechet(1, 2, 4.5)),
    ("GenExtrVal(1,2,0.3)", gev(1, 2, 0.3)),
    ("GenExtrVal(1,2,-0.2)", gev(1, 2, -0.2)),
    ("GenExtrVal(0,1,0.417)", gev(0, 1, 0.417)),
    ("GenExtrVal(2,1.5,0.004)", gev(2, 1.5, 0.004)),
    ("GenExtrVal(2,1.5,-0.03)", gev(2, 1.5, -0.03)),
    ("GenExtrVal(0,1,1.2)", gev(0, 1, 1.2)),
    ("JohnsonSU(1,2,-0.5,1.5)", johnson_su(1, 2, -0.5, 1.5)),
    ("JohnsonSU(0,1,1,3)", johnson_su(0, 1, 1, 3)),
    ("JohnsonSB(0,10,0.5,1.2)", johnson_sb(0, 10, 0.5, 1.2)),
    ("JohnsonSB(-1,4,-0.3,0.6)", johnson_sb(-1, 4, -0.3, 0.6)),
    ("VonMises(3.14159265358979,1.5)", von_mises(mp.mpf("3.14159265358979"), 1.5)),
    ("VonMises(2,40)", von_mises(2, 40)),
    ("DblMon(2,1.5,4.5)", dbl_mon(2, 1.5, 4.5)),
    ("DblMon(1,2,6.5)", dbl_mon(1, 2, 6.5)),
    ("DblMon(1,2,2.5)", dbl_mon(1, 2, 2.5)),
    ("TriangularG(0,1,4)", triangular_g(0, 1, 4)),
    ("TriangularG(-2,1.5,2)", triangular_g(-2, 1.5, 2)),
]

# Families whose density is simple enough to write in one line.
Simple = {
    # The Gumbel's lower tail falls doubly exponentially (below 1e-9000 ten
    # scales down), which quadrature nodes far out cannot even represent:
    # its support is cut there and 300 scales up (weight below 1e-120).
    "ExtremeVal(1,2)": (lambda x: mp.exp((1 - x) / 2 - mp.exp((1 - x) / 2)) / 2, 1 - 20, 1 + 600, [1]),
    "ExtremeVal(-3,0.5)": (lambda x: mp.exp((-3 - x) / 0.5 - mp.exp((-3 - x) / 0.5)) / 0.5, -3 - 5, -3 + 150, [-3]),
    "SkewNor(1,2,3)": (lambda x: 2 / mp.mpf(2) * phi((x - 1) / 2) * Phi(3 * (x - 1) / 2), -inf, inf, [1]),
    "SkewNor(0,1,1)": (lambda x: 2 * phi(x) * Phi(x), -inf, inf, [0]),
    "SkewNor(-1,0.5,-6)": (lambda x: 4 * phi((x + 1) / 0.5) * Phi(-6 * (x + 1) / 0.5), -inf, inf, [-1]),
    "Rayleigh(2)": (lambda x: x / 4 * mp.exp(-x * x / 8), 0, inf, [2]),
    "Rayleigh(0.3)": (lambda x: x / 0.09 * mp.exp(-x * x / 0.18), 0, inf, [0.3]),
    "Pareto1(1.5,6.5)": (lambda x: 6.5 * mp.mpf(1.5) ** 6.5 * x ** -7.5, 1.5, inf, [3]),
    "Pareto1(1,3.5)": (lambda x: 3.5 * x ** -4.5, 1, inf, [2]),
    "Pareto1(2,1.5)": (lambda x: 1.5 * mp.mpf(2) ** 1.5 * x ** -2.5, 2, inf, [4]),
    "Logistic(1,0.5)": (lambda x: mp.exp(-(x - 1) / 0.5) / (0.5 * (1 + mp.exp(-(x - 1) / 0.5)) ** 2), -inf, inf, [1]),
    "LaPlace(-1,1.5)": (lambda x: mp.exp(-abs(x + 1) / 1.5) / 3, -inf, inf, [-1]),
    "HyperTan(0.8)": (lambda x: 0.8 * 4 / (mp.exp(-0.8 * x) + mp.exp(0.8 * x)) ** 2, 0, inf, [1]),
    "Quantal(3)": (lambda x: x ** 2 * mp.exp(-x) / 2, 0, inf, [3]),
    "Quantal(12)": (lambda x: x ** 11 * mp.exp(-x) / mp.factorial(11), 0, inf, [12]),
    "Cosine": (lambda x: mp.cos(x), 0, mp.pi / 2, []),
    "Triangular(1,4)": (lambda x: (x - 1) * 4 / 9 if x <= 2.5 else (4 - x) * 4 / 9, 1, 4, [2.5]),
    "Exponential(2)": (lambda x: 2 * mp.exp(-2 * x), 0, inf, [0.5]),
    "ChiSquare(4)": (lambda x: x * mp.exp(-x / 2) / 4, 0, inf, [4]),
    "NakaRushton(0.5)": (lambda x: 2 * x * 0.25 / (1 + (x * 0.5) ** 2) ** 2, 0, inf, [2]),
    "Normal(1,2)": (lambda x: phi((x - 1) / 2) / 2, -inf, inf, [1]),
    "Uniform(2,5)": (lambda x: mp.mpf(1) / 3, 2, 5, []),
    "UniGap(1.5)": (lambda x: 0 if 0 < x < 1.5 else 1 / mp.mpf(3), -1.5, 3, [0, 1.5]),
    "Cauchy(1,2)": (lambda x: 1 / (mp.pi * 2 * (1 + ((x - 1) / 2) ** 2)), -inf, inf, [1]),
}
Families = [(n, Simple[n] if d is None else d) for n, d in Families] + [
    (n, d) for n, d in Simple.items() if not n.startswith("ExtremeVal")]


# The waiting-time, sampling and transformed families, written from their
# documented definitions (rates as rates).
def ex_gaussian(mu, s, rate):
    mu, s, rate = mp.mpf(mu), mp.mpf(s), mp.mpf(rate)
    f = lambda x: rate * mp.exp(rate * (mu - x) + (rate * s) ** 2 / 2) * Phi((x - mu) / s - rate * s)
    return f, -inf, inf, [mu - s, mu, mu + 1 / rate, mu + 3 / rate]


def exp_sum_t(r1, r2, c=inf):
    r1, r2 = mp.mpf(r1), mp.mpf(r2)
    z = 1 - mp.exp(-r1 * c) if c != inf else 1

    def f(x):
        m = min(x, c)
        return r1 * r2 * mp.exp(-r2 * x) * (mp.exp((r2 - r1) * m) - 1) / (r2 - r1) / z
    return f, 0, inf, [1 / r1, 1 / r1 + 1 / r2] + ([c] if c != inf else [])


def inv_gauss_density(mean, shape):
    mean, shape = mp.mpf(mean), mp.mpf(shape)
    return lambda x: mp.sqrt(shape / (2 * mp.pi * x ** 3)) * mp.exp(-shape * (x - mean) ** 2 / (2 * mean ** 2 * x))


def wald(mu, sigma, a):
    # First passage of a drift mu, diffusion sigma to level a: the inverse
    # Gaussian with mean a/mu and shape (a/sigma)^2.
    mean, shape = mp.mpf(a) / mu, (mp.mpf(a) / sigma) ** 2
    return inv_gauss_density(mean, shape), 0, inf, [mean / 4, mean, 3 * mean]


def gamma(n, rate):
    n, rate = mp.mpf(n), mp.mpf(rate)
    return (lambda x: rate ** n * x ** (n - 1) * mp.exp(-rate * x) / mp.gamma(n)), 0, inf, [n / rate]


def gen_err(mu, scale, shape):
    g = lambda x: mp.exp(-abs(x - mu) ** shape / (2 * mp.mpf(scale)))
    c = 2 * mp.quad(lambda t: g(mu + t), [0, 1, inf])
    return (lambda x: g(x) / c), -inf, inf, [mu]


def log_normal(mu, s):
    return (lambda x: phi((mp.log(x) - mu) / s) / (s * x)), 0, inf, [mp.exp(mu - s), mp.exp(mu), mp.exp(mu + s)]


def beta(a, b):
    a, b = mp.mpf(a), mp.mpf(b)
    return (lambda x: x ** (a - 1) * (1 - x) ** (b - 1) / mp.beta(a, b)), 0, 1, [a / (a + b)]


def chi(df):
    df = mp.mpf(df)
    return (lambda x: x ** (df - 1) * mp.exp(-x * x / 2) / (2 ** (df / 2 - 1) * mp.gamma(df / 2))), 0, inf, [1]


def f_dist(d1, d2):
    d1, d2 = mp.mpf(d1), mp.mpf(d2)
    c = 1 / mp.beta(d1 / 2, d2 / 2) * (d1 / d2) ** (d1 / 2)
    return (lambda x: c * x ** (d1 / 2 - 1) * (1 + d1 * x / d2) ** (-(d1 + d2) / 2)), 0, inf, [1]


def student_t(df):
    df = mp.mpf(df)
    c = mp.gamma((df + 1) / 2) / (mp.sqrt(df * mp.pi) * mp.gamma(df / 2))
    return (lambda x: c * (1 + x * x / df) ** (-(df + 1) / 2)), -inf, inf, [0]


def truncated_normal(lo, hi):
    z = Phi(hi) - Phi(lo)
    return (lambda x: phi(x) / z), lo, hi, [0]


def order_exp(i, n, rate):
    # The i-th smallest of n exponentials: n C(n-1, i-1) F^(i-1) (1-F)^(n-i) f.
    c = n * mp.binomial(n - 1, i - 1)
    F = lambda x: 1 - mp.exp(-rate * x)
    f = lambda x: c * F(x) ** (i - 1) * (1 - F(x)) ** (n - i) * rate * mp.exp(-rate * x)
    return f, 0, inf, [mp.mpf(q) / rate for q in (0.1, 0.5, 1, 2)]


def ln_weibull(S, P):
    # ln X for X Weibull(S, P, 0): density f_X(e^y) e^y.
    # Above y = 60 the density is below exp(-e^60): 0 (mpmath would spend
    # minutes on the double exponential).
    f = lambda y: 0 if y > 60 else P * (mp.exp(y) / S) ** P * mp.exp(-((mp.exp(y) / S) ** P))
    return f, -inf, inf, [mp.log(S) + mp.log(mp.log(2)) / P + d for d in (-2, -1, 0, 1)]


def inverse_gamma(a, rate):
    a = mp.mpf(a)
    f = lambda x: rate ** a * x ** (-a - 1) * mp.exp(-rate / x) / mp.gamma(a)
    return f, 0, inf, [rate / (a + 1) * q for q in (0.5, 1, 2, 4)]


def quick_cut(scale, shape, lo, hi):
    # Quick(scale, shape) is a Weibull of scale scale (ln 2)^(-1/shape); the
    # cut-offs [lo, hi] hold all of its mass. The density is a spike of width
    # about scale/shape with a long lower tail (that of a Gumbel for the
    # minimum): split at quantiles from 1e-30 to 1 - 1e-12.
    S = scale * mp.log(2) ** (-1 / mp.mpf(shape))
    f, _, _, _ = weibull(S, shape)
    qs = [mp.mpf(10) ** -e for e in (30, 20, 12, 8, 5, 3, 2, 1)] + [0.25, 0.5, 0.75, 0.9, 0.99, 1 - 1e-6, 1 - 1e-12]
    pts = [S * (-mp.log(1 - mp.mpf(q))) ** (1 / mp.mpf(shape)) for q in qs]
    return (lambda x: f(x) if x > 0 else 0), lo, hi, [0] + pts


More = [
    ("ExGaussian(0.5,0.2,4)", ex_gaussian(0.5, 0.2, 4)),
    ("ExGaussian(1,0.5,0.7)", ex_gaussian(1, 0.5, 0.7)),
    ("ExGaussMn(0.5,0.2,0.25)", ex_gaussian(0.5, 0.2, 4)),
    ("ExGaussRat(0.5,0.2,1.25)", ex_gaussian(0.5, 0.2, 4)),
    ("ExponenMn(2.5)", (lambda x: mp.exp(-x / 2.5) / 2.5, 0, inf, [2.5])),
    ("ExpSum(1,3)", exp_sum_t(1, 3)),
    ("ExpSumT(1,3,2)", exp_sum_t(1, 3, 2)),
    ("Wald(1,1,2)", wald(1, 1, 2)),
    ("Wald2(0.5,1)", wald(0.5, 1, 1)),
    ("Gamma(3,2)", gamma(3, 2)),
    ("RNGamma(2.5,1.5)", gamma(2.5, 1.5)),
    ("RNGammaMS(2,0.5)", gamma(16, 8)),
    ("GenErr(1,0.5,1.5)", gen_err(1, 0.5, 1.5)),
    ("GenErr(0,2,4)", gen_err(0, 2, 4)),
    ("LogNormal(0.2,0.5)", log_normal(0.2, 0.5)),
    ("LogNormalMS(2,1)", log_normal(mp.log(4 / mp.sqrt(5)), mp.sqrt(mp.log(mp.mpf(5) / 4)))),
    ("Beta(2,3)", beta(2, 3)),
    ("Beta(0.5,0.7)", beta(0.5, 0.7)),
    ("Chi(3)", chi(3)),
    ("Chi(0.7)", chi(0.7)),
    ("F(5,12)", f_dist(5, 12)),
    ("F(4,7)", f_dist(4, 7)),
    ("F(3,3.5)", f_dist(3, 3.5)),
    ("t(7)", student_t(7)),
    ("t(3)", student_t(3)),
    ("ExpTrans(Normal(0.2,0.5))", log_normal(0.2, 0.5)),
    ("PowerTrans(Uniform(0,1),2)", (lambda x: 1 / (2 * mp.sqrt(x)), 0, 1, [0.25])),
    ("PowerTrans(Uniform(1,3),0.5)", (lambda x: x, 1, mp.sqrt(3), [1.3])),
    ("InverseTrans(RNGamma(5,2))", (lambda x: 2 ** 5 * x ** -6 * mp.exp(-2 / x) / mp.gamma(5), 0, inf, [0.4, 0.5])),
    ("LnTrans(Uniform(1,2))", (lambda x: mp.exp(x), 0, mp.log(2), [])),
    ("ArcsinTrans(Normal(0,2))", (lambda x: mp.sin(2 * x), 0, mp.pi / 2, [mp.pi / 4])),
    ("Truncated(Normal(0,1),-1,2)", truncated_normal(-1, 2)),
    ("OrdExp(1,1,1)", order_exp(1, 1, 1)),
    ("OrdExp(2,5,1.5)", order_exp(2, 5, 1.5)),
    ("LnTrans(Weibull(1,1,0))", ln_weibull(1, 1)),
    ("LnTrans(Weibull(2,3,0))", ln_weibull(2, 3)),
    ("PowerTrans(Exponential(1),0.5)", weibull(1, 2)),
    ("InverseTrans(Gamma(4,1))", inverse_gamma(4, 1)),
    ("InverseTrans(RNGamma(3.5,2))", inverse_gamma(3.5, 2)),
    ("InverseTrans(Weibull(1,2.5,0))", frechet(0, 1, 2.5)),
    ("ExpTrans(Exponential(5))", (lambda y: 5 * y ** -6, 1, inf, [1.2, 2])),
    ("ExpTrans(Exponential(3.5))", (lambda y: 3.5 * y ** -4.5, 1, inf, [1.2, 2])),
    ("ExpTrans(Logistic(0,1))", (lambda y: 1 / (1 + y) ** 2, 0, inf, [1])),
    ("Truncated(Quick(0.00603151,3494.16),-6,6)", quick_cut(0.00603151, 3494.16, -6, 6)),
    ("Shifted(Logistic(0,1),1.5)", (lambda x: mp.exp(-(x - 1.5)) / (1 + mp.exp(-(x - 1.5))) ** 2, -inf, inf, [1.5])),
    ("LinearTrans(Normal(0,1),2,1)", (lambda x: phi((x - 1) / 2) / 2, -inf, inf, [1])),
]
if "more" in sys.argv:
    Families = More
    sys.argv.remove("more")


def ex_wald_row(mu, sigma, a, rate, text):
    # A Wald stage W plus an independent exponential stage E: the raw
    # moments of W by integration, those of E as k!/rate^k, combined by
    # the binomial expansion of E (W + E)^k.
    f, lo, hi, pts = wald(mu, sigma, a)
    w = [moment(f, lo, hi, pts, lambda x, k=k: x ** k) for k in range(5)]
    e = [mp.factorial(k) / mp.mpf(rate) ** k for k in range(5)]
    raw = [sum(mp.binomial(k, j) * w[j] * e[k - j] for j in range(k + 1)) for k in range(5)]
    m = raw[1]
    central = [sum(mp.binomial(k, j) * raw[j] * (-m) ** (k - j) for j in range(k + 1)) for k in (2, 3, 4)]
    print(f'    {{"{text}", ' + ", ".join(fmt(v) for v in [m] + central) + "},", flush=True)


def moment(f, lo, hi, pts, g):
    nodes = [lo] + sorted(set(p for p in pts if lo < p < hi)) + [hi]
    return mp.quad(lambda x: g(x) * f(x), nodes, maxdegree=8)


def exists(f, lo, hi, k):
    # The k-th moment is finite when |x|^k f(x) falls faster than 1/|x| in
    # each infinite tail: the slope of log(|x|^(k+1) f(x)) against log|x|
    # between 1e3 and 1e6 must be negative (beyond, a doubly exponential
    # density has no representable value even in mpmath).
    for sign, end in ((1, hi), (-1, lo)):
        if end not in (inf, -inf):
            continue
        g = lambda x: abs(x) ** (k + 1) * f(x)
        a, b = g(sign * mp.mpf(10) ** 3), g(sign * mp.mpf(10) ** 6)
        if a == 0 or b == 0:
            continue
        if mp.log(b / a) / mp.log(mp.mpf(10) ** 3) > -1e-3:
            return False
    return True


def fmt(v):
    return "NoMoment" if v is None else mp.nstr(v, 17, min_fixed=-5, max_fixed=5) + "L"


if Families is More:
    ex_wald_row(1, 1, 2, 1.5, "ExWald(1,1,2,1.5)")
    ex_wald_row(2, 1, 3, 4, "ExWaldMn(2,1,3,0.25)")
# Optional arguments PART COUNT compute every COUNT-th row from PART on
# (to spread the work over processes); merge the parts in table order.
Part, Count = (int(sys.argv[1]), int(sys.argv[2])) if len(sys.argv) > 2 else (0, 1)
for name, (f, lo, hi, pts) in Families[Part::Count]:
    mass = moment(f, lo, hi, pts, lambda x: 1)
    assert abs(mass - 1) < 1e-14, (name, mass)
    mean = moment(f, lo, hi, pts, lambda x: x) if exists(f, lo, hi, 1) else None
    about = mean
    if name.startswith("VonMises"):
        # The described mean of the von Mises is its location.
        about = mp.mpf(name[9:name.index(",")])
    vals = [about]
    for k in (2, 3, 4):
        if about is None or not exists(f, lo, hi, k):
            vals.append(None)
        else:
            vals.append(moment(f, lo, hi, pts, lambda x: (x - about) ** k))
    print(f'    {{"{name}", ' + ", ".join(fmt(v) for v in vals) + "},", flush=True)
