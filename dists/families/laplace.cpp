// LaPlace(Location, Scale): Laplace distribution.
// Algorithms: closed forms (exp and log at extended precision).

#include "dists/families/laplace.h"

#include <cmath>

namespace VCatalogue {

LaPlaceRV::LaPlaceRV() {
  // Quantiles 1e-8 and 1 - 1e-8 mark the ends of the support, and InverseCDF also clamps its
  // probability to them, so every quantile stays finite.
  SetPrecisions(1e-8L);
  MyNearlyZero = 1e-8L;
  MyNearlyOne = 1 - MyNearlyZero;
  ConstructFamily("RR", {VGenRV::PDFFn, VGenRV::CDFFn, VGenRV::InverseCDFFn, VGenRV::MeanFn,
                         VGenRV::VarianceFn, VGenRV::RawSkewnessFn, VGenRV::KurtosisFn, VGenRV::CenMomentFn});
}

void LaPlaceRV::Init(Real NewLocation, Real NewScale) {
  BeginInit();
  if (NewScale <= 0) {
    Reject("Trying to initialize Laplace distrib. with negative/zero scale.");
    return;
  }
  Location = NewLocation;
  Scale = NewScale;
  // Precomputed once per parameter set so that PDF needs only one exp and one product.
  OneOverTwoScale = 0.5L / Scale;
  // At P = 1e-8 the quantile is Location + Scale ln(2e-8), about Location - 17.7 Scale; the upper
  // bound lies the same distance above Location.
  LowerBound = InverseCDF(MyNearlyZero);
  UpperBound = InverseCDF(MyNearlyOne);
  FinishInit();
}

Real LaPlaceRV::PDF(Real X) {
  return std::exp(-std::fabs(X - Location) / Scale) * OneOverTwoScale;
}

Real LaPlaceRV::CDF(Real X) {
  const Real D = (X - Location) / Scale;
  // Both branches give 0.5 at X = Location, so the function is continuous where they meet.
  if (X <= Location) return std::exp(D) / 2;
  return 1 - std::exp(-D) / 2;
}

Real LaPlaceRV::InverseCDF(Real P) {
  P = std::fmin(std::fmax(P, MyNearlyZero), MyNearlyOne);
  const Real S = P > 0.5L ? 1 : -1;
  // S picks the half of the distribution. For P = 0.75, S = 1 and ln(1 - 0.5) = -0.693, so the
  // result is Location + 0.693 Scale.
  return Location - Scale * S * std::log(1 - (2 * P - 1) * S);
}

Real LaPlaceRV::Mean() {
  return Location;
}
Real LaPlaceRV::Variance() {
  return 2 * Scale * Scale;
}
Real LaPlaceRV::RawSkewness() {
  return 0;
}
Real LaPlaceRV::Kurtosis() {
  return 6;
}

// k! Scale^k for even k, 0 for odd k (Johnson, Kotz and Balakrishnan,
// vol. 2, 2nd ed., 24.3).
Real LaPlaceRV::CenMoment(std::int16_t I) {
  // Odd orders vanish because the density is symmetric about Location.
  if (I % 2 == 1) return 0;
  Real Result = 1;
  // The product is I! Scale^I, for example 24 Scale^4 at I = 4; an empty loop returns 1 at I = 0.
  for (std::int16_t J = 1; J <= I; ++J) Result *= J * Scale;
  return Result;
}

void LaPlaceCF(std::unique_ptr<GenericRV>& RV) {
  CatalogueCF<LaPlaceRV>(RV);
}

void LaPlaceDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC) {
  CatalogueDF<LaPlaceRV>(RV, PC);
}

void StartUpLaPlace() {
  RegisterFamily<LaPlaceRV>(LaPlaceDF, LaPlaceCF);
}

}  // namespace VCatalogue
