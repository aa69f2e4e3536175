// The Spearman-Kaerber set and the percentiles. Every expectation is worked
// by hand from the piecewise-uniform distribution the proportions define; the
// working is in the comments.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/analysis/analysis_sets.h"
#include "app/input/case_data.h"
#include "app/analysis/psych_model.h"
#include "app_test_support.h"

namespace ogivex {
namespace {

using testing::DefaultSettings;
using testing::ReadCase;

constexpr Real Tol = 1e-12L;

struct SKResult {
  MeasureVector Par = MeasureVector(NMeasures + 1, 0);
  std::vector<std::string> Messages;
};

SKResult RunSK(CaseData& Case) {
  SKResult R;
  Case.SKParms(R.Par, [&](const std::string& Line) { R.Messages.push_back(Line); });
  return R;
}

TEST(SKParms, WorkedExampleOfFiveLevels) {
  // Stimuli 0..4, proportions 0.2 0.5 0.8 (10 trials each): interval masses
  // 0.2 0.3 0.3 0.2, symmetric about 2.
  const Settings S = DefaultSettings();
  ReadCase R(S, "0 1 2 3 4\n2 5 8\n8 5 2\n\n");
  const SKResult SK = RunSK(R.Case);
  const MeasureVector& P = SK.Par;
  EXPECT_TRUE(SK.Messages.empty());
  for (int I = 1; I <= 4; ++I) EXPECT_NEAR(R.Case.Prob[I], (I == 1 || I == 4) ? 0.2L : 0.3L, Tol);
  EXPECT_NEAR(P[MeanIndex], 2.0L, Tol);  // 0.2*0.5 + 0.3*1.5 + 0.3*2.5 + 0.2*3.5
  EXPECT_NEAR(P[MedianIndex], 2.0L, Tol);
  EXPECT_NEAR(R.Case.Quantiles.Q1, 7.0L / 6, Tol);   // 1 + 0.05 / 0.3
  EXPECT_NEAR(R.Case.Quantiles.Q3, 17.0L / 6, Tol);  // 2 + 0.25 / 0.3
  EXPECT_NEAR(P[DLIndex], 5.0L / 6, Tol);
  EXPECT_NEAR(P[QuartileSkewIndex], 0, Tol);
  // Second raw moment: sum of mass * (a^2 + ab + b^2) / 3 = 15.4 / 3, so the
  // variance is 15.4 / 3 - 4 = 17 / 15.
  EXPECT_NEAR(P[SDIndex], std::sqrt(17.0L / 15), Tol);
  // The cube root lifts a rounding residue of the third moment (about 1e-18)
  // to about 1e-6.
  EXPECT_NEAR(P[RawSkewIndex], 0, 1e-5L);
  EXPECT_NEAR(P[RelSkewIndex], 0, Tol);
  EXPECT_NEAR(P[MeanMedianSkewIndex], 0, Tol);
  // Fourth central moment: 2 * (0.2 * (2^5 - 1) / 5 + 0.3 * 1 / 5) = 2.6.
  EXPECT_NEAR(P[RawKurtIndex], std::pow(2.6L, 0.25L), Tol);
  EXPECT_NEAR(P[RelKurtIndex], 2.6L / (17.0L / 15 * 17.0L / 15), Tol);
  // Deciles 0.5 and 3.5.
  EXPECT_NEAR(P[DecileSkewIndex], 0, Tol);
  EXPECT_NEAR(P[DecileKurtIndex], (5.0L / 6) / 3, Tol);
  // 4 ln 0.2 + 16 ln 0.8 + 10 ln 0.5.
  EXPECT_NEAR(P[LnLikelihoodIndex], 4 * std::log(0.2L) + 16 * std::log(0.8L) + 10 * std::log(0.5L),
              Tol);
  EXPECT_EQ(P[ChiSquareIndex], -1);
  EXPECT_EQ(P[PrChiSquareIndex], -1);
  EXPECT_EQ(P[ChiSquareDFIndex], -1);
}

TEST(SKParms, AllMassInOneIntervalIsUniform) {
  // 0 of 10 at level 1, 10 of 10 at level 2: uniform on [1, 2].
  const Settings S = DefaultSettings();
  ReadCase R(S, "0 1 2 3\n0 10\n10 0\n\n");
  const MeasureVector P = RunSK(R.Case).Par;
  EXPECT_NEAR(P[MeanIndex], 1.5L, Tol);
  EXPECT_NEAR(P[SDIndex], 1 / std::sqrt(12.0L), Tol);
  EXPECT_NEAR(P[RelSkewIndex], 0, Tol);
  EXPECT_NEAR(P[RelKurtIndex], 1.8L, 1e-10L);  // 9/5 for a uniform distribution
  EXPECT_NEAR(P[DLIndex], 0.25L, Tol);
  EXPECT_NEAR(P[DecileKurtIndex], 0.25L / 0.8L, Tol);
  EXPECT_EQ(P[LnLikelihoodIndex], 0);  // each level has responses of one kind only
}

TEST(SKParms, MonotonizesBeforeTheMeasures) {
  // 0.2 0.5 0.4 0.9 pool to 0.2 0.45 0.45 0.9 on stimuli -1..4.
  const Settings S = DefaultSettings();
  ReadCase R(S, "-1 0 1 2 3 4\n2 5 4 9\n8 5 6 1\n\n");
  const MeasureVector P = RunSK(R.Case).Par;
  EXPECT_NEAR(R.Case.CumProb[3], 0.45L, Tol);
  // Masses 0.2 0.25 0 0.45 0.1 at midpoints -0.5 0.5 1.5 2.5 3.5.
  EXPECT_NEAR(P[MeanIndex], -0.1L + 0.125L + 1.125L + 0.35L, Tol);
  EXPECT_NEAR(P[MedianIndex], 2 + 0.05L / 0.45L, Tol);
}

TEST(SKParms, ForcedChoiceCorrectsAfterMonotonizingAndClampsAtZero) {
  Settings S = DefaultSettings();
  S.Task = TaskOptions::MAFC;
  S.MAlternatives = 2;
  {
    // Raw 0.5 0.75 1 correct to 0 0.5 1: masses 0.5 on [1,2] and [2,3].
    ReadCase R(S, "0 1 2 3 4\n2 3 4\n2 1 0\n\n");
    const MeasureVector P = RunSK(R.Case).Par;
    EXPECT_NEAR(R.Case.CumProb[1], 0, Tol);
    EXPECT_NEAR(R.Case.CumProb[2], 0.5L, Tol);
    EXPECT_NEAR(P[MeanIndex], 2.0L, Tol);
    EXPECT_NEAR(P[ChiSquareIndex], 2.0L, Tol);  // mean of the corrected proportions
    // Level 1 has p = 0 after correction and adds only 2 ln 1; level 3 has no
    // greater responses: 4 ln 0.5 from level 2.
    EXPECT_NEAR(P[LnLikelihoodIndex], 4 * std::log(0.5L), Tol);
  }
  {
    // Raw 0.25 corrects to -0.5: the mean before clamping counts it
    // (masses -0.5 1 0.5: 2.5), the measures use the clamped 0.
    ReadCase R(S, "0 1 2 3 4\n1 3 4\n3 1 0\n\n");
    const MeasureVector P = RunSK(R.Case).Par;
    EXPECT_EQ(R.Case.CumProb[1], 0);
    EXPECT_NEAR(P[ChiSquareIndex], 2.5L, Tol);
    EXPECT_NEAR(P[MeanIndex], 2.0L, Tol);
  }
  {
    // Raw 0.75 0.5 1 pool to 0.625 before the correction: 0.25 0.25 1.
    ReadCase R(S, "0 1 2 3 4\n3 2 4\n1 2 0\n\n");
    RunSK(R.Case);
    EXPECT_NEAR(R.Case.CumProb[1], 0.25L, Tol);
    EXPECT_NEAR(R.Case.CumProb[2], 0.25L, Tol);
    EXPECT_NEAR(R.Case.CumProb[3], 1, Tol);
  }
}

TEST(SKParms, ThresholdsAndSlopesComeFromTheSegmentThatHoldsTheLevel) {
  // Yes/no: F rises 0 .2 .5 .8 1 at 0 1 2 3 4. F = 0.5 is reached where the
  // segment [1, 2] (rise 0.3) ends: x = 1 + 0.3 / 0.3 = 2, slope 0.3.
  // F = 0.25: 1 + 0.05 / 0.3 = 7/6 on the same segment. F = 0.9 lies on
  // [3, 4] (rise 0.2): x = 3.5, slope 0.2. P = F without guessing.
  // 2AFC: raw 0.5 0.75 1 correct to F = 0 0.5 1 over [1, 3]; P = 0.5 + 0.5 F,
  // so P = 0.75 is F = 0.5 at x = 2, and dP/dx = 0.5 * 0.5 = 0.25.
  struct Example {
    std::string Data;
    int M;  // alternatives; 0 for yes/no
    std::vector<Real> FLevels, PLevels;
    std::vector<Real> Thresholds, Slopes;
    Real Gamma;
  };
  const std::vector<Example> Examples = {
      {"0 1 2 3 4\n2 5 8\n8 5 2\n\n",
       0,
       {0.5L, 0.25L, 0.9L},
       {0.5L},
       {2, 7.0L / 6, 3.5L, 2},
       {0.3L, 0.3L, 0.2L, 0.3L},
       0},
      {"0 1 2 3 4\n2 3 4\n2 1 0\n\n", 2, {0.5L}, {0.75L}, {2, 2}, {0.25L, 0.25L}, 0.5L},
  };
  for (const Example& E : Examples) {
    SCOPED_TRACE(E.Data);
    Settings S = DefaultSettings();
    if (E.M > 0) {
      S.Task = TaskOptions::MAFC;
      S.MAlternatives = E.M;
    }
    S.ThresholdLevelsF = E.FLevels;
    S.ThresholdLevelsP = E.PLevels;
    ModelQuantities Model;
    Model.Initialize(S);
    ReadCase R(S, E.Data);
    SKResult Run;
    Run.Par.assign(NMeasures + 1 + static_cast<std::size_t>(Model.Count()), 0);
    R.Case.SKParms(Run.Par, [](const std::string&) {});
    Model.FromSpearmanKarber(R.Case, Run.Par);
    EXPECT_EQ(Run.Par[ModelQuantities::LambdaIndex], 0);
    EXPECT_NEAR(Run.Par[ModelQuantities::GammaIndex], E.Gamma, Tol);
    for (std::size_t K = 0; K < E.Thresholds.size(); ++K) {
      EXPECT_NEAR(Run.Par[static_cast<std::size_t>(Model.ThresholdIndex(K))], E.Thresholds[K], Tol)
          << Model.Name(Model.ThresholdIndex(K));
      EXPECT_NEAR(Run.Par[static_cast<std::size_t>(Model.SlopeIndex(K))], E.Slopes[K], Tol)
          << Model.Name(Model.SlopeIndex(K));
    }
  }
}

TEST(MomentAbout, EqualNeighbouringLevelsHoldTheirMassAtOnePoint) {
  // Stimuli 0 1 1 2, proportions 0.2 0.6: masses 0.2 on [0,1], 0.4 at 1, 0.4 on [1,2].
  const Settings S = DefaultSettings();
  ReadCase R(S, "0 1 1 2\n2 6\n8 4\n\n");
  R.Case.ProbFromCumProb();
  EXPECT_NEAR(R.Case.MomentAbout(0, 1), 0.1L + 0.4L + 0.6L, Tol);
  EXPECT_NEAR(R.Case.MomentAbout(0, 2), 0.2L / 3 + 0.4L + 0.4L * 7 / 3, Tol);
}

TEST(SKParms, UndefinedRatiosGiveTheMarkerAndADivisorMessage) {
  // All mass at the point 1 (a jump between two equal levels): SD 0 and all
  // quantiles equal.
  const Settings S = DefaultSettings();
  ReadCase R(S, "0 1 1 2\n0 10\n10 0\n\n");
  const SKResult SK = RunSK(R.Case);
  EXPECT_EQ(SK.Par[SDIndex], 0);
  for (int P : {RelKurtIndex, RelSkewIndex, MeanMedianSkewIndex, QuartileSkewIndex, DecileSkewIndex,
                DecileKurtIndex}) {
    EXPECT_EQ(SK.Par[P], DivisorErrorValue) << "measure " << P;
  }
  ASSERT_EQ(SK.Messages.size(), 5u);
  const char* Letters = "BCDEF";
  for (std::size_t I = 0; I < 5; ++I) {
    EXPECT_EQ(SK.Messages[I].rfind(std::string("Divisor error ") + Letters[I] + ": ", 0), 0u)
        << SK.Messages[I];
  }
  // E and F carry two values separated by one blank.
  EXPECT_EQ(std::count(SK.Messages[3].begin(), SK.Messages[3].end(), ' '), 4);
}

TEST(ComputePcts, InterpolatesAtEachRequestedPercentile) {
  Settings S = DefaultSettings();
  S.LoPct = 10;
  S.HiPct = 90;
  S.StepPct = 10;
  S.NPctsToWrite = 9;
  ReadCase R(S, "0 1 2 3 4\n2 5 8\n8 5 2\n\n");
  R.Case.Monotonize();
  R.Case.ComputePcts();
  // CumProb 0 0.2 0.5 0.8 1 at stimuli 0..4.
  const std::vector<Real> Expected = {
      0.5L, 1.0L, 1 + 0.1L / 0.3L, 1 + 0.2L / 0.3L, 2.0L, 2 + 0.1L / 0.3L, 2 + 0.2L / 0.3L,
      3.0L, 3.5L};
  for (int I = 1; I <= 9; ++I) EXPECT_NEAR(R.Case.SamplePctValue[I], Expected[I - 1], Tol);
}

TEST(ComputePcts, TheLastPercentileIsTheHighOneDespiteRounding) {
  Settings S = DefaultSettings();
  S.LoPct = 5;
  S.HiPct = 95;
  S.StepPct = 0.1L;
  S.NPctsToWrite = 901;
  ReadCase R(S, "0 1 2 3 4\n2 5 8\n8 5 2\n\n");
  R.Case.Monotonize();
  R.Case.ComputePcts();
  EXPECT_NEAR(R.Case.SamplePctValue[1], 0.25L, Tol);    // 0.05 / 0.2
  EXPECT_NEAR(R.Case.SamplePctValue[901], 3.75L, Tol);  // 3 + 0.15 / 0.2
}

}  // namespace
}  // namespace ogivex
