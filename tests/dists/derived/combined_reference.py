#!/usr/bin/python3
# Reference values for the combined distributions, computed with SciPy from
# the closed forms of the combined variables, independently of the C++ code:
#   /usr/bin/python3 tests/dists/derived/combined_reference.py
import math
import mpmath
from scipy import stats


def g(v):
    return f"{float(v):.17g}L"


def rows(name, pdf, cdf, xs, **extra):
    print(f"// {name}")
    for x in xs:
        print(f"    {{{x!r}L, {g(pdf(x))}, {g(cdf(x))}}},")
    for k, v in extra.items():
        print(f"    {k} = {g(v)}")


# Convolution(Normal(0,1),Normal(1,2),Normal(-0.5,0.5)): a normal with the
# summed means and variances.
d = stats.norm(0.5, math.sqrt(1 + 4 + 0.25))
rows("Convolution(Normal(0,1),Normal(1,2),Normal(-0.5,0.5))", d.pdf, d.cdf, [-3, 0, 1.2, 4],
     mean=d.mean(), var=d.var())

# Convolution(Normal(0,1),Exponential(2)): the exponentially modified normal,
# K = 1/(sigma rate) = 0.5.
d = stats.exponnorm(K=0.5, loc=0, scale=1)
rows("Convolution(Normal(0,1),Exponential(2))", d.pdf, d.cdf, [-1.5, 0, 0.8, 3], mean=d.mean(),
     var=d.var())

# ConvolutionIID(3,Exponential(2)): a gamma with shape 3 and scale 1/2.
d = stats.gamma(a=3, scale=0.5)
rows("ConvolutionIID(3,Exponential(2))", d.pdf, d.cdf, [0.3, 1, 1.7, 4], mean=d.mean(),
     var=d.var())


# ConvolutionIID(3,Uniform(0,1)): the Irwin-Hall distribution of order 3.
def ih_cdf(x, n=3):
    return sum((-1) ** k * math.comb(n, k) * (x - k) ** n for k in range(int(math.floor(x)) + 1)) \
        / math.factorial(n)


def ih_pdf(x, n=3):
    return sum((-1) ** k * math.comb(n, k) * (x - k) ** (n - 1)
               for k in range(int(math.floor(x)) + 1)) / math.factorial(n - 1)


rows("ConvolutionIID(3,Uniform(0,1))", ih_pdf, ih_cdf, [0.4, 1.3, 1.5, 2.6], mean=1.5, var=0.25)

# Difference(Exponential(1),Exponential(1)): the Laplace distribution.
d = stats.laplace(0, 1)
rows("Difference(Exponential(1),Exponential(1))", d.pdf, d.cdf, [-2, -0.3, 0.5, 3], mean=0,
     var=d.var())

# Difference(Normal(1,1),Normal(0,2)): a normal, mean 1, variance 5; its
# generating function at 0.3 is exp(0.3 + 0.09 5 / 2).
d = stats.norm(1, math.sqrt(5))
rows("Difference(Normal(1,1),Normal(0,2))", d.pdf, d.cdf, [-2, 0.5, 1, 4], mean=1, var=5,
     mgf03=math.exp(0.3 * 1 + 0.09 * 5 / 2))

# Mixture(0.3,Normal(0,1),Normal(5,1)): the weighted sums.
a, b = stats.norm(0, 1), stats.norm(5, 1)
rows("Mixture(0.3,Normal(0,1),Normal(5,1))", lambda x: 0.3 * a.pdf(x) + 0.7 * b.pdf(x),
     lambda x: 0.3 * a.cdf(x) + 0.7 * b.cdf(x), [-1, 2, 4.5, 6], mean=0.7 * 5,
     var=0.3 * 1 + 0.7 * 26 - 3.5 ** 2)


# The pairs with closed forms, each against SciPy's own family for the
# combined variable (the differences in both orders, so that a mirrored or
# wrongly signed part shows).
print("// closed-form pairs")
d = stats.norm(0.5, 2.5)
rows("Convolution(Normal(1,2),Normal(-0.5,1.5))", d.pdf, d.cdf, [-4, 0.3, 2, 6])
d = stats.norm(1.5, 2.5)
rows("Difference(Normal(1,2),Normal(-0.5,1.5))", d.pdf, d.cdf, [-4, 0.3, 2, 6])
# Exponential(2) + Normal(1,0.5): K = 1/(rate sigma) = 1.
d = stats.exponnorm(K=1, loc=1, scale=0.5)
rows("Convolution(Exponential(2),Normal(1,0.5))", d.pdf, d.cdf, [0, 1.2, 2, 4])
# ExponenMn(0.5) is the rate-2 exponential by its mean.
d = stats.exponnorm(K=0.5, loc=0, scale=1)
rows("Convolution(Normal(0,1),ExponenMn(0.5))", d.pdf, d.cdf, [-1.5, 0.8, 3])
# Exponential(2) - Normal(1,0.5) = Exponential(2) + Normal(-1,0.5).
d = stats.exponnorm(K=1, loc=-1, scale=0.5)
rows("Difference(Exponential(2),Normal(1,0.5))", d.pdf, d.cdf, [-2, -0.8, 0, 2])
# Normal(1,0.5) - Exponential(2) = -(Exponential(2) + Normal(-1,0.5)).
rows("Difference(Normal(1,0.5),Exponential(2))", lambda x: d.pdf(-x), lambda x: d.sf(-x),
     [-2, 0, 0.8, 2])
# A fast exponential stage, rate sigma = 50: the Mills-ratio side.
d = stats.exponnorm(K=0.02, loc=0, scale=1)
rows("Convolution(Normal(0,1),Exponential(50))", d.pdf, d.cdf, [-3, 0, 3])
rows("Difference(Normal(0,1),Exponential(50))", lambda x: d.pdf(-x), lambda x: d.sf(-x), [-3, 0, 3])
# Uniform(0,1) + Uniform(2,5): a trapezoid on [2, 6], rising on [2, 3],
# flat to 5, falling to 6; Uniform(0,1) - Uniform(2,5) the same on [-5, -1].
d = stats.trapezoid(c=0.25, d=0.75, loc=2, scale=4)
rows("Convolution(Uniform(0,1),Uniform(2,5))", d.pdf, d.cdf, [2.5, 4, 5.9])
d = stats.trapezoid(c=0.25, d=0.75, loc=-5, scale=4)
rows("Difference(Uniform(0,1),Uniform(2,5))", d.pdf, d.cdf, [-4.9, -3, -1.5])
# ConvolutionIID(2,Uniform(0,2)): the triangle on [0, 4].
d = stats.triang(c=0.5, loc=0, scale=4)
rows("ConvolutionIID(2,Uniform(0,2))", d.pdf, d.cdf, [0.5, 2, 3.99])


# Pairs without a closed form, which integrate: mpmath quadrature (30
# digits) of f2(w) F1(x - w) and f2(w) f1(x - w) over the exponential
# stage, split where the logistic's argument is 0. The narrow logistic
# (scale 0.01) is a near step in the integrand: first as the distribution
# function's basis, then as the integration variable's.
print("// pairs that integrate")
mpmath.mp.dps = 30


def logistic_cdf(x, m, s):
    return 1 / (1 + mpmath.e ** (-(x - m) / s))


def logistic_pdf(x, m, s):
    z = mpmath.e ** (-(x - m) / s)
    return z / (s * (1 + z) ** 2)


def logistic_plus_exponential(m, s, r, sign=1):
    # X1 + sign E for X1 logistic, E exponential(r): the integral over E.
    def at(x, f):
        return mpmath.quad(lambda w: r * mpmath.e ** (-r * w) * f(x - sign * w, m, s),
                           [0, max(0, sign * (x - m)), mpmath.inf])
    return (lambda x: at(x, logistic_pdf)), (lambda x: at(x, logistic_cdf))


for text, (m, s, r, sign), xs in [
        ("Convolution(Logistic(0,1),Exponential(1))", (0, 1, 1, 1), [-1, 0.5, 2, 4]),
        ("Convolution(Logistic(0,0.01),Exponential(1))", (0, 0.01, 1, 1), [0.5, 2, 4]),
        ("Convolution(Exponential(1),Logistic(0,0.01))", (0, 0.01, 1, 1), [0.5, 2, 4]),
        ("Difference(Logistic(0,1),Exponential(2))", (0, 1, 2, -1), [-3, 0, 1.5])]:
    pdf, cdf = logistic_plus_exponential(m, s, r, sign)
    rows(text, pdf, cdf, xs, mean=m + sign / r, var=(mpmath.pi * s) ** 2 / 3 + 1 / r ** 2)


# A first component whose distribution function has a corner at a bound
# (Exponential, Uniform) and a smooth second one: the distribution function
# as the pair's integral sees it, with the second component held to its
# range (the logistic to its quantiles 1e-6 and 1 - 1e-6, the mass beyond
# left out) and the exponential's mass beyond its bound 14 / rate put on
# the bound. mpmath quadrature over the first component.
def logistic_within_bounds(t):
    return min(max(logistic_cdf(t, 0, 1), mpmath.mpf('1e-6')), 1 - mpmath.mpf('1e-6'))


def exponential_then_logistic(x, r, sign):
    top = mpmath.mpf(14) / r
    if sign > 0:
        share = lambda v: logistic_within_bounds(x - v) - mpmath.mpf('1e-6')
    else:
        share = lambda v: 1 - mpmath.mpf('1e-6') - logistic_within_bounds(v - x)
    breaks = sorted({0, top} | {p for p in (x - 14, x, x + 14) if 0 < p < top})
    return (mpmath.quad(lambda v: r * mpmath.e ** (-r * v) * share(v), breaks)
            + mpmath.e ** (-r * top) * share(top))


mpmath.mp.dps = 30
for text, r, sign, xs in [("Convolution(Exponential(1),Logistic(0,1))", 1, 1, [-1, 0.5, 2, 4]),
                          ("Difference(Exponential(2),Logistic(0,1))", 2, -1, [-3, -0.5, 1, 3])]:
    print(text, [(x, mpmath.nstr(exponential_then_logistic(mpmath.mpf(x), r, sign), 17))
                 for x in xs])


# Uniform(0,2) - Normal(0,1): the integral of (1 - Phi(v - x)) / 2 over v.
def uniform_minus_normal(x):
    return mpmath.quad(lambda v: (1 - mpmath.ncdf(v - x)) / 2, [0, 2])


print("Difference(Uniform(0,2),Normal(0,1))",
      [(x, mpmath.nstr(uniform_minus_normal(mpmath.mpf(x)), 17)) for x in (-2, 0, 1, 3)])
