/*
 * Collects the bootstrap samples and jackknife values of every reported quantity of each set of a
 * case, and turns them into estimates, standard errors and percentile or BCa confidence limits.
 * Per-set vectors run from index 1 to TotalNSets, with slot 0 unused. Within a set, quantity P (a
 * measure or model quantity, 1-based) sits at list P-1, and the distribution's parameters follow
 * from FirstParm(). StartCase and StartJackknife size those lists, so they must come before
 * RecordSample and RecordJackknife. TakeCaseFit supplies the parameters' estimates that Results
 * reads.
 */
#include "app/analysis/sample_record.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "dists/dist_base.h"
#include "units/console.h"
#include "units/dat2str.h"

namespace ogivex {

// Interpolates between order statistics at position (N+1)P, clamped to the first and last sample.
// For example, with N=9 and P=0.5 the position is 5, so the result is Sorted[4], the median.
// Sorted must be non-empty and ascending.
Real SamplePercentile(const std::vector<double>& Sorted, Real P) {
  const auto N = static_cast<Real>(Sorted.size());
  const Real Position = (N + 1) * P;
  if (Position <= 1) return Sorted.front();
  if (Position >= N) return Sorted.back();
  const Real Below = std::floor(Position);
  const auto I = static_cast<std::size_t>(Below) - 1;
  const Real Fraction = Position - Below;
  return Sorted[I] + Fraction * (static_cast<Real>(Sorted[I + 1]) - Sorted[I]);
}

// Level is in percent: 95 gives the percentiles at 0.025 and 0.975.
Interval PercentileInterval(const std::vector<double>& Sorted, Real Level) {
  return {SamplePercentile(Sorted, (100 - Level) / 200),
          SamplePercentile(Sorted, (100 + Level) / 200)};
}

namespace {

Real NormalCDF(Real Z) {
  // Phi(z) written through erfc, which keeps precision in the lower tail where 1 - erf would
  // cancel.
  return std::erfc(-Z / std::sqrt(Real{2})) / 2;
}

// Phi^-1(P) for 0 < P < 1: the start of Abramowitz and Stegun 26.2.23
// (error below 4.5e-4) refined by Halley steps on erfc, which gain more
// than the start's accuracy each.
Real NormalQuantile(Real P) {
  // The rational start is fitted to the upper tail, so it works on the smaller tail and restores
  // the sign afterwards. P of 0 or 1 would make the log infinite.
  const Real Tail = std::min(P, 1 - P);
  const Real T = std::sqrt(-2 * std::log(Tail));
  Real Z = T - (2.515517L + 0.802853L * T + 0.010328L * T * T) /
                   (1 + 1.432788L * T + 0.189269L * T * T + 0.001308L * T * T * T);
  if (P < Real{0.5}) Z = -Z;
  const Real RootTwoPi = std::sqrt(2 * std::acos(Real{-1}));
  for (int Step = 0; Step < 3; ++Step) {
    // U is the miss in P divided by the normal density, since 1/phi(Z) = sqrt(2 pi) exp(Z^2/2).
    // The next line is Halley's correction of the Newton step U.
    const Real U = (NormalCDF(Z) - P) * RootTwoPi * std::exp(Z * Z / 2);
    Z -= U / (1 + Z * U / 2);
  }
  return Z;
}

// Marks a jackknife analysis that gave no value; BCaAcceleration returns it whenever such a value
// is present.
constexpr Real NotANumber = std::numeric_limits<Real>::quiet_NaN();
// Differences up to this share of a quantity's size are rounding: the
// samples are kept as doubles.
constexpr Real RoundingSpread = 1e-12L;

}  // namespace

// The BCa acceleration a = sum w d^3 / (6 (sum w d^2)^1.5), with d the weighted mean minus each
// value. For example, values 1, 2 and 3 of equal weight give d = 1, 0 and -1, so the cubes cancel
// and a = 0.
Real BCaAcceleration(const std::vector<JackknifeValue>& Jackknife) {
  Real Weights = 0;
  Real Sum = 0;
  for (const JackknifeValue& J : Jackknife) {
    if (!std::isfinite(J.Value)) return NotANumber;
    Weights += J.Weight;
    Sum += J.Weight * J.Value;
  }
  // There is no mean without weight, so the result is NaN, and BCaInterval reports NoJackknife.
  if (Weights <= 0) return NotANumber;
  const Real Mean = Sum / Weights;
  Real Squares = 0;
  Real Cubes = 0;
  for (const JackknifeValue& J : Jackknife) {
    const Real D = Mean - J.Value;
    Squares += J.Weight * D * D;
    Cubes += J.Weight * D * D * D;
  }
  // All values equal: there is no skewness, and dividing by zero is avoided.
  if (Squares == 0) return 0;
  return Cubes / (6 * Squares * std::sqrt(Squares));
}

BCaResult BCaInterval(const std::vector<double>& Sorted, std::optional<Real> Estimate,
                      const std::vector<JackknifeValue>& Jackknife, Real Level) {
  if (!Estimate) return {std::nullopt, NoBCa::NoEstimate};
  // A quantity that does not vary beyond rounding (the skewness of a
  // symmetric fit, the degrees of freedom) has no bias to correct: which
  // side of the estimate its rounding noise falls on means nothing.
  const Real Scale = std::max({Real{1}, std::fabs(*Estimate), std::fabs(Real{Sorted.front()}),
                               std::fabs(Real{Sorted.back()})});
  const Real Rounding = RoundingSpread * Scale;
  if (Sorted.back() - Sorted.front() <= Rounding &&
      std::fabs(*Estimate - Sorted[Sorted.size() / 2]) <= Rounding) {
    return {PercentileInterval(Sorted, Level), NoBCa::None};
  }
  // The samples are kept as doubles: the estimate is compared as one, so
  // that a sample that reproduces it counts as a tie.
  const auto At = static_cast<double>(*Estimate);
  const auto Below = std::lower_bound(Sorted.begin(), Sorted.end(), At) - Sorted.begin();
  const auto NotAbove = std::upper_bound(Sorted.begin(), Sorted.end(), At) - Sorted.begin();
  // Ties with the estimate count half. For example, samples {1,2,2,3} with estimate 2 give Below=1
  // and NotAbove=3, so Share is 4/8 = 0.5 and Z0 = 0.
  const Real Share = static_cast<Real>(Below + NotAbove) / (2 * static_cast<Real>(Sorted.size()));
  // Every sample lies strictly above or strictly below the estimate, so Z0 would be infinite.
  if (Share <= 0 || Share >= 1) return {std::nullopt, NoBCa::OneSided};
  const Real Z0 = NormalQuantile(Share);
  const Real A = BCaAcceleration(Jackknife);
  if (!std::isfinite(A)) return {std::nullopt, NoBCa::NoJackknife};
  const Real ZTail = NormalQuantile((100 - Level) / 200);
  Real Levels[2];
  int I = 0;
  // Each tail's adjusted level is Phi(Z0 + (Z0+z)/(1 - a(Z0+z))). With Z0 = 0 and a = 0 this gives
  // back the percentile levels, 0.025 and 0.975 at 95%.
  for (const Real Z : {ZTail, -ZTail}) {
    const Real Shifted = Z0 + Z;
    const Real Divisor = 1 - A * Shifted;
    // A non-positive divisor would move the limit past the far tail or flip its side, so no
    // interval is given.
    if (Divisor <= 0) return {std::nullopt, NoBCa::TooSkewed};
    Levels[I++] = NormalCDF(Z0 + Shifted / Divisor);
  }
  return {Interval{SamplePercentile(Sorted, Levels[0]), SamplePercentile(Sorted, Levels[1])},
          NoBCa::None};
}

// For example "parametric BCa" when a parametric bootstrap set is chosen, otherwise "percentile"
// or "BCa".
std::string IntervalKindName(const Settings& RunSettings) {
  return std::string(RunSettings.ParametricBootSet > 0 ? "parametric " : "") +
         (RunSettings.Intervals == IntervalMethod::BCa ? "BCa" : "percentile");
}

namespace {

// The family's parameter names from the registry; a distribution whose
// registry entry names no parameters, or another number of them (one built
// from others), gets Parm1, Parm2, ...
std::vector<std::string> NamesOf(const std::string& DistText, int NParms) {
  // The family is the text before '(', or the whole text when there is none. FindMatch returning 0
  // or less means no registry entry.
  const std::string Family = DistText.substr(0, DistText.find('('));
  std::vector<std::string> Names;
  const std::int16_t Entry = VInfStru::DistDB.FindMatch(Family, false);
  if (Entry > 0) {
    const std::string& List = VInfStru::DistDB.Stored(Entry).ParmName;
    std::size_t Start = 0;
    // Splits the comma-separated list. "mu,sigma" gives "mu", then "sigma" at Comma = size; Start
    // then passes size and the loop ends. A trailing comma yields a final empty name.
    while (!List.empty() && Start <= List.size()) {
      const std::size_t Comma = std::min(List.find(',', Start), List.size());
      Names.push_back(List.substr(Start, Comma - Start));
      Start = Comma + 1;
    }
  }
  if (static_cast<int>(Names.size()) != NParms) {
    Names.clear();
    for (int I = 1; I <= NParms; ++I) Names.push_back("Parm" + UDat2Str::IntToStr(I));
  }
  return Names;
}

// Divides by n rather than n-1. Values must be non-empty; Summarize returns before calling it when
// there are no samples.
Real PopulationSD(const std::vector<double>& Values) {
  Real Sum = 0;
  for (double V : Values) Sum += V;
  const Real Mean = Sum / static_cast<Real>(Values.size());
  Real Squares = 0;
  for (double V : Values) Squares += (V - Mean) * (V - Mean);
  return std::sqrt(Squares / static_cast<Real>(Values.size()));
}

}  // namespace

// Only references are kept, so the settings, case, sets and fits must outlive the record.
SampleRecord::SampleRecord(const Settings& RunSettings, const CaseData& CaseRef,
                           const AnalysisSets& SetsRef, ParametricFits& FitsRef)
    : Set(RunSettings), Case(CaseRef), Sets(SetsRef), Fits(FitsRef) {}

// The distributions must already be built, since each set's parameter count is read from them.
// Sets beyond NProbit (Spearman-Kaerber) keep an empty name list and so have no parameter
// quantities.
void SampleRecord::Initialize() {
  const auto N = static_cast<std::size_t>(Sets.TotalNSets) + 1;
  ParmNames.assign(N, {});
  CaseParms.assign(N, {});
  Values.assign(N, {});
  Jackknives.assign(N, {});
  for (int ISet = 1; ISet <= Sets.NProbit; ++ISet) {
    ParmNames[static_cast<std::size_t>(ISet)] =
        NamesOf(Sets.ProbitDistName[static_cast<std::size_t>(ISet)], Fits.Dist(ISet).NDistParms);
  }
}

bool SampleRecord::IsMissing(Real Value) const {
  // DivisorErrorValue counts as missing as well, so a measure whose computation divided by zero is
  // dropped like MissingValue.
  return !std::isfinite(Value) || Value == Set.MissingValue || Value == DivisorErrorValue;
}

void SampleRecord::TakeCaseFit() {
  for (int ISet = 1; ISet <= Sets.NProbit; ++ISet) {
    auto& Parms = CaseParms[static_cast<std::size_t>(ISet)];
    const auto NParms = static_cast<std::int16_t>(ParameterNames(ISet).size());
    // Every parameter starts unknown. A pathological case or a fit that ran off to a limit keeps
    // them that way, so the report shows no estimate from a distribution outside its family.
    Parms.assign(static_cast<std::size_t>(NParms), std::nullopt);
    if (Case.Pathological || Fits.RanOff(ISet)) continue;
    for (std::int16_t I = 1; I <= NParms; ++I) {
      // IthParm is 1-based while Parms is 0-based.
      Parms[static_cast<std::size_t>(I) - 1] = Fits.Dist(ISet).IthParm(I);
    }
  }
}

void SampleRecord::StartCase() {
  for (int ISet = 1; ISet <= Sets.TotalNSets; ++ISet) {
    const std::size_t NQuantities =
        static_cast<std::size_t>(Sets.NQuantities()) + ParameterNames(ISet).size();
    // One empty sample list per measure and model quantity, followed by one per parameter of the
    // set.
    Values[static_cast<std::size_t>(ISet)].assign(NQuantities, {});
    Jackknives[static_cast<std::size_t>(ISet)].clear();
  }
}

void SampleRecord::RecordSample(const AnalysedSample& A) {
  for (int ISet = 1; ISet <= Sets.TotalNSets; ++ISet) {
    const auto S = static_cast<std::size_t>(ISet);
    auto& SetValues = Values[S];
    for (std::size_t P = 1; P <= static_cast<std::size_t>(Sets.NQuantities()); ++P) {
      // The measures come from the sets' BootSampleParmValue for the current sample, not from A.
      // Missing values are skipped, so each quantity's sample count can differ.
      const Real V = Sets.BootSampleParmValue[S][P];
      if (!IsMissing(V)) SetValues[P - 1].push_back(static_cast<double>(V));
    }
  }
  // The fits of a pathological case's samples are never made, and carry no
  // parameters.
  for (const SetMeasures& M : A.Measures) {
    if (M.ISet > Sets.NProbit) continue;
    auto& SetValues = Values[static_cast<std::size_t>(M.ISet)];
    // The min keeps a sample carrying fewer or more parameters than the set's names inside the
    // lists.
    const std::size_t NParms = std::min(ParameterNames(M.ISet).size(), M.Parms.size());
    for (std::size_t I = 0; I < NParms; ++I) {
      const Real V = M.Parms[I];
      if (!IsMissing(V)) SetValues[FirstParm() + I].push_back(static_cast<double>(V));
    }
  }
}

void SampleRecord::StartJackknife() {
  for (int ISet = 1; ISet <= Sets.TotalNSets; ++ISet) {
    const std::size_t NQuantities = FirstParm() + ParameterNames(ISet).size();
    Jackknives[static_cast<std::size_t>(ISet)].assign(NQuantities, {});
  }
}

void SampleRecord::RecordJackknife(const AnalysedSample& A, int Weight) {
  for (int ISet = 1; ISet <= Sets.TotalNSets; ++ISet) {
    const SetMeasures* M = nullptr;
    for (const SetMeasures& Each : A.Measures) {
      // When a set appears more than once, the last entry wins. A set absent from A records NaN
      // for every quantity.
      if (Each.ISet == ISet) M = &Each;
    }
    auto& SetValues = Jackknives[static_cast<std::size_t>(ISet)];
    for (std::size_t Q = 0; Q < SetValues.size(); ++Q) {
      Real V = NotANumber;
      // Par is 1-based, so quantity list Q reads Par[Q+1].
      if (M != nullptr && Q < FirstParm() && Q + 1 < M->Par.size()) V = M->Par[Q + 1];
      if (M != nullptr && Q >= FirstParm() && Q - FirstParm() < M->Parms.size()) {
        V = M->Parms[Q - FirstParm()];
      }
      // A NaN is pushed rather than skipped, so each analysis keeps its place. It then makes the
      // acceleration NaN, and the interval falls under NoJackknife.
      SetValues[Q].push_back({IsMissing(V) ? NotANumber : V, static_cast<Real>(Weight)});
    }
  }
}

void SampleRecord::WarnAboutIntervals(int ICase) const {
  // NoEstimate and None have no entry here, so those quantities raise no warning.
  static const std::map<NoBCa, const char*> Reasons = {
      {NoBCa::OneSided, "every bootstrap sample lies on one side of the estimate"},
      {NoBCa::NoJackknife, "a jackknife analysis (one trial left out) gave no value"},
      {NoBCa::TooSkewed, "the jackknife's skewness turns a limit's correction round"},
  };
  for (int ISet = 1; ISet <= Sets.TotalNSets; ++ISet) {
    std::map<NoBCa, std::string> Names;
    for (const QuantityResult& Q : Results(ISet)) {
      if (Reasons.count(Q.Why) == 0) continue;
      std::string& List = Names[Q.Why];
      List += (List.empty() ? "" : ", ") + Q.Name;
    }
    const std::string SetName = ISet <= Sets.NProbit
                                    ? "set " + UDat2Str::IntToStr(ISet) + " (" +
                                          Sets.ProbitDistName[static_cast<std::size_t>(ISet)] + ")"
                                    : std::string(SpearmanKarberName);
    // One line per reason, listing every quantity it affected, in the enum order of the map's
    // keys.
    for (const auto& [Why, List] : Names) {
      Console::MessageLn("WARNING: Case " + UDat2Str::IntToStr(ICase) + ", " + SetName +
                         ": no BCa interval for " + List + ", because " + Reasons.at(Why) +
                         "; the limits are left empty.");
    }
  }
}

std::vector<int> SampleRecord::MeasuresOf(int ISet) const {
  // The Spearman-Kaerber set has no chi-square: its entries 14 to 16 hold
  // other things or nothing.
  const int Last = ISet <= Sets.NProbit ? NMeasures : LnLikelihoodIndex;
  std::vector<int> Measures;
  for (int P = 1; P <= Last; ++P) Measures.push_back(P);
  return Measures;
}

QuantityResult SampleRecord::Summarize(const std::string& Name, std::optional<Real> Estimate,
                                       const std::vector<double>& Sample,
                                       const std::vector<JackknifeValue>& Jackknife,
                                       bool Exponential) const {
  QuantityResult R;
  R.Name = Name;
  R.Estimate = Estimate;
  R.Samples = static_cast<int>(Sample.size());
  // With no samples the result carries only the name, the estimate and a count of 0: no limits and
  // no SE.
  if (Sample.empty()) return R;
  std::vector<double> Sorted = Sample;
  std::sort(Sorted.begin(), Sorted.end());
  // Both kinds of interval keep their meaning under exp: the limits of an
  // exponential are the exponentials of the limits on the analysed scale.
  std::optional<Interval> Limits = PercentileInterval(Sorted, Set.ConfidenceLevel);
  if (Set.Intervals == IntervalMethod::BCa) {
    std::optional<Real> Analysed = Estimate;
    // The estimate arrives already exponentiated, while the samples are on the analysed scale. The
    // log puts both on the same scale for the tie count.
    if (Exponential && Estimate) Analysed = std::log(*Estimate);
    const BCaResult B = BCaInterval(Sorted, Analysed, Jackknife, Set.ConfidenceLevel);
    // BCa replaces the percentile limits, even when it gives none.
    Limits = B.Limits;
    R.Why = B.Why;
  }
  if (Exponential) {
    for (double& V : Sorted) V = static_cast<double>(std::exp(static_cast<Real>(V)));
    if (Limits) Limits = Interval{std::exp(Limits->Lower), std::exp(Limits->Upper)};
  }
  R.Limits = Limits;
  R.SE = PopulationSD(Sorted);
  return R;
}

std::vector<QuantityResult> SampleRecord::Results(int ISet) const {
  const auto S = static_cast<std::size_t>(ISet);
  // Without bootstrap samples every quantity gets empty samples, so Summarize leaves its limits
  // and SE empty.
  const bool Bootstrapped = Set.NBootSamples > 0 && !Values[S].empty();
  static const std::vector<double> NoSamples;
  static const std::vector<JackknifeValue> NoJackknife;
  auto SamplesOf = [&](std::size_t Q) -> const std::vector<double>& {
    return Bootstrapped ? Values[S][Q] : NoSamples;
  };
  auto JackknifeOf = [&](std::size_t Q) -> const std::vector<JackknifeValue>& {
    return Q < Jackknives[S].size() ? Jackknives[S][Q] : NoJackknife;
  };
  auto Known = [&](Real V) { return IsMissing(V) ? std::nullopt : std::optional<Real>(V); };

  std::vector<QuantityResult> Results;
  for (int P : MeasuresOf(ISet)) {
    const auto I = static_cast<std::size_t>(P);
    QuantityResult R = Summarize(Sets.ParmName[I], Known(Sets.SampleParmValue[S][I]),
                                 SamplesOf(I - 1), JackknifeOf(I - 1), false);
    // The measures' standard errors are the report's own.
    R.SE = Bootstrapped && Sets.HaveBootSDs ? Known(Sets.BootSD[S][I]) : std::nullopt;
    Results.push_back(R);
  }
  if (Set.UseLog) {
    // The exp entries reuse the mean's and median's sample lists, with Summarize exponentiating
    // them.
    for (int P : {MeanIndex, MedianIndex}) {
      const auto I = static_cast<std::size_t>(P);
      std::optional<Real> Estimate = Known(Sets.SampleParmValue[S][I]);
      if (Estimate) Estimate = std::exp(*Estimate);
      Results.push_back(Summarize("exp(" + Sets.ParmName[I] + ")", Estimate, SamplesOf(I - 1),
                                  JackknifeOf(I - 1), true));
    }
  }
  const ModelQuantities& M = Sets.Model;
  for (int P = NMeasures + 1; P <= Sets.NQuantities(); ++P) {
    const auto I = static_cast<std::size_t>(P);
    QuantityResult R = Summarize(M.Name(P), Known(Sets.SampleParmValue[S][I]), SamplesOf(I - 1),
                                 JackknifeOf(I - 1), false);
    R.SE = Bootstrapped && Sets.HaveBootSDs ? Known(Sets.BootSD[S][I]) : std::nullopt;
    Results.push_back(R);
  }
  if (Set.UseLog) {
    for (std::size_t K = 0; K < M.Levels().size(); ++K) {
      const auto I = static_cast<std::size_t>(M.ThresholdIndex(K));
      std::optional<Real> Estimate = Known(Sets.SampleParmValue[S][I]);
      if (Estimate) Estimate = std::exp(*Estimate);
      Results.push_back(Summarize("exp(" + M.Name(M.ThresholdIndex(K)) + ")", Estimate,
                                  SamplesOf(I - 1), JackknifeOf(I - 1), true));
    }
  }
  // Only parametric sets have parameters. Their estimates come from TakeCaseFit and stay empty
  // until it runs.
  if (ISet <= Sets.NProbit) {
    const auto& Names = ParameterNames(ISet);
    for (std::size_t I = 0; I < Names.size(); ++I) {
      const std::optional<Real> Estimate = I < CaseParms[S].size() ? CaseParms[S][I] : std::nullopt;
      Results.push_back(Summarize(Names[I], Estimate, SamplesOf(FirstParm() + I),
                                  JackknifeOf(FirstParm() + I), false));
    }
  }
  return Results;
}

}  // namespace ogivex
