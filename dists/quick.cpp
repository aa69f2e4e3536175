// Quick(Scale, Shape): F(x) = 1 - 2^(-(x/Scale)^Shape) on x > 0.
// Algorithms: closed forms; RawMoment(k) = Scale^k (ln 2)^(-k/Shape)
// Gamma((k + Shape)/Shape) with GammaFn (six-term Lanczos series, relative
// error about 2e-10); central moments up to the fourth from those of the
// standard Weibull (ClosedMoments), free of the cancellation of the raw
// moments' expansion. The upper bound is found by doubling from 1 until the
// CDF reaches 1 (a capped search, see bound_widening.h).

#include "dists/quick.h"

#include <cmath>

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
  UpperBound = 1;
  const bool Reached = WidenBound(
      UpperBound, [](Real B) { return 2 * B; }, [this](Real B) { return CDF(B); },
      WidenTarget::CDFOne, false, FamilyName);
  LowerBound = InverseCDF(VFloats::NearlyZero);
  UpperBound = InverseCDF(VFloats::VeryNearlyOne);
  FinishInit();
  if (!Reached) VDisplay::UCDResult = VDisplay::PrecisionProblem;
}

Real QuickRV::PDF(Real X) {
  if (X <= 0) return 0;
  const Real YP = vmiscfns::PowerOfPositive(X / Scale, Shape);
  return std::exp2(-YP) * YP * Shape * VFloats::LnTwo / X;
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
