// The parametric sets: building them from their texts and codes, the two
// searches of a fit with the measures that follow, and the plausibility
// check. Expected values come from published fits, closed forms of the
// Normal distribution and the chi-square distribution function with three
// degrees of freedom.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "app/analysis/analysis_sets.h"
#include "app/analysis/parametric_fits.h"
#include "app/analysis/psych_model.h"
#include "app_test_support.h"
#include "dists/dist_from_string.h"
#include "start_library.h"
#include "units/display.h"
#include "units/simplex.h"

namespace ogivex {
namespace {

using testing::RunCaptured;

// Starts the library once per test binary; these tests read the problem
// reports as they are printed.
void StartLibrary() {
  testing::StartLibrary();
  VDisplay::HoldProblemReports = false;
}

using DistList = std::vector<std::pair<std::string, std::string>>;

// One run's settings, case and parametric sets, with the distributions
// given as (text, codes) pairs.
struct FitFixture {
  FitFixture(const std::string& DataText, const DistList& Dists = {{"Normal(0,1)", "RR"}},
             void (*Adjust)(Settings&) = nullptr)
      : S(MakeSettings(Dists, Adjust)), Data(S, DataText), Fits(S, Data.Case) {
    Sets.LoadParmNames();
    Sets.Initialize(S);
    Fits.BuildSets(Sets);
    Fits.TakeCaseData();
  }
  static Settings MakeSettings(const DistList& Dists, void (*Adjust)(Settings&)) {
    StartLibrary();
    Settings Made = testing::DefaultSettings();
    if (Adjust) Adjust(Made);
    Made.NProbit = static_cast<int>(Dists.size());
    for (std::size_t I = 0; I < Dists.size(); ++I) {
      Made.ProbitDistName[I + 1] = Dists[I].first;
      Made.ParmCode[I + 1] = Dists[I].second;
    }
    return Made;
  }
  // Fits set ISet of the case into its measure vector.
  MeasureVector& Fit(int ISet = 1) {
    MeasureVector& Par = Sets.SampleParmValue[static_cast<std::size_t>(ISet)];
    Fits.FitSet(ISet, Par);
    return Par;
  }

  Settings S;
  testing::ReadCase Data;
  AnalysisSets Sets;
  ParametricFits Fits;
};

// Bliss (1935), beetle mortality after five hours' exposure to carbon
// disulphide: log10 dose, and killed (less) and surviving (greater) beetles.
const std::string BeetleData =
    "1.66 1.6907 1.7242 1.7552 1.7842 1.8113 1.8369 1.8610 1.8839 1.92\n"
    "6 13 18 28 52 53 61 60\n"
    "53 47 44 28 11 6 1 0\n"
    "\n";

TEST(ParametricFits, BeetleMortalityAgreesWithThePublishedMaximumLikelihoodFits) {
  FitFixture F(BeetleData, {{"Normal(0,1)", "RR"}, {"Logistic(0,1)", "RR"}});
  testing::RunCaptured([&] {
    F.Fit(1);
    F.Fit(2);
  });
  // The published maximum-likelihood probit fit of these data: intercept
  // -34.935, slope 19.728 on log dose.
  EXPECT_NEAR(F.Fits.Dist(1).IthParm(1), 34.935 / 19.728, 1e-3 * 1.7708);
  EXPECT_NEAR(F.Fits.Dist(1).IthParm(2), 1 / 19.728, 1e-3 * 0.050689);
  // The published logit fit: intercept -60.717, slope 34.270.
  EXPECT_NEAR(F.Fits.Dist(2).IthParm(1), 60.717 / 34.270, 1e-3 * 1.77172);
  EXPECT_NEAR(F.Fits.Dist(2).IthParm(2), 1 / 34.270, 1e-3 * 0.029180);
  // The measures of the Normal fit are its parameters.
  const MeasureVector& Par = F.Sets.SampleParmValue[1];
  EXPECT_NEAR(Par[MeanIndex], 34.935 / 19.728, 1e-3 * 1.7708);
  EXPECT_NEAR(Par[SDIndex], 1 / 19.728, 1e-3 * 0.050689);
  EXPECT_EQ(Par[ChiSquareDFIndex], 6);
}

// Five levels, codes RR: three degrees of freedom; the probability is
// 1 - F(x) with F(x) = erf(sqrt(x/2)) - sqrt(2x/pi) exp(-x/2) for 3 df.
TEST(ParametricFits, FitMeasuresOfFiveLevels) {
  FitFixture F("0 1 2 3 4 5 6\n2 5 9 14 18\n18 15 11 6 2\n\n");
  MeasureVector Par;
  RunCaptured([&] { Par = F.Fit(); });
  EXPECT_EQ(Par[ChiSquareDFIndex], 3);
  const long double X = Par[ChiSquareIndex];
  ASSERT_GT(X, 0);
  const long double F3 =
      std::erf(std::sqrt(X / 2)) - std::sqrt(2 * X / 3.14159265358979323846L) * std::exp(-X / 2);
  EXPECT_NEAR(Par[PrChiSquareIndex], 1 - F3, 1e-6);
  EXPECT_LT(Par[LnLikelihoodIndex], 0);

  // The Normal's own ratios: median = mean, symmetric quantiles, kurtosis 3,
  // DL / (z9 - z1) about 0.6745 / (2 * 1.2816). The quantiles come from the
  // rational approximation of Abramowitz and Stegun 26.2.23, whose z at the
  // upper-tail probabilities 0.25 and 0.1 are 0.67418914 and 1.28172876
  // (worked from the published formula and constants).
  EXPECT_NEAR(Par[MedianIndex], Par[MeanIndex], 1e-6);
  EXPECT_NEAR(Par[QuartileSkewIndex], 0, 1e-6);
  EXPECT_NEAR(Par[DecileSkewIndex], 0, 1e-6);
  EXPECT_NEAR(Par[MeanMedianSkewIndex], 0, 1e-6);
  EXPECT_NEAR(Par[RelSkewIndex], 0, 1e-6);
  EXPECT_NEAR(Par[RelKurtIndex], 3, 1e-6);
  EXPECT_NEAR(Par[RawKurtIndex], std::pow(3.0L, 0.25L) * Par[SDIndex], 1e-6);
  EXPECT_NEAR(Par[DecileKurtIndex], 0.6744898 / (2 * 1.2815516), 1e-3);
  EXPECT_NEAR(Par[DecileKurtIndex], 0.67418914 / (2 * 1.28172876), 1e-8);
  EXPECT_NEAR(Par[DLIndex], 0.67418914 * Par[SDIndex], 1e-8);
}

TEST(ParametricFits, AsManyFreeParametersAsLevelsLeaveNoDegreeOfFreedom) {
  FitFixture F("0 1 2 3\n3 15\n17 5\n\n");
  MeasureVector Par;
  RunCaptured([&] { Par = F.Fit(); });
  EXPECT_EQ(Par[ChiSquareDFIndex], 0);
  EXPECT_EQ(Par[PrChiSquareIndex], 1);
}

TEST(ParametricFits, FewerMomentsWantedLeaveOnesButKeepTheRatios) {
  FitFixture F("0 1 2 3 4 5 6\n2 5 9 14 18\n18 15 11 6 2\n\n", {{"Normal(0,1)", "RR"}},
               [](Settings& S) { S.MomentsWanted = 2; });
  MeasureVector Par;
  RunCaptured([&] { Par = F.Fit(); });
  for (int P : {RawSkewIndex, RelSkewIndex, RawKurtIndex, RelKurtIndex}) EXPECT_EQ(Par[P], 1);
  EXPECT_GT(Par[SDIndex], 0.5);
  EXPECT_NEAR(Par[MeanMedianSkewIndex], 0, 1e-6);
}

// With CHISQUARE the distribution keeps the minimum chi-square estimates,
// while Ln(Likelihood) still comes from the likelihood search.
TEST(ParametricFits, TheCriterionNamedLastIsTheOneKept) {
  const std::string Data = "0 1 2 3 4 5 6\n1 7 8 15 17\n19 13 12 5 3\n\n";
  FitFixture Likelihood(Data);
  FitFixture ChiSquare(Data, {{"Normal(0,1)", "RR"}}, [](Settings& S) {
    S.EstTypeForProbitSummaries = EstimationType::MinimumChiSquare;
  });
  MeasureVector ML, CS;
  RunCaptured([&] {
    ML = Likelihood.Fit();
    CS = ChiSquare.Fit();
  });
  EXPECT_NEAR(CS[LnLikelihoodIndex], ML[LnLikelihoodIndex], 1e-6);
  EXPECT_NEAR(CS[ChiSquareIndex], ML[ChiSquareIndex], 1e-6);
  EXPECT_GT(std::fabs(CS[MeanIndex] - ML[MeanIndex]), 1e-4);

  // Each kept fit is at its criterion's optimum: the chi-square at the
  // kept estimates equals the minimum, and the likelihood ones likewise.
  VGenRV::RealAr1 X(6), Unused;
  VGenRV::IntAr1 N(6), G(6);
  const int Less[] = {0, 1, 7, 8, 15, 17}, Greater[] = {0, 19, 13, 12, 5, 3};
  for (int I = 1; I <= 5; ++I) {
    X[I] = I;
    N[I] = static_cast<std::int16_t>(Less[I] + Greater[I]);
    G[I] = static_cast<std::int16_t>(Greater[I]);
  }
  EXPECT_NEAR(ChiSquare.Fits.Dist(1).YNProbitChiSq(5, X, N, G), CS[ChiSquareIndex], 1e-9);
  EXPECT_NEAR(Likelihood.Fits.Dist(1).YNProbitLnLikelihood(5, X, N, G), ML[LnLikelihoodIndex],
              1e-9);
}

// Counts from p = 1/2 + 1/2 * Phi((x - 3) / 1.5) over 2000 trials per level:
// a two-alternative fit finds the function above the chance level.
TEST(ParametricFits, TwoAlternativeTaskFitsAboveTheChanceLevel) {
  FitFixture F("0 1 2 3 4 5 6\n1091 1252 1500 1748 1909\n909 748 500 252 91\n\n",
               {{"Normal(0,1)", "RR"}}, [](Settings& S) {
                 S.Task = TaskOptions::MAFC;
                 S.MAlternatives = 2;
               });
  MeasureVector Par;
  RunCaptured([&] { Par = F.Fit(); });
  EXPECT_NEAR(Par[MeanIndex], 3, 0.05);
  EXPECT_NEAR(Par[SDIndex], 1.5, 0.05);
}

// Levels far from the starting Normal(0,1): there every model probability is
// clamped, the criteria are flat and a search cannot move; the moment match
// is what brings the distribution to the data.
TEST(ParametricFits, WithoutTheMomentMatchTheSearchStartsFromTheGivenValues) {
  const std::string Data = "99 100 101 102 103 104 105\n2 5 9 14 18\n18 15 11 6 2\n\n";
  FitFixture Matched(Data);
  FitFixture Unmatched(Data, {{"Normal(0,1)", "RR"}}, [](Settings& S) { S.MomentMatch = false; });
  MeasureVector A, B;
  RunCaptured([&] {
    A = Matched.Fit();
    B = Unmatched.Fit();
  });
  EXPECT_NEAR(A[MeanIndex], 102, 0.5);
  EXPECT_LT(B[MeanIndex], 50);
  EXPECT_GT(A[LnLikelihoodIndex], B[LnLikelihoodIndex] + 10);
}

// The second smallest of three draws, two of them from a fixed
// Logistic(3,1), has its mean between 2 and 4: the beetle data's levels
// (mean 1.79) are out of its reach. The match ends with the free logistic
// as a step above every level, where the criteria are flat; from the given
// Logistic(3,1) the searches run it off to the left. Placed on the levels,
// the free logistic leads to the maximum, -333.106439 at
// Logistic(1.7232,0.01644) (SciPy, many starts:
// tests/e2e/tools/family_fit_reference.py, argument "combined").
TEST(ParametricFits, AMatchThatFallsShortStartsTheFreeBasesOnTheLevels) {
  FitFixture F(BeetleData, {{"Order(2,Logistic(3,1),Logistic(3,1),Logistic(3,1))", "FRRFFFF"}});
  MeasureVector Par;
  RunCaptured([&] { Par = F.Fit(); });
  EXPECT_GE(Par[LnLikelihoodIndex], -333.106439 - 1e-6 * 333.11);
  EXPECT_NEAR(F.Fits.Dist(1).IthParm(2), 1.7232, 1e-3);
  EXPECT_NEAR(F.Fits.Dist(1).IthParm(3), 0.01644, 1e-4);
}

// No parameters give the levels' mean of 3: ArcsinTrans's values lie in
// [0, pi/2] whatever its basis, and 1/X of a Weibull whose origin 0.5 the
// codes hold lies in (0, 2]. Such a match runs no search (it used to wander
// until its budget ran out) and the fit is the one started from the given
// values, evaluation for evaluation.
TEST(ParametricFits, AMatchThatNoParametersCanReachIsNotSearched) {
  const std::string Data = "0 1 2 3 4 5 6\n2 5 9 14 18\n18 15 11 6 2\n\n";
  const DistList Unreachable[] = {{{"ArcsinTrans(Logistic(0,1))", ""}},
                                  {{"InverseTrans(Weibull(2,1.5,0.5))", "RRF"}}};
  for (const DistList& Dist : Unreachable) {
    SCOPED_TRACE(Dist[0].first);
    FitFixture Matched(Data, Dist);
    FitFixture Unmatched(Data, Dist, [](Settings& S) { S.MomentMatch = false; });
    MeasureVector A, B;
    std::int64_t MatchedEvaluations = 0;
    std::int64_t UnmatchedEvaluations = 0;
    RunCaptured([&] {
      std::int64_t Before = vsimplex::SimplexEvaluations;
      A = Matched.Fit();
      MatchedEvaluations = vsimplex::SimplexEvaluations - Before;
      Before = vsimplex::SimplexEvaluations;
      B = Unmatched.Fit();
      UnmatchedEvaluations = vsimplex::SimplexEvaluations - Before;
    });
    EXPECT_EQ(MatchedEvaluations, UnmatchedEvaluations);
    EXPECT_EQ(A[LnLikelihoodIndex], B[LnLikelihoodIndex]);
  }
}

// The moment match integrates a family's numerical moments at a looser
// precision than the run's; the printed mean and SD must be those at the
// run's precision: the distribution's precision put back, and no moment of
// the match (the family keeps them per parameter set) standing in for it.
// Expected: the same family with the fitted parameters, built afresh at the
// run's precision.
TEST(ParametricFits, MeasuresAfterAMomentMatchAreAtTheRunsPrecision) {
  FitFixture F("0 0.15 0.2 0.25 0.3 0.35 0.6\n2 5 9 14 18\n18 15 11 6 2\n\n", {{"Kolmog(30)", ""}});
  MeasureVector Par;
  RunCaptured([&] { Par = F.Fit(); });
  VGenRV::GenericRV& Fitted = F.Fits.Dist(1);
  EXPECT_EQ(Fitted.IntegralPrecisRel, F.S.IntegralPrecision);
  EXPECT_EQ(Fitted.IntegralPrecisAbs, F.S.IntegralPrecision);
  std::unique_ptr<VGenRV::GenericRV> Fresh;
  VDisFStr::InitDistFromString(Fresh, Fitted.StringName.str());
  ASSERT_TRUE(Fresh);
  Fresh->IntegralPrecisAbs = Fresh->IntegralPrecisRel = F.S.IntegralPrecision;
  Fresh->ResetParm(1, Fresh->IthParm(1));
  EXPECT_NE(Fitted.StringName.str(), "Kolmog(30)") << "the match did not move the fit";
  EXPECT_NEAR(Par[MeanIndex], Fresh->Mean(), 1e-9L * Fresh->Mean());
  EXPECT_NEAR(Par[SDIndex], std::sqrt(Fresh->Variance()), 1e-9L * Par[SDIndex]);
}

// The Cauchy has no moments: measures 1 to 7 are the missing value, not
// numbers or divisor errors; the quantile measures are computed.
TEST(ParametricFits, MomentsOfACauchyFitAreMissing) {
  FitFixture F("0 1 2 3 4 5 6\n2 5 9 14 18\n18 15 11 6 2\n\n", {{"Cauchy(0,1)", "RR"}});
  VDisplay::HoldProblemReports = true;
  MeasureVector Par(NMeasures + 1, 0);
  const auto Result = RunCaptured([&] { F.Fits.DistParms(1, Par); });
  VDisplay::HoldProblemReports = false;
  for (const int P : {MeanIndex, SDIndex, RawSkewIndex, RelSkewIndex, RawKurtIndex, RelKurtIndex,
                      MeanMedianSkewIndex}) {
    EXPECT_EQ(Par[P], -9999) << "measure " << P;
  }
  EXPECT_EQ(Result.Output.find("Divisor error"), std::string::npos);
  // Quartiles of the Cauchy are location -/+ scale.
  EXPECT_NEAR(Par[DLIndex], 1, 1e-6);
  EXPECT_NEAR(Par[MedianIndex], 0, 1e-6);
}

TEST(ParametricFits, APathologicalCaseKeepsTheStartingValuesAndMissingMeasures) {
  FitFixture F("0 1 2 3 4 5 6\n2 5 9 14 18\n18 15 11 6 2\n\n", {{"Normal(0,1)", "RR"}},
               [](Settings& S) { S.MissingValue = -77; });
  RunCaptured([&] { F.Fit(); });
  EXPECT_NE(F.Fits.Dist(1).StringName.str(), "Normal(0,1)");
  F.Data.Case.Pathological = true;
  MeasureVector Par;
  RunCaptured([&] { Par = F.Fit(); });
  EXPECT_EQ(F.Fits.Dist(1).StringName.str(), "Normal(0,1)");
  for (int P = 1; P <= NMeasures; ++P) EXPECT_EQ(Par[P], -77) << P;
}

TEST(ParametricFits, BuildingTheSets) {
  FitFixture F("0 1 2 3 4 5 6\n2 5 9 14 18\n18 15 11 6 2\n\n",
               {{"Normal(0,1)", "RF"}, {"Weibull(1,2,0)", ""}}, [](Settings& S) {
                 S.IntegralPrecision = 3e-6L;
                 S.InversePrecisionP = 2e-6L;
                 S.InversePrecisionX = 4e-6L;
                 S.GlobalMinStepSize = 5e-9L;
               });
  EXPECT_EQ(F.Sets.ParmCode[1], "RF");
  EXPECT_EQ(F.Sets.ParmCode[2], F.Fits.Dist(2).DefaultParmCodes);
  for (int ISet : {1, 2}) {
    EXPECT_EQ(F.Fits.Dist(ISet).IntegralPrecisAbs, 3e-6L);
    EXPECT_EQ(F.Fits.Dist(ISet).IntegralPrecisRel, 3e-6L);
    EXPECT_EQ(F.Fits.Dist(ISet).InversePrecisP, 2e-6L);
    EXPECT_EQ(F.Fits.Dist(ISet).InversePrecisX, 4e-6L);
  }
  EXPECT_EQ(vsimplex::GlobalMinStepSize, 5e-9L);
  vsimplex::GlobalMinStepSize = 1e-8L;
  MeasureVector Par;
  RunCaptured([&] { Par = F.Fit(1); });
  // The fixed SD stays at its starting value; one degree of freedom fewer used.
  EXPECT_EQ(F.Fits.Dist(1).IthParm(2), 1);
  EXPECT_EQ(Par[ChiSquareDFIndex], 4);
}

TEST(ParametricFits, CodesForMoreParametersThanTheDistributionHasAreRefused) {
  const auto Result = RunCaptured([] {
    FitFixture F("0 1 2 3\n3 15\n17 5\n\n", {{"Normal(0,1)", "RR"}, {"Logistic(0,1)", "RRR"}});
  });
  EXPECT_TRUE(Result.Stopped);
  EXPECT_EQ(Result.Code, 1);
  EXPECT_NE(Result.Output.find("Distribution 2 (Logistic(0,1))"), std::string::npos);
  EXPECT_NE(Result.Output.find("RRR"), std::string::npos);
}

TEST(ParametricFits, PlausibilityCheck) {
  // Tested levels 1..5: midpoint 3, half-range 2; factor 2 allows means in
  // [-1, 7] and SDs up to 8.
  FitFixture F("0 1 2 3 4 5 6\n2 5 9 14 18\n18 15 11 6 2\n\n", {{"Normal(0,1)", "RR"}},
               [](Settings& S) { S.ExpansionFactor = 2; });
  // Each failure says which parts of the check failed (the bootstrap stops
  // early when all its discards share one); a value that is not a number
  // fails, the missing value (a moment the distribution lacks) passes.
  using PF = ParametricFits;
  const Real NaN = std::numeric_limits<Real>::quiet_NaN();
  const Real Missing = F.S.MissingValue;
  struct Row {
    Real Mean, SD;
    unsigned Failed;
  };
  for (const Row& R :
       {Row{3, 1, 0}, Row{-1, 8, 0}, Row{7, 0, 0}, Row{-1.01L, 1, PF::MeanBelow},
        Row{7.01L, 1, PF::MeanAbove}, Row{3, 8.01L, PF::SDAbove},
        Row{-2, 9, PF::MeanBelow | PF::SDAbove}, Row{Missing, Missing, 0},
        Row{NaN, NaN, PF::MeanBelow | PF::MeanAbove | PF::SDAbove}}) {
    MeasureVector Par(NMeasures + 1, 0);
    Par[MeanIndex] = R.Mean;
    Par[SDIndex] = R.SD;
    EXPECT_EQ(F.Fits.FailedChecks(Par), R.Failed) << R.Mean << " " << R.SD;
    EXPECT_EQ(F.Fits.OKParmVals(Par), R.Failed == 0) << R.Mean << " " << R.SD;
  }
  F.S.ExpansionFactor = 0;
  MeasureVector Far(NMeasures + 1, 1e9L);
  EXPECT_TRUE(F.Fits.OKParmVals(Far));
}

// Quantal's threshold is a whole number that the continuous search cannot
// move; the fit steps it to its neighbours. On the beetle data the maximum
// over thresholds is at 2 (log-likelihood -315.5692, SciPy's gamma
// distribution function scanned over 1..400 by
// tests/e2e/tools/family_fit_reference.py; the issue reports T = 1 at
// -381.66 from the moment-matched start).
TEST(ParametricFits, AnIntegerParameterIsSteppedToItsBestNeighbour) {
  FitFixture F(BeetleData, {{"Quantal(3)", "I"}});
  MeasureVector Par;
  RunCaptured([&] { Par = F.Fit(); });
  EXPECT_EQ(F.Fits.Dist(1).StringName.str(), "Quantal(2)");
  EXPECT_NEAR(Par[LnLikelihoodIndex], -315.5692, 1e-4);
}

// A fit whose first runs reach the optimum (a Normal through five rising
// proportions: a good fit, nothing at the clamp, no probe step gains) makes
// no further run: exactly the evaluations of the described sequence, the
// moment match and one search per criterion, made here by hand.
TEST(ParametricFits, AFitAtItsOptimumAfterTheFirstRunIsNotRunAgain) {
  FitFixture F("0 1 2 3 4 5 6\n2 5 9 14 18\n18 15 11 6 2\n\n");
  const VGenRV::RealAr1 Levels{0, 1, 2, 3, 4, 5};
  const VGenRV::IntAr1 Trials{0, 20, 20, 20, 20, 20};
  const VGenRV::IntAr1 Greater{0, 18, 15, 11, 6, 2};
  const VGenRV::RealAr1 Moments{0, 3, 2};  // mean and variance of the levels 1..5
  std::unique_ptr<VGenRV::GenericRV> Plain;
  Real PlainLnLike = 0;
  std::int64_t PlainEvaluations = 0;
  std::int64_t FitEvaluations = 0;
  MeasureVector Par;
  RunCaptured([&] {
    VDisFStr::InitDistFromString(Plain, "Normal(0,1)");
    std::int64_t Before = vsimplex::SimplexEvaluations;
    Plain->EstimatesFromMoments(2, Moments, "RR");
    Plain->EstimatesFromYNProbitChiSq(5, Levels, Trials, Greater, "RR");
    Plain->EstimatesFromYNProbitLnLike(5, Levels, Trials, Greater, "RR");
    PlainEvaluations = vsimplex::SimplexEvaluations - Before;
    PlainLnLike = -vsimplex::GlobalSimplexMinimum;
    Before = vsimplex::SimplexEvaluations;
    Par = F.Fit();
    FitEvaluations = vsimplex::SimplexEvaluations - Before;
  });
  EXPECT_EQ(FitEvaluations, PlainEvaluations);
  EXPECT_EQ(Par[LnLikelihoodIndex], PlainLnLike);
}

// JohnsonSB from a start whose support [0, 1] misses the levels: its
// chi-square search, which runs first, ends on a flat stretch with the
// lower levels below the support, where the likelihood search that starts
// there stayed (-154.88). Finite parameters give -139.74 (an independent
// many-start fit of the same data) and the search from the common start
// reaches them.
TEST(ParametricFits, TheSecondCriterionAlsoStartsWhereTheFirstStarted) {
  FitFixture F("0.25 0.5 1 2 4 8 16 32\n27 29 34 41 47 49\n23 21 16 9 3 1\n\n",
               {{"JohnsonSB(0,1,0,1)", ""}}, [](Settings& S) {
                 S.Task = TaskOptions::MAFC;
                 S.MAlternatives = 2;
               });
  MeasureVector Par;
  RunCaptured([&] { Par = F.Fit(); });
  EXPECT_GT(Par[LnLikelihoodIndex], -139.74);
}

// On the beetle data the Weibull's best power is its largest, 500, where
// scale and origin move along a narrow ridge: each rerun gains less than a
// millionth of the criterion, together twenty times that. The optimum with
// the power held at 500 is -182.3453355 (SciPy, many starts:
// tests/e2e/tools/family_fit_reference.py).
TEST(ParametricFits, ReRunsFollowANarrowRidgeToTheOptimum) {
  FitFixture F(BeetleData, {{"Weibull(1,2,0)", ""}});
  MeasureVector Par;
  RunCaptured([&] { Par = F.Fit(); });
  EXPECT_GE(Par[LnLikelihoodIndex], -182.3453355 - 1e-6 * 182.35);
  // That optimum is the family's limit, which the fit names.
  const std::vector<FitWarning> Warnings = F.Fits.TakeWarnings();
  ASSERT_EQ(Warnings.size(), 1u);
  EXPECT_EQ(F.Fits.WarningLine(1, Warnings[0], false),
            "WARNING: Case 1, set 1 (Weibull(1,2,0)): the likelihood still rises as Power grows "
            "(stopped at Power 500)");
}

// A fit that runs toward a limit of a parameter's range says which and
// where it stopped; one at an inner optimum says nothing. The F's
// likelihood on these proportions (0.06 to 0.94 over 0.5 .. 3, 50 trials)
// rises as its numerator degrees of freedom grow without bound (a profile
// with scipy.stats.f, the denominator's degrees of freedom free: -164.93
// at dfNumer 5, -156.658 at 1e3, -156.6155 at 1e6 and at 1e9); the
// Normal's through rising proportions has its maximum inside.
TEST(ParametricFits, AFitThatRanTowardALimitSaysWhich) {
  const std::string Rising = "0 0.5 1 1.5 2 2.5 3 3.5\n3 12 21 29 38 47\n47 38 29 21 12 3\n\n";
  FitFixture F(Rising, {{"F(5,10)", "RR"}, {"Normal(0,1)", "RR"}});
  RunCaptured([&] {
    F.Fit(1);
    F.Fit(2);
  });
  const std::vector<FitWarning> Warnings = F.Fits.TakeWarnings();
  const auto Limit = std::find_if(Warnings.begin(), Warnings.end(), [](const FitWarning& W) {
    return W.Text.find("still") != std::string::npos;
  });
  ASSERT_NE(Limit, Warnings.end());
  EXPECT_EQ(Limit->ISet, 1);
  EXPECT_EQ(
      Limit->Text.rfind("the likelihood still rises as dfNumer grows (stopped at dfNumer ", 0), 0u)
      << Limit->Text;
  EXPECT_FALSE(Limit->RanOut);
  EXPECT_EQ(std::count_if(Warnings.begin(), Warnings.end(),
                          [](const FitWarning& W) { return W.ISet == 2; }),
            0);
}

// A search that is still improving along a ridge when its budget no longer
// holds a whole run stops there with its best point (JohnsonSB on the
// beetle data creeps towards a limit at infinity), rather than running out.
TEST(ParametricFits, ASearchStillImprovingKeepsItsBestPointWithinTheBudget) {
  FitFixture F(BeetleData, {{"JohnsonSB(0,10,0,1)", ""}});
  F.Fits.Budgets.SearchEvaluations = 25000;
  MeasureVector Par;
  bool Finished = false;
  RunCaptured([&] {
    Par = F.Sets.SampleParmValue[1];
    Finished = F.Fits.FitSet(1, Par);
  });
  EXPECT_TRUE(Finished);
  EXPECT_TRUE(F.Fits.TakeWarnings().empty());
  // The supremum of its likelihood is -182.38706 (SciPy, as above).
  EXPECT_GT(Par[LnLikelihoodIndex], -182.5);
  EXPECT_LT(Par[LnLikelihoodIndex], -182.38706);
}

// A fit that uses up a budget gives no measures, and one warning that names
// the case, the set and what ran out; in the bootstrap the warning counts
// the fits that gave it.
TEST(ParametricFits, AFitThatRunsOutOfItsBudgetIsNotReported) {
  FitFixture F("0 1 2 3 4 5 6\n2 5 9 14 18\n18 15 11 6 2\n\n", {{"Normal(0,1)", "RR"}},
               [](Settings& S) { S.MissingValue = -77; });
  F.Fits.Budgets.SearchEvaluations = 40;
  MeasureVector Par;
  bool Finished = true;
  RunCaptured([&] {
    Par = F.Sets.SampleParmValue[1];
    Finished = F.Fits.FitSet(1, Par);
    F.Fits.FitSet(1, Par);
  });
  EXPECT_FALSE(Finished);
  for (int P = 1; P <= NMeasures; ++P) EXPECT_EQ(Par[P], -77) << P;
  const std::vector<FitWarning> Warnings = F.Fits.TakeWarnings();
  ASSERT_EQ(Warnings.size(), 1u);
  EXPECT_EQ(Warnings[0].Count, 2);
  EXPECT_EQ(F.Fits.WarningLine(3, Warnings[0], false),
            "WARNING: Case 3, set 1 (Normal(0,1)): the chi-square search ran out of its 40 "
            "evaluations; the measures are the missing value");
  EXPECT_EQ(F.Fits.WarningLine(3, Warnings[0], true),
            "WARNING: Case 3, set 1 (Normal(0,1)), bootstrap: the chi-square search ran out of "
            "its 40 evaluations; the samples were discarded (2 times)");
  EXPECT_TRUE(F.Fits.TakeWarnings().empty());
}

// The searches' processor time is a budget like the others: a fit that
// passes it gives no measures and one warning (not one per search), and the
// limit ends with the fit, so that the next fit has its own.
TEST(ParametricFits, AFitThatRunsOutOfProcessorTimeIsNotReported) {
  FitFixture F("0 1 2 3 4 5 6\n2 5 9 14 18\n18 15 11 6 2\n\n", {{"Normal(0,1)", "RR"}},
               [](Settings& S) { S.MissingValue = -77; });
  F.Fits.Budgets.FitSeconds = 0;
  MeasureVector Par;
  bool Finished = true;
  RunCaptured([&] {
    Par = F.Sets.SampleParmValue[1];
    Finished = F.Fits.FitSet(1, Par);
  });
  EXPECT_FALSE(Finished);
  for (int P = 1; P <= NMeasures; ++P) EXPECT_EQ(Par[P], -77) << P;
  const std::vector<FitWarning> Warnings = F.Fits.TakeWarnings();
  ASSERT_EQ(Warnings.size(), 1u);
  EXPECT_TRUE(Warnings[0].RanOut);
  EXPECT_EQ(F.Fits.WarningLine(2, Warnings[0], false),
            "WARNING: Case 2, set 1 (Normal(0,1)): the fit ran out of its 0 s of processor "
            "time; the measures are the missing value");
  EXPECT_FALSE(vsimplex::SearchTimeLimit.Passed);
  EXPECT_LT(vsimplex::SearchTimeLimit.Seconds, 0);

  F.Fits.Budgets.FitSeconds = 10;
  RunCaptured([&] { Finished = F.Fits.FitSet(1, Par); });
  EXPECT_TRUE(Finished);
  EXPECT_TRUE(F.Fits.TakeWarnings().empty());
}

// 2AFC proportions at chance (20 22 19 25 27 of 40 correct at 0.5 .. 8):
// with the scale held, the likelihood rises all the way as Quick's or
// Rosin's shape falls toward 0 and as the LogNormal's SD grows (SciPy, lnL
// at shape 1e-2 .. 1e-8: -153.129 .. -153.1157, Rosin -170.301 ..
// -170.273), toward a function flat at 3/4 (Rosin 0.816) that no member of
// the family is: half the distribution at 0 and half at infinity, so a
// decile is infinite (Quick's 90 % point is log2(10)^(1/shape)). Such a fit
// is not reported: its measures are missing, one warning says why, and the
// set keeps the starting values' name (the fitted one read Quick(1,0)).
TEST(ParametricFits, AFitThatRunsOffToALimitOutsideTheFamilyIsNotReported) {
  const struct {
    const char* Text;
    const char* Name;
  } Cases[] = {{"Quick(1,2)", "Quick(1,2)"},
               {"Rosin(1,2)", "Rosin(1,2)"},
               {"LogNormal(0,1)", "LogNormal(0,1)"}};
  for (const auto& C : Cases) {
    FitFixture F("0.25 0.5 1 2 4 8 16\n20 22 19 25 27\n20 18 21 15 13\n\n", {{C.Text, "FR"}},
                 [](Settings& S) {
                   S.Task = TaskOptions::MAFC;
                   S.MAlternatives = 2;
                   S.MissingValue = -77;
                 });
    MeasureVector Par = F.Sets.SampleParmValue[1];
    bool Finished = true;
    RunCaptured([&] { Finished = F.Fits.FitSet(1, Par); });
    EXPECT_FALSE(Finished) << C.Text;
    EXPECT_TRUE(F.Fits.RanOff(1)) << C.Text;
    for (int P = 1; P <= NMeasures; ++P) EXPECT_EQ(Par[P], -77) << C.Text << " " << P;
    EXPECT_EQ(F.Fits.ReportedName(1), C.Name);
    // One warning that the fit is not reported, beside the one naming the
    // parameter that ran toward its limit, with a value that is not 0.
    int NotReported = 0;
    for (const FitWarning& W : F.Fits.TakeWarnings()) {
      const std::string Line = F.Fits.WarningLine(1, W, false);
      if (!W.RanOut) {
        EXPECT_EQ(Line.find(" 0)"), std::string::npos) << Line;
        continue;
      }
      ++NotReported;
      EXPECT_EQ(Line, std::string("WARNING: Case 1, set 1 (") + C.Text +
                          "): the fit ran off toward a limit outside the family (its 10 % or 90 % "
                          "point is infinite); the measures are the missing value");
    }
    EXPECT_EQ(NotReported, 1) << C.Text;
  }
  // Data that rise above chance fit the same family as usual.
  FitFixture F("0.25 0.5 1 2 4 8 16\n22 26 31 36 39\n18 14 9 4 1\n\n", {{"Quick(1,2)", "RR"}},
               [](Settings& S) {
                 S.Task = TaskOptions::MAFC;
                 S.MAlternatives = 2;
               });
  MeasureVector Par = F.Sets.SampleParmValue[1];
  bool Finished = false;
  RunCaptured([&] { Finished = F.Fits.FitSet(1, Par); });
  EXPECT_TRUE(Finished);
  EXPECT_FALSE(F.Fits.RanOff(1));
  EXPECT_EQ(F.Fits.ReportedName(1), F.Fits.Dist(1).StringName.str());
  EXPECT_NE(F.Fits.ReportedName(1), "Quick(1,2)");
}

// ---- the psychometric function P(x) = gamma + (1 - gamma - lambda) F(x) ----

// 2AFC: six levels of 40 trials, correct answers (the less responses) rising
// to 39 of 40: one lapse at the top.
const std::string LapseData = "0 0.5 1 1.5 2 2.5 3 10\n22 25 31 36 38 39\n18 15 9 4 2 1\n\n";
// The same levels, the top two at 34 of 40: a lapse rate above 0.06.
const std::string ManyLapsesData = "0 0.5 1 1.5 2 2.5 3 10\n21 24 29 33 34 34\n19 16 11 7 6 6\n\n";
// Yes/no with a floor and a ceiling.
const std::string FloorData =
    "-3.5 -2.5 -1.5 -0.5 0.5 1.5 2.5 3.5\n4 6 15 33 44 46\n46 44 35 17 6 4\n\n";

void TwoAFCLapseFitted(Settings& S) {
  S.Task = TaskOptions::MAFC;
  S.MAlternatives = 2;
  S.Lapse = {true, true, 0, 0.06L, "test.rsp, line 1", 1};
  S.ThresholdLevelsF = {0.5L, 0.75L};
  S.ThresholdLevelsP = {0.75L};
}

void YesNoRatesFitted(Settings& S) {
  S.Lapse = {true, true, 0, 0.1L, "test.rsp, line 1", 1};
  S.Guess = {true, true, 0, 0.1L, "test.rsp, line 2", 2};
  S.ThresholdLevelsF = {0.5L};
  S.ThresholdLevelsP = {0.5L};
}

void ExpectClose(Real Got, Real Want, Real Tolerance, const std::string& What) {
  EXPECT_LE(std::fabs(Got - Want), Tolerance * std::max<Real>(1, std::fabs(Want)))
      << What << ": " << static_cast<double>(Got) << " against " << static_cast<double>(Want);
}

// References: tests/app/analysis/psych_reference.py, a maximum-likelihood fit of the
// same model (F clamped as the criteria clamp it) by SciPy's Nelder-Mead
// from 300 random starts, and the minimum Pearson chi-square the same way.
TEST(PsychometricFits, RatesFitAgreeWithAManyStartMaximumLikelihoodFit) {
  struct Example {
    std::string Name;
    std::string Data;
    std::string Dist;
    std::string Codes;
    void (*Adjust)(Settings&);
    std::vector<Real> Parms;  // the distribution's free parameters
    Real Lambda, Gamma, LnL, ChiSq;
    int DF;
  };
  const std::vector<Example> Examples = {
      {"2AFC Weibull",
       LapseData,
       "Weibull(1,2,0)",
       "RRF",
       TwoAFCLapseFitted,
       {1.5939581399496623L, 2.37268347132016L},
       0.020389138639135065L,
       0.5L,
       -100.99354643922676L,
       0.11719061033923281L,
       3},
      {"2AFC Weibull, lambda above its bound",
       ManyLapsesData,
       "Weibull(1,2,0)",
       "RRF",
       TwoAFCLapseFitted,
       {1.9345409741865502L, 1.6020140843124917L},
       0.06L,
       0.5L,
       -130.98397859048146L,
       0.996611527471895L,
       3},
      {"yes/no Normal",
       FloorData,
       "Normal(0,1)",
       "RR",
       YesNoRatesFitted,
       {0.06359406322678686L, 0.8958605168170394L},
       0.07614589860484743L,
       0.0808636059709813L,
       -127.17610667517204L,
       -1,
       2},
  };
  for (const Example& E : Examples) {
    SCOPED_TRACE(E.Name);
    FitFixture F(E.Data, {{E.Dist, E.Codes}}, E.Adjust);
    MeasureVector Par;
    RunCaptured([&] { Par = F.Fit(); });
    ExpectClose(Par[LnLikelihoodIndex], E.LnL, 1e-6L, "Ln(Likelihood)");
    if (E.ChiSq >= 0) ExpectClose(Par[ChiSquareIndex], E.ChiSq, 1e-6L, "Chi-square");
    for (std::size_t I = 0; I < E.Parms.size(); ++I) {
      ExpectClose(F.Fits.Dist(1).IthParm(static_cast<std::int16_t>(I + 1)), E.Parms[I], 1e-4L,
                  "parameter " + std::to_string(I + 1));
    }
    ExpectClose(Par[ModelQuantities::LambdaIndex], E.Lambda, 1e-4L, "lambda");
    ExpectClose(Par[ModelQuantities::GammaIndex], E.Gamma, 1e-4L, "gamma");
    // The rates stay inside their intervals, reached or not.
    EXPECT_LE(Par[ModelQuantities::LambdaIndex], F.S.Lapse.Max);
    EXPECT_GE(Par[ModelQuantities::LambdaIndex], 0);
    // A fitted rate is a free parameter of the model.
    EXPECT_EQ(Par[ChiSquareDFIndex], E.DF);
  }
}

// Thresholds and slopes against the closed forms of the fitted F: the
// Weibull's x = s (-ln(1 - p))^(1/k) with density (k/s) y^(k-1) exp(-y^k),
// y = x/s; the Normal's x = mu + sigma z_p with density phi(z_p)/sigma,
// z_0.5 = 0 and z_0.75 = 0.6744897501960817 (Abramowitz and Stegun 26.2).
// A level p of P is the level (p - gamma) / (1 - gamma - lambda) of F; dP/dx
// is (1 - gamma - lambda) times the density.
TEST(PsychometricFits, ThresholdsAndSlopesAreThoseOfTheFittedFunction) {
  {
    FitFixture F(LapseData, {{"Weibull(1,2,0)", "RRF"}}, TwoAFCLapseFitted);
    MeasureVector Par;
    RunCaptured([&] { Par = F.Fit(); });
    const Real Scale = F.Fits.Dist(1).IthParm(1);
    const Real Power = F.Fits.Dist(1).IthParm(2);
    const Real Lambda = Par[ModelQuantities::LambdaIndex];
    const Real Span = 0.5L - Lambda;
    const ModelQuantities& M = F.Sets.Model;
    const std::vector<Real> FLevels = {0.5L, 0.75L, (0.75L - 0.5L) / Span};
    for (std::size_t K = 0; K < FLevels.size(); ++K) {
      const Real X = Scale * std::pow(-std::log(1 - FLevels[K]), 1 / Power);
      const Real Y = X / Scale;
      const Real Density = (Power / Scale) * std::pow(Y, Power - 1) * std::exp(-std::pow(Y, Power));
      ExpectClose(Par[static_cast<std::size_t>(M.ThresholdIndex(K))], X, 1e-9L,
                  M.Name(M.ThresholdIndex(K)));
      ExpectClose(Par[static_cast<std::size_t>(M.SlopeIndex(K))], Span * Density, 1e-9L,
                  M.Name(M.SlopeIndex(K)));
    }
    EXPECT_EQ(M.Name(M.ThresholdIndex(0)), "threshold F=0.5");
    EXPECT_EQ(M.Name(M.SlopeIndex(1)), "slope F=0.75");
    EXPECT_EQ(M.Name(M.ThresholdIndex(2)), "threshold P=0.75");
  }
  {
    FitFixture F(FloorData, {{"Normal(0,1)", "RR"}}, YesNoRatesFitted);
    MeasureVector Par;
    RunCaptured([&] { Par = F.Fit(); });
    const Real Mu = F.Fits.Dist(1).IthParm(1);
    const Real Sigma = F.Fits.Dist(1).IthParm(2);
    const Real Lambda = Par[ModelQuantities::LambdaIndex];
    const Real Gamma = Par[ModelQuantities::GammaIndex];
    const Real Span = 1 - Gamma - Lambda;
    const ModelQuantities& M = F.Sets.Model;
    const Real Phi0 = 1 / std::sqrt(2 * 3.14159265358979323846L);
    ExpectClose(Par[static_cast<std::size_t>(M.ThresholdIndex(0))], Mu, 1e-9L, "threshold F=0.5");
    ExpectClose(Par[static_cast<std::size_t>(M.SlopeIndex(0))], Span * Phi0 / Sigma, 1e-9L,
                "slope F=0.5");
    // P = 0.5 lies at F = (0.5 - gamma) / span, below the median when
    // lambda > gamma: x = mu + sigma z, with z from the Normal quantile.
    const Real FLevel = (0.5L - Gamma) / Span;
    const Real X = Par[static_cast<std::size_t>(M.ThresholdIndex(1))];
    const Real Z = (X - Mu) / Sigma;
    ExpectClose(0.5L * std::erfc(-Z / std::sqrt(2.0L)), FLevel, 1e-9L, "F at threshold P=0.5");
    ExpectClose(Par[static_cast<std::size_t>(M.SlopeIndex(1))],
                Span * Phi0 * std::exp(-Z * Z / 2) / Sigma, 1e-9L, "slope P=0.5");
  }
}

// With the lapse rate held at 0 (and the guess rate at the task's), the
// criteria and searches of the model are those of the plain fit: every
// measure is the same number to the last bit.
TEST(PsychometricFits, ALapseRateHeldAtZeroGivesThePlainFitsNumbers) {
  const auto Plain2AFC = [](Settings& S) {
    S.Task = TaskOptions::MAFC;
    S.MAlternatives = 2;
  };
  const auto Zero2AFC = [](Settings& S) {
    S.Task = TaskOptions::MAFC;
    S.MAlternatives = 2;
    S.Lapse = {true, false, 0, 0, "test.rsp, line 1", 1};
  };
  const auto ZeroYesNo = [](Settings& S) { S.Lapse = {true, false, 0, 0, "test.rsp, line 1", 1}; };
  struct Example {
    std::string Data, Dist, Codes;
    void (*Plain)(Settings&);
    void (*Zero)(Settings&);
  };
  const std::vector<Example> Examples = {
      {LapseData, "Weibull(1,2,0)", "RRF", Plain2AFC, Zero2AFC},
      {BeetleData, "Logistic(0,1)", "RR", nullptr, ZeroYesNo},
  };
  for (const Example& E : Examples) {
    SCOPED_TRACE(E.Dist);
    FitFixture Plain(E.Data, {{E.Dist, E.Codes}}, E.Plain);
    FitFixture Zero(E.Data, {{E.Dist, E.Codes}}, E.Zero);
    MeasureVector A;
    MeasureVector B;
    RunCaptured([&] { A = Plain.Fit(); });
    RunCaptured([&] { B = Zero.Fit(); });
    for (std::size_t P = 1; P <= NMeasures; ++P) EXPECT_EQ(A[P], B[P]) << Plain.Sets.ParmName[P];
    EXPECT_EQ(B[ModelQuantities::LambdaIndex], 0);
  }
}

}  // namespace
}  // namespace ogivex
