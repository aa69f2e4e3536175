// ChiSquare(df); see chi_square.h for the algorithms and their accuracy.

#include "dists/families/chi_square.h"

#include <cmath>

#include "dists/closed_moments.h"
#include "units/display.h"
#include "units/floats.h"
#include "units/misc_fns.h"

namespace VCatalogue {

namespace {

constexpr Real TwoSqrtTwo = 2.8284271247461903L;
// The doubling of the upper bound stops here even if the CDF never reaches 1,
// far beyond any chi-square value of practical size.
constexpr Real UpperBoundLimit = 1e4000L;

}  // namespace

ChiSquareRV::ChiSquareRV() {
  SetPrecisions(1e-8L);
  MyStartStepSize = 0.1L;
  MyMinStepSize = 1e-7L;
  MyMaxSearches = 10000;
  ConstructFamily("R", {VGenRV::PDFFn, VGenRV::CDFFn, VGenRV::MeanFn, VGenRV::VarianceFn,
                        VGenRV::RawMomentFn, VGenRV::RelSkewnessFn, VGenRV::KurtosisFn, VGenRV::CenMomentFn});
}

void ChiSquareRV::Init(Real NewDF) {
  BeginInit();
  if (NewDF <= 0) {
    Reject("Tried to initialize ChiSquare distribution with df <= 0.");
    return;
  }
  VDisplay::UCDResult = VDisplay::OK;
  DF = NewDF;
  HalfDF = DF / 2;
  HalfDFM1 = HalfDF - 1;
  GammaHalfDF = vmiscfns::GammaFn(HalfDF);
  // From the log-gamma, so that the constants stay finite for large df
  // where the gamma function itself overflows.
  LnGammaHalfDF = vmiscfns::LnGammaFn(HalfDF);
  Inv2ToHalfDFGammaHalfDF = std::exp(-(HalfDF * VFloats::LnTwo + LnGammaHalfDF));
  IntegralPrecisAbs = IntegralPrecisRel = 1e-8L;

  LowerBound = 0;
  UpperBound = 4;
  while (CDF(UpperBound) < VFloats::VeryNearlyOne && UpperBound < UpperBoundLimit) {
    UpperBound *= 2;
  }
  if (DF <= 1) {
    LowerBound = 1e-8L;
    UpperBound = 18;
    IntegralPrecisAbs = IntegralPrecisRel = 0.001L;
  } else if (DF <= 10) {
    LowerBound = InverseCDF(VFloats::NearlyZero);
    UpperBound = InverseCDF(VFloats::NearlyOne);
  }
  FinishInit();
}

Real ChiSquareRV::PDF(Real X) {
  return std::exp(-X / 2) * Inv2ToHalfDFGammaHalfDF * vmiscfns::PowerOf(X, HalfDFM1);
}

Real ChiSquareRV::CDF(Real X) {
  // Below the support the probability is 0; the incomplete gamma ratio would
  // report a negative argument as an error.
  if (X <= 0) return 0;
  return vmiscfns::GammaIntegral(X / 2, HalfDF, LnGammaHalfDF);
}

Real ChiSquareRV::MGF(Real Theta) {
  if (Theta < 0.5L) return vmiscfns::PowerOf(1 - 2 * Theta, -DF / 2);
  VDisplay::UCDProblem(VDisplay::NoSuchNumber, "MGF of ChiSquare only defined for theta<.5.");
  return 0;
}

Real ChiSquareRV::RawMoment(std::int16_t I) {
  // The product formula holds for non-negative powers only; negative ones
  // are left to the numerical integral.
  if (I < 0) return GenericRV::RawMoment(I);
  Real Product = 1;
  for (std::int16_t J = 1; J <= I; ++J) Product *= DF + 2 * (J - 1);
  return Product;
}

Real ChiSquareRV::Mean() {
  return DF;
}
Real ChiSquareRV::Variance() {
  return 2 * DF;
}
Real ChiSquareRV::RelSkewness() {
  return std::sqrt(1 / DF) * TwoSqrtTwo;
}
Real ChiSquareRV::Kurtosis() {
  return 12 / DF + 3;
}

// 2 df, 8 df and 12 df (df + 4) (Johnson, Kotz and Balakrishnan, vol. 1,
// 2nd ed., 18.3), free of the cancellation of the raw moments' expansion.
Real ChiSquareRV::CenMoment(std::int16_t I) {
  switch (I) {
    case 0:
      return 1;
    case 1:
      return 0;
    case 2:
      return 2 * DF;
    case 3:
      return 8 * DF;
    case 4:
      return 12 * DF * (DF + 4);
    default:
      return GenericRV::CenMoment(I);
  }
}

void ChiSquareCF(std::unique_ptr<GenericRV>& RV) {
  CatalogueCF<ChiSquareRV>(RV);
}

void ChiSquareDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC) {
  CatalogueDF<ChiSquareRV>(RV, PC);
}

void StartUpChiSquare() {
  RegisterFamily<ChiSquareRV>(ChiSquareDF, ChiSquareCF);
}

}  // namespace VCatalogue
