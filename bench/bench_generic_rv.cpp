// The generic routes of a distribution that knows only its density: one CDF
// by numerical integration from the lower bound, and one quantile by
// bisection on that integral. The density is e^-x on [0, 60]. Each iteration
// starts with an empty cache of known integrals, as after an Init, so that it
// measures the integration itself and not a cache lookup; the counters give
// the density evaluations of one iteration.
#include <benchmark/benchmark.h>

#include <cmath>

#include "dists/generic_rv.h"
#include "units/func_obj.h"
#include "units/random.h"
#include "units/simplex.h"

namespace {

using VFloats::Real;

class ExpDensityOnly : public VGenRV::GenericRV {
 public:
  ExpDensityOnly() {
    DistType = VGenRV::Continuous;
    KnownFn[VGenRV::PDFFn] = true;
    LowerBound = 0;
    UpperBound = 60;
    Initialized = true;
  }
  Real PDF(Real X) override {
    ++PDFCalls;
    return (X < LowerBound || X > UpperBound) ? 0 : std::exp(-X);
  }
  long PDFCalls = 0;
};

void StartModules() {
  VFuncObj::Initialize();
  vsimplex::Initialize();
  VGenRV::Initialize();
}

// Times one generic route per iteration, from an empty cache, and counts the
// density evaluations of the last.
void MeasureRoute(benchmark::State& State, Real (*Route)(ExpDensityOnly& RV)) {
  StartModules();
  ExpDensityOnly RV;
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
  MeasureRoute(State, [](ExpDensityOnly& RV) { return RV.CDF(1.5L); });
}
BENCHMARK(BM_GenericCDFByIntegration);

void BM_GenericInverseCDFByBisection(benchmark::State& State) {
  MeasureRoute(State, [](ExpDensityOnly& RV) { return RV.InverseCDF(0.75L); });
}
BENCHMARK(BM_GenericInverseCDFByBisection)->Unit(benchmark::kMillisecond);

}  // namespace
