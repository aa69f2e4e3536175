// Bootstrap percentile intervals: the rule of Davison and Hinkley (position
// (N + 1) p among the ordered values, interpolated), worked by hand below and
// the same as numpy.percentile(values, 100 p, method="weibull"); and BCa
// intervals from a fixed sample of bootstrap estimates and jackknife values,
// against SciPy.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "app/analysis/sample_record.h"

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

// 40 bootstrap estimates (two of them equal to the estimate 2.67) and the
// jackknife values of 12 trials in five groups.
const std::vector<double> Estimates = {2.52, 2.67, 3.23, 2.58, 2.85, 2.49, 2.82, 2.72, 2.56, 2.54,
                                       2.73, 2.90, 2.36, 2.48, 2.42, 2.74, 2.47, 2.46, 2.83, 3.24,
                                       2.31, 2.46, 2.76, 2.67, 3.14, 3.04, 2.65, 3.39, 4.04, 3.08,
                                       2.57, 3.34, 2.81, 2.98, 2.70, 2.78, 3.11, 2.44, 3.14, 2.48};
const std::vector<JackknifeValue> Groups = {
    {2.71L, 4}, {2.55L, 2}, {2.69L, 3}, {2.40L, 1}, {2.93L, 2}};

std::vector<double> Sorted(std::vector<double> V) {
  std::sort(V.begin(), V.end());
  return V;
}

// The expected values are SciPy 1.10's own BCa step,
// scipy.stats._resampling._bca_interval, given these bootstrap estimates and
// a statistic that returns each trial's jackknife value (the 12 trials
// written out one by one), followed by numpy.percentile(estimates, 100 alpha,
// method="weibull") at its two levels alpha. SciPy counts ties with the
// estimate half below, as this program does.
TEST(BCaInterval, AgreesWithSciPyOnAFixedSample) {
  EXPECT_NEAR(BCaAcceleration(Groups), 0.0022621626230625268L, 1e-15L);
  struct Row {
    Real Level, Lower, Upper;
  };
  const std::vector<Row> Rows = {
      {95, 2.31L, 3.375103281256732L},  // the lower level 0.00996 is held at the least value
      {80, 2.360469120704199L, 3.125571315508658L},
  };
  for (const Row& R : Rows) {
    const BCaResult B = BCaInterval(Sorted(Estimates), 2.67L, Groups, R.Level);
    ASSERT_TRUE(B.Limits) << R.Level;
    EXPECT_EQ(B.Why, NoBCa::None);
    EXPECT_NEAR(B.Limits->Lower, R.Lower, 1e-12L) << R.Level;
    EXPECT_NEAR(B.Limits->Upper, R.Upper, 1e-12L) << R.Level;
  }
}

TEST(BCaInterval, ConstantJackknifeHasNoAcceleration) {
  // Four equal values: no skewness, and no division by zero.
  EXPECT_EQ(BCaAcceleration({{1.5L, 3}, {1.5L, 1}}), 0);
  // With a = 0 and the estimate at the median (z0 = 0) BCa is the percentile interval.
  const std::vector<double> Nine = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  const BCaResult B = BCaInterval(Nine, 5.0L, {{1.5L, 4}}, 50);
  ASSERT_TRUE(B.Limits);
  EXPECT_NEAR(B.Limits->Lower, PercentileInterval(Nine, 50).Lower, 1e-12L);
  EXPECT_NEAR(B.Limits->Upper, PercentileInterval(Nine, 50).Upper, 1e-12L);
  // Rounding noise about 0 (the skewness of a symmetric fit) below an
  // estimate of -1e-20: the percentile interval, not a one-sided failure.
  const std::vector<double> Noise = {-4e-21, 1e-21, 3e-21, 2e-20, 5e-20};
  const BCaResult N = BCaInterval(Noise, -1e-20L, {{1e-20L, 2}, {-3e-20L, 1}}, 80);
  ASSERT_TRUE(N.Limits);
  EXPECT_EQ(N.Limits->Lower, PercentileInterval(Noise, 80).Lower);
  EXPECT_EQ(N.Limits->Upper, PercentileInterval(Noise, 80).Upper);
}

TEST(BCaInterval, UndefinedCorrectionsGiveNoLimits) {
  const std::vector<double> Sample = Sorted(Estimates);
  const Real NaN = std::numeric_limits<Real>::quiet_NaN();
  // A sample of 200 with one value below the estimate: z0 = Phi^-1(2/400) = -2.576 ...
  std::vector<double> Wide(200, 5.0);
  Wide[0] = 1.0;
  // ... and a jackknife with one outlier among 1000 trials, a = -0.1664: at
  // 99.99 % the lower limit's z0 + z = -6.47 makes 1 - a (z0 + z) negative.
  const std::vector<JackknifeValue> Outlier = {{0, 999}, {1, 1}};
  struct Row {
    std::vector<double> Sample;
    std::optional<Real> Estimate;
    std::vector<JackknifeValue> Jackknife;
    Real Level;
    NoBCa Why;
  };
  const std::vector<Row> Rows = {
      {Sample, 2.0L, Groups, 95, NoBCa::OneSided},  // below every sample
      {Sample, 4.5L, Groups, 95, NoBCa::OneSided},  // above every sample
      {Sample, std::nullopt, Groups, 95, NoBCa::NoEstimate},
      {Sample, 2.67L, {{2.5L, 3}, {NaN, 1}}, 95, NoBCa::NoJackknife},
      {Sample, 2.67L, {}, 95, NoBCa::NoJackknife},
      {Wide, 2.0L, Outlier, 99.99L, NoBCa::TooSkewed},
  };
  for (std::size_t I = 0; I < Rows.size(); ++I) {
    const Row& R = Rows[I];
    const BCaResult B = BCaInterval(R.Sample, R.Estimate, R.Jackknife, R.Level);
    EXPECT_FALSE(B.Limits) << I;
    EXPECT_EQ(B.Why, R.Why) << I;
  }
  // The same outlier at 95 % still gives limits; an estimate equal to the
  // largest sample counts half as a tie and is not one-sided.
  EXPECT_TRUE(BCaInterval(Wide, 2.0L, Outlier, 95).Limits);
  EXPECT_TRUE(BCaInterval(Sample, 4.04L, Groups, 95).Limits);
}

}  // namespace
}  // namespace ogivex
