// ExtrVal2(Mu, Scale, K): Frechet distribution.
// Algorithms: closed forms for the density, distribution function and
// quantile (exp and log at extended precision); mean and central moments up
// to the fourth through the gamma function (ClosedMoments).

#include "dists/families/extr_val2.h"

#include <cmath>

#include "dists/closed_moments.h"
#include "units/floats.h"
#include "units/misc_fns.h"

namespace VCatalogue {

ExtremeVal2RV::ExtremeVal2RV() {
  SetPrecisions(1e-8L);
  MyStartStepSize = 0.1L;
  MyMinStepSize = 1e-7L;
  MyMaxSearches = 10000;
  ConstructFamily("RRR", {VGenRV::PDFFn, VGenRV::CDFFn, VGenRV::InverseCDFFn, VGenRV::MeanFn,
                          VGenRV::CenMomentFn});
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
  const Real T = vmiscfns::PowerOfPositive(Y, -K);
  return T * K * std::exp(-T) / (Y * Scale);
}

Real ExtremeVal2RV::CDF(Real X) {
  if (X <= LowerBound) return 0;
  if (X >= UpperBound) return 1;
  return std::exp(-vmiscfns::PowerOfPositive((X - Mu) / Scale, -K));
}

Real ExtremeVal2RV::InverseCDF(Real P) {
  return Mu + Scale * vmiscfns::PowerOfPositive(-std::log(P), -1 / K);
}

// With W = Y^-K standard exponential, Y = W^(-1/K): the extreme-value
// variable of ClosedMoments with Epsilon = 1/K, times Epsilon.
Real ExtremeVal2RV::Mean() {
  const Real M = ClosedMoments::ExtremeValueMean(1 / K);
  if (ClosedMoments::IsUnknown(M)) return M;
  return Mu + Scale * (1 + M / K);
}

Real ExtremeVal2RV::CenMoment(std::int16_t I) {
  if (I > 4) return GenericRV::CenMoment(I);
  const Real C = ClosedMoments::ExtremeValueCentral(1 / K, I);
  if (ClosedMoments::IsUnknown(C)) return C;
  return C * std::pow(Scale / K, static_cast<Real>(I));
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
