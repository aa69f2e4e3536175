#pragma once
// The strategy of a fit: how one set's distribution is brought to the
// optimum of its two criteria for the counts of a case. The searches start
// from the control file's values or from the moment match (and, when the
// match falls short, also from the free bases placed on the levels); each
// criterion is searched by the family's own search, and searched again only
// where a cheap check says that the end point may not be the optimum (from
// there, from the other starts, with turned directions on a crease); integer
// parameters are stepped; and the whole fit keeps within its budgets of
// evaluations, integrals and processor time.

#include <cstdint>
#include <functional>
#include <string>

#include "app/analysis/analysis_sets.h"
#include "app/input/case_data.h"
#include "app/input/settings.h"
#include "dists/families/chi_square.h"
#include "dists/generic_rv.h"
#include "units/parm_set.h"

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

// One set of one case, as the strategy sees it.
struct FitProblem {
  VGenRV::GenericRV& Dist;
  const std::string& Codes;
  // The rates of the set's psychometric function: the fit moves those the
  // settings free along with the distribution's parameters.
  VGenRV::PsychRates& Rates;
  // Where every fit starts: the set's starting values and the run's rates.
  vsimplex::ParameterSet& Start;
  const VGenRV::PsychRates& StartRates;
  const Settings& Set;
  const CaseData& Case;
  const FitBudgets& Budgets;
  // The case's levels and counts in the criteria's types (index
  // 1..levels), and the largest log-likelihood any model reaches on them.
  const VGenRV::RealAr1& Constants;
  const VGenRV::IntAr1& Trials;
  const VGenRV::IntAr1& Greater;
  Real SaturatedLnLike;
  // The chi-square distribution of the fit's degrees of freedom, kept
  // between fits (its initialization searches for its bounds).
  VCatalogue::ChiSquareRV& ChiSq;
  // Keeps a warning of the fit: a budget used up (RanOut, the fit gives no
  // measures) or a problem the library reported Count times.
  std::function<void(const std::string& Text, int Count, bool RanOut)> Warn;
  // Whether the fit warns when a parameter ran toward a limit of its range.
  bool NameLimits = true;
};

// Puts the starting values and rates back into the problem's distribution.
void RestoreStart(FitProblem& P);

// The fit of one set: the searches of both criteria, the criterion the
// settings name last so that the distribution keeps its estimates, into
// Par's chi-square, log-likelihood, df and Pr(chi-square); then, when both
// finished, Measures (the measures of the fitted distribution) under the
// same budgets of integrals and processor time. What the searches write on
// the screen is shown only when they finished within their budgets, and
// the library's problem reports become warnings. Measures returns false
// when the fitted distribution has run off to a limit outside its family
// (no member of it fits): then a warning says so instead of the library's
// reports on that limit. True when the fit finished within every budget
// and within the family; otherwise the caller makes Par the missing value.
bool FitWithinBudgets(FitProblem& P, MeasureVector& Par, const std::function<bool()>& Measures);

}  // namespace ogivex
