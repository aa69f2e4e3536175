// TriangularG(Min, Peak, Max): general triangular distribution.
// Algorithms: closed-form density and distribution function; everything else
// is the generic numerical code (bisection for the quantile, integration for
// the moments, inversion for Random).

#include "dists/triangular_g.h"

namespace VCatalogue {

TriangularGRV::TriangularGRV() {
  ConstructFamily("RRR", {VGenRV::PDFFn, VGenRV::CDFFn});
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
