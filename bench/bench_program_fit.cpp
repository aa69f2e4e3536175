// One parametric fit as the analysis run makes it for every case and every
// bootstrap sample: a Normal distribution reset to Normal(0,1), moved to the
// mean and variance of the tested levels, then the minimum chi-square search
// and the maximum-likelihood search on a yes/no case of 6 levels with 20
// trials each. Counter: distribution-function evaluations of one fit (the
// criteria's unit of work).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "dists/dist_from_string.h"
#include "dists/families/normal.h"
#include "dists/register_all.h"
#include "units/simplex.h"

namespace {

using VFloats::Real;

class CountingNormal : public VCatalogue::NormalRV {
 public:
  Real CDF(Real X) override {
    ++Evaluations;
    return NormalRV::CDF(X);
  }
  long Evaluations = 0;
};

void StartOnce() {
  static bool Started = false;
  if (Started) return;
  static char Name[] = "bench_program_fit";
  static char* Args[] = {Name, nullptr};
  ogivex::StartUp(1, Args);
  Started = true;
}

void BM_NormalFitOfSixLevels(benchmark::State& State) {
  StartOnce();
  const VGenRV::RealAr1 Levels{0, 1, 2, 3, 4, 5, 6};
  const VGenRV::IntAr1 Trials{0, 20, 20, 20, 20, 20, 20};
  const VGenRV::IntAr1 Greater{0, 18, 16, 12, 8, 4, 1};
  const VGenRV::RealAr1 Moments{0, 3.5L, 35.0L / 12};  // mean and variance of 1..6
  CountingNormal Dist;
  long Evaluations = 0;
  for (auto _ : State) {
    Dist.Init(0, 1);
    Dist.Evaluations = 0;
    Dist.EstimatesFromMoments(2, Moments, "RR");
    Dist.EstimatesFromYNProbitChiSq(6, Levels, Trials, Greater, "RR");
    Dist.EstimatesFromYNProbitLnLike(6, Levels, Trials, Greater, "RR");
    benchmark::DoNotOptimize(vsimplex::GlobalSimplexMinimum);
    Evaluations = Dist.Evaluations;
  }
  State.counters["CDF evaluations"] = static_cast<double>(Evaluations);
}
BENCHMARK(BM_NormalFitOfSixLevels);

// The same fit of a distribution built from Text with Codes free, restored
// to its starting parameters before each fit: the plain Logistic, and the
// same shape through the extra layer of a transform, once with the same
// free parameters (the basis's location and scale: the cost of the layer)
// and once with the shift as the location (another path of the search).
// Counter: the final criterion, the same optimum for all three.
void FitOfSixLevels(benchmark::State& State, const std::string& Text, const std::string& Codes) {
  StartOnce();
  const VGenRV::RealAr1 Levels{0, 1, 2, 3, 4, 5, 6};
  const VGenRV::IntAr1 Trials{0, 20, 20, 20, 20, 20, 20};
  const VGenRV::IntAr1 Greater{0, 18, 16, 12, 8, 4, 1};
  const VGenRV::RealAr1 Moments{0, 3.5L, 35.0L / 12};
  std::unique_ptr<VGenRV::GenericRV> Dist;
  VDisFStr::InitDistFromString(Dist, Text);
  vsimplex::ParameterSet Start;
  Start.Init(std::string(static_cast<std::size_t>(Dist->NDistParms), 'R'));
  Dist->ParmsToList(Start);
  for (auto _ : State) {
    Start.ReInit();
    Dist->ListToParms(Start);
    Dist->EstimatesFromMoments(2, Moments, Codes);
    Dist->EstimatesFromYNProbitChiSq(6, Levels, Trials, Greater, Codes);
    Dist->EstimatesFromYNProbitLnLike(6, Levels, Trials, Greater, Codes);
    benchmark::DoNotOptimize(vsimplex::GlobalSimplexMinimum);
  }
  State.counters["minus ln likelihood"] = static_cast<double>(vsimplex::GlobalSimplexMinimum);
}

void BM_LogisticFitOfSixLevels(benchmark::State& State) {
  FitOfSixLevels(State, "Logistic(0,1)", "RR");
}
BENCHMARK(BM_LogisticFitOfSixLevels);

void BM_ShiftedLogisticFitOfSixLevels(benchmark::State& State) {
  FitOfSixLevels(State, "Shifted(Logistic(0,1),0)", "RRF");
}
BENCHMARK(BM_ShiftedLogisticFitOfSixLevels);

void BM_ShiftedLogisticShiftFreeFitOfSixLevels(benchmark::State& State) {
  FitOfSixLevels(State, "Shifted(Logistic(0,1),0)", "FRR");
}
BENCHMARK(BM_ShiftedLogisticShiftFreeFitOfSixLevels);

// A t shape given a location and a scale: the df fixed, the transform's
// slope and intercept free. Each CDF of the t is an incomplete beta ratio.
void BM_LinearTransTFitOfSixLevels(benchmark::State& State) {
  FitOfSixLevels(State, "LinearTrans(t(5),1,0)", "FRR");
}
BENCHMARK(BM_LinearTransTFitOfSixLevels);

}  // namespace
