// Triangular(Min, Max): symmetric triangular distribution.
// Algorithms: closed forms (square roots for the quantile); Random uses two
// uniform deviates of the current generator, in that order.

#include "dists/families/triangular.h"

#include <cmath>
#include <limits>

#include "dists/closed_moments.h"
#include "units/dat2str.h"
#include "units/display.h"
#include "units/random.h"

namespace VCatalogue {

TriangularRV::TriangularRV() {
  ConstructFamily(
      "RR", {VGenRV::RandomFn, VGenRV::PDFFn, VGenRV::CDFFn, VGenRV::InverseCDFFn, VGenRV::MeanFn,
             VGenRV::VarianceFn, VGenRV::RawSkewnessFn, VGenRV::KurtosisFn, VGenRV::CenMomentFn});
}

void TriangularRV::Init(Real NewMin, Real NewMax) {
  BeginInit();
  if (NewMin >= NewMax) {
    Reject("Trying to initialize Triangular distrib. with Min >= Max.");
    return;
  }
  Min = NewMin;
  Max = NewMax;
  Center = (Max + Min) / 2;
  // The density slope on each side, chosen so the peak density at Center is HeightFac*(Center -
  // Min) = 2/(Max - Min) and the area is 1; for Min 0, Max 4 it is 0.25, with a peak of 0.5.
  HeightFac = 4 / ((Max - Min) * (Max - Min));
  LowerBound = Min;
  UpperBound = Max;
  FinishInit();
}

void TriangularRV::ListToParms(ParameterSet& PS) {
  Real NewMin = Min;
  Real NewMax = Max;
  // Min is read before Max because the Max conversion depends on NewMin; a parameter that does not
  // vary keeps its current value.
  if (PS.ParmVaries()) NewMin = PS.ListToReal();
  if (PS.ParmVaries()) NewMax = PS.ListToGT(NewMin);
  Init(NewMin, NewMax);
}

Real TriangularRV::Random() {
  const Real U1 = VRandom::CurrentRNG->RealRNG();
  const Real U2 = VRandom::CurrentRNG->RealRNG();
  // U1 - U2 is triangular on [-1, 1] with its peak at 0, so scaling it by the half-width gives the
  // target; for Min 0, Max 4, U1 0.9 and U2 0.1 give 2 + 0.8*2 = 3.6.
  return Center + (U1 - U2) * (Center - Min);
}

Real TriangularRV::PDF(Real X) {
  if (X <= Min || X >= Max) return 0;
  if (X <= Center) return (X - Min) * HeightFac;
  return (Max - X) * HeightFac;
}

Real TriangularRV::CDF(Real X) {
  if (X <= Min) return 0;
  if (X >= Max) return 1;
  const Real F = PDF(X);
  // The area of the triangle with base X - Min and height PDF(X); for Min 0, Max 4, X 1 this is
  // 0.5*1*0.25 = 0.125.
  if (X <= Center) return 0.5L * (X - Min) * F;
  return 1 - 0.5L * (Max - X) * F;
}

Real TriangularRV::InverseCDF(Real P) {
  if (P < 0 || P > 1) {
    VDisplay::UCDProblem(VDisplay::IllegalProbability,
                         "Requested TriangularRV.InverseCDF of P = " + UDat2Str::RealToStr(P));
    return std::numeric_limits<Real>::quiet_NaN();
  }
  // Solves P = HeightFac*(X - Min)^2/2 for X; P 0.125 with HeightFac 0.25 gives 1, and P 0.5 gives
  // Center.
  if (P <= 0.5L) return Min + std::sqrt(2 * P / HeightFac);
  return Max - std::sqrt(2 * (1 - P) / HeightFac);
}

Real TriangularRV::Mean() {
  return Center;
}
Real TriangularRV::Variance() {
  return (Max - Min) * (Max - Min) / 24;
}
Real TriangularRV::RawSkewness() {
  return 0;
}
Real TriangularRV::Kurtosis() {
  return 2.4L;
}

// Range^2/24, 0 and Range^4/240, Range = Max - Min: the variance and the
// kurtosis 2.4 above.
Real TriangularRV::CenMoment(std::int16_t I) {
  const Real R2 = (Max - Min) * (Max - Min);
  switch (I) {
    case 0:
      return 1;
    case 1:
    case 3:
      return 0;
    case 2:
      return R2 / 24;
    case 4:
      // Dividing by the squared variance gives (1/240)*576 = 2.4, the Kurtosis value.
      return R2 * R2 / 240;
    default:
      return GenericRV::CenMoment(I);
  }
}

void TriangularCF(std::unique_ptr<GenericRV>& RV) {
  CatalogueCF<TriangularRV>(RV);
}

void TriangularDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC) {
  CatalogueDF<TriangularRV>(RV, PC);
}

void StartUpTriangular() {
  RegisterFamily<TriangularRV>(TriangularDF, TriangularCF);
}

}  // namespace VCatalogue
