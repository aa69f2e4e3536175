// NakaRushton(Scale): F(x) = s/(s + 1), s = (x Scale)^2, on x > 0.
// Algorithms: closed forms only (rational functions and one square root).

#include "dists/families/naka_rushton.h"

#include <cmath>
#include <numbers>

#include "dists/closed_moments.h"
#include "units/floats.h"

namespace VCatalogue {

// Precision 1e-8; one real parameter, Scale.
NakaRusRV::NakaRusRV() {
  SetPrecisions(1e-8L);
  ConstructFamily("R", {VGenRV::PDFFn, VGenRV::CDFFn, VGenRV::InverseCDFFn, VGenRV::MeanFn, VGenRV::VarianceFn, VGenRV::CenMomentFn});
}

// Initialized is cleared and a Scale <= 0 is rejected before BeginInit runs. ScaleSqr must be set
// before the call to InverseCDF that sets UpperBound. That call passes exactly NearlyOne, so the
// early return in InverseCDF is not taken.
void NakaRusRV::Init(Real NewScale) {
  Initialized = false;
  if (NewScale <= 0) {
    Reject("Trying to initialize Naka-Rushton distrib. with Scale <= 0.");
    return;
  }
  Scale = NewScale;
  ScaleSqr = Scale * Scale;
  BeginInit();
  LowerBound = 0;
  UpperBound = InverseCDF(VFloats::NearlyOne);
  FinishInit();
}

Real NakaRusRV::PDF(Real X) {
  if (X <= 0) return 0;
  // The derivative of S/(S + 1) with S = (X Scale)^2 is 2 X Scale^2/(1 + S)^2.
  const Real Denominator = 1 + (X * Scale) * (X * Scale);
  return 2 * X * ScaleSqr / (Denominator * Denominator);
}

Real NakaRusRV::CDF(Real X) {
  if (X <= 0) return 0;
  // At X = 1/Scale, S = 1 and the CDF is 0.5: the median.
  const Real S = (X * Scale) * (X * Scale);
  return S / (S + 1);
}

Real NakaRusRV::InverseCDF(Real P) {
  // Above NearlyOne the quantile is held at UpperBound, so P = 1 never divides by 1 - P = 0.
  if (P > VFloats::NearlyOne) return UpperBound;
  // Solving P = S/(S + 1) gives S = P/(1 - P) and X = sqrt(S)/Scale. For example, P = 0.8 gives S
  // = 4 and X = 2/Scale.
  return std::sqrt(P / ((1 - P) * ScaleSqr));
}

Real NakaRusRV::Mean() {
  return std::numbers::pi_v<Real> / (2 * Scale);
}

// The k-th moment of the log-logistic with shape 2 exists for k < 2 only.
Real NakaRusRV::Variance() {
  return ClosedMoments::NoMoment();
}

Real NakaRusRV::CenMoment(std::int16_t I) {
  if (I == 0) return 1;
  if (I == 1) return 0;
  return ClosedMoments::NoMoment();
}

void NakaRushtonCF(std::unique_ptr<GenericRV>& RV) {
  CatalogueCF<NakaRusRV>(RV);
}

void NakaRushtonDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC) {
  CatalogueDF<NakaRusRV>(RV, PC);
}

void StartUpNakaRushton() {
  RegisterFamily<NakaRusRV>(NakaRushtonDF, NakaRushtonCF);
}

}  // namespace VCatalogue
