#pragma once
// What the results table and the HTML report need beyond the measure
// vectors: the fitted parameters of every parametric set, and the measures
// and parameters of every accepted bootstrap sample, from which follow the
// parameters' standard errors and the percentile intervals of everything.
//
// The record is an optional component of the run: the bootstrap hands it each
// accepted sample only when a run asks for intervals. It keeps every value,
// so its memory grows with samples x sets x quantities (values are kept as
// doubles: 32767 samples of 3 sets with 19 quantities each take about 15 MB).

#include <optional>
#include <string>
#include <vector>

#include "app/analysis/analysis_sets.h"
#include "app/analysis/bootstrap_sample.h"
#include "app/input/case_data.h"
#include "app/analysis/parametric_fits.h"
#include "app/input/settings.h"

namespace ogivex {

// The percentile of a sorted, non-empty sample: the value at position
// (N + 1) * P of the ordered values (counted from 1), interpolated linearly
// between neighbours and held at the smallest and largest value outside
// 1..N. This is Hyndman and Fan's definition 6, the rule of Davison and
// Hinkley (1997, section 5.2) for bootstrap percentile intervals.
Real SamplePercentile(const std::vector<double>& Sorted, Real P);

struct Interval {
  Real Lower = 0;
  Real Upper = 0;
};

// The central interval of a sorted, non-empty sample at Level (in percent):
// the percentiles (100 - Level) / 200 and (100 + Level) / 200.
Interval PercentileInterval(const std::vector<double>& Sorted, Real Level);

// A jackknife value of a quantity (the estimate with one trial left out)
// and the number of trials whose removal gives it. A value that could not
// be had is not a number.
struct JackknifeValue {
  Real Value = 0;
  Real Weight = 0;
};

// The acceleration of a BCa interval from the jackknife (Efron 1987, eq.
// 6.6, with each value counted Weight times): the skewness of the
// jackknife values about their mean, sum w d^3 / (6 (sum w d^2)^(3/2)) with
// d = mean - value. 0 when all values agree; not a number when one is.
Real BCaAcceleration(const std::vector<JackknifeValue>& Jackknife);

// Why a BCa interval could not be had.
enum class NoBCa {
  None,
  NoEstimate,   // the quantity has no estimate for the case
  OneSided,     // every sample lies on one side of the estimate: no bias correction
  NoJackknife,  // a jackknife analysis gave no value: no acceleration
  TooSkewed,    // the acceleration turns a limit's correction round
};

struct BCaResult {
  std::optional<Interval> Limits;
  NoBCa Why = NoBCa::None;
};

// The central BCa interval at Level (in percent) of a sorted, non-empty
// sample of bootstrap estimates around Estimate (Efron 1987; DiCiccio and
// Efron 1996, eq. 2.3): the bias correction z0 = Phi^-1(share of samples
// below the estimate, ties counted half), the acceleration a from the
// jackknife, and the percentiles Phi(z0 + (z0 + z) / (1 - a (z0 + z))) for z
// the normal quantiles of the interval's two tails, read off the sample by
// the rule of SamplePercentile. A sample and estimate that agree up to
// rounding give the percentile interval.
BCaResult BCaInterval(const std::vector<double>& Sorted, std::optional<Real> Estimate,
                      const std::vector<JackknifeValue>& Jackknife, Real Level);

// One row's worth of results: a quantity of one set for the current case.
// Absent values are not known (a case not fitted, a ratio without divisor,
// no bootstrap).
struct QuantityResult {
  std::string Name;
  std::optional<Real> Estimate;
  std::optional<Real> SE;
  std::optional<Interval> Limits;
  int Samples = 0;  // samples whose value entered the interval
  // Why a BCa interval is absent although there were samples.
  NoBCa Why = NoBCa::None;
};

// The kind of interval of the run's rows as the results table and the HTML
// report name it: "percentile" or "BCa", after "parametric" when the
// samples came from a fit.
std::string IntervalKindName(const Settings& RunSettings);

class SampleRecord {
 public:
  SampleRecord(const Settings& RunSettings, const CaseData& Case, const AnalysisSets& Sets,
               ParametricFits& Fits);

  // Once the parametric sets are built: the parameter names of each.
  void Initialize();
  // After the case's own fits: their parameter values.
  void TakeCaseFit();
  // Before the bootstrap of a case: forgets the samples of the last case.
  void StartCase();
  // An accepted bootstrap sample: its measures (in the sets' bootstrap
  // vectors) and its fitted parameters (carried by the sample, since its
  // fits may have been made in a worker process).
  void RecordSample(const AnalysedSample& A);
  // Before the jackknife of a case: forgets the last case's.
  void StartJackknife();
  // One jackknife analysis (every set's measures and parameters, whether or
  // not they pass the plausibility check; a set or value missing from it
  // makes the acceleration of that quantity unknown) standing for Weight
  // trials.
  void RecordJackknife(const AnalysedSample& A, int Weight);
  // The jackknife values of quantity Q (counted from 0 as in Results) of
  // set ISet, in the order they were recorded.
  const std::vector<JackknifeValue>& JackknifeOf(int ISet, std::size_t Q) const {
    return Jackknives[static_cast<std::size_t>(ISet)][Q];
  }
  // After the bootstrap: the warnings of the case's BCa intervals that
  // could not be had, one line per set and reason, on the screen.
  void WarnAboutIntervals(int ICase) const;

  // The quantities of set ISet for the current case, in the order of the
  // results table: the measures, with USELOG the location measures on the
  // original scale, the rates, thresholds and slopes of the psychometric
  // function (with USELOG the thresholds on the original scale), then the
  // fitted parameters.
  std::vector<QuantityResult> Results(int ISet) const;
  const std::vector<std::string>& ParameterNames(int ISet) const {
    return ParmNames[static_cast<std::size_t>(ISet)];
  }

 private:
  bool IsMissing(Real Value) const;
  // Where the parameters begin among a set's recorded quantities: after the
  // measure vector's entries.
  std::size_t FirstParm() const { return static_cast<std::size_t>(Sets.NQuantities()); }
  std::vector<int> MeasuresOf(int ISet) const;
  QuantityResult Summarize(const std::string& Name, std::optional<Real> Estimate,
                           const std::vector<double>& Values,
                           const std::vector<JackknifeValue>& Jackknife, bool Exponential) const;

  const Settings& Set;
  const CaseData& Case;
  const AnalysisSets& Sets;
  ParametricFits& Fits;
  // Index 1..TotalNSets.
  std::vector<std::vector<std::string>> ParmNames;
  std::vector<std::vector<std::optional<Real>>> CaseParms;
  // [set][quantity][sample]: quantities 0..15 are the measures 1..16, then
  // the quantities of the psychometric function (if any), then the
  // parameters.
  std::vector<std::vector<std::vector<double>>> Values;
  // [set][quantity]: the jackknife values, in the same order.
  std::vector<std::vector<std::vector<JackknifeValue>>> Jackknives;
};

}  // namespace ogivex
