#include "units/samples.h"

#include <string>

#include "units/dat2str.h"
#include "units/display.h"
#include "units/run_abort.h"

namespace VSamples {

namespace {

// The indicator has room for 200 elements; a larger population would write
// beyond it.
void CheckPopSize(std::int16_t PopSize, std::int16_t SampSize, const char* Routine) {
  if (PopSize > MaxPopSize || SampSize > MaxPopSize) {
    URunAbor::RunAbort(std::string("Population or sample size above ") +
                       UDat2Str::IntToStr(MaxPopSize) + " in " + Routine + ".");
  }
}

}  // namespace

void FirstSample(BooleanArray& Indices, std::int16_t PopSize, std::int16_t SampSize) {
  CheckPopSize(PopSize, SampSize, "FirstSample");
  if (PopSize < SampSize) {
    VDisplay::UCDProblem(VDisplay::ProgrammerError,
                         "Sample size exceeds population size in FirstSample.");
  }
  for (int I = 1; I <= SampSize; ++I) Indices[I] = true;
  for (int I = SampSize + 1; I <= PopSize; ++I) Indices[I] = false;
}

bool NextSample(BooleanArray& Indices, std::int16_t PopSize, std::int16_t SampSize) {
  CheckPopSize(PopSize, SampSize, "NextSample");
  if (PopSize < SampSize) {
    VDisplay::UCDProblem(VDisplay::ProgrammerError,
                         "Sample size exceeds population size in NextSample.");
    return false;
  }
  int LastTrue = PopSize;
  while (LastTrue >= 1 && !Indices[LastTrue]) --LastTrue;
  if (LastTrue < 1) return false;
  if (LastTrue < PopSize) {
    Indices[LastTrue] = false;
    Indices[LastTrue + 1] = true;
    return true;
  }
  // The last element is chosen: find the rightmost chosen element that can
  // move up, counting the chosen ones of the trailing run behind it.
  int NumToMove = 2;
  int L = PopSize - 1;
  while (L > 0 && !(Indices[L] && !Indices[L + 1])) {
    if (Indices[L]) ++NumToMove;
    --L;
  }
  if (L == 0) return false;
  Indices[L] = false;
  for (int I = L + 1; I <= L + NumToMove; ++I) Indices[I] = true;
  for (int I = L + NumToMove + 1; I <= PopSize; ++I) Indices[I] = false;
  return true;
}

}  // namespace VSamples
