#!/usr/bin/python3
# Independent reference for the case list_spread_fit: the maximum-likelihood
# fit of F(x) = sum_i p_i Phi((x - v_i - mu) / sigma), the table (v_i, p_i)
# read from the case's probability file, to its yes/no data, with SciPy
# (Nelder-Mead from several starts, then the measures of the fitted
# distribution from the closed forms of the sum and brentq quantiles).
# Prints the values that the case's check compares:
#   /usr/bin/python3 list_fit_reference.py ../cases/list_spread_fit/in
import math
import sys

import numpy as np
from scipy import optimize, stats

folder = sys.argv[1]
with open(f"{folder}/Spread_A.txt") as f:
    n = int(f.readline())
    table = [tuple(map(float, f.readline().split())) for _ in range(n)]
with open(f"{folder}/ogivex.dat") as f:
    levels = list(map(float, f.readline().split()))[1:-1]
    less = list(map(int, f.readline().split()))
    greater = list(map(int, f.readline().split()))


def cdf(x, mu, sigma):
    return sum(p * stats.norm.cdf((x - v - mu) / sigma) for v, p in table)


def lnlike(theta):
    mu, sigma = theta
    if sigma <= 0:
        return 1e10
    total = 0.0
    for x, a, b in zip(levels, less, greater):
        # the program keeps F within 1e-6 and 1 - 1e-6
        F = min(max(cdf(x, mu, sigma), 1e-6), 1 - 1e-6)
        total += a * math.log(F) + b * math.log(1 - F)
    return -total


best = min((optimize.minimize(lnlike, s, method="Nelder-Mead",
                              options={"xatol": 1e-10, "fatol": 1e-12, "maxiter": 20000})
            for s in ([0, 1], [1, 0.5], [2, 2])), key=lambda r: r.fun)
mu, sigma = best.x
mean_v = sum(p * v for v, p in table)
var_v = sum(p * (v - mean_v) ** 2 for v, p in table)


def quantile(q):
    return optimize.brentq(lambda x: cdf(x, mu, sigma) - q, -50, 50, xtol=1e-13)


print(f"mu {mu:.10f}")
print(f"sigma {sigma:.10f}")
print(f"Mean {mu + mean_v:.10f}")
print(f"SD {math.sqrt(var_v + sigma ** 2):.10f}")
print(f"Median {quantile(0.5):.10f}")
print(f"DL {(quantile(0.75) - quantile(0.25)) / 2:.10f}")
print(f"LnLikelihood {-best.fun:.10f}")
