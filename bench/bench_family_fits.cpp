// One fit of each registered family as the analysis run makes it for every
// case and every bootstrap sample (moment match, the chi-square and the
// likelihood searches with their restarts, the measures), on a two-
// alternative case of six levels with 40 trials each. Counter: the search
// evaluations of one fit (each evaluates the family's distribution function
// at the six levels).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <utility>

#include "app/analysis_sets.h"
#include "app/case_data.h"
#include "app/parametric_fits.h"
#include "app/settings.h"
#include "app/text_lines.h"
#include "dists/register_all.h"
#include "units/console.h"
#include "units/display.h"
#include "units/simplex.h"

namespace {

// The six-level 2AFC case of the end-to-end family table: levels 1..6 with
// the two end points 0 and 7, correct (less) and wrong (greater) answers.
const std::string TwoAFCCase = "0 1 2 3 4 5 6 7\n22 25 30 35 38 39\n18 15 10 5 2 1\n\n";

// The family texts a user would start from.
const char* const Families[] = {
    "Uniform(0,10)",      "ChiSquare(3)",        "Cauchy(0,1)",      "Cosine",
    "DblMon(2,1.5,4.5)",  "Normal(0,1)",         "Exponential(1)",   "ExtremeVal(0,1)",
    "ExtrVal2(0,1,2)",    "GenExtrVal(0,1,0.1)", "HyperTan(1)",      "JohnsonSB(0,10,0,1)",
    "JohnsonSU(0,1,0,1)", "LaPlace(0,1)",        "Logistic(0,1)",    "NakaRushton(1)",
    "Pareto1(0.5,2)",     "Quantal(3)",          "Quick(2,2)",       "Rayleigh(1)",
    "Rosin(2,2)",         "SkewNor(0,1,1)",      "Triangular(0,10)", "TriangularG(0,3,10)",
    "UniGap(1)",          "VonMises(3,1)",       "Weibull(1,2,0)",
};

void StartOnce() {
  static bool Started = false;
  if (Started) return;
  static char Name[] = "bench_family_fits";
  static char* Args[] = {Name, nullptr};
  ogivex::StartUp(1, Args);
  Started = true;
}

// A run's settings, the case and one parametric set of the given family.
struct OneFamilyRun {
  explicit OneFamilyRun(const std::string& Text, const std::string& Codes = "")
      : Case(MakeSettings(Text, Codes)), Fits(S, Case) {
    Case.Allocate();
    File.OpenText("bench.dat", TwoAFCCase);
    Case.ReadStimValues(File);
    Case.ReadRespFreqs(File);
    Case.CopyRawCounts();
    Case.ComputeProbs();
    Sets.LoadParmNames();
    Sets.Initialize(S);
    Fits.BuildSets(Sets);
    Fits.TakeCaseData();
  }
  const ogivex::Settings& MakeSettings(const std::string& Text, const std::string& Codes) {
    S.Defaults();
    S.Task = ogivex::TaskOptions::MAFC;
    S.MAlternatives = 2;
    S.NProbit = 1;
    S.ProbitDistName[1] = Text;
    S.ParmCode[1] = Codes;
    return S;
  }

  ogivex::Settings S;
  ogivex::CaseData Case;
  ogivex::TextLineReader File;
  ogivex::AnalysisSets Sets;
  ogivex::ParametricFits Fits;
};

// Times one whole fit of Text with Codes (the family's default codes when
// empty), as every case and bootstrap sample makes it.
void TimeFit(benchmark::State& State, const std::string& Text, const std::string& Codes) {
  StartOnce();
  State.SetLabel(Codes.empty() ? Text : Text + " " + Codes);
  // The fits' screen lines (divisor messages, warnings) are not wanted here.
  Console::Capture Quiet;
  OneFamilyRun Run(Text, Codes);
  ogivex::MeasureVector Par(ogivex::NMeasures + 1, 0);
  std::int64_t Evaluations = 0;
  bool Finished = true;
  for (auto _ : State) {
    const std::int64_t Before = vsimplex::SimplexEvaluations;
    Finished = Run.Fits.FitSet(1, Par);
    Evaluations = vsimplex::SimplexEvaluations - Before;
    Run.Fits.TakeWarnings();
    Quiet.ClearOutput();
  }
  State.counters["evaluations"] = static_cast<double>(Evaluations);
  State.counters["lnL"] = static_cast<double>(Par[ogivex::LnLikelihoodIndex]);
  State.counters["finished"] = Finished ? 1 : 0;
}

void BM_FamilyFit(benchmark::State& State) {
  TimeFit(State, Families[State.range(0)], "");
}
BENCHMARK(BM_FamilyFit)
    ->DenseRange(0, static_cast<int>(std::size(Families)) - 1)
    ->Unit(benchmark::kMillisecond);

// Combined families whose every evaluation is an integral (a sum or a
// difference: one integral over a basis per CDF) or a sum over the subsets
// of its bases (an order statistic), with the codes a user would fit, and
// the ex-Gaussian that the convolution reproduces, for the ratio.
const std::pair<const char*, const char*> CombinedFamilies[] = {
    {"ExGaussian(0,1,1)", "RRR"},
    {"Convolution(Normal(0,1),Exponential(1))", "RRR"},
    {"Difference(Normal(0,1),Exponential(1))", "RRR"},
    {"Order(2,Normal(0,1),Normal(0,1),Normal(0,1))", "FRRFFFF"},
    {"OrderIID(2,3,Normal(0,1))", "FFRR"},
};

void BM_CombinedFit(benchmark::State& State) {
  const auto& [Text, Codes] = CombinedFamilies[State.range(0)];
  TimeFit(State, Text, Codes);
}
BENCHMARK(BM_CombinedFit)
    ->DenseRange(0, static_cast<int>(std::size(CombinedFamilies)) - 1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
