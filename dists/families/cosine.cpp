// Cosine: density cos x on [0, pi/2].
// Algorithms: closed forms (sin and cos at extended precision); raw moments
// by the recurrence of repeated integration by parts, central moments from
// them.

#include "dists/families/cosine.h"

#include <cmath>
#include <numbers>

namespace VCatalogue {

namespace {

constexpr Real HalfPi = std::numbers::pi_v<Real> / 2;

}  // namespace

CosineRV::CosineRV() {
  SetPrecisions(1e-8L);
  ConstructFamily("", {VGenRV::PDFFn, VGenRV::CDFFn, VGenRV::RawMomentFn});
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

// I_k = integral of x^k cos x over [0, pi/2] = (pi/2)^k - k (k - 1) I_(k-2),
// with I_0 = 1 and I_1 = pi/2 - 1 (integration by parts twice).
Real CosineRV::RawMoment(std::int16_t I) {
  const Real HalfPi = std::numbers::pi_v<Real> / 2;
  Real Previous = 1;
  Real Current = HalfPi - 1;
  if (I <= 0) return 1;
  Real HalfPiPower = HalfPi;
  for (std::int16_t K = 2; K <= I; ++K) {
    HalfPiPower *= HalfPi;
    const Real Next = HalfPiPower - K * (K - 1) * Previous;
    Previous = Current;
    Current = Next;
  }
  return Current;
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
