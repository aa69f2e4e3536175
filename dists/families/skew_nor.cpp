// SkewNor(Loc, Scale, Shape): skew-normal distribution.
// Algorithms: density from Standard_Normal's PDF and CDF (AS 66, about 1e-9
// absolute); closed-form mean, variance, skewness, kurtosis and central
// moments up to the fourth (Azzalini, 1985); the CDF is Phi(z) - 2 T(z,
// Shape) with Owen's T function (Owen, 1956) by the method of Patefield and
// Tandy (2000), about 1e-16 absolute, and Phi from erfc; the quantile is the generic bisection (to
// 1e-8). The bounds come from the normal tails: the density is at most
// 2 phi(z)/Scale, so each tail holds at most twice the normal's.

#include "dists/families/skew_nor.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "dists/families/normal.h"
#include "dists/owens_t.h"
#include "units/floats.h"
#include "units/misc_fns.h"

namespace VCatalogue {

namespace {

Real NormalCDF(Real Z) {
  return std::erfc(-Z / std::numbers::sqrt2_v<Real>) / 2;
}

// The z beyond which twice the normal tail probability is below P: the
// root of 2 phi(z)/z = P, which bounds 2 (1 - Phi(z)) from above (Mills'
// ratio, 1 - Phi(z) < phi(z)/z for z > 0), found by fixed-point steps on
// z^2 = -2 ln(P z sqrt(2 pi)/2), which converge in a few steps.
Real TailZ(Real P) {
  const Real Sqrt2Pi = std::sqrt(2 * std::numbers::pi_v<Real>);
  Real Z = 1;
  for (int Step = 0; Step < 50; ++Step) {
    const Real Next = std::sqrt(-2 * std::log(P * Z * Sqrt2Pi / 2));
    if (std::fabs(Next - Z) < 1e-12L) return Next;
    Z = Next;
  }
  return Z;
}

}  // namespace

SkewNorRV::SkewNorRV() {
  SetPrecisions(1e-8L);
  Sqrt2OverPi = std::sqrt(2 / std::numbers::pi_v<Real>);
  ConstructFamily("RRR", {VGenRV::PDFFn, VGenRV::MeanFn, VGenRV::VarianceFn, VGenRV::RawSkewnessFn,
                          VGenRV::KurtosisFn, VGenRV::CDFFn, VGenRV::CenMomentFn});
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
  // Beyond these bounds each tail holds less than VeryNearlyZero, whatever
  // the Shape: a bracket of the quantiles at VeryNearlyZero and
  // VeryNearlyOne without the two numerical quantile searches, which at
  // every search step cost ten times the criterion itself.
  static const Real Tail = TailZ(VFloats::VeryNearlyZero);
  LowerBound = Loc - Tail * Scale;
  UpperBound = Loc + Tail * Scale;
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

Real SkewNorRV::CDF(Real X) {
  if (X <= LowerBound) return 0;
  if (X >= UpperBound) return 1;
  const Real Z = (X - Loc) / Scale;
  // Far in the light tail the difference is rounding of either sign.
  return std::clamp(NormalCDF(Z) - 2 * OwensT(Z, Shape), Real{0}, Real{1});
}

// The third central moment of the described skewness and the fourth of the
// described kurtosis, Scale^4 (2 (pi - 3) Ex^4 + 3 VarX^2) (Azzalini, Scand.
// J. Statist. 12, 1985).
Real SkewNorRV::CenMoment(std::int16_t I) {
  const Real Pi = std::numbers::pi_v<Real>;
  const Real Ex2 = Ex * Ex;
  const Real S2 = Scale * Scale;
  switch (I) {
    case 0:
      return 1;
    case 1:
      return 0;
    case 2:
      return Variance();
    case 3:
      return S2 * Scale * (4 - Pi) / 2 * Ex2 * Ex;
    case 4:
      return S2 * S2 * (2 * (Pi - 3) * Ex2 * Ex2 + 3 * VarX * VarX);
    default:
      return GenericRV::CenMoment(I);
  }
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
