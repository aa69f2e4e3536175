// The binomial upper tail of the order statistics and its inverse.

#include "dists/derived/order_tail.h"

#include "units/misc_fns.h"

namespace VCatalogue {

namespace {

// The Newton search for the inverse: relative step at which it stops, and
// its cap (bisection steps included).
constexpr Real InverseTolerance = 1e-15L;
constexpr int MaxInverseSteps = 200;

Real LnC(std::int16_t N, int K) {
  return vmiscfns::LnNChooseK(N, static_cast<std::int16_t>(K));
}

}  // namespace

Real BinomialUpperTail(std::int16_t I, std::int16_t N, Real F) {
  if (F <= 0) return 0;
  if (F >= 1) return 1;
  // The upper sum is the shorter one when I is at least half of N + 1.
  const bool Upper = I >= (N + 1) / 2;
  const int From = Upper ? I : 0;
  const int To = Upper ? N : I - 1;
  const Real LnF = std::log(F);
  const Real LnQ = std::log1p(-F);
  Real LnCoefficient = LnC(N, From);
  Real Sum = 0;
  for (int K = From; K <= To; ++K) {
    Sum += std::exp(LnCoefficient + K * LnF + (N - K) * LnQ);
    LnCoefficient += std::log(static_cast<Real>(N - K) / (K + 1));
  }
  return Upper ? Sum : 1 - Sum;
}

Real InverseBinomialUpperTail(std::int16_t I, std::int16_t N, Real P) {
  // Start from the tail's leading term: C(N,I) F^I near 0, C(N,I-1)
  // (1-F)^(N-I+1) near 1 (the chance of fewer than I successes).
  const Real RealN = N;
  const Real RealI = I;
  Real F = P < 0.5L ? std::exp((std::log(P) - LnC(N, I)) / RealI)
                    : -std::expm1((std::log1p(-P) - LnC(N, I - 1)) / (RealN - RealI + 1));
  // The tail's derivative in F is the beta density N C(N-1,I-1) F^(I-1)
  // (1-F)^(N-I).
  const Real LnSlopeCoefficient = std::log(RealN) + LnC(static_cast<std::int16_t>(N - 1), I - 1);
  Real Lo = 0;
  Real Hi = 1;
  for (int Step = 0; Step < MaxInverseSteps; ++Step) {
    if (!(F > Lo && F < Hi)) F = (Lo + Hi) / 2;
    const Real Excess = BinomialUpperTail(I, N, F) - P;
    if (Excess == 0) return F;
    (Excess > 0 ? Hi : Lo) = F;
    const Real Slope =
        std::exp(LnSlopeCoefficient + (RealI - 1) * std::log(F) + (RealN - RealI) * std::log1p(-F));
    const Real Next = F - Excess / Slope;
    if (std::fabs(Next - F) <= InverseTolerance * F || !(Hi - Lo > InverseTolerance * Lo)) {
      return Next > Lo && Next < Hi ? Next : F;
    }
    F = Next;
  }
  return F;
}

}  // namespace VCatalogue
