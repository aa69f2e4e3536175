#pragma once
// The psychophysicist's model P(x) = gamma + (1 - gamma - lambda) F(x) in
// the measure vectors: when the control file asks for the rates (LAPSERATE,
// GUESSRATE) or for thresholds (THRESHOLDS, THRESHOLDSP), every set's
// vector goes on after its 16 measures with the rates lambda and gamma and,
// level by level, the stimulus level where the function reaches it and the
// slope of P there (dP/dx). The bootstrap, the reports and the results
// table then treat them as they treat the measures. Without those keywords
// the vectors hold the 16 measures alone.

#include <string>
#include <vector>

#include "app/input/case_data.h"
#include "app/input/settings.h"
#include "dists/generic_rv.h"

namespace ogivex {

// A level at which a threshold is wanted, on the scale of F or of P.
struct ThresholdLevel {
  Real Level = 0;
  bool OnP = false;
};

class ModelQuantities {
 public:
  // Entries NMeasures + 1 and + 2 when the model is reported.
  static constexpr int LambdaIndex = NMeasures + 1;
  static constexpr int GammaIndex = NMeasures + 2;

  void Initialize(const Settings& RunSettings);

  // Entries beyond the 16 measures (0 when nothing is asked).
  int Count() const { return Count_; }
  bool Empty() const { return Count_ == 0; }
  // The levels, those on the scale of F first.
  const std::vector<ThresholdLevel>& Levels() const { return Levels_; }
  int ThresholdIndex(std::size_t K) const { return First + 2 * static_cast<int>(K); }
  int SlopeIndex(std::size_t K) const { return ThresholdIndex(K) + 1; }
  // "lambda", "gamma", "threshold F=0.75", "slope F=0.75", ...
  std::string Name(int Index) const;
  // "F=0.75" or "P=0.75".
  static std::string LevelText(const ThresholdLevel& L);

  // The rates and thresholds of a fitted distribution F with rates R.
  void FromFit(VGenRV::GenericRV& F, const VGenRV::PsychRates& R, MeasureVector& Par) const;
  // Those of the Spearman-Kaerber set, whose F is the case's monotonized
  // proportions corrected for guessing (after SKParms): P = g + (1 - g) F,
  // g the task's guessing rate (1/m in m-AFC, 0 in yes/no), no lapses.
  void FromSpearmanKarber(const CaseData& Case, MeasureVector& Par) const;
  // Every entry beyond the measures set to Value.
  void Fill(MeasureVector& Par, Real Value) const;

 private:
  int Count_ = 0;
  int First = 0;
  Real Missing = 0;
  Real SKGamma = 0;
  std::vector<ThresholdLevel> Levels_;
};

}  // namespace ogivex
