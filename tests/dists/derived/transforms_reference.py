#!/usr/bin/python3
# Reference values for the transformed distributions, computed with SciPy
# and NumPy from the closed forms of the transformed variables, independently
# of the C++ code. Run with the system interpreter:
#   /usr/bin/python3 tests/dists/derived/transforms_reference.py
import math
from scipy import stats, integrate


def g(v):
    return f"{float(v):.17g}L"


def rows(name, pdf, cdf, xs, ps=(), quant=None, **moments):
    print(f"// {name}")
    for x in xs:
        print(f"    {{{x!r}L, {g(pdf(x))}, {g(cdf(x))}}},")
    for p in ps:
        print(f"    quantile {{{p!r}L, {g(quant(p))}}},")
    for k, v in moments.items():
        print(f"    {k} = {g(v)}")


# Shifted(Logistic(1,0.5),2): a logistic with location 3.
d = stats.logistic(loc=3, scale=0.5)
rows("Shifted(Logistic(1,0.5),2)", d.pdf, d.cdf, [1.2, 2.9, 3.6, 5], (0.05, 0.5, 0.9), d.ppf,
     mean=d.mean(), var=d.var())

# LinearTrans(Exponential(2),-3,1): Y = 1 - 3X, through the survival
# function of X: P(Y <= y) = P(X >= (1 - y)/3).
e = stats.expon(scale=0.5)
rows("LinearTrans(Exponential(2),-3,1)", lambda y: e.pdf((1 - y) / 3) / 3,
     lambda y: e.sf((1 - y) / 3), [-5, -1, 0.2, 0.9], (0.05, 0.5, 0.9),
     lambda p: 1 - 3 * e.isf(p), mean=1 - 3 * e.mean(), var=9 * e.var())

# LinearTrans(Weibull(2,1.5,0.5),0.5,1): a Weibull with scale 1 and origin 1.25.
w = stats.weibull_min(c=1.5, loc=1.25, scale=1)
rows("LinearTrans(Weibull(2,1.5,0.5),0.5,1)", w.pdf, w.cdf, [1.3, 1.9, 2.5, 4], (0.05, 0.5, 0.9),
     w.ppf, mean=w.mean(), var=w.var())

# PowerTrans(Exponential(1),0.5): sqrt of a unit exponential, a Weibull with
# shape 2 and scale 1.
w = stats.weibull_min(c=2)
rows("PowerTrans(Exponential(1),0.5)", w.pdf, w.cdf, [0.1, 0.7, 1.2, 2.5], (0.05, 0.5, 0.9), w.ppf,
     mean=w.mean(), var=w.var())

# PowerTrans(Uniform(0,1),2): CDF sqrt(y), density 1/(2 sqrt(y)).
rows("PowerTrans(Uniform(0,1),2)", lambda y: 0.5 / math.sqrt(y), math.sqrt, [0.01, 0.25, 0.7],
     (0.05, 0.5, 0.9), lambda p: p * p, mean=1 / 3, var=1 / 5 - 1 / 9)

# ExpTrans(Normal(0.5,0.8)): the log-normal with s = 0.8 and scale e^0.5.
ln = stats.lognorm(s=0.8, scale=math.exp(0.5))
rows("ExpTrans(Normal(0.5,0.8))", ln.pdf, ln.cdf, [0.3, 1.2, 2.5, 7], (), None, mean=ln.mean(),
     var=ln.var())

# LnTrans(Uniform(1,2)): CDF e^x - 1 on [0, ln 2], density e^x.
rows("LnTrans(Uniform(1,2))", math.exp, lambda x: math.expm1(x), [0.05, 0.3, 0.6],
     (0.05, 0.5, 0.9), lambda p: math.log1p(p),
     mean=integrate.quad(math.log, 1, 2, epsabs=1e-15)[0])

# ArcsinTrans(Normal(0,2)): Phi(X/2) is uniform, so Y = arcsin(sqrt(U)) has
# CDF sin^2 y and density sin 2y on [0, pi/2].
rows("ArcsinTrans(Normal(0,2))", lambda y: math.sin(2 * y), lambda y: math.sin(y) ** 2,
     [0.1, 0.5, 0.9, 1.4], (0.05, 0.5, 0.9), lambda p: math.asin(math.sqrt(p)),
     mean=integrate.quad(lambda y: y * math.sin(2 * y), 0, math.pi / 2, epsabs=1e-15)[0])

# InverseTrans(Uniform(1,2)): CDF 2 - 1/y on [1/2, 1], density 1/y^2.
rows("InverseTrans(Uniform(1,2))", lambda y: 1 / (y * y), lambda y: 2 - 1 / y, [0.55, 0.75, 0.95],
     (0.05, 0.5, 0.9), lambda p: 1 / (2 - p), mean=math.log(2), var=0.5 - math.log(2) ** 2)

# Truncated(Normal(0,1),-1,2): SciPy's truncated normal.
t = stats.truncnorm(-1, 2)
rows("Truncated(Normal(0,1),-1,2)", t.pdf, t.cdf, [-0.9, 0, 0.7, 1.9], (), None, mean=t.mean(),
     var=t.var())

# Bounded(Normal(0,1),-1,0.5): masses Phi(-1) at -1 and 1 - Phi(0.5) at 0.5.
n = stats.norm()
lo, hi = -1, 0.5
mid1 = integrate.quad(lambda x: x * n.pdf(x), lo, hi, epsabs=1e-15)[0]
mid2 = integrate.quad(lambda x: x * x * n.pdf(x), lo, hi, epsabs=1e-15)[0]
m1 = lo * n.cdf(lo) + mid1 + hi * n.sf(hi)
m2 = lo * lo * n.cdf(lo) + mid2 + hi * hi * n.sf(hi)
print("// Bounded(Normal(0,1),-1,0.5)")
print(f"    mass at -1 = {g(n.cdf(lo))}, mass at 0.5 = {g(n.sf(hi))}, CDF(0) = {g(n.cdf(0))}")
print(f"    mean = {g(m1)}, var = {g(m2 - m1 * m1)}")

# ArcsinTrans(Logistic(m,1)): mean and variance of arcsin(sqrt(Phi(X/2)))
# for the basis cut to its 1e-6 and 1 - 1e-6 quantiles and made whole again
# (mpmath quadrature at 40 digits). Far in a tail (m = +-60) T is pi/2 or 0
# to every digit of the number format.
import mpmath as mp

mp.mp.dps = 40
cut = mp.log((1 - mp.mpf("1e-6")) / mp.mpf("1e-6"))
for m in (0, 12, -12, 60, -60):
    T = lambda x: mp.asin(mp.sqrt(mp.ncdf(x / 2)))
    f = lambda x: mp.exp(-(x - m)) / (1 + mp.exp(-(x - m))) ** 2
    pts = [m - cut, m - 5, m, m + 5, m + cut]
    mass = 1 - 2 * mp.mpf("1e-6")
    m1 = mp.quad(lambda x: T(x) * f(x), pts) / mass
    m2 = mp.quad(lambda x: (T(x) - m1) ** 2 * f(x), pts) / mass
    print(f"// ArcsinTrans(Logistic({m},1)): mean = {mp.nstr(m1, 20)}L, var = {mp.nstr(m2, 20)}L")

# Transforms of Weibull and exponential bases whose density is unbounded at
# the origin (power below 1) or whose values span many orders of magnitude:
# mean and variance over the whole support (the moments are integrated
# whole, not for the basis cut to its bounds), by mpmath's tanh-sinh
# quadrature over v = u - Origin, split at quantiles from 1e-30 up (at power
# 0.08 the values span thirty orders of magnitude).
def weibull_moments(s, k, a, T):
    k = mp.mpf(k)
    f = lambda v: (k / s) * (v / s) ** (k - 1) * mp.exp(-((v / s) ** k))
    ps = [mp.mpf(10) ** -j for j in range(30, 0, -1)] + [mp.mpf(j) / 10 for j in range(2, 10)]
    ps += [1 - mp.mpf(10) ** -j for j in range(2, 13)]
    pts = [0] + [s * (-mp.log(1 - p)) ** (1 / k) for p in ps] + [mp.inf]
    m1 = mp.quad(lambda v: T(a + v) * f(v), pts, maxdegree=10)
    m2 = mp.quad(lambda v: (T(a + v) - m1) ** 2 * f(v), pts, maxdegree=10)
    return m1, m2


half = mp.mpf("0.5")
for text, args in (("LnTrans(Weibull(1,0.3,0.5))", (1, "0.3", half, mp.log)),
                   ("InverseTrans(Weibull(2,0.08,0.5))", (2, "0.08", half, lambda u: 1 / u)),
                   ("LnTrans(Weibull(2,0.08,0.5))", (2, "0.08", half, mp.log))):
    m1, m2 = weibull_moments(*args)
    print(f"// {text}: mean = {mp.nstr(m1, 20)}L, var = {mp.nstr(m2, 20)}L")
# PowerTrans(Exponential(1),0.5) is a Weibull of power 2: mean Gamma(3/2),
# variance 1 - pi/4 (by hand).
print(f"// PowerTrans(Exponential(1),0.5): mean = {mp.nstr(mp.sqrt(mp.pi) / 2, 20)}L, "
      f"var = {mp.nstr(1 - mp.pi / 4, 20)}L")

# LnTrans(Weibull(1,2,0)): the basis starts at 0, so the transform's lower
# bound is the logarithm of the Weibull's 1e-6 quantile (its quantile of
# 1e-35 rounds to the origin). Its moments are those of the whole
# distribution, -gamma/2 and pi^2/24 (ln X = ln(W)/2 for W standard
# exponential, whose logarithm has mean -gamma and variance pi^2/6).
lo = mp.sqrt(-mp.log(1 - mp.mpf("1e-6")))
m1 = -mp.euler / 2
m2 = mp.pi ** 2 / 24
print(f"// LnTrans(Weibull(1,2,0)): lower bound = {mp.nstr(mp.log(lo), 20)}L, "
      f"mean = {mp.nstr(m1, 20)}L, var = {mp.nstr(m2, 20)}L")
