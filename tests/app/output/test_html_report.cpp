// Pieces of the HTML report's figures: the Wilson intervals of the observed
// proportions (against Newcombe 1998, Statistics in Medicine 17, Table I,
// method 3), the round tick values, and the escaping that keeps the page
// well-formed.

#include <gtest/gtest.h>

#include <vector>

#include "app/output/html_report.h"

namespace ogivex {
namespace {

TEST(WilsonInterval, NewcombesExamples) {
  struct Row {
    int K, N;
    Real Lower, Upper;
  };
  const std::vector<Row> Rows = {
      {81, 263, 0.2553L, 0.3662L},
      {15, 148, 0.0624L, 0.1605L},
      {0, 20, 0.0L, 0.1611L},
      {1, 29, 0.0061L, 0.1718L},
  };
  for (const Row& R : Rows) {
    const Interval I = WilsonInterval(R.K, R.N);
    EXPECT_NEAR(I.Lower, R.Lower, 5e-5L) << R.K << "/" << R.N;
    EXPECT_NEAR(I.Upper, R.Upper, 5e-5L) << R.K << "/" << R.N;
  }
}

TEST(NiceTicks, RoundStepsCoverTheRange) {
  EXPECT_EQ(NiceTicks(0, 7), (std::vector<Real>{0, 1, 2, 3, 4, 5, 6, 7}));  // step 7/5 -> 1
  EXPECT_EQ(NiceTicks(-1, 9), (std::vector<Real>{0, 2, 4, 6, 8}));         // step 2 -> 2
  const std::vector<Real> Small = NiceTicks(0.013L, 0.062L);               // step ~0.01
  ASSERT_EQ(Small.size(), 5U);
  EXPECT_NEAR(Small.front(), 0.02L, 1e-15L);
  EXPECT_NEAR(Small.back(), 0.06L, 1e-15L);
}

TEST(HtmlEscaped, MarkupCharactersBecomeEntities) {
  EXPECT_EQ(HtmlEscaped("A & B <\"x\">"), "A &amp; B &lt;&quot;x&quot;&gt;");
}

}  // namespace
}  // namespace ogivex
