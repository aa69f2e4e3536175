// The tanh-sinh rule on a distribution's probability scale: integrals
// against a basis whose values are known in closed form (expected values
// from mpmath 1.3 quadrature at 30 digits, or by hand), and the integrands
// and ranges it must leave to an adaptive rule.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "dists/quantile_rule.h"
#include "families_test_support.h"
#include "units/floats.h"

namespace {

using familytest::FamilyTest;
using VCatalogue::QuantileRule;
using VFloats::Real;
using VGenRV::GenericRV;

class QuantileRuleTest : public FamilyTest {};

// The probabilities just inside B's bounds, as the sums use them.
void PrepareInsideBounds(QuantileRule& Rule, GenericRV& B) {
  const Real Lo = B.LowerBound;
  const Real Hi = B.UpperBound;
  Rule.Prepare(B, B.CDF(std::nextafter(Lo, Hi)), B.CDF(std::nextafter(Hi, Lo)));
}

Real StandardNormalCDF(Real Z) {
  return std::erfc(-Z / std::sqrt(Real{2})) / 2;
}

TEST_F(QuantileRuleTest, IntegratesSmoothFunctionsAgainstTheBasis) {
  struct Case {
    const char* Basis;
    Real U0;  // NaN: just inside the basis's bounds
    Real U1;
    std::function<Real(Real)> G;
    Real Expected;
  };
  const Real Inside = std::numeric_limits<Real>::quiet_NaN();
  const Case Cases[] = {
      // The integral of w 2e^{-2w} from 0 to 3: 1/2 - 3.5 e^{-6} (by hand).
      {"Exponential(2)", 0, 1 - std::exp(Real{-6}), [](Real W) { return W; },
       0.5L - 3.5L * std::exp(Real{-6})},
      // E Phi(1 - N) = Phi(1/sqrt 2), the normal quantile an approximation
      // that the nodes must polish (mpmath: ncdf(1/sqrt(2))).
      {"Normal(0,1)", Inside, Inside, [](Real W) { return StandardNormalCDF(1 - W); },
       0.760249938906523268841373326946L},
      // The integral of w^2 phi(w) from -2 to 2 (mpmath quad).
      {"Normal(0,1)", StandardNormalCDF(-2), StandardNormalCDF(2), [](Real W) { return W * W; },
       0.738535870050889377797177924024L},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Basis);
    auto B = Make(C.Basis);
    ASSERT_TRUE(B);
    QuantileRule Rule;
    if (std::isnan(C.U0)) {
      PrepareInsideBounds(Rule, *B);
    } else {
      Rule.Prepare(*B, C.U0, C.U1);
    }
    Real Got = 0;
    // Asked for 1e-7, the rule stops at a halving that changed the estimate
    // by less, when the estimate itself is far better.
    ASSERT_TRUE(Rule.Integrate(C.G, 1e-7L, 1e-7L, Got));
    EXPECT_NEAR(static_cast<double>(Got), static_cast<double>(C.Expected), 1e-10);
    // The nodes are kept for a second integrand: 1 integrates to the
    // probability of the range (all of it inside the normal's bounds, at
    // +-20 standard deviations).
    ASSERT_TRUE(Rule.Integrate([](Real) { return Real{1}; }, 1e-7L, 1e-7L, Got));
    const Real Range = std::isnan(C.U0) ? 1 : C.U1 - C.U0;
    EXPECT_NEAR(static_cast<double>(Got), static_cast<double>(Range), 1e-10);
  }
}

TEST_F(QuantileRuleTest, LeavesStepsAndUnreachableProbabilitiesToTheCaller) {
  auto E = Make("Exponential(1)");
  ASSERT_TRUE(E);
  QuantileRule Rule;
  PrepareInsideBounds(Rule, *E);
  Real Got = 0;
  // A jump inside the range: the halvings do not settle.
  EXPECT_FALSE(Rule.Integrate([](Real W) { return W < 0.3L ? 1 : 0; }, 1e-7L, 1e-7L, Got));
  // Up to probability 1: the exponential's support ends at 14, where its
  // distribution function is 1 - e^{-14} inside and 1 at the bound, so the
  // nodes above 1 - e^{-14} have no quantile.
  Rule.Prepare(*E, 0, 1);
  EXPECT_FALSE(Rule.Integrate([](Real W) { return W; }, 1e-7L, 1e-7L, Got));
  EXPECT_FALSE(Rule.Usable());
}

}  // namespace
