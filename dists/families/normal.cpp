// Normal(Mu, Sigma); see normal.h for the algorithms and their accuracy.

#include "dists/families/normal.h"

#include <cmath>
#include <limits>

#include "units/display.h"
#include "units/floats.h"
#include "units/random.h"

namespace VCatalogue {

// Bounds are Mu -+ ZExtreme Sigma. Each NormalRV copies this value when it is constructed, so a
// change reaches only instances constructed afterwards.
Real ZExtreme = 20;
// Null until StartUpNormal runs; it then points at StandardNormalInstance, which owns the object.
NormalRV* Standard_Normal = nullptr;

namespace {

std::unique_ptr<NormalRV> StandardNormalInstance;

// Constants of AS 66 (Hill, 1973), under the algorithm's own names.
constexpr Real LTONE = NormalTailCut;  // beyond this |z| the tail is taken as 0
constexpr Real CON = 1.28L;            // switch from the series form to the continued fraction
constexpr Real A1 = 0.398942280444L;
constexpr Real A2 = 0.399903438504L;
constexpr Real A3 = 5.75885480458L;
constexpr Real A4 = 29.8213557808L;
constexpr Real A5 = 2.62433121679L;
constexpr Real A6 = 48.6959930692L;
constexpr Real A7 = 5.92885724438L;
constexpr Real B1 = 0.398942280385L;
constexpr Real B2 = 3.8052e-8L;
constexpr Real B3 = 1.00000615302L;
constexpr Real B4 = 3.98064794e-4L;
constexpr Real B5 = 1.98615381364L;
constexpr Real B6 = 0.151679116635L;
constexpr Real B7 = 5.29330324926L;
constexpr Real B8 = 4.8385912808L;
constexpr Real B9 = 15.1508972451L;
constexpr Real B10 = 0.742380924027L;
constexpr Real B11 = 30.789933034L;
constexpr Real B12 = 3.99019417011L;

// Coefficients of Abramowitz and Stegun 26.2.23.
constexpr Real C0 = 2.515517L;
constexpr Real C1 = 0.802853L;
constexpr Real C2 = 0.010328L;
constexpr Real D1 = 1.432788L;
constexpr Real D2 = 0.189269L;
constexpr Real D3 = 0.001308L;

// A uniform deviate in (-1, 1) with its sign drawn first: two draws.
Real SignedUniform() {
  const Real U = VRandom::CurrentRNG->RealRNG();
  const Real Magnitude = VRandom::CurrentRNG->RealRNG();
  return U < 0.5L ? -Magnitude : Magnitude;
}

}  // namespace

// T is a nonnegative z; CDF passes |Z|. Up to CON a rational form is subtracted from 0.5; beyond
// CON a continued fraction times exp(-T^2/2) gives the tail directly.
Real NormalUpperTail(Real T) {
  if (T > LTONE) return 0;
  const Real Y = T * T / 2;
  if (T <= CON) return 0.5L - T * (A1 - A2 * Y / (Y + A3 - A4 / (Y + A5 + A6 / (Y + A7))));
  return B1 * std::exp(-Y) /
         (T - B2 +
          B3 / (T + B4 + B5 / (T - B6 + B7 / (T + B8 - B9 / (T + B10 + B11 / (T + B12))))));
}

// The z whose upper tail is Q, for Q in (0, 0.5]. For example, Q = 0.5 gives L = sqrt(ln 4) =
// 1.17741, and the rational term is 3.47513/2.95150 = 1.17741, so z is within 1e-5 of 0.
Real NormalTailQuantile(Real Q) {
  const Real L = std::sqrt(std::log(1 / (Q * Q)));
  return L - (C0 + C1 * L + C2 * L * L) / (1 + D1 * L + D2 * L * L + D3 * L * L * L);
}

Real PreciseNormalCDF(Real Z) {
  // The standard normal CDF as erfc(-Z/sqrt 2)/2. Using erfc avoids taking a small lower tail as 1
  // minus a number close to 1.
  return std::erfc(-Z / VFloats::SqrtTwo) / 2;
}

// The continued fraction 1/(U + 1/(U + 2/(U + ...))) for the ratio of the upper tail to the
// density. It is cut after 40 levels and evaluated from the innermost level outwards, starting
// from U.
Real NormalMillsRatio(Real U) {
  constexpr int Terms = 40;
  Real F = U;
  for (int K = Terms; K >= 1; --K) F = U + K / F;
  return 1 / F;
}

NormalRV::NormalRV() {
  SetPrecisions(1e-8L);
  MyZExtreme = ZExtreme;
  ConstructFamily(
      "RR", {VGenRV::RandomFn, VGenRV::PDFFn, VGenRV::CDFFn, VGenRV::MGFFn, VGenRV::InverseCDFFn,
             VGenRV::RawMomentFn, VGenRV::CenMomentFn, VGenRV::MeanFn, VGenRV::VarianceFn,
             VGenRV::RawSkewnessFn, VGenRV::KurtosisFn});
}

void NormalRV::Init(Real NewMu, Real NewSigma) {
  BeginInit();
  if (NewSigma <= 0) {
    Reject("Trying to initialize Normal distrib. with negative/zero standard deviation.");
    return;
  }
  Mu = NewMu;
  Sigma = NewSigma;
  LowerBound = Mu - MyZExtreme * Sigma;
  UpperBound = Mu + MyZExtreme * Sigma;
  FinishInit();
}

// Polar method: a point (X1, X2) drawn in the square is kept only inside the unit disc, excluding
// the centre, so that log S is finite and negative. X2 sqrt(-2 ln S/S) is then a standard normal
// deviate.
Real NormalRV::Random() {
  Real X2 = 0;
  Real S = 0;
  do {
    const Real X1 = SignedUniform();
    X2 = SignedUniform();
    S = X1 * X1 + X2 * X2;
  } while (!(S > 0 && S < 1));
  return Mu + std::sqrt(-2 * std::log(S) / S) * Sigma * X2;
}

Real NormalRV::PDF(Real X) {
  // Outside the bounds the density is 0, which matches the CDF's jump to 0 and 1 there.
  if (X < LowerBound || X > UpperBound) return 0;
  const Real Z = (X - Mu) / Sigma;
  return (1 / Sigma) / VFloats::Sqrt2Pi * std::exp(-Z * Z / 2);
}

Real NormalRV::CDF(Real X) {
  if (X <= LowerBound) return 0;
  if (X >= UpperBound) return 1;
  // By symmetry only the upper tail of |Z| is computed. For example, X = Mu + Sigma gives Q =
  // 0.1587 and a CDF of 0.8413.
  const Real Z = (X - Mu) / Sigma;
  const Real Q = NormalUpperTail(std::fabs(Z));
  return Z >= 0 ? 1 - Q : Q;
}

Real NormalRV::MGF(Real Theta) {
  const Real ThetaSigma = Theta * Sigma;
  return std::exp(Theta * Mu + ThetaSigma * ThetaSigma / 2);
}

Real NormalRV::InverseCDF(Real P) {
  if (P < 0 || P > 1) {
    VDisplay::UCDProblem(VDisplay::IllegalProbability,
                         "Illegal probability requested from Normal.InverseCDF");
    return std::numeric_limits<Real>::quiet_NaN();
  }
  // P = 0 and P = 1 become NearlyZero and NearlyOne, so the log in NormalTailQuantile stays
  // finite. P = 0.5 leaves Z at 0.
  if (P == 0) P = VFloats::NearlyZero;
  if (P == 1) P = VFloats::NearlyOne;
  Real Z = 0;
  if (P > 0.5L) {
    Z = NormalTailQuantile(1 - P);
  } else if (P < 0.5L) {
    Z = -NormalTailQuantile(P);
  }
  return Mu + Sigma * Z;
}

Real NormalRV::RawMoment(std::int16_t I) {
  switch (I) {
    case 0:
      return 1;
    case 1:
      return Mu;
    case 2:
      return Sigma * Sigma + Mu * Mu;
    default:
      // Orders above 2, and negative ones, are integrated over [LowerBound, UpperBound].
      return IntegralXtoNxPDF(LowerBound, UpperBound, I);
  }
}

Real NormalRV::CenMoment(std::int16_t I) {
  // Odd orders, negative ones included, return 0 by symmetry. The fourth central moment is 3
  // Sigma^4; other even orders are integrated.
  if (I % 2 != 0) return 0;
  if (I == 0) return 1;
  if (I == 2) return Variance();
  if (I == 4) return 3 * Variance() * Variance();
  return IntegralX_MutoNxPDF(LowerBound, UpperBound, Mu, I);
}

Real NormalRV::Mean() {
  return Mu;
}
Real NormalRV::Variance() {
  return Sigma * Sigma;
}
Real NormalRV::RawSkewness() {
  return 0;
}
Real NormalRV::Kurtosis() {
  return 3;
}

void NormalCF(std::unique_ptr<GenericRV>& RV) {
  CatalogueCF<NormalRV>(RV);
}

void NormalDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC) {
  CatalogueDF<NormalRV>(RV, PC);
}

void StartUpNormal() {
  // ZExtreme is reset before the standard instance is constructed, so that instance's bounds are
  // -20 and 20.
  ZExtreme = 20;
  RegisterFamily<NormalRV>(NormalDF, NormalCF);
  StandardNormalInstance = std::make_unique<NormalRV>();
  StandardNormalInstance->Init(0, 1);
  Standard_Normal = StandardNormalInstance.get();
}

}  // namespace VCatalogue
