// ExtrVal2(Mu, Scale, K): Frechet distribution.
// Algorithms: closed forms for the density, distribution function and
// quantile (pow, exp and log at extended precision).

#include "dists/extr_val2.h"

#include <cmath>

#include "units/floats.h"

namespace VCatalogue {

ExtremeVal2RV::ExtremeVal2RV() {
  SetPrecisions(1e-8L);
  MyStartStepSize = 0.1L;
  MyMinStepSize = 1e-7L;
  MyMaxSearches = 10000;
  ConstructFamily("RRR", {VGenRV::PDFFn, VGenRV::CDFFn, VGenRV::InverseCDFFn});
}

void ExtremeVal2RV::Init(Real NewMu, Real NewScale, Real NewK) {
  BeginInit();
  if (NewK <= 0) {
    Reject("Trying to initialize ExtrVal2 distrib. with K <= 0.");
    return;
  }
  if (NewScale <= 0) {
    Reject("Trying to initialize ExtrVal2 distrib. with Scale <= 0.");
    return;
  }
  Mu = NewMu;
  Scale = NewScale;
  K = NewK;
  LowerBound = InverseCDF(VFloats::VeryNearlyZero);
  UpperBound = InverseCDF(VFloats::NearlyOne);
  FinishInit();
}

Real ExtremeVal2RV::PDF(Real X) {
  if (X <= LowerBound || X >= UpperBound) return 0;
  const Real Y = (X - Mu) / Scale;
  const Real T = std::pow(Y, -K);
  return T * K * std::exp(-T) / (Y * Scale);
}

Real ExtremeVal2RV::CDF(Real X) {
  if (X <= LowerBound) return 0;
  if (X >= UpperBound) return 1;
  return std::exp(-std::pow((X - Mu) / Scale, -K));
}

Real ExtremeVal2RV::InverseCDF(Real P) {
  return Mu + Scale * std::pow(-std::log(P), -1 / K);
}

void ExtrVal2CF(std::unique_ptr<GenericRV>& RV) {
  CatalogueCF<ExtremeVal2RV>(RV);
}

void ExtrVal2DF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC) {
  CatalogueDF<ExtremeVal2RV>(RV, PC);
}

void StartUpExtrVal2() {
  RegisterFamily<ExtremeVal2RV>(ExtrVal2DF, ExtrVal2CF);
}

}  // namespace VCatalogue
