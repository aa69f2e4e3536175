// Weibull(Scale, Power, Origin): three-parameter Weibull distribution.
// Algorithms: closed forms; mean and variance use GammaFn (six-term Lanczos
// series, relative error about 2e-10); Random is Origin + Scale * E^(1/Power)
// with E a Standard_Exponential deviate.

#include "dists/weibull.h"

#include <cmath>

#include "dists/exponential.h"
#include "units/floats.h"
#include "units/misc_fns.h"

namespace VCatalogue {

WeibullRV::WeibullRV() {
  ConstructFamily("RRR", {VGenRV::RandomFn, VGenRV::PDFFn, VGenRV::CDFFn, VGenRV::InverseCDFFn,
                          VGenRV::MeanFn, VGenRV::VarianceFn});
}

void WeibullRV::Init(Real NewScale, Real NewPower, Real NewOrigin) {
  BeginInit();
  if (NewScale <= 0 || NewPower <= 0) {
    Reject("Tried to initialize Weibull with Scale &/or Power <= 0.");
    return;
  }
  ScaleParm = NewScale;
  // Outside these powers the closed forms lose all precision; the clamp is
  // silent and shows in the name.
  PowerParm = std::fmin(std::fmax(NewPower, SmallestPower), LargestPower);
  OriginParm = NewOrigin;
  InvPowerParm = 1 / PowerParm;
  UpperBound = InverseCDF(VFloats::NearlyOne);
  LowerBound = InverseCDF(VFloats::VeryNearlyZero);
  FinishInit();
}

Real WeibullRV::Random() {
  return OriginParm + ScaleParm * std::pow(Standard_Exponential->Random(), InvPowerParm);
}

Real WeibullRV::PDF(Real X) {
  if (X <= LowerBound || X >= UpperBound) return 0;
  const Real Y = (X - OriginParm) / ScaleParm;
  const Real YToPMinus1 = std::pow(Y, PowerParm - 1);
  return (PowerParm / ScaleParm) * YToPMinus1 * std::exp(-Y * YToPMinus1);
}

Real WeibullRV::CDF(Real X) {
  if (X <= LowerBound) return 0;
  if (X >= UpperBound) return 1;
  const Real Y = (X - OriginParm) / ScaleParm;
  return 1 - std::exp(-std::pow(Y, PowerParm));
}

Real WeibullRV::InverseCDF(Real P) {
  return OriginParm + ScaleParm * std::pow(-std::log(1 - P), InvPowerParm);
}

Real WeibullRV::Mean() {
  return OriginParm + ScaleParm * vmiscfns::GammaFn(InvPowerParm + 1);
}

Real WeibullRV::Variance() {
  const Real G1 = vmiscfns::GammaFn(InvPowerParm + 1);
  return (vmiscfns::GammaFn(2 * InvPowerParm + 1) - G1 * G1) * ScaleParm * ScaleParm;
}

void WeibullCF(std::unique_ptr<GenericRV>& RV) {
  CatalogueCF<WeibullRV>(RV);
}

void WeibullDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC) {
  CatalogueDF<WeibullRV>(RV, PC);
}

void StartUpWeibull() {
  RegisterFamily<WeibullRV>(WeibullDF, WeibullCF);
}

}  // namespace VCatalogue
