// Triangular(Min, Max): symmetric triangular distribution.
// Algorithms: closed forms (square roots for the quantile); Random uses two
// uniform deviates of the current generator, in that order.

#include "dists/triangular.h"

#include <cmath>
#include <limits>

#include "units/dat2str.h"
#include "units/display.h"
#include "units/random.h"

namespace VCatalogue {

TriangularRV::TriangularRV() {
  ConstructFamily(
      "RR", {VGenRV::RandomFn, VGenRV::PDFFn, VGenRV::CDFFn, VGenRV::InverseCDFFn, VGenRV::MeanFn,
             VGenRV::VarianceFn, VGenRV::RawSkewnessFn, VGenRV::KurtosisFn});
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
  HeightFac = 4 / ((Max - Min) * (Max - Min));
  LowerBound = Min;
  UpperBound = Max;
  FinishInit();
}

void TriangularRV::ListToParms(ParameterSet& PS) {
  Real NewMin = Min;
  Real NewMax = Max;
  if (PS.ParmVaries()) NewMin = PS.ListToReal();
  if (PS.ParmVaries()) NewMax = PS.ListToGT(NewMin);
  Init(NewMin, NewMax);
}

Real TriangularRV::Random() {
  const Real U1 = VRandom::CurrentRNG->RealRNG();
  const Real U2 = VRandom::CurrentRNG->RealRNG();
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
  if (X <= Center) return 0.5L * (X - Min) * F;
  return 1 - 0.5L * (Max - X) * F;
}

Real TriangularRV::InverseCDF(Real P) {
  if (P < 0 || P > 1) {
    VDisplay::UCDProblem(VDisplay::IllegalProbability,
                         "Requested TriangularRV.InverseCDF of P = " + UDat2Str::RealToStr(P));
    return std::numeric_limits<Real>::quiet_NaN();
  }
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
