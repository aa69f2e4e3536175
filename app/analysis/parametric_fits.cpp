#include "app/analysis/parametric_fits.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "dists/closed_moments.h"
#include "dists/dist_from_string.h"
#include "units/console.h"
#include "units/dat2str.h"
#include "units/display.h"
#include "units/func_obj.h"
#include "units/misc_fns.h"
#include "units/number_format.h"
#include "units/run_abort.h"
#include "units/simplex.h"
#include "units/user_io.h"

namespace ogivex {

ParametricFits::ParametricFits(const Settings& RunSettings, const CaseData& CaseRef)
    : Set(RunSettings), Case(CaseRef), StimMoments(NMoments + 1, 0) {}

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
  for (int ISet = 1; ISet <= NSets; ++ISet) {
    const auto I = static_cast<std::size_t>(ISet);
    Texts[I] = Sets.ProbitDistName[I];
    const std::string Where = I < Set.ProbitDistWhere.size() ? Set.ProbitDistWhere[I] : "";
    const URunAbor::StopContext Context(Where);
    VDisFStr::InitDistFromString(ProbitDist[I], Sets.ProbitDistName[I]);
    VGenRV::GenericRV& D = *ProbitDist[I];
    std::string& Codes = Sets.ParmCode[I];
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
    HoldParms[I].Init(Codes);
    D.ParmsToList(HoldParms[I]);
    D.IntegralPrecisAbs = Set.IntegralPrecision;
    D.IntegralPrecisRel = Set.IntegralPrecision;
    D.InversePrecisP = Set.InversePrecisionP;
    D.InversePrecisX = Set.InversePrecisionX;
  }
}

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
  const bool Guessing = Set.Task != TaskOptions::YesNo && Set.MAlternatives >= 2;
  const Real G = Guessing ? 1 / static_cast<Real>(Set.MAlternatives) : 0;
  const Real Lowest = G + (1 - G) * VFloats::NearlyZero;
  const Real Highest = G + (1 - G) * VFloats::NearlyOne;
  SaturatedLnLike = 0;
  for (std::size_t I = 1; I <= N; ++I) {
    if (Trials[I] <= 0) continue;
    const int Less = Trials[I] - Greater[I];
    const Real P = std::clamp(static_cast<Real>(Less) / Trials[I], Lowest, Highest);
    if (Less > 0) SaturatedLnLike += Less * std::log(P);
    if (Greater[I] > 0) SaturatedLnLike += Greater[I] * std::log(1 - P);
  }
}

void ParametricFits::RestoreStart(int ISet) {
  vsimplex::ParameterSet& Start = HoldParms[static_cast<std::size_t>(ISet)];
  Start.ReInit();
  Dist(ISet).ListToParms(Start);
  RatesOf(ISet) = StartRates;
}

// The distribution's parameters as they are, every one of them on its own
// scale, and the rates of the psychometric function, so that putting them
// back gives exactly the same model.
class SavedParms {
 public:
  SavedParms(VGenRV::GenericRV& D, VGenRV::PsychRates& R) : Dist(D), Rates(&R) {
    List.Init(std::string(static_cast<std::size_t>(D.NDistParms), 'R'));
    List.Transform = false;
    Save();
  }
  void Save() {
    List.ReInit();
    Dist.ParmsToList(List);
    SavedRates = *Rates;
  }
  void Restore() {
    List.ReInit();
    Dist.ListToParms(List);
    *Rates = SavedRates;
  }
  // Parameter I (from 1) of the saved point.
  Real& operator[](std::size_t I) { return List.RealList[I]; }

 private:
  VGenRV::GenericRV& Dist;
  VGenRV::PsychRates* Rates;
  VGenRV::PsychRates SavedRates;
  vsimplex::ParameterSet List;
};

namespace {

// The search module's evaluation limit, which every search copies when it is
// built, for the searches made while the object lives.
class SearchLimitScope {
 public:
  SearchLimitScope() : Saved(vsimplex::SimplexMaxIteration) {}
  ~SearchLimitScope() { vsimplex::SimplexMaxIteration = Saved; }
  SearchLimitScope(const SearchLimitScope&) = delete;
  SearchLimitScope& operator=(const SearchLimitScope&) = delete;

 private:
  std::int32_t Saved;
};

// Searches made while the object lives start with the pair of values
// First, Second turned (numbered from 1 among the free ones), and give up
// after TurnedRunPatience trials without a gain.
class TurnedPairScope {
 public:
  TurnedPairScope(int First, int Second, Real Angle)
      : Saved(vsimplex::SimplexTurnedPair), SavedPatience(vsimplex::SimplexMaxIterNoImprove) {
    vsimplex::SimplexTurnedPair = vsimplex::TurnedPair{First, Second, Angle};
    vsimplex::SimplexMaxIterNoImprove = TurnedRunPatience;
  }
  ~TurnedPairScope() {
    vsimplex::SimplexTurnedPair = Saved;
    vsimplex::SimplexMaxIterNoImprove = SavedPatience;
  }
  TurnedPairScope(const TurnedPairScope&) = delete;
  TurnedPairScope& operator=(const TurnedPairScope&) = delete;

 private:
  vsimplex::TurnedPair Saved;
  std::int32_t SavedPatience;
};

// Calls Run with the searches' starting directions turned in each plane of
// two of the NFree free parameters, by each of the angles 15, 30, 45, 60
// and 75 degrees (every direction of the plane then lies within 7.5 degrees
// of a direction that some search tries), until Stop says to stop.
template <typename StopFn, typename RunFn>
void ForEachTurnedPair(int NFree, StopFn Stop, RunFn Run) {
  constexpr int AngleSteps = 6;
  constexpr Real QuarterTurn = 1.57079632679489661923L;
  for (int P = 1; P < NFree; ++P) {
    for (int Q = P + 1; Q <= NFree; ++Q) {
      for (int K = 1; K < AngleSteps; ++K) {
        if (Stop()) return;
        const TurnedPairScope Turned(P, Q, K * QuarterTurn / AngleSteps);
        Run();
      }
    }
  }
}

// The integrals' budget for the integrals made while the object lives.
class IntegrandBudgetScope {
 public:
  explicit IntegrandBudgetScope(std::int64_t Evaluations, Real Seconds = -1)
      : Saved(VFuncObj::IntegrandBudget) {
    VFuncObj::IntegrandBudget = VFuncObj::EvaluationBudget{Evaluations, false};
    VFuncObj::IntegrandBudget.Seconds = Seconds;
    if (Seconds >= 0) VFuncObj::IntegrandBudget.Start = vsimplex::ProcessorSeconds();
  }
  ~IntegrandBudgetScope() { VFuncObj::IntegrandBudget = Saved; }
  IntegrandBudgetScope(const IntegrandBudgetScope&) = delete;
  IntegrandBudgetScope& operator=(const IntegrandBudgetScope&) = delete;
  bool Exhausted() const { return VFuncObj::IntegrandBudget.Exhausted; }
  bool TimePassed() const { return VFuncObj::IntegrandBudget.TimePassed; }

 private:
  VFuncObj::EvaluationBudget Saved;
};

// The searches' processor time for the searches made while the object
// lives, counted from its start.
class SearchTimeScope {
 public:
  explicit SearchTimeScope(Real Seconds) : Saved(vsimplex::SearchTimeLimit) {
    vsimplex::SearchTimeLimit = vsimplex::TimeLimit{Seconds, vsimplex::ProcessorSeconds(), false};
  }
  ~SearchTimeScope() { vsimplex::SearchTimeLimit = Saved; }
  SearchTimeScope(const SearchTimeScope&) = delete;
  SearchTimeScope& operator=(const SearchTimeScope&) = delete;
  bool Passed() const { return vsimplex::SearchTimeLimit.Passed; }

 private:
  vsimplex::TimeLimit Saved;
};

// The distribution's integrals at no tighter precision than Precision while
// the object lives. The integrals made meanwhile are forgotten at the end,
// so that none of them stands in for one at the precision put back.
class LooserIntegralsScope {
 public:
  LooserIntegralsScope(VGenRV::GenericRV& D, Real Precision)
      : Dist(D), SavedAbs(D.IntegralPrecisAbs), SavedRel(D.IntegralPrecisRel) {
    D.IntegralPrecisAbs = std::max(SavedAbs, Precision);
    D.IntegralPrecisRel = std::max(SavedRel, Precision);
  }
  ~LooserIntegralsScope() {
    Dist.IntegralPrecisAbs = SavedAbs;
    Dist.IntegralPrecisRel = SavedRel;
    Dist.KnownNew();
  }
  LooserIntegralsScope(const LooserIntegralsScope&) = delete;
  LooserIntegralsScope& operator=(const LooserIntegralsScope&) = delete;

 private:
  VGenRV::GenericRV& Dist;
  Real SavedAbs;
  Real SavedRel;
};

// The library reports its numerical problems into a table instead of the
// screen while the object lives.
class HeldProblemReports {
 public:
  HeldProblemReports() : Saved(VDisplay::HoldProblemReports) {
    VDisplay::HoldProblemReports = true;
    VDisplay::NProblemsFound = 0;
  }
  ~HeldProblemReports() {
    VDisplay::HoldProblemReports = Saved;
    VDisplay::NProblemsFound = 0;
  }
  HeldProblemReports(const HeldProblemReports&) = delete;
  HeldProblemReports& operator=(const HeldProblemReports&) = delete;

 private:
  bool Saved;
};

// Whether Candidate is better than Best by more than Fraction of the
// criterion (at least 1).
bool BetterBy(Real Candidate, Real Best, Real Fraction) {
  return Best - Candidate > Fraction * std::max(Real{1}, std::fabs(Best));
}

// The library's problem reports are dropped while the object lives.
// Runs Work with the console captured and returns what it wrote. When Work
// stops the run, its messages are shown all the same: a stop must not take
// its reason with it.
template <typename Work>
std::string CapturedOutput(Work&& W) {
  std::exception_ptr Stop;
  std::string Output;
  std::string Messages;
  {
    const Console::Capture Lines;
    try {
      W();
    } catch (...) {
      Stop = std::current_exception();
    }
    Output = Lines.Output();
    Messages = Lines.Messages();
  }
  if (Stop) {
    Console::Message(Messages);
    std::rethrow_exception(Stop);
  }
  return Output;
}

class HiddenProblemReports {
 public:
  HiddenProblemReports() : Saved(VDisplay::HiddenSilent) { VDisplay::HiddenSilent = true; }
  ~HiddenProblemReports() { VDisplay::HiddenSilent = Saved; }
  HiddenProblemReports(const HiddenProblemReports&) = delete;
  HiddenProblemReports& operator=(const HiddenProblemReports&) = delete;

 private:
  bool Saved;
};

// How near a moment match must bring the mean and the SD to the levels', in
// units of the levels' SD, to have reached them: a match that converged is
// far nearer, one that cannot get there is off by a good part of the SD.
constexpr Real ReachedTolerance = 1e-2L;

bool HasMoments(VGenRV::GenericRV& D, const VGenRV::RealAr1& Target) {
  const Real Mean = D.Mean();
  const Real V = D.Variance();
  if (ClosedMoments::IsUnknown(Mean) || ClosedMoments::IsUnknown(V) || !(V >= 0)) return false;
  const Real SD = std::sqrt(Target[2]);
  return std::fabs(Mean - Target[1]) <= ReachedTolerance * SD &&
         std::fabs(std::sqrt(V) - SD) <= ReachedTolerance * SD;
}

bool Improves(Real Candidate, Real Best) {
  return BetterBy(Candidate, Best, RestartTolerance);
}

bool IsIntegerCode(char Code) {
  return Code == 'I' || Code == 'i';
}

// What a warning is about, without the numbers in parentheses that make
// each report of the same problem a different text.
std::string WarningKind(const std::string& Text) {
  std::string Kind;
  int Depth = 0;
  for (const char C : Text) {
    if (C == '(') ++Depth;
    if (Depth == 0) Kind += C;
    if (C == ')' && Depth > 0) --Depth;
  }
  return Kind;
}

std::string CriterionName(bool LnLike) {
  return LnLike ? "likelihood" : "chi-square";
}

}  // namespace

ParametricFits::MatchResult ParametricFits::MatchMoments(int ISet) {
  VGenRV::GenericRV& D = Dist(ISet);
  const std::string& Codes = ParmCode[static_cast<std::size_t>(ISet)];
  StimMoments[1] = Case.MeanOfStimLevels;
  StimMoments[2] = Case.VarOfStimLevels;
  // A family whose values cannot have the levels' mean and variance would
  // only wander until its budget runs out.
  if (!D.MomentsReachable(StimMoments[1], StimMoments[2], Codes)) {
    RestoreStart(ISet);
    return MatchResult::NoStart;
  }
  const std::int32_t FamilyLimit = D.MyMaxSearches;
  D.MyMaxSearches = std::min(FamilyLimit, Budgets.MomentMatchEvaluations);
  const IntegrandBudgetScope Integrals(Budgets.MomentMatchIntegrandEvaluations);
  std::string Said;
  bool Short = false;
  {
    // What the match says is shown only when its result is used: once its
    // integrals are cut short, its search meets errors that do not repeat
    // and would report them. A family that matches in closed form runs no
    // search: the stop text of an earlier search must not make its match
    // look cut short.
    vsimplex::SimplexCritSatisfied.clear();
    const LooserIntegralsScope Precision(D, MomentMatchIntegralPrecision);
    Said = CapturedOutput([&] {
      D.EstimatesFromMoments(NMoments, StimMoments, Codes);
      // Only a distribution with free bases has another start to offer.
      Short = D.Initialized && !D.FreeBases(Codes).empty() && !HasMoments(D, StimMoments);
    });
  }
  D.MyMaxSearches = FamilyLimit;
  // A family's own limit ends its moment match as it always did; only the
  // fit's budget running out makes the match no start.
  const bool Capped = Budgets.MomentMatchEvaluations < FamilyLimit &&
                      vsimplex::SimplexCritSatisfied == vsimplex::ReachedMaxEvaluations;
  const bool Finished = !Integrals.Exhausted() && !Capped;
  if (!Finished || !D.Initialized) {
    RestoreStart(ISet);
    return MatchResult::NoStart;
  }
  Console::Write(Said);
  return Short ? MatchResult::FellShort : MatchResult::Reached;
}

bool ParametricFits::PlaceFreeBases(int ISet) {
  VGenRV::GenericRV& D = Dist(ISet);
  RestoreStart(ISet);
  const IntegrandBudgetScope Integrals(Budgets.MomentMatchIntegrandEvaluations);
  // The bases' messages are as little news as the searches' wild points:
  // this is one more start, kept only if the searches do better from it.
  static_cast<void>(CapturedOutput([&] {
    for (const VGenRV::FreeBasis& Free : D.FreeBases(ParmCode[static_cast<std::size_t>(ISet)])) {
      VGenRV::GenericRV& B = *Free.Basis;
      const std::int32_t FamilyLimit = B.MyMaxSearches;
      B.MyMaxSearches = std::min(FamilyLimit, Budgets.MomentMatchEvaluations);
      const LooserIntegralsScope Precision(B, MomentMatchIntegralPrecision);
      B.EstimatesFromMoments(NMoments, StimMoments, Free.ParmCodes);
      B.MyMaxSearches = FamilyLimit;
    }
  }));
  if (Integrals.Exhausted()) return false;
  // The bases have moved under the distribution: putting its parameters
  // back through its own list builds it anew on them.
  SavedParms Placed(D, RatesOf(ISet));
  Placed.Restore();
  return D.Initialized;
}

Real ParametricFits::ResponseProbability(int ISet, Real X) {
  if (Set.ModelsRates()) {
    // P with the rates the set's fit used or found.
    const VGenRV::PsychRates& R = RatesOf(ISet);
    return R.Gamma + (1 - R.Gamma - R.Lambda) * Dist(ISet).CDF(X);
  }
  const Real Guess = Set.Task == TaskOptions::YesNo ? 0 : Real{1} / Set.MAlternatives;
  return Guess + (1 - Guess) * Dist(ISet).CDF(X);
}

Real ParametricFits::CriterionHere(int ISet, Criterion C) {
  VGenRV::GenericRV& D = Dist(ISet);
  if (!D.Initialized) return VGenRV::IllegalPointError;
  const auto N = static_cast<std::int16_t>(Case.NStimLevels);
  const auto M = static_cast<std::int16_t>(Set.MAlternatives);
  const bool YesNo = Set.Task == TaskOptions::YesNo;
  if (Set.ModelsRates()) {
    const VGenRV::PsychRates& R = RatesOf(ISet);
    return C == Criterion::LnLike ? -D.PsychProbitLnLikelihood(R, N, Constants, Trials, Greater)
                                  : D.PsychProbitChiSq(R, N, Constants, Trials, Greater);
  }
  if (C == Criterion::LnLike) {
    return -(YesNo ? D.YNProbitLnLikelihood(N, Constants, Trials, Greater)
                   : D.MAFCProbitLnLikelihood(M, N, Constants, Trials, Greater));
  }
  return YesNo ? D.YNProbitChiSq(N, Constants, Trials, Greater)
               : D.MAFCProbitChiSq(M, N, Constants, Trials, Greater);
}

Real ParametricFits::RunSearch(int ISet, Criterion C, const std::string& Codes,
                               SearchBudget& Budget) {
  if (Budget.Remaining <= 0) {
    Budget.Exhausted = true;
    return CriterionHere(ISet, C);
  }
  VGenRV::GenericRV& D = Dist(ISet);
  const auto N = static_cast<std::int16_t>(Case.NStimLevels);
  const auto M = static_cast<std::int16_t>(Set.MAlternatives);
  const bool YesNo = Set.Task == TaskOptions::YesNo;
  // A run that is still creeping on after RunEvaluations ends there and
  // is restarted from its end point like any other; only the criterion's
  // whole budget running out ends the fit.
  const std::int64_t Limit = std::min<std::int64_t>(Budget.Remaining, Budgets.RunEvaluations);
  vsimplex::SimplexMaxIteration = static_cast<std::int32_t>(Limit);
  const std::int64_t Before = vsimplex::SimplexEvaluations;
  if (Set.ModelsRates()) {
    VGenRV::PsychRates& R = RatesOf(ISet);
    if (C == Criterion::LnLike) {
      D.EstimatesFromPsychProbitLnLike(R, N, Constants, Trials, Greater, Codes);
    } else {
      D.EstimatesFromPsychProbitChiSq(R, N, Constants, Trials, Greater, Codes);
    }
  } else if (C == Criterion::LnLike) {
    if (YesNo) {
      D.EstimatesFromYNProbitLnLike(N, Constants, Trials, Greater, Codes);
    } else {
      D.EstimatesFromAFCProbitLnLike(M, N, Constants, Trials, Greater, Codes);
    }
  } else if (YesNo) {
    D.EstimatesFromYNProbitChiSq(N, Constants, Trials, Greater, Codes);
  } else {
    D.EstimatesFromAFCProbitChiSq(M, N, Constants, Trials, Greater, Codes);
  }
  Budget.Remaining -= vsimplex::SimplexEvaluations - Before;
  if (Budget.Remaining <= 0 || vsimplex::SearchTimeLimit.Passed) Budget.Exhausted = true;
  return vsimplex::GlobalSimplexMinimum;
}

void ParametricFits::StepIntegers(int ISet, Criterion C, Real& Best, SearchBudget& Budget) {
  VGenRV::GenericRV& D = Dist(ISet);
  const std::string& Codes = ParmCode[static_cast<std::size_t>(ISet)];
  SavedParms BestPoint(D, RatesOf(ISet));
  for (std::size_t P = 0; P < Codes.size(); ++P) {
    if (!IsIntegerCode(Codes[P])) continue;
    // The other free parameters are searched with this one held.
    std::string Held = Codes;
    Held[P] = 'F';
    const bool OthersFree = vsimplex::NFreeParms(Held) > 0;
    // The stride doubles while steps improve and halves when they fail, so
    // that an optimum hundreds of integers away (a gamma with N near 1000)
    // is reached in a few dozen steps; the search ends only when neither
    // neighbour at stride 1 improves.
    Real Stride = 1;
    for (int Step = 0; Step < MaxIntegerSteps && !Budget.Exhausted; ++Step) {
      bool Moved = false;
      for (const Real Delta : {Stride, -Stride}) {
        SavedParms Trial = BestPoint;
        Trial[P + 1] += Delta;
        Trial.Restore();
        if (!D.Initialized) continue;
        const Real Value = OthersFree ? RunSearch(ISet, C, Held, Budget) : CriterionHere(ISet, C);
        if (Improves(Value, Best)) {
          Best = Value;
          BestPoint.Save();
          Moved = true;
          break;
        }
      }
      if (Moved) {
        Stride *= 2;
      } else if (Stride > 1) {
        Stride = std::floor(Stride / 2);
      } else {
        break;
      }
    }
  }
  BestPoint.Restore();
}

bool ParametricFits::ProbeGains(int ISet, Criterion C, Real Best, SearchBudget& Budget) {
  VGenRV::GenericRV& D = Dist(ISet);
  SavedParms End(D, RatesOf(ISet));
  vsimplex::ParameterSet Probe;
  Probe.Init(ParmCode[static_cast<std::size_t>(ISet)]);
  D.ParmsToList(Probe);
  const int NFree = Probe.NParmsVary();
  bool Gains = false;
  for (const Real Step : ProbeSteps) {
    for (int I = 1; I <= NFree && !Gains; ++I) {
      const Real Here = Probe.RealList[static_cast<std::size_t>(I)];
      for (const Real Move : {Step, -Step}) {
        Probe.RealList[static_cast<std::size_t>(I)] = Here + Move;
        Probe.ReInit();
        D.ListToParms(Probe);
        --Budget.Remaining;
        if (CriterionHere(ISet, C) < Best) {
          Gains = true;
          break;
        }
      }
      Probe.RealList[static_cast<std::size_t>(I)] = Here;
    }
  }
  End.Restore();
  return Gains;
}

bool ParametricFits::PoorFit(int ISet, Criterion C, Real Best) const {
  // Twice the log-likelihood below the saturated model's, or the
  // chi-square: about chi-square distributed with the fit's degrees of
  // freedom when the family fits. The 0.999 quantile by Wilson and
  // Hilferty's cube-root approximation (a few tenths at worst for 1 df).
  const Real Deviance = C == Criterion::LnLike ? 2 * (SaturatedLnLike + Best) : Best;
  const int DF = Case.NStimLevels - vsimplex::NFreeParms(ParmCode[static_cast<std::size_t>(ISet)]) -
                 Rates[static_cast<std::size_t>(ISet)].NFree();
  // As many free parameters as levels: a family that can bend through
  // every proportion reaches the saturated model, anything short of it
  // may be another optimum.
  if (DF < 1) return !(Deviance <= VFloats::NearlyZero);
  const Real A = 2 / (9 * static_cast<Real>(DF));
  const Real Root = 1 - A + PoorFitNormalQuantile * std::sqrt(A);
  return !(Deviance <= static_cast<Real>(DF) * Root * Root * Root);
}

bool ParametricFits::AtClamp(int ISet) {
  VGenRV::GenericRV& D = Dist(ISet);
  for (int I = 1; I <= Case.NStimLevels; ++I) {
    const Real F = D.CDF(Constants[static_cast<std::size_t>(I)]);
    if (!(F > VFloats::NearlyZero && F < VFloats::NearlyOne)) return true;
  }
  return false;
}

bool ParametricFits::MayGainByRerun(int ISet, Criterion C, Real Best, SearchBudget& Budget) {
  if (vsimplex::SimplexCritSatisfied == vsimplex::ReachedMaxEvaluations) return true;
  // The probe walks the distribution's parameters only: a fit that also
  // searches rates (whose lapse rate often ends at a bound, where a
  // search slows down) is always run again.
  if (RatesOf(ISet).NFree() > 0) return true;
  if (Dist(ISet).CDFHasMovingKinks() || PoorFit(ISet, C, Best) || AtClamp(ISet)) return true;
  return ProbeGains(ISet, C, Best, Budget);
}

Real ParametricFits::SearchToBest(int ISet, Criterion C, std::vector<SavedParms>& OtherStarts,
                                  SearchBudget& Budget) {
  VGenRV::GenericRV& D = Dist(ISet);
  const std::string& Codes = ParmCode[static_cast<std::size_t>(ISet)];
  const int Runs = Set.DoubleSearch ? 2 : 1;
  Real Best = 0;
  for (int R = 0; R < Runs; ++R) Best = RunSearch(ISet, C, Codes, Budget);
  // Without free parameters there is nothing to search again.
  const int NFree = vsimplex::NFreeParms(Codes) + RatesOf(ISet).NFree();
  if (NFree == 0) return Best;
  const bool Integers = Codes.find_first_of("Ii") != std::string::npos;
  if (!MayGainByRerun(ISet, C, Best, Budget)) {
    if (Integers && !Budget.Exhausted) StepIntegers(ISet, C, Best, Budget);
    return Best;
  }
  SavedParms BestPoint(D, RatesOf(ISet));
  // A further run is made only while a whole run fits in what is left of
  // the budget: a fit that has a result and is still creeping along a ridge
  // keeps its best point rather than losing it to the budget.
  const auto RoomForARun = [&] { return Budget.Remaining > Budgets.RunEvaluations; };
  for (int Round = 0; Round < MaxRestarts && RoomForARun(); ++Round) {
    bool Improved = false;
    auto Consider = [&](Real Value) {
      if (!Improves(Value, Best)) return;
      Improved = Improved || BetterBy(Value, Best, SearchTolerance);
      Best = Value;
      BestPoint.Save();
    };
    BestPoint.Restore();
    Consider(RunSearch(ISet, C, Codes, Budget));
    for (std::size_t S = 0; Round == 0 && S < OtherStarts.size() && RoomForARun(); ++S) {
      OtherStarts[S].Restore();
      Consider(RunSearch(ISet, C, Codes, Budget));
    }
    // On a crease of the criterion every axis fails while a slant of two
    // parameters gains: each pair is tried turned, from the best point so
    // far, until one gains.
    if (!Improved && D.CDFHasMovingKinks()) {
      const auto Stop = [&] { return Improved || !RoomForARun(); };
      ForEachTurnedPair(NFree, Stop, [&] {
        BestPoint.Restore();
        Consider(RunSearch(ISet, C, Codes, Budget));
      });
    }
    if (!Improved) break;
  }
  BestPoint.Restore();
  if (Integers && !Budget.Exhausted) StepIntegers(ISet, C, Best, Budget);
  return Best;
}

bool ParametricFits::DoEstimates(int ISet, MeasureVector& Par) {
  const std::string& Codes = ParmCode[static_cast<std::size_t>(ISet)];
  RestoreStart(ISet);
  std::vector<SavedParms> OtherStarts;
  const MatchResult Match = Set.MomentMatch ? MatchMoments(ISet) : MatchResult::NoStart;
  if (Match != MatchResult::NoStart) {
    VGenRV::GenericRV& D = Dist(ISet);
    SavedParms Matched(D, RatesOf(ISet));
    RestoreStart(ISet);
    OtherStarts.emplace_back(D, RatesOf(ISet));
    // A match that cannot reach the levels ends wherever the family's
    // fixed parts let it get closest, often with the whole curve off the
    // levels: its free bases centred on the levels are a start that the
    // searches can move from.
    if (Match == MatchResult::FellShort && PlaceFreeBases(ISet))
      OtherStarts.emplace_back(D, RatesOf(ISet));
    Matched.Restore();
  }

  const SearchLimitScope Limit;
  auto Search = [&](Criterion C) {
    SearchBudget Budget{Budgets.SearchEvaluations, false};
    const Real Minimum = SearchToBest(ISet, C, OtherStarts, Budget);
    const bool LnLike = C == Criterion::LnLike;
    if (LnLike) {
      Par[LnLikelihoodIndex] = -Minimum;
    } else {
      Par[ChiSquareIndex] = Minimum;
    }
    // A fit out of its processor time says so once, for both searches.
    if (Budget.Exhausted && !vsimplex::SearchTimeLimit.Passed) {
      AddWarning(ISet,
                 "the " + CriterionName(LnLike) + " search ran out of its " +
                     UDat2Str::IntToStr(static_cast<std::int32_t>(Budgets.SearchEvaluations)) +
                     " evaluations",
                 1, true);
    }
    return !Budget.Exhausted;
  };
  // The criterion named by the settings runs last, so that the distribution
  // keeps its estimates.
  const SavedParms FirstStart(Dist(ISet), RatesOf(ISet));
  const bool LnLikeLast = Set.EstTypeForProbitSummaries == EstimationType::MaximumLikelihood;
  bool Finished = Search(LnLikeLast ? Criterion::ChiSquare : Criterion::LnLike);
  // The second criterion starts where the first ended, which can be a flat
  // stretch of the criteria with levels outside the support (JohnsonSB on a
  // 2AFC set, whose chi-square search wandered there): the point the first
  // started from is one more start for its reruns.
  OtherStarts.push_back(FirstStart);
  if (Finished) Finished = Search(LnLikeLast ? Criterion::LnLike : Criterion::ChiSquare);
  vsimplex::GlobalSimplexMinimum =
      Set.EstTypeForProbitSummaries == EstimationType::MaximumLikelihood ? -Par[LnLikelihoodIndex]
                                                                         : Par[ChiSquareIndex];

  // A fitted rate is a free parameter of the model like the distribution's.
  const int DF = Case.NStimLevels - vsimplex::NFreeParms(Codes) - RatesOf(ISet).NFree();
  Par[ChiSquareDFIndex] = DF;
  if (DF >= 1) {
    // Init narrows the bounds by two quantile searches; the same df gives
    // the same object, so it is initialized only when df changes.
    if (!ChiSqRV.Initialized || ChiSqRV.DF != DF) ChiSqRV.Init(DF);
    Par[PrChiSquareIndex] = 1 - ChiSqRV.CDF(Par[ChiSquareIndex]);
  } else {
    Par[PrChiSquareIndex] = 1;
  }
  return Finished;
}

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
    Par[RawKurtIndex] = IsUnknown(K) ? Set.MissingValue : K > 0 ? vmiscfns::PowerOf(K, 0.25L) : K;
  } else {
    Par[RawKurtIndex] = 1;
    Par[RelKurtIndex] = 1;
  }
  return !IsUnknown(Mean) && !IsUnknown(V);
}

void ParametricFits::DistParms(int ISet, MeasureVector& Par) {
  if (Case.Pathological) {
    for (std::size_t P = 1; P < Par.size(); ++P) Par[P] = Set.MissingValue;
    return;
  }
  VGenRV::GenericRV& D = Dist(ISet);
  FitQuantiles& Q = Quantiles;
  Q.Q1 = D.InverseCDF(0.25L);
  Q.Q2 = D.InverseCDF(0.5L);
  Q.Q3 = D.InverseCDF(0.75L);
  Q.Z1 = D.InverseCDF(0.1L);
  Q.Z5 = Q.Q2;
  Q.Z9 = D.InverseCDF(0.9L);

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
  Model.FromFit(D, RatesOf(ISet), Par);
  if (MissingWhereUncomputable(Par, Set.MissingValue) > 0) {
    AddWarning(
        ISet,
        "measures that could not be computed (no number or an overflow) are the missing value");
  }
}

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
    return true;
  }
  bool Finished = false;
  bool IntegralsFinished = false;
  bool InTime = false;
  {
    const HeldProblemReports Held;
    const IntegrandBudgetScope Integrals(Budgets.FitIntegrandEvaluations, Budgets.FitSeconds);
    const SearchTimeScope Time(Budgets.FitSeconds);
    std::string Said;
    {
      // The searches try illegal and wild points as a matter of course:
      // what the library reports about them is not news. What a search
      // says on the screen is shown only when the fit is reported: cut
      // short by the budget, its errors no longer repeat.
      const HiddenProblemReports Hidden;
      Said = CapturedOutput([&] { Finished = DoEstimates(ISet, Par); });
    }
    if (Finished && !Integrals.Exhausted()) Console::Write(Said);
    if (Finished) DistParms(ISet, Par);
    InTime = !Time.Passed() && !Integrals.TimePassed();
    IntegralsFinished = !Integrals.Exhausted() || !InTime;
    CollectProblemReports(ISet);
  }
  if (!InTime) {
    AddWarning(ISet,
               "the fit ran out of its " +
                   UDat2Str::IntToStr(static_cast<std::int32_t>(Budgets.FitSeconds)) +
                   " s of processor time",
               1, true);
  }
  if (!IntegralsFinished) {
    AddWarning(ISet,
               "the integrals ran out of their " +
                   UDat2Str::IntToStr(static_cast<std::int32_t>(Budgets.FitIntegrandEvaluations)) +
                   " function evaluations",
               1, true);
  }
  if (Finished && IntegralsFinished && InTime) return true;
  for (std::size_t P = 1; P < Par.size(); ++P) Par[P] = Set.MissingValue;
  return false;
}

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

void ParametricFits::CollectProblemReports(int ISet) {
  for (int I = 1; I <= VDisplay::NProblemsFound; ++I) {
    AddWarning(ISet, VDisplay::ProblemString[static_cast<std::size_t>(I)],
               VDisplay::ProblemCount[static_cast<std::size_t>(I)]);
  }
  VDisplay::NProblemsFound = 0;
}

std::vector<FitWarning> ParametricFits::TakeWarnings() {
  std::vector<FitWarning> Taken;
  Taken.swap(Warnings);
  return Taken;
}

void ParametricFits::KeepWarnings(const std::vector<FitWarning>& Taken) {
  for (const FitWarning& W : Taken) AddWarning(W.ISet, W.Text, W.Count, W.RanOut);
}

std::string ParametricFits::WarningLine(int ICase, const FitWarning& W, bool InBootstrap) const {
  std::string Line = "WARNING: Case " + UDat2Str::IntToStr(ICase) + ", set " +
                     UDat2Str::IntToStr(W.ISet) + " (" + SetText(W.ISet) + ")";
  if (InBootstrap) {
    Line += ", bootstrap: " + W.Text + (W.RanOut ? "; the samples were discarded" : "") + " (" +
            UDat2Str::IntToStr(W.Count) + (W.Count == 1 ? " time)" : " times)");
  } else {
    Line += ": " + W.Text + (W.RanOut ? "; the measures are the missing value" : "");
  }
  return Line;
}

void ParametricFits::ShowWarnings(int ICase, bool InBootstrap, UserIO::OutTextFile* Out) {
  for (const FitWarning& W : TakeWarnings()) {
    const std::string Line = WarningLine(ICase, W, InBootstrap);
    Console::MessageLn(Line);
    if (Out != nullptr) Out->WriteLn(Line);
  }
}

}  // namespace ogivex
