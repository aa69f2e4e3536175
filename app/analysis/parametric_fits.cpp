/*
 * Builds one distribution per set from the settings, fits each set to a case's levels and counts
 * through FitWithinBudgets, and turns the fitted distribution into measures: moments,
 * quantile-based measures and the model's own. BuildSets must run first and TakeCaseData once per
 * case, before any FitSet for it. Per-set vectors are indexed 1..NSets, and index 0 is unused.
 * Warnings collect per set, merged by kind, until TakeWarnings or ShowWarnings empties them.
 */
#include "app/analysis/parametric_fits.h"

#include <algorithm>
#include <cmath>

#include "dists/closed_moments.h"
#include "dists/dist_from_string.h"
#include "units/console.h"
#include "units/dat2str.h"
#include "units/func_obj.h"
#include "units/misc_fns.h"
#include "units/number_format.h"
#include "units/run_abort.h"
#include "units/simplex.h"
#include "units/user_io.h"

namespace ogivex {

ParametricFits::ParametricFits(const Settings& RunSettings, const CaseData& CaseRef)
    : Set(RunSettings), Case(CaseRef) {}

// Sets the run-wide precisions and the starting rates, sizes every per-set vector to NSets+1, and
// builds each set's distribution from its name. It aborts the run when a set names more parameter
// codes than its distribution has.
void ParametricFits::BuildSets(AnalysisSets& Sets) {
  NSets = Set.NProbit;
  // The run-wide numerical settings also reach whatever a distribution
  // builds inside itself (the bases of derived distributions) and the search.
  VFuncObj::IntegralPrecision = Set.IntegralPrecision;
  VGenRV::InversePrecisionP = Set.InversePrecisionP;
  VGenRV::InversePrecisionX = Set.InversePrecisionX;
  vsimplex::GlobalMinStepSize = Set.GlobalMinStepSize;

  Model.Initialize(Set);
  StartRates = VGenRV::PsychRates{};
  // Only the lapse rate is moved to the middle of its interval. Gamma starts at the task's guess
  // rate whether or not it is fitted.
  StartRates.Gamma = Set.TaskGuessRate();
  StartRates.FitGamma = Set.Guess.Fitted;
  StartRates.GammaMax = Set.Guess.Max;
  StartRates.FitLambda = Set.Lapse.Fitted;
  StartRates.LambdaMax = Set.Lapse.Max;
  // A fitted rate starts in the middle of its interval, where the bounded
  // transform moves it most freely.
  StartRates.Lambda = Set.Lapse.Fitted ? Set.Lapse.Max / 2 : Set.HighestLapseRate();
  Rates.assign(static_cast<std::size_t>(NSets) + 1, StartRates);
  ProbitDist.clear();
  ProbitDist.resize(static_cast<std::size_t>(NSets) + 1);
  HoldParms.clear();
  HoldParms.resize(static_cast<std::size_t>(NSets) + 1);
  ParmCode.assign(static_cast<std::size_t>(NSets) + 1, "");
  Texts.assign(static_cast<std::size_t>(NSets) + 1, "");
  StartNames.assign(static_cast<std::size_t>(NSets) + 1, "");
  RanOffSets.assign(static_cast<std::size_t>(NSets) + 1, false);
  for (int ISet = 1; ISet <= NSets; ++ISet) {
    const auto I = static_cast<std::size_t>(ISet);
    Texts[I] = Sets.ProbitDistName[I];
    // ProbitDistWhere may be shorter than the sets; a set without an entry gets an empty context.
    const std::string Where = I < Set.ProbitDistWhere.size() ? Set.ProbitDistWhere[I] : "";
    const URunAbor::StopContext Context(Where);
    VDisFStr::InitDistFromString(ProbitDist[I], Sets.ProbitDistName[I]);
    VGenRV::GenericRV& D = *ProbitDist[I];
    // This name is taken before any fit, so ReportedName can fall back on it when a fit ran off
    // its family.
    StartNames[I] = D.StringName.str();
    std::string& Codes = Sets.ParmCode[I];
    // Empty codes take the distribution's defaults, cut to MaxParmCodeLength. They are written
    // back into Sets, so the caller sees the codes actually used.
    if (Codes.empty()) Codes = D.DefaultParmCodes.substr(0, MaxParmCodeLength);
    // Codes beyond the distribution's parameters would add search
    // dimensions that move nothing and lower the degrees of freedom.
    if (static_cast<int>(Codes.size()) > D.NDistParms) {
      UserIO::RunAbort("Distribution " + UDat2Str::IntToStr(ISet) + " (" + Sets.ProbitDistName[I] +
                       "): the parameter codes " + Codes + " name " +
                       UDat2Str::IntToStr(static_cast<int>(Codes.size())) +
                       " parameters, but the distribution has " + UDat2Str::IntToStr(D.NDistParms) +
                       ".");
    }
    ParmCode[I] = Codes;
    // Init from the codes, then filled with the distribution's current values. These are the
    // starting values that RestoreStart puts back.
    HoldParms[I].Init(Codes);
    D.ParmsToList(HoldParms[I]);
    D.IntegralPrecisAbs = Set.IntegralPrecision;
    D.IntegralPrecisRel = Set.IntegralPrecision;
    D.InversePrecisP = Set.InversePrecisionP;
    D.InversePrecisX = Set.InversePrecisionX;
  }
}

// Copies the case's levels and counts into 1-based arrays, with counts narrowed to int16, then
// computes the saturated log-likelihood.
void ParametricFits::TakeCaseData() {
  const auto N = static_cast<std::size_t>(Case.NStimLevels);
  Constants.resize(N + 1);
  Trials.resize(N + 1);
  Greater.resize(N + 1);
  for (std::size_t I = 1; I <= N; ++I) {
    Constants[I] = Case.StimValue[I];
    Trials[I] = static_cast<std::int16_t>(Case.NTrials[I]);
    Greater[I] = static_cast<std::int16_t>(Case.NGreater[I]);
  }
  // For a forced-choice task with M alternatives, proportions are clamped to at least the guess
  // rate 1/M, so a log never sees 0 or 1. For example, with M=2, Greater=7 of 10 gives P=0.3,
  // which is raised to about 0.5.
  const bool Guessing = Set.Task != TaskOptions::YesNo && Set.MAlternatives >= 2;
  const Real G = Guessing ? 1 / static_cast<Real>(Set.MAlternatives) : 0;
  const Real Lowest = G + (1 - G) * VFloats::NearlyZero;
  const Real Highest = G + (1 - G) * VFloats::NearlyOne;
  SaturatedLnLike = 0;
  for (std::size_t I = 1; I <= N; ++I) {
    // A level with no trials adds nothing.
    if (Trials[I] <= 0) continue;
    const int Less = Trials[I] - Greater[I];
    const Real P = std::clamp(static_cast<Real>(Less) / Trials[I], Lowest, Highest);
    if (Less > 0) SaturatedLnLike += Less * std::log(P);
    if (Greater[I] > 0) SaturatedLnLike += Greater[I] * std::log(1 - P);
  }
}

void ParametricFits::RestoreStart(int ISet) {
  FitProblem Problem = ProblemOf(ISet);
  ogivex::RestoreStart(Problem);
}

// The problem holds references into this object's vectors, so it is valid only until BuildSets
// resizes them. Warn captures this and ISet, so the strategy's warnings land on this set.
FitProblem ParametricFits::ProblemOf(int ISet) {
  const auto I = static_cast<std::size_t>(ISet);
  return FitProblem{*ProbitDist[I], ParmCode[I], Rates[I], HoldParms[I], StartRates, Set, Case,
                    Budgets, Constants, Trials, Greater, SaturatedLnLike, ChiSqRV,
                    [this, ISet](const std::string& Text, int Count, bool RanOut) {
                      AddWarning(ISet, Text, Count, RanOut);
                    },
                    NameLimits};
}

namespace {

// What a warning is about, without the numbers in parentheses that make
// each report of the same problem a different text.
std::string WarningKind(const std::string& Text) {
  // Drops every character inside parentheses, together with the parentheses, while counting
  // nesting. A stray ')' at depth 0 is kept. For example, "a (1.5) b" becomes "a  b".
  std::string Kind;
  int Depth = 0;
  for (const char C : Text) {
    if (C == '(') ++Depth;
    if (Depth == 0) Kind += C;
    if (C == ')' && Depth > 0) --Depth;
  }
  return Kind;
}

}  // namespace

// With modelled rates, P = Gamma + (1-Gamma-Lambda)·CDF. Otherwise there is no lapse, and the
// guess rate is 0 for yes/no or 1/M for forced choice. For example, M=4 and CDF 0.5 give 0.625.
Real ParametricFits::ResponseProbability(int ISet, Real X) {
  if (Set.ModelsRates()) {
    // P with the rates the set's fit used or found.
    const VGenRV::PsychRates& R = RatesOf(ISet);
    return R.Gamma + (1 - R.Gamma - R.Lambda) * Dist(ISet).CDF(X);
  }
  const Real Guess = Set.Task == TaskOptions::YesNo ? 0 : Real{1} / Set.MAlternatives;
  return Guess + (1 - Guess) * Dist(ISet).CDF(X);
}

// Computes moments only up to MomentsWanted; those not wanted are 1, and unknown ones are the
// missing value. Returns whether the mean and variance are known. When fewer than two moments are
// wanted, they are 1 and count as known.
bool ParametricFits::MomentMeasures(VGenRV::GenericRV& D, MeasureVector& Par) {
  using ClosedMoments::IsUnknown;
  const int Wanted = Set.MomentsWanted;
  const auto Shown = [this](Real X) { return IsUnknown(X) ? Set.MissingValue : X; };
  const Real Mean = Wanted >= 1 ? D.Mean() : 1;
  Par[MeanIndex] = Shown(Mean);
  const Real V = Wanted >= 2 ? D.Variance() : 1;
  // A variance of 0 or negative by rounding has no square root.
  Par[SDIndex] = IsUnknown(V) ? Set.MissingValue : V > 0 ? std::sqrt(V) : V;
  if (Wanted >= 3) {
    Par[RawSkewIndex] = Shown(D.RawSkewness());
    Par[RelSkewIndex] = Shown(D.RelSkewness());
  } else {
    Par[RawSkewIndex] = 1;
    Par[RelSkewIndex] = 1;
  }
  if (Wanted >= 4) {
    const Real K = D.CenMoment(4);
    if (IsUnknown(K) || IsUnknown(V)) {
      Par[RelKurtIndex] = Set.MissingValue;
    } else if (V != 0) {
      Par[RelKurtIndex] = K / (V * V);
    } else {
      Console::MessageLn("Divisor error B: " + NumberFormat::Scientific(Par[SDIndex]));
      Par[RelKurtIndex] = DivisorErrorValue;
    }
    // The raw kurtosis is the fourth root of the fourth central moment when that is positive.
    Par[RawKurtIndex] = IsUnknown(K) ? Set.MissingValue : K > 0 ? vmiscfns::PowerOf(K, 0.25L) : K;
  } else {
    Par[RawKurtIndex] = 1;
    Par[RelKurtIndex] = 1;
  }
  return !IsUnknown(Mean) && !IsUnknown(V);
}

// Fills the quantiles first. When the 10% or 90% point cannot be computed, every measure from
// index 1 becomes the missing value and the result is false; FitSet treats that as having run off
// the family. A pathological case gets all missing values with true.
bool ParametricFits::DistParms(int ISet, MeasureVector& Par) {
  const auto AllMissing = [&] {
    for (std::size_t P = 1; P < Par.size(); ++P) Par[P] = Set.MissingValue;
  };
  if (Case.Pathological) {
    AllMissing();
    return true;
  }
  VGenRV::GenericRV& D = Dist(ISet);
  FitQuantiles& Q = Quantiles;
  Q.Q1 = D.InverseCDF(0.25L);
  Q.Q2 = D.InverseCDF(0.5L);
  Q.Q3 = D.InverseCDF(0.75L);
  Q.Z1 = D.InverseCDF(0.1L);
  // The 50% decile point is the median itself.
  Q.Z5 = Q.Q2;
  Q.Z9 = D.InverseCDF(0.9L);
  if (!Computable(Q.Z1) || !Computable(Q.Z9)) {
    AllMissing();
    return false;
  }

  const bool MeanAndSDKnown = MomentMeasures(D, Par);
  Par[MedianIndex] = Q.Q2;
  Par[DLIndex] = (Q.Q3 - Q.Q1) / 2;
  if (!MeanAndSDKnown) {
    Par[MeanMedianSkewIndex] = Set.MissingValue;
  } else if (Par[SDIndex] != 0) {
    Par[MeanMedianSkewIndex] = (Par[MeanIndex] - Q.Q2) / Par[SDIndex];
  } else {
    Console::MessageLn("Divisor error D: " + NumberFormat::Scientific(Par[SDIndex]));
    Par[MeanMedianSkewIndex] = DivisorErrorValue;
  }
  if (Q.Q3 - Q.Q1 != 0) {
    // For example, Q1=1, Q2=2 and Q3=4 give (4-4+1)/3 = 1/3.
    Par[QuartileSkewIndex] = (Q.Q3 - 2 * Q.Q2 + Q.Q1) / (Q.Q3 - Q.Q1);
  } else {
    Console::MessageLn("Divisor error E: " + NumberFormat::Scientific(Q.Q1) + " " +
                       NumberFormat::Scientific(Q.Q3));
    Par[QuartileSkewIndex] = DivisorErrorValue;
  }
  if (Q.Z9 - Q.Z1 != 0) {
    Par[DecileSkewIndex] = (Q.Z9 - 2 * Q.Z5 + Q.Z1) / (Q.Z9 - Q.Z1);
    Par[DecileKurtIndex] = Par[DLIndex] / (Q.Z9 - Q.Z1);
  } else {
    Console::MessageLn("Divisor error F: " + NumberFormat::Scientific(Q.Z1) + " " +
                       NumberFormat::Scientific(Q.Z9));
    Par[DecileSkewIndex] = DivisorErrorValue;
    Par[DecileKurtIndex] = DivisorErrorValue;
  }
  // The model adds its own measures from the fitted distribution and the set's rates. Any
  // uncomputable measure is then replaced, and the warning merges with earlier ones of its kind.
  Model.FromFit(D, RatesOf(ISet), Par);
  if (MissingWhereUncomputable(Par, Set.MissingValue) > 0) {
    AddWarning(
        ISet,
        "measures that could not be computed (no number or an overflow) are the missing value");
  }
  return true;
}

// Returns a bitmask of MeanBelow, MeanAbove and SDAbove. Missing values are skipped, while NaN
// fails because its comparisons are false.
unsigned ParametricFits::FailedChecks(const MeasureVector& Par) const {
  if (!Set.ParmChecking()) return 0;
  // A mean or SD that the fitted distribution does not have cannot stray.
  // Written so that a value that is not a number fails.
  unsigned Failed = 0;
  const Real Mean = Par[MeanIndex];
  if (Mean != Set.MissingValue) {
    if (!(Case.MinOKMean <= Mean)) Failed |= MeanBelow;
    if (!(Mean <= Case.MaxOKMean)) Failed |= MeanAbove;
  }
  const Real SD = Par[SDIndex];
  if (SD != Set.MissingValue && !(SD <= Case.MaxOKSD)) Failed |= SDAbove;
  return Failed;
}

bool ParametricFits::FitSet(int ISet, MeasureVector& Par) {
  if (Case.Pathological) {
    // Not fitted: the name written for the set shows its starting values,
    // not whatever the previous case's last refit left behind.
    RestoreStart(ISet);
    DistParms(ISet, Par);
    RanOffSets[static_cast<std::size_t>(ISet)] = false;
    return true;
  }
  FitProblem Problem = ProblemOf(ISet);
  bool InFamily = true;
  // The lambda stores DistParms's result in InFamily as it returns it. If FitWithinBudgets never
  // calls Measures, InFamily stays true.
  const bool Finished =
      FitWithinBudgets(Problem, Par, [&] { return InFamily = DistParms(ISet, Par); });
  RanOffSets[static_cast<std::size_t>(ISet)] = !InFamily;
  if (Finished) return true;
  // A fit that did not finish leaves every measure from index 1 as the missing value.
  for (std::size_t P = 1; P < Par.size(); ++P) Par[P] = Set.MissingValue;
  return false;
}

// A set whose fit ran off is reported under its starting name, not under the values it ran to.
std::string ParametricFits::ReportedName(int ISet) {
  return RanOff(ISet) ? StartNames[static_cast<std::size_t>(ISet)] : Dist(ISet).StringName.str();
}

// Merges by set and kind: the counts add up, while the first text and its RanOut flag are kept.
void ParametricFits::AddWarning(int ISet, const std::string& Text, int Count, bool RanOut) {
  const std::string Kind = WarningKind(Text);
  for (FitWarning& W : Warnings) {
    if (W.ISet == ISet && WarningKind(W.Text) == Kind) {
      W.Count += Count;
      return;
    }
  }
  Warnings.push_back(FitWarning{ISet, Text, Count, RanOut});
}

std::vector<FitWarning> ParametricFits::TakeWarnings() {
  std::vector<FitWarning> Taken;
  // The swap leaves the object's list empty for the next case.
  Taken.swap(Warnings);
  return Taken;
}

// Re-adds the taken warnings, merging them with any already collected.
void ParametricFits::KeepWarnings(const std::vector<FitWarning>& Taken) {
  for (const FitWarning& W : Taken) AddWarning(W.ISet, W.Text, W.Count, W.RanOut);
}

std::string ParametricFits::WarningLine(int ICase, const FitWarning& W, bool InBootstrap) const {
  std::string Line = "WARNING: Case " + UDat2Str::IntToStr(ICase) + ", set " +
                     UDat2Str::IntToStr(W.ISet) + " (" + SetText(W.ISet) + ")";
  // Bootstrap lines show how often a warning occurred, since one warning stands for many samples.
  if (InBootstrap) {
    Line += ", bootstrap: " + W.Text + (W.RanOut ? "; the samples were discarded" : "") + " (" +
            UDat2Str::IntToStr(W.Count) + (W.Count == 1 ? " time)" : " times)");
  } else {
    Line += ": " + W.Text + (W.RanOut ? "; the measures are the missing value" : "");
  }
  return Line;
}

// Empties the list; each line goes to the console and, when Out is given, to that file as well.
void ParametricFits::ShowWarnings(int ICase, bool InBootstrap, UserIO::OutTextFile* Out) {
  for (const FitWarning& W : TakeWarnings()) {
    const std::string Line = WarningLine(ICase, W, InBootstrap);
    Console::MessageLn(Line);
    if (Out != nullptr) Out->WriteLn(Line);
  }
}

}  // namespace ogivex
