// rPearson(SampleSize); see r_pearson.h for the algorithms and their
// accuracy.

#include "dists/families/r_pearson.h"

#include <cmath>

#include "units/floats.h"
#include "units/misc_fns.h"

namespace VCatalogue {

rPearsonRV::rPearsonRV() {
  GamHalf = vmiscfns::GammaFn(0.5L);
  MyStartStepSize = 1;
  MyMinStepSize = 1;
  ConstructFamily("I", {VGenRV::MeanFn, VGenRV::PDFFn, VGenRV::CDFFn, VGenRV::InverseCDFFn});
}

void rPearsonRV::Init(std::int16_t NewSampleSize) {
  BeginInit();
  if (NewSampleSize < 3) {
    Reject("Tried to initialize r distrib. with sample size < 3.");
    return;
  }
  SampleSize = NewSampleSize;
  DF = SampleSize - 2;
  const Real N = SampleSize;
  LnDensityConstant =
      vmiscfns::LnGammaFn((N - 1) / 2) - vmiscfns::LnGammaFn((N - 2) / 2) - std::log(GamHalf);
  ParentT.Init(DF);
  LowerBound =
      Memo.Get(SampleSize, ParmSetMemo::Lower, [this] { return InverseCDF(VFloats::NearlyZero); });
  UpperBound = -LowerBound;
  FinishInit();
}

Real rPearsonRV::PDF(Real X) {
  if (X <= -1 || X >= 1) return 0;
  const Real N = SampleSize;
  return std::exp(LnDensityConstant + (N - 4) / 2 * std::log1p(-X * X));
}

// Outside (-1, 1), where a fit may ask for it, the CDF is 0 or 1: the
// transform to the t would divide by zero or take the root of a negative
// number there.
Real rPearsonRV::CDF(Real X) {
  if (X <= -1) return 0;
  if (X >= 1) return 1;
  return ParentT.CDF(X * std::sqrt(DF / (1 - X * X)));
}

Real rPearsonRV::InverseCDF(Real P) {
  const Real T = ParentT.InverseCDF(P);
  const Real Ratio = T * T / DF;
  const Real R = std::sqrt(Ratio / (Ratio + 1));
  return T < 0 ? -R : R;
}

Real rPearsonRV::Mean() {
  return 0;
}

Real rPearsonRV::Variance() {
  return Memo.Get(
      SampleSize, ParmSetMemo::Variance, [this] { return GenericRV::Variance(); },
      IntegralPrecisRel);
}

void rPearsonCF(std::unique_ptr<GenericRV>& RV) {
  CatalogueCF<rPearsonRV>(RV);
}

void rPearsonDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC) {
  CatalogueRoundedDF<rPearsonRV>(RV, PC);
}

void StartUprPearson() {
  RegisterFamily<rPearsonRV>(rPearsonDF, rPearsonCF);
}

}  // namespace VCatalogue
