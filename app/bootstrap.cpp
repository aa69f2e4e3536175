/*
 * Bootstrapper redraws a case's session from its observed proportions, refits every parametric set
 * and the Spearman-Kaerber set on each draw, and keeps only draws whose measures pass the
 * plausibility check. Bootstrap drives each case: BootstrapInitialize zeroes the sums,
 * DrawAndAnalyse is repeated until a draw is accepted or a limit is reached, BootstrapAccumulate
 * adds the accepted draw, and BootstrapSummarize turns the sums into means and standard errors.
 * Sets.BootMean and Sets.BootSD first hold running sums, then the results. NoValue marks measures
 * that a parametric set returned as the missing value, and Discarded and RanOut count one case's
 * failures.
 */
#include "app/bootstrap.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "dists/uniform.h"
#include "units/console.h"
#include "units/dat2str.h"
#include "units/interrupts.h"
#include "units/number_format.h"

namespace ogivex {

Bootstrapper::Bootstrapper(const Settings& RunSettings, CaseData& CaseRef, AnalysisSets& SetsRef,
                           ParametricFits& FitsRef, UserIO::OutTextFile& Out,
                           DivisorMessageSink Sink)
    : Set(RunSettings),
      Case(CaseRef),
      Sets(SetsRef),
      Fits(FitsRef),
      OutFile(Out),
      DivisorMessage(std::move(Sink)) {}

// Each trial gives a less response when a uniform draw is at most the observed cumulative
// proportion, so NLess is binomial with NTrials[L] trials and chance RawCumProb[L]. For example, a
// proportion of 0.3 over 10 trials gives 3 on average.
void Bootstrapper::SimulateSession() {
  VGenRV::GenericRV& Uniform = *VCatalogue::Standard_Uniform;
  for (int I = 1; I <= Case.NStimLevels; ++I) {
    const auto L = static_cast<std::size_t>(I);
    const Real Observed = Case.RawCumProb[L];
    int Count = 0;
    for (int Trial = 1; Trial <= Case.NTrials[L]; ++Trial) {
      const Real U = Uniform.Random();
      // The generator can return exactly 0: a level never observed to give
      // a less response must not get one from it.
      if (Observed > 0 && Observed >= U) ++Count;
    }
    Case.NLess[L] = Count;
  }
}

// Only indices 1..NMeasures are used. NoValue grows to cover ISet, so sets may be initialized in
// any order.
void Bootstrapper::BootstrapInitialize(int ISet) {
  const auto S = static_cast<std::size_t>(ISet);
  std::fill(Sets.BootMean[S].begin(), Sets.BootMean[S].end(), Real{0});
  std::fill(Sets.BootSD[S].begin(), Sets.BootSD[S].end(), Real{0});
  if (NoValue.size() <= S) NoValue.resize(S + 1);
  NoValue[S].assign(NMeasures + 1, false);
}

// Each value is divided by NBootSamples as it arrives. After a full run, BootMean is therefore the
// mean and BootSD the mean of squares. Only parametric sets (ISet <= NProbit) mark a missing
// value; a Spearman-Kaerber value equal to MissingValue is summed like any other.
void Bootstrapper::BootstrapAccumulate(int ISet) {
  const auto S = static_cast<std::size_t>(ISet);
  const Real N = Set.NBootSamples;
  for (std::size_t P = 1; P <= NMeasures; ++P) {
    const Real X = Sets.BootSampleParmValue[S][P];
    if (X == Set.MissingValue && ISet <= Sets.NProbit) NoValue[S][P] = true;
    Sets.BootMean[S][P] += X / N;
    Sets.BootSD[S][P] += X * X / N;
  }
}

void Bootstrapper::SetMissing(int ISet) {
  const auto S = static_cast<std::size_t>(ISet);
  for (std::size_t P = 1; P <= NMeasures; ++P) {
    Sets.BootMean[S][P] = Set.MissingValue;
    Sets.BootSD[S][P] = Set.MissingValue;
  }
}

// A set with no accepted samples gets the missing value for every measure.
void Bootstrapper::BootstrapSummarize(int ISet, int Accepted) {
  if (Accepted <= 0) {
    SetMissing(ISet);
    return;
  }
  const auto S = static_cast<std::size_t>(ISet);
  // The sums were divided by NBootSamples; fewer accepted samples rescale them.
  const bool Partial = Accepted != Set.NBootSamples;
  // With 1000 samples asked and 800 accepted, Scale is 1.25, so sum/1000 * 1.25 gives sum/800.
  const Real Scale = static_cast<Real>(Set.NBootSamples) / Accepted;
  for (std::size_t P = 1; P <= NMeasures; ++P) {
    Real& Mean = Sets.BootMean[S][P];
    Real& SD = Sets.BootSD[S][P];
    if (S < NoValue.size() && NoValue[S][P]) {
      Mean = Set.MissingValue;
      SD = Set.MissingValue;
      continue;
    }
    if (Partial) {
      Mean *= Scale;
      SD *= Scale;
    }
    const Real SumOfSquares = SD;
    // The population variance, E[X^2] - mean^2. Rounding can make it slightly negative when all
    // samples agree; it is then held at 0, and a warning appears only from -0.0001 down.
    const Real V = SumOfSquares - Mean * Mean;
    if (V >= 0) {
      SD = std::sqrt(V);
    } else {
      SD = 0;
      if (V <= -0.0001L) {
        Console::MessageLn("WARNING: Bootstrap SD computation wanted sqrt of " +
                           NumberFormat::Scientific(V) + " for parameter " +
                           UDat2Str::IntToStr(static_cast<int>(P)) + " in set " +
                           UDat2Str::IntToStr(ISet));
        Console::MessageLn("BootMean & BootSD are " + NumberFormat::Scientific(Mean) + " " +
                           NumberFormat::Scientific(SumOfSquares));
      }
    }
  }
}

// Returns false for a draw to discard. Case.ComputeProbs must follow the new NLess before
// Fits.TakeCaseData copies the case. The first failing set ends the draw, so later sets are not
// fitted for it.
bool Bootstrapper::DrawAndAnalyse() {
  // Each sample is a point where an interrupted run can stop cleanly.
  Interrupts::Poll();
  SimulateSession();
  Case.ComputeProbs();
  // A pathological case is not fitted, so its parametric sets can neither
  // pass nor fail; only the Spearman-Kaerber set is checked.
  if (!Case.Pathological) {
    Fits.TakeCaseData();
    for (int ISet = 1; ISet <= Sets.NProbit; ++ISet) {
      MeasureVector& Par = Sets.BootSampleParmValue[static_cast<std::size_t>(ISet)];
      // A fit that ran out of its budget has no measures to check.
      if (!Fits.FitSet(ISet, Par)) {
        // Counted apart from other discards, because Bootstrap gives up after RanOutSamples such
        // draws.
        ++RanOut;
        return false;
      }
      if (!Fits.OKParmVals(Par)) return false;
    }
  }
  if (Set.WantSpear) {
    MeasureVector& Par = Sets.BootSampleParmValue[static_cast<std::size_t>(Sets.SpearSet())];
    Case.SKParms(Par, DivisorMessage);
    if (!Fits.OKParmVals(Par)) return false;
  }
  return true;
}

// Prints the mean and SD of every set's latest values. For a pathological case these are the
// missing values that Bootstrap writes beforehand.
void Bootstrapper::ReportDiscard() const {
  const int F = Set.FieldWidth;
  const int D = Set.DecPlaces;
  auto MeanAndSD = [&](const std::string& Name, int ISet) {
    const MeasureVector& Par = Sets.BootSampleParmValue[static_cast<std::size_t>(ISet)];
    Console::MessageLn(NumberFormat::PadLeft(Name + ":", 30) + " " +
                       NumberFormat::FixedWid(Par[MeanIndex], F, D) + " " +
                       NumberFormat::FixedWid(Par[SDIndex], F, D));
  };
  Console::MessageLn();
  Console::MessageLn("Discarding pathological bootstrap sample:");
  for (const std::string& Line : Case.DataTableLines()) Console::MessageLn(Line);
  Console::MessageLn("Estimated means & sds: ");
  for (int ISet = 1; ISet <= Sets.NProbit; ++ISet) {
    MeanAndSD(Sets.ProbitDistName[static_cast<std::size_t>(ISet)], ISet);
  }
  if (Set.WantSpear) MeanAndSD("Spearman-Kaerber", Sets.SpearSet());
}

void Bootstrapper::ReportGivingUp(int ICase, int Accepted) const {
  const std::string Line =
      "WARNING: Case " + UDat2Str::IntToStr(ICase) + ": the bootstrap stopped after " +
      UDat2Str::IntToStr(static_cast<std::int32_t>(Discarded)) + " discarded samples with only " +
      UDat2Str::IntToStr(Accepted) + " of " + UDat2Str::IntToStr(Set.NBootSamples) +
      " samples accepted; " +
      (Accepted > 0 ? "the standard errors rest on the accepted samples only."
                    : "no standard errors can be given (written as the missing value).");
  WarnOnScreenAndInReport(Line);
}

void Bootstrapper::WarnOnScreenAndInReport(const std::string& Line) const {
  Console::MessageLn();
  Console::MessageLn(Line);
  if (Set.WantOut) OutFile.WriteLn(Line);
}

void Bootstrapper::ReportDiscardCount(int ICase) const {
  Console::MessageLn("Case " + UDat2Str::IntToStr(ICase) + ": " +
                     UDat2Str::IntToStr(static_cast<std::int32_t>(Discarded)) +
                     " bootstrap samples were discarded; the first " +
                     UDat2Str::IntToStr(static_cast<std::int32_t>(DiscardsShown)) +
                     " are shown above.");
}

// With checking on and MaxOKSD not positive, returns true when at least one set would be checked.
// These are the parametric sets of a fitted case, or Spearman-Kaerber when the lowest level lies
// below the highest. Bootstrap then draws nothing.
bool Bootstrapper::NoSampleCanPass() const {
  if (!Set.ParmChecking() || Case.MaxOKSD > 0) return false;
  const bool FitsChecked = Sets.NProbit > 0 && !Case.Pathological;
  const bool SpearmanSpread =
      Set.WantSpear &&
      Case.StimValue[0] < Case.StimValue[static_cast<std::size_t>(Case.NStimLevels) + 1];
  return FitsChecked || SpearmanSpread;
}

void Bootstrapper::ReportNoSampleCanPass(int ICase) const {
  WarnOnScreenAndInReport(
      "WARNING: Case " + UDat2Str::IntToStr(ICase) +
      ": no bootstrap sample can pass the plausibility check, because the tested levels span "
      "no range; the bootstrap is skipped and no standard errors can be given (written as the "
      "missing value).");
}

void Bootstrapper::Bootstrap(int ICase) {
  const int NSets = Sets.TotalNSets;
  for (int ISet = 1; ISet <= NSets; ++ISet) BootstrapInitialize(ISet);
  if (Record != nullptr) Record->StartCase();
  // Index 0 is left alone; measures start at 1.
  if (Case.Pathological) {
    // Shown in discard reports; the fits of such a case are never made.
    for (int ISet = 1; ISet <= Sets.NProbit; ++ISet) {
      MeasureVector& Par = Sets.BootSampleParmValue[static_cast<std::size_t>(ISet)];
      std::fill(Par.begin() + 1, Par.end(), Set.MissingValue);
    }
  }
  // One dot per tenth of the samples, and one per sample when there are fewer than 10. For
  // example, 25 samples give a dot every 2nd sample.
  const int DotInterval = std::max(Set.NBootSamples / 10, 1);
  const std::int64_t Limit = MaxDiscards();
  Discarded = 0;
  RanOut = 0;
  int Accepted = 0;
  bool GaveUp = NoSampleCanPass();
  if (GaveUp) ReportNoSampleCanPass(ICase);
  // Each pass ends with one accepted sample, so Accepted counts passes that finished.
  for (int Sample = 1; Sample <= Set.NBootSamples && !GaveUp; ++Sample) {
    if (Sample % DotInterval == 0) Console::Write(".");
    while (!DrawAndAnalyse()) {
      if (Discarded < DiscardsShown) ReportDiscard();
      // The count rises after the check against DiscardsShown, so exactly the first DiscardsShown
      // discards are printed. Reaching MaxDiscards or RanOutSamples ends the whole case, not just
      // this sample.
      if (++Discarded >= Limit || RanOut >= RanOutSamples) {
        GaveUp = true;
        break;
      }
    }
    if (GaveUp) break;
    for (int ISet = 1; ISet <= NSets; ++ISet) BootstrapAccumulate(ISet);
    if (Record != nullptr) Record->RecordSample();
    ++Accepted;
  }
  if (Discarded > DiscardsShown) ReportDiscardCount(ICase);
  Fits.ShowWarnings(ICase, true, Set.WantOut ? &OutFile : nullptr);
  // A case that no sample can pass has said so already.
  if (GaveUp && Discarded > 0) ReportGivingUp(ICase, Accepted);
  for (int ISet = 1; ISet <= NSets; ++ISet) {
    // Parametric sets of a pathological case were never fitted, so they are summarized as having
    // no samples and come out missing.
    const bool NotFitted = Case.Pathological && ISet <= Sets.NProbit;
    BootstrapSummarize(ISet, NotFitted ? 0 : Accepted);
  }
  // Set even after giving up; the summaries then hold the missing value or rest on the accepted
  // samples only.
  Sets.HaveBootSDs = true;
  if (Set.WantOut) {
    OutFile.WriteLn(" (std. errors based on " + UDat2Str::IntToStr(Accepted) +
                    " bootstrap samples)");
    OutFile.WriteLn();
  }
}

}  // namespace ogivex
