#pragma once
// The analysis sets of a run: sets 1..NProbit are the parametric fits, set
// NProbit + 1 the Spearman-Kaerber analysis when it is wanted. Each set has a
// name and a measure vector per case, and the bootstrap's vectors and sums.

#include <array>
#include <string>
#include <vector>

#include "app/input/case_data.h"
#include "app/analysis/psych_model.h"
#include "app/input/settings.h"

namespace ogivex {

// Positions in the measure vector.
enum MeasureIndex : int {
  MeanIndex = 1,
  SDIndex = 2,
  RawSkewIndex = 3,
  RelSkewIndex = 4,
  RawKurtIndex = 5,
  RelKurtIndex = 6,
  MeanMedianSkewIndex = 7,
  QuartileSkewIndex = 8,
  DecileSkewIndex = 9,
  DecileKurtIndex = 10,
  MedianIndex = 11,
  DLIndex = 12,
  LnLikelihoodIndex = 13,
  ChiSquareIndex = 14,
  PrChiSquareIndex = 15,
  ChiSquareDFIndex = 16,
};

// Name of the Spearman-Kaerber set in the reports.
inline constexpr const char* SpearmanKarberName = "Spearman-Karber";

struct AnalysisSets {
  // Display names of the 16 measures (index 1..16).
  std::array<std::string, NMeasures + 1> ParmName;
  // The quantities of the psychometric function after the measures.
  ModelQuantities Model;
  // Entries of every measure vector after element 0.
  int NQuantities() const { return NMeasures + Model.Count(); }

  int TotalNSets = 0;
  int NProbit = 0;
  bool WantSpear = false;

  // Index 1..MaxSets. The distribution text of each parametric set; after a
  // fit, the fitted distribution's name.
  std::vector<std::string> ProbitDistName;
  std::vector<std::string> ParmCode;

  std::vector<MeasureVector> SampleParmValue;
  std::vector<MeasureVector> BootSampleParmValue;
  std::vector<MeasureVector> BootMean;
  std::vector<MeasureVector> BootSD;
  // Set by the bootstrap once BootSD holds standard errors for the current
  // case; until then the reports leave the standard-error columns blank.
  bool HaveBootSDs = false;

  void LoadParmNames();
  // Derives the set counts from the settings and allocates the vectors.
  void Initialize(const Settings& RunSettings);

  int SpearSet() const { return NProbit + 1; }
};

}  // namespace ogivex
