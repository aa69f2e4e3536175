// The sampling distributions whose CDF is a computation of its own: one
// evaluation of the studentized range (AS 190's double sum over range and
// scale nodes) and of the Kolmogorov statistic by the exact matrix method
// (a 21 x 21 matrix raised to the 100th power), and a fit of t(5) to a
// six-level yes/no case as the analysis run makes it, beside the same fit
// of the Normal. Counter of the fits: CDF evaluations of one fit.
#include <benchmark/benchmark.h>

#include "dists/kolmog.h"
#include "dists/normal.h"
#include "dists/register_all.h"
#include "dists/stud_rng.h"
#include "dists/t_dist.h"
#include "units/simplex.h"

namespace {

using VFloats::Real;

void StartOnce() {
  static bool Started = false;
  if (Started) return;
  static char Name[] = "bench_sampling";
  static char* Args[] = {Name, nullptr};
  ogivex::StartUp(1, Args);
  Started = true;
}

void BM_StudRngCDF(benchmark::State& State) {
  StartOnce();
  for (auto _ : State) {
    benchmark::DoNotOptimize(VCatalogue::StudentizedRangeCDF(3.5L, 10, 4));
  }
}
BENCHMARK(BM_StudRngCDF)->Unit(benchmark::kMicrosecond);

// d = 0.1 with N = 100: k = 10, a 19 x 19 matrix (s = 1, inside the exact
// method's range).
void BM_KolmogExactCDF(benchmark::State& State) {
  StartOnce();
  for (auto _ : State) {
    benchmark::DoNotOptimize(VCatalogue::KolmogorovExactCDF(100, 0.1L));
  }
}
BENCHMARK(BM_KolmogExactCDF)->Unit(benchmark::kMicrosecond);

// Counts the CDF evaluations of a family's fit.
template <class Family>
class Counting : public Family {
 public:
  Real CDF(Real X) override {
    ++Evaluations;
    return Family::CDF(X);
  }
  long Evaluations = 0;
};

// A fit as in bench_program_fit: the levels' mean and variance, then the
// minimum chi-square and the maximum-likelihood searches.
template <class Family, class... Start>
void MeasureFit(benchmark::State& State, const char* Codes, Start... Parms) {
  StartOnce();
  const VGenRV::RealAr1 Levels{0, -2.5L, -1.5L, -0.5L, 0.5L, 1.5L, 2.5L};
  const VGenRV::IntAr1 Trials{0, 20, 20, 20, 20, 20, 20};
  const VGenRV::IntAr1 Greater{0, 19, 17, 12, 8, 3, 1};
  const VGenRV::RealAr1 Moments{0, 0, 35.0L / 12};
  Counting<Family> Dist;
  long Evaluations = 0;
  for (auto _ : State) {
    Dist.Init(Parms...);
    Dist.Evaluations = 0;
    Dist.EstimatesFromMoments(2, Moments, Codes);
    Dist.EstimatesFromYNProbitChiSq(6, Levels, Trials, Greater, Codes);
    Dist.EstimatesFromYNProbitLnLike(6, Levels, Trials, Greater, Codes);
    benchmark::DoNotOptimize(vsimplex::GlobalSimplexMinimum);
    Evaluations = Dist.Evaluations;
  }
  State.counters["CDF evaluations"] = static_cast<double>(Evaluations);
}

void BM_NormalFit(benchmark::State& State) {
  MeasureFit<VCatalogue::NormalRV>(State, "RR", Real{0}, Real{1});
}
BENCHMARK(BM_NormalFit)->Unit(benchmark::kMicrosecond);

// t(5) alone has no location or scale to fit: its df is searched.
void BM_TFit(benchmark::State& State) {
  MeasureFit<VCatalogue::TRV>(State, "R", Real{5});
}
BENCHMARK(BM_TFit)->Unit(benchmark::kMicrosecond);

}  // namespace
