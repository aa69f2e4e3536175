#!/usr/bin/python3
# Effect of cutting each family's support at its bounds on the moments that
# the numerical integrals see (normalised by the mass inside the bounds),
# against the full moments: the largest of |dmean|/sd, |var ratio - 1|,
# |d cbrt(c3)|/sd, |d relskew|, |kurt ratio - 1| over the measures compared.
import math
import numpy as np
from scipy import stats, integrate

def effect(d, lo, hi, kinds=("mean", "var", "skew", "kurt"), pts=None):
    mass = d.cdf(hi) - d.cdf(lo)
    f = lambda k, c=0: integrate.quad(lambda x: (x - c) ** k * d.pdf(x), lo, hi, limit=500, epsabs=0, epsrel=1e-13, points=pts)[0] / mass
    m1 = f(1)
    c2, c3, c4 = f(2, m1), f(3, m1), f(4, m1)
    M, V, S, K = d.stats(moments="mvsk")
    sd = math.sqrt(V)
    out = {}
    out["mean"] = abs(m1 - M) / sd
    out["var"] = abs(c2 / V - 1)
    out["skew"] = max(abs(np.cbrt(c3) - np.cbrt(S * V ** 1.5)) / sd, abs(c3 / c2 ** 1.5 - S))
    out["kurt"] = abs((c4 / c2 ** 2) / (K + 3) - 1)
    return max(out[k] for k in kinds), out

rows = {}
q = lambda d, p: d.ppf(p)
d = stats.chi2(4); rows["ChiSquare(4)"] = effect(d, q(d, 1e-6), q(d, 1 - 1e-6))
d = stats.gumbel_r(1, 2); rows["ExtremeVal(1,2)"] = effect(d, q(d, 1e-35) if q(d,1e-35) > -1e300 else 1 - 2*math.log(math.log(1e35)), q(d, 1 - 1e-6))
d = stats.invweibull(c=3, loc=0.5, scale=2); rows["ExtrVal2(0.5,2,3)"] = effect(d, 0.5 + 2 * (math.log(1e35)) ** (-1 / 3), q(d, 1 - 1e-6), kinds=("mean",))
d = stats.halflogistic(scale=1 / 1.6); rows["HyperTan(0.8)"] = effect(d, q(d, 1e-6), q(d, 1 - 1e-6), kinds=("mean", "var"))
d = stats.johnsonsu(-0.5, 1.5, loc=1, scale=2); rows["JohnsonSU"] = effect(d, q(d, 1e-6), q(d, 1 - 1e-6), kinds=("mean",))
d = stats.laplace(-1, 1.5); rows["LaPlace(-1,1.5)"] = effect(d, q(d, 1e-8), q(d, 1 - 1e-8), pts=[-1])
d = stats.logistic(1, 0.5); rows["Logistic(1,0.5)"] = effect(d, q(d, 1e-6), q(d, 1 - 1e-6))
d = stats.fisk(c=2, scale=2); rows["NakaRushton(0.5)"] = (abs(integrate.quad(lambda x: x * d.pdf(x), 0, q(d, 1 - 1e-6), limit=500)[0] / (1 - 1e-6) - d.mean()) / d.mean(), "mean relative")
d = stats.pareto(b=6.5, scale=1.5); rows["Pareto1(1.5,6.5)"] = effect(d, 1.5, q(d, 1 - 1e-6))
d = stats.weibull_min(c=3, scale=2 * math.log(2) ** (-1 / 3)); rows["Quick(2,3)"] = effect(d, q(d, 1e-6), q(d, 1 - 1e-19))
d = stats.rayleigh(scale=2); rows["Rayleigh(2)"] = effect(d, 0, q(d, 1 - 1e-6), kinds=("mean", "var"))
d = stats.weibull_min(c=1.5, loc=0.5, scale=2); rows["Weibull(2,1.5,0.5)"] = effect(d, 0.5, q(d, 1 - 1e-6), kinds=("mean", "var"))
d = stats.skewnorm(3, 1, 2); rows["SkewNor(1,2,3)"] = effect(d, q(d, 1e-30), q(d, 1 - 1e-9))
for k, v in rows.items():
    print(k, v)

# Exponential(2): support [1e-35/2, 7] (upper bound 14/Rate refined by bisection below it)
d = stats.expon(scale=0.5); print("Exponential(2)", effect(d, 1e-35 / 2, 7.0))
# DblMon(2,1.5,4.5): density by its definition, normalised numerically; cut at the
# quantile 1 - 1e-6 of the upper tail (tail mass (D+1)/(E+D) u^(1-E) above u = x/T0).
T0, De, Ep = 2.0, 1.5, 4.5
Z = T0 / (De + 1) + T0 / (Ep - 1)
pdf = lambda x: ((x / T0) ** De if x <= T0 else (x / T0) ** (-Ep)) / Z
tail = lambda x: T0 / (Ep - 1) * (x / T0) ** (1 - Ep) / Z
from scipy.optimize import brentq
ub = brentq(lambda x: tail(x) - 1e-6, T0, 1e6)
full = lambda k: integrate.quad(lambda x: x ** k * pdf(x), 0, T0)[0] + integrate.quad(lambda x: x ** k * pdf(x), T0, np.inf)[0]
cut = lambda k: (integrate.quad(lambda x: x ** k * pdf(x), 0, T0)[0] + integrate.quad(lambda x: x ** k * pdf(x), T0, ub, limit=500)[0]) / (1 - 1e-6)
M, V = full(1), full(2) - full(1) ** 2
m, v = cut(1), cut(2) - cut(1) ** 2
print("DblMon(2,1.5,4.5)", "mean", abs(m - M) / math.sqrt(v), "var", abs(V / v - 1))

# Waiting-time families. LogNormal's bounds are its own quantiles at 1e-35
# and (the normal quantile clamps 1 to 1 - 1e-6) 1 - 1e-6, both through the
# Abramowitz and Stegun 26.2.23 approximation of z.
def as26223(q):
    t = math.sqrt(math.log(1 / (q * q)))
    return t - (2.515517 + 0.802853 * t + 0.010328 * t * t) / (1 + 1.432788 * t + 0.189269 * t * t + 0.001308 * t ** 3)
for label, mu, s in (("LogNormal(0.2,0.6)", 0.2, 0.6), ("LogNormalMS(2,0.8)", None, None)):
    if mu is None:
        s = math.sqrt(math.log(0.8 ** 2 / 2 ** 2 + 1)); mu = math.log(2) - s * s / 2
    d = stats.lognorm(s=s, scale=math.exp(mu))
    lo, hi = math.exp(mu - s * as26223(1e-35)), math.exp(mu + s * as26223(1e-6))
    print(label, effect(d, lo, hi))
# GenErr(1,0.5,1.5): cut at its quantiles 1e-9 and 1 - 1e-9
d = stats.gennorm(beta=1.5, loc=1, scale=1.0 ** (1 / 1.5))
print("GenErr(1,0.5,1.5)", effect(d, d.ppf(1e-9), d.ppf(1 - 1e-9), pts=[1]))
# ExpSum(1,3): support [1e-6, (1 + 1/3) 14], 14 being Standard_Exponential's
# quantile of 1 (its own upper bound); density by its closed form.
r1, r2 = 1.0, 3.0
class ExpSum13(stats.rv_continuous):
    def _pdf(self, x):
        return r1 * r2 / (r2 - r1) * (np.exp(-r1 * x) - np.exp(-r2 * x))
    def _cdf(self, x):
        return 1 - (r2 * np.exp(-r1 * x) - r1 * np.exp(-r2 * x)) / (r2 - r1)
    def _stats(self):
        m, v = 1 / r1 + 1 / r2, 1 / r1 ** 2 + 1 / r2 ** 2
        return m, v, None, None
print("ExpSum(1,3)", effect(ExpSum13(a=0), 1e-6, 14 * (1 + 1 / 3), kinds=("mean", "var")))

# The sampling distributions.
d = stats.beta(2.5, 4); print("Beta(2.5,4)", effect(d, 1e-6, 1 - 1e-6))
d = stats.chi(2.5); print("Chi(2.5)", effect(d, q(d, 1e-35), q(d, 1 - 1e-17), kinds=("mean", "var")))
d = stats.f(5, 10); print("F(5,10)", effect(d, q(d, 1e-6), q(d, 1 - 1e-6), kinds=("mean", "var")))
# t(10): cut where t^2 reaches the 1 - 1e-6 quantile of F(1,10)
ub = math.sqrt(stats.f(1, 10).ppf(1 - 1e-6))
d = stats.t(10); print("t(10)", effect(d, -ub, ub, pts=[0]))

# OrdExp(2,5,1.5): the second smallest of five Exponential(1.5), cut at its
# own quantiles of 1e-6 and 1 - 1e-6; mean and variance from the spacings.
from scipy import special


class OrdExp2515(stats.rv_continuous):
    def _cdf(self, x):
        return special.betainc(2, 4, -np.expm1(-1.5 * x))

    def _pdf(self, x):
        F = -np.expm1(-1.5 * x)
        return 1.5 * np.exp(-1.5 * x) * F * (1 - F) ** 3 / special.beta(2, 4)

    def _stats(self):
        return (1 / 5 + 1 / 4) / 1.5, (1 / 25 + 1 / 16) / 1.5 ** 2, None, None


d = OrdExp2515(a=0)
lo = -math.log1p(-special.betaincinv(2, 4, 1e-6)) / 1.5
hi = -math.log1p(-special.betaincinv(2, 4, 1 - 1e-6)) / 1.5
print("OrdExp(2,5,1.5)", effect(d, lo, hi, kinds=("mean", "var")))
