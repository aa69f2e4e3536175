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

#include "app/analysis/analysis_sets.h"
#include "app/input/case_data.h"
#include "app/analysis/parametric_fits.h"
#include "app/input/settings.h"
#include "app/input/text_lines.h"
#include "dists/register_all.h"
#include "units/console.h"
#include "units/display.h"
#include "units/simplex.h"

namespace {

// The six-level 2AFC case of the end-to-end family table: levels 1..6 with
// the two end points 0 and 7, correct (less) and wrong (greater) answers.
const std::string TwoAFCCase = "0 1 2 3 4 5 6 7\n22 25 30 35 38 39\n18 15 10 5 2 1\n\n";

// Every registered family that can be fitted as a psychometric shape, from
// the starting values a user would write (near the levels where the family
// has location or scale parameters), with the parameter codes of the fit
// (empty: the family's default codes).
struct FamilyFitRow {
  const char* Text;
  const char* Codes;
};
const FamilyFitRow Families[] = {
    {"Uniform(0,10)", ""},
    {"ChiSquare(3)", ""},
    {"Beta(2.5,4)", ""},
    {"Cauchy(0,1)", ""},
    {"Chi(2.5)", ""},
    {"Cosine", ""},
    {"DblMon(2,1.5,4.5)", ""},
    {"Normal(0,1)", ""},
    {"Exponential(1)", ""},
    {"ExGaussian(1,1,1)", ""},
    {"ExGaussMn(1,1,1)", ""},
    {"ExGaussRat(1,1,1)", ""},
    {"ExponenMn(1)", ""},
    {"ExpoNo(1,1)", ""},
    {"ExpSum(1,3)", ""},
    {"ExpSumT(1,3,0.8)", ""},
    {"ExtremeVal(0,1)", ""},
    {"ExtrVal2(0,1,2)", ""},
    {"Wald(1.5,0.8,2)", ""},
    {"ExWald(2,1,2,0.5)", ""},
    {"ExWaldMn(1.5,1,2,0.8)", ""},
    {"ExWaldMSM(1.2,0.5,0.3)", ""},
    {"F(5,10)", ""},
    {"Gamma(3,2)", ""},
    {"Geary(20)", ""},
    {"RNGamma(2.5,1.5)", ""},
    {"GenErr(1,0.5,1.5)", ""},
    {"GenExtrVal(0,1,0.1)", ""},
    {"HyperTan(1)", ""},
    {"JohnsonSB(0,10,0,1)", ""},
    {"JohnsonSU(0,1,0,1)", ""},
    {"Kolmog(10)", ""},
    {"LaPlace(0,1)", ""},
    {"Lilliefors(20)", ""},
    {"Logistic(0,1)", ""},
    {"LogNormal(0.2,0.6)", ""},
    {"LogNormalMS(2,0.8)", ""},
    {"NakaRushton(1)", ""},
    {"NoncentralF(3,12,4)", ""},
    {"Pareto1(0.5,2)", ""},
    {"Quantal(3)", ""},
    {"Quick(2,2)", ""},
    {"t(10)", ""},
    {"rPearson(10)", ""},
    {"Rayleigh(1)", ""},
    {"Recinormal(2,0.3)", ""},
    {"RNGammaMS(2,1)", ""},
    {"Rosin(2,2)", ""},
    {"SkewNor(0,1,1)", ""},
    {"StudRng(10,3)", ""},
    {"Triangular(0,10)", ""},
    {"TriangularG(0,3,10)", ""},
    {"UniGap(1)", ""},
    {"VonMises(3,1)", ""},
    {"Wald2(1.2,1.5)", ""},
    {"Weibull(1,2,0)", ""},
    {"Shifted(Logistic(0,1),0)", "FRR"},
    {"LinearTrans(Logistic(0,1),1,0)", "FFRR"},
    {"PowerTrans(Exponential(1),0.5)", "RR"},
    {"ExpTrans(Logistic(0.5,0.3))", ""},
    {"LnTrans(Weibull(2,1.5,0.5))", "RRF"},
    {"ArcsinTrans(Logistic(0,1))", ""},
    {"InverseTrans(Weibull(2,1.5,0.5))", "RRF"},
    {"Truncated(Logistic(3,1),0,7)", "RRFF"},
    {"TruncatedP(Logistic(3,1),0.01,0.99)", "RRFF"},
    {"Bounded(Logistic(3,1),0,7)", "RRFF"},
    {"BoundedP(Logistic(3,1),0.01,0.99)", "RRFF"},
    {"Mixture(0.3,Normal(2,1),Normal(4,1))", ""},
    {"Convolution(Normal(2,1),Exponential(2))", ""},
    {"ConvolutionIID(2,Uniform(0,2))", ""},
    {"Difference(Normal(3,1),Normal(0,1))", ""},
    {"OrderIID(2,3,Logistic(3,1))", "FFRR"},
    {"OrdExp(2,5,1.5)", ""},
    {"Order(2,Logistic(3,1),Logistic(3,1),Logistic(3,1))", "FRRFFFF"},
    {"OrdBinary(2,2,Logistic(3,1),3,Logistic(3,1))", ""},
    {"MinBound(Normal(0,1),Normal(1,1))", "RRRR"},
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
  std::int64_t Skipped = 0;
  bool Finished = true;
  for (auto _ : State) {
    const std::int64_t Before = vsimplex::SimplexEvaluations;
    const std::int64_t SkippedBefore = vsimplex::SimplexSkippedTrials;
    Finished = Run.Fits.FitSet(1, Par);
    Evaluations = vsimplex::SimplexEvaluations - Before;
    Skipped = vsimplex::SimplexSkippedTrials - SkippedBefore;
    Run.Fits.TakeWarnings();
    Quiet.ClearOutput();
  }
  State.counters["evaluations"] = static_cast<double>(Evaluations);
  State.counters["computed"] = static_cast<double>(Evaluations - Skipped);
  State.counters["lnL"] = static_cast<double>(Par[ogivex::LnLikelihoodIndex]);
  State.counters["finished"] = Finished ? 1 : 0;
}

void BM_FamilyFit(benchmark::State& State) {
  const FamilyFitRow& Row = Families[State.range(0)];
  TimeFit(State, Row.Text, Row.Codes);
}
BENCHMARK(BM_FamilyFit)
    ->DenseRange(0, static_cast<int>(std::size(Families)) - 1)
    ->Unit(benchmark::kMillisecond);

// Combined families whose every evaluation is an integral (a sum or a
// difference: one integral over a basis per CDF, or the closed form of a
// normal-exponential pair) or a sum over the subsets of its bases (an order
// statistic), with the codes a user would fit, and the ex-Gaussian that the
// convolution reproduces, for the ratio.
const std::pair<const char*, const char*> CombinedFamilies[] = {
    {"ExGaussian(0,1,1)", "RRR"},
    {"Convolution(Normal(0,1),Exponential(1))", "RRR"},
    {"Difference(Normal(0,1),Exponential(1))", "RRR"},
    // A pair without a closed form: the integral over the exponential stage.
    {"Convolution(Logistic(0,1),Exponential(1))", "RRR"},
    {"Order(2,Normal(0,1),Normal(0,1),Normal(0,1))", "FRRFFFF"},
    {"OrderIID(2,3,Normal(0,1))", "FFRR"},
    // A threshold that drifts from trial to trial with a known spread: for
    // a normal a normal again, in closed form.
    {"InfMix(Normal(0,1),1,Normal(0,0.5))", "FRRF"},
    // The same drift of a logistic threshold has no closed form.
    {"InfMix(Logistic(0,1),1,Normal(0,0.5))", "FRRF"},
    // The difference of the same pair, and the sum in the other order: the
    // exponential's distribution function has a corner at 0, so this sum is
    // averaged over the exponential instead of the logistic.
    {"Difference(Logistic(0,1),Exponential(1))", "RRR"},
    {"Convolution(Exponential(1),Logistic(0,1))", "RRR"},
};

void BM_CombinedFit(benchmark::State& State) {
  const auto& [Text, Codes] = CombinedFamilies[State.range(0)];
  TimeFit(State, Text, Codes);
}
BENCHMARK(BM_CombinedFit)
    ->DenseRange(0, static_cast<int>(std::size(CombinedFamilies)) - 1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
