// Lilliefors(SampleSize); see lilliefors.h for the algorithms and their
// accuracy.

#include "dists/families/lilliefors.h"

#include <cmath>

namespace VCatalogue {

namespace {

// The largest n of the approximation; larger samples are scaled to it.
constexpr Real LargestN = 100;

}  // namespace

LillieforsRV::LillieforsRV() {
  SetPrecisions(1e-8L);
  MyStartStepSize = 1;
  MyMinStepSize = 1;
  ConstructFamily("I", {VGenRV::CDFFn});
}

void LillieforsRV::Init(std::int16_t NewSampleSize) {
  BeginInit();
  if (NewSampleSize < SmallestSampleSize) {
    Reject("Tried to initialize Lilliefors distribution with SampleSize < 5.");
    return;
  }
  SampleSize = NewSampleSize;
  LowerBound = 0;
  UpperBound = 1;
  FinishInit();
}

// The approximation is p = exp(-A d^2 + B d + C), a parabola in the
// exponent. Its upper tail runs from the larger root of -A d^2 + B d + C = 0
// (where p = 1) or, if the parabola stays below 0, from its vertex B/(2A):
// at and below that point the CDF is 0.
Real LillieforsRV::CDF(Real X) {
  Real D = X;
  Real N = SampleSize;
  if (N > LargestN) {
    D *= std::pow(N / LargestN, 0.49L);
    N = LargestN;
  }
  const Real A = 7.01256L * (N + 2.78019L);
  const Real B = 2.99587L * std::sqrt(N + 2.78019L);
  const Real C = -0.122119L + 0.974598L / std::sqrt(N) + 1.67997L / N;
  const Real Discriminant = B * B + 4 * A * C;
  const Real Start = Discriminant >= 0 ? (B + std::sqrt(Discriminant)) / (2 * A) : B / (2 * A);
  if (D <= Start) return 0;
  const Real P = std::exp(-A * D * D + B * D + C);
  return P <= 1 ? 1 - P : 0;
}

void LillieforsCF(std::unique_ptr<GenericRV>& RV) {
  CatalogueCF<LillieforsRV>(RV);
}

void LillieforsDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC) {
  CatalogueRoundedDF<LillieforsRV>(RV, PC);
}

void StartUpLilliefors() {
  RegisterFamily<LillieforsRV>(LillieforsDF, LillieforsCF);
}

}  // namespace VCatalogue
