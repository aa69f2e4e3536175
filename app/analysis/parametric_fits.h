#pragma once
// The parametric sets of a run: one distribution per set, built once from
// its text, with the starting values every fit begins from; the two searches
// of a fit (minimum chi-square and maximum likelihood) and the measures that
// follow from the fitted distribution; and the plausibility check that the
// bootstrap applies to refitted measures.

#include <memory>
#include <string>
#include <vector>

#include "app/analysis/analysis_sets.h"
#include "app/input/case_data.h"
#include "app/analysis/psych_model.h"
#include "app/input/settings.h"
#include "dists/families/chi_square.h"
#include "dists/generic_rv.h"
#include "units/parm_set.h"
#include "units/user_io.h"

namespace ogivex {

// Moments matched at the start of a fit: the mean and the variance.
inline constexpr std::int16_t NMoments = 2;

// The work one fit may do, in function evaluations, so that no data and no
// family make a fit run for more than a few seconds. The moment match only
// finds a starting point: when it runs out, the searches start from the
// set's starting values instead, without a warning. A search criterion
// (all its runs: restarts, the other start, integer neighbours) and the
// integrals of the searches and of the measures each have their own
// budget; a fit that uses one up is not reported (its measures are the
// missing value) and a warning says what ran out.
struct FitBudgets {
  std::int32_t MomentMatchEvaluations = 2000;
  std::int64_t MomentMatchIntegrandEvaluations = 300000;
  std::int64_t SearchEvaluations = 100000;
  std::int64_t RunEvaluations = 10000;  // one run of a search, before a restart
  std::int64_t FitIntegrandEvaluations = 20000000;
  // Processor time of a fit (its searches, the moment match's too, and its
  // integrals): the evaluations above bound the work of every family but
  // those whose values cost milliseconds each (a Kolmogorov distribution
  // for hundreds of observations, combinations of numerical families). Far
  // above what any other fit takes, so that what a run writes does not
  // depend on the machine's speed but for those.
  Real FitSeconds = 10;
};
// The relative and absolute precision of the numerical moments that the
// moment match compares with the levels' (the run's INTEGRALPRECISION when
// that is looser). The match only finds a start for the searches, which
// end where they end whatever start is a little off; at the run's own
// precision a family without closed-form moments spends most of its fit
// there. The printed measures keep the run's precision.
inline constexpr Real MomentMatchIntegralPrecision = 1e-5L;
// A better point found by a further run replaces the first run's result
// when it lowers the criterion by more than RestartTolerance times the
// criterion (at least 1): smaller gains are rounding, and a fit that
// already reached its optimum keeps its numbers. Runs go on from the better
// point while the gain exceeds SearchTolerance, at most MaxRestarts times:
// on a narrow ridge (a Weibull at its largest power) each run gains less
// than 1e-6 of the criterion while together they gain twenty times that.
inline constexpr Real RestartTolerance = 1e-9L;
inline constexpr Real SearchTolerance = 1e-7L;
inline constexpr int MaxRestarts = 20;
// A first run is searched again (from its end point, from the other
// starts, with turned directions) only when a cheap check says that it may
// not have reached the optimum: it used up its evaluations; or the
// criterion falls one probe step away from its end point along a free
// parameter, at a coarse step (a flat ridge) or at a fine one (a slope
// the run stopped on); or the fit is poor, its deviance from the saturated
// model (the chi-square itself for the chi-square search) beyond the 0.999
// quantile of its degrees of freedom, where another start may find another
// optimum; or the family's criterion has creases. A fit that reached its
// optimum ends after its first run and the probes, as it ended before the
// reruns were added.
inline constexpr Real ProbeSteps[] = {1e-2L, 1e-6L};
inline constexpr Real PoorFitNormalQuantile = 3.090232306167813L;  // of 0.999
// A run with turned starting directions (a family whose criterion has
// creases) that has gained nothing for this many trials has found no crease
// to follow: most such runs find none, and waiting as long as a run along
// the axes (500 trials) made them most of the fit's work.
inline constexpr std::int32_t TurnedRunPatience = 100;
// Steps of an integer parameter (by a stride that doubles while it
// improves), per criterion.
inline constexpr int MaxIntegerSteps = 100;

// A warning of the fits of one set: the text once, with the number of fits
// (the case's, or bootstrap samples') that gave it.
struct FitWarning {
  int ISet = 0;
  std::string Text;
  int Count = 0;
  bool RanOut = false;  // a budget was used up: the fit gave no measures
};

// Quantiles of a fitted distribution, kept from the last DistParms.
struct FitQuantiles {
  Real Q1 = 0, Q2 = 0, Q3 = 0, Z1 = 0, Z5 = 0, Z9 = 0;
};

// A distribution's parameters, kept to be put back.
class SavedParms;

class ParametricFits {
 public:
  ParametricFits(const Settings& RunSettings, const CaseData& Case);
  ParametricFits(const ParametricFits&) = delete;
  ParametricFits& operator=(const ParametricFits&) = delete;

  // Builds the distribution of every parametric set from its text (a text
  // that cannot be built stops the run with the family's message), fills an
  // empty parameter code string with the distribution's default codes,
  // refuses codes that name more parameters than the distribution has, takes
  // the starting values and hands the run-wide precisions to each
  // distribution. Sets' names and codes are read and completed here.
  void BuildSets(AnalysisSets& Sets);

  // The counts of the case (or of the current bootstrap sample) in the form
  // the fit criteria read. Call after every ComputeProbs.
  void TakeCaseData();

  // Puts the starting values back into the set's distribution.
  void RestoreStart(int ISet);

  // The two searches of one set; sets Par[13] to Par[16]. False when a
  // search used up its budget (a warning is kept for TakeWarnings).
  bool DoEstimates(int ISet, MeasureVector& Par);
  // The measures of the set's fitted distribution into Par[1] to Par[12],
  // and the quantities of the psychometric function after the measures;
  // every entry is MissingValue for a pathological case.
  void DistParms(int ISet, MeasureVector& Par);
  // The plausibility check of a measure vector (always true when the check
  // is off).
  bool OKParmVals(const MeasureVector& Par) const { return FailedChecks(Par) == 0; }
  // The parts of the check that Par fails, as a set of CheckFailure bits (0
  // when it passes).
  enum CheckFailure : unsigned { MeanBelow = 1, MeanAbove = 2, SDAbove = 4 };
  unsigned FailedChecks(const MeasureVector& Par) const;

  // Fit and measures of one set for the current counts: the case loop's and
  // the bootstrap's step for one parametric set. False when the fit used up
  // a budget: then every measure is MissingValue.
  bool FitSet(int ISet, MeasureVector& Par);

  // The warnings of the fits since the last call, one per set and kind of
  // problem, in the order they first came.
  std::vector<FitWarning> TakeWarnings();
  // Adds warnings taken from the fits of a bootstrap sample (possibly made in
  // another process) to those kept, as if those fits had been made here.
  void KeepWarnings(const std::vector<FitWarning>& Taken);
  // The warning as shown and reported: it names the case and the set (and
  // the bootstrap, with the number of samples, when it came from there).
  std::string WarningLine(int ICase, const FitWarning& W, bool InBootstrap) const;
  // Takes the warnings and shows each line on the screen and, when Out is
  // given, writes it to the text report.
  void ShowWarnings(int ICase, bool InBootstrap, UserIO::OutTextFile* Out);

  // The probability of a less response at stimulus X (on the analysed
  // scale) under the set's fitted distribution F: the task's guess rate
  // gamma (1/m in m-AFC, 0 in yes/no) plus (1 - gamma) F(X), or with
  // LAPSERATE or GUESSRATE the set's P(X) = gamma + (1 - gamma - lambda)
  // F(X). The parametric bootstrap draws its samples from it.
  Real ResponseProbability(int ISet, Real X);

  VGenRV::GenericRV& Dist(int ISet) { return *ProbitDist[static_cast<std::size_t>(ISet)]; }
  // The text that named the set's distribution in the control file.
  const std::string& SetText(int ISet) const { return Texts[static_cast<std::size_t>(ISet)]; }
  int NProbit() const { return NSets; }

  // Index 1..NProbit.
  std::vector<std::unique_ptr<VGenRV::GenericRV>> ProbitDist;
  std::vector<vsimplex::ParameterSet> HoldParms;
  std::vector<std::string> ParmCode;
  // The rates of each set's psychometric function (index 1..NProbit): the
  // fitted ones after a fit, otherwise those the settings fix.
  std::vector<VGenRV::PsychRates> Rates;
  VGenRV::PsychRates& RatesOf(int ISet) { return Rates[static_cast<std::size_t>(ISet)]; }
  VCatalogue::ChiSquareRV ChiSqRV;
  FitQuantiles Quantiles;
  FitBudgets Budgets;

 private:
  enum class Criterion { ChiSquare, LnLike };
  struct SearchBudget {
    std::int64_t Remaining = 0;
    bool Exhausted = false;
  };

  // Measures 1 to 6. A moment that the fitted distribution does not have
  // (Unknown from the library) is the missing value, as is every measure
  // built on it. Returns whether the mean and the SD are both known.
  bool MomentMeasures(VGenRV::GenericRV& D, MeasureVector& Par);
  // What the moment match gave: no start (it ran out of its budget, or the
  // family cannot have the levels' moments), a start with the levels' mean
  // and variance, or a start that falls short of them (only judged for a
  // distribution with free bases, which can then be placed on their own).
  enum class MatchResult { NoStart, Reached, FellShort };
  // Moves the distribution to the tested levels' mean and variance, or as
  // near as it gets; with NoStart the starting values are back.
  MatchResult MatchMoments(int ISet);
  // From the starting values, moves each free basis of the distribution to
  // the levels' mean and variance on its own; false when none moved.
  bool PlaceFreeBases(int ISet);
  // One search of the criterion over the free parameters of Codes from the
  // distribution's current parameters; returns its minimum.
  Real RunSearch(int ISet, Criterion C, const std::string& Codes, SearchBudget& Budget);
  // The criterion (negated log-likelihood or chi-square) where the
  // distribution stands.
  Real CriterionHere(int ISet, Criterion C);
  // The search of one criterion as the fit makes it: the described run(s),
  // then, when MayGainByRerun says so, restarts from the end point and from
  // each of OtherStarts (the
  // starting values when the moment match moved away from them, the free
  // bases placed on the levels when the match fell short), and the
  // neighbours of integer parameters, for as long as they improve on the
  // criterion. Leaves the distribution at the best point and returns its
  // criterion.
  Real SearchToBest(int ISet, Criterion C, std::vector<SavedParms>& OtherStarts,
                    SearchBudget& Budget);
  void StepIntegers(int ISet, Criterion C, Real& Best, SearchBudget& Budget);
  // The cheap check above, at the end point of the first run(s), whose
  // criterion is Best; leaves the distribution there.
  bool MayGainByRerun(int ISet, Criterion C, Real Best, SearchBudget& Budget);
  // Whether the criterion falls one probe step from where the distribution
  // stands along some free parameter (in the search's coordinates).
  bool ProbeGains(int ISet, Criterion C, Real Best, SearchBudget& Budget);
  bool PoorFit(int ISet, Criterion C, Real Best) const;
  // Whether the fitted function is held at the criteria's clamp at some
  // tested level, where the criterion is flat and has optima of its own.
  bool AtClamp(int ISet);
  void AddWarning(int ISet, const std::string& Text, int Count = 1, bool RanOut = false);
  // The library's problem reports made during a fit become its warnings.
  void CollectProblemReports(int ISet);

  const Settings& Set;
  const CaseData& Case;
  ModelQuantities Model;
  VGenRV::PsychRates StartRates;
  int NSets = 0;
  std::vector<std::string> Texts;
  std::vector<FitWarning> Warnings;
  // The case's levels and counts in the criteria's types (index 1..levels).
  VGenRV::RealAr1 Constants;
  VGenRV::IntAr1 Trials;
  VGenRV::IntAr1 Greater;
  VGenRV::RealAr1 StimMoments;  // 1: mean, 2: variance of the tested levels
  // The largest log-likelihood any model can reach on the counts: each
  // level's proportion itself, held where the criteria hold theirs.
  Real SaturatedLnLike = 0;
};

}  // namespace ogivex
