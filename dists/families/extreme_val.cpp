// ExtremeVal(Alpha, Beta): Gumbel (largest extreme value) distribution.
// Algorithms: closed forms; the mean uses Euler's constant rounded to
// 0.577216; the central moments up to the fourth are exact (Apery's constant
// zeta(3) in the third).

#include "dists/families/extreme_val.h"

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
                         VGenRV::KurtosisFn, VGenRV::CenMomentFn});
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

Real ExtremeValRV::CenMoment(std::int16_t I) {
  // zeta(3), Apery's constant.
  constexpr Real Zeta3 = 1.202056903159594285399738161511449990765L;
  const Real Pi = std::numbers::pi_v<Real>;
  const Real B2 = Beta * Beta;
  switch (I) {
    case 0:
      return 1;
    case 1:
      return 0;
    case 2:
      return Pi * Pi * B2 / 6;
    case 3:
      return 2 * Zeta3 * B2 * Beta;
    case 4:
      return 3 * Pi * Pi * Pi * Pi * B2 * B2 / 20;
    default:
      return GenericRV::CenMoment(I);
  }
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
