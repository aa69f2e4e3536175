#!/usr/bin/python3
# Independent maximum-likelihood fit of the lapse-rate model of this case,
#   P(x) = 0.95 Phi((x - Mu)/Sigma) + 0.05 (x + 5)/10,
# with SciPy (Nelder-Mead, polished by L-BFGS-B), to the data of
# in/ogivex.dat; probabilities clamped to [1e-6, 1 - 1e-6] as the program's
# criterion does. Writes Mu, Sigma and the log-likelihood (without binomial
# coefficients) that reference.txt holds:
#   /usr/bin/python3 reference.py > reference.txt
import math
import numpy as np
from scipy import optimize, stats

x = np.array([-3, -2, -1, 0, 1, 2, 3, 4], float)
k = np.array([2, 1, 5, 15, 35, 45, 48, 49], float)
n = np.full(8, 50.0)


def neg_lnl(v):
    mu, sigma = v[0], math.exp(v[1])
    p = 0.95 * stats.norm.cdf(x, mu, sigma) + 0.05 * (x + 5) / 10
    p = np.clip(p, 1e-6, 1 - 1e-6)
    return -float(np.sum(k * np.log(p) + (n - k) * np.log(1 - p)))


best = optimize.minimize(neg_lnl, [0.0, 0.0], method="Nelder-Mead",
                         options={"xatol": 1e-12, "fatol": 1e-14, "maxiter": 20000})
best = optimize.minimize(neg_lnl, best.x, method="L-BFGS-B", options={"ftol": 1e-16, "gtol": 1e-12})
print(f"Mu {best.x[0]:.10f}")
print(f"Sigma {math.exp(best.x[1]):.10f}")
print(f"LnLikelihood {-best.fun:.10f}")
