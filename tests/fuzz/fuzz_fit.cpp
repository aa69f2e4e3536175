// Fuzz target: a parametric fit as the case loop makes it (the moment match,
// both searches with their reruns, the measures), of any registered family,
// with parameters and codes from the input, to one of a few small fixed
// data sets, under a tight budget. The first byte picks the data set; the
// rest is a distribution text, optionally followed by a blank and the
// parameter codes.
//
// Besides crashes and sanitizer reports, it fails (abort) on what no report
// may show: a value that is not a finite number in the fit's result block of
// the text report (its fitted name included) or in its warnings (what
// cannot be computed is the missing value), and a fit whose searches did
// more work than their budget allows without saying that they ran out.

#include <cctype>
#include <cstdio>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/analysis/analysis_sets.h"
#include "app/input/case_data.h"
#include "app/analysis/parametric_fits.h"
#include "app/output/report_files.h"
#include "app/input/settings.h"
#include "app/input/text_lines.h"
#include "dists/register_all.h"
#include "fuzz_support.h"
#include "units/simplex.h"

namespace {

struct DataSet {
  const char* Text;
  bool TwoAFC;
};

// Small cases of the kinds users fit: rising proportions on positive levels,
// on levels about 0, on levels in (0, 1), and a two-alternative case on
// doubling levels.
const DataSet DataSets[] = {
    {"0 1 2 3 4 5 6\n2 5 9 14 18\n18 15 11 6 2\n\n", false},
    {"-3 -2 -1 0 1 2 3\n3 6 10 14 17\n17 14 10 6 3\n\n", false},
    {"0 0.1 0.3 0.5 0.7 0.9 1\n2 6 10 14 18\n18 14 10 6 2\n\n", false},
    {"0.25 0.5 1 2 4 8 16 32\n27 29 34 41 47 49\n23 21 16 9 3 1\n\n", true},
};
constexpr std::size_t NDataSets = sizeof DataSets / sizeof DataSets[0];

// Far below a run's, so that a fit costs milliseconds and the fixed number
// of inputs runs in minutes.
ogivex::FitBudgets TightBudgets() {
  ogivex::FitBudgets B;
  B.MomentMatchEvaluations = 100;
  B.MomentMatchIntegrandEvaluations = 20000;
  B.SearchEvaluations = 400;
  B.RunEvaluations = 200;
  B.FitIntegrandEvaluations = 200000;
  B.FitSeconds = 1;
  return B;
}

// The search evaluations a fit may make without running out: both
// criteria's budgets, and the moment matches of the distribution and of
// each free basis (a generous count of them).
std::int64_t SearchWorkAllowed(const ogivex::FitBudgets& B) {
  return 2 * B.SearchEvaluations + 20 * static_cast<std::int64_t>(B.MomentMatchEvaluations);
}

// Names the broken rule on standard error (the console is captured), then
// fails the input.
void Require(bool Condition, const char* Rule, const std::string& Input) {
  if (Condition) return;
  std::fprintf(stderr, "fuzz_fit: %s: %s\n", Rule, Input.c_str());
  std::abort();
}

// Whether Line shows a value that is not a finite number ("nan", "-nan",
// "inf", in any case) as a word of its own: family names such as InfMix
// hold the letters too.
bool HoldsNonFinite(const std::string& Line) {
  std::string Lower;
  for (const char C : Line) Lower += static_cast<char>(std::tolower(static_cast<unsigned char>(C)));
  const auto IsLetter = [&](std::size_t I) {
    return I < Lower.size() && std::isalpha(static_cast<unsigned char>(Lower[I]));
  };
  for (const char* Word : {"nan", "inf"}) {
    for (std::size_t At = Lower.find(Word); At != std::string::npos;
         At = Lower.find(Word, At + 1)) {
      if ((At == 0 || !IsLetter(At - 1)) && !IsLetter(At + 3)) return true;
    }
  }
  return false;
}

void FitOnce(std::size_t Choice, const std::string& Input) {
  const DataSet& Data = DataSets[Choice % NDataSets];
  const std::size_t Blank = Input.find(' ');
  ogivex::Settings S;
  S.Defaults();
  S.NProbit = 1;
  S.ProbitDistName[1] = Input.substr(0, Blank);
  S.ParmCode[1] = Blank == std::string::npos ? std::string() : Input.substr(Blank + 1);
  S.NBootSamples = 0;
  if (Data.TwoAFC) {
    S.Task = ogivex::TaskOptions::MAFC;
    S.MAlternatives = 2;
  }
  ogivex::CaseData Case(S);
  Case.Allocate();
  ogivex::TextLineReader File;
  File.OpenText("fuzz.dat", Data.Text);
  Case.ReadStimValues(File);
  Case.ReadRespFreqs(File);
  Case.CopyRawCounts();
  Case.ComputeProbs();
  Case.PathologyTest();

  ogivex::AnalysisSets Sets;
  Sets.LoadParmNames();
  Sets.Initialize(S);
  ogivex::ParametricFits Fits(S, Case);
  Fits.Budgets = TightBudgets();
  Fits.BuildSets(Sets);
  Fits.TakeCaseData();

  ogivex::MeasureVector& Par = Sets.SampleParmValue[1];
  const std::int64_t Before = vsimplex::SimplexEvaluations;
  const bool Finished = Fits.FitSet(1, Par);
  const std::int64_t Work = vsimplex::SimplexEvaluations - Before;

  bool SaidRanOut = false;
  std::vector<std::string> Written;
  for (const ogivex::FitWarning& W : Fits.TakeWarnings()) {
    SaidRanOut = SaidRanOut || W.RanOut;
    Written.push_back(Fits.WarningLine(1, W, false));
  }
  Require(Finished != SaidRanOut, "a fit that ran out must say so, and only then", Input);
  Require(Work <= SearchWorkAllowed(Fits.Budgets) || SaidRanOut,
          "the searches did more work than their budget", Input);

  // What the text report would show of the fit, as the case loop writes it.
  Sets.ProbitDistName[1] = Fits.ReportedName(1);
  const ogivex::ReportFiles Reports(S, Sets);
  for (const std::string& Line : Reports.ResultBlockLines(1, Sets.ProbitDistName[1])) {
    Written.push_back(Line);
  }
  for (const std::string& Line : Written) {
    Require(!HoldsNonFinite(Line), "a report line holds a number that is not finite", Input);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* ArgC, char*** ArgV) {
  ogivex::StartUp(1, *ArgV);
  (void)ArgC;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  if (Size == 0) return 0;
  const std::string Input = fuzzing::Text(Data + 1, Size - 1);
  fuzzing::Quietly([&] { FitOnce(Data[0], Input); });
  return 0;
}
