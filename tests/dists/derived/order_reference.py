#!/usr/bin/python3
# Reference values for the order-statistic distributions, computed with SciPy
# and mpmath independently of the C++ code:
#   /usr/bin/python3 tests/dists/derived/order_reference.py
#  - OrderIID(i,n,B): the CDF is the regularized incomplete beta I_F(i, n-i+1)
#    (scipy.special.betainc) of the basis CDF F; the density is
#    f F^(i-1) (1-F)^(n-i) / B(i, n-i+1).
#  - OrdExp(i,n,r): the same over the exponential; mean and variance from the
#    exponential spacings, summed exactly with mpmath.
#  - Order(i,B1,...,Bn): brute-force enumeration of all 2^n outcomes
#    "draw j is at most x".
#  - OrdBinary(i,n1,B1,n2,B2): the binomial convolution
#    P(K1 + K2 >= i), K1 ~ Bin(n1, F1), K2 ~ Bin(n2, F2) (scipy.stats.binom).
import itertools
import mpmath
from scipy import optimize, special, stats


def g(v):
    return f"{float(v):.17g}L"


def logistic(mu, beta):
    return stats.logistic(loc=mu, scale=beta)


def order_iid(i, n, basis):
    def cdf(x):
        return special.betainc(i, n - i + 1, basis.cdf(x))

    def pdf(x):
        F = basis.cdf(x)
        return basis.pdf(x) * F ** (i - 1) * (1 - F) ** (n - i) / special.beta(i, n - i + 1)
    return pdf, cdf


def table(name, pdf, cdf, xs):
    print(f"// {name}")
    for x in xs:
        print(f"    {{{x!r}L, {g(pdf(x))}, {g(cdf(x))}}},")


for (i, n, text, basis, xs) in [
        (2, 5, "Logistic(0,1)", logistic(0, 1), [-2.5, -1, 0.3, 2]),
        (4, 5, "Logistic(1,0.5)", logistic(1, 0.5), [0, 1, 1.6, 3]),
        (3, 3, "Exponential(2)", stats.expon(scale=0.5), [0.1, 0.6, 1.5, 3])]:
    pdf, cdf = order_iid(i, n, basis)
    table(f"OrderIID({i},{n},{text})", pdf, cdf, xs)

# OrdExp(2,5,1.5): mean (1/5 + 1/4)/1.5, variance (1/25 + 1/16)/1.5^2.
pdf, cdf = order_iid(2, 5, stats.expon(scale=1 / 1.5))
table("OrdExp(2,5,1.5)", pdf, cdf, [0.05, 0.3, 0.8, 2])
r = mpmath.mpf(1.5)
print("mean", g((mpmath.mpf(1) / 5 + mpmath.mpf(1) / 4) / r),
      "var", g((mpmath.mpf(1) / 25 + mpmath.mpf(1) / 16) / r ** 2))


def order_cdf(i, bases, x):
    F = [b.cdf(x) for b in bases]
    total = 0.0
    for outcome in itertools.product([0, 1], repeat=len(F)):
        if sum(outcome) >= i:
            p = 1.0
            for below, Fj in zip(outcome, F):
                p *= Fj if below else 1 - Fj
            total += p
    return total


bases = [logistic(0, 1), logistic(1, 0.5), stats.expon(scale=1.0)]
print("// Order(2,Logistic(0,1),Logistic(1,0.5),Exponential(1)) CDF")
for x in [-1, 0.2, 0.9, 2.5]:
    print(f"    {{{x!r}L, {g(order_cdf(2, bases, x))}}},")
bases = [logistic(0, 1), logistic(0.5, 1), logistic(1, 2), logistic(-1, 0.5)]
print("// Order(1,Logistic(0,1),Logistic(0.5,1),Logistic(1,2),Logistic(-1,0.5)) CDF")
for x in [-3, -1, 0, 2]:
    print(f"    {{{x!r}L, {g(order_cdf(1, bases, x))}}},")


def ord_binary_cdf(i, n1, b1, n2, b2, x):
    F1, F2 = b1.cdf(x), b2.cdf(x)
    return sum(stats.binom.pmf(k1, n1, F1) * stats.binom.pmf(k2, n2, F2)
               for k1 in range(n1 + 1) for k2 in range(n2 + 1) if k1 + k2 >= i)


for (i, n1, n2) in [(3, 2, 3), (1, 2, 3), (4, 3, 2)]:
    print(f"// OrdBinary({i},{n1},Logistic(0,1),{n2},Logistic(1,0.5)) CDF")
    for x in [-1, 0.5, 1.2, 3]:
        print(f"    {{{x!r}L, {g(ord_binary_cdf(i, n1, logistic(0, 1), n2, logistic(1, 0.5), x))}}},")

# OrderIID quantiles: the basis quantile at the inverse incomplete beta,
# u = I^-1_p(i, n-i+1) (scipy.special.betaincinv), x = B.ppf(u).
print("// OrderIID quantiles")
for (i, n, text, basis, ps) in [
        (2, 3, "Logistic(3,1)", logistic(3, 1), [1e-6, 0.25, 0.99, 1 - 1e-6]),
        (1, 5, "Normal(0,1)", stats.norm(0, 1), [1e-6, 0.5, 1 - 1e-6]),
        (7, 7, "Normal(0,1)", stats.norm(0, 1), [0.01, 0.75])]:
    for p in ps:
        print(f'    {{"OrderIID({i},{n},{text})", {p!r}L, {g(basis.ppf(special.betaincinv(i, n - i + 1, p)))}}},')

# Order and OrdBinary quantiles: the root of the enumerated CDF minus p
# (scipy.optimize.brentq to the double's precision).
print("// Order and OrdBinary quantiles")
bases = [logistic(3, 1), logistic(4, 2), stats.norm(3, 1)]
for p in [1e-6, 0.25, 0.99]:
    x = optimize.brentq(lambda x: order_cdf(2, bases, x) - p, -40, 40, xtol=1e-15, rtol=8.9e-16)
    print(f'    {{"Order(2,Logistic(3,1),Logistic(4,2),Normal(3,1))", {p!r}L, {g(x)}}},')
for p in [0.01, 0.5, 1 - 1e-6]:
    x = optimize.brentq(lambda x: ord_binary_cdf(2, 2, logistic(3, 1), 3, stats.norm(4, 1), x) - p,
                        -40, 40, xtol=1e-15, rtol=8.9e-16)
    print(f'    {{"OrdBinary(2,2,Logistic(3,1),3,Normal(4,1))", {p!r}L, {g(x)}}},')
