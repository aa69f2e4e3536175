// The tanh-sinh rule on a distribution's probability scale: node placement.

#include "dists/quantile_rule.h"

#include <algorithm>
#include <numbers>

#include "units/display.h"

namespace VCatalogue {

using VFloats::Real;
using VGenRV::GenericRV;

namespace {

// The rule's t runs over [-TMax, TMax]: at |t| = 3 a node lies within 1e-13
// of the range's end in probability, with a weight of 1e-12 of the middle's.
constexpr Real TMax = 3;
// Newton steps that polish one quantile.
constexpr int MaxPolishSteps = 6;

}  // namespace

void QuantileRule::Prepare(GenericRV& B, Real U0, Real U1) {
  Basis = &B;
  Low = U0;
  High = U1;
  Placed = 0;
  Usable_ = B.DistType == VGenRV::Continuous && std::isfinite(U0) && std::isfinite(U1) && U0 >= 0 &&
            U1 <= 1 && U0 < U1;
}

bool QuantileRule::PlaceNode(const Abscissa& A, std::vector<Node>& Level) {
  const Real Half = (High - Low) / 2;
  const Real FromEnd = Half * A.FromEnd;
  const Real U = A.Side > 0 ? High - FromEnd : (A.Side < 0 ? Low + FromEnd : (Low + High) / 2);
  GenericRV& B = *Basis;
  const Real Lo = B.LowerBound;
  const Real Hi = B.UpperBound;
  Real W = std::clamp(B.InverseCDF(U), Lo, Hi);
  for (int Step = 0;; ++Step) {
    if (!std::isfinite(W)) return false;
    const Real Miss = B.CDF(W) - U;
    if (std::fabs(Miss) <= QuantileRuleProbabilityTolerance) break;
    const Real Density = B.PDF(W);
    if (Step == MaxPolishSteps || !(Density > 0)) return false;
    W = std::clamp(W - Miss / Density, Lo, Hi);
  }
  Level.push_back(Node{W, Half * A.Weight});
  return true;
}

const std::vector<QuantileRule::Abscissa>& QuantileRule::Abscissas(std::size_t L) {
  // The same for every range: made once, for all levels.
  static const std::vector<std::vector<Abscissa>> Table = [] {
    std::vector<std::vector<Abscissa>> Made;
    const Real HalfPi = std::numbers::pi_v<Real> / 2;
    for (std::size_t Level = 0; Level <= static_cast<std::size_t>(MaxLevel); ++Level) {
      const Real H = Step(Level);
      const auto K = static_cast<std::int32_t>(TMax / H);
      std::vector<Abscissa> OfLevel;
      for (std::int32_t I = -K; I <= K; ++I) {
        // Every level after the first adds only the odd multiples of its step.
        if (Level > 0 && I % 2 == 0) continue;
        const Real T = static_cast<Real>(I) * H;
        const Real S = HalfPi * std::sinh(T);
        const Real CoshS = std::cosh(S);
        // The distance to the nearer end in half widths, 1 - tanh|s|
        // without its cancellation.
        OfLevel.push_back(Abscissa{I > 0 ? 1 : (I < 0 ? -1 : 0),
                                   2 / (1 + std::exp(2 * std::fabs(S))),
                                   HalfPi * std::cosh(T) / (CoshS * CoshS)});
      }
      Made.push_back(std::move(OfLevel));
    }
    return Made;
  }();
  return Table[L];
}

bool QuantileRule::AddLevel() {
  if (Levels.size() == Placed) Levels.emplace_back();
  std::vector<Node>& Level = Levels[Placed];
  Level.clear();
  // A basis's own complaints about a quantile (a search that stops short)
  // only mean more polishing here.
  const VDisplay::SilentProblemsScope Quiet;
  for (const Abscissa& A : Abscissas(Placed)) {
    if (!PlaceNode(A, Level)) {
      Usable_ = false;
      return false;
    }
  }
  ++Placed;
  return true;
}

}  // namespace VCatalogue
