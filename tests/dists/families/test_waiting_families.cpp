// Reference tables of the waiting-time and reaction-time families: density,
// distribution function, quantile and closed-form moments against values
// computed independently with SciPy 1.10.1 and mpmath (closed forms at 40
// digits, numerical convolutions by mpmath.quad), by the script
// tests/dists/families/waiting_reference.py, which names the source of each block.
// Each tolerance is the documented accuracy of the algorithm the family uses
// (see each family's header). Then each family's parameter checks, messages,
// names, the UseExpRate switch, and the faults the families once had.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dists/families/ex_gaussian.h"
#include "dists/families/ex_wald.h"
#include "dists/families/exp_sum.h"
#include "dists/families/expo_no.h"
#include "dists/families/exponential.h"
#include "dists/families/gamma.h"
#include "dists/families/gen_err.h"
#include "dists/families/log_normal.h"
#include "dists/families/recinormal.h"
#include "dists/families/wald.h"
#include "families_test_support.h"
#include "reference_tables.h"
#include "units/display.h"
#include "units/floats.h"
#include "units/misc_fns.h"
#include "units/parm_set.h"
#include "units/random.h"

namespace {

using familytest::CheckTable;
using familytest::ExpectClose;
using familytest::Tolerances;
using VFloats::Real;
using VGenRV::GenericRV;

class WaitingFamilies : public familytest::CatalogueFamilyTest {
 protected:
  void TearDown() override {
    VGenRV::UseExpRate = true;
    familytest::CatalogueFamilyTest::TearDown();
  }
};

// AS 66, the normal CDF behind several families, is good to about 1e-9.
constexpr Real AS66 = 1e-9L;

// ---------------------------------------------------------------- Exponential

TEST_F(WaitingFamilies, ExponenMn) {
  VCatalogue::ExponenMnRV D;
  D.Init(0.5L);
  EXPECT_EQ(D.StringName.str(), "ExponenMn(0.5)");
  CheckTable(D,
             {{0.1L, 1.6374615061559636L, 0.18126924692201815L},
              {0.5L, 0.73575888234288478L, 0.63212055882855767L},
              {2, 0.036631277777468357L, 0.98168436111126578L}},
             {{0.05L, 0.025646647193775268L},
              {0.3L, 0.17833747196936622L},
              {0.5L, 0.34657359027997264L},
              {0.9L, 1.151292546497023L}});
  EXPECT_EQ(D.Mean(), 0.5L);
  EXPECT_EQ(D.IthParm(1), 0.5L);
  D.Init(0);
  ExpectProblem(VDisplay::IllegalParms, "Trying to iniize ExponenMn distrib. with negative Mean.");
  EXPECT_EQ(D.ThisMean, 0.5L);
  ExpectTextFails("ExponenMn(1,2)", VDisplay::WrongNumberParms,
                  "ExponenMn distribution requires 1 parameter.");
}

// ---------------------------------------------------------------- ExpoNo

TEST_F(WaitingFamilies, ExpoNo) {
  VCatalogue::ExpoNoRV D;
  D.Init(0.3L, 0.8L);
  // The density is a forward difference of the CDF (step 1e-8) and the
  // quantile a bisection to 1e-8.
  Tolerances T;
  T.PDFRel = 1e-6L;
  T.CDFAbs = AS66;
  T.QuantAbs = 1e-7L;
  CheckTable(D,
             {{0.2L, 0.33798046926391773L, 0.017521206541810119L},
              {0.5L, 1.8592754693488445L, 0.3538302333272762L},
              {0.75L, 1.615936373289832L, 0.84092465013153206L},
              {0.95L, 0.044507587568858982L, 0.99952604689265068L}},
             {{0.05L, 0.26583013683731233L},
              {0.3L, 0.47015541681130246L},
              {0.5L, 0.57444251681165903L},
              {0.9L, 0.79005239267388228L}},
             T);
  // The support is the image of +-20 standard deviations.
  ExpectClose(D.UpperBound, 1 / (1 + std::exp(-(20 * 0.8L + 0.3L))), 1e-18L, 0, "upper bound");
  // Far beyond: 1, not inf/inf.
  D.Init(0, 1000);
  EXPECT_EQ(D.UpperBound, 1);
  EXPECT_EQ(D.LowerBound, 0);
  D.Init(0, 0);
  ExpectProblem(VDisplay::IllegalParms,
                "Trying to initialize ExpoNo distrib. with negative standard deviation.");
  ExpectTextFails("ExpoNo(1)", VDisplay::WrongNumberParms,
                  "ExpoNo distribution requires 2 parameters.");
}

// ---------------------------------------------------------------- ExpSum

TEST_F(WaitingFamilies, ExpSum) {
  VCatalogue::ExpSumRV D;
  D.Init(1, 3);
  Tolerances T;
  T.PDFRel = T.CDFRel = 1e-15L;
  CheckTable(D,
             {{0.1L, 0.24602879603136257L, 0.013152983286919575L},
              {0.7L, 0.56119331330764144L, 0.31635025843937664L},
              {1.5L, 0.31803174541528129L, 0.67085925804647639L},
              {4, 0.027464242014571278L, 0.97252961377307534L}},
             {}, T);
  ExpectClose(D.Mean(), 1.3333333333333333L, 1e-15L, 0, "mean");
  ExpectClose(D.Variance(), 1.1111111111111112L, 1e-15L, 0, "variance");
  D.Init(1, 0);
  ExpectProblem(VDisplay::IllegalParms, "Trying to initialize ExpSum distrib. with negative rate.");
  ExpectTextFails("ExpSum(1)", VDisplay::WrongNumberParms,
                  "ExpSum distribution requires 2 parameters.");
}

// Equal rates are moved apart by 1e-6 (the name shows it). The difference
// of the two exponentials over the difference of the rates used to lose
// nearly all its digits there; the table is the convolution of
// Exponential(2.000001) and Exponential(2).
TEST_F(WaitingFamilies, ExpSumKeepsItsPrecisionForNearlyEqualRates) {
  auto D = Make("ExpSum(2,2)");
  ASSERT_TRUE(D);
  EXPECT_EQ(D->IthParm(1), 2.000001L);
  // Three decimals at this magnitude: the name reads as the text did, and
  // builds the same distribution again.
  EXPECT_EQ(D->StringName.str(), "ExpSum(2,2)");
  Tolerances T;
  T.PDFRel = T.CDFRel = 1e-14L;
  CheckTable(*D,
             {{0.1L, 0.3274924486027207L, 0.017523104493729028L},
              {0.7L, 0.69047160260715856L, 0.40816740737262858L},
              {1.5L, 0.29872233552658112L, 0.80085183854939201L},
              {4, 0.0053673939953460658L, 0.99698084171627233L}},
             {}, T);
  // Equal rates outright: the Gamma(2, 2) density 4 x e^(-2x).
  EXPECT_NEAR(static_cast<double>(VCatalogue::ExpDifference(2, 2, 0.7L) * 4),
              4 * 0.7 * std::exp(-1.4), 1e-15);
}

TEST_F(WaitingFamilies, ExpSumT) {
  VCatalogue::ExpSumTRV D;
  D.Init(1, 3, 0.8L);
  ASSERT_TRUE(D.Initialized);
  // Convolution of Exponential(1) cut at 0.8 with Exponential(3); the
  // density is a forward difference of the CDF (step 1e-8 of the support).
  Tolerances T;
  T.PDFRel = 1e-6L;
  T.CDFRel = 1e-15L;
  T.CDFAbs = 1e-18L;
  CheckTable(D,
             {{0.2L, 0.73524599823354397L, 0.084096829890102295L},
              {0.6L, 1.0446692931405923L, 0.47111973041011551L},
              {1.3L, 0.21796206917454228L, 0.92734597694181919L},
              {2.5L, 0.0059555350821627754L, 0.99801482163927913L}},
             {}, T);
  ExpectClose(D.CDF(0.8L), 0.6743872589440616L, 1e-15L, 0, "CDF at the cutoff");
  // Nearly equal rates keep their precision as in ExpSum.
  D.Init(2, 2, 0.8L);
  ASSERT_TRUE(D.Initialized);
  const Real A = D.CDF(0.5L);
  D.Init(2 - 5e-7L, 2 + 5e-7L, 0.8L);
  EXPECT_NEAR(static_cast<double>(D.CDF(0.5L)), static_cast<double>(A), 1e-15);
  D.Init(1e-6L, 3, 0.8L);
  ExpectProblem(VDisplay::IllegalParms,
                "Trying to initialize ExpSumT distrib. with negative rate or cutoff or overflows.");
  D.Init(1, 3, 0);
  ExpectProblem(VDisplay::IllegalParms,
                "Trying to initialize ExpSumT distrib. with negative rate or cutoff or overflows.");
  // e^((Rate2 - Rate1) Cutoff) would overflow.
  D.Init(1, 20000, 1);
  ExpectProblem(VDisplay::IllegalParms,
                "Trying to initialize ExpSumT distrib. with negative rate or cutoff or overflows.");
  ExpectTextFails("ExpSumT(1,2)", VDisplay::WrongNumberParms,
                  "ExpSumT distribution requires 3 parameters.");
}

// ---------------------------------------------------------------- ExGaussian

// The exponentially modified normal in closed form at 40 digits (mpmath);
// SciPy's exponnorm agrees with the first table to 1e-15.
TEST_F(WaitingFamilies, ExGaussian) {
  Tolerances T;
  T.PDFRel = T.CDFRel = 1e-15L;
  T.CDFAbs = 1e-18L;
  auto D = Make("ExGaussian(0.5,1,2)");
  ASSERT_TRUE(D);
  CheckTable(*D,
             {{-1, 0.069050433037570483L, 0.032281984750072823L},
              {0.5L, 0.33620400244634119L, 0.33189799877682941L},
              {1.2L, 0.35276396570070451L, 0.58165436492657474L},
              {4, 0.012575607235557331L, 0.99347956730318576L}},
             {}, T);
  EXPECT_EQ(D->Mean(), 1);
  EXPECT_EQ(D->Variance(), 1.25L);
  D = Make("ExGaussian(1,0.5,0.25)");
  CheckTable(*D,
             {{0, 0.00543303831712695L, 0.0010179786796714061L},
              {1, 0.11344830551022309L, 0.046206777959107645L},
              {4, 0.11901784213117979L, 0.5239286304886932L},
              {12, 0.016107313409088025L, 0.9355707463636479L}},
             {}, T);
  VCatalogue::ExGaussianRV E;
  E.Init(0, 0, 1);
  ExpectProblem(VDisplay::IllegalParms,
                "Trying to initialize ExGaussian distrib. with too-small standard deviation.");
  E.Init(0, 1, 0);
  ExpectProblem(VDisplay::IllegalParms,
                "Trying to initialize ExGaussian distrib. with too-small rate.");
  ExpectTextFails("ExGaussian(0,1)", VDisplay::WrongNumberParms,
                  "ExGaussian distribution requires 3 parameters.");
}

// e^t Phi(w) once lost the normal's tail beyond |w| = 7: ExGaussian(0,1,20)
// had PDF(0) = 0 and CDF(0) = 0.5. Rate x Sigma = 4 and 20 against mpmath.
TEST_F(WaitingFamilies, ExGaussianStaysAccurateForLargeRateTimesSigma) {
  Tolerances T;
  T.PDFRel = T.CDFRel = 1e-15L;
  T.CDFAbs = 1e-18L;
  auto D = Make("ExGaussian(0,1,4)");
  ASSERT_TRUE(D);
  CheckTable(*D,
             {{-2, 0.035067707407890301L, 0.013983205096206631L},
              {0, 0.37764256520787576L, 0.40558935869803109L},
              {0.5L, 0.37539707474651196L, 0.5976131925873851L},
              {2, 0.091000527792716834L, 0.95449973610364158L}},
             {}, T);
  D = Make("ExGaussian(0,1,20)");
  CheckTable(*D,
             {{-2, 0.048981908475835986L, 0.020301036524387406L},
              {0, 0.39795231296654066L, 0.48010238435167296L},
              {0.3L, 0.38620567070810324L, 0.59860113865354747L},
              {1.5L, 0.13961344380080251L, 0.92621212654110185L}},
             {}, T);
}

// ExGaussMn takes the exponential mean and ExGaussRat its ratio to Sigma:
// the same distribution as ExGaussian(0.5,1,2) (mean 0.5, ratio 0.5).
TEST_F(WaitingFamilies, ExGaussMnAndExGaussRatShareTheExGaussian) {
  auto Base = Make("ExGaussian(0.5,1,2)");
  auto Mn = Make("ExGaussMn(0.5,1,0.5)");
  auto Rat = Make("ExGaussRat(0.5,1,0.5)");
  ASSERT_TRUE(Base && Mn && Rat);
  EXPECT_EQ(Mn->StringName.str(), "ExGaussMn(0.5,1,0.5)");
  EXPECT_EQ(Rat->StringName.str(), "ExGaussRat(0.5,1,0.5)");
  for (const Real X : {-1.0L, 0.5L, 3.0L}) {
    EXPECT_EQ(Mn->PDF(X), Base->PDF(X));
    EXPECT_EQ(Rat->CDF(X), Base->CDF(X));
  }
  // Both are read the same way whatever UseExpRate says.
  VGenRV::UseExpRate = false;
  auto MnOff = Make("ExGaussMn(0.5,1,0.5)");
  EXPECT_EQ(MnOff->Mean(), 1);
  VCatalogue::ExGaussMnRV M;
  M.Init(0, -1, 1);
  ExpectProblem(VDisplay::IllegalParms,
                "Trying to initialize ExGaussMn distrib. with negative standard deviation.");
  M.Init(0, 1, 0);
  ExpectProblem(VDisplay::IllegalParms,
                "Trying to initialize ExGaussMn distrib. with zero or negative ExpMean.");
  // Sigma or Ratio of exactly 0 would divide by 0: refused like negatives.
  VCatalogue::ExGaussRatRV R;
  R.Init(0, 0, 1);
  ExpectProblem(VDisplay::IllegalParms,
                "Trying to initialize ExGaussRat distrib. with negative standard deviation.");
  R.Init(0, 1, 0);
  ExpectProblem(VDisplay::IllegalParms,
                "Trying to initialize ExGaussRat distrib. with negative ratio.");
  EXPECT_FALSE(R.Initialized);
}

// ---------------------------------------------------------------- UseExpRate

// With the switch on a rate argument is the rate; off, it is the mean of
// the stage. Either way the parameters as the search sees them and as the
// name shows them are the arguments as written, so that a search round trip
// leaves the distribution as it was.
TEST_F(WaitingFamilies, UseExpRateReadsRatesOrMeansBothWays) {
  const struct {
    const char* Text;
    Real MeanOn, MeanOff;
  } Table[] = {
      {"ExGaussian(0,1,2)", 0.5L, 2}, {"ExpSum(2,4)", 0.75L, 6},    {"ExpSumT(2,4,0.5)", 0, 0},
      {"Gamma(3,2)", 1.5L, 6},        {"RNGamma(2.5,2)", 1.25L, 5},
  };
  for (const bool On : {true, false}) {
    VGenRV::UseExpRate = On;
    for (const auto& Row : Table) {
      SCOPED_TRACE(std::string(Row.Text) + (On ? " on" : " off"));
      auto D = Make(Row.Text);
      ASSERT_TRUE(D);
      EXPECT_EQ(D->StringName.str(), Row.Text);
      if (Row.MeanOn != 0) {
        EXPECT_NEAR(static_cast<double>(D->Mean()),
                    static_cast<double>(On ? Row.MeanOn : Row.MeanOff), 1e-15);
      }
      std::vector<Real> Before;
      for (std::int16_t I = 1; I <= D->NDistParms; ++I) Before.push_back(D->IthParm(I));
      const Real F = D->CDF(1);
      vsimplex::ParameterSet PS;
      PS.Init(D->DefaultParmCodes);
      D->ParmsToList(PS);
      PS.ReInit();
      D->ListToParms(PS);
      ASSERT_TRUE(D->Initialized);
      for (std::int16_t I = 1; I <= D->NDistParms; ++I) {
        EXPECT_NEAR(static_cast<double>(D->IthParm(I)), static_cast<double>(Before[I - 1]), 1e-15);
      }
      EXPECT_NEAR(static_cast<double>(D->CDF(1)), static_cast<double>(F), 1e-15);
      EXPECT_EQ(D->StringName.str(), Row.Text);
    }
  }
}

// How the entries hand their parameters to a search with the default codes
// (F parameters stay out): as they are ("real") or as sqrt(value - bound)
// ("> bound"), and back to the same distribution.
TEST_F(WaitingFamilies, ParameterTransforms) {
  const struct {
    const char* Text;
    std::vector<Real> Stored;
  } Table[] = {
      {"ExponenMn(0.5)", {std::sqrt(0.5L)}},
      {"ExpoNo(0.3,0.8)", {0.3L, std::sqrt(0.8L)}},
      {"ExGaussRat(0.5,1,0.5)", {0.5L, 1, std::sqrt(0.5L)}},
      {"Wald(1.5,0.8,2)", {std::sqrt(1.5L), std::sqrt(2.0L)}},
      {"ExWald(2,1,2,0.5)", {std::sqrt(2.0L), std::sqrt(2.0L), std::sqrt(0.5L)}},
      {"ExWaldMSM(1.2,0.5,0.3)", {std::sqrt(1.199L), std::sqrt(0.499L), std::sqrt(0.299L)}},
      {"Gamma(3,2)", {std::sqrt(2.0L), std::sqrt(2.0L)}},
      {"RNGammaMS(2,1)", {std::sqrt(2.0L), 1}},
      {"LogNormal(0.2,0.6)", {0.2L, std::sqrt(0.6L)}},
      {"LogNormalMS(2,0.8)", {std::sqrt(2.0L), std::sqrt(0.8L)}},
      // Mu, then the share 4 Sigma/Mu = 0.6 of its legal range on the logit
      // scale of slope 1/2: 2 ln(0.6/0.4).
      {"Recinormal(2,0.3)", {std::sqrt(2.0L), 2 * std::log(1.5L)}},
      {"GenErr(1,0.5,1.5)", {1, std::sqrt(0.5L), std::sqrt(1.5L)}},
  };
  for (const auto& Row : Table) {
    SCOPED_TRACE(Row.Text);
    auto D = Make(Row.Text);
    ASSERT_TRUE(D);
    vsimplex::ParameterSet PS;
    PS.Init(D->DefaultParmCodes);
    ASSERT_EQ(PS.NParmsVary(), static_cast<std::int16_t>(Row.Stored.size()));
    D->ParmsToList(PS);
    for (std::size_t I = 0; I < Row.Stored.size(); ++I) {
      ExpectClose(PS.RealList[I + 1], Row.Stored[I], 1e-15L, 1e-18L,
                  "slot " + std::to_string(I + 1));
    }
    PS.ReInit();
    D->ListToParms(PS);
    EXPECT_TRUE(D->Initialized);
    EXPECT_EQ(D->StringName.str(), Row.Text);
  }
}

// ---------------------------------------------------------------- Wald

// The inverse Gaussian with mean A/Mu and shape A^2/Sigma^2 in closed form
// at 40 digits (mpmath; SciPy's invgauss agrees to 1e-16).
TEST_F(WaitingFamilies, Wald) {
  Tolerances T;
  T.PDFRel = 1e-15L;
  T.CDFAbs = AS66;
  auto D = Make("Wald(1.5,0.8,2)");
  ASSERT_TRUE(D);
  CheckTable(*D,
             {{0.3L, 0.011641266793913661L, 0.00033489457369183299L},
              {1, 0.82040242137593755L, 0.33756947433696743L},
              {1.6L, 0.4557648669096786L, 0.7346226291843434L},
              {4, 0.0054775939042401699L, 0.99716993307126933L}},
             {}, T);
  ExpectClose(D->Mean(), 1.3333333333333333L, 1e-15L, 0, "mean");
  ExpectClose(D->Variance(), 0.3792592592592593L, 1e-15L, 0, "variance");
  // Wald2 is the Wald with Sigma = 1.
  auto W2 = Make("Wald2(1.2,1.5)");
  ASSERT_TRUE(W2);
  CheckTable(*W2,
             {{0.2L, 0.12639838725044511L, 0.0042490225337186759L},
              {0.9L, 0.63544314864317886L, 0.44860417996649848L},
              {2, 0.17278725243979129L, 0.84425391679921358L},
              {5, 0.0070648019644528525L, 0.99248463653509633L}},
             {}, T);
  EXPECT_EQ(W2->Mean(), 1.25L);
  VCatalogue::WaldRV W;
  W.Init(1, 1, 0);
  ExpectProblem(VDisplay::IllegalParms,
                "Trying to initialize Wald distrib. with negative/zero parameter.");
  VCatalogue::Wald2RV V;
  V.Init(0, 1);
  ExpectProblem(VDisplay::IllegalParms,
                "Trying to initialize Wald2 distrib. with negative/zero parameter.");
  ExpectTextFails("Wald2(1,1,1)", VDisplay::WrongNumberParms,
                  "Wald2 distribution requires 2 parameters.");
}

// With A Mu/Sigma^2 small the upper bound 100 A/Mu cut 2e-4 of the
// probability of Wald(0.1,1,0.5) (mpmath), and every Init reported a
// problem. The widened bound holds the tail and Init is clean.
TEST_F(WaitingFamilies, WaldBoundsHoldTheWholeDistribution) {
  auto D = Make("Wald(0.1,1,0.5)");
  ASSERT_TRUE(D);
  EXPECT_EQ(VDisplay::NProblemsFound, 0);
  EXPECT_GT(D->UpperBound, 500);
  Tolerances T;
  T.PDFRel = 1e-14L;
  T.CDFAbs = AS66;
  CheckTable(*D,
             {{0.1L, 1.8989325751060815L, 0.1196429458671243L},
              {2, 0.068954632915676495L, 0.75894646710570057L},
              {20, 0.0021081718600345157L, 0.94971434104875663L},
              {200, 2.725736594192624e-05L, 0.99735961458333355L}},
             {}, T);
  // 1 - CDF(500) = 2.0719756806714159e-4 (mpmath).
  EXPECT_NEAR(static_cast<double>(1 - D->CDF(500)), 2.0719756806714159e-4, 1e-9);
}

// The lower bound is where the CDF is 1e-35 (mpmath: the closed-form CDF at
// 50 digits, bisected on log x, with Phi(z) taken as 0 below z = -7 as the
// normal's AS 66 does; the whole CDF crosses about 1 % lower), and the
// quantiles come from the bounds;
// both within the bisection's precision InversePrecisX = 1e-5, the bound to
// half of it. Quantiles from SciPy's invgauss.ppf(p, m/L, scale=L), mean
// m = A/Mu and shape L = A^2/Sigma^2. The last row is the ex-Wald's first
// stage at its beetle optimum, a tail far from the origin.
TEST_F(WaitingFamilies, WaldLowerBoundAndQuantiles) {
  const struct {
    const char* Text;  // the distribution as a user writes it
    Real Lower;
    Real Q10, Q50, Q90;
  } Table[] = {
      {"Wald(1.5,0.8,2)", 0.038245167073394354L, 0.686061008369926L, 1.2064833872807121L,
       2.1421509418562352L},
      {"Wald(0.1,1,0.5)", 0.0016192738687740246L, 0.08976757898395263L, 0.4923472170892393L,
       8.104978743424745L},
      {"Wald2(1.2,1.5)", 0.014256190513650319L, 0.4221948494043333L, 0.984446671024811L,
       2.4057069747596906L},
      {"Wald(26.88,1,47.43)", 1.2531368595147743L, 1.7016427390999138L, 1.7638172364383182L,
       1.8282637685479577L},
  };
  for (const auto& Row : Table) {
    SCOPED_TRACE(Row.Text);
    auto D = Make(Row.Text);
    ASSERT_TRUE(D);
    EXPECT_NEAR(static_cast<double>(D->LowerBound), static_cast<double>(Row.Lower), 5e-6);
    EXPECT_NEAR(static_cast<double>(D->InverseCDF(0.1L)), static_cast<double>(Row.Q10), 1e-5);
    EXPECT_NEAR(static_cast<double>(D->InverseCDF(0.5L)), static_cast<double>(Row.Q50), 1e-5);
    EXPECT_NEAR(static_cast<double>(D->InverseCDF(0.9L)), static_cast<double>(Row.Q90), 1e-5);
  }
  // The upper bound is the smallest x where the CDF is 1: just below it the
  // CDF is still short of 1 (this also holds the support's whole mass).
  const struct {
    Real Mu, Sigma, A;
  } Shapes[] = {{1.5L, 0.8L, 2}, {0.1L, 1, 0.5L}, {1.2L, 1, 1.5L}, {26.88L, 1, 47.43L}};
  for (const auto& Shape : Shapes) {
    VCatalogue::WaldRV W;
    W.Init(Shape.Mu, Shape.Sigma, Shape.A);
    SCOPED_TRACE(W.UpperBound);
    EXPECT_GE(W.CDFWithinSupport(W.UpperBound), 1);
    EXPECT_LT(W.CDFWithinSupport(W.UpperBound * (1 - 1e-9L)), 1);
  }
}

// ---------------------------------------------------------------- ExWald

// Re w(x + iy) of the Faddeeva function (mpmath exp(-z^2) erfc(-iz); SciPy's
// wofz agrees): the erf series where x <= 3.9 and y <= 3, the three-term
// rational form elsewhere, whose error stays below 6e-6 |w| over its
// region (a grid search against wofz), so below 1e-6 where |w| <= 0.16.
TEST_F(WaitingFamilies, FaddeevaRealPartInBothBranches) {
  const struct {
    Real X, Y, Want, Rel, Abs;
  } Table[] = {
      {1, 0.5L, 0.35490033286757788L, 1e-15L, 0},  // series
      {2, 1.5L, 0.15041543887103975L, 1e-15L, 0},
      {0.3L, 2.5L, 0.2085817745289843L, 1e-15L, 0},
      {3.5L, 0.2L, 0.010632925912288657L, 1e-15L, 0},
      {4.5L, 0.5L, 0.014892302244089758L, 0, 1e-6L},  // rational
      {1, 3.5L, 0.14525078162561714L, 0, 1e-6L},
      {5, 5, 0.056965439888176976L, 0, 1e-6L},
      {0.2L, 8, 0.06994306669728699L, 0, 1e-6L},
  };
  for (const auto& Row : Table) {
    ExpectClose(VCatalogue::ReW(Row.X, Row.Y), Row.Want, Row.Rel, Row.Abs,
                "ReW(" + std::to_string(static_cast<double>(Row.X)) + ", " +
                    std::to_string(static_cast<double>(Row.Y)) + ")");
  }
}

// Wald plus exponential by numerical convolution (mpmath.quad) for a
// positive, a negative and a zero discriminant Mu^2 - 2 Lambda Sigma^2, and
// a positive one far in the magnified tails (SciPy's closed form with
// wofz and invgauss agrees).
// A zero discriminant used to build Wald(0, ...), which Wald refuses, and
// then read the uninitialized Wald.
TEST_F(WaitingFamilies, ExWaldForEverySignOfTheDiscriminant) {
  const struct {
    const char* Text;
    std::vector<familytest::PointRow> Rows;
    Real Mean, Variance, PDFTol;
  } Table[] = {
      {"ExWald(2,1,2,0.5)",
       {{0.4L, 0.020927981521909556L, 0.0012633060001344481L},
        {1, 0.25462583659966403L, 0.085158968102640897L},
        {2.5L, 0.23540678832313044L, 0.51452612127409536L},
        {6, 0.042538744690910145L, 0.91491653751337498L}},
       3,
       4.25L,
       1e-8L},
      {"ExWald(1.5,1,2,1.2)",
       {{0.4L, 0.023957437784074519L, 0.0014116827572855217L},
        {1, 0.34936089559817568L, 0.11125272774746847L},
        {2.5L, 0.27687320993469644L, 0.69080304068145981L},
        {6, 0.0092271931012427102L, 0.99160906030167317L}},
       2.1666666666666665L,
       1.287037037037037L,
       1e-5L},
      {"ExWald(2,1,2,2)",
       {{0.4L, 0.07680655633014144L, 0.0047159908788828395L},
        {1, 0.67240800489268238L, 0.25820663885562772L},
        {2.5L, 0.15149511619903802L, 0.90959213982083731L},
        {6, 0.00027790809534594544L, 0.99985507284752229L}},
       1.5L,
       0.5L,
       1e-5L},
      // A positive discriminant whose factor e^(-Lambda x + (Mu - sqrt D) A)
      // is about e^28 at the lowest point: the Wald's normal CDF's error
      // and its 0 beyond 7 standard deviations made that CDF 0.063.
      {"ExWald(26.88,1,47.43,115.4)",
       {{1.6907L, 2.0698732053650422L, 0.047333576404650572L},
        {1.7242L, 5.0889389919357164L, 0.16451640790658986L},
        {1.7842L, 7.6889432190801665L, 0.59257719627687178L},
        {1.861L, 1.716284093951846L, 0.95741014359775012L}},
       1.7731744398365932L,
       0.0025172017013569276L,
       1e-12L},
  };
  for (const auto& Row : Table) {
    SCOPED_TRACE(Row.Text);
    auto D = Make(Row.Text);
    ASSERT_TRUE(D);
    for (const auto& P : Row.Rows) {
      const std::string At = "at x = " + std::to_string(static_cast<double>(P.X));
      ExpectClose(D->PDF(P.X), P.PDF, Row.PDFTol, AS66, "PDF " + At);
      ExpectClose(D->CDF(P.X), P.CDF, 0, Row.PDFTol * P.PDF + 5 * AS66, "CDF " + At);
    }
    ExpectClose(D->Mean(), Row.Mean, 1e-15L, 0, "mean");
    ExpectClose(D->Variance(), Row.Variance, 1e-15L, 0, "variance");
  }
}

TEST_F(WaitingFamilies, ExWaldMnAndExWaldMSM) {
  auto Base = Make("ExWald(2,1,2,0.5)");
  auto Mn = Make("ExWaldMn(2,1,2,2)");
  ASSERT_TRUE(Base && Mn);
  EXPECT_EQ(Mn->StringName.str(), "ExWaldMn(2,1,2,2)");
  for (const Real X : {0.5L, 2.0L, 5.0L}) EXPECT_EQ(Mn->CDF(X), Base->CDF(X));
  // Wald mean 1.2 and SD 0.5 (A = 1.2^1.5/0.5, Mu = A/1.2, Sigma = 1) plus
  // an exponential of mean 0.3: convolution by mpmath.quad.
  auto MSM = Make("ExWaldMSM(1.2,0.5,0.3)");
  ASSERT_TRUE(MSM);
  EXPECT_EQ(MSM->StringName.str(), "ExWaldMSM(1.2,0.5,0.3)");
  for (const auto& P :
       std::vector<familytest::PointRow>{{0.5L, 0.060831173896093708L, 0.0037699072542559417L},
                                         {1.2L, 0.7853976099472959L, 0.34427676494925302L},
                                         {2, 0.34664690934304004L, 0.82437038346057112L},
                                         {3.5L, 0.014574220650776884L, 0.99396097550996598L}}) {
    ExpectClose(MSM->PDF(P.X), P.PDF, 1e-8L, AS66, "PDF");
    ExpectClose(MSM->CDF(P.X), P.CDF, 0, 1e-8L, "CDF");
  }
  ExpectClose(MSM->Mean(), 1.5L, 1e-15L, 0, "mean");
  ExpectClose(MSM->Variance(), 0.34L, 1e-15L, 0, "variance");
  VCatalogue::ExWaldMnRV M;
  const struct {
    Real Mu, Sigma, A, ExpMean;
    const char* Message;
  } Checks[] = {
      {0, 1, 1, 1, "Trying to initialize ExWaldMn distrib. with negative Mu."},
      {1, 0, 1, 1, "Trying to initialize ExWaldMn distrib. with negative Sigma."},
      {1, 1, 0, 1, "Trying to initialize ExWaldMn distrib. with negative A."},
      {1, 1, 1, 0, "Trying to initialize ExWaldMn distrib. with negative ExpMean."},
  };
  for (const auto& C : Checks) {
    M.Init(C.Mu, C.Sigma, C.A, C.ExpMean);
    ExpectProblem(VDisplay::IllegalParms, C.Message);
  }
  VCatalogue::ExWaldMSMRV S;
  S.Init(0.0009L, 1, 1);
  ExpectProblem(VDisplay::IllegalParms,
                "Trying to initialize ExWaldMSM distrib. with too small Mean.");
  S.Init(1, 0.0009L, 1);
  ExpectProblem(VDisplay::IllegalParms,
                "Trying to initialize ExWaldMSM distrib. with too small SD.");
  S.Init(1, 1, 0.001L);
  ExpectProblem(VDisplay::IllegalParms,
                "Trying to initialize ExWaldMSM distrib. with too small ExpMean.");
  VCatalogue::ExWaldRV W;
  W.Init(1, 1, 1, 0);
  ExpectProblem(VDisplay::IllegalParms,
                "Trying to initialize ExWald distrib. with parameter <= 0.");
  ExpectTextFails("ExWald(1,1,1)", VDisplay::WrongNumberParms,
                  "ExWald distribution requires 4 parameters.");
}

// ---------------------------------------------------------------- Gamma

// scipy.stats.gamma; moments by mpmath.
TEST_F(WaitingFamilies, Gamma) {
  VCatalogue::GammaRV D;
  D.Init(3.0L, 2.0L);
  EXPECT_EQ(D.StringName.str(), "Gamma(3,2)");
  Tolerances T;
  T.PDFRel = 1e-9L;  // the Lanczos log-gamma of N
  T.CDFRel = 1e-15L;
  T.QuantAbs = 1e-7L;  // bisection to 1e-8
  CheckTable(D,
             {{0.2L, 0.10725120736570228L, 0.0079263318672538382L},
              {1, 0.54134113294645081L, 0.32332358381693654L},
              {2, 0.2930502222197468L, 0.76189669444645558L},
              {5, 0.0045399929762484862L, 0.9972306042844884L}},
             {{0.05L, 0.40884572358197668L},
              {0.3L, 0.95688789706353106L},
              {0.5L, 1.3370301568617795L},
              {0.9L, 2.6611601689171054L}},
             T);
  EXPECT_EQ(D.Mean(), 1.5L);
  EXPECT_EQ(D.Variance(), 0.75L);
  ExpectClose(D.RelSkewness(), 1.1547005383792517L, 1e-15L, 0, "relative skewness");
  EXPECT_EQ(D.Kurtosis(), 5);
  ExpectClose(D.MGF(0.5L), 2.3703703703703702L, 1e-15L, 0, "MGF(0.5)");
  ExpectClose(D.RawMoment(3), 7.5L, 1e-15L, 0, "RawMoment(3)");
  // 3 N (N + 2)/Rate^4 = 45/16 by hand.
  ExpectClose(D.CenMoment(4), 2.8125L, 1e-15L, 0, "CenMoment(4)");
  ExpectClose(D.ConditionalRawMoment(0.5L, 2, 2), 1.6175429293956385L, 1e-14L, 0,
              "ConditionalRawMoment(0.5, 2, 2)");
  // Gamma(1, 1) is Exponential(1).
  D.Init(1.0L, 1.0L);
  for (const Real X : {0.3L, 2.0L}) {
    EXPECT_NEAR(static_cast<double>(D.PDF(X)), std::exp(-static_cast<double>(X)), 1e-9);
    EXPECT_NEAR(static_cast<double>(D.CDF(X)),
                static_cast<double>(VCatalogue::Standard_Exponential->CDF(X)), 1e-15);
  }
  // The text's first argument is rounded.
  auto R = Make("Gamma(2.6,1)");
  ASSERT_TRUE(R);
  EXPECT_EQ(R->StringName.str(), "Gamma(3,1)");
  ExpectTextFails("Gamma(0,1)", VDisplay::IllegalParms,
                  "Tried to initialize Gamma distrib. with N < 1");
  D.Init(2.0L, 0.0L);
  ExpectProblem(VDisplay::IllegalParms, "Tried to initialize Gamma distrib. with Rate <= 0");
  ExpectTextFails("Gamma(1)", VDisplay::WrongNumberParms,
                  "Gamma distribution requires 2 parameters.");
}

// Gamma's moments and the faults they had: no MGF at or beyond the rate
// (it used to give finite wrong numbers), negative powers in closed form
// where they exist (decided: Gamma(N + k)/Gamma(N) Rate^-k for k > -N, no
// such number at or below -N, where the integral diverges: Unknown, the
// marker of a moment that does not exist), a conditional
// moment over an interval without probability (0, not a division by 0), and
// the table of logarithms made by its first reader.
TEST_F(WaitingFamilies, GammaMoments) {
  VCatalogue::GammaRV D;
  D.Init(3.0L, 2.0L);
  EXPECT_EQ(D.MGF(2), 0);
  ExpectProblem(VDisplay::NoSuchNumber, "MGF of Gamma only defined for theta<Rate.");
  EXPECT_EQ(D.MGF(5), 0);
  ExpectProblem(VDisplay::NoSuchNumber, "MGF of Gamma only defined for theta<Rate.");
  ExpectClose(D.RawMoment(-2), 2, 1e-15L, 0, "RawMoment(-2)");  // Gamma(1)/Gamma(3) 2^2
  EXPECT_EQ(D.RawMoment(-3), VFloats::Unknown);
  ExpectProblem(VDisplay::NoSuchNumber, "Raw moments of Gamma exist only for powers above -N.");
  EXPECT_EQ(D.ConditionalRawMoment(-2, -1, 1), 0);
  EXPECT_EQ(D.ConditionalRawMoment(1e6L, 2e6L, 1), 0);
  EXPECT_EQ(VDisplay::NProblemsFound, 0);
  // Gamma(30,1): E X^25 = Gamma(55)/Gamma(30) (mpmath), through ln 30 .. ln 54,
  // with the table of logarithms reset as at start-up.
  vmiscfns::Initialize();
  D.Init(30.0L, 1.0L);
  ExpectClose(D.RawMoment(25), 2.6108336494771896e40L, 1e-14L, 0, "RawMoment(25)");
  D.Init(5.0L, 1.0L);
  vmiscfns::Initialize();
  ExpectClose(D.RawMoment(2), 30, 1e-15L, 0, "RawMoment(2) of Gamma(5,1)");
  EXPECT_TRUE(vmiscfns::LnIntegerTblMade);
}

// The Poisson sum (Rx)^r/r! overflowed for large N near the top of the
// support and gave NaN; scipy.stats.gamma(3000).
TEST_F(WaitingFamilies, GammaCDFForLargeN) {
  VCatalogue::GammaRV D;
  D.Init(3000.0L, 1.0L);
  ASSERT_TRUE(D.Initialized);
  EXPECT_TRUE(std::isfinite(D.UpperBound));
  ExpectClose(D.CDF(2900), 0.032859991921121025L, 1e-12L, 0, "CDF(2900)");
  ExpectClose(D.CDF(3100), 0.96499998630095374L, 1e-12L, 0, "CDF(3100)");
  ExpectClose(D.CDF(3300), 0.99999994538248738L, 1e-12L, 0, "CDF(3300)");
  EXPECT_EQ(D.CDF(D.UpperBound * 0.999L), 1);
}

// ---------------------------------------------------------------- RNGamma

// scipy.stats.gamma; the CDF is AS 32 (1e-7), the quantile a bisection on it.
TEST_F(WaitingFamilies, RNGamma) {
  Tolerances T;
  T.PDFRel = 1e-9L;
  T.CDFAbs = 1e-7L;
  T.QuantRel = 1e-6L;
  VCatalogue::RNGammaRV D;
  D.Init(2.5L, 1.5L);
  CheckTable(D,
             {{0.1L, 0.056421908930476897L, 0.0023569137394711466L},
              {1, 0.46254098941130778L, 0.30001416412137238L},
              {2.5L, 0.19270707244534593L, 0.81397016639713304L},
              {7, 0.0010571751546273093L, 0.9991899403818103L}},
             {{0.05L, 0.3818254086872564L},
              {0.3L, 0.99996937758663551L},
              {0.5L, 1.4504867303651754L},
              {0.9L, 3.0787856332603742L}},
             T);
  ExpectClose(D.Mean(), 1.6666666666666665L, 1e-15L, 0, "mean");
  ExpectClose(D.Variance(), 1.1111111111111109L, 1e-15L, 0, "variance");
  // A shape of 0 divides by 0 in the density and Random: refused.
  D.Init(0, 1);
  ExpectProblem(VDisplay::IllegalParms, "Tried to initialize RNGamma distrib. with N < 0");
  D.Init(1, 0);
  ExpectProblem(VDisplay::IllegalParms, "Tried to initialize RNGamma distrib. with Rate <= 0");
  ExpectTextFails("RNGamma(1)", VDisplay::WrongNumberParms,
                  "RNGamma distribution requires 2 parameters.");
}

// The support once began at 1e-6, below which 26 % of RNGamma(0.1,1)
// lies; it begins at 0 now and ends where the CDF is 1.
TEST_F(WaitingFamilies, RNGammaSupportHoldsSmallShapes) {
  VCatalogue::RNGammaRV D;
  D.Init(0.1L, 1);
  EXPECT_EQ(D.LowerBound, 0);
  EXPECT_EQ(D.CDF(D.UpperBound * 0.999L), 1);
  EXPECT_EQ(VDisplay::NProblemsFound, 0);
  Tolerances T;
  T.PDFRel = 1e-9L;
  T.CDFAbs = 1e-7L;
  T.QuantRel = 1e-6L;
  T.QuantAbs = 1e-8L;
  CheckTable(D,
             {{1e-6L, 26403.341429743134L, 0.26403365432792242L},
              {1e-3L, 52.628989512860187L, 0.52676856839244501L},
              {0.5L, 0.11897044367129961L, 0.94140244589013344L},
              {3, 0.0019470035845404411L, 0.99843472825288559L}},
             {{0.5L, 0.00059339110446022842L}, {0.9L, 0.26615455373883701L}}, T);
}

// With N = 1 each value is exactly one exponential deviate over the rate.
TEST_F(WaitingFamilies, RNGammaWithShapeOneDrawsOneExponentialPerValue) {
  VRandom::MTRng->SGenRand_MT19937(31);
  VRandom::CurrentRNG = VRandom::MTRng.get();
  const Real E1 = VCatalogue::Standard_Exponential->Random();
  const Real E2 = VCatalogue::Standard_Exponential->Random();
  VRandom::MTRng->SGenRand_MT19937(31);
  VCatalogue::RNGammaRV D;
  D.Init(1, 4);
  EXPECT_EQ(D.Random(), E1 / 4);
  EXPECT_EQ(D.Random(), E2 / 4);
}

// A shape below 1 draws by rejection from a Weibull envelope. Its density
// is unbounded at 0, where the identity table's numerical moments fail, so
// the draws are checked here against the closed-form mean N/Rate = 0.25 and
// variance N/Rate^2 = 0.125 of RNGamma(0.5,2), within four standard errors
// (the sample variance's from the fourth central moment 3N(N + 2)/Rate^4).
TEST_F(WaitingFamilies, RNGammaRandomWithShapeBelowOne) {
  VRandom::MTRng->SGenRand_MT19937(20261216);
  VRandom::CurrentRNG = VRandom::MTRng.get();
  VCatalogue::RNGammaRV D;
  D.Init(0.5L, 2);
  constexpr int N = 40000;
  Real Sum = 0, SumSq = 0;
  for (int I = 0; I < N; ++I) {
    const Real X = D.Random();
    ASSERT_GE(X, 0);
    Sum += X;
    SumSq += X * X;
  }
  const Real Mean = Sum / N;
  const Real Var = SumSq / N - Mean * Mean;
  const Real M4 = 3 * 0.5L * 2.5L / 16;
  EXPECT_NEAR(static_cast<double>(Mean), 0.25, 4 * std::sqrt(0.125 / N));
  EXPECT_NEAR(static_cast<double>(Var), 0.125,
              4 * std::sqrt(static_cast<double>(M4 - 0.125L * 0.125L) / N));
}

// Mean 2 and SD 1: shape 4, rate 2 (scipy.stats.gamma(4, scale=0.5)).
TEST_F(WaitingFamilies, RNGammaMS) {
  auto D = Make("RNGammaMS(2,1)");
  ASSERT_TRUE(D);
  Tolerances T;
  T.PDFRel = 1e-9L;
  T.CDFAbs = 1e-7L;
  T.QuantRel = 1e-6L;
  CheckTable(*D,
             {{0.5L, 0.12262648039048078L, 0.018988156876153808L},
              {1.7L, 0.43723433417355206L, 0.44164294471710458L},
              {4, 0.057252288495361965L, 0.95761988800831599L}},
             {{0.05L, 0.68315919837491546L},
              {0.3L, 1.3818555213063242L},
              {0.5L, 1.8360303744254485L},
              {0.9L, 3.3403915341279324L}},
             T);
  EXPECT_EQ(D->Mean(), 2);
  EXPECT_EQ(D->Variance(), 1);
  // The switch does not apply: these are the mean and SD.
  VGenRV::UseExpRate = false;
  EXPECT_EQ(Make("RNGammaMS(2,1)")->Mean(), 2);
  // A mean of 0 gives shape 0 and a rate 0/0: refused like a negative one.
  VCatalogue::RNGammaMSRV M;
  M.Init(0, 1);
  ExpectProblem(VDisplay::IllegalParms, "Tried to initialize RNGammaMS distrib. with Mu < 0");
  M.Init(1, 0);
  ExpectProblem(VDisplay::IllegalParms, "Tried to initialize RNGammaMS distrib. with Sigma <= 0");
}

// ---------------------------------------------------------------- LogNormal

// scipy.stats.lognorm; conditional moments by mpmath.quad. The quantile is
// the normal's 26.2.23 approximation: relative error below 4.5e-4 Sigma.
TEST_F(WaitingFamilies, LogNormal) {
  VCatalogue::LogNormalRV D;
  D.Init(0.2L, 0.6L);
  Tolerances T;
  T.PDFRel = 1e-15L;
  T.CDFAbs = AS66;
  T.QuantRel = 4.5e-4L * 0.6L * 1.01L;
  CheckTable(D,
             {{0.3L, 0.14344063209473049L, 0.009643040172702436L},
              {1, 0.6289720461549887L, 0.36944134018176356L},
              {1.5L, 0.41802617584352009L, 0.63399079963495508L},
              {4, 0.023541682565968228L, 0.97598807196200055L}},
             {{0.05L, 0.45524835391163576L},
              {0.3L, 0.89168681918105241L},
              {0.5L, 1.2214027581601699L},
              {0.9L, 2.6351258435785527L}},
             T);
  ExpectClose(D.Mean(), 1.4622845894342245L, 1e-15L, 0, "mean");
  ExpectClose(D.Variance(), 0.92657798279618375L, 1e-15L, 0, "variance");
  ExpectClose(D.RelSkewness(), 2.2600838884867058L, 1e-15L, 0, "relative skewness");
  // Decided: the description's kurtosis formula is exact, so it is used.
  ExpectClose(D.Kurtosis(), 13.273354551059267L, 1e-15L, 0, "kurtosis");
  ExpectClose(D.CenMoment(4), 13.273354551059267L * 0.92657798279618375L * 0.92657798279618375L,
              1e-14L, 0, "CenMoment(4)");
  ExpectClose(D.ConditionalRawMoment(1, 3, 2), 3.0157947186786553L, 0, AS66 * 10,
              "ConditionalRawMoment(1, 3, 2)");
  // A lower limit at or below 0 counts from 0.
  ExpectClose(D.ConditionalRawMoment(-5, 2, 1), 1.0819539890420979L, 0, AS66 * 10,
              "ConditionalRawMoment(-5, 2, 1)");
  // No probability in the interval: 0, where ln(to) and a division by 0
  // used to give NaN.
  EXPECT_EQ(D.ConditionalRawMoment(-3, -1, 1), 0);
  EXPECT_EQ(D.ConditionalRawMoment(-3, 0, 2), 0);
  EXPECT_EQ(D.CDF(-1), 0);
  EXPECT_EQ(D.PDF(-1), 0);
  ExpectProblem(VDisplay::RVOutOfRange, "LogNormal does not contain negative values.");
  D.Init(0, 1);
  EXPECT_EQ(D.CDF(1), 0.5L);
  ExpectClose(D.Kurtosis(), 113.93639217631153L, 1e-15L, 0, "kurtosis of LogNormal(0,1)");
  D.Init(0, 0);
  ExpectProblem(VDisplay::IllegalParms, "Tried to initialize LogNormal distrib. with Sigma <= 0");
  ExpectTextFails("LogNormal(1)", VDisplay::WrongNumberParms,
                  "LogNormal distribution requires 2 parameters.");
}

// Mean 2 and SD 0.8 of X (scipy.stats.lognorm).
TEST_F(WaitingFamilies, LogNormalMS) {
  auto D = Make("LogNormalMS(2,0.8)");
  ASSERT_TRUE(D);
  const Real Sigma = std::sqrt(std::log1p(0.16L));
  Tolerances T;
  T.PDFRel = 1e-14L;  // the reference derives Mu and Sigma in doubles
  T.CDFAbs = AS66;
  T.QuantRel = 4.5e-4L * Sigma * 1.01L;
  CheckTable(*D,
             {{0.8L, 0.11874592295599835L, 0.01441565711359389L},
              {2, 0.50824907907563122L, 0.57637428852309958L},
              {3.5L, 0.076442266211520421L, 0.95003765965836429L}},
             {{0.05L, 0.98536032134329898L},
              {0.3L, 1.5172662836888511L},
              {0.5L, 1.8569533817705184L},
              {0.9L, 3.0424374330630517L}},
             T);
  ExpectClose(D->Mean(), 2, 1e-15L, 0, "mean");
  ExpectClose(D->Variance(), 0.64L, 1e-14L, 0, "variance");
  VCatalogue::LogNormalMSRV M;
  M.Init(1, 0);
  ExpectProblem(VDisplay::IllegalParms,
                "Tried to initialize LogNormalMS distrib. with Mu or Sigma <= 0");
}

// ---------------------------------------------------------------- Recinormal

// 1/Y with Y ~ Normal(2, 0.3) (mpmath), and the bounds the CDF once did not
// test: below the support it gave 1, at 0 it divided by 0.
TEST_F(WaitingFamilies, Recinormal) {
  VCatalogue::RecinormalRV D;
  D.Init(2, 0.3L);
  Tolerances T;
  T.PDFRel = 1e-15L;
  T.CDFAbs = AS66;
  CheckTable(D,
             {{0.4L, 2.0724403915155971L, 0.04779035227281471L},
              {0.5L, 5.3192304053524353L, 0.5L},
              {0.6L, 1.9925227870651032L, 0.86673973709749452L},
              {1, 0.0051409299876370206L, 0.99957093966680322L}},
             {}, T);
  ExpectClose(D.LowerBound, 1 / 3.2L, 1e-18L, 0, "lower bound");
  ExpectClose(D.UpperBound, 1 / 0.8L, 1e-18L, 0, "upper bound");
  EXPECT_EQ(D.CDF(-1), 0);
  EXPECT_EQ(D.CDF(0), 0);
  EXPECT_EQ(D.PDF(0), 0);
  EXPECT_EQ(D.CDF(D.UpperBound), 1);
  EXPECT_EQ(D.CDF(10), 1);
  D.Init(1, 0.2L);
  ExpectClose(D.LowerBound, 1 / 1.8L, 1e-18L, 0, "lower bound of Recinormal(1,0.2)");
  ExpectClose(D.UpperBound, 5, 1e-17L, 0, "upper bound of Recinormal(1,0.2)");
  D.Init(1, 0.3L);
  ExpectProblem(VDisplay::IllegalParms,
                "Trying to initialize Recinormal distrib. with too-small mean or negative/zero "
                "sigma.");
}

// ---------------------------------------------------------------- GenErr

// scipy.stats.gennorm(beta = Shape, scale = (2 Scale)^(1/Shape)), its ppf
// at 1e-9 for the lower bound. CDF by AS 32 (1e-7, halved), quantile by
// bisection on it, density constant by the Lanczos gamma. With the gamma's
// support cut at 1e-6 the CDF was 0.5 near Mu, off by 0.025 at Shape 4 and
// by 0.12 at Shape 8.
TEST_F(WaitingFamilies, GenErr) {
  Tolerances T;
  T.PDFRel = 1e-9L;
  T.CDFAbs = 1e-7L;
  T.QuantRel = 1e-6L;
  T.QuantAbs = 1e-7L;
  const struct {
    const char* Text;
    std::vector<familytest::PointRow> Rows;
    std::vector<familytest::QuantileRow> Quantiles;
    Real Variance, Kurtosis, Lower;
  } Table[] = {
      {"GenErr(1,0.5,1.5)",
       {{-1, 0.032736668373395096L, 0.014119612179245986L},
        {0.6L, 0.43006687444883829L, 0.2992036313825101L},
        {1, 0.55386608371623625L, 0.5L},
        {2.5L, 0.088217523665713768L, 0.95756795686558704L}},
       {{0.05L, -0.42028682109621585L},
        {0.3L, 0.60185010873417766L},
        {0.5L, 1},
        {0.9L, 2.0638968071023323L}},
       0.73848811162164829L,
       3.7619542369302295L,
       -6.0536031603813L},
      {"GenErr(0,1,4)",
       {{0.05L, 0.463863354714252L, 0.52319322571871241L},
        {0.3L, 0.46198995097278373L, 0.63904684883002272L},
        {1.5L, 0.036904855940949478L, 0.99556749277881107L}},
       {{0.05L, -1.1068268194403039L}, {0.9L, 0.92312316947442152L}},
       0.47798879748612499L,
       2.1884396152264767L,
       -2.4001661156453378L},
      {"GenErr(0,1,8)",
       {{0.05L, 0.48686549061283468L, 0.52434327453106433L},
        {0.5L, 0.48591550947892326L, 0.74337994432476062L},
        {1.2L, 0.056717307154552726L, 0.99698868447676825L}},
       {{0.3L, -0.41080959023524216L}, {0.9L, 0.83186634465143594L}},
       0.37416530765489547L,
       1.9234104541020878L,
       -1.536812884803546L},
      {"GenErr(5,1,2)",
       {{4, 0.24197072451914334L, 0.1586552539314556L},
        {5, 0.3989422804014327L, 0.5L},
        {6.5L, 0.12951759566589177L, 0.93319279873114169L}},
       {{0.05L, 3.3551463730485258L}, {0.5L, 5}, {0.9L, 6.2815515655445902L}},
       1,
       3,
       -0.9978070150076865L},
  };
  for (const auto& Row : Table) {
    SCOPED_TRACE(Row.Text);
    auto D = Make(Row.Text);
    ASSERT_TRUE(D);
    for (const auto& P : Row.Rows) {
      ExpectClose(D->PDF(P.X), P.PDF, T.PDFRel, 0, "PDF");
      ExpectClose(D->CDF(P.X), P.CDF, 0, T.CDFAbs, "CDF");
    }
    for (const auto& Q : Row.Quantiles) {
      ExpectClose(D->InverseCDF(Q.P), Q.X, T.QuantRel, T.QuantAbs, "quantile");
    }
    // Decided: the closed forms (2 Scale)^(2/Shape) G(3/Shape)/G(1/Shape)
    // and G(5/Shape) G(1/Shape)/G(3/Shape)^2, good to the Lanczos 2e-10.
    ExpectClose(D->Variance(), Row.Variance, 1e-9L, 0, "variance");
    ExpectClose(D->Kurtosis(), Row.Kurtosis, 1e-9L, 0, "kurtosis");
    ExpectClose(D->CenMoment(4), Row.Kurtosis * Row.Variance * Row.Variance, 1e-9L, 0,
                "CenMoment(4)");
    const Real Mu = D->Mean();
    EXPECT_EQ(D->Median(), Mu);
    EXPECT_EQ(D->RawSkewness(), 0);
    EXPECT_EQ(D->CenMoment(3), 0);
    EXPECT_NEAR(static_cast<double>(D->UpperBound - Mu), static_cast<double>(Mu - D->LowerBound),
                1e-12);
    // The support starts at the quantile 1e-9 (found by Newton steps on the
    // gamma's tail; the incomplete gamma is good to 1e-7 relative there).
    ExpectClose(D->LowerBound, Row.Lower, 1e-6L, 0, "lower bound");
  }
  // The display range steps out from Mu by 10 % until the density is a
  // hundredth of its peak: for GenErr(5,1,2), a normal with SD 1, that is
  // e^(-h^2/2) <= 0.01, h >= 3.035, first reached at 1.1^12 = 3.138428376721.
  VCatalogue::GenErrRV G;
  G.Init(5, 1, 2);
  Real Bot = 0, Top = 0;
  G.SetBounds(Bot, Top);
  EXPECT_NEAR(static_cast<double>(Bot), 5 - 3.138428376721, 1e-12);
  EXPECT_NEAR(static_cast<double>(Top), 5 + 3.138428376721, 1e-12);
  G.Init(0, 0, 1);
  ExpectProblem(VDisplay::IllegalParms, "Tried to initialize GenErr distrib. with Scale <= 0");
  G.Init(0, 1, 0);
  ExpectProblem(VDisplay::IllegalParms, "Tried to initialize GenErr distrib. with Shape <= 0");
  ExpectTextFails("GenErr(0,1)", VDisplay::WrongNumberParms,
                  "GenErr distribution requires 3 parameters.");
}

}  // namespace
