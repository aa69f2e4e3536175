// HyperTan(Scale): F(x) = tanh(x Scale) on x > 0.
// Algorithms: closed forms with exp and log at extended precision; the
// median is the documented four-digit approximation 0.5493/Scale.

#include "dists/families/hyper_tan.h"

#include <cmath>
#include <numbers>

#include "dists/closed_moments.h"
#include "units/floats.h"

namespace VCatalogue {

HyperTanRV::HyperTanRV() {
  ConstructFamily("R", {VGenRV::PDFFn, VGenRV::CDFFn, VGenRV::InverseCDFFn, VGenRV::MeanFn,
                        VGenRV::VarianceFn, VGenRV::MedianFn, VGenRV::CenMomentFn});
}

void HyperTanRV::Init(Real NewScale) {
  BeginInit();
  if (NewScale <= 0) {
    Reject("Trying to initialize HyperTan distrib. with nonpositive scale");
    return;
  }
  Scale = NewScale;
  LowerBound = InverseCDF(VFloats::NearlyZero);
  UpperBound = InverseCDF(VFloats::NearlyOne);
  FinishInit();
}

Real HyperTanRV::PDF(Real X) {
  if (X < LowerBound || X > UpperBound) return 0;
  const Real E = std::exp(X * Scale);
  const Real Sum = 1 / E + E;
  return 4 * Scale / (Sum * Sum);
}

Real HyperTanRV::CDF(Real X) {
  if (X <= LowerBound) return 0;
  if (X > UpperBound) return 1;
  const Real E = std::exp(X * Scale);
  return (E - 1 / E) / (E + 1 / E);
}

Real HyperTanRV::InverseCDF(Real P) {
  return std::log(std::sqrt((P + 1) * (1 - P)) / (1 - P)) / Scale;
}

Real HyperTanRV::Mean() {
  return VFloats::LnTwo / Scale;
}

Real HyperTanRV::Variance() {
  const Real PiOverScale = std::numbers::pi_v<Real> / Scale;
  const Real M = Mean();
  return PiOverScale * PiOverScale / 12 - M * M;
}

Real HyperTanRV::Median() {
  return 0.5493L / Scale;
}

// X is a standard half-logistic variable over 2 Scale, whose raw moments are
// 2 k! eta(k) with Dirichlet's eta: 2 ln 2, pi^2/3, 9 zeta(3), 7 pi^4/15
// (Balakrishnan, Handbook of the Logistic Distribution, 1992, ch. 15).
Real HyperTanRV::CenMoment(std::int16_t I) {
  if (I > 4) return GenericRV::CenMoment(I);
  constexpr Real Zeta3 = 1.202056903159594285399738161511449990765L;
  const Real Pi2 = std::numbers::pi_v<Real> * std::numbers::pi_v<Real>;
  const Real Raw[5] = {1, 2 * VFloats::LnTwo, Pi2 / 3, 9 * Zeta3, 7 * Pi2 * Pi2 / 15};
  return ClosedMoments::CentralFromRaw(Raw, I) * std::pow(2 * Scale, -static_cast<Real>(I));
}

void HyperTanCF(std::unique_ptr<GenericRV>& RV) {
  CatalogueCF<HyperTanRV>(RV);
}

void HyperTanDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC) {
  CatalogueDF<HyperTanRV>(RV, PC);
}

void StartUpHyperTan() {
  RegisterFamily<HyperTanRV>(HyperTanDF, HyperTanCF);
}

}  // namespace VCatalogue
