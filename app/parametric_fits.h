#pragma once
// The parametric sets of a run: one distribution per set, built once from
// its text, with the starting values every fit begins from; the two searches
// of a fit (minimum chi-square and maximum likelihood) and the measures that
// follow from the fitted distribution; and the plausibility check that the
// bootstrap applies to refitted measures.

#include <memory>
#include <string>
#include <vector>

#include "app/analysis_sets.h"
#include "app/case_data.h"
#include "app/settings.h"
#include "dists/chi_square.h"
#include "dists/generic_rv.h"
#include "units/parm_set.h"

namespace ogivex {

// Moments matched at the start of a fit: the mean and the variance.
inline constexpr std::int16_t NMoments = 2;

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

  // The two searches of one set; sets Par[13] to Par[16].
  void DoEstimates(int ISet, MeasureVector& Par);
  // The measures of the set's fitted distribution into Par[1] to Par[12];
  // all 16 entries are MissingValue for a pathological case.
  void DistParms(int ISet, MeasureVector& Par);
  // The plausibility check of a measure vector (always true when the check
  // is off).
  bool OKParmVals(const MeasureVector& Par) const;

  // Fit and measures of one set for the current counts: the case loop's and
  // the bootstrap's step for one parametric set.
  void FitSet(int ISet, MeasureVector& Par);

  VGenRV::GenericRV& Dist(int ISet) { return *ProbitDist[static_cast<std::size_t>(ISet)]; }
  int NProbit() const { return NSets; }

  // Index 1..NProbit.
  std::vector<std::unique_ptr<VGenRV::GenericRV>> ProbitDist;
  std::vector<vsimplex::ParameterSet> HoldParms;
  std::vector<std::string> ParmCode;
  VCatalogue::ChiSquareRV ChiSqRV;
  FitQuantiles Quantiles;

 private:
  void MomentMeasures(VGenRV::GenericRV& D, MeasureVector& Par);

  const Settings& Set;
  const CaseData& Case;
  int NSets = 0;
  // The case's levels and counts in the criteria's types (index 1..levels).
  VGenRV::RealAr1 Constants;
  VGenRV::IntAr1 Trials;
  VGenRV::IntAr1 Greater;
  VGenRV::RealAr1 StimMoments;  // 1: mean, 2: variance of the tested levels
};

}  // namespace ogivex
