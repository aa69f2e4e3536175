// TriangularG(Min, Peak, Max): general triangular distribution.
// Algorithms: closed-form density, distribution function, mean and central
// moments up to the fourth; everything else is the generic numerical code
// (bisection for the quantile, inversion for Random).

#include "dists/families/triangular_g.h"

namespace VCatalogue {

#include "dists/closed_moments.h"
TriangularGRV::TriangularGRV() {
  ConstructFamily("RRR", {VGenRV::PDFFn, VGenRV::CDFFn, VGenRV::MeanFn, VGenRV::CenMomentFn});
}

void TriangularGRV::Init(Real NewMin, Real NewPeak, Real NewMax) {
  BeginInit();
  if (NewMin >= NewMax || NewPeak < NewMin || NewPeak > NewMax) {
    Reject("Trying to initialize TriangularG distrib. without Min <= Peak <= Max.");
    return;
  }
  Min = NewMin;
  Peak = NewPeak;
  Max = NewMax;
  PeakHeight = 2 / (Max - Min);
  LowerArea = 0.5L * PeakHeight * (Peak - Min);
  UpperArea = 1 - LowerArea;
  LowerBound = Min;
  UpperBound = Max;
  FinishInit();
}

void TriangularGRV::ListToParms(ParameterSet& PS) {
  Real NewMin = Min;
  Real NewPeak = Peak;
  Real NewMax = Max;
  if (PS.ParmVaries()) NewMin = PS.ListToReal();
  if (PS.ParmVaries()) NewPeak = PS.ListToGT(NewMin);
  if (PS.ParmVaries()) NewMax = PS.ListToGT(NewPeak);
  Init(NewMin, NewPeak, NewMax);
}

Real TriangularGRV::PDF(Real X) {
  if (X <= Min || X >= Max) return 0;
  if (X == Peak) return PeakHeight;
  if (X < Peak) return (X - Min) / (Peak - Min) * PeakHeight;
  return (Max - X) / (Max - Peak) * PeakHeight;
}

Real TriangularGRV::CDF(Real X) {
  if (X <= Min) return 0;
  if (X >= Max) return 1;
  if (X == Peak) return LowerArea;
  if (X < Peak) return (X - Min) * (X - Min) * 0.5L / (Peak - Min) * PeakHeight;
  return 1 - (Max - X) * (Max - X) * 0.5L / (Max - Peak) * PeakHeight;
}

// With a = Min, c = Peak, b = Max: mean (a + b + c)/3, variance
// D/18 with D = a^2 + b^2 + c^2 - ab - ac - bc, third central moment
// (a + b - 2c)(2a - b - c)(a - 2b + c)/270, and the kurtosis of every
// triangular distribution, 2.4 (Johnson, Kotz and Balakrishnan, vol. 2, 2nd
// ed., 26.9).
Real TriangularGRV::Mean() {
  return (Min + Peak + Max) / 3;
}

Real TriangularGRV::CenMoment(std::int16_t I) {
  const Real A = Min;
  const Real B = Max;
  const Real C = Peak;
  const Real Var = (A * A + B * B + C * C - A * B - A * C - B * C) / 18;
  switch (I) {
    case 0:
      return 1;
    case 1:
      return 0;
    case 2:
      return Var;
    case 3:
      return (A + B - 2 * C) * (2 * A - B - C) * (A - 2 * B + C) / 270;
    case 4:
      return 2.4L * Var * Var;
    default:
      return GenericRV::CenMoment(I);
  }
}

void TriangularGCF(std::unique_ptr<GenericRV>& RV) {
  CatalogueCF<TriangularGRV>(RV);
}

void TriangularGDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC) {
  CatalogueDF<TriangularGRV>(RV, PC);
}

void StartUpTriangularG() {
  RegisterFamily<TriangularGRV>(TriangularGDF, TriangularGCF);
}

}  // namespace VCatalogue
