/*
 * Tests the chi-square family: distribution function and density against reference values, the
 * two-degrees-of-freedom exponential case, reuse of one object across Init calls, the support
 * bounds picked per df, refusal of df <= 0, moments and the generating function, and then
 * construction, parameter lists, the factory and registration. Several checks read the shared
 * status VDisplay::UCDResult and the warnings captured by the fixture's Out, so Out.ClearOutput
 * comes before each step whose exact warning text is compared.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "dists/families/chi_square.h"
#include "dists/dist_base.h"
#include "one_family_fixture.h"
#include "units/display.h"
#include "units/floats.h"

namespace {

using VCatalogue::ChiSquareRV;
using VFloats::Real;

class ChiSquare : public onefamily::OneFamilyTest {};

// Reference values from SciPy 1.10 (scipy.stats.chi2). The CDF is the
// incomplete gamma ratio of AS 32 (accuracy 1e-7); the density goes through
// the Lanczos gamma function (about 1e-10 relative).
TEST_F(ChiSquare, DistributionFunctionAndDensityAgreeWithReferenceValues) {
  const struct {
    Real DF, X, CDF, PDF;
  } Table[] = {
      {1, 3.841458820694124L, 0.95L, 0.02981946110542984L},
      {3, 7.814727903251178L, 0.95L, 0.02240889251063437L},
      {3, 1, 0.19874804309879915L, 0.2419707245191434L},
      {5, 2, 0.15085496391539038L, 0.1383691658068649L},
      {10, 15, 0.8679381437122794L, 0.03645819822751832L},
      {2.5L, 1.7L, 0.46184165794814164L, 0.2263879685499184L},
      {0.5L, 0.1L, 0.5165553208304657L, 1.2406426356271536L},
      {30, 25, 0.2749681158193996L, 0.04859827011828983L},
      {100, 120, 0.9155933189063082L, 0.009696332303450699L},
  };
  ChiSquareRV C;
  for (const auto& Row : Table) {
    SCOPED_TRACE("df " + std::to_string(static_cast<double>(Row.DF)) + ", x " +
                 std::to_string(static_cast<double>(Row.X)));
    C.Init(Row.DF);
    ASSERT_TRUE(C.Initialized);
    // The absolute 1e-7 matches the stated accuracy of the CDF reference.
    EXPECT_NEAR(C.CDF(Row.X), Row.CDF, 1e-7L);
    // The density is compared as a ratio because the table spans 0.0097 to 1.24, so one relative
    // bound of 1e-9 fits every row.
    EXPECT_NEAR(C.PDF(Row.X) / Row.PDF, 1, 1e-9L);
  }
}

TEST_F(ChiSquare, TwoDegreesOfFreedomIsAnExponential) {
  ChiSquareRV C;
  C.Init(2);
  for (const Real X : {0.01L, 0.5L, 1.0L, 2.0L, 5.0L, 12.0L, 25.0L}) {
    // For 2 degrees of freedom the CDF is 1 - e^(-x/2); at x = 2 that is 1 - e^-1, about 0.632.
    EXPECT_NEAR(C.CDF(X), 1 - std::exp(-X / 2), 1e-7L) << static_cast<double>(X);
    EXPECT_NEAR(C.PDF(X), std::exp(-X / 2) / 2, 1e-12L) << static_cast<double>(X);
  }
  // Below the support: 0, without a report of a negative argument.
  EXPECT_EQ(C.CDF(0), 0);
  EXPECT_EQ(C.CDF(-3), 0);
  // A CDF below the support must leave the status OK and print nothing.
  EXPECT_EQ(VDisplay::UCDResult, VDisplay::OK);
  EXPECT_EQ(Out.Output(), "");
}

TEST_F(ChiSquare, GoodnessOfFitProbabilityAfterReinitialization) {
  // The analysis run keeps one object and re-initializes it per test.
  ChiSquareRV ChiSqRV;
  ChiSqRV.Init(3);
  // 7.8147... is the 0.95 point for 3 df, so the upper tail is 0.05; switching to 1 df and back
  // checks that each Init replaces the previous state.
  EXPECT_NEAR(1 - ChiSqRV.CDF(7.814727903251178L), 0.05L, 1e-7L);
  ChiSqRV.Init(1);
  EXPECT_NEAR(1 - ChiSqRV.CDF(3.841458820694124L), 0.05L, 1e-7L);
  ChiSqRV.Init(3);
  // 1 - 0.19874804309879915 from the table row (df 3, x 1) gives 0.8012519569012009.
  EXPECT_NEAR(1 - ChiSqRV.CDF(1), 0.8012519569012009L, 1e-7L);
  EXPECT_EQ(ChiSqRV.StringName.str(), "ChiSquare(3)");
}

TEST_F(ChiSquare, BoundsDependOnTheDegreesOfFreedom) {
  ChiSquareRV C;
  C.Init(1);
  // For 1 degree of freedom the bounds and precisions are fixed values, not a quantile search.
  EXPECT_EQ(C.LowerBound, 1e-8L);
  EXPECT_EQ(C.UpperBound, 18);
  EXPECT_EQ(C.IntegralPrecisAbs, 0.001L);
  EXPECT_EQ(C.IntegralPrecisRel, 0.001L);

  // From the inherited quantile search at 1e-6 and 1 - 1e-6, whose bracket
  // ends narrower than 1e-8 (SciPy: 2.0000010000006676e-06 and
  // 27.631021115871036).
  C.Init(2);
  EXPECT_NEAR(C.LowerBound, 2.0000010000006676e-06L, 1e-8L);
  EXPECT_NEAR(C.UpperBound, 27.631021115871036L, 1e-6L);
  EXPECT_EQ(C.IntegralPrecisAbs, 1e-8L);
  C.Init(10);
  EXPECT_NEAR(C.LowerBound, 0.3381260032429545L, 1e-6L);
  EXPECT_NEAR(C.UpperBound, 46.86304684671568L, 1e-6L);

  // Above 10: the first of 4, 8, 16, ... where the CDF reaches 1. For 11
  // degrees of freedom the upper tail at 64 is 1.7e-9, at 128 it is 4.4e-22,
  // below half the spacing of extended reals under 1 (SciPy chi2.sf).
  C.Init(11);
  EXPECT_EQ(C.LowerBound, 0);
  // 128 is the first power in the sequence whose tail rounds away, so the CDF there is exactly 1.
  EXPECT_EQ(C.UpperBound, 128);
  EXPECT_EQ(C.CDF(C.UpperBound), 1);
}

TEST_F(ChiSquare, InitRejectsNonPositiveDegreesOfFreedom) {
  ChiSquareRV C;
  C.Init(4);
  for (const Real Bad : {0.0L, -2.0L}) {
    Out.ClearOutput();
    // Each pass clears Out first so the output holds exactly one warning.
    C.Init(Bad);
    EXPECT_FALSE(C.Initialized);
    EXPECT_EQ(VDisplay::UCDResult, VDisplay::IllegalParms);
    EXPECT_EQ(Out.Output(),
              "   Warning:  Tried to initialize ChiSquare distribution with df <= 0.\n");
    // A refused Init keeps the last accepted df of 4.
    EXPECT_EQ(C.DF, 4);
  }
  C.Init(5);
  EXPECT_TRUE(C.Initialized);
  EXPECT_EQ(VDisplay::UCDResult, VDisplay::OK);
  EXPECT_EQ(C.StringName.str(), "ChiSquare(5)");
  // The inherited quantile search works within the bounds (SciPy median
  // 4.351460191095526).
  EXPECT_NEAR(C.InverseCDF(0.5L), 4.351460191095526L, 1e-5L);
}

TEST_F(ChiSquare, MomentsAndGeneratingFunction) {
  ChiSquareRV C;
  C.Init(4);
  EXPECT_EQ(C.Mean(), 4);
  EXPECT_EQ(C.Variance(), 8);
  EXPECT_EQ(C.RawMoment(0), 1);
  EXPECT_EQ(C.RawMoment(1), 4);
  // Raw moments of chi-square with k = 4 are k(k+2)...: 4, 24, 192.
  EXPECT_EQ(C.RawMoment(2), 4 * 6);
  EXPECT_EQ(C.RawMoment(3), 4 * 6 * 8);
  EXPECT_NEAR(C.RelSkewness(), std::sqrt(8 / 4.0L), 1e-15L);
  // 6 is 3 plus the excess 12/k, so Kurtosis returns the full kurtosis.
  EXPECT_EQ(C.Kurtosis(), 6);
  // The MGF is (1 - 2t)^(-k/2): t = -1 gives 3^-2 = 1/9.
  EXPECT_NEAR(C.MGF(0.25L), 4, 1e-15L);  // (1 - 1/2)^-2
  EXPECT_NEAR(C.MGF(-1), 1 / 9.0L, 1e-15L);

  Out.ClearOutput();
  // At theta 0.5 and above the MGF is undefined; it returns 0 and sets NoSuchNumber.
  EXPECT_EQ(C.MGF(0.5L), 0);
  EXPECT_EQ(VDisplay::UCDResult, VDisplay::NoSuchNumber);
  EXPECT_EQ(Out.Output(), "   Warning:  MGF of ChiSquare only defined for theta<.5.\n");
}

TEST_F(ChiSquare, ConstructionFactoryAndRegistration) {
  ChiSquareRV C;
  EXPECT_FALSE(C.Initialized);
  EXPECT_EQ(C.StringName.str(), "ChiSquare");
  EXPECT_EQ(C.DefaultParmCodes, "R");
  EXPECT_EQ(C.MyStartStepSize, 0.1L);
  EXPECT_EQ(C.MyMinStepSize, 1e-7L);
  EXPECT_EQ(C.MyMaxSearches, 10000);
  EXPECT_EQ(C.InversePrecisX, 1e-8L);
  for (const auto F : {VGenRV::PDFFn, VGenRV::CDFFn, VGenRV::MeanFn, VGenRV::VarianceFn,
                       VGenRV::RawMomentFn, VGenRV::RelSkewnessFn, VGenRV::KurtosisFn}) {
    EXPECT_TRUE(C.KnownFn[F]) << F;
  }
  EXPECT_FALSE(C.KnownFn[VGenRV::InverseCDFFn]);
  EXPECT_FALSE(C.KnownFn[VGenRV::RandomFn]);

  C.Init(9);
  vsimplex::ParameterSet PS;
  PS.Init("R");
  PS.ReInit();
  C.ParmsToList(PS);
  // df 9 puts 3 in the list, and writing 2 back gives df 4.
  EXPECT_EQ(PS.RealList[1], 3);
  PS.RealList[1] = 2;
  PS.ReInit();
  C.ListToParms(PS);
  EXPECT_EQ(C.DF, 4);
  EXPECT_EQ(C.IthParm(1), 4);
  C.ResetParm(1, 6);
  EXPECT_EQ(C.StringName.str(), "ChiSquare(6)");

  Out.ClearOutput();
  // Both too many and too few parameters return no object and the same warning, so it appears
  // twice.
  for (std::string Text : {"ChiSquare(1,2)", "ChiSquare"}) {
    VParse::ParsedCommandType PC;
    ASSERT_TRUE(VParse::CommandParser(Text, PC));
    std::unique_ptr<VGenRV::GenericRV> RV;
    VCatalogue::ChiSquareDF(RV, PC);
    EXPECT_EQ(RV, nullptr);
    EXPECT_EQ(VDisplay::UCDResult, VDisplay::WrongNumberParms);
  }
  EXPECT_EQ(Out.Output(),
            "   Warning:  ChiSquare distribution requires 1 parameter.\n"
            "   Warning:  ChiSquare distribution requires 1 parameter.\n");

  // Emptying the database first makes NStored count only the ChiSquare entry; emptying it again
  // afterwards keeps the entry out of later tests.
  VInfStru::DistDB.Construct();
  VCatalogue::StartUpChiSquare();
  ASSERT_EQ(VInfStru::DistDB.NStored(), 1);
  const auto& Entry = VInfStru::DistDB.StoredDist(1);
  EXPECT_EQ(Entry.Name, "ChiSquare");
  EXPECT_EQ(Entry.NParms, 1);
  EXPECT_EQ(Entry.ParmName, "df");
  EXPECT_EQ(Entry.ParmTypes[1], 'R');
  // The entry for the single real parameter is followed by 'U'.
  EXPECT_EQ(Entry.ParmTypes[2], 'U');
  EXPECT_EQ(Entry.DistFactory, &VCatalogue::ChiSquareDF);
  EXPECT_EQ(Entry.DistCons, &VCatalogue::ChiSquareCF);
  VInfStru::DistDB.Construct();
}

}  // namespace
