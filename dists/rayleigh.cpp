// Rayleigh(Sigma): Rayleigh distribution.
// Algorithms: closed forms; relative skewness and kurtosis are six-digit
// constants (absolute error about 2e-7).

#include "dists/rayleigh.h"

#include <cmath>
#include <numbers>

#include "units/floats.h"

namespace VCatalogue {

RayleighRV::RayleighRV() {
  ConstructFamily("R", {VGenRV::PDFFn, VGenRV::CDFFn, VGenRV::InverseCDFFn, VGenRV::MeanFn,
                        VGenRV::VarianceFn, VGenRV::RelSkewnessFn, VGenRV::KurtosisFn});
}

void RayleighRV::Init(Real NewSigma) {
  BeginInit();
  if (NewSigma <= 0) {
    Reject("Trying to initialize Rayleigh distrib. with negative Sigma.");
    return;
  }
  Sigma = NewSigma;
  SigmaSqr = Sigma * Sigma;
  // The bounds are the quantiles at probabilities just inside 0 and 1, and PDF and CDF give 0 and
  // 1 beyond them.
  LowerBound = InverseCDF(VFloats::VeryNearlyZero);
  UpperBound = InverseCDF(VFloats::NearlyOne);
  FinishInit();
}

Real RayleighRV::PDF(Real X) {
  if (X < LowerBound || X > UpperBound) return 0;
  // The density X/SigmaSqr times exp(-X^2/(2 SigmaSqr)), written as a division by the exponential.
  return X / (std::exp(X * X / (2 * SigmaSqr)) * SigmaSqr);
}

Real RayleighRV::CDF(Real X) {
  if (X <= LowerBound) return 0;
  if (X >= UpperBound) return 1;
  return 1 - std::exp(-X * X / (2 * SigmaSqr));
}

Real RayleighRV::InverseCDF(Real P) {
  return Sigma * std::sqrt(std::log(1 / ((1 - P) * (1 - P))));
}

// sqrt(pi/2) is about 1.2533, so Sigma = 2 gives a mean near 2.5066.
Real RayleighRV::Mean() {
  return std::sqrt(std::numbers::pi_v<Real> / 2) * Sigma;
}
// 2 - pi/2 is about 0.4292.
Real RayleighRV::Variance() {
  return (2 - std::numbers::pi_v<Real> / 2) * SigmaSqr;
}
// Skewness and kurtosis do not depend on Sigma.
Real RayleighRV::RelSkewness() {
  return 0.631111L;
}
Real RayleighRV::Kurtosis() {
  return 3.24509L;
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
