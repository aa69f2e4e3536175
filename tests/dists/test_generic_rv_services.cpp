// The services every distribution inherits beside its functions: function
// requests by type, bins, generator checks and the character plot. Expected
// values are hand calculations on the standard exponential (density e^-x)
// and on three equally likely values 1, 2, 3.

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "dists/generic_rv.h"
#include "rv_test_support.h"
#include "units/console.h"

namespace rvtest {
namespace {

using VGenRV::ParmArray;

class ServicesTest : public RVTest {};

ParmArray Args(std::initializer_list<Real> Values) {
  ParmArray P{};
  int I = 0;
  for (const Real V : Values) P[I++] = V;
  return P;
}

TEST_F(ServicesTest, FunctionRequestsReadTheirArgumentsFromTheArray) {
  ExpPDFOnly RV;
  struct Case {
    VGenRV::FunctionType Fn;
    ParmArray Parm;
    Real Expected, Tol;
  };
  const Case Cases[] = {
      {VGenRV::PDFFn, Args({1, 2}), std::exp(-2.0L), 1e-18},
      {VGenRV::CDFFn, Args({1, 1}), 1 - std::exp(-1.0L), 1e-7},
      {VGenRV::MeanFn, Args({0}), 1, 1e-6},
      {VGenRV::RawMomentFn, Args({1, 2.5}), 2, 1e-6},   // 2.5 rounds to the even 2
      {VGenRV::RawMomentFn, Args({1, 3.5}), 24, 1e-5},  // 3.5 rounds to 4: 4! = 24
      {VGenRV::LnLikelihoodFn, Args({3, 0.1, 0.2, 0.3}), -0.6L, 1e-15},
      {VGenRV::IntegralXtoNxPDFFn, Args({3, 0, 1, 0}), 1 - std::exp(-1.0L), 1e-7},
      {VGenRV::MinimumFn, Args({0}), 0, 0},
      {VGenRV::MaximumFn, Args({0}), 60, 0},
      {VGenRV::PDFBinFn, Args({2, 1, 1}), std::exp(-1.0L) - std::exp(-2.0L), 1e-7},
  };
  for (Case C : Cases) {
    EXPECT_NEAR(RV.ResultFromFuncType(C.Fn, C.Parm), C.Expected, C.Tol) << C.Fn;
  }
}

TEST_F(ServicesTest, ChiSquareRequestTakesBinsFromAlternatingArguments) {
  UniformCDFOnly RV(0, 1);
  // B0, O1, B1, O2, B2: two bins [0, 0.5], (0.5, 1] with proportions 0.3, 0.7.
  ParmArray Two = Args({5, 0, 0.3, 0.5, 0.7, 1});
  EXPECT_NEAR(RV.ResultFromFuncType(VGenRV::GofFChiSqFn, Two), 2 * 0.04L / 0.5L, 1e-15);
  // Seven arguments: three bins.
  ParmArray Three = Args({7, 0, 0.25, 0.25, 0.25, 0.5, 0.5, 1});
  EXPECT_NEAR(RV.ResultFromFuncType(VGenRV::GofFChiSqFn, Three), 0, 1e-15);
}

TEST_F(ServicesTest, ProbitRequestUnpacksLevelsTrialsAndCounts) {
  UniformCDFOnly RV(0, 1);
  // N = 2 levels at 0.2 and 0.6, 10 trials each, 8 and 4 not successes.
  ParmArray P = Args({7, 2, 0.2, 0.6, 10, 10, 8, 4});
  const Real Expected =
      2 * std::log(0.2L) + 8 * std::log(0.8L) + 6 * std::log(0.6L) + 4 * std::log(0.4L);
  EXPECT_NEAR(RV.ResultFromFuncType(VGenRV::YNProbitLnLikelihoodFn, P), Expected, 1e-12);
}

TEST_F(ServicesTest, UnlocatedFunctionRequestsReportAndGiveUnknown) {
  ExpPDFOnly RV;
  for (const auto Fn : {VGenRV::FirstFunction, VGenRV::ConditionalCenMomentFn,
                        VGenRV::MAFCProbitLnLikelihoodFn, VGenRV::LastFunction}) {
    ParmArray P = Args({1, 1});
    EXPECT_EQ(RV.ResultFromFuncType(Fn, P), VFloats::Unknown) << Fn;
  }
  EXPECT_TRUE(Reported("GenericRV.ResultFromFuncType cannot located requested function."));
}

TEST_F(ServicesTest, ContinuousBins) {
  ExpPDFOnly RV;
  RV.MakeBinSet(0, VGenRV::BinsEqualInP);
  ASSERT_EQ(RV.NStoredBins, 1);
  EXPECT_EQ(RV.BinMax[0], 0);
  EXPECT_EQ(RV.BinMax[1], 60);
  RV.MakeBinSet(RV.DefaultTargetNBins, RV.DefaultBinType);
  ASSERT_EQ(RV.NStoredBins, 6);
  for (int I = 1; I <= 5; ++I) {
    EXPECT_NEAR(RV.BinMax[I], -std::log(1 - I / 6.0L), 2e-5) << I;
  }
  RV.DeallocateBins();
  EXPECT_FALSE(RV.BinsAllocated);
}

TEST_F(ServicesTest, DiscreteBinsLieOnOrBetweenTheValues) {
  ThreeValues RV;
  RV.XTolerance = 0.25;
  RV.MakeBinSet(6, 3);  // equal in P, edges on values
  ASSERT_LE(RV.NStoredBins, 3);
  EXPECT_EQ(RV.BinMax[RV.NStoredBins], 3.25);
  for (int I = 1; I < RV.NStoredBins; ++I) {
    EXPECT_EQ(RV.BinMax[I], std::round(RV.BinMax[I])) << I;
  }
  RV.MakeBinSet(6, 5);  // equal in P, edges halfway between values
  for (int I = 1; I < RV.NStoredBins; ++I) {
    EXPECT_EQ(RV.BinMax[I] - std::floor(RV.BinMax[I]), 0.5) << I;
  }
  RV.MakeBinSet(6, 1);
  EXPECT_EQ(RV.BinMax[RV.NStoredBins], 3 + 0.005L + 0.25);
}

TEST_F(ServicesTest, GeneratorChecksCountAndBin) {
  class ExpBoth : public ExpInverseOnly {
   public:
    ExpBoth() { KnownFn[VGenRV::CDFFn] = true; }
    Real CDF(Real X) override { return X <= 0 ? 0 : X >= 60 ? 1 : -std::expm1(-X); }
  } Both;
  UseFixedRNG Fixed(0.5L);  // every draw is ln 2, in bin 3 of the six
  Real Mn = 0, SD = 0, ChiSq = 0;
  std::int32_t Low = 0, High = 0;
  Both.RNGBinsCheck(12, Mn, SD, ChiSq, Low, High, false);
  EXPECT_NEAR(Mn, std::log(2.0L), 1e-15);
  EXPECT_EQ(SD, 0);  // equal draws: the rounding under the root is guarded
  // Expected 2 per bin; observed 12 in the third bin, 0 elsewhere.
  EXPECT_NEAR(ChiSq, 5 * 2 + 100.0L / 2, 1e-3);
  EXPECT_EQ(Low + High, 0);
  Real Min = 0, Max = 0;
  Both.RNGBoundsCheck(3, Mn, SD, Min, Max, Low, High);
  EXPECT_EQ(Min, Max);
}

TEST_F(ServicesTest, ConstantFunctionPlotsOnTheTopLine) {
  UniformCDFOnly RV(0, 1);
  VGenRV::CurrentPlotType = VGenRV::AsciiPlots;
  VDisplay::RespCue = "";
  Console::Capture Screen;
  RV.PlotFunction(VGenRV::CDFFn, 2, 3);  // CDF is 1 all the way
  std::istringstream Lines(Screen.Output());
  std::vector<std::string> Plot;
  for (std::string L; std::getline(Lines, L);) Plot.push_back(L);
  ASSERT_EQ(Plot.size(), 19u);
  EXPECT_EQ(Plot[0].substr(10, 60), std::string(60, '*'));  // line 19
  EXPECT_EQ(Plot[0].substr(0, 9), "        1");
  EXPECT_EQ(Plot[16].substr(0, 9), std::string(9, ' '));  // line 3: no label
  EXPECT_EQ(Plot[17].substr(10, 60), std::string(60, '_'));
  EXPECT_EQ(Plot[18].substr(10, 1), "2");
  EXPECT_EQ(Plot[18].back(), '3');
}

TEST_F(ServicesTest, PlotAndBinsWriteRefusals) {
  ExpPDFOnly RV;
  RV.PlotFunction(VGenRV::PDFFn, 1, 1);
  EXPECT_TRUE(Reported("Upper bound fails to exceed lower bound."));
  RV.BinsWrite("bins.txt");
  EXPECT_TRUE(Reported("BinsWrite only defined for bin-type approximations."));
}

}  // namespace
}  // namespace rvtest
