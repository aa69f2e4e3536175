#!/usr/bin/python3
# Reference values for the sampling distributions (Chi, t, F, NoncentralF,
# rPearson, StudRng, Kolmog, Beta), computed with SciPy (1.10.1) and mpmath,
# independently of the C++ code. Run with the system interpreter:
# /usr/bin/python3 tests/dists/families/sampling_reference.py
# rPearson is SciPy's beta on (-1, 1) with both shapes n/2 - 1; NoncentralF
# is scipy.stats.ncf (noncentrality nc: the numerator is a noncentral
# chi-square of mean dfnum + nc); StudRng is scipy.stats.studentized_range;
# Kolmog is scipy.stats.kstwo (the exact distribution of D_n).
import math
import mpmath
from scipy import stats

mpmath.mp.dps = 30


def g(v):
    return f"{float(v):.17g}L"


def rows(name, d, xs, pdf=True):
    print(f"// {name}: {{x, pdf, cdf}}" if pdf else f"// {name}: {{x, cdf}}")
    for x in xs:
        if pdf:
            print(f"    {{{g(x)}, {g(d.pdf(x))}, {g(d.cdf(x))}}},")
        else:
            print(f"    {{{g(x)}, {g(d.cdf(x))}}},")


def quantiles(name, d, ps):
    print(f"// {name} quantiles: {{p, x}}")
    for p in ps:
        print(f"    {{{g(p)}, {g(d.ppf(p))}}},")


def moments(name, d, n=4):
    m, v, s, k = d.stats(moments="mvsk")
    raws = [d.moment(i) for i in range(1, n + 1)]
    print(f"// {name}: mean={g(m)} var={g(v)} skew={g(s)} kurt={g(k + 3)} raw1..{n}=" +
          ", ".join(g(r) for r in raws))


P = (0.05, 0.3, 0.5, 0.9)

# Chi(2.5) and Chi(5000) (the gamma function overflows there)
d = stats.chi(2.5)
rows("Chi(2.5)", d, [0.3, 1, 1.8, 3.5])
moments("Chi(2.5)", d)
d = stats.chi(5000)
rows("Chi(5000)", d, [70, 70.7, 71.5])
m, v = d.stats(moments="mv")
print(f"// Chi(5000): mean={g(m)} var={g(v)}")
# Shifted(Chi(2.5),1) at 0 is Chi(2.5) at -1: 0

# t(5), t(1), t(2)
for df in (5, 1, 2):
    d = stats.t(df)
    rows(f"t({df})", d, [-3, -0.7, 0.4, 2.5])
    quantiles(f"t({df})", d, P)
m, v, s, k = stats.t(10).stats(moments="mvsk")
print(f"// t(10): var={g(v)} kurt={g(k + 3)}")
m, v = stats.norm(scale=math.sqrt(60000 / 59998)).stats(moments="mv")
print(f"// t(60000) as Normal(0, sqrt(60000/59998)): cdf(1)={g(stats.norm(scale=math.sqrt(60000/59998)).cdf(1))}"
      f" t cdf(1)={g(stats.t(60000).cdf(1))}")

# F(5,10), F(3,1.5)
d = stats.f(5, 10)
rows("F(5,10)", d, [0.2, 0.9, 1.7, 4])
quantiles("F(5,10)", d, P)
moments("F(5,10)", d)
print(f"// F(5,10) raw moments 2, 4 (exists for i < 5): {g(d.moment(2))} {g(d.moment(4))}")
d = stats.f(4, 30)
print(f"// F(4,30) raw3={g(d.moment(3))}")

# NoncentralF(3,12,4), NoncentralF(2,20,40)
for a, b, nc, xs in ((3, 12, 4, [0.3, 1.5, 3, 7]), (2, 20, 40, [5, 15, 25, 45])):
    d = stats.ncf(a, b, nc)
    rows(f"NoncentralF({a},{b},{nc})", d, xs, pdf=False)
    m, v = d.stats(moments="mv")
    print(f"// NoncentralF({a},{b},{nc}): mean={g(m)} var={g(v)}")

# rPearson(n) = beta(n/2 - 1, n/2 - 1) on (-1, 1)
for n in (10, 3, 5000):
    d = stats.beta(n / 2 - 1, n / 2 - 1, loc=-1, scale=2)
    rows(f"rPearson({n})", d, [-0.6, -0.1, 0.25, 0.7] if n < 100 else [-0.02, 0.005, 0.03])
    if n < 100:
        quantiles(f"rPearson({n})", d, P)

# Beta(2.5,4), Beta(0.5,0.2), Beta(800,900) raw moments
d = stats.beta(2.5, 4)
rows("Beta(2.5,4)", d, [0.05, 0.3, 0.5, 0.85])
quantiles("Beta(2.5,4)", d, P)
moments("Beta(2.5,4)", d)
d = stats.beta(0.5, 0.2)
print(f"// Beta(0.5,0.2): cdf(1-1e-6)={g(d.cdf(1 - 1e-6))}")
for a, b in ((1200, 800), (3000, 5000)):
    raws = [mpmath.gamma(i + a) * mpmath.gamma(a + b) / (mpmath.gamma(a) * mpmath.gamma(a + b + i))
            for i in range(1, 5)]
    print(f"// Beta({a},{b}) raw1..4 (mpmath)=" + ", ".join(g(r) for r in raws))

# Studentized range
for df, k, qs in ((10, 3, [1, 2.5, 3.88, 5]), (5, 6, [2, 4, 5.63, 7.5]), (30, 10, [3, 4.5, 5.5]),
                  (1, 2, [2, 10, 30])):
    d = stats.studentized_range(k, df)
    rows(f"StudRng({df},{k})", d, qs, pdf=False)
# Above 120 df AS 190 uses the infinite-df distribution.
rows("StudRng(200,4) as infinite df", stats.studentized_range(4, math.inf), [2, 3.2, 4.5], pdf=False)

# Kolmogorov's exact distribution
for n, ds in ((10, [0.15, 0.26, 0.41, 0.6]), (1, [0.6, 0.9]), (100, [0.05, 0.1, 0.136, 0.2, 0.3]),
              (3000, [0.015, 0.02, 0.03])):
    d = stats.kstwo(n)
    rows(f"Kolmog({n})", d, ds, pdf=False)
