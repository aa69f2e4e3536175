// Logistic(Mu, Beta): logistic distribution, location Mu, scale Beta > 0.
// Algorithms: closed forms (exp and log at extended precision); the
// distribution function is exactly 0 once (Mu - x)/Beta exceeds MaxExp.

#include "dists/families/logistic.h"

#include <cmath>
#include <numbers>

#include "units/floats.h"
#include "units/misc_fns.h"

namespace VCatalogue {

LogisticRV::LogisticRV() {
  SetPrecisions(1e-8L);
  ConstructFamily(
      "RR", {VGenRV::PDFFn, VGenRV::CDFFn, VGenRV::InverseCDFFn, VGenRV::MeanFn, VGenRV::VarianceFn,
             VGenRV::RawSkewnessFn, VGenRV::KurtosisFn, VGenRV::CenMomentFn});
}

void LogisticRV::Init(Real NewMu, Real NewBeta) {
  BeginInit();
  if (NewBeta <= 0) {
    Reject("Trying to initialize Logistic distrib. with negative/zero beta.");
    return;
  }
  Mu = NewMu;
  Beta = NewBeta;
  LowerBound = InverseCDF(VFloats::NearlyZero);
  UpperBound = InverseCDF(VFloats::NearlyOne);
  FinishInit();
}

Real LogisticRV::PDF(Real X) {
  if (X < LowerBound || X > UpperBound) return 0;
  const Real E = std::exp((X - Mu) / Beta);
  return E / ((E + 1) * (E + 1) * Beta);
}

Real LogisticRV::CDF(Real X) {
  const Real F = (Mu - X) / Beta;
  if (F > VFloats::MaxExp) return 0;
  return 1 / (std::exp(F) + 1);
}

Real LogisticRV::InverseCDF(Real P) {
  return Mu + Beta * std::log(P / (1 - P));
}

Real LogisticRV::Mean() {
  return Mu;
}

Real LogisticRV::Variance() {
  const Real PiBeta = std::numbers::pi_v<Real> * Beta;
  return PiBeta * PiBeta / 3;
}

Real LogisticRV::RawSkewness() {
  return 0;
}
Real LogisticRV::Kurtosis() {
  return 4.2L;
}

// The variance (pi Beta)^2/3 and the fourth central moment 7 (pi Beta)^4/15
// (Johnson, Kotz and Balakrishnan, vol. 2, 2nd ed., 23.3), whose ratio is
// the kurtosis 4.2; odd central moments are 0.
Real LogisticRV::CenMoment(std::int16_t I) {
  const Real PiBeta = std::numbers::pi_v<Real> * Beta;
  switch (I) {
    case 0:
      return 1;
    case 1:
    case 3:
      return 0;
    case 2:
      return PiBeta * PiBeta / 3;
    case 4:
      return 7 * PiBeta * PiBeta * PiBeta * PiBeta / 15;
    default:
      return GenericRV::CenMoment(I);
  }
}

namespace {

// The integral of l^j f(l) over [-c, c] for the standard logistic density f,
// c = ln((1 - 1e-6)/1e-6), j = 0 to 4 (mpmath quadrature at 40 digits; the
// odd ones vanish by symmetry, the zeroth is F(c) - F(-c)). The untruncated
// values of the even ones are 1, pi^2/3 = 3.28987 and 7 pi^4/15 = 45.4576.
constexpr Real StandardMomentsWithinBounds[] = {0.999998L, 0, 3.289427135018897601073482L, 0,
                                                45.35832685522401521763058L};

}  // namespace

Real LogisticRV::RawMoment(std::int16_t I) {
  if (I < 0 || I > 4) return GenericRV::RawMoment(I);
  // The bounds are Mu -+ Beta c exactly when they are the quantiles of
  // NearlyZero and NearlyOne, as Init sets them.
  Real MuPowers[5] = {1, 0, 0, 0, 0};
  for (int J = 1; J <= I; ++J) MuPowers[J] = MuPowers[J - 1] * Mu;
  Real Sum = 0;
  Real BetaPower = 1;
  for (std::int16_t J = 0; J <= I; ++J) {
    Sum += vmiscfns::NChooseK(I, J) * MuPowers[I - J] * BetaPower * StandardMomentsWithinBounds[J];
    BetaPower *= Beta;
  }
  return Sum;
}

void LogisticCF(std::unique_ptr<GenericRV>& RV) {
  CatalogueCF<LogisticRV>(RV);
}

void LogisticDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC) {
  CatalogueDF<LogisticRV>(RV, PC);
}

void StartUpLogistic() {
  RegisterFamily<LogisticRV>(LogisticDF, LogisticCF);
}

}  // namespace VCatalogue
