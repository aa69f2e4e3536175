// Subsets in lexicographic order; expected sequences listed by hand.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "units/console.h"
#include "units/display.h"
#include "units/samples.h"

using namespace VSamples;

namespace {

// Lists the set positions from 1 to PopSize; position 0 is never read.
std::vector<int> Chosen(const BooleanArray& Indices, int PopSize) {
  std::vector<int> Out;
  for (int I = 1; I <= PopSize; ++I) {
    if (Indices[I]) Out.push_back(I);
  }
  return Out;
}

// The first subset comes from FirstSample, then one more for each true answer of NextSample, which
// answers false once none is left.
std::vector<std::vector<int>> AllSubsets(std::int16_t PopSize, std::int16_t SampSize) {
  BooleanArray Indices{};
  FirstSample(Indices, PopSize, SampSize);
  std::vector<std::vector<int>> Out{Chosen(Indices, PopSize)};
  while (NextSample(Indices, PopSize, SampSize)) Out.push_back(Chosen(Indices, PopSize));
  return Out;
}

}  // namespace

TEST(Samples, EnumeratesInLexicographicOrder) {
  const std::vector<std::vector<int>> Expected = {{1, 2}, {1, 3}, {1, 4}, {1, 5}, {2, 3},
                                                  {2, 4}, {2, 5}, {3, 4}, {3, 5}, {4, 5}};
  EXPECT_EQ(AllSubsets(5, 2), Expected);
  const auto Three = AllSubsets(5, 3);
  EXPECT_EQ(Three.size(), 10u);
  // The fourth subset, coming after {1,2,3}, {1,2,4} and {1,2,5}.
  EXPECT_EQ(Three[3], (std::vector<int>{1, 3, 4}));
  EXPECT_EQ(Three.back(), (std::vector<int>{3, 4, 5}));
  // 35 distinct subsets of size 3 from 7, 12870 of size 8 from 16.
  const auto Seven = AllSubsets(7, 3);
  EXPECT_EQ(std::set<std::vector<int>>(Seven.begin(), Seven.end()).size(), 35u);
  EXPECT_EQ(AllSubsets(16, 8).size(), 12870u);
}

TEST(Samples, EdgeSizes) {
  // A sample as large as the population gives exactly one subset.
  EXPECT_EQ(AllSubsets(4, 4), (std::vector<std::vector<int>>{{1, 2, 3, 4}}));
  BooleanArray Indices{};
  // A sample of size zero has no next subset.
  FirstSample(Indices, 4, 0);
  EXPECT_FALSE(NextSample(Indices, 4, 0));
  // Once exhausted, the last subset stays and the answer stays false.
  FirstSample(Indices, 3, 2);
  while (NextSample(Indices, 3, 2)) {
  }
  EXPECT_FALSE(NextSample(Indices, 3, 2));
  EXPECT_EQ(Chosen(Indices, 3), (std::vector<int>{2, 3}));
}

TEST(Samples, SampleLargerThanPopulationIsReported) {
  Console::Capture Cap;
  // These settings send the problem reports to the screen, where Capture can read them.
  VDisplay::HoldProblemReports = false;
  VDisplay::HiddenSilent = false;
  VDisplay::ReportToScreen = true;
  BooleanArray Indices{};
  FirstSample(Indices, 2, 3);
  EXPECT_EQ(VDisplay::UCDResult, VDisplay::ProgrammerError);
  EXPECT_TRUE(Indices[1] && Indices[2] && Indices[3]);  // filled as far as SampSize
  // NextSample reports the same size problem and gives no subset.
  EXPECT_FALSE(NextSample(Indices, 2, 3));
  const std::string Out = Cap.Output();
  EXPECT_NE(Out.find("Sample size exceeds population size in FirstSample."), std::string::npos);
  EXPECT_NE(Out.find("Sample size exceeds population size in NextSample."), std::string::npos);
}
