/*
 * Collects, for each analysis set, the bootstrap samples of every measure and fitted parameter,
 * and turns them into estimates with percentile confidence limits and standard errors. Initialize
 * sizes the per-set tables, which are indexed by set number from 1, and fetches parameter names.
 * TakeCaseFit stores the case's own fitted parameters, StartCase empties the sample lists, and
 * RecordSample appends one bootstrap sample's usable values. Results then summarizes a set. Each
 * set's lists hold the measures first, with measure P at slot P - 1, and then the parameters from
 * slot NMeasures on.
 */
#include "app/sample_record.h"

#include <algorithm>
#include <cmath>

#include "dists/dist_base.h"
#include "units/dat2str.h"

namespace ogivex {

// Sorted must be ascending and non-empty. The rank (N+1)P is clamped to the ends and otherwise
// interpolated between neighbours: with N = 9 and P = 0.25 the rank is 2.5, so the result lies
// halfway between Sorted[1] and Sorted[2].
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

// Level is a percentage: 95 gives the percentiles at P = 0.025 and 0.975.
Interval PercentileInterval(const std::vector<double>& Sorted, Real Level) {
  return {SamplePercentile(Sorted, (100 - Level) / 200),
          SamplePercentile(Sorted, (100 + Level) / 200)};
}

namespace {

// The family's parameter names from the registry; a distribution whose
// registry entry names no parameters, or another number of them (one built
// from others), gets Parm1, Parm2, ...
std::vector<std::string> NamesOf(const std::string& DistText, int NParms) {
  // Text with no parenthesis is taken whole as the family name.
  const std::string Family = DistText.substr(0, DistText.find('('));
  std::vector<std::string> Names;
  const std::int16_t Entry = VInfStru::DistDB.FindMatch(Family, false);
  if (Entry > 0) {
    const std::string& List = VInfStru::DistDB.Stored(Entry).ParmName;
    std::size_t Start = 0;
    // Splits the comma-separated list; Start passing the size ends the loop, so "a,b" gives a and
    // b, and a trailing comma gives an empty last name.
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

// Divides by the count, not by the count minus one; the only caller passes non-empty samples.
Real PopulationSD(const std::vector<double>& Values) {
  Real Sum = 0;
  for (double V : Values) Sum += V;
  const Real Mean = Sum / static_cast<Real>(Values.size());
  Real Squares = 0;
  for (double V : Values) Squares += (V - Mean) * (V - Mean);
  return std::sqrt(Squares / static_cast<Real>(Values.size()));
}

}  // namespace

SampleRecord::SampleRecord(const Settings& RunSettings, const CaseData& CaseRef,
                           const AnalysisSets& SetsRef, ParametricFits& FitsRef)
    : Set(RunSettings), Case(CaseRef), Sets(SetsRef), Fits(FitsRef) {}

// The tables get TotalNSets + 1 slots so that sets index them from 1. Only the probit sets
// 1..NProbit get parameter names; the others keep none. This must run before the other calls,
// which index these tables.
void SampleRecord::Initialize() {
  const auto N = static_cast<std::size_t>(Sets.TotalNSets) + 1;
  ParmNames.assign(N, {});
  CaseParms.assign(N, {});
  Values.assign(N, {});
  for (int ISet = 1; ISet <= Sets.NProbit; ++ISet) {
    ParmNames[static_cast<std::size_t>(ISet)] =
        NamesOf(Sets.ProbitDistName[static_cast<std::size_t>(ISet)], Fits.Dist(ISet).NDistParms);
  }
}

// DivisorErrorValue is what the Spearman-Kaerber measures store when a divisor is zero, so those
// results count as missing too.
bool SampleRecord::IsMissing(Real Value) const {
  return !std::isfinite(Value) || Value == Set.MissingValue || Value == DivisorErrorValue;
}

void SampleRecord::TakeCaseFit() {
  for (int ISet = 1; ISet <= Sets.NProbit; ++ISet) {
    auto& Parms = CaseParms[static_cast<std::size_t>(ISet)];
    const auto NParms = static_cast<std::int16_t>(ParameterNames(ISet).size());
    // Every slot starts unknown and a pathological case keeps it so; otherwise parameter I,
    // counted from 1, goes to slot I - 1.
    Parms.assign(static_cast<std::size_t>(NParms), std::nullopt);
    if (Case.Pathological) continue;
    for (std::int16_t I = 1; I <= NParms; ++I) {
      Parms[static_cast<std::size_t>(I) - 1] = Fits.Dist(ISet).IthParm(I);
    }
  }
}

void SampleRecord::StartCase() {
  for (int ISet = 1; ISet <= Sets.TotalNSets; ++ISet) {
    // Reassigning empties the previous case's samples.
    const std::size_t NQuantities = NMeasures + ParameterNames(ISet).size();
    Values[static_cast<std::size_t>(ISet)].assign(NQuantities, {});
  }
}

void SampleRecord::RecordSample(const AnalysedSample& A) {
  for (int ISet = 1; ISet <= Sets.TotalNSets; ++ISet) {
    const auto S = static_cast<std::size_t>(ISet);
    auto& SetValues = Values[S];
    for (std::size_t P = 1; P <= NMeasures; ++P) {
      const Real V = Sets.BootSampleParmValue[S][P];
      // Missing values are dropped, so the quantities of one set can end with different sample
      // counts.
      if (!IsMissing(V)) SetValues[P - 1].push_back(static_cast<double>(V));
    }
  }
  // The fits of a pathological case's samples are never made, and carry no
  // parameters.
  for (const SetMeasures& M : A.Measures) {
    if (M.ISet > Sets.NProbit) continue;
    auto& SetValues = Values[static_cast<std::size_t>(M.ISet)];
    // The smaller count keeps the copy within both the names and this sample's parameters.
    const std::size_t NParms = std::min(ParameterNames(M.ISet).size(), M.Parms.size());
    for (std::size_t I = 0; I < NParms; ++I) {
      const Real V = M.Parms[I];
      if (!IsMissing(V)) SetValues[NMeasures + I].push_back(static_cast<double>(V));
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
                                       const std::vector<double>& Sample, bool Exponential) const {
  QuantityResult R;
  R.Name = Name;
  R.Estimate = Estimate;
  R.Samples = static_cast<int>(Sample.size());
  // With no samples, only the name, the estimate and a count of zero are set.
  if (Sample.empty()) return R;
  std::vector<double> Sorted = Sample;
  std::sort(Sorted.begin(), Sorted.end());
  Interval Limits = PercentileInterval(Sorted, Set.ConfidenceLevel);
  // The limits come from the stored values and then pass through exp, which keeps their order; the
  // standard error is taken of the exponentiated values.
  if (Exponential) {
    for (double& V : Sorted) V = static_cast<double>(std::exp(static_cast<Real>(V)));
    Limits = {std::exp(Limits.Lower), std::exp(Limits.Upper)};
  }
  R.Limits = Limits;
  R.SE = PopulationSD(Sorted);
  return R;
}

std::vector<QuantityResult> SampleRecord::Results(int ISet) const {
  const auto S = static_cast<std::size_t>(ISet);
  // Without bootstrap samples every quantity is summarized from the shared empty list, which gives
  // estimates alone.
  const bool Bootstrapped = Set.NBootSamples > 0 && !Values[S].empty();
  static const std::vector<double> NoSamples;
  auto SamplesOf = [&](std::size_t Q) -> const std::vector<double>& {
    return Bootstrapped ? Values[S][Q] : NoSamples;
  };
  auto Known = [&](Real V) { return IsMissing(V) ? std::nullopt : std::optional<Real>(V); };

  std::vector<QuantityResult> Results;
  for (int P : MeasuresOf(ISet)) {
    const auto I = static_cast<std::size_t>(P);
    QuantityResult R =
        Summarize(Sets.ParmName[I], Known(Sets.SampleParmValue[S][I]), SamplesOf(I - 1), false);
    // The measures' standard errors are the report's own.
    R.SE = Bootstrapped && Sets.HaveBootSDs ? Known(Sets.BootSD[S][I]) : std::nullopt;
    Results.push_back(R);
  }
  // With UseLog the mean and median are reported again on the original scale, as exp of the
  // estimate and of the samples.
  if (Set.UseLog) {
    for (int P : {MeanIndex, MedianIndex}) {
      const auto I = static_cast<std::size_t>(P);
      std::optional<Real> Estimate = Known(Sets.SampleParmValue[S][I]);
      if (Estimate) Estimate = std::exp(*Estimate);
      Results.push_back(
          Summarize("exp(" + Sets.ParmName[I] + ")", Estimate, SamplesOf(I - 1), true));
    }
  }
  if (ISet <= Sets.NProbit) {
    const auto& Names = ParameterNames(ISet);
    for (std::size_t I = 0; I < Names.size(); ++I) {
      // A parameter slot beyond the case fit's count is reported as unknown.
      const std::optional<Real> Estimate = I < CaseParms[S].size() ? CaseParms[S][I] : std::nullopt;
      Results.push_back(Summarize(Names[I], Estimate, SamplesOf(NMeasures + I), false));
    }
  }
  return Results;
}

}  // namespace ogivex
