#pragma once
// The binomial tail behind the order statistics and the quantiles built on
// it. The i-th smallest of n independent draws is at most x when at least i
// of the draws are; with one distribution function F for all of them that
// is the binomial upper tail at F (OrderIID), with several (Order,
// OrdBinary) it grows with each draw's probability.

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "dists/bracketed_zero.h"
#include "units/floats.h"

namespace VCatalogue {

using VFloats::Real;

// P(at least I of N draws) when each draw succeeds with probability F: the
// sum over the shorter of [I, N] and [0, I - 1] (then one minus the sum) of
// C(N,k) F^k (1-F)^(N-k), each term in logarithms so that no power or
// coefficient overflows.
Real BinomialUpperTail(std::int16_t I, std::int16_t N, Real F);

// The F in (0, 1) at which BinomialUpperTail(I, N, F) is P, 0 < P < 1:
// Newton steps from the tail's leading term, kept inside a shrinking
// bracket (bisection where a step leaves it).
Real InverseBinomialUpperTail(std::int16_t I, std::int16_t N, Real P);

// InverseBinomialUpperTail for the last few (I, N, P) asked: it depends on
// no basis, so the bounds and the integrals' panels of an order statistic
// ask for the same ones at every change of the bases' parameters.
class InverseTailMemo {
 public:
  Real Get(std::int16_t I, std::int16_t N, Real P) {
    for (const Entry& E : Kept) {
      if (E.P == P && E.I == I && E.N == N) return E.F;
    }
    const Real F = InverseBinomialUpperTail(I, N, P);
    Kept[Next] = {I, N, P, F};
    Next = (Next + 1) % Kept.size();
    return F;
  }

 private:
  struct Entry {
    std::int16_t I = 0;
    std::int16_t N = 0;
    Real P = -1;
    Real F = 0;
  };
  std::array<Entry, 16> Kept{};
  std::size_t Next = 0;
};

// The quantile of P of a continuous order statistic whose distribution
// function is CDF, started from the bracket [Lo, Hi] (for draws from
// several bases: the smallest and the largest of the bases' quantiles at
// the probability u where the binomial tail is P; below all of them every
// draw's probability is under u, so the order statistic's CDF is under P,
// and above all of them over P). A bracket that does not hold P (a basis
// quantile that is an approximation) is widened, doubling, at most
// MaxWidenings times; then BracketedZero closes in on the crossing to
// Tolerance times one plus the smallest magnitude in the bracket (never
// looser than relative to the quantile itself). Gives NaN when no bracket
// is found.
template <class CDFFn>
Real OrderStatisticQuantile(Real P, Real Lo, Real Hi, CDFFn CDF, Real Tolerance) {
  constexpr int MaxWidenings = 60;
  if (!(Lo <= Hi)) return std::nan("");
  Real FLo = CDF(Lo) - P;
  Real FHi = CDF(Hi) - P;
  Real Step = std::fmax(Hi - Lo, Tolerance * (1 + std::fabs(Lo)));
  for (int K = 0; K < MaxWidenings && (FLo > 0 || FHi < 0); ++K, Step *= 2) {
    if (FLo > 0) FLo = CDF(Lo -= Step) - P;
    if (FHi < 0) FHi = CDF(Hi += Step) - P;
  }
  if (FLo > 0 || FHi < 0 || !std::isfinite(Lo) || !std::isfinite(Hi)) return std::nan("");
  const Real NearestToZero = std::fmax(Real{0}, std::fmax(Lo, -Hi));
  return BracketedZero([&CDF, P](Real X) { return CDF(X) - P; }, {Lo, FLo}, {Hi, FHi},
                       Tolerance * (1 + NearestToZero));
}

}  // namespace VCatalogue
