#pragma once
// Test-only distributions that supply a single route (only a density, only
// a distribution function, only a quantile function, or a few discrete
// values), so that every other operation comes from the generic code of
// GenericRV; and a fixture that starts the modules the generic code uses and
// collects the problem reports instead of printing them.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "dists/generic_rv.h"
#include "tests/dists/exp_pdf_only.h"
#include "units/dat2str.h"
#include "units/display.h"
#include "units/func_obj.h"
#include "units/random.h"
#include "units/simplex.h"

namespace rvtest {

using VFloats::Real;
using VGenRV::GenericRV;

// The same distribution known only by its distribution function.
class ExpCDFOnly : public GenericRV {
 public:
  ExpCDFOnly() {
    DistType = VGenRV::Continuous;
    KnownFn[VGenRV::CDFFn] = true;
    LowerBound = 0;
    UpperBound = 60;
    Initialized = true;
  }
  Real CDF(Real X) override {
    if (X <= LowerBound) return 0;
    if (X >= UpperBound) return 1;
    return -std::expm1(-X);
  }
};

// The same distribution known only by its quantile function.
class ExpInverseOnly : public GenericRV {
 public:
  ExpInverseOnly() {
    DistType = VGenRV::Continuous;
    KnownFn[VGenRV::InverseCDFFn] = true;
    LowerBound = 0;
    UpperBound = 60;
    Initialized = true;
  }
  Real InverseCDF(Real P) override { return -std::log1p(-P); }
};

// Uniform on [Lo, Hi], known only by its CDF; counts the CDF evaluations.
class UniformCDFOnly : public GenericRV {
 public:
  UniformCDFOnly(Real Lo, Real Hi) {
    DistType = VGenRV::Continuous;
    KnownFn[VGenRV::CDFFn] = true;
    LowerBound = Lo;
    UpperBound = Hi;
    Initialized = true;
  }
  Real CDF(Real X) override {
    ++CDFCalls;
    if (X <= LowerBound) return 0;
    if (X >= UpperBound) return 1;
    return (X - LowerBound) / (UpperBound - LowerBound);
  }
  long CDFCalls = 0;
};

// Discrete values 1, 2, 3 with probability Mass each. A walk past the last
// value is a fault of the generic code and fails the test.
class ThreeValues : public GenericRV {
 public:
  explicit ThreeValues(Real mass = 1.0L / 3) : Mass(mass) {
    DistType = VGenRV::Discrete;
    KnownFn[VGenRV::PDFFn] = true;
    NValues = 3;
    LowerBound = 1;
    UpperBound = 3;
    Initialized = true;
  }
  Real IthValue(std::int32_t I) override {
    if (I < 1 || I > NValues) {
      ADD_FAILURE() << "IthValue(" << I << ") asked beyond the values";
      return 1e30L;
    }
    return static_cast<Real>(I);
  }
  Real PDF(Real X) override { return (X == 1 || X == 2 || X == 3) ? Mass : 0; }
  bool LegalValue(Real X) override { return X == 1 || X == 2 || X == 3; }
  Real NearestLegal(Real X) override { return std::fmin(3, std::fmax(1, std::round(X))); }
  Real Mass;
};

// Known only by its mean, 3, and its variance, 2.
class MeanVar : public GenericRV {
 public:
  MeanVar() {
    KnownFn[VGenRV::MeanFn] = true;
    KnownFn[VGenRV::VarianceFn] = true;
  }
  Real Mean() override { return 3; }
  Real Variance() override { return 2; }
};

// A generator that always returns the same uniform number.
class FixedRNG : public VRandom::RNG {
 public:
  explicit FixedRNG(Real u) : U(u) {}
  Real RealRNG() override { return U; }
  Real U;
};

// Makes a fixed generator current for the lifetime of the object.
class UseFixedRNG {
 public:
  explicit UseFixedRNG(Real U) : Fixed(U), Saved(VRandom::CurrentRNG) {
    VRandom::CurrentRNG = &Fixed;
  }
  ~UseFixedRNG() { VRandom::CurrentRNG = Saved; }

 private:
  FixedRNG Fixed;
  VRandom::RNG* Saved;
};

// Starts the modules that the generic code reads and collects the problem
// reports so that a test can look for a message.
class RVTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (VRandom::CurrentRNG == nullptr) VRandom::Initialize();
    VFuncObj::Initialize();
    vsimplex::Initialize();
    VGenRV::Initialize();
    VDisplay::InitVDisplay();
    VDisplay::HoldProblemReports = true;
    VDisplay::UCDResult = VDisplay::OK;
  }
  void TearDown() override { VDisplay::InitVDisplay(); }
  static bool Reported(const std::string& Message) {
    for (int I = 1; I <= VDisplay::NProblemsFound; ++I) {
      if (VDisplay::ProblemString[I] == Message) return true;
    }
    return false;
  }
  static int NReports() { return VDisplay::NProblemsFound; }
  static void ClearReports() { VDisplay::NProblemsFound = 0; }
};

}  // namespace rvtest
