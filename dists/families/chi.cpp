// Chi(df); see chi.h for the algorithms and their accuracy.

#include "dists/families/chi.h"

#include <cmath>

#include "units/display.h"
#include "units/floats.h"
#include "units/misc_fns.h"

namespace VCatalogue {

namespace {

// The doubling of the upper bound stops here even if the CDF never reaches
// 1, far beyond any chi value of practical size.
constexpr Real UpperBoundLimit = 1e2000L;

}  // namespace

ChiRV::ChiRV() {
  ConstructFamily(
      "R", {VGenRV::PDFFn, VGenRV::CDFFn, VGenRV::MeanFn, VGenRV::VarianceFn, VGenRV::RawMomentFn});
}

void ChiRV::Init(Real NewDF) {
  BeginInit();
  if (NewDF <= 0) {
    Reject("Tried to initialize Chi distribution with df <= 0.");
    return;
  }
  DF = NewDF;
  DFM1 = DF - 1;
  HalfDF = DF / 2;
  HalfDFM1 = HalfDF - 1;
  LnGammaHalfDF = vmiscfns::LnGammaFn(HalfDF);
  GammaHalfDF = std::exp(LnGammaHalfDF);
  LnDensityConstant = -(HalfDFM1 * VFloats::LnTwo + LnGammaHalfDF);
  Inv2ToHalfDFM1GammaHalfDF = std::exp(LnDensityConstant);

  LowerBound = 0;
  UpperBound = 4;
  while (CDF(UpperBound) < VFloats::VeryNearlyOne && UpperBound < UpperBoundLimit) {
    UpperBound *= 2;
  }
  LowerBound = InverseCDF(VFloats::VeryNearlyZero);
  UpperBound = InverseCDF(VFloats::VeryNearlyOne);
  FinishInit();
}

// e^(-x^2/2) x^(df-1) / (2^(df/2-1) Gamma(df/2)), formed as one exponential
// so that neither the power nor the constant overflows for large df.
Real ChiRV::PDF(Real X) {
  if (X <= 0) return 0;
  return std::exp(DFM1 * std::log(X) - X * X / 2 + LnDensityConstant);
}

Real ChiRV::CDF(Real X) {
  if (X <= 0) return 0;
  return vmiscfns::GammaIntegral(X * X / 2, HalfDF, LnGammaHalfDF);
}

Real ChiRV::Mean() {
  return RawMoment(1);
}

Real ChiRV::Variance() {
  const Real M = Mean();
  return DF - M * M;
}

// 2^(i/2) Gamma((i + df)/2) / Gamma(df/2).
// Negative powers are left to the numerical integral.
Real ChiRV::RawMoment(std::int16_t I) {
  if (I < 0) return GenericRV::RawMoment(I);
  if (I == 0) return 1;
  return std::exp(I * VFloats::LnTwo / 2 + vmiscfns::LnGammaFn((I + DF) / 2) - LnGammaHalfDF);
}

void ChiCF(std::unique_ptr<GenericRV>& RV) {
  CatalogueCF<ChiRV>(RV);
}

void ChiDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC) {
  CatalogueDF<ChiRV>(RV, PC);
}

void StartUpChi() {
  RegisterFamily<ChiRV>(ChiDF, ChiCF);
}

}  // namespace VCatalogue
