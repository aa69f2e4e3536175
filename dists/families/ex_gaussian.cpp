// ExGaussian, ExGaussMn, ExGaussRat: normal plus exponential. See
// ex_gaussian.h for the algorithms and their accuracy.

#include "dists/families/ex_gaussian.h"

#include <cmath>

#include "dists/cumulants.h"
#include "dists/families/exponential.h"
#include "dists/families/normal.h"
#include "units/floats.h"

namespace VCatalogue {

namespace {

// Below this w the product e^t Phi(w) goes through the Mills ratio.
constexpr Real FarTail = -5;

}  // namespace

// With W = Z - RateSigma, the exponent (W^2 - Z^2)/2 factors as (W - Z)(W + Z)/2 = -RateSigma (W +
// Z)/2. For example, Z = 0 and RateSigma = 1 give W = -1 and e^0.5 Phi(-1) ≈ 1.6487 × 0.1587 ≈
// 0.2616.
Real ExGaussianTailTerm(Real Z, Real RateSigma) {
  const Real W = Z - RateSigma;
  // Below -5, e^t can overflow while Phi(W) underflows. Folding e^t into the normal density at Z
  // and multiplying by the Mills ratio of -W keeps the product finite.
  if (W < FarTail) {
    return std::exp(-Z * Z / 2) / VFloats::Sqrt2Pi * NormalMillsRatio(-W);
  }
  // (w^2 - z^2)/2 without forming the squares, which may overflow.
  return std::exp(-RateSigma * (W + Z) / 2) * PreciseNormalCDF(W);
}

// Continuing the example Z = 0, RateSigma = 1: 0.5 - 0.2616 ≈ 0.2384. The subtraction loses
// relative accuracy where the two terms nearly cancel, far in the left tail.
Real ExGaussianStandardCDF(Real Z, Real RateSigma) {
  return PreciseNormalCDF(Z) - ExGaussianTailTerm(Z, RateSigma);
}

template <class Family>
ExGaussianShape<Family>::ExGaussianShape() {
  this->SetPrecisions(1e-8L);
  this->MyStartStepSize = 0.1L;
  this->MyMinStepSize = 1e-10L;
  this->MyMaxSearches = 10000;
  this->ConstructFamily("RRR", {VGenRV::RandomFn, VGenRV::PDFFn, VGenRV::CDFFn, VGenRV::MeanFn,
                                VGenRV::VarianceFn, VGenRV::CenMomentFn});
}

template <class Family>
void ExGaussianShape<Family>::SetShape(Real NewMu, Real NewSigma, Real NewRate) {
  if (NewSigma <= 0) {
    this->Reject("Trying to initialize ExGaussian distrib. with too-small standard deviation.");
    return;
  }
  if (NewRate <= 0) {
    this->Reject("Trying to initialize ExGaussian distrib. with too-small rate.");
    return;
  }
  Mu = NewMu;
  Sigma = NewSigma;
  Rate = NewRate;
  // The bounds cut off ZExtreme normal deviations below Mu. Above, they also add the exponential's
  // VeryNearlyOne quantile scaled by 1/Rate. PDF and CDF return 0 or 1 outside them without
  // evaluating the formulas.
  this->LowerBound = Mu - ZExtreme * Sigma;
  this->UpperBound =
      Mu + ZExtreme * Sigma + Standard_Exponential->InverseCDF(VFloats::VeryNearlyOne) / Rate;
  // Both checks above return after Reject, so FinishInit runs only once all three parameters and
  // both bounds are set.
  this->FinishInit();
}

template <class Family>
Real ExGaussianShape<Family>::TailTerm(Real Z) const {
  return ExGaussianTailTerm(Z, Rate * Sigma);
}

template <class Family>
Real ExGaussianShape<Family>::Random() {
  const Real Normal = Standard_Normal->Random() * Sigma + Mu;
  return Normal + Standard_Exponential->Random() / Rate;
}

template <class Family>
Real ExGaussianShape<Family>::PDF(Real X) {
  if (X < this->LowerBound || X > this->UpperBound) return 0;
  // The density is Rate times the tail term at the standardized x.
  return Rate * TailTerm((X - Mu) / Sigma);
}

template <class Family>
Real ExGaussianShape<Family>::CDF(Real X) {
  if (X < this->LowerBound) return 0;
  if (X > this->UpperBound) return 1;
  return ExGaussianStandardCDF((X - Mu) / Sigma, Rate * Sigma);
}

template <class Family>
Real ExGaussianShape<Family>::CenMoment(std::int16_t I) {
  if (I < 0 || I > 4) return GenericRV::CenMoment(I);
  const Real M = 1 / Rate;  // the exponential stage's mean
  // The normal adds only Sigma^2 to the second cumulant, and the exponential with mean M adds M^2,
  // 2M^3 and 6M^4. For Rate = 2, Sigma = 1: M = 0.5, giving cumulants 1.25, 0.25 and 0.375.
  return CentralFromCumulants(I, Sigma * Sigma + M * M, 2 * M * M * M, 6 * M * M * M * M);
}

template <class Family>
Real ExGaussianShape<Family>::Mean() {
  return Mu + 1 / Rate;
}

template <class Family>
Real ExGaussianShape<Family>::Variance() {
  return 1 / (Rate * Rate) + Sigma * Sigma;
}

// The template's bodies live in this file, so each entry class must be instantiated here to link.
template class ExGaussianShape<ExGaussianRV>;
template class ExGaussianShape<ExGaussMnRV>;
template class ExGaussianShape<ExGaussRatRV>;

void ExGaussianRV::Init(Real NewMu, Real NewSigma, Real NewRate) {
  // BeginInit precedes SetShape, whose Reject and FinishInit close the initialization it opens.
  BeginInit();
  // A mean of 0 (switch off) is refused as a rate of 0 would be.
  SetShape(NewMu, NewSigma, NewRate <= 0 ? NewRate : ExpRateArgument(NewRate));
}

ExGaussianRV::ParmVector ExGaussianRV::Parms() const {
  // The third parameter is reported through ExpRateArgument, the same conversion Init applies on
  // the way in.
  return {Mu, Sigma, ExpRateArgument(Rate)};
}

// The third argument is the exponential mean whatever UseExpRate says: the
// entry exists to be parameterised by the mean.
void ExGaussMnRV::Init(Real NewMu, Real NewSigma, Real NewExpMean) {
  BeginInit();
  // A Sigma of exactly 0 passes this check, and SetShape then refuses it with its own message.
  if (NewSigma < 0) {
    Reject("Trying to initialize ExGaussMn distrib. with negative standard deviation.");
    return;
  }
  if (NewExpMean <= 0) {
    Reject("Trying to initialize ExGaussMn distrib. with zero or negative ExpMean.");
    return;
  }
  SetShape(NewMu, NewSigma, 1 / NewExpMean);
  // ExpMean is stored only when SetShape accepted the parameters, so a refused Init leaves the
  // previous value.
  if (this->Initialized) ExpMean = NewExpMean;
}

// Sigma or Ratio of exactly 0 would make the rate 1/0: refused with the
// messages of negative values.
void ExGaussRatRV::Init(Real NewMu, Real NewSigma, Real NewRatio) {
  BeginInit();
  if (NewSigma <= 0) {
    Reject("Trying to initialize ExGaussRat distrib. with negative standard deviation.");
    return;
  }
  if (NewRatio <= 0) {
    Reject("Trying to initialize ExGaussRat distrib. with negative ratio.");
    return;
  }
  // The rate 1/(Sigma Ratio) makes the exponential mean Ratio × Sigma: Sigma = 2 and Ratio = 0.5
  // give rate 1.
  SetShape(NewMu, NewSigma, 1 / (NewSigma * NewRatio));
  if (this->Initialized) Ratio = NewRatio;
}

void ExGaussianCF(std::unique_ptr<GenericRV>& RV) {
  CatalogueCF<ExGaussianRV>(RV);
}
void ExGaussianDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC) {
  CatalogueDF<ExGaussianRV>(RV, PC);
}
void ExGaussMnCF(std::unique_ptr<GenericRV>& RV) {
  CatalogueCF<ExGaussMnRV>(RV);
}
void ExGaussMnDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC) {
  CatalogueDF<ExGaussMnRV>(RV, PC);
}
void ExGaussRatCF(std::unique_ptr<GenericRV>& RV) {
  CatalogueCF<ExGaussRatRV>(RV);
}
void ExGaussRatDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC) {
  CatalogueDF<ExGaussRatRV>(RV, PC);
}

// Each entry is registered with its DF and CF functions.
void StartUpExGaussian() {
  RegisterFamily<ExGaussianRV>(ExGaussianDF, ExGaussianCF);
  RegisterFamily<ExGaussMnRV>(ExGaussMnDF, ExGaussMnCF);
  RegisterFamily<ExGaussRatRV>(ExGaussRatDF, ExGaussRatCF);
}

}  // namespace VCatalogue
