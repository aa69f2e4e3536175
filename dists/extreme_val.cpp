// ExtremeVal(Alpha, Beta): Gumbel (largest extreme value) distribution.
// Algorithms: closed forms; the mean uses Euler's constant rounded to
// 0.577216.

#include "dists/extreme_val.h"

#include <cmath>
#include <numbers>

#include "units/floats.h"

namespace VCatalogue {

ExtremeValRV::ExtremeValRV() {
  SetPrecisions(1e-8L);
  MyStartStepSize = 0.1L;
  MyMinStepSize = 1e-7L;
  MyMaxSearches = 10000;
  ConstructFamily("RR", {VGenRV::PDFFn, VGenRV::CDFFn, VGenRV::InverseCDFFn, VGenRV::VarianceFn,
                         VGenRV::KurtosisFn});
}

void ExtremeValRV::Init(Real NewAlpha, Real NewBeta) {
  BeginInit();
  // A zero scale divides by zero and a negative one turns F into a
  // decreasing function, so both are refused although the search may step
  // Beta anywhere.
  if (NewBeta <= 0) {
    Reject("Trying to initialize ExtremeVal distrib. with Beta <= 0.");
    return;
  }
  Alpha = NewAlpha;
  Beta = NewBeta;
  LowerBound = InverseCDF(VFloats::VeryNearlyZero);
  UpperBound = InverseCDF(VFloats::NearlyOne);
  FinishInit();
}

Real ExtremeValRV::PDF(Real X) {
  if (X < LowerBound || X > UpperBound) return 0;
  const Real S = (Alpha - X) / Beta;
  return std::exp(S - std::exp(S)) / Beta;
}

Real ExtremeValRV::CDF(Real X) {
  if (X <= LowerBound) return 0;
  if (X >= UpperBound) return 1;
  return std::exp(-std::exp((Alpha - X) / Beta));
}

Real ExtremeValRV::InverseCDF(Real P) {
  return Alpha - Beta * std::log(std::log(1 / P));
}

Real ExtremeValRV::Mean() {
  return Alpha + 0.577216L * Beta;
}

Real ExtremeValRV::Variance() {
  const Real PiBeta = std::numbers::pi_v<Real> * Beta;
  return PiBeta * PiBeta / 6;
}

Real ExtremeValRV::Kurtosis() {
  return 5.4L;
}

void ExtremeValCF(std::unique_ptr<GenericRV>& RV) {
  CatalogueCF<ExtremeValRV>(RV);
}

void ExtremeValDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC) {
  CatalogueDF<ExtremeValRV>(RV, PC);
}

void StartUpExtremeVal() {
  RegisterFamily<ExtremeValRV>(ExtremeValDF, ExtremeValCF);
}

}  // namespace VCatalogue
