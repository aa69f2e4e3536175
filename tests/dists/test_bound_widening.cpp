// The capped search that widens a distribution's bound until its CDF
// reaches 1 (or 1e-35): it stops at its target, and ends with a report
// instead of looping when the target cannot be reached with finite numbers.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "dists/bound_widening.h"
#include "units/display.h"
#include "units/floats.h"

namespace {

using VCatalogue::WidenBound;
using VCatalogue::WidenTarget;
using VFloats::Real;

class BoundWidening : public ::testing::Test {
 protected:
  void SetUp() override {
    VDisplay::InitVDisplay();
    VDisplay::HoldProblemReports = true;
    VDisplay::UCDResult = VDisplay::OK;
  }
  void TearDown() override { VDisplay::InitVDisplay(); }
  static std::string OnlyReport() {
    EXPECT_EQ(VDisplay::NProblemsFound, 1);
    return VDisplay::NProblemsFound >= 1 ? VDisplay::ProblemString[1] : std::string();
  }
};

const auto Double = [](Real B) { return 2 * B; };

TEST_F(BoundWidening, StopsAtTheFirstBoundWhereTheCDFIsOne) {
  // 1 - 2^-x is 1 at extended precision from x = 65 on.
  Real Bound = 1;
  int Calls = 0;
  EXPECT_TRUE(WidenBound(
      Bound, Double,
      [&](Real X) {
        ++Calls;
        return 1 - std::exp2(-X);
      },
      WidenTarget::CDFOne, false, "Test"));
  EXPECT_EQ(Bound, 128);
  EXPECT_EQ(Calls, 8);  // 1, 2, 4, ..., 128
  EXPECT_EQ(VDisplay::NProblemsFound, 0);
}

TEST_F(BoundWidening, TestsBeforeTheFirstStepUnlessAskedToStepFirst) {
  Real Bound = 100;
  EXPECT_TRUE(WidenBound(
      Bound, Double, [](Real) { return 1.0L; }, WidenTarget::CDFOne, false, "Test"));
  EXPECT_EQ(Bound, 100);
  EXPECT_TRUE(WidenBound(
      Bound, Double, [](Real) { return 1.0L; }, WidenTarget::CDFOne, true, "Test"));
  EXPECT_EQ(Bound, 200);
}

TEST_F(BoundWidening, LowerBoundsWidenUntilTheCDFIsAtMost1e35) {
  Real Bound = -1;
  EXPECT_TRUE(WidenBound(
      Bound, Double, [](Real X) { return std::exp(X); }, WidenTarget::CDFZero, false, "Test"));
  EXPECT_EQ(Bound, -128);  // e^-64 > 1e-35 >= e^-128
}

TEST_F(BoundWidening, ACDFThatNeverReachesOneIsCapped) {
  Real Bound = 0;
  EXPECT_FALSE(WidenBound(
      Bound, [](Real B) { return B + 1; }, [](Real) { return 0.5L; }, WidenTarget::CDFOne, false,
      "Stuck"));
  EXPECT_EQ(Bound, VCatalogue::MaxWideningSteps);
  EXPECT_EQ(VDisplay::UCDResult, VDisplay::PrecisionProblem);
  EXPECT_EQ(OnlyReport(),
            "Stuck bound search stopped at 20000: the CDF did not reach its limit in "
            "20000 steps.");
}

TEST_F(BoundWidening, AnOverflowingBoundEndsWithTheLastFiniteOne) {
  Real Bound = 1;
  EXPECT_FALSE(WidenBound(
      Bound, Double, [](Real) { return 0.5L; }, WidenTarget::CDFOne, false, "Heavy"));
  EXPECT_TRUE(std::isfinite(Bound));
  EXPECT_EQ(Bound, std::exp2(16383.0L));  // the largest power of 2 of the extended type
  EXPECT_EQ(OnlyReport().rfind("Heavy bound search stopped at ", 0), 0u);
  EXPECT_NE(OnlyReport().find("the bound is no longer finite."), std::string::npos);
}

TEST_F(BoundWidening, ANaNCDFEndsTheSearch) {
  Real Bound = 1;
  EXPECT_FALSE(WidenBound(
      Bound, Double, [](Real X) { return X < 8 ? 0.5L : std::numeric_limits<Real>::quiet_NaN(); },
      WidenTarget::CDFOne, false, "Broken"));
  EXPECT_EQ(Bound, 4);
  EXPECT_EQ(OnlyReport(), "Broken bound search stopped at 4: the CDF is not a number there.");
}

}  // namespace
