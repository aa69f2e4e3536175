// Rayleigh(Sigma): Rayleigh distribution.
// Algorithms: closed forms; relative skewness and kurtosis are six-digit
// constants (absolute error about 2e-7); central moments up to the fourth
// exact.

#include "dists/families/rayleigh.h"

#include <cmath>
#include <numbers>

#include "dists/closed_moments.h"
#include "units/floats.h"

namespace VCatalogue {

RayleighRV::RayleighRV() {
  ConstructFamily("R", {VGenRV::PDFFn, VGenRV::CDFFn, VGenRV::InverseCDFFn, VGenRV::MeanFn,
                        VGenRV::VarianceFn, VGenRV::RelSkewnessFn, VGenRV::KurtosisFn, VGenRV::CenMomentFn});
}

void RayleighRV::Init(Real NewSigma) {
  BeginInit();
  if (NewSigma <= 0) {
    Reject("Trying to initialize Rayleigh distrib. with negative Sigma.");
    return;
  }
  Sigma = NewSigma;
  SigmaSqr = Sigma * Sigma;
  // Sigma and SigmaSqr must be set before these calls, because InverseCDF uses Sigma. The support
  // is cut at these two quantiles, and PDF and CDF clip to it.
  LowerBound = InverseCDF(VFloats::VeryNearlyZero);
  UpperBound = InverseCDF(VFloats::NearlyOne);
  FinishInit();
}

Real RayleighRV::PDF(Real X) {
  if (X < LowerBound || X > UpperBound) return 0;
  // This is x e^(-x^2/(2 Sigma^2))/Sigma^2, written with a division by the exponential rather than
  // a multiplication by exp of a negative.
  return X / (std::exp(X * X / (2 * SigmaSqr)) * SigmaSqr);
}

Real RayleighRV::CDF(Real X) {
  // At or below LowerBound the CDF is 0, so the small mass under the VeryNearlyZero quantile is
  // dropped.
  if (X <= LowerBound) return 0;
  if (X >= UpperBound) return 1;
  return 1 - std::exp(-X * X / (2 * SigmaSqr));
}

Real RayleighRV::InverseCDF(Real P) {
  // log(1/(1 - P)^2) equals -2 ln(1 - P). With P = 0.5 this gives Sigma sqrt(2 ln 2), about 1.1774
  // Sigma.
  return Sigma * std::sqrt(std::log(1 / ((1 - P) * (1 - P))));
}

Real RayleighRV::Mean() {
  return std::sqrt(std::numbers::pi_v<Real> / 2) * Sigma;
}
Real RayleighRV::Variance() {
  return (2 - std::numbers::pi_v<Real> / 2) * SigmaSqr;
}
Real RayleighRV::RelSkewness() {
  return 0.631111L;
}
Real RayleighRV::Kurtosis() {
  return 3.24509L;
}

// From the raw moments Sigma^k 2^(k/2) Gamma(1 + k/2) (Johnson, Kotz and
// Balakrishnan, vol. 1, 2nd ed., 18.8).
Real RayleighRV::CenMoment(std::int16_t I) {
  // Above the fourth moment the generic numerical integral is used.
  if (I > 4) return GenericRV::CenMoment(I);
  const Real RootHalfPi = std::sqrt(std::numbers::pi_v<Real> / 2);
  const Real Raw[5] = {1, RootHalfPi, 2, 3 * RootHalfPi, 8};
  return ClosedMoments::CentralFromRaw(Raw, I) * std::pow(Sigma, static_cast<Real>(I));
}

void RayleighCF(std::unique_ptr<GenericRV>& RV) {
  CatalogueCF<RayleighRV>(RV);
}

void RayleighDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC) {
  CatalogueDF<RayleighRV>(RV, PC);
}

void StartUpRayleigh() {
  RegisterFamily<RayleighRV>(RayleighDF, RayleighCF);
}

}  // namespace VCatalogue
