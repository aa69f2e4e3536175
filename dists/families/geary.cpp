// Geary(SampleSize); see geary.h for the algorithm and its accuracy.

#include "dists/families/geary.h"

#include <cmath>

#include "dists/families/normal.h"
#include "units/floats.h"

namespace VCatalogue {

namespace {

// Geary's ratio is treated as a normal variable with mean GearyMean and standard deviation
// GearySD/sqrt(n). CDF standardizes X and reads Standard_Normal, and InverseCDF maps a normal
// quantile back. Init must set SqrtSampleSize before it finds UpperBound through InverseCDF.
constexpr Real GearyMean = 0.7979L;
constexpr Real GearySD = 0.2123L;  // times sqrt(n)

}  // namespace

GearyRV::GearyRV() {
  MyStartStepSize = 1;
  MyMinStepSize = 1;
  ConstructFamily("I", {VGenRV::CDFFn, VGenRV::InverseCDFFn});
}

void GearyRV::Init(std::int16_t NewSampleSize) {
  BeginInit();
  if (NewSampleSize < 1) {
    Reject("Tried to initialize Geary distribution with sample size < 1.");
    return;
  }
  SampleSize = NewSampleSize;
  SqrtSampleSize = std::sqrt(static_cast<Real>(SampleSize));
  LowerBound = 0;
  UpperBound = InverseCDF(VFloats::VeryNearlyOne);
  FinishInit();
}

Real GearyRV::CDF(Real X) {
  return Standard_Normal->CDF((X - GearyMean) * SqrtSampleSize / GearySD);
}

// For n = 4 and P = 0.975, the normal quantile 1.96 gives 0.2123 × 1.96 / 2 + 0.7979 ≈ 1.0060; P =
// 0.5 gives the mean, 0.7979.
Real GearyRV::InverseCDF(Real P) {
  return GearySD * Standard_Normal->InverseCDF(P) / SqrtSampleSize + GearyMean;
}

void GearyCF(std::unique_ptr<GenericRV>& RV) {
  CatalogueCF<GearyRV>(RV);
}

void GearyDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC) {
  CatalogueRoundedDF<GearyRV>(RV, PC);
}

void StartUpGeary() {
  RegisterFamily<GearyRV>(GearyDF, GearyCF);
}

}  // namespace VCatalogue
