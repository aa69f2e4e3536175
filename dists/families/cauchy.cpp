// Cauchy(Location, Scale): Cauchy distribution.
// Algorithms: closed forms (atan, sin and cos at extended precision); no
// moments beyond the 0th: they are reported and given as Unknown, the
// missing-value marker of the measures.

#include "dists/families/cauchy.h"

#include <cmath>
#include <numbers>

#include "units/display.h"

namespace VCatalogue {

CauchyRV::CauchyRV() {
  MyNearlyZero = 1e-4L;
  MyNearlyOne = 1 - MyNearlyZero;
  InversePrecisP = InversePrecisX = 1e-8L;
  IntegralPrecisAbs = IntegralPrecisRel = 1e-4L;
  MyStartStepSize = 0.1L;
  MyMinStepSize = 1e-7L;
  MyMaxSearches = 10000;
  ConstructFamily("RR", {VGenRV::PDFFn, VGenRV::CDFFn, VGenRV::InverseCDFFn, VGenRV::RawMomentFn,
                         VGenRV::CenMomentFn});
}

void CauchyRV::Init(Real NewLocation, Real NewScale) {
  BeginInit();
  if (NewScale <= 0) {
    Reject("Trying to initialize Cauchy distrib. with negative/zero scale.");
    return;
  }
  Location = NewLocation;
  Scale = NewScale;
  OneOverPi = 1 / std::numbers::pi_v<Real>;
  OneOverPiScale = OneOverPi / Scale;
  LowerBound = InverseCDF(MyNearlyZero);
  UpperBound = InverseCDF(MyNearlyOne);
  FinishInit();
}

Real CauchyRV::PDF(Real X) {
  const Real Z = (X - Location) / Scale;
  return OneOverPiScale / (1 + Z * Z);
}

Real CauchyRV::CDF(Real X) {
  return std::atan((X - Location) / Scale) * OneOverPi + 0.5L;
}

Real CauchyRV::MGF(Real) {
  VDisplay::UCDProblem(VDisplay::NoSuchNumber, "MGF does not exist for Cauchy distribution.");
  return 0;
}

Real CauchyRV::InverseCDF(Real P) {
  const Real A = (P - 0.5L) * std::numbers::pi_v<Real>;
  return Location + Scale * std::sin(A) / std::cos(A);
}

Real CauchyRV::RawMoment(std::int16_t I) {
  if (I == 0) return 1;
  VDisplay::UCDProblem(VDisplay::NoSuchNumber, "Raw moments do not exist for Cauchy distribution.");
  return VFloats::Unknown;
}

Real CauchyRV::CenMoment(std::int16_t I) {
  if (I == 0) return 1;
  VDisplay::UCDProblem(VDisplay::NoSuchNumber,
                       "Central moments do not exist for Cauchy distribution.");
  return VFloats::Unknown;
}

void CauchyRV::EstimatesFromMoments(std::int16_t, const VGenRV::RealAr1&, const std::string&) {
  VDisplay::UCDProblem(VDisplay::NoSuchNumber,
                       "Cannot estimate from moments with Cauchy distribution.");
}

void CauchyCF(std::unique_ptr<GenericRV>& RV) {
  CatalogueCF<CauchyRV>(RV);
}

void CauchyDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC) {
  CatalogueDF<CauchyRV>(RV, PC);
}

void StartUpCauchy() {
  RegisterFamily<CauchyRV>(CauchyDF, CauchyCF);
}

}  // namespace VCatalogue
