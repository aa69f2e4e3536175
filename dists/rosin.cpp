// Rosin(Dm, p): Rosin-Rammler distribution.
// Algorithms: closed-form distribution function; density by the generic
// forward difference (step 1e-8), quantile by the generic bisection, moments
// by the generic integrals.

#include "dists/rosin.h"

#include <cmath>

#include "units/floats.h"

namespace VCatalogue {

RosinRV::RosinRV() {
  IntegralPrecisAbs = IntegralPrecisRel = 1e-12L;
  InversePrecisP = InversePrecisX = 1e-15L;
  ConstructFamily("RR", {VGenRV::CDFFn});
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
  return 1 - std::exp(-std::pow(X / Dm, Power));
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
