#pragma once
// Support for the tests of the catalogue families: a fixture that starts the
// whole program once (modules, registries and shared instances, as main
// does) and collects problem reports instead of printing them, a builder of
// distributions from their text form, and an independent adaptive Simpson
// quadrature for checks that must not rely on the library's integrator.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "dists/dist_base.h"
#include "dists/dist_from_string.h"
#include "dists/generic_rv.h"
#include "dists/register_all.h"
#include "units/display.h"
#include "units/floats.h"
#include "units/parse.h"

namespace familytest {

using VFloats::Real;
using VGenRV::GenericRV;

// Starts every module once per test binary, then holds problem reports.
class FamilyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (VInfStru::DistDB.FindMatch("Uniform", true) < 0) {
      static char Name[] = "test_dists";
      static char* Args[] = {Name, nullptr};
      ogivex::StartUp(1, Args);
    }
    VDisplay::InitVDisplay();
    VDisplay::HoldProblemReports = true;
    VDisplay::UCDResult = VDisplay::OK;
  }
  void TearDown() override { VDisplay::InitVDisplay(); }

  // The distribution that Text names, built through the registry; fails the
  // test when it cannot be built.
  static std::unique_ptr<GenericRV> Make(const std::string& Text) {
    std::unique_ptr<GenericRV> D;
    const bool Built = VDisFStr::DistributionFromString(D, Text);
    EXPECT_TRUE(Built) << Text;
    EXPECT_TRUE(D != nullptr && D->Initialized) << Text;
    return D;
  }
  static bool Reported(const std::string& Message) {
    for (int I = 1; I <= VDisplay::NProblemsFound; ++I) {
      if (VDisplay::ProblemString[I] == Message) return true;
    }
    return false;
  }
  static void ClearReports() {
    VDisplay::NProblemsFound = 0;
    VDisplay::UCDResult = VDisplay::OK;
  }
  // Text parses but builds no usable distribution, and Message is among the
  // problems reported.
  static void ExpectTextFails(const std::string& Text, const std::string& Message) {
    SCOPED_TRACE(Text);
    std::unique_ptr<GenericRV> D;
    VParse::ParsedCommandType PC;
    std::string S = Text;
    ASSERT_TRUE(VParse::CommandParser(S, PC));
    EXPECT_FALSE(VDisFStr::DistributionFromParsedCommand(D, PC));
    EXPECT_TRUE(D == nullptr || !D->Initialized);
    EXPECT_TRUE(Reported(Message))
        << "expected: " << Message << "\nfirst report: " << VDisplay::ProblemString[1];
    ClearReports();
  }
};

// Adaptive Simpson quadrature of F over [A, B] to about Tol absolute.
inline Real SimpsonStep(const std::function<Real(Real)>& F, Real A, Real B, Real FA, Real FM,
                        Real FB, Real Whole, Real Tol, int Depth) {
  const Real M = (A + B) / 2;
  const Real LM = (A + M) / 2;
  const Real RM = (M + B) / 2;
  const Real FLM = F(LM);
  const Real FRM = F(RM);
  const Real Left = (M - A) / 6 * (FA + 4 * FLM + FM);
  const Real Right = (B - M) / 6 * (FM + 4 * FRM + FB);
  if (Depth <= 0 || std::fabs(Left + Right - Whole) <= 15 * Tol) {
    return Left + Right + (Left + Right - Whole) / 15;
  }
  return SimpsonStep(F, A, M, FA, FLM, FM, Left, Tol / 2, Depth - 1) +
         SimpsonStep(F, M, B, FM, FRM, FB, Right, Tol / 2, Depth - 1);
}

inline Real Quadrature(const std::function<Real(Real)>& F, Real A, Real B, Real Tol = 1e-12L) {
  if (B <= A) return 0;
  // Start from 16 panels so that narrow features are not stepped over.
  Real Sum = 0;
  const int Panels = 16;
  for (int I = 0; I < Panels; ++I) {
    const Real L = A + (B - A) * I / Panels;
    const Real R = A + (B - A) * (I + 1) / Panels;
    const Real FL = F(L);
    const Real FR = F(R);
    const Real FM = F((L + R) / 2);
    Sum += SimpsonStep(F, L, R, FL, FM, FR, (R - L) / 6 * (FL + 4 * FM + FR), Tol / Panels, 40);
  }
  return Sum;
}

}  // namespace familytest
