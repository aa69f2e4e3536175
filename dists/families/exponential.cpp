// Exponential(Rate) and ExponenMn(Mean): exponential distribution with rate
// Rate > 0. Algorithms: closed forms throughout; Random inverts one uniform
// deviate of the current generator. The upper bound is refined by the generic
// bisection on the CDF (the base class's numerical quantile of 1).

#include "dists/families/exponential.h"

#include <cmath>

#include "units/floats.h"
#include "units/random.h"

namespace VCatalogue {

// Null until StartUpExponential runs; ExpSum's Init dereferences it, so that start-up has to come
// first.
ExponentialRV* Standard_Exponential = nullptr;

namespace {

std::unique_ptr<ExponentialRV> StandardExponentialInstance;

}  // namespace

Real ExpRateArgument(Real Value) {
  return VGenRV::UseExpRate ? Value : 1 / Value;
}

template <class Family>
ExponentialShape<Family>::ExponentialShape() {
  this->InversePrecisP = this->InversePrecisX = 1e-8L;
  this->IntegralPrecisAbs = this->IntegralPrecisRel = 1e-8L;
  this->MyStartStepSize = 0.1L;
  this->MyMinStepSize = 1e-7L;
  this->MyMaxSearches = 10000;
  this->ConstructFamily("R", {VGenRV::RandomFn, VGenRV::PDFFn, VGenRV::CDFFn, VGenRV::InverseCDFFn,
                              VGenRV::MeanFn, VGenRV::VarianceFn, VGenRV::RawSkewnessFn,
                              VGenRV::RelSkewnessFn, VGenRV::KurtosisFn, VGenRV::CenMomentFn});
}

// Expects the entry's BeginInit to have run; on rejection it returns before FinishInit and leaves
// Rate as it was.
template <class Family>
void ExponentialShape<Family>::SetRate(Real NewRate) {
  if (NewRate <= 0) {
    this->Reject("Trying to initialize Exponential distrib. with negative rate.");
    return;
  }
  Rate = NewRate;
  this->LowerBound = VFloats::VeryNearlyZero / Rate;
  // A provisional cut where CDF starts returning 1; the next line then asks the base class's
  // numerical quantile, not this class's closed-form override, for the final bound.
  this->UpperBound = 14 / Rate;
  this->UpperBound = GenericRV::InverseCDF(VFloats::VeryNearlyOne);
  this->FinishInit();
}

template <class Family>
Real ExponentialShape<Family>::Random() {
  const Real U = VRandom::CurrentRNG->RealRNG();
  if (U == 0) return 0;
  return -std::log(U) / Rate;
}

template <class Family>
Real ExponentialShape<Family>::PDF(Real X) {
  if (X < this->LowerBound || X > this->UpperBound) return 0;
  return Rate * std::exp(-Rate * X);
}

template <class Family>
Real ExponentialShape<Family>::CDF(Real X) {
  if (X <= this->LowerBound) return 0;
  if (X >= this->UpperBound) return 1;
  return 1 - std::exp(-Rate * X);
}

template <class Family>
Real ExponentialShape<Family>::InverseCDF(Real P) {
  // At P near 1 the logarithm of 1 - P would blow up, so the support's end is returned; Rate 2 and
  // P 0.5 give ln 2/2, about 0.347.
  if (P >= VFloats::NearlyOne) return this->UpperBound;
  return -std::log(1 - P) / Rate;
}

template <class Family>
bool ExponentialShape<Family>::CumulativeHazard(Real X, Real& W) const {
  // W is -ln of the survival, Rate x; points at or left of zero carry no hazard.
  W = X <= 0 ? 0 : Rate * X;
  return true;
}

template <class Family>
bool ExponentialShape<Family>::InverseCumulativeHazard(Real W, Real& X) const {
  X = W / Rate;
  return true;
}

template <class Family>
Real ExponentialShape<Family>::Mean() {
  return 1 / Rate;
}
template <class Family>
Real ExponentialShape<Family>::Variance() {
  return 1 / (Rate * Rate);
}
template <class Family>
Real ExponentialShape<Family>::RawSkewness() {
  // Cube root of the third central moment 2/Rate^3, written as 2 Variance^1.5; Rate 1 gives about
  // 1.26.
  return std::cbrt(2 * std::pow(Variance(), 1.5L));
}
template <class Family>
Real ExponentialShape<Family>::RelSkewness() {
  return 2;
}
// Fourth central moment over the squared variance, (9/Rate^4)/(1/Rate^2)^2, so no rate enters;
// likewise the relative skewness 2.
template <class Family>
Real ExponentialShape<Family>::Kurtosis() {
  return 9;
}

// 1/Rate^2, 2/Rate^3 and 9/Rate^4: the subfactorials k! sum (-1)^j/j! over
// Rate^k (Johnson, Kotz and Balakrishnan, vol. 1, 2nd ed., 19.4).
template <class Family>
Real ExponentialShape<Family>::CenMoment(std::int16_t I) {
  Real Subfactorial = 1;  // !0
  // Recurrence !K = K !(K-1) + (-1)^K gives 0, 1, 2, 9 for K = 1 to 4, so I = 1 returns 0 and I =
  // 0 returns 1.
  for (std::int16_t K = 1; K <= I; ++K) Subfactorial = K * Subfactorial + (K % 2 == 0 ? 1 : -1);
  return Subfactorial / std::pow(Rate, static_cast<Real>(I));
}

// Explicit instantiations for both entries, since the template's member definitions are only in
// this file.
template class ExponentialShape<ExponentialRV>;
template class ExponentialShape<ExponenMnRV>;

void ExponentialRV::Init(Real NewRate) {
  BeginInit();
  SetRate(NewRate);
}

void ExponenMnRV::Init(Real NewMean) {
  BeginInit();
  // Checked here, before 1/NewMean can divide by zero.
  if (NewMean <= 0) {
    Reject("Trying to iniize ExponenMn distrib. with negative Mean.");
    return;
  }
  // Stored so Parms returns the mean as given, not 1/Rate recomputed.
  ThisMean = NewMean;
  SetRate(1 / NewMean);
}

void ExponentialCF(std::unique_ptr<GenericRV>& RV) {
  CatalogueCF<ExponentialRV>(RV);
}

void ExponentialDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC) {
  CatalogueDF<ExponentialRV>(RV, PC);
}

void ExponenMnCF(std::unique_ptr<GenericRV>& RV) {
  CatalogueCF<ExponenMnRV>(RV);
}

void ExponenMnDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC) {
  CatalogueDF<ExponenMnRV>(RV, PC);
}

void StartUpExponential() {
  RegisterFamily<ExponentialRV>(ExponentialDF, ExponentialCF);
  // Created after registration and set up through the ordinary Init, so the shared object passes
  // the same checks and gets the same bounds as any Exponential.
  StandardExponentialInstance = std::make_unique<ExponentialRV>();
  StandardExponentialInstance->Init(1);
  Standard_Exponential = StandardExponentialInstance.get();
}

void StartUpExponenMn() {
  RegisterFamily<ExponenMnRV>(ExponenMnDF, ExponenMnCF);
}

}  // namespace VCatalogue
