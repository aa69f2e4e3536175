// Data input, proportions, pathology test, monotonization, correction for
// guessing and the data table. Expected values are worked by hand from the
// counts in each test.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/input/case_data.h"
#include "app_test_support.h"

namespace ogivex {
namespace {

using testing::DefaultSettings;
using testing::ReadCase;
using testing::RunCaptured;

constexpr Real Tol = 1e-15L;

// Checks the tested levels 1..NStimLevels against Expected, whose index is one lower because
// CumProb keeps its end points at 0 and NStimLevels + 1. The size is asserted first so Expected is
// never indexed past its end, and the end points must still hold exactly 0 and 1.
void ExpectCumProbs(const CaseData& Case, const std::vector<Real>& Expected) {
  ASSERT_EQ(Case.NStimLevels, static_cast<int>(Expected.size()));
  for (int I = 1; I <= Case.NStimLevels; ++I) {
    EXPECT_NEAR(Case.CumProb[I], Expected[I - 1], Tol) << "level " << I;
  }
  EXPECT_EQ(Case.CumProb[0], 0);
  EXPECT_EQ(Case.CumProb[Case.NStimLevels + 1], 1);
}

// Six stimulus values give four tested levels, 1 to 4, between the end points 0 and 5; the mean
// and variance are taken over the tested levels only.
TEST(ReadStimValues, EndPointsAroundTheTestedLevelsAndTheirStatistics) {
  const Settings S = DefaultSettings();
  ReadCase R(S, "0 1 2 3 4 5\n1 2 3 4\n9 8 7 6\n\n");
  EXPECT_EQ(R.Case.NStimLevels, 4);
  EXPECT_EQ(R.Case.StimValue[0], 0);
  EXPECT_EQ(R.Case.StimValue[5], 5);
  EXPECT_NEAR(R.Case.MeanOfStimLevels, 2.5L, Tol);
  EXPECT_NEAR(R.Case.VarOfStimLevels, 1.25L, Tol);  // (1+4+9+16)/4 - 2.5^2
  // Mid 2.5, half range 1.5, expansion factor 100.
  EXPECT_NEAR(R.Case.MinOKMean, -147.5L, 1e-12L);
  EXPECT_NEAR(R.Case.MaxOKMean, 152.5L, 1e-12L);
  // 100 times the full tested range 4 - 1 = 3.
  EXPECT_NEAR(R.Case.MaxOKSD, 300.0L, 1e-12L);
  // The case and its blank separator line use up the whole text.
  EXPECT_TRUE(R.File.AtEnd());
}

TEST(ReadStimValues, EqualNeighboursAreAcceptedAndTabsSeparateLikeBlanks) {
  const Settings S = DefaultSettings();
  // Runs of blanks and tabs, and blanks at the end of the line, separate values like a single
  // blank; the tested levels are the equal pair 2 and 2, between the end points 1 and 3.
  ReadCase R(S, "1\t2  2 \t3   \n4 5\n6 5\n\n");
  EXPECT_EQ(R.Case.NStimLevels, 2);
  EXPECT_EQ(R.Case.StimValue[1], 2);
  EXPECT_EQ(R.Case.StimValue[2], 2);
}

TEST(ReadStimValues, LogarithmsWhenAsked) {
  Settings S = DefaultSettings();
  S.UseLog = true;
  ReadCase R(S, "1 2 4 8\n1 2\n3 2\n\n");
  EXPECT_NEAR(R.Case.StimValue[0], 0, Tol);
  // The logarithm is applied to the end points as well: ln 1 = 0 at index 0.
  EXPECT_NEAR(R.Case.StimValue[3], std::log(8.0L), Tol);
}

TEST(ReadRespFreqs, ProportionsFromLessAndGreaterCounts) {
  const Settings S = DefaultSettings();
  // The first count line holds the less counts and the second the greater counts, so each level
  // has 10 trials; RawCumProb[2] = 5/10, and RawProb[2] is the rise 0.5 - 0.2.
  ReadCase R(S, "0 1 2 3 4\n2 5 8\n8 5 2\n\n");
  EXPECT_EQ(R.Case.NTrials[1], 10);
  EXPECT_EQ(R.Case.NGreater[3], 2);
  EXPECT_NEAR(R.Case.RawCumProb[2], 0.5L, Tol);
  EXPECT_NEAR(R.Case.RawProb[2], 0.3L, Tol);
  EXPECT_NEAR(R.Case.Prob[3], 0.3L, Tol);
  EXPECT_EQ(R.Case.Prob[4], 0);  // the top interval waits for ProbFromCumProb
  R.Case.ProbFromCumProb();
  EXPECT_NEAR(R.Case.Prob[4], 0.2L, Tol);
}

TEST(ReadRespFreqs, TotalsFixedTrialsAndCommonStimulusLine) {
  {
    Settings S = DefaultSettings();
    S.ReadTotalN = true;
    // With READTOTALN the second line holds totals, not greater counts: 1 of 4 and 3 of 4.
    ReadCase R(S, "0 1 2 3\n1 3\n4 4\n\n");
    EXPECT_EQ(R.Case.NTrials[1], 4);
    EXPECT_NEAR(R.Case.CumProb[2], 0.75L, Tol);
  }
  {
    // With FIXEDN each case has one count line before its separator line.
    Settings S = DefaultSettings();
    S.UseFixedN = true;
    S.FixedN = 20;
    // The first case gives 5 of 20 = 0.25. The second gives 16 of 20 = 0.8, read by calling
    // ReadStimValues and ReadRespFreqs again on the same reader.
    ReadCase R(S, "0 1 2 3\n5 15\n\n0 1 2 3\n4 16\n\n");
    EXPECT_NEAR(R.Case.CumProb[1], 0.25L, Tol);
    R.Case.ReadStimValues(R.File);
    R.Case.ReadRespFreqs(R.File);
    EXPECT_EQ(R.Case.NTrials[2], 20);
    EXPECT_NEAR(R.Case.RawCumProb[2], 0.8L, Tol);
    EXPECT_TRUE(R.File.AtEnd());
  }
  {
    // One stimulus line and its ignored line, then cases of counts only.
    Settings S = DefaultSettings();
    S.CommonDS = true;
    CaseData Case(S);
    Case.Allocate();
    TextLineReader File;
    // The stimulus line is read once, and the line after it is skipped; each case is then two
    // count lines and a blank line. The second case gives 2 of 4 = 0.5 at level 2.
    File.OpenText("common.dat", "0 1 2 3\nignored\n1 3\n3 1\n\n2 2\n2 2\n\n");
    Case.ReadStimValues(File);
    Case.ReadRespFreqs(File);
    EXPECT_NEAR(Case.RawCumProb[2], 0.75L, Tol);
    Case.ReadRespFreqs(File);
    EXPECT_NEAR(Case.RawCumProb[2], 0.5L, Tol);
    EXPECT_TRUE(File.AtEnd());
  }
}

TEST(ReadRespFreqs, FilesFromOtherSystemsReadTheSame) {
  const Settings S = DefaultSettings();
  // Carriage returns and the trailing \x1a byte are passed over, so the values match the plain
  // file and the reader still ends.
  ReadCase R(S, "0 1 2 3 4\r\n2 5 8\r\n8 5 2\r\n\r\n\x1a");
  EXPECT_NEAR(R.Case.CumProb[3], 0.8L, Tol);
  EXPECT_TRUE(R.File.AtEnd());
}

TEST(Monotonize, PoolsAdjacentViolatorsWeightedByTrials) {
  struct Example {
    const char* Data;
    std::vector<Real> Expected;
  };
  const std::vector<Example> Examples = {
      // 0.2 0.5 0.4 0.9: levels 2 and 3 pool to 9/20.
      {"0 1 2 3 4 5\n2 5 4 9\n8 5 6 1\n\n", {0.2L, 0.45L, 0.45L, 0.9L}},
      // 0.6 0.4 0.3: all three pool to 13/30.
      {"0 1 2 3 4\n6 4 3\n4 6 7\n\n", {13.0L / 30, 13.0L / 30, 13.0L / 30}},
      // 0.5 0.2 0.8 0.1: 0.35 twice, then 0.45 twice.
      {"0 1 2 3 4 5\n5 2 8 1\n5 8 2 9\n\n", {0.35L, 0.35L, 0.45L, 0.45L}},
      // 0.5 0.2 0.3 0.9: a later violation reaches back into the first pool: 10/30.
      {"0 1 2 3 4 5\n5 2 3 9\n5 8 7 1\n\n", {1.0L / 3, 1.0L / 3, 1.0L / 3, 0.9L}},
      // 8/10 then 2/30: pooled by trials to 10/40, not the plain mean 0.4333.
      {"0 1 2 3\n8 2\n2 28\n\n", {0.25L, 0.25L}},
      // Equal neighbours are no violation.
      {"0 1 2 3 4\n3 3 9\n7 7 1\n\n", {0.3L, 0.3L, 0.9L}},
  };
  const Settings S = DefaultSettings();
  for (const Example& E : Examples) {
    SCOPED_TRACE(E.Data);
    // A fresh case is read for each example, since Monotonize changes CumProb in place.
    ReadCase R(S, E.Data);
    R.Case.Monotonize();
    ExpectCumProbs(R.Case, E.Expected);
  }
}

TEST(Monotonize, CountsAtTheTopOfTheRangePoolWithoutOverflow) {
  // 32767 of 32767, then 1 of 32767: the pooled ratio is 32768 / 65534.
  const Settings S = DefaultSettings();
  // Both pooled sums, 32768 and 65534, are larger than any count in the file.
  ReadCase R(S, "0 1 2 3\n32767 1\n0 32766\n\n");
  R.Case.Monotonize();
  ExpectCumProbs(R.Case, {32768.0L / 65534, 32768.0L / 65534});
}

TEST(PathologyTest, ProportionsThatDoNotRiseAreFlagged) {
  struct Example {
    const char* Data;
    bool Pathological;
  };
  const std::vector<Example> Examples = {
      {"0 1 2 3 4\n0 0 0\n10 10 10\n\n", true},  // cross-product 0
      {"0 1 2 3 4\n8 5 2\n2 5 8\n\n", true},     // falling
      {"0 1 2 3 4\n2 5 8\n8 5 2\n\n", false},
      // 0.4 0.9 0.5 rise on balance: (-0.2)(-1) + 0.3 * 0 + (-0.1)(1) = 0.1.
      {"0 1 2 3 4\n4 9 5\n6 1 5\n\n", false},
      // 0.5 0.9 0.4 do not: 0.1 - 0.2 = -0.1.
      {"0 1 2 3 4\n5 9 4\n5 1 6\n\n", true},
  };
  // The examples show the rule: the sum of (p - mean p) times the centred level position, with
  // weights -1, 0 and 1, must be above zero. A sum of 0, as for three equal proportions, is
  // flagged too.
  const Settings S = DefaultSettings();
  for (const Example& E : Examples) {
    SCOPED_TRACE(E.Data);
    ReadCase R(S, E.Data);
    R.Case.PathologyTest();
    EXPECT_EQ(R.Case.Pathological, E.Pathological);
  }
}

TEST(CorrectForGuessing, RemovesTheGuessingRate) {
  Settings S = DefaultSettings();
  S.MAlternatives = 2;
  // CorrectForGuessing uses MAlternatives without TaskOptions::MAFC being set. With two
  // alternatives it maps p to 2p - 1, so 0.75, 0.5 and 0.4 become 0.5, 0 and -0.2. A negative
  // result is left as it is.
  ReadCase R(S, "0 1 2 3 4\n3 2 4\n1 2 6\n\n");  // 0.75 0.5 0.4
  R.Case.CorrectForGuessing();
  ExpectCumProbs(R.Case, {0.5L, 0, -0.2L});

  S.MAlternatives = 4;
  // A single tested level of 5 of 8 trials.
  ReadCase R4(S, "0 1 2\n5\n3\n\n");  // 0.625 -> (4 * 0.625 - 1) / 3
  R4.Case.CorrectForGuessing();
  ExpectCumProbs(R4.Case, {0.5L});
}

TEST(ShowData, TableLayout) {
  const Settings S = DefaultSettings();
  ReadCase R(S, "0 1 2.5 4\n5 7\n15 13\n\n");
  // The end point rows show only the monotonized column. The obs. freq. column keeps the raw 5/20
  // = 0.25, while the monot. column shows the value set here. The footer puts the total of 40
  // trials under NTrials.
  R.Case.CumProb[1] = 0.3L;  // as if pooled
  const std::vector<std::string> Expected = {
      "     Level |   NTrials  |   obs. freq. | monot. freq. |",
      "-----------|------------|--------------|--------------|",
      "      0.00 |            |              |      0.00    |",
      "      1.00 |         20 |      0.25    |      0.30    |",
      "      2.50 |         20 |      0.35    |      0.35    |",
      "      4.00 |            |              |      1.00    |",
      "-------------------------------------------------------",
      "                     40",
      "",
  };
  EXPECT_EQ(R.Case.DataTableLines(), Expected);
}

TEST(DataInput, BadInputStopsWithFileLineAndExitCode1) {
  struct Example {
    const char* Data;
    const char* Where;
    const char* Message;
  };
  const std::vector<Example> Examples = {
      {"0 1 x 3\n1 2\n3 2\n\n", "test.dat, line 1", "\"x\" in the stimulus line is not a number"},
      {"0 1\n1\n3\n\n", "test.dat, line 1", "it needs at least three"},
      {"0 1 2 3 4 5 6\n1 1 1 1 1\n1 1 1 1 1\n\n", "test.dat, line 1", "at most 6 fit"},
      {"1 3 2 4\n1 1\n1 1\n\n", "test.dat, line 1", "Stimulus values must be monotonic."},
      {"0 1 2 3\n1 a\n3 2\n\n", "test.dat, line 2", "\"a\" in the first count line"},
      {"0 1 2 3\n1 2.5\n3 2\n\n", "test.dat, line 2", "is not a whole number"},
      {"0 1 2 3\n1\n3 2\n\n", "test.dat, line 2", "holds 1 values, but the stimulus line has 2"},
      {"0 1 2 3\n1 2\n3 2 1\n\n", "test.dat, line 3",
       "holds 3 values, but the stimulus line has 2"},
      {"0 1 2 3\n1 -2\n3 2\n\n", "test.dat, line 2", "negative count -2"},
      {"0 1 2 3\n1 40000\n3 2\n\n", "test.dat, line 2", "count 40000"},
      {"0 1 2 3\n20000 1\n20000 2\n\n", "test.dat, line 3", "above the largest count allowed"},
      {"0 1 2 3\n0 2\n0 2\n\n", "test.dat, line 3", "tested level 1 has no trials"},
      {"0 1 2 3\n1 2\n", "test.dat, line 2", "ends here, where the second count line"},
      {"\n", "test.dat, line 1", "the stimulus line of a case is empty"},
  };
  Settings S = DefaultSettings();
  // Lowered so that the seven-value stimulus line below is too long.
  S.MaxNStimLevels = 5;
  for (const Example& E : Examples) {
    SCOPED_TRACE(E.Data);
    // The constructor runs inside RunCaptured, so the ProgramExit thrown by the reader is caught
    // and its output kept. The place and the message are searched as separate substrings.
    const auto Result = RunCaptured([&] { ReadCase R(S, E.Data); });
    EXPECT_TRUE(Result.Stopped);
    EXPECT_EQ(Result.Code, 1);
    EXPECT_NE(Result.Output.find(E.Where), std::string::npos) << Result.Output;
    EXPECT_NE(Result.Output.find(E.Message), std::string::npos) << Result.Output;
  }
}

TEST(DataInput, SettingsDependentRefusals) {
  {
    Settings S = DefaultSettings();
    S.ReadTotalN = true;
    const auto Result = RunCaptured([&] { ReadCase R(S, "0 1 2 3\n1 5\n4 4\n\n"); });
    EXPECT_EQ(Result.Code, 1);
    EXPECT_NE(Result.Output.find("test.dat, line 3: at tested level 2 the less count 5 is above "
                                 "the total number of trials 4."),
              std::string::npos)
        << Result.Output;
  }
  {
    Settings S = DefaultSettings();
    S.UseLog = true;
    // A stimulus value of 0 already gets this refusal.
    const auto Result = RunCaptured([&] { ReadCase R(S, "0 1 2 3\n1 2\n3 2\n\n"); });
    EXPECT_EQ(Result.Code, 1);
    EXPECT_NE(Result.Output.find(
                  "test.dat, line 1: Cannot use log transform with negative stimulus value."),
              std::string::npos)
        << Result.Output;
  }
}

TEST(DataInput, EmptyLinesAfterTheLastCaseAreRefused) {
  const Settings S = DefaultSettings();
  const auto Result = RunCaptured([&] {
    ReadCase R(S, "0 1 2 3 4\n2 5 8\n8 5 2\n\n\n");
    ASSERT_FALSE(R.File.AtEnd());
    R.Case.ReadStimValues(R.File);
  });
  EXPECT_EQ(Result.Code, 1);
  EXPECT_NE(Result.Output.find("test.dat, line 5: the stimulus line of a case is empty"),
            std::string::npos)
      << Result.Output;
}

}  // namespace
}  // namespace ogivex
