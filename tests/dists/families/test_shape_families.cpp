// Reference tables of the psychometric-shape and location-scale families and
// of Exponential: density, distribution function, quantile and closed-form
// moments against values computed independently with SciPy 1.10.1
// (scipy.stats; scipy.integrate.quad where SciPy has no such family), by the
// script tests/dists/families/families_reference.py. Each tolerance is the documented
// accuracy of the algorithm the family uses (closed forms at extended
// precision against double-precision references: 1e-12 relative). Then each
// family's parameter checks, messages, names and parameter transforms.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "dists/families/cauchy.h"
#include "dists/families/cosine.h"
#include "dists/families/dbl_mon.h"
#include "dists/families/exponential.h"
#include "dists/families/extr_val2.h"
#include "dists/families/extreme_val.h"
#include "dists/families/gen_extr_val.h"
#include "dists/families/hyper_tan.h"
#include "dists/families/johnson_sb.h"
#include "dists/families/johnson_su.h"
#include "dists/families/laplace.h"
#include "dists/families/logistic.h"
#include "dists/families/naka_rushton.h"
#include "dists/families/normal.h"
#include "dists/families/pareto1.h"
#include "dists/families/quantal.h"
#include "dists/families/quick.h"
#include "dists/families/rayleigh.h"
#include "dists/families/rosin.h"
#include "dists/families/skew_nor.h"
#include "dists/families/triangular.h"
#include "dists/families/triangular_g.h"
#include "dists/families/uni_gap.h"
#include "dists/families/uniform.h"
#include "dists/families/von_mises.h"
#include "dists/families/weibull.h"
#include "families_test_support.h"
#include "reference_tables.h"
#include "units/console.h"
#include "units/display.h"
#include "units/floats.h"
#include "units/random.h"

namespace {

using familytest::CheckTable;
using familytest::ExpectClose;
using familytest::Tolerances;
using VFloats::Real;
using VGenRV::GenericRV;

class ShapeFamilies : public familytest::CatalogueFamilyTest {};

// ---------------------------------------------------------------- Uniform

TEST_F(ShapeFamilies, Uniform) {
  VCatalogue::UniformRV D;
  D.Init(2, 5);
  EXPECT_EQ(D.StringName.str(), "Uniform(2,5)");
  CheckTable(D,
             {{1.5L, 0, 0},
              {2.75L, 0.33333333333333331L, 0.25L},
              {4.4000000000000004L, 0.33333333333333331L, 0.80000000000000016L},
              {5.5L, 0, 1}},
             {{0.05L, 2.1499999999999999L},
              {0.3L, 2.8999999999999999L},
              {0.5L, 3.5L},
              {0.9L, 4.7000000000000002L}});
  ExpectClose(D.RawMoment(0), 1, 0, 1e-18L, "RawMoment(0)");
  ExpectClose(D.RawMoment(1), 3.5L, 1e-15L, 0, "RawMoment(1)");
  ExpectClose(D.RawMoment(2), 13, 1e-15L, 0, "RawMoment(2)");
  ExpectClose(D.RawMoment(3), 50.75L, 1e-15L, 0, "RawMoment(3)");
  ExpectClose(D.ConditionalRawMoment(3, 4, 2), 12.333333333333332L, 1e-15L, 0, "conditional");
  VCatalogue::UniformRV Unit;
  Unit.Init(0, 1);
  ExpectClose(Unit.RawMoment(2), 0.33333333333333331L, 1e-15L, 0, "Uniform(0,1) RawMoment(2)");
  // Random is Min + u Range for the generator's u.
  VRandom::MTRng->SGenRand_MT19937(77);
  VRandom::CurrentRNG = VRandom::MTRng.get();
  const Real U = VRandom::CurrentRNG->RealRNG();
  VRandom::MTRng->SGenRand_MT19937(77);
  EXPECT_EQ(D.Random(), 2 + U * 3);

  D.Init(2, 1);
  EXPECT_FALSE(D.Initialized);
  ExpectProblem(VDisplay::IllegalParms,
                "Trying to initialize Uniform distrib. with Min(2) >= Max(1)");
  EXPECT_EQ(D.Min, 2);  // the old parameters stay
  EXPECT_EQ(D.Max, 5);
  ExpectTextFails("Uniform(1)", VDisplay::WrongNumberParms,
                  "Uniform distribution requires 2 parameters.");
  ASSERT_NE(VCatalogue::Standard_Uniform, nullptr);
  EXPECT_EQ(VCatalogue::Standard_Uniform->StringName.str(), "Uniform(0,1)");
}

// ---------------------------------------------------------------- Logistic

TEST_F(ShapeFamilies, Logistic) {
  VCatalogue::LogisticRV D;
  D.Init(1, 0.5L);
  CheckTable(D,
             {{-2, 0.0049330185827200944L, 0.0024726231566347743L},
              {0.3L, 0.3173697949912293L, 0.19781611144141825L},
              {1, 0.5L, 0.5L},
              {2.7L, 0.06250493531672327L, 0.96770453530154954L}},
             {{0.05L, -0.47221948958322013L},
              {0.3L, 0.57635106980639828L},
              {0.5L, 1},
              {0.9L, 2.09861228866811L}});
  ExpectClose(D.Mean(), 1, 0, 0, "mean");
  ExpectClose(D.Variance(), 0.8224670334241132L, 1e-15L, 0, "variance");
  EXPECT_EQ(D.RawSkewness(), 0);
  EXPECT_EQ(D.Kurtosis(), 4.2L);
  // Bounds at the quantiles 1e-6 and 1 - 1e-6; the CDF is not cut there.
  ExpectClose(D.LowerBound, 1 + 0.5L * std::log(1e-6L / (1 - 1e-6L)), 1e-15L, 0, "lower bound");
  EXPECT_GT(D.CDF(D.LowerBound - 1), 0);
  EXPECT_EQ(D.PDF(D.LowerBound - 1), 0);
  // Exactly 0 once (Mu - x)/Beta exceeds MaxExp.
  EXPECT_EQ(D.CDF(1 - 0.5L * (VFloats::MaxExp + 1)), 0);

  D.Init(0, 0);
  EXPECT_FALSE(D.Initialized);
  ExpectProblem(VDisplay::IllegalParms,
                "Trying to initialize Logistic distrib. with negative/zero beta.");
  ExpectTextFails("Logistic(1,2,3)", VDisplay::WrongNumberParms,
                  "Logistic distribution requires 2 parameters.");
}

TEST_F(ShapeFamilies, LogisticRawMomentsAreThoseOfTheDensityWithinItsBounds) {
  // mpmath quadrature of x^k f(x) over [Mu - Beta c, Mu + Beta c],
  // c = ln((1 - 1e-6)/1e-6), for Logistic(0.7,1.3): the mass within is
  // 1 - 2e-6, and the second and fourth lie below the untruncated 6.0867
  // and 146.5.
  VCatalogue::LogisticRV D;
  D.Init(0.7L, 1.3L);
  const Real Want[] = {0.999998L, 0.6999986L, 6.0491308781819369458L, 12.017176216182067586L,
                       146.13186451406020448L};
  for (std::int16_t K = 0; K <= 4; ++K) {
    ExpectClose(D.RawMoment(K), Want[K], 1e-15L, 0, "raw moment " + std::to_string(K));
  }
  // Higher ones by the integral over the bounds (mpmath 7711.8420330521,
  // where the untruncated density gives more): to the integral's precision.
  ExpectClose(D.RawMoment(6), 7711.8420330521047622L, 1e-6L, 0, "raw moment 6");
}

// Bliss's (1935) beetle mortality data fitted by maximum likelihood: the
// published logit fit is intercept -60.717 and slope 34.270 on log-dose, so
// Mu = 60.717/34.270 and Beta = 1/34.270 (killed beetles are the responses
// whose probability is the CDF; the survivors are NGreater).
TEST_F(ShapeFamilies, LogisticFitsTheBeetleData) {
  const VGenRV::RealAr1 LogDose = {0,       1.6907L, 1.7242L, 1.7552L, 1.7842L,
                                   1.8113L, 1.8369L, 1.8610L, 1.8839L};
  const VGenRV::IntAr1 Beetles = {0, 59, 60, 62, 56, 63, 59, 62, 60};
  const VGenRV::IntAr1 Killed = {0, 6, 13, 18, 28, 52, 53, 61, 60};
  VGenRV::IntAr1 Survived(9);
  for (int I = 1; I <= 8; ++I) Survived[I] = static_cast<std::int16_t>(Beetles[I] - Killed[I]);
  VCatalogue::LogisticRV D;
  D.Init(0, 1);
  D.EstimatesFromYNProbitLnLike(8, LogDose, Beetles, Survived, "RR");
  ASSERT_TRUE(D.Initialized);
  ExpectClose(D.Mu, 60.717L / 34.270L, 1e-3L, 0, "Mu");
  ExpectClose(D.Beta, 1 / 34.270L, 1e-3L, 0, "Beta");
}

// ---------------------------------------------------------------- Weibull

TEST_F(ShapeFamilies, Weibull) {
  VCatalogue::WeibullRV D;
  D.Init(2, 1.5L, 0.5L);
  CheckTable(D,
             {{0.7L, 0.22978816974483038L, 0.031128005659924567L},
              {1.5L, 0.37239168821942198L, 0.29781149867344037L},
              {3, 0.20728662477388357L, 0.7527962752955224L},
              {6, 0.013007349913158566L, 0.9895416971687736L}},
             {{0.05L, 0.77610253311256838L},
              {0.3L, 1.505877429831437L},
              {0.5L, 2.0664395375493028L},
              {0.9L, 3.987443027192823L}});
  // Mean and variance go through the six-term Lanczos gamma (about 2e-10).
  ExpectClose(D.Mean(), 2.3054905859018673L, 1e-9L, 0, "mean");
  ExpectClose(D.Variance(), 1.5027611392557279L, 1e-9L, 0, "variance");
  EXPECT_EQ(D.LowerBound, 0.5L);
  // The upper bound is the quantile at 1 - 1e-6, Origin + Scale (ln 1e6)^(1/Power)
  // (mpmath; 1 - 1e-6 itself is rounded, about 5e-14 of 1e-6).
  ExpectClose(D.UpperBound, 12.01528316045554739L, 1e-13L, 0, "upper bound");
  D.Init(3, 500, -1);
  ExpectClose(D.UpperBound, 2.015796192698164533L, 1e-13L, 0, "upper bound at power 500");
  EXPECT_EQ(D.LowerBound, -1);
  D.Init(2, 1.5L, 0.5L);

  // Random is Origin + Scale E^(1/Power) for the Standard_Exponential E.
  VRandom::MTRng->SGenRand_MT19937(99);
  VRandom::CurrentRNG = VRandom::MTRng.get();
  const Real E = VCatalogue::Standard_Exponential->Random();
  VRandom::MTRng->SGenRand_MT19937(99);
  ExpectClose(D.Random(), 0.5L + 2 * std::pow(E, 1 / 1.5L), 1e-18L, 0, "Random");

  // The power is held in [0.002, 500], silently; the name shows it.
  D.Init(1, 1000, 0);
  EXPECT_TRUE(D.Initialized);
  EXPECT_EQ(D.StringName.str(), "Weibull(1,500,0)");
  D.Init(1, 0.001L, 0);
  EXPECT_EQ(D.PowerParm, 0.002L);

  D.Init(0, 1, 0);
  ExpectProblem(VDisplay::IllegalParms, "Tried to initialize Weibull with Scale &/or Power <= 0.");
  D.Init(1, -1, 0);
  ExpectProblem(VDisplay::IllegalParms, "Tried to initialize Weibull with Scale &/or Power <= 0.");
  ExpectTextFails("Weibull(1,2)", VDisplay::WrongNumberParms,
                  "Weibull distribution requires 3 parameters.");
}

// ---------------------------------------------------------------- Quick

TEST_F(ShapeFamilies, Quick) {
  VCatalogue::QuickRV D;
  D.Init(2, 3);
  // Quick(2,3) is a Weibull distribution with scale 2 ln(2)^(-1/3).
  CheckTable(D,
             {{0.5L, 0.064282557025905046L, 0.010771986806024514L},
              {1.5L, 0.43655826770208694L, 0.25354613585436764L},
              {2, 0.51986038541995905L, 0.49999999999999989L},
              {3.2L, 0.15564594950099259L, 0.94152353138553746L}},
             {{0.05L, 0.83966948994205159L},
              {0.3L, 1.6026759105586059L},
              {0.5L, 2},
              {0.9L, 2.9841918380619239L}});
  ExpectClose(D.RawMoment(1), 2.0180395338455317L, 1e-9L, 0, "RawMoment(1)");
  ExpectClose(D.RawMoment(2), 4.6104316001281749L, 1e-9L, 0, "RawMoment(2)");
  ExpectClose(D.RawMoment(3), 11.541560327111709L, 1e-9L, 0, "RawMoment(3)");

  VCatalogue::QuickRV One;
  One.Init(1, 1);
  EXPECT_EQ(One.CDF(1), 0.5L);
  // The upper bound is the first power of 2 at which the CDF is 1.
  const Real Upper = One.UpperBound;
  EXPECT_EQ(std::exp2(std::round(std::log2(Upper))), Upper);
  EXPECT_EQ(One.CDF(Upper), 1);
  EXPECT_LT(One.CDF(Upper / 2), 1);
  EXPECT_EQ(One.InverseCDF(1), Upper);
  ExpectClose(One.LowerBound, One.InverseCDF(1e-6L), 0, 0, "lower bound");

  // Fit criteria evaluate levels at and below 0: density and CDF are 0.
  for (const Real X : {0.0L, -1.0L, -1e30L}) {
    EXPECT_EQ(D.PDF(X), 0);
    EXPECT_EQ(D.CDF(X), 0);
  }
  EXPECT_EQ(VDisplay::UCDResult, VDisplay::OK);

  D.Init(0, 1);
  ExpectProblem(VDisplay::IllegalParms,
                "Trying to initialize Quick distrib. with nonpositive scale");
  D.Init(1, 0);
  ExpectProblem(VDisplay::IllegalParms,
                "Trying to initialize Quick distrib. with nonpositive Shape");
  ExpectTextFails("Quick(1)", VDisplay::WrongNumberParms,
                  "Quick distribution requires 2 parameters.");
}

// Shapes so small that (x/Scale)^Shape stays below 64 for every finite x:
// the CDF never reaches 1, and the doubling must stop with a report.
TEST_F(ShapeFamilies, QuickBoundSearchEndsWhereTheCDFCannotReachOne) {
  VCatalogue::QuickRV D;
  D.Init(1, 1e-4L);
  EXPECT_EQ(VDisplay::UCDResult, VDisplay::PrecisionProblem);
  EXPECT_TRUE(D.Initialized);
  EXPECT_TRUE(std::isfinite(D.UpperBound));
  EXPECT_EQ(VDisplay::NProblemsFound, 1);
  EXPECT_EQ(VDisplay::ProblemString[1].rfind("Quick bound search stopped at ", 0), 0u)
      << VDisplay::ProblemString[1];
}

// The upper bound is the first power of two from 1 at which the CDF rounds
// to 1: 2^-y falls below half a unit in the last place of 1 near y = 65,
// so Quick(1,2) has it at 16 ((16)^2 = 256; at 8, 2^-64 still shows), and
// whatever the shape the bound's half is still below 1.
TEST_F(ShapeFamilies, QuickUpperBoundIsTheFirstDoublingWhereTheCDFIsOne) {
  VCatalogue::QuickRV D;
  D.Init(1, 2);
  EXPECT_EQ(D.UpperBound, 16);
  for (const Real Shape : {0.7L, 0.05L, 1e-3L, 20.0L}) {
    D.Init(1.5L, Shape);
    EXPECT_EQ(D.CDF(D.UpperBound), 1) << static_cast<double>(Shape);
    EXPECT_LT(D.CDF(D.UpperBound / 2), 1) << static_cast<double>(Shape);
    EXPECT_EQ(std::log2(D.UpperBound), std::round(std::log2(D.UpperBound)));
  }
}

// ---------------------------------------------------------------- NakaRushton

TEST_F(ShapeFamilies, NakaRushton) {
  VCatalogue::NakaRusRV D;
  D.Init(0.5L);
  // A log-logistic distribution with shape 2 and scale 1/Scale.
  CheckTable(D,
             {{0.4L, 0.18491124260355032L, 0.038461538461538464L},
              {2, 0.25L, 0.5L},
              {3.5L, 0.1060355029585799L, 0.75384615384615394L},
              {10, 0.0073964497041420123L, 0.96153846153846145L}},
             {{0.05L, 0.45883146774112354L},
              {0.3L, 1.3093073414159542L},
              {0.5L, 2},
              {0.9L, 5.9999999999999991L}});
  ExpectClose(D.Mean(), 3.1415926535897927L, 1e-15L, 0, "mean");
  EXPECT_EQ(D.LowerBound, 0);
  ExpectClose(D.UpperBound, std::sqrt((1 - 1e-6L) / 1e-6L) / 0.5L, 1e-12L, 0, "upper bound");
  EXPECT_EQ(D.InverseCDF(1 - 1e-7L), D.UpperBound);
  for (const Real X : {0.0L, -0.5L, -100.0L}) {
    EXPECT_EQ(D.PDF(X), 0);
    EXPECT_EQ(D.CDF(X), 0);
  }

  D.Init(0);
  EXPECT_FALSE(D.Initialized);
  ExpectProblem(VDisplay::IllegalParms,
                "Trying to initialize Naka-Rushton distrib. with Scale <= 0.");
  ExpectTextFails("NakaRushton(1,2)", VDisplay::WrongNumberParms,
                  "NakaRushton distribution requires 1 parameter.");
  D.IthParm(2);
  ExpectProblem(VDisplay::ProgrammerError, "Tried to retrieve illegal parameter in NakaRushton");
  D.ResetParm(0, 1);
  ExpectProblem(VDisplay::ProgrammerError, "Tried to reset illegal parameter of NakaRushton");
}

// ---------------------------------------------------------------- Quantal

TEST_F(ShapeFamilies, Quantal) {
  VCatalogue::QuantalRV D;
  D.Init(static_cast<std::int16_t>(3));
  EXPECT_EQ(D.StringName.str(), "Quantal(3)");
  // Quantal(3) is the gamma distribution with shape 3 and rate 1. Only the
  // CDF is closed; the density is a forward difference with step 1e-8 and
  // the quantile a bisection to 1e-8.
  Tolerances T;
  T.PDFRel = 0;
  T.PDFAbs = 1e-7L;
  T.QuantRel = 0;
  T.QuantAbs = 1e-7L;
  CheckTable(D,
             {{0.5L, 0.075816332464079192L, 0.014387677966970684L},
              {2, 0.2706705664732254L, 0.32332358381693654L},
              {3.7L, 0.16923253868947313L, 0.71456688689993175L},
              {8, 0.010734804092880374L, 0.98624603225599705L}},
             {{0.05L, 0.81769144716395337L},
              {0.3L, 1.9137757941270621L},
              {0.5L, 2.674060313723559L},
              {0.9L, 5.3223203378342108L}},
             T);
  ExpectClose(D.Mean(), 3, 1e-6L, 0, "mean (numerical)");
  ExpectClose(D.Variance(), 3, 1e-6L, 0, "variance (numerical)");
  EXPECT_EQ(D.CDF(D.UpperBound), 1);

  // Quantal(1) is the exponential distribution with rate 1.
  D.Init(static_cast<std::int16_t>(1));
  CheckTable(D,
             {{0.25L, 0.77880078307140488L, 0.22119921692859512L},
              {1, 0.36787944117144239L, 0.63212055882855767L},
              {3, 0.049787068367863938L, 0.95021293163213605L}},
             {}, T);

  // The detail line goes with the report: on the screen when the report is
  // shown at once, nowhere while reports are held (as a search holds them).
  {
    Console::Capture Out;
    D.Init(static_cast<std::int16_t>(0));
    EXPECT_EQ(Out.Output().find("Requested threshold was 0"), std::string::npos) << Out.Output();
  }
  EXPECT_FALSE(D.Initialized);
  ExpectProblem(VDisplay::IllegalParms, "Tried to initialize Quantal distrib. with Threshold < 1");
  {
    Console::Capture Out;
    VDisplay::HoldProblemReports = false;
    D.Init(static_cast<std::int16_t>(0));
    VDisplay::HoldProblemReports = true;
    EXPECT_NE(Out.Output().find("Requested threshold was 0"), std::string::npos) << Out.Output();
  }
  ClearReports();
  ExpectTextFails("Quantal(0.4)", VDisplay::IllegalParms,
                  "Quantal distribution requires a positive integer parameter.");
  ExpectTextFails("Quantal(2,3)", VDisplay::WrongNumberParms,
                  "Quantal distribution requires 1 parameter.");
  // The text form rounds to the nearest integer.
  auto Rounded = Make("Quantal(2.6)");
  ASSERT_TRUE(Rounded);
  EXPECT_EQ(Rounded->StringName.str(), "Quantal(3)");
}

// ---------------------------------------------------------------- HyperTan

TEST_F(ShapeFamilies, HyperTan) {
  VCatalogue::HyperTanRV D;
  D.Init(0.8L);
  // tanh(0.8 x) is the half-logistic distribution with scale 1/1.6.
  CheckTable(D,
             {{0.1L, 0.7949017663709308L, 0.079829769111131363L},
              {0.6L, 0.64069331224970816L, 0.44624361024877962L},
              {1.5L, 0.24401599696592724L, 0.83365460701215521L},
              {4, 0.0052993582692826679L, 0.99668239783965118L}},
             {{0.05L, 0.062552161598114095L},
              {0.3L, 0.38689950525388961L},
              {0.5L, 0.68663268041756864L},
              {0.9L, 1.8402743619790254L}});
  ExpectClose(D.Mean(), 0.86643397569993164L, 1e-15L, 0, "mean");
  ExpectClose(D.Variance(), 0.53439690547798724L, 1e-14L, 0, "variance");
  // The median is the four-digit 0.5493/Scale, 1.1e-5 relative off the exact one.
  ExpectClose(D.Median(), 0.68663268041756864L, 2e-5L, 0, "median");
  EXPECT_EQ(D.Median(), 0.5493L / 0.8L);
  D.Init(0);
  ExpectProblem(VDisplay::IllegalParms,
                "Trying to initialize HyperTan distrib. with nonpositive scale");
  ExpectTextFails("HyperTan()", VDisplay::WrongNumberParms,
                  "HyperTan distribution requires 1 parameter.");
}

// ---------------------------------------------------------------- Cosine

TEST_F(ShapeFamilies, Cosine) {
  auto D = Make("Cosine");
  ASSERT_TRUE(D);
  EXPECT_EQ(D->StringName.str(), "Cosine");
  // References by scipy.integrate.quad of cos x.
  CheckTable(*D,
             {{0.2L, 0.98006657784124163L, 0.19866933079506122L},
              {0.7L, 0.7648421872844885L, 0.64421768723769102L},
              {1.3L, 0.26749882862458735L, 0.96355818541719296L},
              {-0.1L, 0, 0},
              {1.6L, 0, 1}},
             {});
  EXPECT_EQ(D->UpperBound, std::acos(-1.0L) / 2);
  ExpectClose(D->Mean(), 0.57079632679489667L, 1e-7L, 0, "mean (numerical)");
  // It cannot be fitted: the parameter walks do nothing.
  vsimplex::ParameterSet PS;
  PS.Init("RR");
  D->ParmsToList(PS);
  EXPECT_EQ(PS.RealPtr, 1);
  D->ListToParms(PS);
  EXPECT_TRUE(D->Initialized);
  ExpectTextFails("Cosine(1)", VDisplay::WrongNumberParms,
                  "Cosine distribution requires 0 parameters.");
  // The constructor alone leaves it uninitialized.
  VCatalogue::CosineRV Fresh;
  EXPECT_FALSE(Fresh.Initialized);
}

// ---------------------------------------------------------------- ExtremeVal

TEST_F(ShapeFamilies, ExtremeVal) {
  VCatalogue::ExtremeValRV D;
  D.Init(1, 2);
  // The Gumbel (largest extreme value) distribution.
  CheckTable(D,
             {{-2, 0.025353556804990345L, 0.011314286380459618L},
              {0.5L, 0.17778637369097208L, 0.27692033409990896L},
              {3, 0.12732319002179124L, 0.69220062755534628L},
              {9, 0.0089916148483568208L, 0.98185107306166652L}},
             {{0.05L, -1.1943774007298971L},
              {0.3L, 0.62874648227526886L},
              {0.5L, 1.7330258411633288L},
              {0.9L, 5.5007346546248908L}});
  // Euler's constant to six digits: 3.4e-7 Beta off.
  ExpectClose(D.Mean(), 2.1544313298030655L, 0, 1e-6L, "mean");
  ExpectClose(D.Variance(), 6.5797362673929056L, 1e-15L, 0, "variance");
  EXPECT_EQ(D.Kurtosis(), 5.4L);
  ExpectClose(D.LowerBound, 1 - 2 * std::log(std::log(1e35L)), 1e-15L, 0, "lower bound");
  D.Init(1, 0);
  EXPECT_FALSE(D.Initialized);
  ExpectProblem(VDisplay::IllegalParms, "Trying to initialize ExtremeVal distrib. with Beta <= 0.");
  ExpectTextFails("ExtremeVal(1)", VDisplay::WrongNumberParms,
                  "ExtremeVal distribution requires 2 parameters.");
}

// ---------------------------------------------------------------- ExtrVal2

TEST_F(ShapeFamilies, ExtrVal2) {
  VCatalogue::ExtremeVal2RV D;
  D.Init(0.5L, 2, 3);
  // The Frechet distribution (scipy.stats.invweibull).
  CheckTable(D,
             {{1.2L, 7.421671361568994e-09L, 7.4247637246363133e-11L},
              {2.5L, 0.55181916175716361L, 0.36787944117144239L},
              {4, 0.13271026775817626L, 0.82978477314422194L},
              {8, 0.0074427028130486525L, 0.98121570289215632L}},
             {{0.05L, 1.887380745522488L},
              {0.3L, 2.3799996567696198L},
              {0.5L, 2.7598945526747802L},
              {0.9L, 4.7345184862493932L}});
  // Near its extreme-value limit, where fits on a ridge end: the power of a
  // Y within 1e-8 of 1 to the exponent -862826164 (mpmath, 40 digits). The
  // rounding of Y (1e-19) grows by K to about 1e-10 of the exponent.
  D.Init(-1063008983, 1063008985, 862826164);
  Tolerances Limit;
  Limit.PDFRel = Limit.CDFRel = 1e-9L;
  CheckTable(D,
             {{1, 0.19230804204856455918L, 0.10522082232357830692L},
              {3, 0.23120777586627902861L, 0.64139482121824863349L},
              {5, 0.065135364746325609447L, 0.9161332144901752592L}},
             {}, Limit);
  D.Init(0, 1, 0);
  ExpectProblem(VDisplay::IllegalParms, "Trying to initialize ExtrVal2 distrib. with K <= 0.");
  D.Init(0, 0, 1);
  ExpectProblem(VDisplay::IllegalParms, "Trying to initialize ExtrVal2 distrib. with Scale <= 0.");
  ExpectTextFails("ExtrVal2(1,2)", VDisplay::WrongNumberParms,
                  "ExtrVal2 distribution requires 3 parameters.");
}

// ---------------------------------------------------------------- GenExtrVal

TEST_F(ShapeFamilies, GenExtrVal) {
  // scipy.stats.genextreme with shape c = -Epsilon.
  VCatalogue::GenExtrValRV D;
  D.Init(1, 2, 0.3L);
  CheckTable(D,
             {{-2, 0.0043460286878560491L, 0.00065166976554982916L},
              {0.5L, 0.19165130623826224L, 0.27341517889313144L},
              {3, 0.10570430424864884L, 0.65898752667510074L},
              {9, 0.015267869402733688L, 0.93033647643035589L}},
             {});
  // Epsilon > 0: nothing at or below Mu - Sigma/Epsilon.
  EXPECT_EQ(D.LowerBound, 1 - 2 / 0.3L);
  EXPECT_EQ(D.CDF(D.LowerBound), 0);
  EXPECT_EQ(D.CDF(D.LowerBound - 1), 0);
  EXPECT_EQ(D.PDF(D.LowerBound), 0);
  EXPECT_EQ(D.CDF(D.UpperBound - 1), 1);
  Tolerances T;
  T.QuantRel = 1e-7L;  // the generic bisection, to 1e-8
  D.Init(1, 2, -0.2L);
  CheckTable(D,
             {{-6, 2.8471155146910785e-06L, 6.8177237214379022e-07L},
              {0.5L, 0.16960754215115867L, 0.27907308934225339L},
              {3, 0.14757756370086461L, 0.72059357275812819L},
              {9.5L, 0.00025310577905011646L, 0.99992406538317902L}},
             {}, T);
  EXPECT_EQ(D.UpperBound, 1 + 2 / 0.2L);
  EXPECT_LE(D.CDF(D.LowerBound + 1), 1e-35L);
  // Epsilon = 0 is exactly ExtremeVal(Mu, Sigma).
  D.Init(1, 2, 0);
  VCatalogue::ExtremeValRV Gumbel;
  Gumbel.Init(1, 2);
  for (const Real X : {-2.0L, 0.5L, 3.0L, 9.0L}) {
    EXPECT_EQ(D.PDF(X), Gumbel.PDF(X));
    EXPECT_EQ(D.CDF(X), Gumbel.CDF(X));
  }
  EXPECT_EQ(D.LowerBound, Gumbel.LowerBound);
  ExpectClose(D.CDF(-2), 0.011314286380459618L, 1e-12L, 0, "Gumbel CDF");
  // Moments are numerical, over a support that reaches 5e6 for Epsilon 0.3
  // (SciPy: mean 2.987035550983718, variance 23.69830653968564).
  D.Init(1, 2, 0.3L);
  ExpectClose(D.Mean(), 2.987035550983718L, 1e-7L, 0, "mean (numerical)");
  ExpectClose(D.Variance(), 23.69830653968564L, 1e-5L, 0, "variance (numerical)");
  D.Init(1, 0, 0.3L);
  ExpectProblem(VDisplay::IllegalParms,
                "Trying to initialize GenExtrVal distrib. with Sigma <= 0.");
  ExpectTextFails("GenExtrVal(1,2)", VDisplay::WrongNumberParms,
                  "GenExtrVal distribution requires 3 parameters.");
}

// ---------------------------------------------------------------- Cauchy

TEST_F(ShapeFamilies, Cauchy) {
  VCatalogue::CauchyRV D;
  D.Init(1, 2);
  CheckTable(D,
             {{-20, 0.0014306062300395088L, 0.030224066838919483L},
              {-1, 0.079577471545947673L, 0.25L},
              {1, 0.15915494309189535L, 0.5L},
              {4.5L, 0.039176601376466544L, 0.83475065946143212L}},
             {{0.05L, -11.627503029350082L},
              {0.3L, -0.4530850560107218L},
              {0.5L, 1},
              {0.9L, 7.1553670743505053L}});
  ExpectClose(D.LowerBound, 1 + 2 * std::tan(std::acos(-1.0L) * (1e-4L - 0.5L)), 1e-12L, 0,
              "lower bound");
  EXPECT_EQ(D.RawMoment(0), 1);
  // A moment that does not exist is the marker Unknown, never a number.
  EXPECT_EQ(D.RawMoment(1), VFloats::Unknown);
  ExpectProblem(VDisplay::NoSuchNumber, "Raw moments do not exist for Cauchy distribution.");
  EXPECT_EQ(D.CenMoment(0), 1);
  EXPECT_EQ(D.CenMoment(2), VFloats::Unknown);
  ExpectProblem(VDisplay::NoSuchNumber, "Central moments do not exist for Cauchy distribution.");
  EXPECT_EQ(D.MGF(0.1L), 0);
  ExpectProblem(VDisplay::NoSuchNumber, "MGF does not exist for Cauchy distribution.");
  VGenRV::RealAr1 Moments = {0, 3, 4};
  D.EstimatesFromMoments(2, Moments, "RR");
  ExpectProblem(VDisplay::NoSuchNumber, "Cannot estimate from moments with Cauchy distribution.");
  EXPECT_EQ(D.Location, 1);  // nothing else happens
  EXPECT_EQ(D.Scale, 2);
  D.Init(0, 0);
  ExpectProblem(VDisplay::IllegalParms,
                "Trying to initialize Cauchy distrib. with negative/zero scale.");
  ExpectTextFails("Cauchy(0)", VDisplay::WrongNumberParms,
                  "Cauchy distribution requires 2 parameters.");
}

// ---------------------------------------------------------------- LaPlace

TEST_F(ShapeFamilies, LaPlace) {
  VCatalogue::LaPlaceRV D;
  D.Init(-1, 1.5L);
  CheckTable(D,
             {{-5, 0.023161150407600514L, 0.034741725611400771L},
              {-1.6L, 0.22344001534521307L, 0.33516002301781961L},
              {-1, 0.33333333333333331L, 0.5L},
              {2, 0.045111761078870889L, 0.9323323583816937L}},
             {{0.05L, -4.4538776394910684L},
              {0.3L, -1.7662384356489862L},
              {0.5L, -1},
              {0.9L, 1.4141568686511508L}});
  EXPECT_EQ(D.Mean(), -1);
  EXPECT_EQ(D.Variance(), 4.5L);
  EXPECT_EQ(D.RawSkewness(), 0);
  EXPECT_EQ(D.Kurtosis(), 6);
  // The quantile's probability is held within [1e-8, 1 - 1e-8].
  EXPECT_EQ(D.InverseCDF(0), D.InverseCDF(1e-8L));
  EXPECT_EQ(D.InverseCDF(1), D.UpperBound);
  D.Init(0, -1);
  ExpectProblem(VDisplay::IllegalParms,
                "Trying to initialize Laplace distrib. with negative/zero scale.");
  ExpectTextFails("LaPlace(1,2,3)", VDisplay::WrongNumberParms,
                  "LaPlace distribution requires 2 parameters.");
}

// ---------------------------------------------------------------- Triangular

TEST_F(ShapeFamilies, Triangular) {
  VCatalogue::TriangularRV D;
  D.Init(1, 4);
  // scipy.stats.triang with c = 0.5.
  CheckTable(D,
             {{0.5L, 0, 0},
              {1.9L, 0.39999999999999997L, 0.17999999999999999L},
              {2.5L, 0.66666666666666663L, 0.5L},
              {3.3L, 0.31111111111111117L, 0.89111111111111097L},
              {4.2L, 0, 1}},
             {{0.05L, 1.474341649025257L},
              {0.3L, 2.1618950038622251L},
              {0.5L, 2.5L},
              {0.9L, 3.3291796067500634L}});
  EXPECT_EQ(D.Mean(), 2.5L);
  ExpectClose(D.Variance(), 0.375L, 1e-15L, 0, "variance");
  EXPECT_EQ(D.RawSkewness(), 0);
  EXPECT_EQ(D.Kurtosis(), 2.4L);
  // Random: the centre plus (u1 - u2) times the half-width, u1 drawn first.
  VRandom::MTRng->SGenRand_MT19937(5);
  VRandom::CurrentRNG = VRandom::MTRng.get();
  const Real U1 = VRandom::CurrentRNG->RealRNG();
  const Real U2 = VRandom::CurrentRNG->RealRNG();
  VRandom::MTRng->SGenRand_MT19937(5);
  EXPECT_EQ(D.Random(), 2.5L + (U1 - U2) * 1.5L);
  EXPECT_TRUE(std::isnan(D.InverseCDF(1.5L)));
  ExpectProblem(VDisplay::IllegalProbability, "Requested TriangularRV.InverseCDF of P = 1.5");
  D.Init(4, 4);
  ExpectProblem(VDisplay::IllegalParms,
                "Trying to initialize Triangular distrib. with Min >= Max.");
  ExpectTextFails("Triangular(1)", VDisplay::WrongNumberParms,
                  "Triangular distribution requires 2 parameters.");
}

// ---------------------------------------------------------------- TriangularG

TEST_F(ShapeFamilies, TriangularG) {
  VCatalogue::TriangularGRV D;
  D.Init(0, 1, 4);
  // scipy.stats.triang with c = 0.25; the quantile is the generic bisection
  // with the run-wide precision 1e-5.
  Tolerances T;
  T.QuantRel = 0;
  T.QuantAbs = 1e-5L;
  CheckTable(D,
             {{0.4L, 0.2L, 0.040000000000000008L},
              {1, 0.5L, 0.25L},
              {2.5L, 0.25L, 0.8125L},
              {3.9L, 0.01666666666666668L, 0.99916666666666665L}},
             {{0.05L, 0.44721359549995793L},
              {0.3L, 1.1017246507621126L},
              {0.5L, 1.5505102572168221L},
              {0.9L, 2.9045548849896679L}},
             T);
  ExpectClose(D.Mean(), 1.6666666666666667L, 1e-7L, 0, "mean (numerical)");
  ExpectClose(D.Variance(), 0.72222222222222221L, 1e-6L, 0, "variance (numerical)");
  D.Init(0, 5, 4);
  ExpectProblem(VDisplay::IllegalParms,
                "Trying to initialize TriangularG distrib. without Min <= Peak <= Max.");
  D.Init(1, 1, 1);
  ExpectProblem(VDisplay::IllegalParms,
                "Trying to initialize TriangularG distrib. without Min <= Peak <= Max.");
  ExpectTextFails("TriangularG(0,1)", VDisplay::WrongNumberParms,
                  "TriangularG distribution requires 3 parameters.");
}

// ---------------------------------------------------------------- Rosin

TEST_F(ShapeFamilies, Rosin) {
  VCatalogue::RosinRV D;
  D.Init(2, 1.7L);
  EXPECT_EQ(D.StringName.str(), "Rosin(2,1.7)");
  // A Weibull distribution (scipy.stats.weibull_min). Only the CDF is closed:
  // the density is a forward difference (step 1e-8), the quantile a
  // bisection to 1e-15.
  Tolerances T;
  T.PDFRel = 0;
  T.PDFAbs = 1e-7L;
  T.QuantRel = 1e-12L;
  CheckTable(D,
             {{0.3L, 0.21648055146844822L, 0.038971917439374969L},
              {1.2L, 0.39073809375456087L, 0.34270405588083291L},
              {2.5L, 0.23046779523290334L, 0.76807139685016046L},
              {5, 0.013996099112513977L, 0.99132978079914746L}},
             {{0.05L, 0.34853155930075025L},
              {0.3L, 1.0905885601962124L},
              {0.5L, 1.6121220343718417L},
              {0.9L, 3.2666157210636277L}},
             T);
  ExpectClose(D.Mean(), 1.7844890049986482L, 1e-9L, 0, "mean (numerical)");
  ExpectClose(D.Variance(), 1.1674193089834151L, 1e-8L, 0, "variance (numerical)");
  D.Init(0, 1);
  ExpectProblem(VDisplay::IllegalParms, "Trying to initialize Rosin distrib. with Dm <= 0");
  D.Init(1, 0);
  ExpectProblem(VDisplay::IllegalParms, "Trying to initialize Rosin distrib. with Power <= 0");
  ExpectTextFails("Rosin(1)", VDisplay::WrongNumberParms,
                  "Rosin distribution requires 2 parameters.");
}

// ---------------------------------------------------------------- UniGap

TEST_F(ShapeFamilies, UniGap) {
  VCatalogue::UniGapRV D;
  D.Init(1.5L);
  CheckTable(D,
             {{-1, 0.33333333333333331L, 0.16666666666666666L},
              {-0.3L, 0.33333333333333331L, 0.39999999999999997L},
              {0.7L, 0, 0.5L},
              {2, 0.33333333333333331L, 0.66666666666666663L},
              {2.9L, 0.33333333333333331L, 0.96666666666666656L}},
             {{0.25L, -0.75L}, {0.5L, 0.75L}, {0.75L, 2.25L}});
  ExpectClose(D.RawMoment(1), 0.75L, 1e-15L, 0, "RawMoment(1)");
  ExpectClose(D.RawMoment(2), 3, 1e-15L, 0, "RawMoment(2)");
  ExpectClose(D.RawMoment(3), 5.90625L, 1e-15L, 0, "RawMoment(3)");
  VCatalogue::UniGapRV One;
  One.Init(1);
  EXPECT_EQ(One.CDF(0.5L), 0.5L);
  EXPECT_EQ(One.CDF(2), 1);
  EXPECT_EQ(One.CDF(3), 1);
  EXPECT_EQ(One.InverseCDF(0.5L), 0.5L);
  // Random: one Standard_Uniform draw picks the part, a second places it.
  VRandom::CurrentRNG = VRandom::MTRng.get();
  VRandom::MTRng->SGenRand_MT19937(11);
  std::vector<Real> Us;
  for (int I = 0; I < 20; ++I) Us.push_back(VRandom::CurrentRNG->RealRNG());
  VRandom::MTRng->SGenRand_MT19937(11);
  for (int I = 0; I < 20; I += 2) {
    const Real Want = Us[I] <= 0.5L ? Us[I + 1] * 1.5L - 1.5L : Us[I + 1] * 1.5L + 1.5L;
    EXPECT_EQ(D.Random(), Want);
  }
  D.Init(0);
  ExpectProblem(VDisplay::IllegalParms, "Trying to initialize UniGap distrib. with T <= 0");
  ExpectTextFails("UniGap(-1)", VDisplay::IllegalParms,
                  "UniGap distribution requires a positive parameter.");
  ExpectTextFails("UniGap(1,2)", VDisplay::WrongNumberParms,
                  "UniGap distribution requires 1 parameters.");
}

// ---------------------------------------------------------------- VonMises

TEST_F(ShapeFamilies, VonMises) {
  // The density on [0, 2 pi] with scipy.special.i0, whose I0 here is the
  // Abramowitz and Stegun 9.8.1/9.8.2 approximation (relative error below
  // 2e-7). The CDF is a series with exact Bessel ratios: against mpmath
  // (40 digits, quad of exp(k (cos(t - Loc) - 1))/(2 pi I0(k) e^-k)).
  Tolerances T;
  T.PDFRel = 5e-7L;
  T.CDFRel = 0;
  T.CDFAbs = 1e-15L;
  VCatalogue::VonMisesRV D;
  D.Init(2, 1.5L);  // the small-argument form of I0
  CheckTable(D,
             {{0.5L, 0.1074683781293424L, 0.037928904895680935517L},
              {2, 0.4331529265969693L, 0.4653438378288233485L},
              {4, 0.051773093822220818L, 0.930687675657646697L},
              {6, 0.036256744296772864L, 0.98773193212804742174L}},
             {}, T);
  EXPECT_EQ(D.Mean(), 2);       // the mean direction
  D.Init(std::acos(-1.0L), 5);  // the large-argument form
  CheckTable(D,
             {{0.5L, 7.2605371469754344e-05L, 0.000024603591844451263823L},
              {2, 0.046802219147730667L, 0.0098166771051953144068L},
              {4, 0.15345610129368764L, 0.96429242631343068489L},
              {6, 4.8043184449852175e-05L, 0.99998806295596879859L},
              {-0.1L, 0, 0}},
             {}, T);
  // Concentrations of fitted data (the beetle data's 400; 11357 where a
  // search once ended), where the series needs hundreds of terms.
  struct CDFRow {
    Real Loc, Scale, X, CDF;
  };
  const CDFRow Concentrated[] = {{1.75L, 400, 1.625L, 0.006252043312299006923L},
                                 {1.75L, 400, 1.75L, 0.5L},
                                 {1.75L, 400, 1.8125L, 0.89424157888599172053L},
                                 {1.75L, 400, 1.9375L, 0.99990920221361954114L},
                                 {1.75L, 400, 6, 1},
                                 {4, 11357, 3.9921875L, 0.20254623757850071233L},
                                 {4, 11357, 4.00390625L, 0.66139787379874188897L}};
  for (const CDFRow& R : Concentrated) {
    D.Init(R.Loc, R.Scale);
    ExpectClose(D.CDF(R.X), R.CDF, 0, 1e-15L, "concentrated CDF");
  }
  // Angles X - Loc and Loc in each quarter turn, both signs and up to
  // almost a whole turn away (the sines are taken after the nearest
  // multiple of pi/2 comes off), each Loc met again after another; mpmath
  // as above.
  const CDFRow Turns[] = {{0.3L, 2, 6.2L, 0.9617848911253896874583L},
                          {5.9L, 2, 0.4L, 0.1478059727102028982578L},
                          {5.9L, 2, 3.2L, 0.3159772913638720917353L},
                          {4.7L, 0.8L, 0.2L, 0.02497557117117978265526L},
                          {1.57L, 3, 3.14L, 0.9761704258642366751985L},
                          {0.3L, 2, 6.2L, 0.9617848911253896874583L}};
  for (const CDFRow& R : Turns) {
    D.Init(R.Loc, R.Scale);
    ExpectClose(D.CDF(R.X), R.CDF, 0, 1e-15L, "CDF by quarter turns");
  }
  // Beyond a concentration of 1e8 the CDF is the normal limit N(Loc,
  // 1/Scale), within about 1/Scale (the density's z^4/(24 Scale) term): one
  // standard deviation above the mean it is Phi(1) = 0.8413447460685429
  // (tables), and it meets the series where the two routes join.
  D.Init(2, 4e8L);
  ExpectClose(D.CDF(2 + 1 / std::sqrt(4e8L)), 0.8413447460685429L, 0, 1e-8L, "normal limit");
  D.Init(2, 1e8L);
  const Real Series = D.CDF(2.0001L);
  D.Init(2, 1.0000001e8L);
  ExpectClose(D.CDF(2.0001L), Series, 0, 3e-8L, "where the routes join");
  D.Init(7, 1);
  ExpectProblem(VDisplay::IllegalParms,
                "Trying to initialize VonMises distrib. with Loc=7 out of range 0->TwoPi)");
  D.Init(1, -2);
  ExpectProblem(VDisplay::IllegalParms,
                "Trying to initialize VonMises distrib. with negative scale=-2");
  ExpectTextFails("VonMises(1)", VDisplay::WrongNumberParms,
                  "VonMises distribution requires 2 parameters.");
}

// ---------------------------------------------------------------- SkewNor

TEST_F(ShapeFamilies, SkewNor) {
  VCatalogue::SkewNorRV D;
  D.Init(1, 2, 3);
  // The density uses AS 66 for Phi (about 1e-9 absolute); the CDF integrates
  // it to 1e-8 and the quantile bisects that to 1e-8.
  Tolerances T;
  T.PDFRel = 1e-8L;
  T.PDFAbs = 1e-9L;
  T.CDFRel = 0;
  T.CDFAbs = 1e-7L;
  T.QuantRel = 0;
  T.QuantAbs = 1e-6L;
  CheckTable(D,
             {{-1, 0.00032663580474049915L, 5.624443371196608e-05L},
              {0.8L, 0.15167103432396373L, 0.06731590441563684L},
              {2, 0.32854482761937065L, 0.38929437512197629L},
              {5, 0.053990966459921227L, 0.95449973610873073L}},
             {{0.05L, 0.67373346960821889L},
              {0.3L, 1.7269811583896477L},
              {0.5L, 2.343987958287836L},
              {0.9L, 4.2897072081362531L}},
             T);
  ExpectClose(D.Mean(), 2.5138795132120961L, 1e-15L, 0, "mean");
  ExpectClose(D.Variance(), 1.7081688194767071L, 1e-15L, 0, "variance");
  ExpectClose(D.RawSkewness(), 1.1419465809847065L, 1e-14L, 0, "raw skewness");
  ExpectClose(D.Kurtosis(), 3.5097701294494135L, 1e-14L, 0, "kurtosis");
  D.Init(1, 2, -3);  // a negative third moment has a negative root
  ExpectClose(D.RawSkewness(), -1.1419465809847065L, 1e-14L, 0, "raw skewness, Shape < 0");
  // Shape 0 is the normal distribution: exp(-1/8)/(2 sqrt(2 pi)) at x = 2.
  D.Init(1, 2, 0);
  ExpectClose(D.PDF(2), 0.17603266338214976L, 1e-8L, 0, "normal density");
  EXPECT_EQ(D.Mean(), 1);
  EXPECT_EQ(D.RawSkewness(), 0);
  EXPECT_EQ(D.Kurtosis(), 3);
  D.Init(0, 0, 1);
  ExpectProblem(VDisplay::IllegalParms,
                "Trying to initialize SkewNor distrib. with negative/zero standard deviation.");
  ExpectTextFails("SkewNor(0,1)", VDisplay::WrongNumberParms,
                  "SkewNor distribution requires 3 parameters.");
}

// The bounds cut off at most VeryNearlyZero on either side, whatever the
// Shape, and no more than the normal's tail beyond that. Quantiles of the
// standardized skew normal at 1e-35 and 1 - 1e-35 from mpmath (60 digits,
// quad of 2 phi(z) Phi(a z), findroot).
TEST_F(ShapeFamilies, SkewNorBoundsKeepAllButVeryNearlyZero) {
  struct Row {
    Real Shape, ZLow, ZHigh;
  };
  const Row Rows[] = {{-20, -12.4767381229L, 0.597029712751L},
                      {-1, -12.4767381229L, 8.62652251943L},
                      {0, -12.4214120394L, 12.4214120394L},
                      {3, -3.82983548493L, 12.4767381229L},
                      {50, -0.237545949596L, 12.4767381229L}};
  VCatalogue::SkewNorRV D;
  for (const Row& R : Rows) {
    SCOPED_TRACE(static_cast<double>(R.Shape));
    D.Init(1, 2, R.Shape);
    EXPECT_LE(D.LowerBound, 1 + 2 * R.ZLow);
    EXPECT_GE(D.UpperBound, 1 + 2 * R.ZHigh);
    // The heaviest tail's quantile, 12.4767, is where a sound bound stops.
    EXPECT_GT(D.LowerBound, 1 - 2 * 12.5L);
    EXPECT_LT(D.UpperBound, 1 + 2 * 12.5L);
    EXPECT_EQ(D.CDF(D.LowerBound), 0);
    EXPECT_EQ(D.CDF(D.UpperBound), 1);
  }
}

// ---------------------------------------------------------------- JohnsonSB, JohnsonSU

TEST_F(ShapeFamilies, JohnsonSB) {
  VCatalogue::JohnsonSBRV D;
  D.Init(0, 10, 0.5L, 1.2L);
  // Phi by AS 66 (about 1e-9 absolute); quantile by bisection to 1e-8.
  Tolerances T;
  T.PDFRel = 1e-12L;
  T.CDFRel = 0;
  T.CDFAbs = 1e-9L;
  T.QuantRel = 0;
  T.QuantAbs = 1e-7L;
  CheckTable(D,
             {{0.5L, 0.010125359469813019L, 0.0012093676519074638L},
              {2.5L, 0.18267228672783717L, 0.2065830354098967L},
              {4, 0.19945312040528346L, 0.5053623688957023L},
              {8, 0.028808007208418012L, 0.98475067298038199L}},
             {{0.05L, 1.4339448652012505L},
              {0.3L, 2.9866416711962813L},
              {0.5L, 3.9731466202150836L},
              {0.9L, 6.5730177161890113L}},
             T);
  // Random maps a Standard_Normal deviate z to Location + Scale/(e^-((z - A1)/A2) + 1).
  VRandom::MTRng->SGenRand_MT19937(3);
  VRandom::CurrentRNG = VRandom::MTRng.get();
  const Real Z = VCatalogue::Standard_Normal->Random();
  VRandom::MTRng->SGenRand_MT19937(3);
  ExpectClose(D.Random(), 10 / (std::exp(-(Z - 0.5L) / 1.2L) + 1), 1e-18L, 0, "Random");
  D.Init(0, 1, 0, 0);
  ExpectProblem(VDisplay::IllegalParms,
                "Trying to initialize JohnsonSB distrib. with negative/zero Scale or Alpha2.");
  D.Init(0, -1, 0, 1);
  ExpectProblem(VDisplay::IllegalParms,
                "Trying to initialize JohnsonSB distrib. with negative/zero Scale or Alpha2.");
  ExpectTextFails("JohnsonSB(0,1,2)", VDisplay::WrongNumberParms,
                  "JohnsonSB distribution requires 4 parameters.");
}

TEST_F(ShapeFamilies, JohnsonSU) {
  VCatalogue::JohnsonSURV D;
  D.Init(1, 2, -0.5L, 1.5L);
  Tolerances T;
  T.PDFRel = 1e-12L;
  T.CDFRel = 0;
  T.CDFAbs = 1e-9L;
  T.QuantRel = 0;
  T.QuantAbs = 1e-7L;
  CheckTable(D,
             {{-2, 0.011999238910294771L, 0.010948643742012196L},
              {0.5L, 0.19860698267162821L, 0.19182256394987329L},
              {2, 0.26111510966984791L, 0.58777211459510192L},
              {6, 0.015934961676841174L, 0.97562929450843583L}},
             {{0.05L, -0.67905073623528911L},
              {0.3L, 0.96746454820241745L},
              {0.5L, 1.6790811145123001L},
              {0.9L, 3.9746115710981718L}},
             T);
  VRandom::MTRng->SGenRand_MT19937(3);
  VRandom::CurrentRNG = VRandom::MTRng.get();
  const Real Z = VCatalogue::Standard_Normal->Random();
  VRandom::MTRng->SGenRand_MT19937(3);
  ExpectClose(D.Random(), 1 + 2 * std::sinh((Z + 0.5L) / 1.5L), 1e-15L, 1e-18L, "Random");
  // Far in the lower tail y + sqrt(y^2 + 1) rounds to 0: reported, and the
  // computation goes on with 1e-35.
  D.Init(0, 1, 0, 1);
  const Real Far = D.LowerBound / 2 - 1e12L;
  D.LowerBound = 2 * Far;
  EXPECT_EQ(D.CDF(Far), 0);
  ExpectProblem(VDisplay::PrecisionProblem, "X+Sqrt(X^2+1) evaluated to 0 or less.");
  D.Init(0, 0, 0, 1);
  ExpectProblem(VDisplay::IllegalParms,
                "Trying to initialize JohnsonSU distrib. with negative/zero Scale or Alpha2.");
  ExpectTextFails("JohnsonSU(0,1,2,3,4)", VDisplay::WrongNumberParms,
                  "JohnsonSU distribution requires 4 parameters.");
}

// The moment match of a JohnsonSU moves Location and Scale only, so that
// the shape a user started from is kept. From (0, 1, 0, 1) the standard
// variable sinh(Z) has mean 0 and variance (e^2 - 1)/2 (by hand), so mean
// 3 and variance 4 give Location 3 and Scale 2/sqrt((e^2 - 1)/2) =
// 1.118991126862642.
TEST_F(ShapeFamilies, JohnsonSUMomentMatchKeepsTheShape) {
  VCatalogue::JohnsonSURV D;
  D.Init(0, 1, 0, 1);
  const VGenRV::RealAr1 Moments{0, 3, 4};
  D.EstimatesFromMoments(2, Moments, "RRRR");
  ExpectClose(D.Location, 3, 0, 1e-15L, "location");
  ExpectClose(D.Scale, 1.118991126862642L, 1e-14L, 0, "scale");
  EXPECT_EQ(D.Alpha1, 0);
  EXPECT_EQ(D.Alpha2, 1);
  ExpectClose(D.Mean(), 3, 0, 1e-14L, "mean");
  ExpectClose(D.Variance(), 4, 1e-14L, 0, "variance");
}

// ---------------------------------------------------------------- Rayleigh

TEST_F(ShapeFamilies, Rayleigh) {
  VCatalogue::RayleighRV D;
  D.Init(2);
  CheckTable(D,
             {{0.5L, 0.12115415430954302L, 0.030766765523655912L},
              {2, 0.30326532985631671L, 0.39346934028736658L},
              {3.3L, 0.21148062491743572L, 0.7436598485849264L},
              {7, 0.0038281094568200493L, 0.99781250888181716L}},
             {{0.05L, 0.64058282454371529L},
              {0.3L, 1.6892008618011831L},
              {0.5L, 2.3548200450309493L},
              {0.9L, 4.2919320525786944L}});
  ExpectClose(D.Mean(), 2.5066282746310002L, 1e-15L, 0, "mean");
  ExpectClose(D.Variance(), 1.7168146928204138L, 1e-15L, 0, "variance");
  // Six-digit constants.
  ExpectClose(D.RelSkewness(), 0.63111065781893638L, 0, 1e-6L, "relative skewness");
  ExpectClose(D.Kurtosis(), 3.2450893006876385L, 0, 1e-6L, "kurtosis");
  EXPECT_EQ(D.LowerBound, 0);
  D.Init(0);
  ExpectProblem(VDisplay::IllegalParms,
                "Trying to initialize Rayleigh distrib. with negative Sigma.");
  ExpectTextFails("Rayleigh(1,1)", VDisplay::WrongNumberParms,
                  "Rayleigh distribution requires 1 parameter.");
}

// ---------------------------------------------------------------- Pareto1

TEST_F(ShapeFamilies, Pareto1) {
  VCatalogue::Pareto1RV D;
  D.Init(1.5L, 3.5L);
  // scipy.stats.pareto; the quantile is the generic bisection to 1e-8.
  Tolerances T;
  T.QuantRel = 0;
  T.QuantAbs = 1e-7L;
  CheckTable(D,
             {{1.4L, 0, 0},
              {1.6L, 1.7452093420820278L, 0.20219001504821588L},
              {2.5L, 0.23423803277862451L, 0.83268711944383966L},
              {6, 0.004557291666666667L, 0.9921875L}},
             {{0.05L, 1.5221447119980003L},
              {0.3L, 1.660920945451289L},
              {0.5L, 1.8285204813067131L},
              {0.9L, 2.8960465933248756L}},
             T);
  ExpectClose(D.Mean(), 2.0999999999999996L, 1e-15L, 0, "mean");
  ExpectClose(D.Variance(), 0.84000000000000008L, 1e-15L, 0, "variance");
  EXPECT_EQ(D.LowerBound, 1.5L);
  // A = 1.8: no closed-form variance; the mean is closed (3.375).
  D.Init(1.5L, 1.8L);
  ExpectClose(D.Mean(), 3.375L, 1e-15L, 0, "mean, A = 1.8");
  // A <= 2: no variance; A <= 1: no mean either (the marker Unknown, not the
  // finite integral over the cut support).
  EXPECT_EQ(D.Variance(), VFloats::Unknown);
  D.Init(1.5L, 0.9L);
  EXPECT_EQ(D.Mean(), VFloats::Unknown);
  D.Init(0, 1);
  ExpectProblem(VDisplay::IllegalParms, "Tried to initialize Pareto1 distrib. with K <= 0");
  D.Init(1, 0);
  ExpectProblem(VDisplay::IllegalParms, "Tried to initialize Pareto1 distrib. with A <= 0");
  ExpectTextFails("Pareto1(1)", VDisplay::WrongNumberParms,
                  "Pareto1 distribution requires 2 parameters.");
}

// ---------------------------------------------------------------- DblMon

TEST_F(ShapeFamilies, DblMon) {
  VCatalogue::DoubleMonomialRV D;
  D.Init(2, 1.5L, 4.5L);
  // References by scipy.integrate.quad of the unnormalised shape (about
  // 1e-11 relative); the quantiles invert that table (the density at most
  // 0.73, so 1e-11 in probability is about 1e-10 in x).
  Tolerances T;
  T.PDFRel = T.CDFRel = 1e-10L;
  T.QuantRel = 1e-9L;
  T.QuantAbs = 0;
  CheckTable(D,
             {{0.5L, 0.09114583333380559L, 0.01822916666663486L},
              {1.5L, 0.47360764269706884L, 0.28416458561627306L},
              {2, 0.72916666667044472L, 0.58333333333231552L},
              {3, 0.11760238820007606L, 0.89919795297250449L},
              {7, 0.0025972909806978536L, 0.99480541803974543L}},
             {{0.01822916666663486L, 0.5L},
              {0.28416458561627306L, 1.5L},
              {0.58333333333231552L, 2},
              {0.89919795297250449L, 3},
              {0.99480541803974543L, 7}},
             T);
  ExpectClose(D.Mean(), 2.0000000000074203L, 1e-10L, 0, "mean");
  ExpectClose(D.Variance(), 1.1851851851840838L, 1e-10L, 0, "variance");
  ExpectClose(D.Hazard(1), 0.28744009484534483L, 1e-10L, 0, "hazard below TZero");
  ExpectClose(D.Hazard(3), 1.1666666666798737L, 1e-10L, 0, "hazard above TZero");
  // Continuous at TZero: both branches give Frac1.
  ExpectClose(D.PDF(std::nextafter(2.0L, 3.0L)), D.PDF(2), 1e-15L, 0, "continuity");
  // Epsilon <= 2: neither mean nor variance exists (the marker Unknown).
  D.Init(2, 1.5L, 2);
  EXPECT_EQ(D.Mean(), VFloats::Unknown);
  EXPECT_EQ(D.Variance(), VFloats::Unknown);
  D.Init(0, 1, 2);
  ExpectProblem(VDisplay::IllegalParms, "Trying to initialize DblMon distrib. with TZero <= 0.");
  D.Init(1, 0, 2);
  ExpectProblem(VDisplay::IllegalParms, "Trying to initialize DblMon distrib. with Delta <= 0.");
  D.Init(1, 1, 1);
  ExpectProblem(VDisplay::IllegalParms, "Trying to initialize DblMon distrib. with Epsilon <= 1.");
  ExpectTextFails("DblMon(1,2)", VDisplay::WrongNumberParms,
                  "DblMon distribution requires 3 parameters.");
}

// ---------------------------------------------------------------- Exponential

TEST_F(ShapeFamilies, Exponential) {
  VCatalogue::ExponentialRV D;
  D.Init(2);
  const Real Ln2 = std::log(2.0L);
  ExpectClose(D.CDF(Ln2 / 2), 0.5L, 1e-18L, 0, "CDF(ln 2/2)");
  ExpectClose(D.InverseCDF(0.5L), Ln2 / 2, 1e-18L, 0, "median");
  ExpectClose(D.PDF(1), 2 * std::exp(-2.0L), 1e-18L, 0, "PDF(1)");
  EXPECT_EQ(D.Mean(), 0.5L);
  EXPECT_EQ(D.Variance(), 0.25L);
  EXPECT_EQ(D.RelSkewness(), 2);
  EXPECT_EQ(D.Kurtosis(), 9);
  ExpectClose(D.RawSkewness(), std::cbrt(0.25L), 1e-15L, 0, "raw skewness");
  EXPECT_EQ(D.InverseCDF(1), D.UpperBound);
  {
    VRandom::RNG* Saved = VRandom::CurrentRNG;
    struct ZeroRNG : VRandom::RNG {
      Real RealRNG() override { return 0; }
    } Zero;
    VRandom::CurrentRNG = &Zero;
    EXPECT_EQ(D.Random(), 0);
    VRandom::CurrentRNG = Saved;
  }
  D.Init(0);
  ExpectProblem(VDisplay::IllegalParms,
                "Trying to initialize Exponential distrib. with negative rate.");
  ExpectTextFails("Exponential(1,2)", VDisplay::WrongNumberParms,
                  "Exponential distribution requires 1 parameter.");
  ASSERT_NE(VCatalogue::Standard_Exponential, nullptr);
  EXPECT_EQ(VCatalogue::Standard_Exponential->StringName.str(), "Exponential(1)");
}

// ---------------------------------------------------------------- transforms

// How each family hands its parameters to a search (ParmsToList with the
// default codes): the stored values are the parameters themselves ("real"),
// sqrt(value - bound) ("> bound") or 2 ln((v - a)/(b - v)) ("in [a, b]");
// ListToParms reads them back to the same parameters.
TEST_F(ShapeFamilies, ParameterTransforms) {
  const Real TwoPi = 2 * std::acos(-1.0L);
  const struct {
    const char* Text;
    std::vector<Real> Stored;
  } Table[] = {
      {"Uniform(2,5)", {2, std::sqrt(3.0L)}},
      {"Logistic(1,0.5)", {1, std::sqrt(0.5L)}},
      {"Weibull(2,1.5,0.5)", {std::sqrt(2.0L), std::sqrt(1.5L), 0.5L}},
      {"Quick(2,3)", {std::sqrt(2.0L), std::sqrt(3.0L)}},
      {"NakaRushton(0.5)", {std::sqrt(0.5L)}},
      {"Quantal(3)", {std::sqrt(2.0L)}},
      {"HyperTan(0.8)", {std::sqrt(0.8L)}},
      {"ExtremeVal(1,2)", {1, 2}},
      {"ExtrVal2(0.5,2,3)", {0.5L, 2, 3}},
      {"GenExtrVal(1,2,0.3)", {1, std::sqrt(2.0L), 0.3L}},
      {"Cauchy(1,2)", {1, std::sqrt(2.0L)}},
      {"LaPlace(-1,1.5)", {-1, std::sqrt(1.5L)}},
      {"Triangular(1,4)", {1, std::sqrt(3.0L)}},
      {"TriangularG(0,1,4)", {0, 1, std::sqrt(3.0L)}},
      {"Rosin(2,1.7)", {std::sqrt(2.0L), std::sqrt(1.7L)}},
      {"UniGap(1.5)", {std::sqrt(1.5L)}},
      {"VonMises(2,1.5)", {2 * std::log(2 / (TwoPi - 2)), std::sqrt(1.5L)}},
      {"SkewNor(1,2,3)", {1, std::sqrt(2.0L), 3}},
      {"JohnsonSB(0,10,0.5,1.2)", {0, std::sqrt(10.0L), 0.5L, std::sqrt(1.2L)}},
      {"JohnsonSU(1,2,-0.5,1.5)", {1, std::sqrt(2.0L), -0.5L, std::sqrt(1.5L)}},
      {"Rayleigh(2)", {std::sqrt(2.0L)}},
      {"Pareto1(1.5,3.5)", {std::sqrt(1.5L), std::sqrt(3.5L)}},
      {"DblMon(2,1.5,4.5)", {2, 1.5L, 4.5L}},
      {"Exponential(2)", {std::sqrt(2.0L)}},
  };
  for (const auto& Row : Table) {
    SCOPED_TRACE(Row.Text);
    auto D = Make(Row.Text);
    ASSERT_TRUE(D);
    const std::string Name = D->StringName.str();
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
    EXPECT_EQ(D->StringName.str(), Name);
  }
}

// The bound of a "greater than" parameter is the value of the same search
// point: moving Min moves Max with it rather than leaving an illegal pair.
TEST_F(ShapeFamilies, GreaterThanBoundsFollowTheSearchPoint) {
  auto D = Make("Uniform(2,5)");
  ASSERT_TRUE(D);
  vsimplex::ParameterSet PS;
  PS.Init("RR");
  PS.RealList[1] = 10;
  PS.RealList[2] = 2;  // Max = new Min + 2^2
  D->ListToParms(PS);
  ASSERT_TRUE(D->Initialized);
  EXPECT_EQ(D->IthParm(1), 10);
  EXPECT_EQ(D->IthParm(2), 14);
  auto G = Make("TriangularG(0,1,4)");
  ASSERT_TRUE(G);
  PS.Init("RRR");
  PS.RealList[1] = -3;
  PS.RealList[2] = 1;
  PS.RealList[3] = 2;
  G->ListToParms(PS);
  ASSERT_TRUE(G->Initialized);
  EXPECT_EQ(G->IthParm(1), -3);
  EXPECT_EQ(G->IthParm(2), -2);
  EXPECT_EQ(G->IthParm(3), 2);
}

}  // namespace
