#!/usr/bin/python3
"""Reference fits of the psychometric function P(x) = g + (1 - g - l) F(x)
for tests/app/test_psych_model.cpp: maximum likelihood (and minimum Pearson
chi-square) by SciPy's Nelder-Mead from 300 random starts (100 for the four-parameter fit), the best kept,
then polished from the best point. F is clamped to [1e-6, 1 - 1e-6] as the
criteria of the program clamp it; the log-likelihood omits the binomial
coefficients. Rates are kept inside their intervals by rejecting points
outside them (the minimiser only ever sees legal points at its optimum).

Run: /usr/bin/python3 tests/app/analysis/psych_reference.py
"""
import numpy as np
from scipy.optimize import minimize
from scipy.stats import norm


def fit(crit, starts, rng, nstarts=300):
    best = None
    for _ in range(nstarts):
        r = minimize(crit, starts(rng), method="Nelder-Mead",
                     options=dict(xatol=1e-9, fatol=1e-11, maxiter=20000, maxfev=20000))
        if best is None or r.fun < best.fun:
            best = r
    for _ in range(5):
        best = minimize(crit, best.x, method="Nelder-Mead",
                        options=dict(xatol=1e-14, fatol=1e-16, maxiter=40000, maxfev=80000))
    return best


def criteria(x, n, k, model):
    def lnl(th):
        p = model(th)
        if p is None:
            return 1e10
        return -np.sum(k * np.log(p) + (n - k) * np.log(1 - p))

    def chisq(th):
        p = model(th)
        if p is None:
            return 1e10
        o = k / n
        return np.sum(n * (p - o) ** 2 / (p * (1 - p)))

    return lnl, chisq


def clamp(f):
    return np.clip(f, 1e-6, 1 - 1e-6)


rng = np.random.default_rng(22)

# 2AFC, Weibull(scale, power, origin 0), lambda fitted within [0, lmax].
x = np.array([0.5, 1, 1.5, 2, 2.5, 3.0])
n = np.array([40.0] * 6)
for name, k, lmax in [("2AFC Weibull", np.array([22, 25, 31, 36, 38, 39.0]), 0.06),
                      ("2AFC Weibull, lambda at its bound", np.array([21, 24, 29, 33, 34, 34.0]), 0.06)]:
    def model(th, lmax=lmax):
        s, p, l = th
        if s <= 0 or p <= 0 or l < 0 or l > lmax:
            return None
        return 0.5 + (0.5 - l) * clamp(1 - np.exp(-(x / s) ** p))
    lnl, chisq = criteria(x, n, k, model)
    st = lambda r: [r.uniform(0.5, 3), r.uniform(0.5, 6), r.uniform(0, lmax)]
    b = fit(lnl, st, rng)
    print(name, "ML: scale, power, lambda =", repr(list(b.x)), "lnL =", repr(-b.fun))
    c = fit(chisq, st, rng)
    print(name, "min chi-square =", repr(c.fun), "at", repr(list(c.x)))

# yes/no, Normal(mu, sigma), gamma and lambda fitted within [0, 0.1].
x = np.array([-2.5, -1.5, -0.5, 0.5, 1.5, 2.5])
n = np.array([50.0] * 6)
k = np.array([4, 6, 15, 33, 44, 46.0])


def model(th):
    m, s, g, l = th
    if s <= 0 or g < 0 or g > 0.1 or l < 0 or l > 0.1:
        return None
    return g + (1 - g - l) * clamp(norm.cdf((x - m) / s))


lnl, chisq = criteria(x, n, k, model)
st = lambda r: [r.uniform(-1, 1), r.uniform(0.3, 3), r.uniform(0, 0.1), r.uniform(0, 0.1)]
b = fit(lnl, st, rng, 100)
print("yes/no Normal ML: mu, sigma, gamma, lambda =", repr(list(b.x)), "lnL =", repr(-b.fun))
