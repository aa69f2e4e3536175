// One uniform draw of each generator: the cost that every simulated
// observation of the bootstrap and every random start point pays.
#include <benchmark/benchmark.h>

#include "units/random.h"

namespace {

void BM_MersenneTwisterRealRNG(benchmark::State& State) {
  VRandom::MersenneTwister Generator;
  for (auto _ : State) benchmark::DoNotOptimize(Generator.RealRNG());
}
BENCHMARK(BM_MersenneTwisterRealRNG);

void BM_LinearCongruentialRealRNG(benchmark::State& State) {
  VRandom::LinearCongruential Generator;
  for (auto _ : State) benchmark::DoNotOptimize(Generator.RealRNG());
}
BENCHMARK(BM_LinearCongruentialRealRNG);

// The draw as consumers make it: through CurrentRNG's virtual call.
void BM_CurrentRNGRandomUniformInt(benchmark::State& State) {
  VRandom::MersenneTwister Generator;
  VRandom::CurrentRNG = &Generator;
  for (auto _ : State) benchmark::DoNotOptimize(VRandom::RandomUniformInt(1, 1000));
  VRandom::CurrentRNG = nullptr;
}
BENCHMARK(BM_CurrentRNGRandomUniformInt);

}  // namespace
