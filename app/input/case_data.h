#pragma once
// The current case: its stimulus levels, counts and proportions, read from
// the data file one case at a time, and the analyses that work on the
// proportions alone (pathology test, monotonization, correction for guessing,
// the Spearman-Kaerber set and the percentiles).
//
// Levels 1..NStimLevels are the tested levels; level 0 and level
// NStimLevels + 1 are the two end points around them, where the proportion of
// less responses is 0 and 1. Counts are limited to 32767 per level as the
// data format defines; their sums are formed in 64-bit integers.

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "app/input/settings.h"
#include "units/floats.h"
#include "units/user_io.h"

namespace ogivex {

class TextLineReader;

inline constexpr int MaxCount = 32767;
// Marks a ratio whose divisor is zero.
inline constexpr Real DivisorErrorValue = -8888.88L;

using MeasureVector = std::vector<Real>;  // index 1..NMeasures

// Whether X is a number that the reports can hold: finite and within the
// range of a double (which the results table and column files hold).
inline bool Computable(Real X) {
  return std::fabs(X) <= std::numeric_limits<double>::max();
}

// Makes every measure that could not be computed the missing value: not a
// number, infinite, or beyond the range of a double (which the results
// table and column files hold; a search that ran a shape off gives means
// of a thousand digits). Returns how many there were.
int MissingWhereUncomputable(MeasureVector& Par, Real MissingValue);

// Receives the divisor messages of the Spearman-Kaerber analysis (one line each).
using DivisorMessageSink = std::function<void(const std::string&)>;

// Quantiles of the piecewise-linear distribution function, kept from the last
// SKParms for whoever wants to look at them.
struct SKQuantiles {
  Real Q1 = 0, Q2 = 0, Q3 = 0, Z1 = 0, Z5 = 0, Z9 = 0;
};

class CaseData {
 public:
  explicit CaseData(const Settings& RunSettings);

  // Allocates the per-level arrays (indices 0..MaxNStimLevels) and the
  // percentile values (0..NPctsToWrite).
  void Allocate();

  // Data input. Both stop the run with a message naming the file and line
  // when a line does not hold what the format asks for.
  void ReadStimValues(TextLineReader& InFile);
  void ReadRespFreqs(TextLineReader& InFile);
  // The same steps for values that another reader has read and checked:
  // Values holds the lower end point, the tested levels and the upper end
  // point (Where names them in a stop message); Less and Trials hold one
  // count per tested level.
  void AcceptStimValues(const std::vector<Real>& Values, const std::string& Where);
  void AcceptCounts(const std::vector<int>& Less, const std::vector<int>& Trials);

  // Working copy of the counts for a case: NLess := RawNLess.
  void CopyRawCounts();
  void ComputeProbs();
  void ProbFromCumProb();
  void PathologyTest();
  void Monotonize();
  void CorrectForGuessing();

  // The data table of the case, ending with its empty line.
  std::vector<std::string> DataTableLines() const;
  void ShowData(UserIO::OutTextFile& F) const;

  // The Spearman-Kaerber analysis of the current proportions into Par
  // (entries 1..16). Leaves CumProb and Prob monotonized (and, for
  // m-alternative tasks, corrected for guessing and clamped at 0).
  void SKParms(MeasureVector& Par, const DivisorMessageSink& DivisorMessage);
  // Stimulus value where the piecewise-linear distribution function reaches Q (0 < Q <= 1).
  Real Quantile(Real Q) const;
  // Moment of order Order about Centre of the piecewise-uniform distribution.
  Real MomentAbout(Real Centre, int Order) const;
  // The middle of the levels' range, end points included.
  Real CentreOfLevels() const;
  // Stimulus values at the requested percentiles into SamplePctValue[1..NPctsToWrite].
  void ComputePcts();

  // Per-level arrays (indices 0..MaxNStimLevels).
  std::vector<Real> StimValue;
  std::vector<int> NTrials;
  std::vector<int> RawNLess;
  std::vector<int> NLess;
  std::vector<int> NGreater;
  std::vector<Real> RawCumProb;
  std::vector<Real> RawProb;
  std::vector<Real> CumProb;
  std::vector<Real> Prob;
  std::vector<Real> HoldCumProb;
  std::vector<Real> SamplePctValue;  // 0..NPctsToWrite

  int NStimLevels = 0;
  Real MeanOfStimLevels = 0;
  Real VarOfStimLevels = 0;
  Real MinOKMean = 0;
  Real MaxOKMean = 0;
  Real MaxOKSD = 0;
  bool Pathological = false;

  SKQuantiles Quantiles;
  Real LnLikelihd = 0;

 private:
  // Reads the numbers of one data line; stops on anything that is not a number.
  std::vector<Real> ReadRealLine(TextLineReader& InFile, const std::string& What);
  std::vector<int> ReadCountLine(TextLineReader& InFile, const std::string& What);
  std::string NextDataLine(TextLineReader& InFile, const std::string& What);
  // Passes over a line that carries nothing (the separator of a case).
  static void SkipLine(TextLineReader& InFile);
  void ComputeRawProportions();

  const Settings& Set;
};

}  // namespace ogivex
