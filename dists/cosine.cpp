// Cosine: density cos x on [0, pi/2].
// Algorithms: closed forms (sin and cos at extended precision).

#include "dists/cosine.h"

#include <cmath>
#include <numbers>

namespace VCatalogue {

namespace {

constexpr Real HalfPi = std::numbers::pi_v<Real> / 2;

}  // namespace

CosineRV::CosineRV() {
  SetPrecisions(1e-8L);
  ConstructFamily("", {VGenRV::PDFFn, VGenRV::CDFFn});
}

void CosineRV::Init() {
  BeginInit();
  LowerBound = 0;
  UpperBound = HalfPi;
  FinishInit();
}

Real CosineRV::PDF(Real X) {
  if (X < 0 || X > HalfPi) return 0;
  return std::cos(X);
}

Real CosineRV::CDF(Real X) {
  if (X < 0) return 0;
  if (X >= HalfPi) return 1;
  return std::sin(X);
}

void CosineCF(std::unique_ptr<GenericRV>& RV) {
  CatalogueCF<CosineRV>(RV);
}

void CosineDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC) {
  CatalogueDF<CosineRV>(RV, PC);
}

void StartUpCosine() {
  RegisterFamily<CosineRV>(CosineDF, CosineCF);
}

}  // namespace VCatalogue
