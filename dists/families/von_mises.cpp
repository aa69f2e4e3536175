// VonMises(Loc, Scale): von Mises distribution on [0, 2 pi].
// Algorithms: density with ModBessI0 (Abramowitz and Stegun 9.8.1/9.8.2,
// relative error below 2e-7); the CDF is the integrated Fourier series of the
// density with the Bessel ratios I_j/I_0 by backward recurrence (Mardia and
// Jupp 3.5.4; Gautschi 1967), about 1e-18 absolute; the quantile is the
// generic bisection.

#include "dists/families/von_mises.h"

#include <cmath>
#include <numbers>

#include "units/dat2str.h"
#include "units/misc_fns.h"

namespace VCatalogue {

VonMisesRV::VonMisesRV() {
  IntegralPrecisAbs = IntegralPrecisRel = 1e-10L;
  InversePrecisP = 1e-20L;
  // The quantile bisection stops when its bracket is no wider than this. On
  // [0, 2 pi] neighbouring extended reals lie up to 4.3e-19 apart, so a
  // bracket of 1e-20 could never be reached: the bisection would spend its
  // 10001 halvings (each an integral) and report non-convergence on every
  // quantile and random number. 1e-18 is as fine as the support allows.
  InversePrecisX = 1e-18L;
  BesselEps = 1e-10L;
  ConstructFamily("RR", {VGenRV::PDFFn, VGenRV::CDFFn, VGenRV::MeanFn});
}

void VonMisesRV::Init(Real NewLoc, Real NewScale) {
  BeginInit();
  if (NewLoc < 0 || NewLoc > VFloats::TwoPi) {
    Reject("Trying to initialize VonMises distrib. with Loc=" + UDat2Str::RealToStr(NewLoc) +
           " out of range 0->TwoPi)");
    return;
  }
  if (NewScale <= 0) {
    Reject("Trying to initialize VonMises distrib. with negative scale=" +
           UDat2Str::RealToStr(NewScale));
    return;
  }
  Loc = NewLoc;
  Scale = NewScale;
  Bessel0Scale = vmiscfns::ModBessI0(Scale);
  TwoPiBessel0Scale = VFloats::TwoPi * Bessel0Scale;
  LowerBound = 0;
  UpperBound = VFloats::TwoPi;
  SeriesKnown = false;
  FinishInit();
}

namespace {

struct SinAndCos {
  Real Sin;
  Real Cos;
};

// sin and cos of an angle of a few turns at most. The library's
// extended-precision sine and cosine reduce every argument beyond pi/4 by
// their general routine for huge arguments, which cost ten times the
// functions themselves and most of a fit's time. Here the nearest multiple
// of pi/2 comes off in two parts (Cody and Waite): HalfPiHi has 33
// significant bits, so its product with the few quadrants is exact and the
// difference with the angle exact by Sterbenz's lemma; HalfPiLo is the rest
// of pi/2 to 64 bits (8e-32 left out). The reduced angle is within a unit
// in its last place, and within pi/4 the library takes its fast path.
SinAndCos SinCosOfAngle(Real A) {
  constexpr Real HalfPiHi = 0x1.921fb544p+0L;
  constexpr Real HalfPiLo = 0x85a308d313198a2ep-97L;
  // The nearest whole number by truncation (the library's rounding
  // functions save and restore the floating-point state, a fifth of a fit).
  const Real Quadrants = A / HalfPiHi;
  const long N = static_cast<long>(Quadrants + (Quadrants < 0 ? -0.5L : 0.5L));
  const auto K = static_cast<Real>(N);
  const Real R = (A - K * HalfPiHi) - K * HalfPiLo;
  const Real S = std::sin(R);
  const Real C = std::cos(R);
  switch (N & 3) {
    case 0:
      return {S, C};
    case 1:
      return {C, -S};
    case 2:
      return {-S, -C};
    default:
      return {-C, S};
  }
}

}  // namespace

Real VonMisesRV::PDF(Real X) {
  if (X < LowerBound || X > UpperBound) return 0;
  return std::exp(Scale * SinCosOfAngle(X - Loc).Cos) / TwoPiBessel0Scale;
}

namespace {

// Terms of the series whose ratio rho_j is below this add less than the
// precision of the sum.
constexpr Real SmallestRatio = 1e-21L;

// Above this concentration the series would need more than 100 000 terms
// (and as many stored ratios): the distribution is then the wrapped normal
// with variance 1/Scale to within O(1/Scale) (Mardia and Jupp, Directional
// Statistics, 2000, 3.5.4): 1.3e-8 where the two meet.
constexpr Real LargestSeriesScale = 1e8L;

Real NormalCDF(Real Z) {
  return std::erfc(-Z / std::numbers::sqrt2_v<Real>) / 2;
}

// The wrapped normal's probability of [0, X], the windings next to [0, 2 pi]
// included.
Real WrappedNormalCDF(Real X, Real Loc, Real Scale) {
  const Real Root = std::sqrt(Scale);
  Real F = 0;
  for (const Real Shift : {-VFloats::TwoPi, Real{0}, VFloats::TwoPi}) {
    F += NormalCDF((X - Loc + Shift) * Root) - NormalCDF((Shift - Loc) * Root);
  }
  return F;
}

}  // namespace

void VonMisesRV::MakeSeries() {
  // rho_j falls like exp(-j^2/(2 Scale)) for a large Scale and faster for
  // a small one, so it is below SmallestRatio well before this index; the
  // recurrence started there with I_{N+1}/I_N = 0 is exact to rounding at
  // the indices kept.
  const auto N = static_cast<std::size_t>(30 + 10 * std::sqrt(Scale));
  Coefs.resize(N + 1);
  Real Next = 0;  // I_{j+1}/I_j
  for (std::size_t J = N; J >= 1; --J) {
    Next = 1 / (2 * static_cast<Real>(J) / Scale + Next);
    Coefs[J] = Next;  // I_j/I_{j-1} for now
  }
  Coefs[0] = 1;
  std::size_t Kept = 0;
  for (std::size_t J = 1; J <= N; ++J) {
    Coefs[J] *= Coefs[J - 1];
    if (Coefs[J] < SmallestRatio) break;
    Kept = J;
  }
  Coefs.resize(Kept + 1);
  // rho_j/j, and sin(j Loc) by the recurrence
  // sin((j+1) t) = 2 cos t sin(j t) - sin((j-1) t).
  const SinAndCos L = SinCosOfAngle(Loc);
  const Real TwoCosL = 2 * L.Cos;
  Real SinL = L.Sin, SinLPrev = 0;
  LocSum = 0;
  for (std::size_t J = 1; J < Coefs.size(); ++J) {
    Coefs[J] /= static_cast<Real>(J);
    LocSum += Coefs[J] * SinL;
    const Real SinLNext = TwoCosL * SinL - SinLPrev;
    SinLPrev = SinL;
    SinL = SinLNext;
  }
  SeriesKnown = true;
}

Real VonMisesRV::CDF(Real X) {
  if (X <= LowerBound) return 0;
  if (X >= UpperBound) return 1;
  if (Scale > LargestSeriesScale) return WrappedNormalCDF(X, Loc, Scale);
  if (!SeriesKnown) MakeSeries();
  // sum_j rho_j sin(j (X - Loc))/j by the recurrence of the sines.
  const SinAndCos A = SinCosOfAngle(X - Loc);
  const Real TwoCosA = 2 * A.Cos;
  Real SinA = A.Sin, SinAPrev = 0;
  Real Sum = LocSum;
  for (std::size_t J = 1; J < Coefs.size(); ++J) {
    Sum += Coefs[J] * SinA;
    const Real SinANext = TwoCosA * SinA - SinAPrev;
    SinAPrev = SinA;
    SinA = SinANext;
  }
  const Real F = (X + 2 * Sum) / VFloats::TwoPi;
  return F < 0 ? 0 : F > 1 ? 1 : F;
}

Real VonMisesRV::Mean() {
  return Loc;
}

void VonMisesCF(std::unique_ptr<GenericRV>& RV) {
  CatalogueCF<VonMisesRV>(RV);
}

void VonMisesDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC) {
  CatalogueDF<VonMisesRV>(RV, PC);
}

void StartUpVonMises() {
  RegisterFamily<VonMisesRV>(VonMisesDF, VonMisesCF);
}

}  // namespace VCatalogue
