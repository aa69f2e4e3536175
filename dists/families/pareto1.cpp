// Pareto1(K, A): Pareto distribution of the first kind.
// Algorithms: closed-form density, CDF, mean, variance and central moments
// up to the fourth where they exist, the missing-value marker where they do
// not; quantile by the generic bisection.

#include "dists/families/pareto1.h"

#include <cmath>

#include "dists/closed_moments.h"
#include "units/floats.h"
#include "units/misc_fns.h"

namespace VCatalogue {

Pareto1RV::Pareto1RV() {
  SetPrecisions(1e-8L);
  ConstructFamily("RR", {VGenRV::PDFFn, VGenRV::CDFFn, VGenRV::MeanFn, VGenRV::VarianceFn,
                         VGenRV::CenMomentFn});
}

void Pareto1RV::Init(Real NewK, Real NewA) {
  BeginInit();
  if (NewK <= 0) {
    Reject("Tried to initialize Pareto1 distrib. with K <= 0");
    return;
  }
  if (NewA <= 0) {
    Reject("Tried to initialize Pareto1 distrib. with A <= 0");
    return;
  }
  K = NewK;
  A = NewA;
  KToA = std::pow(K, A);
  MAPlus1 = -(1 + A);
  LowerBound = K;
  UpperBound = std::exp(std::log(K) - std::log(VFloats::NearlyZero) / A);
  UpperBound = InverseCDF(VFloats::NearlyOne);
  FinishInit();
}

Real Pareto1RV::PDF(Real X) {
  if (X < LowerBound || X > UpperBound) return 0;
  return KToA * A * vmiscfns::PowerOfPositive(X, MAPlus1);
}

Real Pareto1RV::CDF(Real X) {
  if (X < LowerBound) return 0;
  if (X >= UpperBound) return 1;
  return 1 - vmiscfns::PowerOfPositive(K / X, A);
}

Real Pareto1RV::Mean() {
  if (A > 1) return K * A / (A - 1);
  return ClosedMoments::NoMoment();
}

Real Pareto1RV::Variance() {
  if (A > 2) return K * K * A / ((A - 1) * (A - 1) * (A - 2));
  return ClosedMoments::NoMoment();
}

// From the raw moments A K^k/(A - k), which exist for A > k only (Johnson,
// Kotz and Balakrishnan, vol. 1, 2nd ed., 20.3).
Real Pareto1RV::CenMoment(std::int16_t I) {
  if (I > 4) return GenericRV::CenMoment(I);
  if (A <= I && I >= 1) return ClosedMoments::NoMoment();
  Real Raw[5];
  for (std::int16_t J = 0; J <= I; ++J) Raw[J] = A / (A - J);
  return ClosedMoments::CentralFromRaw(Raw, I) * std::pow(K, static_cast<Real>(I));
}

void Pareto1CF(std::unique_ptr<GenericRV>& RV) {
  CatalogueCF<Pareto1RV>(RV);
}

void Pareto1DF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC) {
  CatalogueDF<Pareto1RV>(RV, PC);
}

void StartUpPareto1() {
  RegisterFamily<Pareto1RV>(Pareto1DF, Pareto1CF);
}

}  // namespace VCatalogue
