// Exponential(Rate): exponential distribution with rate Rate > 0.
// Algorithms: closed forms throughout; Random inverts one uniform deviate of
// the current generator. The upper bound is refined by the generic bisection
// on the CDF (the base class's numerical quantile of 1).

#include "dists/exponential.h"

#include <cmath>

#include "units/floats.h"
#include "units/random.h"

namespace VCatalogue {

ExponentialRV* Standard_Exponential = nullptr;

namespace {

std::unique_ptr<ExponentialRV> StandardExponentialInstance;

}  // namespace

ExponentialRV::ExponentialRV() {
  InversePrecisP = InversePrecisX = 1e-8L;
  IntegralPrecisAbs = IntegralPrecisRel = 1e-8L;
  MyStartStepSize = 0.1L;
  MyMinStepSize = 1e-7L;
  MyMaxSearches = 10000;
  ConstructFamily(
      "R", {VGenRV::RandomFn, VGenRV::PDFFn, VGenRV::CDFFn, VGenRV::InverseCDFFn, VGenRV::MeanFn,
            VGenRV::VarianceFn, VGenRV::RawSkewnessFn, VGenRV::RelSkewnessFn, VGenRV::KurtosisFn});
}

void ExponentialRV::Init(Real NewRate) {
  BeginInit();
  if (NewRate <= 0) {
    Reject("Trying to initialize Exponential distrib. with negative rate.");
    return;
  }
  Rate = NewRate;
  LowerBound = VFloats::VeryNearlyZero / Rate;
  UpperBound = 14 / Rate;
  UpperBound = GenericRV::InverseCDF(VFloats::VeryNearlyOne);
  FinishInit();
}

Real ExponentialRV::Random() {
  const Real U = VRandom::CurrentRNG->RealRNG();
  if (U == 0) return 0;
  return -std::log(U) / Rate;
}

Real ExponentialRV::PDF(Real X) {
  if (X < LowerBound || X > UpperBound) return 0;
  return Rate * std::exp(-Rate * X);
}

Real ExponentialRV::CDF(Real X) {
  if (X <= LowerBound) return 0;
  if (X >= UpperBound) return 1;
  return 1 - std::exp(-Rate * X);
}

Real ExponentialRV::InverseCDF(Real P) {
  if (P >= VFloats::NearlyOne) return UpperBound;
  return -std::log(1 - P) / Rate;
}

Real ExponentialRV::Mean() {
  return 1 / Rate;
}
Real ExponentialRV::Variance() {
  return 1 / (Rate * Rate);
}
Real ExponentialRV::RawSkewness() {
  return std::cbrt(2 * std::pow(Variance(), 1.5L));
}
Real ExponentialRV::RelSkewness() {
  return 2;
}
Real ExponentialRV::Kurtosis() {
  return 9;
}

void ExponentialCF(std::unique_ptr<GenericRV>& RV) {
  CatalogueCF<ExponentialRV>(RV);
}

void ExponentialDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC) {
  CatalogueDF<ExponentialRV>(RV, PC);
}

void StartUpExponential() {
  RegisterFamily<ExponentialRV>(ExponentialDF, ExponentialCF);
  StandardExponentialInstance = std::make_unique<ExponentialRV>();
  StandardExponentialInstance->Init(1);
  Standard_Exponential = StandardExponentialInstance.get();
}

}  // namespace VCatalogue
