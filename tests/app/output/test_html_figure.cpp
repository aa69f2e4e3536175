// The figure's choice of axis, its ticks and the names of its files.
#include <gtest/gtest.h>

#include <vector>

#include "app/output/html_figure.h"

namespace ogivex {
namespace {

TEST(SpacedByRatios, EvenRatiosButUnevenDifferences) {
  struct Example {
    std::vector<Real> Levels;
    bool ByRatios;
    const char* Why;
  };
  const std::vector<Example> Examples = {
      {{0.7L, 1, 1.4L, 2, 2.8L, 4}, true, "ratios 1.4 to 1.43, differences 0.3 to 1.2"},
      {{4, 1, 2, 8}, true, "order does not matter: ratios 2, differences 1 to 4"},
      {{1, 2, 4, 10, 20}, true, "log steps 0.69 to 0.92, differences 1 to 10"},
      {{1, 1.4L, 1.96L}, true, "three levels at a ratio of 1.4"},
      {{1, 2, 3, 4, 5}, false, "equal differences"},
      {{10, 20, 30, 40}, false, "log steps 0.69 to 0.29, a spread of 2.4"},
      {{1, 2, 4, 5}, false, "log steps 0.69 to 0.22"},
      {{1, 1.1L, 1.21L, 1.331L}, false, "ratios of 1.1: too close to tell"},
      {{1, 2, 2, 4}, false, "a level twice"},
      {{0, 1, 2, 4}, false, "a level of 0"},
      {{-1, 1, 2}, false, "a level below 0"},
      {{1, 2}, false, "two levels are spaced both ways"},
  };
  for (const Example& E : Examples) {
    EXPECT_EQ(SpacedByRatios(E.Levels), E.ByRatios) << E.Why;
  }
}

TEST(LogTicks, OneTwoFiveThenDecadesThenLinear) {
  struct Example {
    Real Lo, Hi;
    std::vector<Real> Ticks;
  };
  const std::vector<Example> Examples = {
      {0.35L, 5.6L, {0.5L, 1, 2, 5}},
      // 1, 2, 5 ... 1000 would be ten ticks: the decades only.
      {1, 1000, {1, 10, 100, 1000}},
      // No 1, 2 or 5 inside: round linear steps of 0.2.
      {1.1L, 1.9L, {1.2L, 1.4L, 1.6L, 1.8L}},
  };
  for (const Example& E : Examples) {
    const std::vector<Real> Got = LogTicks(E.Lo, E.Hi);
    ASSERT_EQ(Got.size(), E.Ticks.size()) << E.Lo << ".." << E.Hi;
    for (std::size_t I = 0; I < Got.size(); ++I) EXPECT_NEAR(Got[I], E.Ticks[I], 1e-12L);
  }
}

TEST(SvgFileName, SafeOnEveryFileSystemAndUniqueByCase) {
  struct Example {
    const char* Root;
    int Case;
    std::string Labels;
    std::string Name;
  };
  const std::vector<Example> Examples = {
      {"out/run", 3, "who=A & B, cond=low", "out/run_case3_who_A_B_cond_low.svg"},
      {"run", 1, "", "run_case1.svg"},
      // Separators, dots, quotes, markup and UTF-8 bytes: one _ per run, none at the ends.
      {"run", 12, "../a\\b: \"M\xC3\xBCller\" <i>*?|", "run_case12_a_b_M_ller_i.svg"},
      {"run", 2, "--- keep-dashes_and_underscores ---",
       "run_case2_---_keep-dashes_and_underscores_---.svg"},
      // Cut to 40 characters, and an _ left at the cut goes.
      {"run", 7, std::string(39, 'x') + " yz", "run_case7_" + std::string(39, 'x') + ".svg"},
      {"run", 8, std::string(50, 'y'), "run_case8_" + std::string(40, 'y') + ".svg"},
      // Labels with nothing safe in them leave the case number alone.
      {"!run", 5, "\xE2\x88\x9A ./", "!run_case5.svg"},
  };
  for (const Example& E : Examples) {
    EXPECT_EQ(SvgFileName(E.Root, E.Case, E.Labels), E.Name) << E.Labels;
  }
}

}  // namespace
}  // namespace ogivex
