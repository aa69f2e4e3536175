#include "app/analysis/psych_model.h"

#include <cmath>

#include "units/dat2str.h"

namespace ogivex {

void ModelQuantities::Initialize(const Settings& S) {
  Levels_.clear();
  for (const Real L : S.ThresholdLevelsF) Levels_.push_back({L, false});
  for (const Real L : S.ThresholdLevelsP) Levels_.push_back({L, true});
  const bool Wanted = S.ModelsRates() || !Levels_.empty();
  First = GammaIndex + 1;
  Count_ = Wanted ? 2 + 2 * static_cast<int>(Levels_.size()) : 0;
  Missing = S.MissingValue;
  SKGamma = S.Task == TaskOptions::MAFC && S.MAlternatives >= 2
                ? 1 / static_cast<Real>(S.MAlternatives)
                : 0;
}

std::string ModelQuantities::LevelText(const ThresholdLevel& L) {
  return std::string(L.OnP ? "P=" : "F=") + UDat2Str::RealToStr(L.Level);
}

std::string ModelQuantities::Name(int Index) const {
  if (Index == LambdaIndex) return "lambda";
  if (Index == GammaIndex) return "gamma";
  const auto K = static_cast<std::size_t>((Index - First) / 2);
  return ((Index - First) % 2 == 0 ? "threshold " : "slope ") + LevelText(Levels_[K]);
}

namespace {

// The level of F at which P = Gamma + (1 - Gamma - Lambda) F reaches L.Level;
// outside (0, 1) when it never does.
Real FLevel(const ThresholdLevel& L, Real Gamma, Real Lambda) {
  return L.OnP ? (L.Level - Gamma) / (1 - Gamma - Lambda) : L.Level;
}

bool Inside(Real F) {
  return F > 0 && F < 1;
}

// The quantile of F at P, polished by Newton steps on F's distribution
// function: some families' quantile functions are approximations (the
// Normal's Abramowitz and Stegun 26.2.23 is good to 4.5e-4 in z), while
// their distribution functions are accurate to near the last digit, and a
// reported threshold should be where F reaches P.
Real PolishedQuantile(VGenRV::GenericRV& F, Real P) {
  constexpr int MaxSteps = 4;
  Real X = F.InverseCDF(P);
  Real Miss = std::fabs(F.CDF(X) - P);
  for (int Step = 0; Step < MaxSteps && Miss > 0; ++Step) {
    const Real Density = F.PDF(X);
    if (!(Density > 0)) break;
    const Real Next = X - (F.CDF(X) - P) / Density;
    const Real NextMiss = std::isfinite(Next) ? std::fabs(F.CDF(Next) - P) : Miss;
    if (!(NextMiss < Miss)) break;
    X = Next;
    Miss = NextMiss;
  }
  return X;
}

}  // namespace

void ModelQuantities::FromFit(VGenRV::GenericRV& F, const VGenRV::PsychRates& R,
                              MeasureVector& Par) const {
  if (Empty()) return;
  Par[LambdaIndex] = R.Lambda;
  Par[GammaIndex] = R.Gamma;
  const Real Span = 1 - R.Gamma - R.Lambda;
  for (std::size_t K = 0; K < Levels_.size(); ++K) {
    const Real P = FLevel(Levels_[K], R.Gamma, R.Lambda);
    Real& Threshold = Par[static_cast<std::size_t>(ThresholdIndex(K))];
    Real& Slope = Par[static_cast<std::size_t>(SlopeIndex(K))];
    if (!Inside(P)) {
      Threshold = Missing;
      Slope = Missing;
      continue;
    }
    Threshold = PolishedQuantile(F, P);
    Slope = Span * F.PDF(Threshold);
  }
}

void ModelQuantities::FromSpearmanKarber(const CaseData& Case, MeasureVector& Par) const {
  if (Empty()) return;
  Par[LambdaIndex] = 0;
  Par[GammaIndex] = SKGamma;
  const int N = Case.NStimLevels;
  for (std::size_t K = 0; K < Levels_.size(); ++K) {
    const Real P = FLevel(Levels_[K], SKGamma, 0);
    Real& Threshold = Par[static_cast<std::size_t>(ThresholdIndex(K))];
    Real& Slope = Par[static_cast<std::size_t>(SlopeIndex(K))];
    Threshold = Missing;
    Slope = Missing;
    if (!Inside(P)) continue;
    // The segment that Quantile interpolates in: F is linear there, and its
    // slope is the segment's rise over its width.
    int L = 0;
    while (L < N && Case.CumProb[static_cast<std::size_t>(L) + 1] < P) ++L;
    const auto Lo = static_cast<std::size_t>(L);
    const Real Width = Case.StimValue[Lo + 1] - Case.StimValue[Lo];
    const Real Rise = Case.CumProb[Lo + 1] - Case.CumProb[Lo];
    if (Width <= 0 || Rise <= 0) continue;
    Threshold = Case.Quantile(P);
    Slope = (1 - SKGamma) * Rise / Width;
  }
}

void ModelQuantities::Fill(MeasureVector& Par, Real Value) const {
  for (int I = NMeasures + 1; I <= NMeasures + Count_; ++I)
    Par[static_cast<std::size_t>(I)] = Value;
}

}  // namespace ogivex
