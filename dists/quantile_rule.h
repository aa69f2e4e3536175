#pragma once
// An integral against a continuous distribution B over the part of its
// range between the probabilities U0 and U1: the integral of G(w) f_B(w) dw
// over that range, written as the integral of G(Q_B(u)) du from U0 to U1,
// with Q_B the quantile function. The density drops out (the probability
// scale puts the nodes where B's mass is) and the integrand stays bounded
// when G is.
//
// The rule is the tanh-sinh (double exponential) rule of Takahasi and Mori
// (1974): u = c + r tanh(pi/2 sinh t) with c, r the middle and half width of
// [U0, U1], at the steps t = k h, |t| <= 3. Its nodes crowd toward both ends
// in proportion to how fast the quantile runs off there, so a tail needs no
// panels of its own, and the error falls about as exp(-1/h) for integrands
// analytic inside the range even where they are not at its ends. Halving h
// keeps every node: each level adds the odd multiples of the new step. The
// estimate is accepted when a halving changes it by no more than the
// precision; otherwise, after MaxLevel halvings, the caller is told (an
// integrand with a kink or a near step inside the range, which the rule
// cannot resolve cheaply, goes to an adaptive rule instead).
//
// The nodes' quantiles depend only on B and the range, not on G: they are
// found once per Prepare and serve every integrand after it (the
// distribution function of a sum at every level of a fit). Some quantile
// functions are approximations (the Normal's is good to about 1e-4), so
// each is polished by Newton steps on B's distribution function until that
// gives the node's probability to QuantileRuleProbabilityTolerance; a node
// that cannot be placed so makes the rule unusable until the next Prepare.

#include <cmath>
#include <cstdint>
#include <vector>

#include "dists/generic_rv.h"
#include "units/func_obj.h"

namespace VCatalogue {

// How far a node's distribution function may be from its probability. A
// node off by d moves the integral by at most d times the integrand's total
// variation (at most 1 for a distribution function): far inside the
// precision asked of an integral (1e-7 by default), and loose enough for
// distribution functions that read 0 in a far tail (the Normal's beyond
// about 7 standard deviations, where the probability is below 1e-12).
inline constexpr VFloats::Real QuantileRuleProbabilityTolerance = 1e-12L;

class QuantileRule {
  using Real = VFloats::Real;
  using GenericRV = VGenRV::GenericRV;

 public:
  // Halvings after the first level (of 13 nodes): 25, 49, 97 nodes in all.
  static constexpr int MaxLevel = 3;

  // Forgets the nodes; the next integral finds them again for B over
  // [U0, U1]. B must outlive the integrals until the next Prepare.
  void Prepare(GenericRV& B, Real U0, Real U1);
  // Whether the rule may be tried (a range, and every node placed so far).
  bool Usable() const { return Usable_; }
  // Not to be tried again until the next Prepare.
  void Abandon() { Usable_ = false; }

  // The integral of G(w) dF_B(w) over the range, in Result; false when the
  // precision (absolute Abs or relative Rel) was not reached within
  // MaxLevel halvings, a node could not be placed, or the integrand budget
  // ran out: Result is then not to be used.
  template <class Fn>
  bool Integrate(Fn G, Real Abs, Real Rel, Real& Result);

 private:
  struct Node {
    Real W;       // the quantile of the node's probability
    Real Weight;  // du/dt at the node
  };
  // A node of the rule on [-1, 1]: its side of the middle (-1, 0, 1), its
  // distance from the nearer end, and du/dt.
  struct Abscissa {
    int Side;
    Real FromEnd;
    Real Weight;
  };
  static const std::vector<Abscissa>& Abscissas(std::size_t L);
  // Places the nodes of the next level; false when one cannot be placed.
  bool AddLevel();
  bool PlaceNode(const Abscissa& A, std::vector<Node>& Level);
  // Step of t at level L.
  static Real Step(std::size_t L) { return std::ldexp(Real{1}, -static_cast<int>(L) - 1); }

  GenericRV* Basis = nullptr;
  Real Low = 0;
  Real High = 0;
  bool Usable_ = false;
  // The nodes of levels 0 to Placed - 1; the vectors keep their storage
  // from one Prepare to the next (a search prepares at every step).
  std::vector<std::vector<Node>> Levels;
  std::size_t Placed = 0;
};

template <class Fn>
bool QuantileRule::Integrate(Fn G, Real Abs, Real Rel, Real& Result) {
  Real Sum = 0;
  Real Last = 0;
  for (std::size_t L = 0; L <= static_cast<std::size_t>(MaxLevel); ++L) {
    if (!Usable_ || (L == Placed && !AddLevel())) return false;
    if (!VFuncObj::IntegrandBudget.Take(static_cast<std::int64_t>(Levels[L].size()))) {
      return false;
    }
    for (const Node& N : Levels[L]) Sum += N.Weight * G(N.W);
    const Real Estimate = Sum * Step(L);
    if (!std::isfinite(Estimate)) return false;
    if (L > 0 && std::fabs(Estimate - Last) <= std::max(Abs, Rel * std::fabs(Estimate))) {
      Result = Estimate;
      return true;
    }
    Last = Estimate;
  }
  return false;
}

}  // namespace VCatalogue
