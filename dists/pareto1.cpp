// Pareto1(K, A): Pareto distribution of the first kind.
// Algorithms: closed-form density, CDF, mean and variance where they exist;
// otherwise the generic integrals; quantile by the generic bisection.

#include "dists/pareto1.h"

#include <cmath>

#include "units/floats.h"

namespace VCatalogue {

Pareto1RV::Pareto1RV() {
  SetPrecisions(1e-8L);
  ConstructFamily("RR", {VGenRV::PDFFn, VGenRV::CDFFn, VGenRV::MeanFn, VGenRV::VarianceFn});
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
  return KToA * A * std::pow(X, MAPlus1);
}

Real Pareto1RV::CDF(Real X) {
  if (X < LowerBound) return 0;
  if (X >= UpperBound) return 1;
  return 1 - std::pow(K / X, A);
}

Real Pareto1RV::Mean() {
  if (A > 1) return K * A / (A - 1);
  return GenericRV::Mean();
}

Real Pareto1RV::Variance() {
  if (A > 2) return K * K * A / ((A - 1) * (A - 1) * (A - 2));
  return GenericRV::Variance();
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
