#pragma once
// vmiscfns: the scalar special functions of probability work: gamma and
// log-gamma, beta and log-combinations, the incomplete gamma and beta ratios,
// a guarded power, the logistic squashing pair of the bounded parameter
// transforms, inverse sines, Bessel functions and variances from running sums.
// Only the table of logarithms of integers keeps state.

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

#include "units/floats.h"

namespace vmiscfns {

using VFloats::Real;

// Coefficients of the six-term Lanczos series of GammaFn and LnGammaFn
// (element 0 unused so that the index runs 1..6 as in the series).
inline constexpr std::array<Real, 7> GamConstants = {
    0.0L,           76.180091729406L, -86.505320327112L, 24.01409822223L, -1.23173951614L,
    0.00120858003L, -0.00000536382L};
inline constexpr Real GammaSeriesStart = 1.000000000178L;

inline constexpr Real ACU = 1e-7L;                   // accuracy of GammaIntegral
inline constexpr Real GammaIntegralRescale = 1e30L;  // overflow rescale bound of GammaIntegral
inline constexpr Real EPSILON = 1e-6L;               // accuracy of BetaI
inline constexpr Real EPS2 = 1e-50L;                 // negligible term of BetaI
inline constexpr Real LnToLogFactor = 1.0L / 2.302585092994046L;

// Bound on the iterations of the GammaIntegral series and continued fraction.
// Both converge in well under a thousand steps for every finite argument
// (the series needs about X + 40 terms); the cap only stops a runaway loop.
inline constexpr std::int32_t GammaIntegralMaxIter = 100000;

// ln 1 .. ln 20 (element 0 unused), filled by MakeLnIntegerTbl.
extern std::array<Real, 21> LnIntegerTbl;
extern bool LnIntegerTblMade;

// Start-up of the module: the table of logarithms is not yet made.
void Initialize();

Real Sinh(Real X);
Real ArcSinh(Real X);
Real Log(Real X);  // base 10
Real GammaFn(Real Z);
Real LnGammaFn(Real Z);
Real PowerOf(Real Base, Real Power);
// Y^P as exp(P ln Y) for finite Y > 0, within about |P ln Y| units in the
// last place of extended precision: the library's correctly rounded powl
// takes about 450 ns on its slow path, five times as long, and was two
// thirds of a Weibull fit. Other Y (0, negative, infinite) take std::pow,
// whose special cases they need. Without the checks and messages of
// PowerOf: for the distribution functions and densities that a search
// evaluates at every step.
inline Real PowerOfPositive(Real Y, Real P) {
  return Y > 0 && Y < std::numeric_limits<Real>::infinity() ? std::exp(P * std::log(Y))
                                                            : std::pow(Y, P);
}
Real KivAExp(Real A, Real NeedExp);
Real NChooseK(std::int16_t N, std::int16_t K);
Real LnNChooseK(std::int16_t N, std::int16_t K);
// Regularised lower incomplete gamma ratio; G must be LnGammaFn(P).
Real GammaIntegral(Real X, Real P, Real G);
Real Logit(Real Min, Real Max, Real Slope, Real X);
Real InvLogit(Real Min, Real Max, Real Slope, Real P);
Real ArcSin(Real X);
Real ArcCos(Real X);
void MakeLnIntegerTbl();
// ln I for I >= 1: from LnIntegerTbl up to 20 (made on first use, so that no
// caller depends on another module having made it), computed above.
Real LnOfInteger(std::int32_t I);
Real BetaFn(Real P, Real Q);
// Regularised incomplete beta ratio I_X(P, Q): series to EPSILON, or, when P
// or Q exceeds 1000 (where the series takes one term per unit of Q), the
// continued fraction of Abramowitz and Stegun 26.5.8 to rounding.
Real BetaI(Real P, Real Q, Real X);
Real LinearInterp(Real PreX, Real PostX, Real PreFn, Real PostFn, Real Crit);
Real ModBessI0(Real X);
// J0 and J1 for large X by the asymptotic expansions; terms are added while
// they keep decreasing and the last is at least E3. E receives the last term
// computed, N the number of terms added.
void BesselFns(Real X, Real E3, Real& J0, Real& J1, Real& E, std::int16_t& N);
Real VarianceFromSums(std::int32_t N, Real SumX, Real SumXX);
Real SDFromSums(std::int32_t N, Real SumX, Real SumXX);

}  // namespace vmiscfns
