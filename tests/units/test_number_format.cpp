#include <gtest/gtest.h>

#include <limits>

#include "units/number_format.h"

namespace {

using NumberFormat::Real;

struct FixedCase {
  Real Value;
  int DecPlaces;
  const char* Expected;
};

// Exact binary ties round away from zero (a plain printf rounds them to
// even); everything else rounds the exact binary value to nearest. The
// doubles 2.675 and -0.005 lie just below and just beyond their decimal
// ties (2.67499999999999982236..., -0.00500000000000000010408...).
TEST(NumberFormatFixed, RoundsExactValueHalfAwayFromZero) {
  const FixedCase Cases[] = {
      {0.125L, 2, "0.13"},
      {-0.125L, 2, "-0.13"},
      {0.375L, 2, "0.38"},
      {2.5L, 0, "3"},
      {-2.5L, 0, "-3"},
      {0.5L, 0, "1"},
      {1.5L, 0, "2"},
      {0.0625L, 3, "0.063"},
      {123456789012.0625L, 3, "123456789012.063"},
      {0.124999L, 2, "0.12"},
      {static_cast<Real>(2.675), 2, "2.67"},
      {static_cast<Real>(-0.005), 2, "-0.01"},
      {3.7L, 0, "4"},
      {1.0L, 4, "1.0000"},
      {-1234.5678L, 1, "-1234.6"},
  };
  for (const FixedCase& C : Cases) {
    EXPECT_EQ(NumberFormat::Fixed(C.Value, C.DecPlaces), C.Expected)
        << "value " << static_cast<double>(C.Value) << " with " << C.DecPlaces << " decimals";
  }
}

TEST(NumberFormatFixed, NeverShowsNegativeZero) {
  EXPECT_EQ(NumberFormat::Fixed(-0.004L, 2), "0.00");
  EXPECT_EQ(NumberFormat::Fixed(-0.0L, 2), "0.00");
  EXPECT_EQ(NumberFormat::Fixed(-0.4L, 0), "0");
  EXPECT_EQ(NumberFormat::FixedWid(-0.001L, 8, 2), "    0.00");
}

TEST(NumberFormatFixed, WidthPadsOnTheLeftAndNeverCuts) {
  EXPECT_EQ(NumberFormat::FixedWid(2.5L, 8, 2), "    2.50");
  EXPECT_EQ(NumberFormat::FixedWid(-9999.0L, 8, 2), "-9999.00");
  EXPECT_EQ(NumberFormat::FixedWid(123456.789L, 4, 2), "123456.79");
  EXPECT_EQ(NumberFormat::PadLeft("ab", 0), "ab");
}

// The default scientific form: 15 significant digits and a 4-digit exponent.
// 1000000000000005 and 123456789012.0625 are exact ties at the 15th digit.
TEST(NumberFormatScientific, HasOneFixedLayoutAndRoundsTiesAway) {
  const struct {
    Real Value;
    const char* Expected;
  } Cases[] = {
      {1.0L, "1.00000000000000E+0000"},
      {-123.45L, "-1.23450000000000E+0002"},
      {0.00001L, "1.00000000000000E-0005"},
      {0.0L, "0.00000000000000E+0000"},
      {-0.0L, "0.00000000000000E+0000"},
      {1e300L, "1.00000000000000E+0300"},
      {2e-3000L, "2.00000000000000E-3000"},
      {1000000000000005.0L, "1.00000000000001E+0015"},
      {-1000000000000025.0L, "-1.00000000000003E+0015"},
      {123456789012.0625L, "1.23456789012063E+0011"},
      {9.99999999999999999L, "1.00000000000000E+0001"},
  };
  for (const auto& C : Cases) {
    EXPECT_EQ(NumberFormat::Scientific(C.Value), C.Expected) << static_cast<double>(C.Value);
  }
  EXPECT_EQ(NumberFormat::ScientificWid(1.0L, 24), "  1.00000000000000E+0000");
  // Messages show it: what is not a finite number reads as a word.
  EXPECT_EQ(NumberFormat::Scientific(std::numeric_limits<Real>::infinity()), "infinity");
  EXPECT_EQ(NumberFormat::ScientificWid(-std::numeric_limits<Real>::infinity(), 10), " -infinity");
  EXPECT_EQ(NumberFormat::Scientific(std::numeric_limits<Real>::quiet_NaN()), "not a number");
}

}  // namespace
