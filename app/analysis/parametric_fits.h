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
#include "app/analysis/fit_strategy.h"
#include "app/input/case_data.h"
#include "app/analysis/psych_model.h"
#include "app/input/settings.h"
#include "dists/families/chi_square.h"
#include "dists/generic_rv.h"
#include "units/parm_set.h"
#include "units/user_io.h"

namespace ogivex {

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

  // The measures of the set's fitted distribution into Par[1] to Par[12],
  // and the quantities of the psychometric function after the measures;
  // every entry is MissingValue for a pathological case. False, with every
  // entry MissingValue, when the distribution has run off to a limit
  // outside its family: a decile is infinite or beyond a double's range
  // (2AFC data at chance drive Quick's shape to 1e-19, a LogNormal's SD to
  // 1e19, and leave half the distribution at 0 and half at infinity).
  bool DistParms(int ISet, MeasureVector& Par);
  // The plausibility check of a measure vector (always true when the check
  // is off).
  bool OKParmVals(const MeasureVector& Par) const { return FailedChecks(Par) == 0; }
  // The parts of the check that Par fails, as a set of CheckFailure bits (0
  // when it passes).
  enum CheckFailure : unsigned { MeanBelow = 1, MeanAbove = 2, SDAbove = 4 };
  unsigned FailedChecks(const MeasureVector& Par) const;

  // Fit and measures of one set for the current counts: the case loop's and
  // the bootstrap's step for one parametric set. False when the fit used up
  // a budget or ran off to a limit outside the family (a warning says
  // which): then every measure is MissingValue.
  bool FitSet(int ISet, MeasureVector& Par);
  // Whether the set's last fit ran off to a limit outside its family. Its
  // distribution then stands where the search left it, at parameters the
  // family's name cannot show (Quick(1,0) for a shape of 1e-19): it is no
  // fitted member of the family.
  bool RanOff(int ISet) const { return RanOffSets[static_cast<std::size_t>(ISet)]; }
  // The name the reports give the set after its last fit: the fitted
  // distribution's, or the starting values' when the fit ran off.
  std::string ReportedName(int ISet);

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
  // Whether a fit that ran toward a limit of a parameter's range says so:
  // the bootstrap's samples do not, since a sample that happens to be
  // separable (a step at one level) sends a Normal's SD toward 0 by chance.
  bool NameLimits = true;

 private:
  // Measures 1 to 6. A moment that the fitted distribution does not have
  // (Unknown from the library) is the missing value, as is every measure
  // built on it. Returns whether the mean and the SD are both known.
  bool MomentMeasures(VGenRV::GenericRV& D, MeasureVector& Par);
  // The set as the fit strategy sees it.
  FitProblem ProblemOf(int ISet);
  void AddWarning(int ISet, const std::string& Text, int Count = 1, bool RanOut = false);

  const Settings& Set;
  const CaseData& Case;
  ModelQuantities Model;
  VGenRV::PsychRates StartRates;
  int NSets = 0;
  std::vector<std::string> Texts;
  std::vector<std::string> StartNames;
  std::vector<bool> RanOffSets;
  std::vector<FitWarning> Warnings;
  // The case's levels and counts in the criteria's types (index 1..levels).
  VGenRV::RealAr1 Constants;
  VGenRV::IntAr1 Trials;
  VGenRV::IntAr1 Greater;
  // The largest log-likelihood any model can reach on the counts: each
  // level's proportion itself, held where the criteria hold theirs.
  Real SaturatedLnLike = 0;
};

}  // namespace ogivex
