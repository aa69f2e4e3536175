#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "stop_capture.h"
#include "units/console.h"
#include "units/display.h"
#include "units/program_exit.h"
#include "units/random.h"
#include "units/simplex.h"

namespace {

using VFloats::Real;
using vsimplex::SimplexObj;

// A search over a plain function of the free values. It records every call,
// so the tests can see where the "distribution" was left.
class FunctionSearch : public SimplexObj {
 public:
  using Fn = std::function<Real(const vsimplex::SimplexRealArray&)>;
  explicit FunctionSearch(Fn F, std::initializer_list<Real> Start) : Function(std::move(F)) {
    Silent();
    NParms = static_cast<std::int16_t>(Start.size());
    int i = 1;
    for (const Real X : Start) Parameters[i++] = X;
  }
  Real Error() override {
    ++Calls;
    LastEvaluated = Parameters;
    return Function(Parameters);
  }
  Fn Function;
  int Calls = 0;
  vsimplex::SimplexRealArray LastEvaluated{};
};

Real Rosenbrock(const vsimplex::SimplexRealArray& P) {
  return 100 * std::pow(P[2] - P[1] * P[1], 2) + std::pow(1 - P[1], 2);
}

Real Bowl(const vsimplex::SimplexRealArray& P) {
  return (P[1] - 5) * (P[1] - 5) + (P[2] + 3) * (P[2] + 3);
}

class SimplexSearch : public ::testing::Test {
 protected:
  void SetUp() override {
    vsimplex::Initialize();
    VDisplay::InitVDisplay();
  }
  void TearDown() override { vsimplex::Initialize(); }
};

TEST_F(SimplexSearch, RosenbrockReachesItsMinimum) {
  FunctionSearch S(Rosenbrock, {-1.2L, 1.0L});
  S.Search();
  EXPECT_NEAR(static_cast<double>(S.Parameters[1]), 1.0, 1e-4);
  EXPECT_NEAR(static_cast<double>(S.Parameters[2]), 1.0, 1e-4);
  EXPECT_LT(S.BestErr, 1e-8L);
  // BestErr is the error at the returned point, where the search left the
  // function's last evaluation.
  EXPECT_EQ(S.BestErr, Rosenbrock(S.Parameters));
  EXPECT_EQ(S.LastEvaluated, S.Parameters);
}

TEST_F(SimplexSearch, OneParameterProblemConvergesInEitherDirection) {
  for (const Real Target : {-10.0L, 7.5L}) {
    FunctionSearch S([Target](const auto& P) { return (P[1] - Target) * (P[1] - Target); }, {0});
    S.AcceptableError = -1;
    S.Search();
    EXPECT_NEAR(static_cast<double>(S.Parameters[1]), static_cast<double>(Target), 1e-5);
    EXPECT_EQ(S.CritSatisfied, "Step size below minimum.");
  }
}

TEST_F(SimplexSearch, AlreadyOptimalStartStopsAfter502Trials) {
  FunctionSearch S([](const auto& P) { return P[1] * P[1] + P[2] * P[2]; }, {0, 0});
  S.AcceptableError = -1;
  S.SimplexSearch();
  EXPECT_EQ(S.R, 502);
  EXPECT_EQ(S.CritSatisfied, "Too many iterations since last improvement.");
  EXPECT_EQ(S.Parameters[1], 0);
  EXPECT_EQ(S.Parameters[2], 0);
  EXPECT_EQ(S.BestErr, 0);
  // Start, 502 trials, then the best point once more.
  EXPECT_EQ(S.Calls, 504);
  EXPECT_EQ(S.LastEvaluated, S.Parameters);
}

// Once every direction's trial leaves the point unchanged to the last bit,
// the search skips the failures that would follow until a stopping rule
// fires. Beside the same search showing every trial (which makes them all),
// it must end in the same state, having computed fewer errors. Without a
// minimum step size (0) the searches converge until their steps no longer
// move the point.
TEST_F(SimplexSearch, SkippedTrialsEndTheSearchAsMadeTrialsWould) {
  struct Case {
    const char* What;
    FunctionSearch::Fn F;
    std::initializer_list<Real> Start;
    std::int32_t MaxIteration;
    std::int32_t MaxIterNoImprove;
    const char* Text;
  };
  // x1 at 1e30 never moves (its steps are far below its spacing): its
  // failures must not count once x2 gains again.
  const auto DeadFirst = [](const auto& P) { return (P[2] - 3) * (P[2] - 3); };
  const Case Cases[] = {
      {"bowl", Bowl, {0, 0}, 30000, 500, "Too many iterations since last improvement."},
      {"bowl, evaluations run out first",
       Bowl,
       {0, 0},
       0,
       100000,
       "Reached max number of function evaluations."},
      {"a dead direction",
       DeadFirst,
       {1e30L, 0},
       30000,
       500,
       "Too many iterations since last improvement."},
  };
  for (const Case& C : Cases) {
    const auto Run = [&](bool ShowAll, std::int32_t MaxIteration, std::int32_t MaxIterNoImprove) {
      auto S = std::make_unique<FunctionSearch>(C.F, C.Start);
      S->AcceptableError = -1;
      S->MinStepSize = 0;
      S->MaxIteration = MaxIteration;
      S->MaxIterNoImprove = MaxIterNoImprove;
      S->ReportAll = ShowAll;
      const Console::Capture Quiet;
      S->SimplexSearch();
      return S;
    };
    // 0: the evaluations run out 1000 trials after the last gain, when the
    // point has long stopped moving.
    const std::int32_t Limit =
        C.MaxIteration > 0 ? C.MaxIteration : Run(false, 30000, 500)->LastImprove + 1000;
    const auto Full = Run(true, Limit, C.MaxIterNoImprove);
    const std::int64_t EvaluationsBefore = vsimplex::SimplexEvaluations;
    const std::int64_t SkippedBefore = vsimplex::SimplexSkippedTrials;
    const auto Quick = Run(false, Limit, C.MaxIterNoImprove);
    const std::int64_t Skipped = vsimplex::SimplexSkippedTrials - SkippedBefore;
    EXPECT_GT(Skipped, 0) << C.What;
    EXPECT_EQ(Quick->Calls + Skipped, Full->Calls) << C.What;
    EXPECT_EQ(vsimplex::SimplexEvaluations - EvaluationsBefore, Full->Calls) << C.What;
    EXPECT_EQ(Quick->CritSatisfied, C.Text) << C.What;
    EXPECT_EQ(Quick->CritSatisfied, Full->CritSatisfied) << C.What;
    EXPECT_EQ(Quick->R, Full->R) << C.What;
    EXPECT_EQ(Quick->LastImprove, Full->LastImprove) << C.What;
    EXPECT_EQ(Quick->BestErr, Full->BestErr) << C.What;
    EXPECT_EQ(Quick->Parameters, Full->Parameters) << C.What;
    EXPECT_EQ(Quick->LastEvaluated, Quick->Parameters) << C.What;
  }
}

// A crease along x1 = x2: the error falls along the diagonal (to -4 at
// x1 = x2 = 2) but rises along every axis, 10 |x1 - x2| outweighing the
// gain; x3 is a plain bowl.
Real Crease(const vsimplex::SimplexRealArray& P) {
  return -std::min(P[1] + P[2], Real{4}) + 10 * std::fabs(P[1] - P[2]) + P[3] * P[3];
}

TEST_F(SimplexSearch, TurnedPairFollowsACreaseThatNoAxisFollows) {
  constexpr Real Eighth = 0.78539816339744830962L;  // 45 degrees
  struct Row {
    vsimplex::TurnedPair Turned;
    Real Want;
  };
  const Row Rows[] = {
      {{0, 0, 0}, 0},              // the axes: stuck at the start
      {{1, 2, Eighth}, -4},        // the crease's own plane
      {{1, 3, Eighth}, 0},         // another plane
      {{1, 2, Eighth - 0.2L}, 0},  // turned too little: still off the crease
      {{2, 1, Eighth}, 0},         // not a pair in order: the axes
  };
  for (const Row& R : Rows) {
    vsimplex::SimplexTurnedPair = R.Turned;
    FunctionSearch S(Crease, {0, 0, 0});
    vsimplex::SimplexTurnedPair = vsimplex::TurnedPair{};
    S.AcceptableError = -1;
    S.SimplexSearch();
    EXPECT_NEAR(static_cast<double>(S.BestErr), static_cast<double>(R.Want), 1e-6)
        << R.Turned.First << "," << R.Turned.Second << " by "
        << static_cast<double>(R.Turned.Angle);
  }
}

TEST_F(SimplexSearch, ZeroErrorAtStartNeedsNoTrial) {
  FunctionSearch S(Bowl, {5, -3});
  S.SimplexSearch();
  EXPECT_EQ(S.R, 0);
  EXPECT_EQ(S.Calls, 1);
  EXPECT_EQ(S.CritSatisfied, "Reached acceptable error level.");
  EXPECT_EQ(vsimplex::SimplexCritSatisfied, S.CritSatisfied);
  EXPECT_EQ(S.Parameters[1], 5);
  EXPECT_EQ(S.Parameters[2], -3);
}

TEST_F(SimplexSearch, MaxIterationZeroMakesOneTrial) {
  // From 0 with step 1 the single trial is x = 1: better for a minimum at 5
  // (error 16 against 25), worse for a minimum at -5 (36 against 25).
  const struct {
    Real Target, ExpectedX, ExpectedErr;
    int ExpectedCalls;
  } Cases[] = {{5, 1, 16, 2}, {-5, 0, 25, 3}};
  for (const auto& C : Cases) {
    FunctionSearch S([T = C.Target](const auto& P) { return (P[1] - T) * (P[1] - T); }, {0});
    S.MaxIteration = 0;
    S.SimplexSearch();
    EXPECT_EQ(S.R, 1);
    EXPECT_EQ(S.CritSatisfied, "Unknown convergence.");
    EXPECT_EQ(S.Parameters[1], C.ExpectedX);
    // The trial point kept as the result brings its error into BestErr.
    EXPECT_EQ(S.BestErr, C.ExpectedErr);
    EXPECT_EQ(S.BestParms[1], C.ExpectedX);
    EXPECT_EQ(S.Calls, C.ExpectedCalls);
    EXPECT_EQ(S.LastEvaluated[1], C.ExpectedX);
  }
}

TEST_F(SimplexSearch, EqualErrorCountsAsFailure) {
  // Flat for x >= 0: the first trial (x = 1) ties with the start.
  FunctionSearch S([](const auto& P) { return P[1] >= 0 ? Real(1) : Real(2); }, {0});
  S.AcceptableError = -1;
  S.SimplexSearch();
  EXPECT_EQ(S.MaxStepsBetweenImprovementInOneSimplex, 0);
  EXPECT_EQ(S.LastImprove, 1);
  EXPECT_EQ(S.R, 502);
  EXPECT_EQ(S.CritSatisfied, "Too many iterations since last improvement.");
  EXPECT_EQ(S.BestErr, 1);
}

TEST_F(SimplexSearch, StoppingRulesAndTheirTexts) {
  struct Case {
    const char* Text;
    std::function<void(SimplexObj&)> Setup;
    Real Offset;
    int ExpectedR;  // 0: not checked
  };
  const Case Cases[] = {
      {"Reached max number of function evaluations.", [](SimplexObj& S) { S.MaxIteration = 10; }, 0,
       10},
      {"Reached acceptable error level.", [](SimplexObj&) {}, 0, 0},
      {"Step size below minimum.", [](SimplexObj& S) { S.AcceptableError = -1; }, 0, 0},
      // OldError = 2 * 100034 + 10000; with MinImprovement 0.9 the rule fires
      // at the end of the first stage, since every error exceeds 0.1 OldError.
      {"Tiny error improvement.", [](SimplexObj& S) { S.MinImprovement = 0.9L; }, 100000, 0},
      // No improvement counts as big, so the rule fires when R - 1 > 20.
      {"Too many iterations since last big improvement.",
       [](SimplexObj& S) {
         S.SmallImprove = 1e6L;
         S.MaxIterSmallImprove = 20;
       },
       0, 22},
  };
  for (const Case& C : Cases) {
    FunctionSearch S([Offset = C.Offset](const auto& P) { return Bowl(P) + Offset; }, {0, 0});
    C.Setup(S);
    S.SimplexSearch();
    EXPECT_EQ(S.CritSatisfied, C.Text);
    if (C.ExpectedR > 0) {
      EXPECT_EQ(S.R, C.ExpectedR) << C.Text;
    }
    EXPECT_LE(S.BestErr, Bowl({}) + C.Offset) << C.Text;
  }
}

TEST_F(SimplexSearch, BestErrorThatDoesNotReplicateIsReported) {
  // Minimum at 5 from 0: trials 1 (16) and 4 (1) succeed, the third trial
  // (13) is worse and the last allowed; the best point x = 4 is evaluated
  // again, and from then on the function returns 1000 more.
  FunctionSearch* Self = nullptr;
  FunctionSearch S(
      [&Self](const auto& P) { return (P[1] - 5) * (P[1] - 5) + (Self->Calls > 4 ? 1000 : 0); },
      {0});
  Self = &S;
  S.MaxIteration = 3;
  Console::Capture Cap;
  S.SimplexSearch();
  EXPECT_EQ(S.Parameters[1], 4);
  EXPECT_EQ(S.BestErr, 1);
  EXPECT_EQ(S.CritSatisfied, "Reached max number of function evaluations.");
  EXPECT_EQ(Cap.Output(),
            "WARNING: Best error did not replicate: 1001 vs 1\nWARNING: Parameters[1] = 4\n");
}

TEST_F(SimplexSearch, NoFreeParametersMeansOneEvaluation) {
  FunctionSearch S([](const auto&) { return Real(3.25); }, {});
  Console::Capture Cap;
  S.SimplexSearch();
  EXPECT_EQ(S.Calls, 1);
  EXPECT_EQ(S.BestErr, 3.25L);
  EXPECT_EQ(S.CritSatisfied, "Estimation is not needed, because there are no free parameters.");
  EXPECT_EQ(Cap.Output(), "!  Estimation is not needed, because there are no free parameters.\n");
}

TEST_F(SimplexSearch, PenaltiesUseTheDistributionScaleValue) {
  // The free value is a scale stored through the square-root transform;
  // the error wants it at 4, a penalty pushes it down to 2. Judged on the
  // search coordinate (sqrt 2 < 2) the penalty would not bind and the
  // result would be 4.
  class ScaleSearch : public SimplexObj {
   public:
    Real Error() override {
      PList.RealList[1] = Parameters[1];
      PList.ReInit();
      const Real Scale = PList.ListToGT(0);
      return (Scale - 4) * (Scale - 4);
    }
  } S;
  S.Silent();
  S.PList.Init("R");
  S.PList.ReInit();
  S.PList.GTToList(1, 0);
  S.NParms = 1;
  S.Parameters[1] = S.PList.RealList[1];
  auto& D = vsimplex::SearchDescriptor[1];
  D.NParmPenalties = 1;
  D.PenaltyRec[1] = {1, vsimplex::TRelation::Larger, 2, 100};
  S.AcceptableError = -1;
  S.Search();
  EXPECT_NEAR(static_cast<double>(S.PList.Untransformed[1]), 2.0, 1e-4);
  EXPECT_NEAR(static_cast<double>(S.BestErr), 4.0, 1e-3);

  // Smaller: a floor at 5 above the unpenalised minimum.
  D.PenaltyRec[1] = {1, vsimplex::TRelation::Smaller, 5, 100};
  S.Parameters[1] = 1;
  S.Search();
  EXPECT_NEAR(static_cast<double>(S.PList.Untransformed[1]), 5.0, 1e-4);
}

// Two valleys: a local minimum near x = 1.97 and the global one near
// x = -2.03 (roots of 4x^3 - 16x + 1).
Real TwoValleys(const vsimplex::SimplexRealArray& P) {
  return (P[1] * P[1] - 4) * (P[1] * P[1] - 4) + P[1] + 10;
}

TEST_F(SimplexSearch, MultiStartModesFindTheGlobalValley) {
  {
    FunctionSearch Single(TwoValleys, {3});
    Single.Search();
    EXPECT_GT(Single.Parameters[1], 0);
  }
  auto& D = vsimplex::SearchDescriptor[1];
  D.ParmMin[1] = -3;
  D.ParmMax[1] = 3;
  D.SimplexFromEveryPointCode = 1;
  for (const auto Mode : {vsimplex::TSearchMode::GridPoints, vsimplex::TSearchMode::RandomPoints}) {
    D.SearchMode = Mode;
    D.NRandomPoints = 6;
    VRandom::MersenneTwister Generator;
    VRandom::RNG* Saved = VRandom::CurrentRNG;
    VRandom::CurrentRNG = &Generator;
    FunctionSearch S(TwoValleys, {3});
    Console::Capture Cap;
    S.Search();
    VRandom::CurrentRNG = Saved;
    EXPECT_NEAR(static_cast<double>(S.Parameters[1]), -2.0305, 1e-3);
    EXPECT_EQ(S.BestErr, TwoValleys(S.Parameters));
    const int Points = Mode == vsimplex::TSearchMode::GridPoints ? 4 : 6;
    EXPECT_EQ(D.LocalNSimplexSearches, 1 + Points);
    EXPECT_EQ(Cap.Output(), std::string(Points, '.'));
    EXPECT_LT(D.LocalFinalBestError, D.LocalStartingBestError);
  }
  EXPECT_EQ(D.GlobalNSearchCalls, 3);
}

TEST_F(SimplexSearch, MultiStartStopsOnUnsetRangesAndHugeGrids) {
  auto& D = vsimplex::SearchDescriptor[1];
  D.SearchMode = vsimplex::TSearchMode::GridPoints;
  {
    FunctionSearch S(Bowl, {0, 0});
    Console::Capture Cap;
    EXPECT_THROW(S.Search(), ogivex::ProgramExit);
    EXPECT_NE(Cap.Output().find(
                  "Parameter min and/or max not initialized properly for this search mode."),
              std::string::npos);
  }
  for (int i = 1; i <= 3; ++i) {
    D.ParmMin[i] = -1;
    D.ParmMax[i] = 1;
    D.NGridPoints[i] = 2000;
  }
  FunctionSearch S([](const auto& P) { return P[1] * P[1] + P[2] * P[2] + P[3] * P[3]; },
                   {1, 1, 1});
  Console::Capture Cap;
  EXPECT_THROW(S.Search(), ogivex::ProgramExit);
  EXPECT_NE(Cap.Output().find("Cannot check that many grid points: Reduce numbers of steps."),
            std::string::npos);
}

TEST_F(SimplexSearch, ConstructionCopiesSettingsAndSilentClearsDisplays) {
  vsimplex::SimplexMaxIteration = 77;
  vsimplex::SimplexOutFileName = "search.log";
  vsimplex::GlobalSearchType = 3;
  SimplexObj S;
  EXPECT_EQ(S.MaxIteration, 77);
  EXPECT_EQ(S.SearchType, 3);
  EXPECT_EQ(S.OutFileName, "search.log");
  EXPECT_TRUE(S.ReportFinal);
  S.Silent();
  EXPECT_FALSE(S.ReportAll || S.ReportNewBest || S.ReportFinal || S.ReportControl);
  EXPECT_TRUE(S.OutFileName.empty());

  vsimplex::SimplexSilent = false;
  SimplexObj Loud;
  Loud.Silent();
  EXPECT_TRUE(Loud.ReportFinal);
  EXPECT_EQ(Loud.OutFileName, "search.log");
}

TEST_F(SimplexSearch, LineOutEndsAStartedLineAndCopiesToTheLog) {
  const std::string Path =
      (std::filesystem::temp_directory_path() / ("simplex_" + std::to_string(::getpid()) + ".log"))
          .string();
  FunctionSearch S(Bowl, {0, 0});
  S.OutFileName = Path;
  S.ReportFinal = true;
  Console::Capture Cap;
  Console::Write("abc");
  S.LineOut("first", false);
  EXPECT_EQ(Cap.Output(), "abc\n!  first\n");
  S.Search();
  std::ifstream In(Path);
  std::stringstream Log;
  Log << In.rdbuf();
  EXPECT_NE(Log.str().find("!  " + S.CritSatisfied), std::string::npos) << Log.str();
  EXPECT_NE(Cap.Output().find("!  " + S.CritSatisfied), std::string::npos);
  std::filesystem::remove(Path);
}

TEST_F(SimplexSearch, BaseOperationsStop) {
  SimplexObj S;
  const auto [Code, Output] = stoptest::Stopped([&] { S.Error(); });
  EXPECT_EQ(Code, 1);
  EXPECT_EQ(Output, "Error: SimplexObj.Error should not be called.\n");
}

}  // namespace
