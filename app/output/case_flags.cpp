/*
 * CaseFlagger gathers a case's warnings in two steps and renders them three ways. TakeCaseData
 * resets Current and runs a Pearson chi-square test of the observed counts against one proportion
 * shared by every level. TakeResults then fills Current.Sets with each set's poor-fit and
 * outside-levels flags. It must come second, since the reset clears Sets. TableField, ReportLines
 * and PageText only read Current and index Current.Sets, so they need both steps done; they give
 * the same flags as ";"-joined tokens, full sentences and short phrases.
 */
#include "app/output/case_flags.h"

#include <algorithm>
#include <cmath>

#include "units/dat2str.h"
#include "units/number_format.h"

namespace ogivex {

namespace {

// The separator goes only between words, never before the first; no words gives an empty string.
std::string Joined(const std::vector<std::string>& Words, const std::string& Between) {
  std::string Text;
  for (const std::string& Word : Words) Text += (Text.empty() ? "" : Between) + Word;
  return Text;
}

}  // namespace

// Starts from level 1 and widens over levels 2..NStimLevels, so the end points at index 0 and
// NStimLevels+1 never count. Levels 3, 1, 2 give [1, 3]. At least one level is assumed.
Interval TestedRange(const CaseData& Case) {
  Interval Range{Case.StimValue[1], Case.StimValue[1]};
  for (int I = 2; I <= Case.NStimLevels; ++I) {
    Range.Lower = std::min(Range.Lower, Case.StimValue[static_cast<std::size_t>(I)]);
    Range.Upper = std::max(Range.Upper, Case.StimValue[static_cast<std::size_t>(I)]);
  }
  return Range;
}

CaseFlagger::CaseFlagger(const Settings& RunSettings, const CaseData& CaseRef,
                         const AnalysisSets& SetsRef)
    : Set(RunSettings), Case(CaseRef), Sets(SetsRef) {}

// Sentinel-filled measures (missing value or divisor error) count as unknown, so they raise no
// flag.
bool CaseFlagger::IsKnown(Real V) const {
  return std::isfinite(V) && V != Set.MissingValue && V != DivisorErrorValue;
}

void CaseFlagger::TakeCaseData() {
  Current = CaseFlags{};
  Current.Pathological = Case.Pathological;
  const int N = Case.NStimLevels;
  const bool Forced = Set.Task == TaskOptions::MAFC;
  long long Less = 0;
  long long Trials = 0;
  for (int I = 1; I <= N; ++I) {
    Less += Case.RawNLess[static_cast<std::size_t>(I)];
    Trials += Case.NTrials[static_cast<std::size_t>(I)];
  }
  // Under the hypothesis of chance every level has the same proportion: the
  // guess rate of a forced-choice task, or one estimated from all the trials
  // of a yes/no task (one degree of freedom fewer).
  const Real P =
      Forced ? Real{1} / Set.MAlternatives : static_cast<Real>(Less) / static_cast<Real>(Trials);
  // A yes/no case with one level has 0 degrees of freedom: the test is skipped, leaving AtChance
  // false and ChanceProbability 1.
  const int DF = Forced ? N : N - 1;
  if (DF < 1) return;
  Real ChiSquare = 0;
  // With P at 0 or 1 (say a yes/no case with no "less" answers) every variance term would be zero,
  // so the sum stays 0; the chi-square CDF at 0 is 0, giving Pr 1 and an at-chance flag.
  if (P > 0 && P < 1) {
    for (int I = 1; I <= N; ++I) {
      const auto L = static_cast<std::size_t>(I);
      const Real Expected = Case.NTrials[L] * P;
      const Real Deviation = Case.RawNLess[L] - Expected;
      // Each level adds (O - E)^2 / (n p (1 - p)). With 20 trials, P = 0.5 and 14 counted: E = 10,
      // deviation 4, term 16 / 5 = 3.2.
      ChiSquare += Deviation * Deviation / (Expected * (1 - P));
    }
  }
  // The distribution is rebuilt only when the degrees of freedom change, so cases with equal level
  // counts reuse it.
  if (!ChiSq.Initialized || ChiSq.DF != DF) ChiSq.Init(DF);
  Current.ChanceProbability = 1 - ChiSq.CDF(ChiSquare);
  // At chance means the test fails to reject: Pr 0.2 flags the case, Pr 0.01 does not.
  Current.AtChance = Current.ChanceProbability >= FlagSignificance;
}

void CaseFlagger::TakeResults(long long Discarded, bool GaveUp) {
  Current.Discarded = Discarded;
  Current.GaveUp = GaveUp;
  // Slot 0 is unused; sets are indexed 1..TotalNSets like the rest of the analysis.
  Current.Sets.assign(static_cast<std::size_t>(Sets.TotalNSets) + 1, SetFlags{});
  const Interval Tested = TestedRange(Case);
  for (int ISet = 1; ISet <= Sets.TotalNSets; ++ISet) {
    const auto S = static_cast<std::size_t>(ISet);
    const MeasureVector& Par = Sets.SampleParmValue[S];
    SetFlags& F = Current.Sets[S];
    const Real Median = Par[MedianIndex];
    // Strictly outside: a median equal to the lowest or highest level is not flagged.
    F.OutsideLevels = IsKnown(Median) && (Median < Tested.Lower || Median > Tested.Upper);
    // Only parametric sets with at least one chi-square degree of freedom can be flagged as a poor
    // fit; Spearman-Kaerber sets never are.
    const bool Tested = ISet <= Sets.NProbit && Par[ChiSquareDFIndex] >= 1;
    F.PoorFit =
        Tested && IsKnown(Par[PrChiSquareIndex]) && Par[PrChiSquareIndex] < FlagSignificance;
  }
}

std::string CaseFlagger::TableField(int ISet) const {
  std::vector<std::string> Words;
  const bool Parametric = ISet <= Sets.NProbit;
  // A pathological case has no parametric fit, but its Spearman-Kaerber sets still carry results,
  // so those get no not_fitted.
  if (Current.Pathological && Parametric) Words.emplace_back("not_fitted");
  if (Current.AtChance) {
    Words.emplace_back(Set.Task == TaskOptions::MAFC ? "at_chance" : "flat");
  }
  if (Current.Discarded > 0) Words.emplace_back("discarded_samples");
  if (Current.GaveUp) Words.emplace_back("bootstrap_gave_up");
  const SetFlags& F = Current.Sets[static_cast<std::size_t>(ISet)];
  if (F.PoorFit) Words.emplace_back("poor_fit");
  if (F.OutsideLevels) Words.emplace_back("outside_levels");
  return Joined(Words, ";");
}

std::vector<std::string> CaseFlagger::ReportLines(int ICase) const {
  std::vector<std::string> Lines;
  const std::string Head = "WARNING: Case " + UDat2Str::IntToStr(ICase);
  const std::string Pr = NumberFormat::Significant(Current.ChanceProbability, 3);
  if (Current.AtChance && Set.Task == TaskOptions::MAFC) {
    Lines.push_back(Head + ": the proportions never leave chance (1/" +
                    UDat2Str::IntToStr(Set.MAlternatives) +
                    "): a chi-square test that every level is at chance gives Pr = " + Pr + ".");
  } else if (Current.AtChance) {
    Lines.push_back(Head +
                    ": the proportions do not change with the level: a chi-square test that "
                    "every level has the same proportion gives Pr = " +
                    Pr + ".");
  }
  // A bootstrap that gave up has said so with its count.
  if (Current.Discarded > 0 && !Current.GaveUp) {
    // The count is narrowed to 32 bits for IntToStr.
    Lines.push_back(Head + ": " + UDat2Str::IntToStr(static_cast<std::int32_t>(Current.Discarded)) +
                    " bootstrap samples were discarded; the standard errors and intervals "
                    "rest on the others.");
  }
  for (int ISet = 1; ISet <= Sets.TotalNSets; ++ISet) {
    const auto S = static_cast<std::size_t>(ISet);
    const SetFlags& F = Current.Sets[S];
    // Parametric sets are named by their distribution text, the others by the Spearman-Kaerber
    // name.
    const std::string Which =
        Head + ", set " + UDat2Str::IntToStr(ISet) + " (" +
        (ISet <= Sets.NProbit ? Set.ProbitDistName[S] : std::string(SpearmanKarberName)) + "): ";
    const MeasureVector& Par = Sets.SampleParmValue[S];
    if (F.PoorFit) {
      Lines.push_back(Which + "poor fit: Pr(Chi-square) = " +
                      NumberFormat::Significant(Par[PrChiSquareIndex], 3) + " is below 0.05.");
    }
    if (F.OutsideLevels) {
      Lines.push_back(Which + "the median " + NumberFormat::Significant(Par[MedianIndex], 4) +
                      " lies outside the tested levels; the data do not bracket it.");
    }
  }
  return Lines;
}

// Per-set flags are grouped by kind with their set numbers, e.g. "poor fit (set 1, 3)", instead of
// one phrase per set.
std::string CaseFlagger::PageText() const {
  std::vector<std::string> Words;
  if (Current.Pathological) Words.emplace_back("not fitted (pathological case)");
  if (Current.AtChance) {
    Words.emplace_back(Set.Task == TaskOptions::MAFC ? "the proportions never leave chance"
                                                     : "the proportions do not change with "
                                                       "the level");
  }
  if (Current.Discarded > 0) {
    Words.push_back(UDat2Str::IntToStr(static_cast<std::int32_t>(Current.Discarded)) +
                    " bootstrap samples discarded");
  }
  if (Current.GaveUp) Words.emplace_back("the bootstrap gave up");
  std::vector<std::string> Poor;
  std::vector<std::string> Outside;
  for (int ISet = 1; ISet <= Sets.TotalNSets; ++ISet) {
    const SetFlags& F = Current.Sets[static_cast<std::size_t>(ISet)];
    const std::string Number = UDat2Str::IntToStr(ISet);
    if (F.PoorFit) Poor.push_back(Number);
    if (F.OutsideLevels) Outside.push_back(Number);
  }
  if (!Poor.empty()) Words.push_back("poor fit (set " + Joined(Poor, ", ") + ")");
  if (!Outside.empty()) {
    Words.push_back("median outside the tested levels (set " + Joined(Outside, ", ") + ")");
  }
  return Joined(Words, "; ");
}

}  // namespace ogivex
