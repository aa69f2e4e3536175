// SkewNor(Loc, Scale, Shape): skew-normal distribution.
// Algorithms: density from Standard_Normal's PDF and CDF (AS 66, about 1e-9
// absolute); closed-form mean, variance, skewness and kurtosis; the CDF is
// the generic integral of the density and the quantile the generic bisection
// (both to 1e-8), which also set the bounds.

#include "dists/skew_nor.h"

#include <cmath>
#include <numbers>

#include "dists/normal.h"
#include "units/floats.h"
#include "units/misc_fns.h"

namespace VCatalogue {

SkewNorRV::SkewNorRV() {
  SetPrecisions(1e-8L);
  Sqrt2OverPi = std::sqrt(2 / std::numbers::pi_v<Real>);
  ConstructFamily("RRR", {VGenRV::PDFFn, VGenRV::MeanFn, VGenRV::VarianceFn, VGenRV::RawSkewnessFn,
                          VGenRV::KurtosisFn});
}

void SkewNorRV::Init(Real NewLoc, Real NewScale, Real NewShape) {
  BeginInit();
  if (NewScale <= 0) {
    Reject("Trying to initialize SkewNor distrib. with negative/zero standard deviation.");
    return;
  }
  Loc = NewLoc;
  Scale = NewScale;
  Shape = NewShape;
  Delta = Shape / std::sqrt(Shape * Shape + 1);
  Ex = Delta * Sqrt2OverPi;
  VarX = 1 - 2 * Delta * Delta / std::numbers::pi_v<Real>;
  LowerBound = Loc - ZExtreme * Scale;
  UpperBound = Loc + ZExtreme * Scale;
  LowerBound = InverseCDF(VFloats::VeryNearlyZero);
  UpperBound = InverseCDF(VFloats::VeryNearlyOne);
  FinishInit();
}

Real SkewNorRV::PDF(Real X) {
  if (X < LowerBound || X > UpperBound) return 0;
  const Real Z = (X - Loc) / Scale;
  return (2 / Scale) * Standard_Normal->PDF(Z) * Standard_Normal->CDF(Shape * Z);
}

Real SkewNorRV::Mean() {
  return Loc + Sqrt2OverPi * Scale * Delta;
}

Real SkewNorRV::Variance() {
  return VarX * Scale * Scale;
}

Real SkewNorRV::RawSkewness() {
  const Real C3 = (4 - std::numbers::pi_v<Real>) / 2 * Ex * Ex * Ex;
  if (C3 == 0) return 0;
  const Real Root = vmiscfns::PowerOf(std::fabs(C3), VFloats::OneThird);
  return Scale * (C3 > 0 ? Root : -Root);
}

Real SkewNorRV::Kurtosis() {
  return 2 * (std::numbers::pi_v<Real> - 3) * (Ex * Ex * Ex * Ex) / (VarX * VarX) + 3;
}

void SkewNorCF(std::unique_ptr<GenericRV>& RV) {
  CatalogueCF<SkewNorRV>(RV);
}

void SkewNorDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC) {
  CatalogueDF<SkewNorRV>(RV, PC);
}

void StartUpSkewNor() {
  RegisterFamily<SkewNorRV>(SkewNorDF, SkewNorCF);
}

}  // namespace VCatalogue
