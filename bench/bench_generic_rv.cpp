// The generic routes of a distribution that knows only its density: one CDF
// by numerical integration from the lower bound, and one quantile by
// bisection on that integral. The density is e^-x on [0, 60]. Each iteration
// starts with an empty cache of known integrals, as after an Init, so that it
// measures the integration itself and not a cache lookup; the counters give
// the density evaluations of one iteration.
#include <benchmark/benchmark.h>

#include "dists/generic_rv.h"
#include "tests/dists/exp_pdf_only.h"
#include "units/func_obj.h"
#include "units/random.h"
#include "units/simplex.h"

namespace {

using VFloats::Real;

using rvtest::ExpPDFOnly;

void StartModules() {
  VFuncObj::Initialize();
  vsimplex::Initialize();
  VGenRV::Initialize();
}

// Times one generic route per iteration, from an empty cache, and counts the
// density evaluations of the last.
void MeasureRoute(benchmark::State& State, Real (*Route)(ExpPDFOnly& RV)) {
  StartModules();
  ExpPDFOnly RV;
  long Calls = 0;
  for (auto _ : State) {
    RV.KnownNew();
    RV.PDFCalls = 0;
    benchmark::DoNotOptimize(Route(RV));
    Calls = RV.PDFCalls;
  }
  State.counters["pdf_calls"] = static_cast<double>(Calls);
}

void BM_GenericCDFByIntegration(benchmark::State& State) {
  MeasureRoute(State, [](ExpPDFOnly& RV) { return RV.CDF(1.5L); });
}
BENCHMARK(BM_GenericCDFByIntegration);

void BM_GenericInverseCDFByBisection(benchmark::State& State) {
  MeasureRoute(State, [](ExpPDFOnly& RV) { return RV.InverseCDF(0.75L); });
}
BENCHMARK(BM_GenericInverseCDFByBisection)->Unit(benchmark::kMillisecond);

}  // namespace
