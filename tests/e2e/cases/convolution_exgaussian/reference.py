#!/usr/bin/python3
# Independent maximum-likelihood fit of the ex-Gaussian (a normal plus an
# exponential stage: SciPy's exponnorm with K = 1/(Sigma Rate), loc Mu,
# scale Sigma) to the data of in/ogivex.dat, with SciPy (Nelder-Mead from
# several starts, polished by L-BFGS-B); probabilities clamped to
# [1e-6, 1 - 1e-6] as the program's criterion does. Writes Mu, Sigma, Rate
# and the log-likelihood (without binomial coefficients):
#   /usr/bin/python3 reference.py > reference.txt
import math
import numpy as np
from scipy import optimize, stats

x = np.array([0.5, 1, 2, 3, 4, 5, 6, 8], float)
k = np.array([2, 6, 14, 25, 29, 35, 36, 38], float)
n = np.full(8, 40.0)


def neg_lnl(v):
    mu, sigma, rate = v[0], math.exp(v[1]), math.exp(v[2])
    p = stats.exponnorm.cdf(x, 1 / (sigma * rate), loc=mu, scale=sigma)
    p = np.clip(p, 1e-6, 1 - 1e-6)
    return -float(np.sum(k * np.log(p) + (n - k) * np.log(1 - p)))


best = None
for start in ([1, 0, 0], [2, -0.5, -1], [0, 0.5, 0.5]):
    r = optimize.minimize(neg_lnl, start, method="Nelder-Mead",
                          options={"xatol": 1e-12, "fatol": 1e-14, "maxiter": 40000})
    r = optimize.minimize(neg_lnl, r.x, method="L-BFGS-B", options={"ftol": 1e-16, "gtol": 1e-12})
    if best is None or r.fun < best.fun:
        best = r
print(f"Mu {best.x[0]:.10f}")
print(f"Sigma {math.exp(best.x[1]):.10f}")
print(f"Rate {math.exp(best.x[2]):.10f}")
print(f"LnLikelihood {-best.fun:.10f}")
