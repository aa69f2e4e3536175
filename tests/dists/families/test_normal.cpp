#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "dists/dist_base.h"
#include "dists/families/normal.h"
#include "one_family_fixture.h"
#include "units/display.h"
#include "units/floats.h"
#include "units/random.h"

namespace {

using VCatalogue::NormalRV;
using VFloats::Real;

class Normal : public onefamily::OneFamilyTest {};

// Phi(x) from Abramowitz and Stegun, Table 26.1, with more digits and the
// far tail from SciPy 1.10 (scipy.stats.norm.cdf). AS 66 is accurate to
// about 1e-9 absolute (well below in practice); the tail is also checked
// relative to its size.
TEST_F(Normal, CDFAgreesWithPublishedTables) {
  const struct {
    Real X, Phi;
  } Table[] = {
      {-5, 2.866515718791933e-07L}, {-3, 0.0013498980316300933L}, {-1.5, 0.06680720126885807L},
      {-0.5, 0.3085375387259869L},  {0.25, 0.5987063256829237L},  {1, 0.8413447460685429L},
      {1.28, 0.8997274320455579L},  {1.3, 0.9031995154143897L},   {1.96, 0.9750021048517795L},
      {2, 0.9772498680518208L},     {3, 0.9986501019683699L},     {4, 0.9999683287581669L},
      {6.5, 0.99999999995984L},
  };
  NormalRV Std;
  Std.Init(0, 1);
  NormalRV Shifted;
  Shifted.Init(10, 2.5L);
  for (const auto& Row : Table) {
    SCOPED_TRACE(static_cast<double>(Row.X));
    EXPECT_NEAR(Std.CDF(Row.X), Row.Phi, 1e-9L);
    EXPECT_NEAR(Shifted.CDF(10 + 2.5L * Row.X), Row.Phi, 1e-9L);
    if (Row.X < 0) {
      EXPECT_NEAR(Std.CDF(Row.X) / Row.Phi, 1, 1e-8L);
    }
  }
}

TEST_F(Normal, CDFIsExactAtTheMeanAndBeyondSevenStandardDeviations) {
  NormalRV N;
  N.Init(3, 2);
  EXPECT_EQ(N.CDF(3), 0.5L);
  EXPECT_EQ(N.CDF(3 + 7.5L * 2), 1);
  EXPECT_EQ(N.CDF(3 - 7.5L * 2), 0);
  EXPECT_EQ(N.CDF(N.LowerBound), 0);
  EXPECT_EQ(N.CDF(N.UpperBound), 1);
  // Just inside 7 standard deviations the tail is still there.
  EXPECT_LT(N.CDF(3 + 6.9L * 2), 1);
  EXPECT_GT(N.CDF(3 - 6.9L * 2), 0);
}

TEST_F(Normal, PDFInsideAndOutsideTheSupport) {
  NormalRV N;
  N.Init(1, 2);
  // 1/(2 sqrt(2 pi)) and its value one standard deviation out.
  EXPECT_NEAR(N.PDF(1), 0.3989422804014327L / 2, 1e-16L);
  EXPECT_NEAR(N.PDF(3), 0.24197072451914337L / 2, 1e-16L);
  EXPECT_NEAR(N.PDF(-1), 0.24197072451914337L / 2, 1e-16L);
  EXPECT_GT(N.PDF(N.UpperBound), 0);
  EXPECT_GT(N.PDF(N.LowerBound), 0);
  EXPECT_EQ(N.PDF(N.UpperBound * (1 + 1e-15L)), 0);
  EXPECT_EQ(N.PDF(std::nextafter(N.LowerBound, -1e9L)), 0);
}

// The quantile is the rational approximation of Abramowitz and Stegun
// 26.2.23 (error below 4.5e-4 in z), not the exact inverse. Expected values
// of the formula itself were computed independently in Python from the
// published coefficients; exact quantiles from SciPy's norm.ppf.
TEST_F(Normal, InverseCDFIsTheAbramowitzStegunApproximation) {
  const struct {
    Real P, Formula, Exact;
  } Table[] = {
      {0.025L, -1.96039491692534L, -1.9599639845400545L},
      {0.975L, 1.9603949169253396L, 1.959963984540054L},
      {0.1L, -1.281728756502709L, -1.2815515655446004L},
      {0.3L, -0.5240018703826799L, -0.5244005127080409L},
      {0.9L, 1.281728756502709L, 1.2815515655446004L},
      {1e-6L, -4.7532584578526205L, -4.753424308822899L},
  };
  NormalRV N;
  N.Init(2, 3);
  for (const auto& Row : Table) {
    SCOPED_TRACE(static_cast<double>(Row.P));
    const Real Z = (N.InverseCDF(Row.P) - 2) / 3;
    EXPECT_NEAR(Z, Row.Formula, 1e-12L);
    EXPECT_NEAR(Z, Row.Exact, 4.5e-4L);
  }
  // Distinguishes the approximation from an exact or refined inverse.
  EXPECT_GT(std::fabs((N.InverseCDF(0.025L) - 2) / 3 - -1.9599639845400545L), 4e-4L);
  EXPECT_EQ(N.InverseCDF(0.5L), 2);
  EXPECT_EQ(N.InverseCDF(0), N.InverseCDF(1e-6L));
  EXPECT_NEAR(N.InverseCDF(1), 2 + 3 * 4.7532584578526205L, 1e-9L);
  EXPECT_EQ(VDisplay::UCDResult, VDisplay::OK);

  // The approximation's documented bound holds across (0, 1).
  NormalRV Std;
  Std.Init(0, 1);
  for (int I = 1; I < 1000; ++I) {
    const Real P = I / 1000.0L;
    Real Exact = 0;
    {
      // Exact quantile by bisection on AS 66 (itself within 1e-9).
      Real Lo = -8, Hi = 8;
      for (int K = 0; K < 80; ++K) {
        const Real Mid = (Lo + Hi) / 2;
        (Std.CDF(Mid) < P ? Lo : Hi) = Mid;
      }
      Exact = (Lo + Hi) / 2;
    }
    EXPECT_NEAR(Std.InverseCDF(P), Exact, 4.5e-4L) << "p = " << static_cast<double>(P);
  }
}

TEST_F(Normal, InverseCDFReportsAnIllegalProbability) {
  NormalRV N;
  N.Init(0, 1);
  for (const Real P : {-0.1L, 1.5L}) {
    Out.ClearOutput();
    VDisplay::UCDResult = VDisplay::OK;
    EXPECT_TRUE(std::isnan(N.InverseCDF(P)));
    EXPECT_EQ(VDisplay::UCDResult, VDisplay::IllegalProbability);
    EXPECT_EQ(Out.Output(), "   Warning:  Illegal probability requested from Normal.InverseCDF\n");
  }
}

TEST_F(Normal, MomentsAndGeneratingFunction) {
  NormalRV N;
  N.Init(1, 2);
  EXPECT_EQ(N.Mean(), 1);
  EXPECT_EQ(N.Variance(), 4);
  EXPECT_EQ(N.RawSkewness(), 0);
  EXPECT_EQ(N.Kurtosis(), 3);
  EXPECT_EQ(N.RawMoment(0), 1);
  EXPECT_EQ(N.RawMoment(1), 1);
  EXPECT_EQ(N.RawMoment(2), 5);
  EXPECT_EQ(N.CenMoment(0), 1);
  EXPECT_EQ(N.CenMoment(2), 4);
  EXPECT_EQ(N.CenMoment(4), 48);
  for (const std::int16_t Odd : {1, 3, 5, -1, -3}) EXPECT_EQ(N.CenMoment(Odd), 0) << Odd;
  // By numerical integration: E X^3 = mu^3 + 3 mu sigma^2, E (X-mu)^6 = 15 sigma^6.
  EXPECT_NEAR(N.RawMoment(3), 13, 1e-6L);
  EXPECT_NEAR(N.CenMoment(6), 960, 1e-4L);
  // exp(theta mu + theta^2 sigma^2 / 2)
  EXPECT_NEAR(N.MGF(0.5L), std::exp(0.5L + 0.5L), 1e-15L);
  EXPECT_NEAR(N.MGF(-1), std::exp(-1 + 2.0L), 1e-15L);
  EXPECT_EQ(N.MGF(0), 1);
}

TEST_F(Normal, ConstructsUninitializedWithItsOwnSettings) {
  NormalRV N;
  EXPECT_FALSE(N.Initialized);
  EXPECT_EQ(N.StringName.str(), "Normal");
  EXPECT_EQ(N.DistType, VGenRV::Continuous);
  EXPECT_EQ(N.NDistParms, 2);
  EXPECT_EQ(N.DefaultParmCodes, "RR");
  EXPECT_EQ(N.MyParmStore.ParmList, "RR");
  EXPECT_EQ(N.MyZExtreme, 20);
  for (const Real Precision :
       {N.IntegralPrecisAbs, N.IntegralPrecisRel, N.InversePrecisP, N.InversePrecisX}) {
    EXPECT_EQ(Precision, 1e-8L);
  }
  const std::vector<VGenRV::FunctionType> Known = {
      VGenRV::RandomFn, VGenRV::PDFFn, VGenRV::CDFFn, VGenRV::MGFFn, VGenRV::InverseCDFFn,
      VGenRV::RawMomentFn, VGenRV::CenMomentFn, VGenRV::MeanFn, VGenRV::VarianceFn,
      VGenRV::RawSkewnessFn, VGenRV::KurtosisFn,
      // set by the base for every distribution
      VGenRV::IntegralXtoNxPDFFn, VGenRV::IntegralX_MutoNxPDFFn};
  for (int F = VGenRV::FirstFunction; F <= VGenRV::LastFunction; ++F) {
    const bool Expected = std::find(Known.begin(), Known.end(), F) != Known.end();
    EXPECT_EQ(N.KnownFn[F], Expected) << "function " << F;
  }
}

TEST_F(Normal, InitValidatesNamesAndBounds) {
  NormalRV N;
  N.Init(0, 1);
  EXPECT_TRUE(N.Initialized);
  EXPECT_EQ(N.StringName.str(), "Normal(0,1)");
  EXPECT_EQ(N.LowerBound, -20);
  EXPECT_EQ(N.UpperBound, 20);
  N.Init(0.5L, 1.25L);
  EXPECT_EQ(N.StringName.str(), "Normal(0.5,1.25)");
  EXPECT_EQ(N.LowerBound, 0.5L - 25);
  EXPECT_EQ(N.UpperBound, 0.5L + 25);

  for (const Real BadSigma : {0.0L, -1.0L}) {
    Out.ClearOutput();
    N.Init(7, BadSigma);
    EXPECT_FALSE(N.Initialized);
    EXPECT_EQ(VDisplay::UCDResult, VDisplay::IllegalParms);
    EXPECT_EQ(Out.Output(),
              "   Warning:  Trying to initialize Normal distrib. with negative/zero standard "
              "deviation.\n");
    EXPECT_EQ(N.Mu, 0.5L);  // old parameters kept
    EXPECT_EQ(N.Sigma, 1.25L);
  }
  N.Init(0, 1);
  EXPECT_TRUE(N.Initialized);
  EXPECT_EQ(VDisplay::UCDResult, VDisplay::OK);
  EXPECT_EQ(N.StringName.str(), "Normal(0,1)");
}

TEST_F(Normal, ParameterAccessByIndex) {
  NormalRV N;
  N.Init(3, 4);
  EXPECT_EQ(N.IthParm(1), 3);
  EXPECT_EQ(N.IthParm(2), 4);
  N.ResetParm(1, -2);
  EXPECT_EQ(N.StringName.str(), "Normal(-2,4)");
  N.ResetParm(2, 0.5L);
  EXPECT_EQ(N.StringName.str(), "Normal(-2,0.5)");
  EXPECT_EQ(N.UpperBound, 8);

  Out.ClearOutput();
  EXPECT_TRUE(std::isnan(N.IthParm(3)));
  EXPECT_EQ(VDisplay::UCDResult, VDisplay::ProgrammerError);
  N.ResetParm(0, 9);
  EXPECT_EQ(Out.Output(),
            "   Warning:  Tried to retrieve illegal parameter in Normal\n"
            "   Warning:  Tried to reset illegal parameter of Normal\n");
  EXPECT_EQ(N.Mu, -2);
  EXPECT_EQ(N.Sigma, 0.5L);
  EXPECT_TRUE(N.Initialized);
}

TEST_F(Normal, ParametersTravelThroughASearchList) {
  NormalRV N;
  N.Init(1.5L, 4);
  vsimplex::ParameterSet PS;
  PS.Init("RR");
  PS.ReInit();
  N.ParmsToList(PS);
  EXPECT_EQ(PS.RealList[1], 1.5L);
  EXPECT_EQ(PS.RealList[2], 2);  // sqrt(4 - 0)
  PS.RealList[1] = -1;
  PS.RealList[2] = -3;  // any real maps back above 0
  PS.ReInit();
  N.ListToParms(PS);
  EXPECT_EQ(N.Mu, -1);
  EXPECT_EQ(N.Sigma, 9);
  EXPECT_EQ(N.StringName.str(), "Normal(-1,9)");

  PS.Init("FR");
  PS.ReInit();
  N.ParmsToList(PS);
  EXPECT_EQ(PS.RealList[1], 3);
  PS.RealList[1] = 0.5L;
  PS.ReInit();
  N.ListToParms(PS);
  EXPECT_EQ(N.Mu, -1);  // fixed
  EXPECT_EQ(N.Sigma, 0.25L);
}

// A generator that hands out a fixed list of uniforms and counts them.
class ScriptedRNG : public VRandom::RNG {
 public:
  explicit ScriptedRNG(std::vector<Real> Values) : Script(std::move(Values)) {}
  Real RealRNG() override { return Script.at(Used++); }
  std::vector<Real> Script;
  std::size_t Used = 0;
};

class SwapCurrentRNG {
 public:
  explicit SwapCurrentRNG(VRandom::RNG* G) : Saved(VRandom::CurrentRNG) { VRandom::CurrentRNG = G; }
  ~SwapCurrentRNG() { VRandom::CurrentRNG = Saved; }

 private:
  VRandom::RNG* Saved;
};

TEST_F(Normal, RandomIsThePolarMethodWithExplicitSigns) {
  // Sign, magnitude, sign, magnitude per attempt. The first attempt lands
  // outside the unit circle (s = 1.62), the second on its centre (s = 0):
  // both are drawn again. The third gives x1 = +0.6, x2 = -0.5, s = 0.61,
  // and the result mu + sigma x2 sqrt(-2 ln s / s) = 3 + 2 (-0.63652252...).
  ScriptedRNG G({0.1L, 0.9L, 0.1L, 0.9L, 0.7L, 0, 0.2L, 0, 0.7L, 0.6L, 0.2L, 0.5L});
  SwapCurrentRNG Use(&G);
  NormalRV N;
  N.Init(3, 2);
  EXPECT_NEAR(N.Random(), 1.7269549583454455L, 1e-15L);
  EXPECT_EQ(G.Used, 12u);
}

TEST_F(Normal, RandomRepeatsWithTheSameSeedAndUsesFourUniformsPerAttempt) {
  VRandom::MersenneTwister A, B;
  A.SGenRand_MT19937(2024);
  B.SGenRand_MT19937(2024);
  NormalRV N;
  N.Init(0, 1);
  std::vector<Real> First, Second;
  {
    SwapCurrentRNG Use(&A);
    for (int I = 0; I < 200; ++I) First.push_back(N.Random());
  }
  {
    SwapCurrentRNG Use(&B);
    for (int I = 0; I < 200; ++I) Second.push_back(N.Random());
  }
  EXPECT_EQ(First, Second);

  // Replaying the same uniforms by hand reproduces every value: a multiple
  // of four uniforms per value, discarded attempts included.
  VRandom::MersenneTwister C;
  C.SGenRand_MT19937(2024);
  for (int I = 0; I < 200; ++I) {
    Real Value = 0;
    for (;;) {
      const Real S1 = C.RealRNG(), M1 = C.RealRNG(), S2 = C.RealRNG(), M2 = C.RealRNG();
      const Real X1 = S1 < 0.5L ? -M1 : M1, X2 = S2 < 0.5L ? -M2 : M2;
      const Real S = X1 * X1 + X2 * X2;
      if (S > 0 && S < 1) {
        Value = X2 * std::sqrt(-2 * std::log(S) / S);
        break;
      }
    }
    ASSERT_EQ(First[I], Value) << I;
  }
  // Mean and spread of the sample are those of a standard normal
  // (for 200 values the sample mean has standard error 0.07).
  Real Sum = 0, SumSq = 0;
  for (const Real V : First) {
    Sum += V;
    SumSq += V * V;
  }
  EXPECT_NEAR(Sum / 200, 0, 0.25L);
  EXPECT_NEAR(SumSq / 200, 1, 0.3L);
}

TEST_F(Normal, FactoryChecksItsArguments) {
  const auto Parsed = [](std::string Text) {
    VParse::ParsedCommandType PC;
    EXPECT_TRUE(VParse::CommandParser(Text, PC));
    return PC;
  };
  {
    std::unique_ptr<VGenRV::GenericRV> RV;
    auto PC = Parsed("Normal(0.5,1.25)");
    VCatalogue::NormalDF(RV, PC);
    ASSERT_NE(RV, nullptr);
    EXPECT_TRUE(RV->Initialized);
    EXPECT_EQ(RV->StringName.str(), "Normal(0.5,1.25)");
    EXPECT_EQ(VDisplay::UCDResult, VDisplay::OK);
  }
  for (const std::string Text : {"Normal(1)", "Normal(1,2,3)", "Normal"}) {
    SCOPED_TRACE(Text);
    Out.ClearOutput();
    std::unique_ptr<VGenRV::GenericRV> RV;
    auto PC = Parsed(Text);
    VCatalogue::NormalDF(RV, PC);
    EXPECT_EQ(RV, nullptr);
    EXPECT_EQ(VDisplay::UCDResult, VDisplay::WrongNumberParms);
    EXPECT_EQ(Out.Output(), "   Warning:  Normal distribution requires 2 parameters.\n");
  }
  {
    // Illegal values: the object is returned, uninitialized.
    std::unique_ptr<VGenRV::GenericRV> RV;
    auto PC = Parsed("Normal(0,-1)");
    VCatalogue::NormalDF(RV, PC);
    ASSERT_NE(RV, nullptr);
    EXPECT_FALSE(RV->Initialized);
    EXPECT_EQ(VDisplay::UCDResult, VDisplay::IllegalParms);
  }
  {
    // A word where a number belongs is refused, not read as 0.
    Out.ClearOutput();
    std::unique_ptr<VGenRV::GenericRV> RV;
    auto PC = Parsed("Normal(O,1)");
    VCatalogue::NormalDF(RV, PC);
    EXPECT_EQ(RV, nullptr);
    EXPECT_EQ(VDisplay::UCDResult, VDisplay::UnrecognizedParms);
    EXPECT_EQ(Out.Output(), "   Warning:  Normal distribution parameter 1 is not a number: O\n");
  }
  std::unique_ptr<VGenRV::GenericRV> Made;
  VCatalogue::NormalCF(Made);
  ASSERT_NE(Made, nullptr);
  EXPECT_FALSE(Made->Initialized);
  EXPECT_EQ(Made->StringName.str(), "Normal");
}

TEST_F(Normal, StartUpRegistersTheFamilyAndTheSharedInstance) {
  VInfStru::DistDB.Construct();
  VCatalogue::StartUpNormal();
  ASSERT_EQ(VInfStru::DistDB.NStored(), 1);
  const auto& Entry = VInfStru::DistDB.StoredDist(1);
  EXPECT_EQ(Entry.Name, "Normal");
  EXPECT_EQ(Entry.NParms, 2);
  EXPECT_EQ(Entry.ParmName, "Mu,Sigma");
  EXPECT_EQ(std::string(Entry.ParmTypes.begin() + 1, Entry.ParmTypes.end()), "RRUUUUUUUU");
  EXPECT_EQ(Entry.DistFactory, &VCatalogue::NormalDF);
  EXPECT_EQ(Entry.DistCons, &VCatalogue::NormalCF);
  ASSERT_NE(VCatalogue::Standard_Normal, nullptr);
  EXPECT_TRUE(VCatalogue::Standard_Normal->Initialized);
  EXPECT_EQ(VCatalogue::Standard_Normal->StringName.str(), "Normal(0,1)");
  EXPECT_EQ(VCatalogue::ZExtreme, 20);
  VInfStru::DistDB.Construct();
}

}  // namespace
