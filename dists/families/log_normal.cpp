// LogNormal and LogNormalMS; see log_normal.h for the algorithms and their
// accuracy.

#include "dists/families/log_normal.h"

#include <cmath>

#include "dists/families/normal.h"
#include "units/console.h"
#include "units/display.h"
#include "units/floats.h"

namespace VCatalogue {

template <class Family>
LogNormalShape<Family>::LogNormalShape() {
  this->InversePrecisP = this->InversePrecisX = 1e-8L;
  this->IntegralPrecisAbs = this->IntegralPrecisRel = 1e-10L;
  this->MyStartStepSize = 0.1L;
  this->MyMinStepSize = 1e-7L;
  this->MyMaxSearches = 10000;
  this->ConstructFamily("RR", {VGenRV::RandomFn, VGenRV::PDFFn, VGenRV::CDFFn, VGenRV::InverseCDFFn,
                               VGenRV::ConditionalRawMomentFn, VGenRV::MeanFn, VGenRV::VarianceFn,
                               VGenRV::RelSkewnessFn, VGenRV::KurtosisFn, VGenRV::CenMomentFn});
}

template <class Family>
void LogNormalShape<Family>::SetShape(Real NewMu, Real NewSigma) {
  // The check returns before Mu, Sigma or the bounds are touched.
  if (NewSigma <= 0) {
    this->Reject("Tried to initialize LogNormal distrib. with Sigma <= 0");
    return;
  }
  Mu = NewMu;
  Sigma = NewSigma;
  // InverseCDF reads Mu and Sigma, so the bounds must be set after the parameters.
  this->LowerBound = InverseCDF(VFloats::VeryNearlyZero);
  this->UpperBound = InverseCDF(VFloats::VeryNearlyOne);
  this->FinishInit();
}

template <class Family>
Real LogNormalShape<Family>::Random() {
  const Real Y = Mu + Sigma * Standard_Normal->Random();
  // Above MaxExp the exp would overflow, so the largest positive value is returned after the
  // warning.
  if (Y <= VFloats::MaxExp) return std::exp(Y);
  Console::WriteLn("Warning: Random LogNormal value too large.");
  return VFloats::LargestPos;
}

template <class Family>
Real LogNormalShape<Family>::PDF(Real X) {
  if (X <= 0) {
    VDisplay::UCDProblem(VDisplay::RVOutOfRange, "LogNormal does not contain negative values.");
    return 0;
  }
  const Real Z = (std::log(X) - Mu) / Sigma;
  return std::exp(-Z * Z / 2) / (VFloats::Sqrt2Pi * X * Sigma);
}

template <class Family>
Real LogNormalShape<Family>::PhiOfLn(Real X, Real Shift) const {
  // Returning 0 for x <= 0 lets callers pass an interval that starts at or below zero.
  if (X <= 0) return 0;
  return Standard_Normal->CDF((std::log(X) - Shift) / Sigma);
}

template <class Family>
Real LogNormalShape<Family>::CDF(Real X) {
  return PhiOfLn(X, Mu);
}

template <class Family>
Real LogNormalShape<Family>::InverseCDF(Real P) {
  return std::exp(Mu + Sigma * Standard_Normal->InverseCDF(P));
}

// E[X^k | from < X < to] through the normal distribution of ln X shifted by
// k Sigma^2; 0 when the interval holds no probability (to <= 0 included).
template <class Family>
Real LogNormalShape<Family>::ConditionalRawMoment(Real FromX, Real ToX, std::int16_t I) {
  // CP is the probability of the interval. Writing !(CP > 0) also catches a NaN.
  const Real CP = PhiOfLn(ToX, Mu) - PhiOfLn(FromX, Mu);
  if (!(CP > 0)) return 0;
  const Real Shift = Mu + I * Sigma * Sigma;
  const Real Part = PhiOfLn(ToX, Shift) - PhiOfLn(FromX, Shift);
  // Multiplying by x^k shifts the normal of ln X by k Sigma^2 and scales by exp(k Mu + k^2 Sigma^2
  // / 2). Over (0, infinity) with I = 1, Mu = 0 and Sigma = 1, Part and CP are 1 and the result is
  // e^0.5, about 1.649.
  return std::exp(I * Mu + I * I * Sigma * Sigma / 2) * Part / CP;
}

// From the closed variance, relative skewness and kurtosis, so that the
// run's measures do not depend on where the support is cut.
template <class Family>
Real LogNormalShape<Family>::CenMoment(std::int16_t I) {
  switch (I) {
    case 0:
      return 1;
    case 1:
      return 0;
    case 2:
      return Variance();
    case 3:
      // The third central moment is the relative skewness times the standard deviation cubed.
      return RelSkewness() * Variance() * std::sqrt(Variance());
    case 4:
      // Kurtosis is the plain fourth standardized moment, not the excess, so multiplying by
      // Variance squared gives the fourth central moment.
      return Kurtosis() * Variance() * Variance();
    default:
      // Orders above four go to the generic computation.
      return GenericRV::CenMoment(I);
  }
}

template <class Family>
Real LogNormalShape<Family>::Mean() {
  return std::exp(Mu + Sigma * Sigma / 2);
}

template <class Family>
Real LogNormalShape<Family>::Variance() {
  const Real S2 = Sigma * Sigma;
  // expm1 keeps precision for small Sigma. At Mu = 0 and Sigma = 1 this gives e(e - 1), about
  // 4.67.
  return std::exp(2 * Mu + S2) * std::expm1(S2);
}

template <class Family>
Real LogNormalShape<Family>::RelSkewness() {
  const Real S2 = Sigma * Sigma;
  // At Sigma = 1 this is sqrt(1.718) x 4.718, about 6.18.
  return std::sqrt(std::expm1(S2)) * (std::exp(S2) + 2);
}

// The formula the description gives; it is exact, so it is flagged known.
template <class Family>
Real LogNormalShape<Family>::Kurtosis() {
  const Real S2 = Sigma * Sigma;
  // As Sigma tends to 0 this tends to 1 + 2 + 3 - 3 = 3, the normal's value.
  return std::exp(4 * S2) + 2 * std::exp(3 * S2) + 3 * std::exp(2 * S2) - 3;
}

// The member templates are defined in this file, so both families are instantiated here.
template class LogNormalShape<LogNormalRV>;
template class LogNormalShape<LogNormalMSRV>;

void LogNormalRV::Init(Real NewMu, Real NewSigma) {
  BeginInit();
  SetShape(NewMu, NewSigma);
}

void LogNormalMSRV::Init(Real NewPostMu, Real NewPostSigma) {
  BeginInit();
  if (NewPostMu <= 0 || NewPostSigma <= 0) {
    Reject("Tried to initialize LogNormalMS distrib. with Mu or Sigma <= 0");
    return;
  }
  const Real Ratio = NewPostSigma / NewPostMu;
  // Var/Mean^2 = exp(Sigma^2) - 1 gives Sigma^2 = ln(1 + Ratio^2), and Mean = exp(Mu + Sigma^2/2)
  // gives the Mu passed on. With PostMu = PostSigma = 1, Sigma^2 = ln 2, about 0.693, and Mu is
  // about -0.347.
  const Real NewSigma = std::sqrt(std::log1p(Ratio * Ratio));
  SetShape(std::log(NewPostMu) - NewSigma * NewSigma / 2, NewSigma);
  // SetShape may have rejected the parameters, so PostMu and PostSigma are stored only on success.
  if (!Initialized) return;
  PostMu = NewPostMu;
  PostSigma = NewPostSigma;
}

void LogNormalCF(std::unique_ptr<GenericRV>& RV) {
  CatalogueCF<LogNormalRV>(RV);
}
void LogNormalDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC) {
  CatalogueDF<LogNormalRV>(RV, PC);
}
void LogNormalMSCF(std::unique_ptr<GenericRV>& RV) {
  CatalogueCF<LogNormalMSRV>(RV);
}
void LogNormalMSDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC) {
  CatalogueDF<LogNormalMSRV>(RV, PC);
}

void StartUpLogNormal() {
  RegisterFamily<LogNormalRV>(LogNormalDF, LogNormalCF);
  RegisterFamily<LogNormalMSRV>(LogNormalMSDF, LogNormalMSCF);
}

}  // namespace VCatalogue
