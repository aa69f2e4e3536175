// Quick(Scale, Shape): F(x) = 1 - 2^(-(x/Scale)^Shape) on x > 0.
// Algorithms: closed forms; RawMoment(k) = Scale^k (ln 2)^(-k/Shape)
// Gamma((k + Shape)/Shape) with GammaFn (six-term Lanczos series, relative
// error about 2e-10); central moments up to the fourth from those of the
// standard Weibull (ClosedMoments), free of the cancellation of the raw
// moments' expansion. The upper bound is found by doubling from 1 until the
// CDF reaches 1 (a capped search, see bound_widening.h).

#include "dists/families/quick.h"

#include <cmath>
#include <limits>

#include "dists/bound_widening.h"
#include "dists/closed_moments.h"
#include "units/floats.h"
#include "units/misc_fns.h"

namespace VCatalogue {

QuickRV::QuickRV() {
  ConstructFamily("RR", {VGenRV::PDFFn, VGenRV::CDFFn, VGenRV::InverseCDFFn, VGenRV::RawMomentFn,
                         VGenRV::CenMomentFn});
}

void QuickRV::Init(Real NewScale, Real NewShape) {
  BeginInit();
  if (NewScale <= 0) {
    Reject("Trying to initialize Quick distrib. with nonpositive scale");
    return;
  }
  if (NewShape <= 0) {
    Reject("Trying to initialize Quick distrib. with nonpositive Shape");
    return;
  }
  Scale = NewScale;
  Shape = NewShape;
  LowerBound = 0;
  UpperBound = FirstDoublingToTry();
  const bool Reached = WidenBound(
      UpperBound, [](Real B) { return 2 * B; }, [this](Real B) { return CDF(B); },
      WidenTarget::CDFOne, false, FamilyName);
  LowerBound = InverseCDF(VFloats::NearlyZero);
  UpperBound = InverseCDF(VFloats::VeryNearlyOne);
  FinishInit();
  if (!Reached) VDisplay::UCDResult = VDisplay::PrecisionProblem;
}

// The doubling of the upper bound from 1 stops at the first power of two
// where the CDF rounds to 1, near Scale 65^(1/Shape) (2^-y below half a unit
// in the last place of 1). With a shape near 0, as a fit that runs off
// toward it has, that point lies beyond the extended range and the doubling
// took 16 000 steps at every evaluation. It now starts one power of two
// below that point, stepped down while the CDF is already 1 there, so that
// it ends where the doubling from 1 ended, in a few steps.
Real QuickRV::FirstDoublingToTry() {
  constexpr int LargestExponent = std::numeric_limits<Real>::max_exponent - 1;
  const Real Log2Point = std::log2(Scale) + std::log2(Real{65}) / Shape;
  int K = 0;
  if (Log2Point >= LargestExponent) {
    K = LargestExponent;
  } else if (Log2Point > 1) {
    K = static_cast<int>(Log2Point) - 1;
  }
  while (K > 0 && CDF(std::ldexp(Real{1}, K - 1)) >= 1) --K;
  return std::ldexp(Real{1}, K);
}

Real QuickRV::PDF(Real X) {
  if (X <= 0) return 0;
  const Real YP = vmiscfns::PowerOfPositive(X / Scale, Shape);
  // Far above a steep shape's threshold YP overflows, and 0 times infinity
  // would be no number where the density is 0.
  const Real Survival = std::exp2(-YP);
  if (Survival == 0) return 0;
  return Survival * YP * Shape * VFloats::LnTwo / X;
}

Real QuickRV::CDF(Real X) {
  if (X <= 0) return 0;
  return 1 - 1 / std::exp2(vmiscfns::PowerOfPositive(X / Scale, Shape));
}

Real QuickRV::InverseCDF(Real P) {
  if (P <= VFloats::VeryNearlyZero) return LowerBound;
  if (P >= VFloats::VeryNearlyOne) return UpperBound;
  return Scale * std::exp(std::log(-std::log(1 - P) / VFloats::LnTwo) / Shape);
}

Real QuickRV::RawMoment(std::int16_t I) {
  return std::pow(Scale, static_cast<Real>(I)) * std::pow(VFloats::LnTwo, -I / Shape) *
         vmiscfns::GammaFn((I + Shape) / Shape);
}

Real QuickRV::CenMoment(std::int16_t I) {
  if (I > 4) return GenericRV::CenMoment(I);
  const Real C = ClosedMoments::WeibullCentral(Shape, I);
  if (ClosedMoments::IsUnknown(C)) return C;
  const Real WeibullScale = Scale * std::pow(VFloats::LnTwo, -1 / Shape);
  return C * std::pow(WeibullScale, static_cast<Real>(I));
}

void QuickCF(std::unique_ptr<GenericRV>& RV) {
  CatalogueCF<QuickRV>(RV);
}

void QuickDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC) {
  CatalogueDF<QuickRV>(RV, PC);
}

void StartUpQuick() {
  RegisterFamily<QuickRV>(QuickDF, QuickCF);
}

}  // namespace VCatalogue
