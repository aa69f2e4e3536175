#!/usr/bin/python3
# Reference values for InfMix and MinBound, computed with SciPy from the
# closed forms of the combined variables and independent quadrature (QUADPACK
# through scipy.integrate.quad), independently of the C++ code:
#   /usr/bin/python3 tests/dists/derived/race_mix_reference.py
import math
from scipy import stats, integrate

Phi, phi = stats.norm.cdf, stats.norm.pdf


def g(v):
    return f"{float(v):.17g}L"


def rows(name, pdf, cdf, xs):
    print(f"// {name}")
    for x in xs:
        print(f"    {{{x!r}L, {g(pdf(x))}, {g(cdf(x))}}},")


# InfMix(Normal(0,1),1,Normal(2,0.5)): a normal mean drawn from a normal is
# Normal(2, sqrt(1 + 0.25)).
d = stats.norm(2, math.sqrt(1.25))
rows("InfMix(Normal(0,1),1,Normal(2,0.5))", d.pdf, d.cdf, [-1, 1, 2.5, 4.5])
print("    raw moment 2 =", g(d.var() + d.mean() ** 2))

# InfMix(Normal(0,1),2,Uniform(0,2)): a standard deviation drawn uniformly
# from (0, 2); the mixture's variance is E[s^2] = 4/3.
rows("InfMix(Normal(0,1),2,Uniform(0,2))",
     lambda x: integrate.quad(lambda s: 0.5 * phi(x / s) / s, 0, 2, epsabs=1e-14, epsrel=1e-13)[0],
     lambda x: integrate.quad(lambda s: 0.5 * Phi(x / s), 0, 2, epsabs=1e-14, epsrel=1e-13)[0],
     [-2.5, -0.7, 0.3, 1.9])

# InfMix(Normal(0,1),2,Normal(1,0.5)): standard deviations at or below 0
# (probability Phi(-2)) add nothing.
rows("InfMix(Normal(0,1),2,Normal(1,0.5))",
     lambda x: integrate.quad(lambda s: stats.norm.pdf(s, 1, 0.5) * phi(x / s) / s, 0, 10,
                              epsabs=1e-14, epsrel=1e-13)[0],
     lambda x: integrate.quad(lambda s: stats.norm.pdf(s, 1, 0.5) * Phi(x / s), 0, 10,
                              epsabs=1e-14, epsrel=1e-13)[0],
     [0.5])

# InfMix(Normal(0,1),1,List(five_lines.txt)): the table -1 0.25, 1 0.35,
# 2.5 0.3, 3 0.1 of means.
tab = [(-1, 0.25), (1, 0.35), (2.5, 0.3), (3, 0.1)]
rows("InfMix(Normal(0,1),1,List(five_lines.txt))",
     lambda x: sum(p * phi(x - v) for v, p in tab), lambda x: sum(p * Phi(x - v) for v, p in tab),
     [-1.5, 0.5, 2.8])

# MinBound(Normal(0,1),Normal(1,1)): min(1, Phi(x) + Phi(x - 1)), which
# reaches 1 at x = 0.5; below, the density is phi(x) + phi(x - 1).
rows("MinBound(Normal(0,1),Normal(1,1))", lambda x: phi(x) + phi(x - 1),
     lambda x: min(1, Phi(x) + Phi(x - 1)), [-2, -0.5, 0, 0.4])
m = integrate.quad(lambda x: x * (phi(x) + phi(x - 1)), -40, 0.5, epsabs=1e-14)[0]
print("    mean =", g(m))
print("    MinBound(Normal(0,1),Normal(0,1)).CDF(-1) =", g(2 * Phi(-1)))

# Difference(List(five_lines.txt),Normal(0.5,1)): X1 - X2 <= x when
# X2 >= v - x; density sum p phi(v - x; 0.5, 1). (Convolution(List(...),
# Normal(0,1)) has the distribution function of the InfMix over the table.)
rows("Difference(List(five_lines.txt),Normal(0.5,1))",
     lambda x: sum(p * stats.norm.pdf(v - x, 0.5, 1) for v, p in tab),
     lambda x: sum(p * stats.norm.sf(v - x, 0.5, 1) for v, p in tab), [-1.5, 0.5, 2.8])
