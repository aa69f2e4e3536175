#include "app/analysis/fit_strategy.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <vector>

#include "app/analysis/fit_limits.h"
#include "dists/closed_moments.h"
#include "units/console.h"
#include "units/dat2str.h"
#include "units/display.h"
#include "units/func_obj.h"
#include "units/simplex.h"

namespace ogivex {

namespace {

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
// Without Seconds of its own, the enclosing processor-time limit goes on
// (the moment match's integrals within the fit's time: a Kolmogorov
// distribution's numerical moments ran for half a minute past it), and a
// limit passed inside is passed for the enclosing budget too.
class IntegrandBudgetScope {
 public:
  explicit IntegrandBudgetScope(std::int64_t Evaluations, Real Seconds = -1)
      : Saved(VFuncObj::IntegrandBudget) {
    VFuncObj::IntegrandBudget = VFuncObj::EvaluationBudget{Evaluations, false};
    if (Seconds >= 0) {
      VFuncObj::IntegrandBudget.Seconds = Seconds;
      VFuncObj::IntegrandBudget.Start = vsimplex::ProcessorSeconds();
    } else {
      VFuncObj::IntegrandBudget.Seconds = Saved.Seconds;
      VFuncObj::IntegrandBudget.Start = Saved.Start;
    }
  }
  ~IntegrandBudgetScope() {
    const bool TimePassedHere = VFuncObj::IntegrandBudget.TimePassed;
    VFuncObj::IntegrandBudget = Saved;
    if (TimePassedHere && Saved.Seconds >= 0) VFuncObj::IntegrandBudget.TimePassed = true;
  }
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

// The library's problem reports are dropped while the object lives.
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

std::string CriterionName(bool LnLike) {
  return LnLike ? "likelihood" : "chi-square";
}

// The strategy at work on one problem.
class Fitter {
 public:
  explicit Fitter(FitProblem& Problem) : P(Problem), StimMoments(NMoments + 1, 0) {}
  // The searches of both criteria from the start; see FitWithinBudgets.
  bool Search(MeasureVector& Par);

 private:
  enum class Criterion { ChiSquare, LnLike };
  struct SearchBudget {
    std::int64_t Remaining = 0;
    bool Exhausted = false;
  };
  // What the moment match gave: no start (it ran out of its budget, or the
  // family cannot have the levels' moments), a start with the levels' mean
  // and variance, or a start that falls short of them (only judged for a
  // distribution with free bases, which can then be placed on their own).
  enum class MatchResult { NoStart, Reached, FellShort };
  // Moves the distribution to the tested levels' mean and variance, or as
  // near as it gets; with NoStart the starting values are back.
  MatchResult MatchMoments();
  // From the starting values, moves each free basis of the distribution to
  // the levels' mean and variance on its own; false when none moved.
  bool PlaceFreeBases();
  // One search of the criterion over the free parameters of Codes from the
  // distribution's current parameters; returns its minimum.
  Real RunSearch(Criterion C, const std::string& Codes, SearchBudget& Budget);
  // The criterion (negated log-likelihood or chi-square) where the
  // distribution stands.
  Real CriterionHere(Criterion C);
  // The search of one criterion as the fit makes it: the described run(s),
  // then, when MayGainByRerun says so, restarts from the end point and from
  // each of OtherStarts (the starting values when the moment match moved
  // away from them, the free bases placed on the levels when the match fell
  // short), and the neighbours of integer parameters, for as long as they
  // improve on the criterion. Leaves the distribution at the best point and
  // returns its criterion.
  Real SearchToBest(Criterion C, std::vector<SavedParms>& OtherStarts, SearchBudget& Budget);
  void StepIntegers(Criterion C, Real& Best, SearchBudget& Budget);
  // The cheap check above, at the end point of the first run(s), whose
  // criterion is Best; leaves the distribution there.
  bool MayGainByRerun(Criterion C, Real Best, SearchBudget& Budget);
  // Whether the criterion falls one probe step from where the distribution
  // stands along some free parameter (in the search's coordinates).
  bool ProbeGains(Criterion C, Real Best, SearchBudget& Budget);
  bool PoorFit(Criterion C, Real Best) const;
  // Whether the fitted function is held at the criteria's clamp at some
  // tested level, where the criterion is flat and has optima of its own.
  bool AtClamp();

  FitProblem& P;
  VGenRV::RealAr1 StimMoments;  // 1: mean, 2: variance of the tested levels
};

Fitter::MatchResult Fitter::MatchMoments() {
  VGenRV::GenericRV& D = P.Dist;
  const std::string& Codes = P.Codes;
  StimMoments[1] = P.Case.MeanOfStimLevels;
  StimMoments[2] = P.Case.VarOfStimLevels;
  // A family whose values cannot have the levels' mean and variance would
  // only wander until its budget runs out.
  if (!D.MomentsReachable(StimMoments[1], StimMoments[2], Codes)) {
    RestoreStart(P);
    return MatchResult::NoStart;
  }
  const std::int32_t FamilyLimit = D.MyMaxSearches;
  D.MyMaxSearches = std::min(FamilyLimit, P.Budgets.MomentMatchEvaluations);
  const IntegrandBudgetScope Integrals(P.Budgets.MomentMatchIntegrandEvaluations);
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
  const bool Capped = P.Budgets.MomentMatchEvaluations < FamilyLimit &&
                      vsimplex::SimplexCritSatisfied == vsimplex::ReachedMaxEvaluations;
  const bool Finished = !Integrals.Exhausted() && !Capped;
  if (!Finished || !D.Initialized) {
    RestoreStart(P);
    return MatchResult::NoStart;
  }
  Console::Write(Said);
  return Short ? MatchResult::FellShort : MatchResult::Reached;
}

bool Fitter::PlaceFreeBases() {
  VGenRV::GenericRV& D = P.Dist;
  RestoreStart(P);
  const IntegrandBudgetScope Integrals(P.Budgets.MomentMatchIntegrandEvaluations);
  // The bases' messages are as little news as the searches' wild points:
  // this is one more start, kept only if the searches do better from it.
  static_cast<void>(CapturedOutput([&] {
    for (const VGenRV::FreeBasis& Free : D.FreeBases(P.Codes)) {
      VGenRV::GenericRV& B = *Free.Basis;
      const std::int32_t FamilyLimit = B.MyMaxSearches;
      B.MyMaxSearches = std::min(FamilyLimit, P.Budgets.MomentMatchEvaluations);
      const LooserIntegralsScope Precision(B, MomentMatchIntegralPrecision);
      B.EstimatesFromMoments(NMoments, StimMoments, Free.ParmCodes);
      B.MyMaxSearches = FamilyLimit;
    }
  }));
  if (Integrals.Exhausted()) return false;
  // The bases have moved under the distribution: putting its parameters
  // back through its own list builds it anew on them.
  SavedParms Placed(D, P.Rates);
  Placed.Restore();
  return D.Initialized;
}

Real Fitter::CriterionHere(Criterion C) {
  VGenRV::GenericRV& D = P.Dist;
  if (!D.Initialized) return VGenRV::IllegalPointError;
  const auto N = static_cast<std::int16_t>(P.Case.NStimLevels);
  const auto M = static_cast<std::int16_t>(P.Set.MAlternatives);
  const bool YesNo = P.Set.Task == TaskOptions::YesNo;
  if (P.Set.ModelsRates()) {
    const VGenRV::PsychRates& R = P.Rates;
    return C == Criterion::LnLike ? -D.PsychProbitLnLikelihood(R, N, P.Constants, P.Trials, P.Greater)
                                  : D.PsychProbitChiSq(R, N, P.Constants, P.Trials, P.Greater);
  }
  if (C == Criterion::LnLike) {
    return -(YesNo ? D.YNProbitLnLikelihood(N, P.Constants, P.Trials, P.Greater)
                   : D.MAFCProbitLnLikelihood(M, N, P.Constants, P.Trials, P.Greater));
  }
  return YesNo ? D.YNProbitChiSq(N, P.Constants, P.Trials, P.Greater)
               : D.MAFCProbitChiSq(M, N, P.Constants, P.Trials, P.Greater);
}

Real Fitter::RunSearch(Criterion C, const std::string& Codes,
                               SearchBudget& Budget) {
  if (Budget.Remaining <= 0) {
    Budget.Exhausted = true;
    return CriterionHere(C);
  }
  VGenRV::GenericRV& D = P.Dist;
  const auto N = static_cast<std::int16_t>(P.Case.NStimLevels);
  const auto M = static_cast<std::int16_t>(P.Set.MAlternatives);
  const bool YesNo = P.Set.Task == TaskOptions::YesNo;
  // A run that is still creeping on after RunEvaluations ends there and
  // is restarted from its end point like any other; only the criterion's
  // whole budget running out ends the fit.
  const std::int64_t Limit = std::min<std::int64_t>(Budget.Remaining, P.Budgets.RunEvaluations);
  vsimplex::SimplexMaxIteration = static_cast<std::int32_t>(Limit);
  const std::int64_t Before = vsimplex::SimplexEvaluations;
  if (P.Set.ModelsRates()) {
    VGenRV::PsychRates& R = P.Rates;
    if (C == Criterion::LnLike) {
      D.EstimatesFromPsychProbitLnLike(R, N, P.Constants, P.Trials, P.Greater, Codes);
    } else {
      D.EstimatesFromPsychProbitChiSq(R, N, P.Constants, P.Trials, P.Greater, Codes);
    }
  } else if (C == Criterion::LnLike) {
    if (YesNo) {
      D.EstimatesFromYNProbitLnLike(N, P.Constants, P.Trials, P.Greater, Codes);
    } else {
      D.EstimatesFromAFCProbitLnLike(M, N, P.Constants, P.Trials, P.Greater, Codes);
    }
  } else if (YesNo) {
    D.EstimatesFromYNProbitChiSq(N, P.Constants, P.Trials, P.Greater, Codes);
  } else {
    D.EstimatesFromAFCProbitChiSq(M, N, P.Constants, P.Trials, P.Greater, Codes);
  }
  Budget.Remaining -= vsimplex::SimplexEvaluations - Before;
  if (Budget.Remaining <= 0 || vsimplex::SearchTimeLimit.Passed) Budget.Exhausted = true;
  return vsimplex::GlobalSimplexMinimum;
}

void Fitter::StepIntegers(Criterion C, Real& Best, SearchBudget& Budget) {
  VGenRV::GenericRV& D = P.Dist;
  const std::string& Codes = P.Codes;
  SavedParms BestPoint(D, P.Rates);
  for (std::size_t P = 0; P < Codes.size(); ++P) {
    if (!vsimplex::IsIntegerCode(Codes[P])) continue;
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
        const Real Value = OthersFree ? RunSearch(C, Held, Budget) : CriterionHere(C);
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

bool Fitter::ProbeGains(Criterion C, Real Best, SearchBudget& Budget) {
  VGenRV::GenericRV& D = P.Dist;
  SavedParms End(D, P.Rates);
  vsimplex::ParameterSet Probe;
  Probe.Init(P.Codes);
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
        if (CriterionHere(C) < Best) {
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

bool Fitter::PoorFit(Criterion C, Real Best) const {
  // Twice the log-likelihood below the saturated model's, or the
  // chi-square: about chi-square distributed with the fit's degrees of
  // freedom when the family fits. The 0.999 quantile by Wilson and
  // Hilferty's cube-root approximation (a few tenths at worst for 1 df).
  const Real Deviance = C == Criterion::LnLike ? 2 * (P.SaturatedLnLike + Best) : Best;
  const int DF = P.Case.NStimLevels - vsimplex::NFreeParms(P.Codes) -
                 P.Rates.NFree();
  // As many free parameters as levels: a family that can bend through
  // every proportion reaches the saturated model, anything short of it
  // may be another optimum.
  if (DF < 1) return !(Deviance <= VFloats::NearlyZero);
  const Real A = 2 / (9 * static_cast<Real>(DF));
  const Real Root = 1 - A + PoorFitNormalQuantile * std::sqrt(A);
  return !(Deviance <= static_cast<Real>(DF) * Root * Root * Root);
}

bool Fitter::AtClamp() {
  VGenRV::GenericRV& D = P.Dist;
  for (int I = 1; I <= P.Case.NStimLevels; ++I) {
    const Real F = D.CDF(P.Constants[static_cast<std::size_t>(I)]);
    if (!(F > VFloats::NearlyZero && F < VFloats::NearlyOne)) return true;
  }
  return false;
}

bool Fitter::MayGainByRerun(Criterion C, Real Best, SearchBudget& Budget) {
  if (vsimplex::SimplexCritSatisfied == vsimplex::ReachedMaxEvaluations) return true;
  // The probe walks the distribution's parameters only: a fit that also
  // searches rates (whose lapse rate often ends at a bound, where a
  // search slows down) is always run again.
  if (P.Rates.NFree() > 0) return true;
  if (P.Dist.CDFHasMovingKinks() || PoorFit(C, Best) || AtClamp()) return true;
  return ProbeGains(C, Best, Budget);
}

Real Fitter::SearchToBest(Criterion C, std::vector<SavedParms>& OtherStarts,
                                  SearchBudget& Budget) {
  VGenRV::GenericRV& D = P.Dist;
  const std::string& Codes = P.Codes;
  const int Runs = P.Set.DoubleSearch ? 2 : 1;
  Real Best = 0;
  for (int R = 0; R < Runs; ++R) Best = RunSearch(C, Codes, Budget);
  // Without free parameters there is nothing to search again.
  const int NFree = vsimplex::NFreeParms(Codes) + P.Rates.NFree();
  if (NFree == 0) return Best;
  const bool Integers = Codes.find_first_of("Ii") != std::string::npos;
  if (!MayGainByRerun(C, Best, Budget)) {
    if (Integers && !Budget.Exhausted) StepIntegers(C, Best, Budget);
    return Best;
  }
  SavedParms BestPoint(D, P.Rates);
  // A further run is made only while a whole run fits in what is left of
  // the budget: a fit that has a result and is still creeping along a ridge
  // keeps its best point rather than losing it to the budget.
  const auto RoomForARun = [&] { return Budget.Remaining > P.Budgets.RunEvaluations; };
  for (int Round = 0; Round < MaxRestarts && RoomForARun(); ++Round) {
    bool Improved = false;
    auto Consider = [&](Real Value) {
      if (!Improves(Value, Best)) return;
      Improved = Improved || BetterBy(Value, Best, SearchTolerance);
      Best = Value;
      BestPoint.Save();
    };
    BestPoint.Restore();
    Consider(RunSearch(C, Codes, Budget));
    for (std::size_t S = 0; Round == 0 && S < OtherStarts.size() && RoomForARun(); ++S) {
      OtherStarts[S].Restore();
      Consider(RunSearch(C, Codes, Budget));
    }
    // On a crease of the criterion every axis fails while a slant of two
    // parameters gains: each pair is tried turned, from the best point so
    // far, until one gains.
    if (!Improved && D.CDFHasMovingKinks()) {
      const auto Stop = [&] { return Improved || !RoomForARun(); };
      ForEachTurnedPair(NFree, Stop, [&] {
        BestPoint.Restore();
        Consider(RunSearch(C, Codes, Budget));
      });
    }
    if (!Improved) break;
  }
  BestPoint.Restore();
  if (Integers && !Budget.Exhausted) StepIntegers(C, Best, Budget);
  return Best;
}

bool Fitter::Search(MeasureVector& Par) {
  const std::string& Codes = P.Codes;
  RestoreStart(P);
  // The set's starting values: how far a parameter ran is measured from
  // them, since a moment match can run as far as a search.
  const std::vector<Real> FitStart = OwnScaleParms(P.Dist);
  std::vector<SavedParms> OtherStarts;
  const MatchResult Match = P.Set.MomentMatch ? MatchMoments() : MatchResult::NoStart;
  if (Match != MatchResult::NoStart) {
    VGenRV::GenericRV& D = P.Dist;
    SavedParms Matched(D, P.Rates);
    RestoreStart(P);
    OtherStarts.emplace_back(D, P.Rates);
    // A match that cannot reach the levels ends wherever the family's
    // fixed parts let it get closest, often with the whole curve off the
    // levels: its free bases centred on the levels are a start that the
    // searches can move from.
    if (Match == MatchResult::FellShort && PlaceFreeBases())
      OtherStarts.emplace_back(D, P.Rates);
    Matched.Restore();
  }

  const SearchLimitScope Limit;
  auto Search = [&](Criterion C) {
    SearchBudget Budget{P.Budgets.SearchEvaluations, false};
    const Real Minimum = SearchToBest(C, OtherStarts, Budget);
    const bool LnLike = C == Criterion::LnLike;
    if (LnLike) {
      Par[LnLikelihoodIndex] = -Minimum;
    } else {
      Par[ChiSquareIndex] = Minimum;
    }
    // A fit out of its processor time says so once, for both searches.
    if (Budget.Exhausted && !vsimplex::SearchTimeLimit.Passed) {
      P.Warn("the " + CriterionName(LnLike) + " search ran out of its " +
                 UDat2Str::IntToStr(static_cast<std::int32_t>(P.Budgets.SearchEvaluations)) +
                 " evaluations",
             1, true);
    }
    return !Budget.Exhausted;
  };
  // The criterion named by the settings runs last, so that the distribution
  // keeps its estimates.
  const SavedParms FirstStart(P.Dist, P.Rates);
  const bool LnLikeLast = P.Set.EstTypeForProbitSummaries == EstimationType::MaximumLikelihood;
  bool Finished = Search(LnLikeLast ? Criterion::ChiSquare : Criterion::LnLike);
  // The second criterion starts where the first ended, which can be a flat
  // stretch of the criteria with levels outside the support (JohnsonSB on a
  // 2AFC set, whose chi-square search wandered there): the point the first
  // started from is one more start for its reruns.
  OtherStarts.push_back(FirstStart);
  const Criterion Kept = LnLikeLast ? Criterion::LnLike : Criterion::ChiSquare;
  if (Finished) Finished = Search(Kept);
  if (Finished && P.NameLimits) {
    const RunToLimit Run = FindRunToLimit(P.Dist, Codes, FitStart, CriterionHere(Kept),
                                          [&] { return CriterionHere(Kept); });
    if (Run.Parm > 0) P.Warn(RunToLimitText(P.Dist, Run, Kept == Criterion::LnLike), 1, false);
  }
  vsimplex::GlobalSimplexMinimum = LnLikeLast ? -Par[LnLikelihoodIndex] : Par[ChiSquareIndex];

  // A fitted rate is a free parameter of the model like the distribution's.
  const int DF = P.Case.NStimLevels - vsimplex::NFreeParms(Codes) - P.Rates.NFree();
  Par[ChiSquareDFIndex] = DF;
  if (DF >= 1) {
    // Init narrows the bounds by two quantile searches; the same df gives
    // the same object, so it is initialized only when df changes.
    if (!P.ChiSq.Initialized || P.ChiSq.DF != DF) P.ChiSq.Init(DF);
    Par[PrChiSquareIndex] = 1 - P.ChiSq.CDF(Par[ChiSquareIndex]);
  } else {
    Par[PrChiSquareIndex] = 1;
  }
  return Finished;
}

}  // namespace

void RestoreStart(FitProblem& P) {
  P.Start.ReInit();
  P.Dist.ListToParms(P.Start);
  P.Rates = P.StartRates;
}

bool FitWithinBudgets(FitProblem& P, MeasureVector& Par, const std::function<bool()>& Measures) {
  bool Finished = false;
  bool IntegralsFinished = false;
  bool InTime = false;
  bool InFamily = true;
  {
    const HeldProblemReports Held;
    const IntegrandBudgetScope Integrals(P.Budgets.FitIntegrandEvaluations, P.Budgets.FitSeconds);
    const SearchTimeScope Time(P.Budgets.FitSeconds);
    std::string Said;
    {
      // The searches try illegal and wild points as a matter of course:
      // what the library reports about them is not news. What a search
      // says on the screen is shown only when the fit is reported: cut
      // short by the budget, its errors no longer repeat.
      const HiddenProblemReports Hidden;
      Said = CapturedOutput([&] { Finished = Fitter(P).Search(Par); });
    }
    if (Finished && !Integrals.Exhausted()) Console::Write(Said);
    if (Finished) InFamily = Measures();
    InTime = !Time.Passed() && !Integrals.TimePassed();
    // What the distribution keeps from work cut short by the time (its
    // quantiles, its integrals) must not serve the next fit.
    if (!InTime) P.Dist.KnownNew();
    IntegralsFinished = !Integrals.Exhausted() || !InTime;
    // The library's problem reports made during the fit become its warnings;
    // at a limit outside the family they (quantile searches that cannot
    // converge, powers that overflow) only repeat the warning below.
    for (int I = 1; InFamily && I <= VDisplay::NProblemsFound; ++I) {
      P.Warn(VDisplay::ProblemString[static_cast<std::size_t>(I)],
             VDisplay::ProblemCount[static_cast<std::size_t>(I)], false);
    }
    VDisplay::NProblemsFound = 0;
  }
  if (!InFamily && InTime && IntegralsFinished) {
    P.Warn("the fit ran off toward a limit outside the family (its 10 % or 90 % point is infinite)",
           1, true);
  }
  if (!InTime) {
    P.Warn("the fit ran out of its " +
               UDat2Str::IntToStr(static_cast<std::int32_t>(P.Budgets.FitSeconds)) +
               " s of processor time",
           1, true);
  }
  if (!IntegralsFinished) {
    P.Warn("the integrals ran out of their " +
               UDat2Str::IntToStr(static_cast<std::int32_t>(P.Budgets.FitIntegrandEvaluations)) +
               " function evaluations",
           1, true);
  }
  return Finished && IntegralsFinished && InTime && InFamily;
}

}  // namespace ogivex
