// Bootstrap percentile intervals: the rule of Davison and Hinkley (position
// (N + 1) p among the ordered values, interpolated), worked by hand below and
// the same as numpy.percentile(values, 100 p, method="weibull").

#include <gtest/gtest.h>

#include <vector>

#include "app/sample_record.h"

namespace ogivex {
namespace {

TEST(PercentileInterval, HandWorkedPositionsInterpolateAndHoldAtTheEnds) {
  // Sorted: 1 1 2 3 4 5 5 6 9 (N = 9).
  const std::vector<double> Nine = {1, 1, 2, 3, 4, 5, 5, 6, 9};
  struct Row {
    Real Level, Lower, Upper;
  };
  const std::vector<Row> Rows = {
      {50, 1.5L, 5.5L},  // positions 10 * 0.25 = 2.5 (between 1 and 2) and 7.5 (5 and 6)
      {20, 3, 5},        // positions 4 and 6
      {80, 1, 9},        // positions 1 and 9: the extreme values
      {95, 1, 9},        // positions 0.25 and 9.75: held at the extreme values
  };
  for (const Row& R : Rows) {
    const Interval I = PercentileInterval(Nine, R.Level);
    EXPECT_NEAR(I.Lower, R.Lower, 1e-15L) << R.Level;
    EXPECT_NEAR(I.Upper, R.Upper, 1e-15L) << R.Level;
  }
  // N = 4: 10 20 30 40; 30 % gives p = 0.35 and 0.65, positions 1.75 and 3.25.
  const Interval Four = PercentileInterval({10, 20, 30, 40}, 30);
  EXPECT_NEAR(Four.Lower, 17.5L, 1e-12L);
  EXPECT_NEAR(Four.Upper, 32.5L, 1e-12L);
  const Interval One = PercentileInterval({7}, 95);
  EXPECT_EQ(One.Lower, 7);
  EXPECT_EQ(One.Upper, 7);
}

}  // namespace
}  // namespace ogivex
