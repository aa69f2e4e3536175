#!/usr/bin/python3
# Reference values for the psychometric-shape and location-scale families,
# computed with SciPy (1.10.1) and NumPy, independently of the C++ code.
# Run with the system interpreter: /usr/bin/python3 families_ref.py
import math
import numpy as np
from scipy import stats, integrate, special

def g(v):
    return f"{float(v):.17g}L"

def table(name, dist_pdf, dist_cdf, xs, ps=(), quant=None):
    print(f"// {name}")
    print("  PDF/CDF rows {x, pdf, cdf}:")
    for x in xs:
        print(f"    {{{g(x)}, {g(dist_pdf(x))}, {g(dist_cdf(x))}}},")
    if ps:
        print("  quantile rows {p, x}:")
        for p in ps:
            print(f"    {{{g(p)}, {g(quant(p))}}},")

def moments(name, **kw):
    print("  moments " + name + ": " + ", ".join(f"{k}={g(v)}" for k, v in kw.items()))

P = (0.05, 0.3, 0.5, 0.9)

# Uniform(2,5)
d = stats.uniform(loc=2, scale=3)
table("Uniform(2,5)", d.pdf, d.cdf, [1.5, 2.75, 4.4, 5.5], P, d.ppf)
moments("Uniform(2,5)", raw0=1, raw1=d.moment(1), raw2=d.moment(2), raw3=d.moment(3))
d01 = stats.uniform()
moments("Uniform(0,1)", raw2=d01.moment(2))
# conditional raw moment of Uniform(2,5) over [3,4], order 2
moments("Uniform(2,5) cond[3,4]", craw2=integrate.quad(lambda x: x * x, 3, 4)[0])

# Logistic(1, 0.5)
d = stats.logistic(loc=1, scale=0.5)
table("Logistic(1,0.5)", d.pdf, d.cdf, [-2, 0.3, 1, 2.7], P, d.ppf)
m, v, s, k = d.stats(moments="mvsk")
moments("Logistic(1,0.5)", mean=m, var=v, rawskew=0, kurt=k + 3)

# Weibull(Scale=2, Power=1.5, Origin=0.5)
d = stats.weibull_min(c=1.5, loc=0.5, scale=2)
table("Weibull(2,1.5,0.5)", d.pdf, d.cdf, [0.7, 1.5, 3, 6], P, d.ppf)
m, v = d.stats(moments="mv")
moments("Weibull(2,1.5,0.5)", mean=m, var=v)

# Quick(2, 3): CDF 1 - 2^-(x/2)^3, a Weibull with scale 2 * ln2^(-1/3)
d = stats.weibull_min(c=3, scale=2 * math.log(2) ** (-1 / 3))
table("Quick(2,3)", d.pdf, d.cdf, [0.5, 1.5, 2, 3.2], P, d.ppf)
moments("Quick(2,3)", raw1=d.moment(1), raw2=d.moment(2), raw3=d.moment(3))

# NakaRushton(0.5): CDF s/(s+1), s=(x*0.5)^2: log-logistic (Fisk) c=2, scale 2
d = stats.fisk(c=2, scale=2)
table("NakaRushton(0.5)", d.pdf, d.cdf, [0.4, 2, 3.5, 10], P, d.ppf)
moments("NakaRushton(0.5)", mean=d.mean())

# Quantal(3): Gamma(3,1)
d = stats.gamma(a=3)
table("Quantal(3)", d.pdf, d.cdf, [0.5, 2, 3.7, 8], P, d.ppf)
m, v = d.stats(moments="mv")
moments("Quantal(3)", mean=m, var=v)
d1 = stats.gamma(a=1)
table("Quantal(1)", d1.pdf, d1.cdf, [0.25, 1, 3])

# HyperTan(0.8): CDF tanh(0.8 x): half-logistic with scale 1/(2*0.8)
d = stats.halflogistic(scale=1 / 1.6)
table("HyperTan(0.8)", d.pdf, d.cdf, [0.1, 0.6, 1.5, 4], P, d.ppf)
m, v = d.stats(moments="mv")
moments("HyperTan(0.8)", mean=m, var=v, median=d.median())

# Cosine: density cos x on [0, pi/2]
cpdf = lambda x: math.cos(x) if 0 <= x <= math.pi / 2 else 0.0
ccdf = lambda x: integrate.quad(math.cos, 0, x, epsabs=1e-14)[0] if x > 0 else 0.0
table("Cosine", cpdf, ccdf, [0.2, 0.7, 1.3])
mean = integrate.quad(lambda x: x * math.cos(x), 0, math.pi / 2, epsabs=1e-14)[0]
moments("Cosine", mean=mean)

# ExtremeVal(1,2): Gumbel (largest)
d = stats.gumbel_r(loc=1, scale=2)
table("ExtremeVal(1,2)", d.pdf, d.cdf, [-2, 0.5, 3, 9], P, d.ppf)
m, v, s, k = d.stats(moments="mvsk")
moments("ExtremeVal(1,2)", mean=m, var=v, kurt=k + 3)

# ExtrVal2(0.5, 2, 3): Frechet
d = stats.invweibull(c=3, loc=0.5, scale=2)
table("ExtrVal2(0.5,2,3)", d.pdf, d.cdf, [1.2, 2.5, 4, 8], P, d.ppf)

# GenExtrVal(1, 2, eps): scipy's shape c is -eps
for eps in (0.3, -0.2):
    d = stats.genextreme(c=-eps, loc=1, scale=2)
    table(f"GenExtrVal(1,2,{eps})", d.pdf, d.cdf, [-2, 0.5, 3, 9] if eps > 0 else [-6, 0.5, 3, 9.5])
d = stats.gumbel_r(loc=1, scale=2)
table("GenExtrVal(1,2,0)", d.pdf, d.cdf, [-2, 3])

# Cauchy(1, 2)
d = stats.cauchy(loc=1, scale=2)
table("Cauchy(1,2)", d.pdf, d.cdf, [-20, -1, 1, 4.5], P, d.ppf)

# LaPlace(-1, 1.5)
d = stats.laplace(loc=-1, scale=1.5)
table("LaPlace(-1,1.5)", d.pdf, d.cdf, [-5, -1.6, -1, 2], P, d.ppf)
m, v, s, k = d.stats(moments="mvsk")
moments("LaPlace(-1,1.5)", mean=m, var=v, rawskew=0, kurt=k + 3)

# Triangular(1, 4)
d = stats.triang(c=0.5, loc=1, scale=3)
table("Triangular(1,4)", d.pdf, d.cdf, [0.5, 1.9, 2.5, 3.3, 4.2], P, d.ppf)
m, v, s, k = d.stats(moments="mvsk")
moments("Triangular(1,4)", mean=m, var=v, rawskew=0, kurt=k + 3)

# TriangularG(0, 1, 4)
d = stats.triang(c=0.25, loc=0, scale=4)
table("TriangularG(0,1,4)", d.pdf, d.cdf, [0.4, 1, 2.5, 3.9], P, d.ppf)
m, v = d.stats(moments="mv")
moments("TriangularG(0,1,4)", mean=m, var=v)

# Rosin(2, 1.7): Weibull with scale Dm and power
d = stats.weibull_min(c=1.7, scale=2)
table("Rosin(2,1.7)", d.pdf, d.cdf, [0.3, 1.2, 2.5, 5], P, d.ppf)
m, v = d.stats(moments="mv")
moments("Rosin(2,1.7)", mean=m, var=v)

# UniGap(1.5): half the mass on [-1.5, 0], half on [1.5, 3]
T = 1.5
a, b = stats.uniform(loc=-T, scale=T), stats.uniform(loc=T, scale=T)
upd = lambda x: 0.5 * (a.pdf(x) + b.pdf(x))
ucd = lambda x: 0.5 * (a.cdf(x) + b.cdf(x))
table("UniGap(1.5)", upd, ucd, [-1, -0.3, 0.7, 2, 2.9])
moments("UniGap(1.5)", raw1=0.5 * (a.moment(1) + b.moment(1)), raw2=0.5 * (a.moment(2) + b.moment(2)),
        raw3=0.5 * (a.moment(3) + b.moment(3)))

# VonMises(Loc, kappa) on [0, 2pi]
for loc, kap in ((2.0, 1.5), (math.pi, 5.0)):
    vpdf = lambda x: math.exp(kap * math.cos(x - loc)) / (2 * math.pi * special.i0(kap)) if 0 <= x <= 2 * math.pi else 0.0
    vcdf = lambda x: integrate.quad(vpdf, 0, x, epsabs=1e-14, epsrel=1e-13)[0]
    table(f"VonMises({loc},{kap})", vpdf, vcdf, [0.5, 2, 4, 6])
    lm = integrate.quad(lambda x: x * vpdf(x), 0, 2 * math.pi, epsabs=1e-14)[0]
    moments(f"VonMises({loc},{kap}) linear mean on [0,2pi]", mean=lm)

# SkewNor(1, 2, 3)
d = stats.skewnorm(a=3, loc=1, scale=2)
table("SkewNor(1,2,3)", d.pdf, d.cdf, [-1, 0.8, 2, 5], P, d.ppf)
m, v, s, k = d.stats(moments="mvsk")
c3 = s * v ** 1.5
moments("SkewNor(1,2,3)", mean=m, var=v, rawskew=np.cbrt(c3), kurt=k + 3)

# JohnsonSB(0, 10, 0.5, 1.2)
d = stats.johnsonsb(a=0.5, b=1.2, loc=0, scale=10)
table("JohnsonSB(0,10,0.5,1.2)", d.pdf, d.cdf, [0.5, 2.5, 4, 8], P, d.ppf)
# JohnsonSU(1, 2, -0.5, 1.5)
d = stats.johnsonsu(a=-0.5, b=1.5, loc=1, scale=2)
table("JohnsonSU(1,2,-0.5,1.5)", d.pdf, d.cdf, [-2, 0.5, 2, 6], P, d.ppf)

# Rayleigh(2)
d = stats.rayleigh(scale=2)
table("Rayleigh(2)", d.pdf, d.cdf, [0.5, 2, 3.3, 7], P, d.ppf)
m, v, s, k = d.stats(moments="mvsk")
moments("Rayleigh(2)", mean=m, var=v, relskew=s, kurt=k + 3)

# Pareto1(1.5, 3.5)
d = stats.pareto(b=3.5, scale=1.5)
table("Pareto1(1.5,3.5)", d.pdf, d.cdf, [1.4, 1.6, 2.5, 6], P, d.ppf)
m, v = d.stats(moments="mv")
moments("Pareto1(1.5,3.5)", mean=m, var=v)
d = stats.pareto(b=1.8, scale=1.5)
moments("Pareto1(1.5,1.8)", mean=d.mean())

# DblMon(TZero=2, Delta=1.5, Epsilon=4.5): density rising as u^Delta to
# TZero and falling as u^-Epsilon after; the normalising constant and every
# value below come from numerical quadrature of the unnormalised shape.
T0, De, Ep = 2.0, 1.5, 4.5
shape = lambda x: (x / T0) ** De if x <= T0 else (x / T0) ** (-Ep)
Z = integrate.quad(shape, 0, T0, epsabs=1e-15)[0] + integrate.quad(shape, T0, np.inf, epsabs=1e-15)[0]
dpdf = lambda x: shape(x) / Z
def dcdf(x):
    if x <= T0:
        return integrate.quad(dpdf, 0, x, epsabs=1e-15)[0]
    return integrate.quad(dpdf, 0, T0, epsabs=1e-15)[0] + integrate.quad(dpdf, T0, x, epsabs=1e-15)[0]
table("DblMon(2,1.5,4.5)", dpdf, dcdf, [0.5, 1.5, 2, 3, 7])
m1 = integrate.quad(lambda x: x * dpdf(x), 0, T0, epsabs=1e-15)[0] + integrate.quad(lambda x: x * dpdf(x), T0, np.inf, epsabs=1e-15)[0]
m2 = integrate.quad(lambda x: x * x * dpdf(x), 0, T0, epsabs=1e-15)[0] + integrate.quad(lambda x: x * x * dpdf(x), T0, np.inf, epsabs=1e-15)[0]
moments("DblMon(2,1.5,4.5)", mean=m1, var=m2 - m1 * m1, hazard1=dpdf(1) / (1 - dcdf(1)), hazard3=dpdf(3) / (1 - dcdf(3)))
