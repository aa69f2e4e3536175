// One complete search of Rosenbrock's function from (-1.2, 1) with the
// start-up settings; the counters report the error evaluations and the
// trial points of one search.
#include <benchmark/benchmark.h>

#include <cmath>

#include "units/simplex.h"

namespace {

using VFloats::Real;

class RosenbrockSearch : public vsimplex::SimplexObj {
 public:
  RosenbrockSearch() {
    Silent();
    NParms = 2;
    Parameters[1] = -1.2L;
    Parameters[2] = 1.0L;
  }
  Real Error() override {
    ++Evaluations;
    const Real x = Parameters[1], y = Parameters[2];
    return 100 * (y - x * x) * (y - x * x) + (1 - x) * (1 - x);
  }
  long Evaluations = 0;
};

void BM_RosenbrockSearch(benchmark::State& State) {
  vsimplex::Initialize();
  long Evaluations = 0, Trials = 0;
  for (auto _ : State) {
    RosenbrockSearch Search;
    Search.Search();
    benchmark::DoNotOptimize(Search.BestErr);
    Evaluations = Search.Evaluations;
    Trials = Search.R;
  }
  State.counters["evaluations"] = static_cast<double>(Evaluations);
  State.counters["trials"] = static_cast<double>(Trials);
}
BENCHMARK(BM_RosenbrockSearch)->Unit(benchmark::kMicrosecond);

// The same search with the error behind a parameter set, as the
// estimators evaluate it: both values are unbounded reals.
class RosenbrockThroughList : public RosenbrockSearch {
 public:
  RosenbrockThroughList() { PList.Init("RR"); }
  Real Error() override {
    ++Evaluations;
    PList.RealList[1] = Parameters[1];
    PList.RealList[2] = Parameters[2];
    PList.ReInit();
    const Real x = PList.ParmVaries() ? PList.ListToReal() : 0;
    const Real y = PList.ParmVaries() ? PList.ListToReal() : 0;
    return 100 * (y - x * x) * (y - x * x) + (1 - x) * (1 - x);
  }
};

void BM_RosenbrockSearchThroughParameterSet(benchmark::State& State) {
  vsimplex::Initialize();
  long Evaluations = 0;
  for (auto _ : State) {
    RosenbrockThroughList Search;
    Search.Search();
    benchmark::DoNotOptimize(Search.BestErr);
    Evaluations = Search.Evaluations;
  }
  State.counters["evaluations"] = static_cast<double>(Evaluations);
}
BENCHMARK(BM_RosenbrockSearchThroughParameterSet)->Unit(benchmark::kMicrosecond);

}  // namespace
