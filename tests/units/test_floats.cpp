// The derived constants are literals; they must agree with what the run-time
// library computes at extended precision.
#include "units/floats.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace VFloats;

TEST(Floats, DerivedConstantsMatchTheRunTimeLibrary) {
  EXPECT_EQ(NearlyOne, 1.0L - 1e-6L);
  EXPECT_EQ(VeryNearlyOne, 1.0L);  // 1 - 1e-35 rounds to 1 at extended precision
  EXPECT_EQ(SqrtTwo, std::sqrt(2.0L));
  EXPECT_EQ(LnTwo, std::log(2.0L));
  EXPECT_EQ(TwoPi, 2 * std::acos(-1.0L));
  EXPECT_EQ(Sqrt2Pi, std::sqrt(TwoPi));
  EXPECT_NEAR(MaxExp, std::log(LargestPos), 1e-15L * MaxExp);
  EXPECT_NEAR(LnSmallestPos, std::log(SmallestPos), 1e-15L * MaxExp);
  EXPECT_EQ(RMaxLongInt, 2147483647.0L);
  EXPECT_EQ(OneThird * 3, 1.0L);
  // MaxExp is the largest argument that exp accepts without overflow.
  EXPECT_TRUE(std::isfinite(std::exp(MaxExp)));
  EXPECT_NEAR(MaxExp, 11356.44L, 0.01L);
  EXPECT_NEAR(LnSmallestPos, -11355.13L, 0.01L);
}

TEST(Floats, MinMaxFollowTheirTieRules) {
  EXPECT_EQ(Min(1, 2), 1);
  EXPECT_EQ(Min(2, 1), 1);
  EXPECT_EQ(Max(1, 2), 2);
  EXPECT_EQ(Max(2, 1), 2);
  // On a tie of 0 and -0 the rules pick B for Min and B for Max.
  EXPECT_TRUE(std::signbit(Min(0.0L, -0.0L)));
  EXPECT_TRUE(std::signbit(Max(0.0L, -0.0L)));
  EXPECT_EQ(IMin(-3, 7), -3);
  EXPECT_EQ(IMax(-3, 7), 7);
}

TEST(Floats, InitializeLeavesExtendedPrecisionInForce) {
  Initialize();
  EXPECT_TRUE(ExtendedPrecisionInForce());
  // 1 + 2^-63 is distinguishable from 1 only with a 64-bit mantissa.
  volatile Real Tiny = std::ldexp(1.0L, -63);
  EXPECT_NE(1.0L + Tiny, 1.0L);
}
