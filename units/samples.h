#pragma once
// VSamples: all subsets of a given size of {1..PopSize}, one after another,
// in lexicographic order of their sorted elements.

#include <array>
#include <cstdint>

namespace VSamples {

inline constexpr std::int16_t MaxPopSize = 200;

// Indicator of a subset: element I (1..200) is true when I is chosen;
// element 0 is unused.
using BooleanArray = std::array<bool, MaxPopSize + 1>;

// The first subset {1..SampSize}. A sample larger than the population is
// reported (ProgrammerError) and the array is filled as far as SampSize.
void FirstSample(BooleanArray& Indices, std::int16_t PopSize, std::int16_t SampSize);

// Advances to the next subset; false when there is none (the last subset
// then stays in place) or when the sample is larger than the population
// (reported as ProgrammerError).
bool NextSample(BooleanArray& Indices, std::int16_t PopSize, std::int16_t SampSize);

}  // namespace VSamples
