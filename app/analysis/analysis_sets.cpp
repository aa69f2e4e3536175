/*
 * Sets up the run's analysis sets: display names for the measures, set counts and names taken from
 * the settings, and one zeroed measure vector per set slot for the sample values and the
 * bootstrap's sums.
 */
#include "app/analysis/analysis_sets.h"

namespace ogivex {

void AnalysisSets::LoadParmNames() {
  // Element 0 is blank so that each name sits at its MeasureIndex.
  ParmName = {"",
              "Mean",
              "SD",
              "E[(x-mean)^3]^(1/3)",
              "E[(x-mean)^3]/SD^3",
              "E[(x-mean)^4]^(1/4)",
              "E[(x-mean)^4]/SD^4",
              "(Mean-Median)/SD",
              "(q3-2*q2+q1)/(q3-q1)",
              "(z9-2*z5+z1)/(z9-z1)",
              "DL/(z9-z1)",
              "Median",
              "DL",
              "Ln(Likelihood)",
              "Chi-square",
              "Pr(Chi-square)",
              "Chi-square df"};
}

void AnalysisSets::Initialize(const Settings& RunSettings) {
  NProbit = RunSettings.NProbit;
  WantSpear = RunSettings.WantSpear;
  // The Spearman-Kaerber set follows the parametric ones: NProbit 2 gives TotalNSets 3.
  TotalNSets = NProbit + (WantSpear ? 1 : 0);
  ProbitDistName = RunSettings.ProbitDistName;
  ParmCode = RunSettings.ParmCode;
  Model.Initialize(RunSettings);
  // Model must be initialized first, because NQuantities adds its Count; element 0 stays unused.
  const MeasureVector Empty(static_cast<std::size_t>(NQuantities()) + 1, 0);
  SampleParmValue.assign(MaxSets + 1, Empty);
  BootSampleParmValue.assign(MaxSets + 1, Empty);
  BootMean.assign(MaxSets + 1, Empty);
  BootSD.assign(MaxSets + 1, Empty);
  HaveBootSDs = false;
}

}  // namespace ogivex
