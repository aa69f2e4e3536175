// Rosin(Dm, p): Rosin-Rammler distribution.
// Algorithms: closed-form distribution function; mean and central moments up
// to the fourth in closed form through the gamma function at extended
// precision (those of the Weibull with origin 0, see ClosedMoments); density
// by the generic forward difference (step 1e-8), quantile by the generic
// bisection, higher moments by the generic integrals.

#include "dists/families/rosin.h"

#include <cmath>

#include "dists/closed_moments.h"
#include "units/floats.h"
#include "units/misc_fns.h"

namespace VCatalogue {

RosinRV::RosinRV() {
  IntegralPrecisAbs = IntegralPrecisRel = 1e-12L;
  InversePrecisP = InversePrecisX = 1e-15L;
  ConstructFamily("RR", {VGenRV::CDFFn, VGenRV::MeanFn, VGenRV::CenMomentFn});
}

void RosinRV::Init(Real NewDm, Real NewPower) {
  BeginInit();
  if (NewDm <= 0) {
    Reject("Trying to initialize Rosin distrib. with Dm <= 0");
    return;
  }
  if (NewPower <= 0) {
    Reject("Trying to initialize Rosin distrib. with Power <= 0");
    return;
  }
  Dm = NewDm;
  Power = NewPower;
  LowerBound = 0;
  UpperBound = Dm * std::pow(-std::log(VFloats::VeryNearlyZero), 1 / Power);
  FinishInit();
}

Real RosinRV::CDF(Real X) {
  if (X <= LowerBound) return 0;
  if (X >= UpperBound) return 1;
  return 1 - std::exp(-vmiscfns::PowerOfPositive(X / Dm, Power));
}

Real RosinRV::Mean() {
  return Dm * std::tgamma(1 + 1 / Power);
}

Real RosinRV::CenMoment(std::int16_t I) {
  if (I > 4) return GenericRV::CenMoment(I);
  const Real C = ClosedMoments::WeibullCentral(Power, I);
  if (ClosedMoments::IsUnknown(C)) return C;
  return C * std::pow(Dm, static_cast<Real>(I));
}

void RosinCF(std::unique_ptr<GenericRV>& RV) {
  CatalogueCF<RosinRV>(RV);
}

void RosinDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC) {
  CatalogueDF<RosinRV>(RV, PC);
}

void StartUpRosin() {
  RegisterFamily<RosinRV>(RosinDF, RosinCF);
}

}  // namespace VCatalogue
