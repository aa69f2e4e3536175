#!/usr/bin/python3
# Reference values for the waiting-time and reaction-time families, computed
# independently of the C++ code with SciPy (scipy.stats, scipy.special) and
# mpmath (closed forms at 40 digits, numerical convolutions by mpmath.quad).
# Run with the system interpreter: /usr/bin/python3 waiting_reference.py
# Each block prints rows {x, pdf, cdf} and {p, x} ready for the C++ tables.
import math
import mpmath as mp
from scipy import stats, special

mp.mp.dps = 40


def g(v):
    return f"{float(v):.17g}L"


def table(name, pdf, cdf, xs, ps=(), quant=None):
    print(f"// {name}")
    for x in xs:
        print(f"    {{{g(x)}, {g(pdf(x))}, {g(cdf(x))}}},")
    if ps:
        print("  quantiles:")
        for p in ps:
            print(f"    {{{g(p)}, {g(quant(p))}}},")


def values(name, **kw):
    print(f"// {name}: " + ", ".join(f"{k}={g(v)}" for k, v in kw.items()))


P = (0.05, 0.3, 0.5, 0.9)
Phi = lambda z: mp.ncdf(z)
phi = lambda z: mp.npdf(z)

# ExponenMn(0.5): exponential with mean 0.5
d = stats.expon(scale=0.5)
table("ExponenMn(0.5)", d.pdf, d.cdf, [0.1, 0.5, 2], P, d.ppf)

# ExpoNo(0.3, 0.8): logit-normal, X = 1/(1 + e^-Y), Y ~ N(0.3, 0.8)
mu, s = mp.mpf("0.3"), mp.mpf("0.8")
lg = lambda x: mp.log(x / (1 - x))
table("ExpoNo(0.3,0.8)", lambda x: phi((lg(x) - mu) / s) / (s * x * (1 - x)),
      lambda x: Phi((lg(x) - mu) / s), [0.2, 0.5, 0.75, 0.95], P,
      lambda p: 1 / (1 + mp.exp(-(mu + s * mp.sqrt(2) * mp.erfinv(2 * p - 1)))))


# Sums of exponential stages by numerical convolution (mpmath.quad).
def conv_pdf(f1, f2, x, lo=0):
    return mp.quad(lambda a: f1(a) * f2(x - a), [lo, x])


def exp_pdf(r):
    return lambda t: r * mp.exp(-r * t) if t >= 0 else 0


def exp_cdf(r):
    return lambda t: 1 - mp.exp(-r * t) if t >= 0 else 0


for r1, r2 in ((1, 3), ("2.000001", 2)):
    r1, r2 = mp.mpf(r1), mp.mpf(r2)
    table(f"ExpSum({float(r1)},{float(r2)})",
          lambda x: conv_pdf(exp_pdf(r1), exp_pdf(r2), x),
          lambda x: conv_pdf(exp_pdf(r1), exp_cdf(r2), x), [0.1, 0.7, 1.5, 4])
    values(f"ExpSum({float(r1)},{float(r2)})", mean=1 / r1 + 1 / r2, var=1 / r1**2 + 1 / r2**2)

# ExpSumT(1, 3, 0.8): first stage exponential(1) truncated to [0, 0.8]
r1, r2, c = mp.mpf(1), mp.mpf(3), mp.mpf("0.8")
tpdf = lambda a: r1 * mp.exp(-r1 * a) / (1 - mp.exp(-r1 * c)) if 0 <= a <= c else 0
for x in (0.2, 0.6, 0.8, 1.3, 2.5):
    x = mp.mpf(x)
    cdf = mp.quad(lambda a: tpdf(a) * exp_cdf(r2)(x - a), [0, min(x, c)])
    pdf = mp.quad(lambda a: tpdf(a) * exp_pdf(r2)(x - a), [0, min(x, c)])
    print(f"// ExpSumT(1,3,0.8) {{{g(x)}, {g(pdf)}, {g(cdf)}}}")


# ExGaussian(Mu, Sigma, Rate): exponentially modified normal in closed form
def exg_pdf(m, s, l):
    return lambda x: l / 2 * mp.exp(l / 2 * (2 * m + l * s * s - 2 * x)) * mp.erfc((m + l * s * s - x) / (mp.sqrt(2) * s))


def exg_cdf(m, s, l):
    return lambda x: Phi((x - m) / s) - mp.exp(-l * (x - m) + (l * s)**2 / 2 + mp.log(Phi((x - m) / s - l * s)))


for m, s, l, xs in ((0.5, 1, 2, [-1, 0.5, 1.2, 4]), (0, 1, 4, [-2, 0, 0.5, 2]),
                    (0, 1, 20, [-2, 0, 0.3, 1.5]), (1, 0.5, 0.25, [0, 1, 4, 12])):
    m, s, l = mp.mpf(m), mp.mpf(s), mp.mpf(l)
    table(f"ExGaussian({float(m)},{float(s)},{float(l)})", exg_pdf(m, s, l), exg_cdf(m, s, l), xs)
# SciPy's exponnorm agrees (a second opinion for the first row):
d = stats.exponnorm(K=1 / (1 * 2), loc=0.5, scale=1)
values("scipy exponnorm ExGaussian(0.5,1,2) at 1.2", pdf=d.pdf(1.2), cdf=d.cdf(1.2))


# Wald(Mu, Sigma, A): inverse Gaussian with mean A/Mu and shape A^2/Sigma^2
def wald_pdf(mu, s, a):
    return lambda x: a / (s * mp.sqrt(2 * mp.pi * x**3)) * mp.exp(-(a - mu * x)**2 / (2 * s * s * x))


def wald_cdf(mu, s, a):
    return lambda x: Phi((mu * x - a) / (s * mp.sqrt(x))) + mp.exp(2 * a * mu / s**2) * Phi(-(mu * x + a) / (s * mp.sqrt(x)))


for mu, s, a, xs in ((1.5, 0.8, 2, [0.3, 1, 1.6, 4]), (1.2, 1, 1.5, [0.2, 0.9, 2, 5]),
                     (0.1, 1, 0.5, [0.1, 2, 20, 200])):
    mu, s, a = mp.mpf(mu), mp.mpf(s), mp.mpf(a)
    table(f"Wald({float(mu)},{float(s)},{float(a)})", wald_pdf(mu, s, a), wald_cdf(mu, s, a), xs)
    values(f"Wald({float(mu)},{float(s)},{float(a)})", mean=a / mu, var=s * s * a / mu**3)
    m, lam = float(a / mu), float(a * a / (s * s))
    d = stats.invgauss(mu=m / lam, scale=lam)
    values("  scipy invgauss check at 1.0", pdf=d.pdf(1.0), cdf=d.cdf(1.0))
    # probability the old upper bound 100 A/Mu would have cut
    values("  mass above 100 A/Mu", tail=1 - wald_cdf(mu, s, a)(100 * a / mu))


# ExWald: Wald plus exponential(Lambda) by numerical convolution
def exwald(mu, s, a, lam, xs, label, cuts=(0.5,)):
    """cuts: where to split the convolution, as fractions of x."""
    wp, wc = wald_pdf(mu, s, a), wald_cdf(mu, s, a)
    rows = []
    for x in xs:
        x = mp.mpf(x)
        points = [0] + [x * mp.mpf(c) for c in cuts] + [x]
        pdf = mp.quad(lambda w: wp(w) * lam * mp.exp(-lam * (x - w)), points)
        cdf = mp.quad(lambda w: wp(w) * (1 - mp.exp(-lam * (x - w))), points)
        rows.append((x, pdf, cdf))
    print(f"// {label}")
    for x, pdf, cdf in rows:
        print(f"    {{{g(x)}, {g(pdf)}, {g(cdf)}}},")
    values(label, mean=1 / lam + a / mu, var=1 / lam**2 + s * s * a / mu**3)


exwald(mp.mpf(2), mp.mpf(1), mp.mpf(2), mp.mpf("0.5"), [0.4, 1, 2.5, 6], "ExWald(2,1,2,0.5) D>0")
exwald(mp.mpf("1.5"), mp.mpf(1), mp.mpf(2), mp.mpf("1.2"), [0.4, 1, 2.5, 6], "ExWald(1.5,1,2,1.2) D<0")
exwald(mp.mpf(2), mp.mpf(1), mp.mpf(2), mp.mpf(2), [0.4, 1, 2.5, 6], "ExWald(2,1,2,2) D=0")
# A narrow Wald and a fast exponential (a fit to the beetle data): D > 0 with
# the factor e^(-Lambda x + (Mu - sqrt D) A) about e^28 at the lowest level;
# the convolution is split finely where the Wald's mass lies (sd 0.05).
exwald(mp.mpf("26.88"), mp.mpf(1), mp.mpf("47.43"), mp.mpf("115.4"), [1.6907, 1.7242, 1.7842, 1.861],
       "ExWald(26.88,1,47.43,115.4) D>0, magnified tails", cuts=[k / 40 for k in range(28, 40)])
wm, wsd, em = mp.mpf("1.2"), mp.mpf("0.5"), mp.mpf("0.3")
A = wm**mp.mpf(1.5) / wsd
exwald(A / wm, mp.mpf(1), A, 1 / em, [0.5, 1.2, 2, 3.5], "ExWaldMSM(1.2,0.5,0.3)")

# Re w(x + iy), the Faddeeva function's real part (scipy.special.wofz, mpmath)
for x, y in ((1, 0.5), (2, 1.5), (0.3, 2.5), (3.5, 0.2), (4.5, 0.5), (1, 3.5), (5, 5), (0.2, 8)):
    z = mp.mpc(x, y)
    w = mp.exp(-z * z) * mp.erfc(-1j * z)
    print(f"// ReW {{{g(x)}, {g(y)}, {g(mp.re(w))}}}  scipy {special.wofz(complex(x, y)).real:.17g}")

# Gamma(N, Rate) and RNGamma: the gamma distribution
for n, r, xs in ((3, 2, [0.2, 1, 2, 5]), (2.5, 1.5, [0.1, 1, 2.5, 7]), (0.1, 1, [1e-6, 1e-3, 0.5, 3])):
    d = stats.gamma(a=n, scale=1 / r)
    table(f"Gamma({n},{r})", d.pdf, d.cdf, xs, P, d.ppf)
    values(f"Gamma({n},{r})", mean=d.mean(), var=d.var(), relskew=d.stats(moments="s"),
           kurt=d.stats(moments="k") + 3)
n, r = mp.mpf(3), mp.mpf(2)
values("Gamma(3,2) raw moments", raw3=mp.gamma(n + 3) / mp.gamma(n) / r**3,
       rawm2=mp.gamma(n - 2) / mp.gamma(n) * r**2, mgf05=(1 - mp.mpf("0.5") / r)**(-n))
gp = lambda x: r**n * x**(n - 1) * mp.exp(-r * x) / mp.gamma(n)
values("Gamma(3,2) conditional raw moment 2 on [0.5,2]",
       cond=mp.quad(lambda x: x * x * gp(x), [0.5, 2]) / mp.quad(gp, [0.5, 2]))
values("Gamma(30,1) raw moment 25", raw25=mp.gamma(55) / mp.gamma(30))
d = stats.gamma(a=3000)
values("Gamma(3000,1) CDF", at3100=d.cdf(3100), at3300=d.cdf(3300), at2900=d.cdf(2900))
# RNGammaMS(2, 1): shape (2/1)^2 = 4, rate 4/2 = 2
d = stats.gamma(a=4, scale=0.5)
table("RNGammaMS(2,1)", d.pdf, d.cdf, [0.5, 1.7, 4], P, d.ppf)

# LogNormal(Mu, Sigma): ln X normal
mu, s = 0.2, 0.6
d = stats.lognorm(s=s, scale=math.exp(mu))
table("LogNormal(0.2,0.6)", d.pdf, d.cdf, [0.3, 1, 1.5, 4], P, d.ppf)
m, v, sk, k = d.stats(moments="mvsk")
values("LogNormal(0.2,0.6)", mean=m, var=v, relskew=sk, kurt=k + 3)
mu, s = mp.mpf("0.2"), mp.mpf("0.6")
lp = lambda x: phi((mp.log(x) - mu) / s) / (s * x)
values("LogNormal(0.2,0.6) conditional raw moment 2 on [1,3]",
       cond=mp.quad(lambda x: x * x * lp(x), [1, 3]) / mp.quad(lp, [1, 3]),
       cond_from_neg=mp.quad(lambda x: x * lp(x), [0, 2]) / mp.quad(lp, [0, 2]))
values("LogNormal(0,1) kurtosis", kurt=mp.e**4 + 2 * mp.e**3 + 3 * mp.e**2 - 3)
# LogNormalMS(2, 0.8): mean 2 and SD 0.8 of X
s2 = math.log(0.8**2 / 2**2 + 1)
d = stats.lognorm(s=math.sqrt(s2), scale=2 / math.exp(s2 / 2))
table("LogNormalMS(2,0.8)", d.pdf, d.cdf, [0.8, 2, 3.5], P, d.ppf)
values("LogNormalMS(2,0.8)", mean=d.mean(), var=d.var())

# Recinormal(2, 0.3): X = 1/Y, Y ~ N(2, 0.3)
mu, s = mp.mpf(2), mp.mpf("0.3")
table("Recinormal(2,0.3)", lambda x: phi((1 / x - mu) / s) / (s * x * x),
      lambda x: 1 - Phi((1 / x - mu) / s), [0.4, 0.5, 0.6, 1])

# GenErr(Mu, Scale, Shape): scipy gennorm(beta=Shape, scale=(2 Scale)^(1/Shape))
for mu, sc, sh, xs in ((1, 0.5, 1.5, [-1, 0.6, 1, 2.5]), (0, 1, 4, [0.05, 0.3, 1.5]),
                       (0, 1, 8, [0.05, 0.5, 1.2]), (5, 1, 2, [4, 5, 6.5])):
    d = stats.gennorm(beta=sh, loc=mu, scale=(2 * sc)**(1 / sh))
    table(f"GenErr({mu},{sc},{sh})", d.pdf, d.cdf, xs, P, d.ppf)
    values(f"GenErr({mu},{sc},{sh})", var=d.var(), kurt=d.stats(moments="k") + 3)
