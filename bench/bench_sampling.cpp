// The sampling distributions whose CDF is a computation of its own: one
// evaluation of the studentized range (AS 190's double sum over range and
// scale nodes) and of the Kolmogorov statistic by the exact matrix method
// (a 19 x 19 matrix raised to the 100th power). The fit of a t shape is in
// bench_program_fit.cpp beside the Normal's.
#include <benchmark/benchmark.h>

#include "dists/families/kolmog.h"
#include "dists/register_all.h"
#include "dists/families/stud_rng.h"

namespace {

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

}  // namespace
