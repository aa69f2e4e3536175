// The bootstrap: the order of the draws (from the observed proportions or,
// for a parametric bootstrap, from a set's fit), the sums and their
// summary, the dots, the two ways a case's redraws end early (a
// pathological case whose fits take no part, and the limit on discarded
// samples), and the jackknife of BCa intervals.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "app/analysis/bootstrap.h"
#include "app/analysis/sample_record.h"
#include "app_test_support.h"
#include "start_library.h"
#include "units/display.h"
#include "units/random.h"
#include "units/simplex.h"

namespace ogivex {
namespace {

using testing::RunCaptured;
using testing::StartLibrary;

// A generator that returns a fixed list of values, one per draw, in turn.
class ListGenerator : public VRandom::RNG {
 public:
  explicit ListGenerator(std::vector<Real> V) : Values(std::move(V)) {}
  Real RealRNG() override {
    const Real R = Values[Next % Values.size()];
    ++Next;
    return R;
  }
  std::vector<Real> Values;
  std::size_t Next = 0;
};

// Puts a generator in place of the current one for one test.
struct GeneratorSwap {
  explicit GeneratorSwap(VRandom::RNG& G) : Saved(VRandom::CurrentRNG) { VRandom::CurrentRNG = &G; }
  ~GeneratorSwap() { VRandom::CurrentRNG = Saved; }
  VRandom::RNG* Saved;
};

struct BootFixture {
  BootFixture(const std::string& DataText, int NProbit, void (*Adjust)(Settings&) = nullptr)
      : S(MakeSettings(NProbit, Adjust)),
        Data(S, DataText),
        Fits(S, Data.Case),
        Boot(S, Data.Case, Sets, Fits, Out,
             [this](const std::string& L) { Messages.push_back(L); }) {
    Sets.LoadParmNames();
    Sets.Initialize(S);
    Fits.BuildSets(Sets);
    Data.Case.PathologyTest();
    Fits.TakeCaseData();
  }
  static Settings MakeSettings(int NProbit, void (*Adjust)(Settings&)) {
    StartLibrary();
    Settings Made = testing::DefaultSettings();
    Made.NProbit = NProbit;
    Made.WantOut = false;
    if (Adjust) Adjust(Made);
    return Made;
  }

  Settings S;
  testing::ReadCase Data;
  AnalysisSets Sets;
  ParametricFits Fits;
  UserIO::OutTextFile Out;
  std::vector<std::string> Messages;
  Bootstrapper Boot;
};

const std::string RisingCase = "0 1 2 3 4 5 6\n2 5 9 14 18\n18 15 11 6 2\n\n";
// Proportions that fall with the stimulus: a pathological case.
const std::string FallingCase = "0 1 2 3 4\n15 10 5\n5 10 15\n\n";

TEST(Bootstrap, DrawsLevelByLevelAndTrialByTrial) {
  BootFixture F("0 1 2 3\n3 1\n7 9\n\n", 0);  // proportions 0.3 and 0.1, 10 trials each
  // Draw k returns k/100: level 1 sees 0.01..0.10, level 2 sees 0.11..0.20.
  std::vector<Real> Values;
  for (int K = 1; K <= 20; ++K) Values.push_back(K / 100.0L);
  ListGenerator G(Values);
  GeneratorSwap Swap(G);
  F.Boot.SimulateSession();
  EXPECT_EQ(F.Data.Case.NLess[1], 10);
  EXPECT_EQ(F.Data.Case.NLess[2], 0);
  EXPECT_EQ(G.Next, 20u);
}

// The generator can return exactly 0 or 1: a level never observed to give a
// less response gets none, and one always observed to gives one every time.
TEST(Bootstrap, LevelsObservedAtZeroOrOneKeepTheirCounts) {
  BootFixture F("0 1 2 3 4\n0 5 8\n8 3 0\n\n", 0);
  for (Real U : {0.0L, 1.0L, 0.5L}) {
    ListGenerator G({U});
    GeneratorSwap Swap(G);
    F.Boot.SimulateSession();
    EXPECT_EQ(F.Data.Case.NLess[1], 0) << U;
    EXPECT_EQ(F.Data.Case.NLess[3], 8) << U;
    EXPECT_EQ(F.Data.Case.NLess[2], U <= 0.625L ? 8 : 0) << U;
  }
}

Real NormalCDF(Real Z) {
  return std::erfc(-Z / std::sqrt(Real{2})) / 2;
}

// The probability of a less response at each tested level under the fit of
// set 1 (a normal with the fitted Mu and Sigma), after the task's guess rate.
std::vector<Real> FittedProbabilities(BootFixture& F, Real Guess) {
  VGenRV::GenericRV& D = F.Fits.Dist(1);
  const Real Mu = D.IthParm(1);
  const Real Sigma = D.IthParm(2);
  std::vector<Real> P(1);
  for (int I = 1; I <= F.Data.Case.NStimLevels; ++I) {
    P.push_back(Guess + (1 - Guess) * NormalCDF((F.Data.Case.StimValue[I] - Mu) / Sigma));
  }
  return P;
}

// Levels observed at 0 % (yes/no) or 50 % (2AFC) and at 100 %: a
// parametric bootstrap draws each level's trials, in the same order as ever,
// with the fitted probability, so those levels vary too.
TEST(Bootstrap, ParametricDrawsComeFromTheFitInTheSameOrder) {
  for (const bool TwoAFC : {false, true}) {
    BootFixture F(
        TwoAFC ? "0 1 2 3 4 5\n5 6 8 10\n5 4 2 0\n\n" : "0 1 2 3 4 5\n0 3 6 10\n10 7 4 0\n\n", 1,
        [](Settings& S) { S.ParametricBootSet = 1; });
    if (TwoAFC) {
      F.S.Task = TaskOptions::MAFC;
      F.S.MAlternatives = 2;
    }
    ASSERT_TRUE(F.Fits.FitSet(1, F.Sets.SampleParmValue[1]));
    RunCaptured([&] { F.Boot.ChooseDrawProbabilities(1); });
    const std::vector<Real> P = FittedProbabilities(F, TwoAFC ? 0.5L : 0);
    ASSERT_GT(P[1], 0.001L);
    ASSERT_LT(P[4], 0.999L);
    // Draw k of level i is (k - 0.5) / 10: exactly the draws at or below
    // the level's probability count, round(10 P) of them.
    std::vector<Real> Values;
    for (int I = 1; I <= 4; ++I) {
      for (int K = 1; K <= 10; ++K) Values.push_back((K - 0.5L) / 10);
    }
    ListGenerator G(Values);
    GeneratorSwap Swap(G);
    F.Boot.SimulateSession();
    EXPECT_EQ(G.Next, 40u);
    for (int I = 1; I <= 4; ++I) {
      EXPECT_EQ(F.Data.Case.NLess[I], static_cast<int>(std::floor(10 * P[I] + 0.5L)))
          << TwoAFC << " " << I;
    }
  }
}

// 4000 seeded sessions: at every level the counts follow the binomial
// distribution of its fitted probability (a chi-square over the counts,
// classes with fewer than 5 expected pooled into their neighbours, below its
// 0.1 % critical value; critical values from the chi-square table).
TEST(Bootstrap, ParametricCountsAreBinomialAtEveryLevel) {
  const Real Critical[] = {0,      10.83L, 13.82L, 16.27L, 18.47L, 20.52L,
                           22.46L, 24.32L, 26.12L, 27.88L, 29.59L};
  BootFixture F("0 1 2 3 4 5\n0 3 6 10\n10 7 4 0\n\n", 1,
                [](Settings& S) { S.ParametricBootSet = 1; });
  ASSERT_TRUE(F.Fits.FitSet(1, F.Sets.SampleParmValue[1]));
  RunCaptured([&] { F.Boot.ChooseDrawProbabilities(1); });
  const std::vector<Real> P = FittedProbabilities(F, 0);
  VRandom::MersenneTwister Seeded;
  GeneratorSwap Swap(Seeded);
  constexpr int Sessions = 4000;
  std::vector<std::vector<int>> Seen(5, std::vector<int>(11, 0));
  for (int S = 0; S < Sessions; ++S) {
    F.Boot.SimulateSession();
    for (int I = 1; I <= 4; ++I) ++Seen[I][F.Data.Case.NLess[I]];
  }
  for (int I = 1; I <= 4; ++I) {
    // Classes of k less responses, pooled from below until each expects 5.
    Real Expected = 0, Observed = 0, ChiSquare = 0;
    int Classes = 0;
    for (int K = 0; K <= 10; ++K) {
      const Real LogChoose = std::lgamma(11.0L) - std::lgamma(K + 1.0L) - std::lgamma(11.0L - K);
      Expected +=
          Sessions * std::exp(LogChoose + K * std::log(P[I]) + (10 - K) * std::log1p(-P[I]));
      Observed += Seen[I][K];
      if (Expected >= 5 || K == 10) {
        ChiSquare += (Observed - Expected) * (Observed - Expected) / std::max(Expected, 1e-9L);
        ++Classes;
        Expected = Observed = 0;
      }
    }
    ASSERT_GE(Classes, 2) << I;
    EXPECT_LT(ChiSquare, Critical[Classes - 1]) << "level " << I << ", " << Classes << " classes";
  }
}

// Without a fit of the chosen set (a pathological case is not fitted) the
// case's samples come from the observed proportions, with a warning.
TEST(Bootstrap, ParametricWithoutAFitDrawsFromTheObserved) {
  BootFixture F(FallingCase, 1, [](Settings& S) { S.ParametricBootSet = 1; });
  const auto Result = RunCaptured([&] { F.Boot.ChooseDrawProbabilities(3); });
  EXPECT_NE(Result.Messages.find("WARNING: Case 3: set 1 (Normal(0,1)) has no fit to draw the "
                                 "parametric bootstrap from"),
            std::string::npos)
      << Result.Messages;
  ListGenerator G({0.5L});
  GeneratorSwap Swap(G);
  F.Boot.SimulateSession();
  EXPECT_EQ(F.Data.Case.NLess[1], 20);  // 15 of 20 observed: every draw of 0.5 is a less response
  EXPECT_EQ(F.Data.Case.NLess[3], 0);   // 5 of 20
}

// The jackknife of the Spearman-Kaerber mean: levels 1..4 with 0/4, 1/1,
// 3/5 and 5/5 less responses (the third pooled with the second). Each kind
// of response at each level is left out once, a level's only trial by
// taking the level out; the values are exact fractions (jk_ref computed
// with Python's fractions: weighted pooling of adjacent violators, then
// the mean of the piecewise-uniform distribution between the levels).
TEST(Bootstrap, JackknifeLeavesOneTrialOutPerLevelAndKind) {
  BootFixture F("0 1 2 3 4 5\n0 1 3 5\n4 0 2 0\n\n", 0);
  SampleRecord Record(F.S, F.Data.Case, F.Sets, F.Fits);
  Record.Initialize();
  Record.StartCase();
  F.Boot.Record = &Record;
  const std::vector<int> Trials = F.Data.Case.NTrials;
  const std::vector<Real> Stim = F.Data.Case.StimValue;
  F.Data.Case.NLess[2] = 0;  // as a bootstrap sample leaves them
  F.Boot.Jackknife();
  struct Row {
    Real Value, Weight;
  };
  const std::vector<Row> Rows = {
      {13.0L / 6, 4},   // level 1, a greater response
      {13.0L / 5, 1},   // level 2, its only trial: the level is gone
      {23.0L / 10, 3},  // level 3, a less response
      {19.0L / 10, 2},  // level 3, a greater response
      {13.0L / 6, 5},   // level 4, a less response
  };
  const std::vector<JackknifeValue>& Mean = Record.JackknifeOf(1, MeanIndex - 1);
  ASSERT_EQ(Mean.size(), Rows.size());
  for (std::size_t I = 0; I < Rows.size(); ++I) {
    EXPECT_NEAR(Mean[I].Value, Rows[I].Value, 1e-15L) << I;
    EXPECT_EQ(Mean[I].Weight, Rows[I].Weight) << I;
  }
  // The case is as the bootstrap left it.
  EXPECT_EQ(F.Data.Case.NStimLevels, 4);
  EXPECT_EQ(F.Data.Case.NTrials, Trials);
  EXPECT_EQ(F.Data.Case.StimValue, Stim);
  EXPECT_EQ(F.Data.Case.NLess[2], 0);
}

TEST(Bootstrap, SummaryOfTheSums) {
  BootFixture F(RisingCase, 1, [](Settings& S) { S.NBootSamples = 3; });
  F.Boot.BootstrapInitialize(1);
  for (Real X : {1.0L, 2.0L, 6.0L}) {
    std::fill(F.Sets.BootSampleParmValue[1].begin(), F.Sets.BootSampleParmValue[1].end(), X);
    F.Boot.BootstrapAccumulate(1);
  }
  const auto Result = RunCaptured([&] { F.Boot.BootstrapSummarize(1, 3); });
  // Population SD of 1, 2, 6: mean 3, variance (4 + 1 + 9) / 3.
  EXPECT_NEAR(F.Sets.BootMean[1][MeanIndex], 3, 1e-15);
  EXPECT_NEAR(F.Sets.BootSD[1][MeanIndex], std::sqrt(14.0L / 3), 1e-15);
  EXPECT_EQ(Result.Output, "");

  // Two of four requested samples accepted: the SD of those two.
  F.S.NBootSamples = 4;
  F.Boot.BootstrapInitialize(1);
  for (Real X : {1.0L, 5.0L}) {
    std::fill(F.Sets.BootSampleParmValue[1].begin(), F.Sets.BootSampleParmValue[1].end(), X);
    F.Boot.BootstrapAccumulate(1);
  }
  F.Boot.BootstrapSummarize(1, 2);
  EXPECT_NEAR(F.Sets.BootMean[1][SDIndex], 3, 1e-15);
  EXPECT_NEAR(F.Sets.BootSD[1][SDIndex], 2, 1e-15);
}

TEST(Bootstrap, NegativeVariancesBecomeZeroAndLargeOnesAreAnnounced) {
  BootFixture F(RisingCase, 1, [](Settings& S) { S.NBootSamples = 3; });
  F.Boot.BootstrapInitialize(1);
  F.Sets.BootMean[1][MeanIndex] = 2;
  F.Sets.BootSD[1][MeanIndex] = 4 - 1e-12L;  // rounding: silent
  F.Sets.BootMean[1][SDIndex] = 2;
  F.Sets.BootSD[1][SDIndex] = 3;  // variance -1
  const auto Result = RunCaptured([&] { F.Boot.BootstrapSummarize(1, 3); });
  EXPECT_EQ(F.Sets.BootSD[1][MeanIndex], 0);
  EXPECT_EQ(F.Sets.BootSD[1][SDIndex], 0);
  EXPECT_NE(Result.Output.find("WARNING: Bootstrap SD computation wanted sqrt of "),
            std::string::npos);
  EXPECT_NE(Result.Output.find(" for parameter 2 in set 1\n"), std::string::npos);
  EXPECT_NE(Result.Output.find("BootMean & BootSD are "), std::string::npos);
  EXPECT_EQ(Result.Output.find("for parameter 1 "), std::string::npos);
}

TEST(Bootstrap, OneDotPerTenthOfTheSamples) {
  for (const auto& [N, Dots] : {std::pair{5, 5}, std::pair{200, 10}, std::pair{25, 12}}) {
    BootFixture F(RisingCase, 0, [](Settings& S) { S.ExpansionFactor = 0; });
    F.S.NBootSamples = N;
    const auto Result = RunCaptured([&] { F.Boot.Bootstrap(1); });
    EXPECT_EQ(std::count(Result.Output.begin(), Result.Output.end(), '.'), Dots) << N;
    EXPECT_EQ(F.Boot.Discarded, 0);
    EXPECT_TRUE(F.Sets.HaveBootSDs);
  }
}

// Proportions that fall with the stimulus: the fits are not made, so their
// standard errors are missing, while the Spearman-Kaerber set is
// bootstrapped as usual and no sample is discarded for the fits' sake.
TEST(Bootstrap, APathologicalCaseBootstrapsOnlyTheSpearmanKaerberSet) {
  BootFixture F("0 1 2 3 4\n15 10 5\n5 10 15\n\n", 1, [](Settings& S) {
    S.NBootSamples = 20;
    S.MissingValue = -55;
  });
  ASSERT_TRUE(F.Data.Case.Pathological);
  const auto Result = RunCaptured([&] { F.Boot.Bootstrap(4); });
  EXPECT_EQ(F.Boot.Discarded, 0);
  for (int P = 1; P <= NMeasures; ++P) EXPECT_EQ(F.Sets.BootSD[1][P], -55) << P;
  EXPECT_GT(F.Sets.BootSD[2][MeanIndex], 0);
  EXPECT_EQ(F.Sets.BootSD[2][PrChiSquareIndex], 0);
  EXPECT_EQ(Result.Output.find("WARNING"), std::string::npos);
}

// A step from 0 % to 100 %: the case's own fit names the limit its SD ran
// toward; the bootstrap samples, each the same step here (levels at 0 or 1
// keep their counts), do not, since in other data such a sample comes by
// chance and its warning would change from run to run.
TEST(Bootstrap, SamplesDoNotNameTheLimitsTheirFitsRanToward) {
  BootFixture F("0 1 2 3 4 5 6\n0 0 0 20 20\n20 20 20 0 0\n\n", 1,
                [](Settings& S) { S.NBootSamples = 3; });
  MeasureVector Par = F.Sets.SampleParmValue[1];
  std::vector<FitWarning> CaseWarnings;
  const auto Result = RunCaptured([&] {
    F.Fits.FitSet(1, Par);
    CaseWarnings = F.Fits.TakeWarnings();
    F.Boot.Bootstrap(1);
  });
  ASSERT_EQ(CaseWarnings.size(), 1u);
  EXPECT_EQ(CaseWarnings[0].Text.rfind("the likelihood still rises as Sigma falls", 0), 0u);
  EXPECT_EQ(Result.Output.find("still rises"), std::string::npos) << Result.Output;
  EXPECT_TRUE(F.Fits.NameLimits);
}

// A check no sample can pass (a mean within a millionth of a half-range of
// the midpoint and an SD of at most two millionths of it): the redraws stop
// after 100 discards per requested sample, with a warning naming the case on
// the screen and in the text report, and missing standard errors.
TEST(Bootstrap, RedrawsStopAfterTheLimitOfDiscards) {
  BootFixture F(RisingCase, 0, [](Settings& S) {
    S.NBootSamples = 2;
    S.ExpansionFactor = 1e-6L;
    S.WantOut = true;
  });
  // The fixture read the case with checking bounds of the adjusted factor.
  const std::string Name = ::testing::TempDir() + "bootstrap_limit.out";
  F.Out.Rewrite(Name);
  const auto Result = RunCaptured([&] { F.Boot.Bootstrap(7); });
  F.Out.Close();
  EXPECT_EQ(F.Boot.Discarded, 200);
  // The first three discarded samples are shown, the rest only counted.
  const std::string& Shown = Result.Messages;
  std::size_t Tables = 0;
  for (std::size_t At = Shown.find("Discarding pathological bootstrap sample:\n");
       At != std::string::npos;
       At = Shown.find("Discarding pathological bootstrap sample:\n", At + 1)) {
    ++Tables;
  }
  EXPECT_EQ(Tables, 3u);
  EXPECT_NE(Shown.find("             Spearman-Kaerber: "), std::string::npos);
  EXPECT_NE(
      Shown.find("Case 7: 200 bootstrap samples were discarded; the first 3 are shown above.\n"),
      std::string::npos)
      << Shown;
  const std::string Warning = "WARNING: Case 7: the bootstrap stopped after 200 discarded samples";
  EXPECT_NE(Shown.find(Warning), std::string::npos);
  for (int P = 1; P <= NMeasures; ++P) EXPECT_EQ(F.Sets.BootSD[1][P], F.S.MissingValue);

  std::ifstream In(Name);
  std::string Text((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
  EXPECT_NE(Text.find(Warning), std::string::npos);
  EXPECT_NE(Text.find(" (std. errors based on 0 bootstrap samples)\n\n"), std::string::npos);
}

// One tested level (stimulus line 0 1 2): the check admits no spread at all,
// which no fitted distribution and no Spearman-Kaerber set between 0 and 2
// can meet. The bootstrap says so at once and draws nothing.
TEST(Bootstrap, ACheckThatNoSampleCanPassSkipsTheRedraws) {
  BootFixture F("0 1 2\n5\n5\n\n", 1, [](Settings& S) {
    S.NBootSamples = 20;
    S.WantOut = true;
  });
  ListGenerator Draws({0.5L});
  const GeneratorSwap Swap(Draws);
  const std::string Name = ::testing::TempDir() + "bootstrap_no_pass.out";
  F.Out.Rewrite(Name);
  const auto Result = RunCaptured([&] { F.Boot.Bootstrap(1); });
  F.Out.Close();
  EXPECT_EQ(Draws.Next, 0u);
  EXPECT_EQ(F.Boot.Discarded, 0);
  EXPECT_EQ(Result.Messages.find("Discarding"), std::string::npos);
  const std::string Warning =
      "WARNING: Case 1: no bootstrap sample can pass the plausibility check, because the tested "
      "levels span no range";
  EXPECT_NE(Result.Messages.find(Warning), std::string::npos) << Result.Messages;
  for (int Set = 1; Set <= 2; ++Set) {
    for (int P = 1; P <= NMeasures; ++P) EXPECT_EQ(F.Sets.BootSD[Set][P], F.S.MissingValue);
  }
  std::ifstream In(Name);
  std::string Text((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
  EXPECT_NE(Text.find(Warning), std::string::npos);
  EXPECT_NE(Text.find(" (std. errors based on 0 bootstrap samples)\n"), std::string::npos);
}

// The searches of the fits start from random points for one test: every
// analysis then draws random numbers of its own. Without Ranges the search
// has no range to draw from and stops the run.
// What the fits of a bootstrap do for one test: draw random numbers of their
// own (searches from random start points), stop the run (a random-start
// search without ranges), or run out of their budget.
enum class FitsThat { Draw, Stop, RunOut };

// The searches of the fits start from random points for one test: every
// analysis then draws random numbers of its own. Without Ranges the search
// has no range to draw from and stops the run.
struct RandomStartSearches {
  explicit RandomStartSearches(bool Ranges)
      : Type(static_cast<std::size_t>(vsimplex::GlobalSearchType)),
        Saved(vsimplex::SearchDescriptor.at(Type)) {
    vsimplex::TSearchDescriptor& D = vsimplex::SearchDescriptor[Type];
    D.SearchMode = vsimplex::TSearchMode::RandomPoints;
    D.NRandomPoints = 2;
    if (Ranges) {
      D.ParmMin[1] = 0;  // Normal mean
      D.ParmMax[1] = 6;
      D.ParmMin[2] = 0.5L;  // Normal SD
      D.ParmMax[2] = 4;
    }
  }
  ~RandomStartSearches() { vsimplex::SearchDescriptor[Type] = Saved; }
  std::size_t Type;
  vsimplex::TSearchDescriptor Saved;
};

// What a bootstrap leaves behind: its console output, how it ended, the
// standard errors of the second of two cases, the counts of discards of the
// first and the generator's state.
struct BootOutcome {
  testing::StopResult Run;
  std::vector<Real> SDs;
  std::string GeneratorAfter;
  bool DrawsSeen = false;
  std::int64_t Discarded = 0;
  std::int64_t RanOut = 0;
};

BootOutcome BootstrapWith(int Workers, const std::string& GeneratorBefore, FitsThat Fits) {
  BootFixture F(RisingCase, 1, [](Settings& S) { S.NBootSamples = 30; });
  F.S.Workers = Workers;
  std::optional<RandomStartSearches> Searches;
  if (Fits == FitsThat::RunOut) {
    F.Fits.Budgets.SearchEvaluations = 5;
  } else {
    Searches.emplace(Fits == FitsThat::Draw);
  }
  VRandom::CurrentRNG->StringToSeed(GeneratorBefore);
  BootOutcome O;
  std::int64_t FirstDiscarded = 0;
  std::int64_t FirstRanOut = 0;
  // A second case follows, a pathological one (its fits are not made, so
  // its samples pass): after a case that may have ended with attempts in
  // the workers' hands, the workers go on with the new case's data and its
  // attempts only.
  auto NextCase = [&](const std::string& Text) {
    CaseData& C = F.Data.Case;
    F.Data.File.OpenText("second.dat", Text);
    C.ReadStimValues(F.Data.File);
    C.ReadRespFreqs(F.Data.File);
    C.CopyRawCounts();
    C.ComputeProbs();
    C.PathologyTest();
    F.Fits.TakeCaseData();
  };
  O.Run = RunCaptured([&] {
    F.Boot.Bootstrap(1);
    FirstDiscarded = F.Boot.Discarded;
    FirstRanOut = F.Boot.RanOut;
    NextCase(FallingCase);
    F.Boot.Bootstrap(2);
  });
  for (int ISet = 1; ISet <= F.Sets.TotalNSets; ++ISet) {
    O.SDs.insert(O.SDs.end(), F.Sets.BootSD[ISet].begin(), F.Sets.BootSD[ISet].end());
  }
  O.GeneratorAfter = VRandom::CurrentRNG->SeedToString();
  O.DrawsSeen = F.Boot.AnalysisDrawsRandomNumbers;
  O.Discarded = FirstDiscarded;
  O.RanOut = FirstRanOut;
  return O;
}

// A fit that draws random numbers between the bootstrap's own draws: the
// workers find the draws out, and the run analyses that sample again itself
// and goes on in one process, so the results, the console output and the
// generator's final state are the one-process run's. A search that cannot
// draw stops the run inside a worker's analysis: the stop, too, is the run's
// own, with the same message and exit code. Fits that run out of their
// budget end the redraws after ten samples: the workers draw no sample
// beyond them (the generator is left where the one-process run leaves it),
// and the warning counts every fit that ran out.
TEST(Bootstrap, AnalysesThatDrawStopOrRunOutGiveTheOneProcessRun) {
  StartLibrary();
  const std::string Before = VRandom::CurrentRNG->SeedToString();
  for (const FitsThat Fits : {FitsThat::Draw, FitsThat::Stop, FitsThat::RunOut}) {
    SCOPED_TRACE(static_cast<int>(Fits));
    const BootOutcome One = BootstrapWith(1, Before, Fits);
    const BootOutcome Three = BootstrapWith(3, Before, Fits);
    EXPECT_EQ(One.Run.Stopped, Fits == FitsThat::Stop);
    EXPECT_EQ(Three.Run.Stopped, One.Run.Stopped);
    EXPECT_EQ(Three.Run.Code, One.Run.Code);
    EXPECT_EQ(Three.Run.Output, One.Run.Output);
    EXPECT_EQ(Three.Run.Messages, One.Run.Messages);
    EXPECT_EQ(Three.SDs, One.SDs);
    EXPECT_EQ(Three.GeneratorAfter, One.GeneratorAfter);
    EXPECT_EQ(Three.DrawsSeen, Fits == FitsThat::Draw);
    EXPECT_EQ(Three.Discarded, One.Discarded);
    EXPECT_EQ(Three.RanOut, One.RanOut);
    EXPECT_FALSE(One.DrawsSeen);
  }
  const BootOutcome Stopped = BootstrapWith(3, Before, FitsThat::Stop);
  EXPECT_NE(Stopped.Run.Messages.find("Parameter min and/or max not initialized properly"),
            std::string::npos);
  const BootOutcome RanOut = BootstrapWith(3, Before, FitsThat::RunOut);
  EXPECT_EQ(RanOut.RanOut, RanOutSamples);
  EXPECT_EQ(RanOut.Discarded, RanOutSamples);
  EXPECT_NE(RanOut.Run.Messages.find(", bootstrap: the "), std::string::npos)
      << RanOut.Run.Messages;
  EXPECT_NE(RanOut.Run.Messages.find("; the samples were discarded (10 times)"), std::string::npos)
      << RanOut.Run.Messages;
}

}  // namespace
}  // namespace ogivex
