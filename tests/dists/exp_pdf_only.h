#pragma once
// The standard exponential, e^-x on [0, 60], known only by its density, so
// that every other operation comes from the generic code of GenericRV. It
// counts its density evaluations. Shared by the tests and the benchmarks, so
// it needs nothing of GoogleTest.

#include <cmath>

#include "dists/generic_rv.h"

namespace rvtest {

class ExpPDFOnly : public VGenRV::GenericRV {
 public:
  ExpPDFOnly() {
    DistType = VGenRV::Continuous;
    KnownFn[VGenRV::PDFFn] = true;
    LowerBound = 0;
    UpperBound = 60;
    Initialized = true;
  }
  VFloats::Real PDF(VFloats::Real X) override {
    ++PDFCalls;
    return (X < LowerBound || X > UpperBound) ? 0 : std::exp(-X);
  }
  long PDFCalls = 0;
};

}  // namespace rvtest
