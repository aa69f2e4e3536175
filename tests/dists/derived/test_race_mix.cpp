// InfMix and MinBound against values computed with SciPy 1.10.1 from the
// closed forms of the combined variables and QUADPACK quadrature (script
// tests/dists/derived/race_mix_reference.py), then their parameter lists, names
// and refusals.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "dists/dist_base.h"
#include "dists/dist_from_string.h"
#include "families_test_support.h"
#include "reference_tables.h"
#include "units/display.h"

namespace {

using familytest::FamilyTest;
using VFloats::Real;
using VGenRV::GenericRV;

const std::string DataDir = OGIVEX_DISTS_DATA;

using familytest::PointRow;

struct MixCase {
  std::string Text;
  std::vector<PointRow> Points;
  Real Tol;  // absolute
};

void ExpectNear(Real Got, Real Want, Real Tol, const std::string& What) {
  familytest::ExpectClose(Got, Want, 0, Tol, What);
}

class RaceAndMix : public FamilyTest {};

// Tolerances: the integrals stop at the default precision 1e-7 of the
// object; the continuous MinBound's density is the numerical derivative of
// its distribution function (step 1e-8), good to about 1e-6.
TEST_F(RaceAndMix, AgreeWithTheCombinedVariables) {
  const MixCase Cases[] = {
      // A normal mean drawn from Normal(2,0.5): Normal(2,sqrt(1.25)).
      {"InfMix(Normal(0,1),1,Normal(2,0.5))",
       {{-1L, 0.0097497824322558945L, 0.0036451790457678189L},
        {1L, 0.239186831934564L, 0.18554668476134878L},
        {2.5L, 0.32286845174307238L, 0.67263957699071153L},
        {4.5L, 0.029289965123852964L, 0.9873263406612659L}},
       1e-6L},
      // A standard deviation drawn from Uniform(0,2), whose lower bound is
      // the illegal standard deviation 0.
      {"InfMix(Normal(0,1),2,Uniform(0,2))",
       {{-2.5L, 0.032050427560453523L, 0.025523704765721467L},
        {-0.7L, 0.22698823331886442L, 0.20427758550117589L},
        {0.3L, 0.39110205963002725L, 0.67694831025925062L},
        {1.9L, 0.062191479810817345L, 0.94710768533207113L}},
       1e-6L},
      // Standard deviations at or below 0 (probability Phi(-2)) add nothing.
      {"InfMix(Normal(0,1),2,Normal(1,0.5))",
       {{0.5L, 0.32143960904209884L, 0.70438388787960349L}},
       1e-6L},
      // Means from the table -1 0.25, 1 0.35, 2.5 0.3, 3 0.1: sums.
      {"InfMix(Normal(0,1),1,List(" + DataDir + "/five_lines.txt))",
       {{-1.5L, 0.094192984305664015L, 0.079317608685380778L},
        {0.5L, 0.17355238328729103L, 0.3487323443539122L},
        {2.8L, 0.18122615617246368L, 0.81485375701227014L}},
       1e-12L},
      // min(1, Phi(x) + Phi(x - 1)).
      {"MinBound(Normal(0,1),Normal(1,1))",
       {{-2L, 0.058422814925126056L, 0.024100029979809288L},
        {-0.5L, 0.48158292243019118L, 0.37534473999484497L},
        {0L, 0.64091300492057601L, 0.65865525393145707L},
        {0.4L, 0.70149474319512306L, 0.92967485936039784L}},
       1e-6L},
  };
  for (const MixCase& C : Cases) {
    SCOPED_TRACE(C.Text);
    auto D = Make(C.Text);
    ASSERT_TRUE(D);
    for (const PointRow& R : C.Points) {
      const std::string At = " at " + std::to_string(static_cast<double>(R.X));
      ExpectNear(D->PDF(R.X), R.PDF, C.Tol, "PDF" + At);
      ExpectNear(D->CDF(R.X), R.CDF, C.Tol, "CDF" + At);
    }
  }
  // Moments: E[X^2] = 1.25 + 2^2 and E[s^2] = 4/3 for the two mixtures.
  ExpectNear(Make("InfMix(Normal(0,1),1,Normal(2,0.5))")->RawMoment(2), 5.25L, 1e-6L, "E[X^2]");
  ExpectNear(Make("InfMix(Normal(0,1),2,Uniform(0,2))")->Variance(), 4.0L / 3, 1e-6L, "variance");
}

TEST_F(RaceAndMix, InfMixMixesItsParentsMomentsWithinTheParentsBounds) {
  // The logistic's raw moments are those of its density within its
  // quantiles 1e-6 and 1 - 1e-6 (mass 1 - 2e-6); mixed over the location's
  // normal (mpmath quadrature at 30 digits) they give E[X^k], and from them
  // the standard deviation 1.8813365 and kurtosis 4.0295181, where the
  // untruncated mixture has 1.8814537 and 4.0364875.
  auto D = Make("InfMix(Logistic(0,1),1,Normal(0.5,0.5))");
  const Real Want[] = {0.999998L, 0.499999L, 3.7894261350188976011L, 5.4341397025283464016L,
                       55.851607010280708021L};
  for (std::int16_t K = 0; K <= 4; ++K) {
    // The mixing integral stops at a change of 1e-7 relative.
    ExpectNear(D->RawMoment(K), Want[K], 1e-7L * Want[K], "E[X^" + std::to_string(K) + "]");
  }
  ExpectNear(D->SD(), 1.881336529L, 1e-7L, "SD");
  ExpectNear(D->Kurtosis(), 4.029518108L, 1e-7L, "kurtosis");
}

TEST_F(RaceAndMix, NormalMeanDrawnFromANormalIsTheNormalOfTheSummedVariances) {
  // Computed in closed form: SciPy's Normal(2, sqrt(1 + 0.25)) to rounding
  // (the rows of the table above), and again after the mixing normal moved.
  auto D = Make("InfMix(Normal(0,1),1,Normal(2,0.5))");
  const PointRow Rows[] = {{-1L, 0.0097497824322558945L, 0.0036451790457678189L},
                           {2.5L, 0.32286845174307238L, 0.67263957699071153L},
                           {4.5L, 0.029289965123852964L, 0.9873263406612659L}};
  for (const PointRow& R : Rows) {
    familytest::ExpectClose(D->PDF(R.X), R.PDF, 1e-13L, 0, "PDF");
    familytest::ExpectClose(D->CDF(R.X), R.CDF, 1e-13L, 0, "CDF");
  }
  // Normal(3, sqrt(1 + 4)) after the mixing normal became Normal(3,2): by
  // hand, at x = 3 the density is 1/sqrt(2 pi 5) and the CDF 1/2.
  D->ResetParm(3, 3);
  D->ResetParm(4, 2);
  familytest::ExpectClose(D->PDF(3), 1 / std::sqrt(2 * 3.14159265358979323846L * 5), 1e-15L, 0,
                          "PDF after the change");
  familytest::ExpectClose(D->CDF(3), 0.5L, 1e-15L, 0, "CDF after the change");
}

TEST_F(RaceAndMix, MinBoundReachesOneWhereTheRacersSumToOne) {
  // Phi(x) + Phi(x - 1) = 1 at x = 0.5; with one racer twice, at x = 0.
  auto D = Make("MinBound(Normal(0,1),Normal(1,1))");
  EXPECT_NEAR(static_cast<double>(D->UpperBound), 0.5, 1e-4);
  EXPECT_EQ(D->CDF(0.6L), 1);
  // The mean by quadrature of x (phi(x) + phi(x - 1)) up to 0.5.
  ExpectNear(D->Mean(), -0.39559311480261217L, 1e-5L, "mean");
  auto Same = Make("MinBound(Normal(0,1),Normal(0,1))");
  EXPECT_EQ(Same->CDF(0), 1);
  // The normal's own distribution function is good to about 1e-11.
  ExpectNear(Same->CDF(-1), 0.31731050786291415L, 1e-10L, "CDF(-1) = 2 Phi(-1)");
  EXPECT_EQ(Same->StringName.str(), "MinBound(Normal(0,1),Normal(0,1))");
  EXPECT_EQ(Same->DefaultParmCodes, "RRRR");
}

TEST_F(RaceAndMix, MinBoundFollowsItsRacersAfterAChangeOfParameters) {
  // The upper bound is found when read: a change of parameters must not
  // leave the old one in force. With the second racer at Normal(3,1) the
  // sum reaches 1 at 1.5 (symmetry); SciPy: Phi(0.6) + Phi(-2.4).
  auto D = Make("MinBound(Normal(0,1),Normal(1,1))");
  EXPECT_NEAR(static_cast<double>(D->UpperBound), 0.5, 1e-4);
  D->ResetParm(3, 3);
  ExpectNear(D->CDF(0.6L), 0.7339444181745226L, 1e-10L, "CDF below the moved corner");
  EXPECT_EQ(D->CDF(1.6L), 1);
  EXPECT_NEAR(static_cast<double>(D->UpperBound), 1.5, 1e-4);
  // Racers far apart: the sum stops short of 1 at the first racer's upper
  // bound (its quantile 1 - 1e-6), which stays the bound's, 1 from there on;
  // SciPy: logistic.cdf(13.8) + logistic.cdf(-26.2) just below it.
  auto Apart = Make("MinBound(Logistic(0,1),Logistic(40,1))");
  const Real Upper = Make("Logistic(0,1)")->UpperBound;
  ExpectNear(Apart->CDF(13.8L), 0.9999989843737435L, 1e-13L, "CDF below the first racer's bound");
  EXPECT_EQ(Apart->CDF(Upper), 1);
  EXPECT_EQ(Apart->UpperBound, Upper);
}

TEST_F(RaceAndMix, MinBoundStartsWithBothRacersOverTheLevels) {
  // Levels with mean 3 and variance 2: the first racer Normal(3, sqrt 2),
  // the second Normal(3 + 2 sqrt 2, sqrt 2), by hand.
  auto D = Make("MinBound(Normal(0,1),Normal(1,1))");
  const VGenRV::RealAr1 Moments{0, 3, 2};
  D->EstimatesFromMoments(2, Moments, "RRRR");
  ASSERT_TRUE(D->Initialized);
  const Real Root2 = std::sqrt(Real{2});
  const Real Want[] = {3, Root2, 3 + 2 * Root2, Root2};
  for (int I = 0; I < 4; ++I) {
    ExpectNear(D->IthParm(static_cast<std::int16_t>(I + 1)), Want[I], 1e-4L,
               "parameter " + std::to_string(I + 1));
  }
  // The bound reaches 1 where Phi(z) + Phi(z - 2) = 1, at z = 1 (symmetry):
  // 3 + sqrt 2.
  EXPECT_NEAR(static_cast<double>(D->UpperBound), static_cast<double>(3 + Root2), 1e-3);
}

TEST_F(RaceAndMix, DiscreteMinBoundTakesTheIncreasesOfTheBound) {
  // Racers 0.5, 1, 2, 3.5 (0.1, 0.4, 0.3, 0.2) and the same shifted by
  // 0.25. Merged: at 0.5 the bound is 0.1 + 0 = 0.1; at 0.75 0.1 + 0.1 =
  // 0.2; at 1 0.5 + 0.1 = 0.6; at 1.25 0.5 + 0.5 = 1, where it stops.
  const std::string T = "List(" + DataDir + "/Small_Table.lst)";
  auto D = Make("MinBound(" + T + ",Shifted(" + T + ",0.25))");
  ASSERT_TRUE(D);
  EXPECT_EQ(D->DistType, VGenRV::Discrete);
  ASSERT_EQ(D->NValues, 4);
  const std::pair<Real, Real> Table[] = {{0.5L, 0.1L}, {0.75L, 0.1L}, {1, 0.4L}, {1.25L, 0.4L}};
  for (int I = 0; I < 4; ++I) {
    EXPECT_EQ(D->IthValue(I + 1), Table[I].first);
    ExpectNear(D->PDF(Table[I].first), Table[I].second, 1e-15L, "PDF");
  }
  EXPECT_EQ(D->UpperBound, 1.25L);
  ExpectNear(D->CDF(1.1L), 0.6L, 1e-15L, "CDF(1.1)");
}

TEST_F(RaceAndMix, InfMixKeepsItsParentAtTheShownParameter) {
  // Decided: the mixed parameter stays in the list, fixed by default.
  auto D = Make("InfMix(Normal(0,1),1,Normal(2,0.5))");
  EXPECT_EQ(D->NDistParms, 4);
  EXPECT_EQ(D->DefaultParmCodes, "FRRR");
  D->PDF(1);
  D->CDF(3);
  D->Random();
  EXPECT_EQ(D->IthParm(1), 0);
  EXPECT_EQ(D->StringName.str(), "InfMix(Normal(0,1),1,Normal(2,0.5))");
  // A new spread of the mean: Normal(2, sqrt(1 + 0.64)), 0.21744... from
  // scipy.stats.norm(2, 1.64 ** 0.5).cdf(1).
  D->ResetParm(4, 0.8L);
  ASSERT_TRUE(D->Initialized);
  ExpectNear(D->CDF(1), 0.21743982924789174L, 1e-6L, "CDF(1) after the reset");
  EXPECT_EQ(D->StringName.str(), "InfMix(Normal(0,1),1,Normal(2,0.8))");
  // A scale mixture's bounds come from quantiles of the mixing
  // distribution, never from a standard deviation of 0.
  auto S = Make("InfMix(Normal(0,1),2,Uniform(0,2))");
  EXPECT_LT(S->LowerBound, -5);
  EXPECT_GT(S->UpperBound, 5);
  EXPECT_EQ(S->StringName.str(), "InfMix(Normal(0,1),2,Uniform(0,2))");
}

TEST_F(RaceAndMix, RefuseWhatTheyCannotCombine) {
  const std::string T = "List(" + DataDir + "/Small_Table.lst)";
  const std::pair<std::string, std::string> Rows[] = {
      {"InfMix(Normal(0,1),1)", "InfMix distribution requires 3 parameters."},
      {"InfMix(Normal(0,1),3,Normal(0,1))", "Illegal parameter number 3"},
      {"InfMix(Normal(0,1),x,Normal(0,1))", "Illegal parameter number x"},
      {"InfMix(" + T + ",1,Normal(0,1))", "Illegal parameter number 1"},
      {"InfMix(Nrml(0,1),1,Normal(0,1))",
       "Error initializing InfMix parent distribution Nrml(0,1)"},
      {"InfMix(Normal(0,1),1,Normal(0,-1))",
       "Error initializing InfMix parm distribution Normal(0,-1)"},
      {"MinBound(Normal(0,1))", "MinBound distribution requires 2 parameters."},
      {"MinBound(Nrml(0,1),Normal(0,1))", "Error initializing MinBound X distribution."},
      {"MinBound(Normal(0,1),Nrml(0,1))", "Error initializing MinBound Y distribution."},
      {"MinBound(Normal(0,1)," + T + ")", "MinBound racers must have the same distribution type."},
  };
  for (const auto& [Text, Message] : Rows) ExpectTextFails(Text, Message);
}

}  // namespace
