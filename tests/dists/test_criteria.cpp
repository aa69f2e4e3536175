// The fit criteria. Expected values are hand calculations from the
// definitions: binomial log-likelihood and Pearson chi-square on the clamped
// model probability, the m-AFC probability g + (1 - g) F, the likelihood
// floor 1e-35 / D outside the support, and the chi-square on proportions.

#include <cmath>

#include "dists/generic_rv.h"
#include "rv_test_support.h"
#include "units/console.h"
#include "units/program_exit.h"

namespace rvtest {
namespace {

using VGenRV::IntAr1;
using VGenRV::RealAr1;

// A distribution on [-10, 10] whose CDF is the same constant everywhere
// inside, so that each level's model probability is set by the test.
class ConstantCDF : public GenericRV {
 public:
  explicit ConstantCDF(Real c) : C(c) {
    DistType = VGenRV::Continuous;
    KnownFn[VGenRV::CDFFn] = true;
    LowerBound = -10;
    UpperBound = 10;
    Initialized = true;
  }
  Real CDF(Real) override { return C; }
  Real C;
};

class CriteriaTest : public RVTest {};

// One level with 10 trials, NGreater of them not successes.
struct OneLevel {
  RealAr1 Constants{0, 0};
  IntAr1 NTrials{0, 10};
  IntAr1 NGreater;
  explicit OneLevel(std::int16_t Greater) : NGreater{0, Greater} {}
};

TEST_F(CriteriaTest, YesNoContributionsAtTheClamps) {
  const Real Lo = 1e-6L, Hi = 1 - 1e-6L;
  struct Case {
    Real ModelCDF;
    std::int16_t NGreater;
    Real LnLike, ChiSq;
  };
  const Case Cases[] = {
      // All 10 successes, model CDF 1: P = 1 - 1e-6.
      {1, 0, 10 * std::log(Hi), 10 * (Hi - 1) * (Hi - 1) / (Lo * Hi)},
      // All 10 successes, model CDF 0: P = 1e-6, about -138.2.
      {0, 0, 10 * std::log(Lo), 10 * (Lo - 1) * (Lo - 1) / (Hi * Lo)},
      // Inside the clamps nothing changes: 4 successes at P = 0.3.
      {0.3L, 6, 4 * std::log(0.3L) + 6 * std::log(0.7L), 10 * 0.1L * 0.1L / (0.7L * 0.3L)},
  };
  for (const Case& C : Cases) {
    ConstantCDF RV(C.ModelCDF);
    OneLevel L(C.NGreater);
    EXPECT_NEAR(RV.YNProbitLnLikelihood(1, L.Constants, L.NTrials, L.NGreater), C.LnLike, 1e-12)
        << C.ModelCDF;
    EXPECT_NEAR(RV.YNProbitChiSq(1, L.Constants, L.NTrials, L.NGreater), C.ChiSq,
                1e-12 * (1 + C.ChiSq))
        << C.ModelCDF;
  }
  ConstantCDF Top(1);
  OneLevel L(0);
  EXPECT_NEAR(Top.YNProbitLnLikelihood(1, L.Constants, L.NTrials, L.NGreater), -1e-5, 1e-10);
  EXPECT_NEAR(Top.YNProbitChiSq(1, L.Constants, L.NTrials, L.NGreater), 1e-5, 1e-10);
  ConstantCDF Bottom(0);
  EXPECT_NEAR(Bottom.YNProbitLnLikelihood(1, L.Constants, L.NTrials, L.NGreater), -138.155, 1e-3);
}

TEST_F(CriteriaTest, TwoAlternativeChanceLevelFitsAZeroCDF) {
  ConstantCDF RV(0);
  OneLevel Chance(5);  // 5 of 10 correct
  const Real P = 0.5L + 0.5e-6L;
  EXPECT_NEAR(RV.MAFCProbitLnLikelihood(2, 1, Chance.Constants, Chance.NTrials, Chance.NGreater),
              5 * std::log(P) + 5 * std::log(1 - P), 1e-12);
  EXPECT_LT(RV.MAFCProbitChiSq(2, 1, Chance.Constants, Chance.NTrials, Chance.NGreater), 1e-10);
  // Three alternatives: P = 1/3 + (2/3) 0.5 = 2/3 at a CDF of 0.5.
  ConstantCDF Half(0.5);
  OneLevel Seven(3);
  const Real P3 = 2.0L / 3;
  EXPECT_NEAR(Half.MAFCProbitLnLikelihood(3, 1, Seven.Constants, Seven.NTrials, Seven.NGreater),
              7 * std::log(P3) + 3 * std::log(1 - P3), 1e-12);
  EXPECT_NEAR(Half.MAFCProbitChiSq(3, 1, Seven.Constants, Seven.NTrials, Seven.NGreater),
              10 * (P3 - 0.7L) * (P3 - 0.7L) / (P3 * (1 - P3)), 1e-12);
}

// The clamp acts on the distribution function, before the guessing rate:
// a 2AFC level the model makes certain keeps P = 1/2 + (1 - 1e-6)/2, so an
// error there costs ln(5e-7), not ln(1e-6) as a clamp of P itself would give
// (the two differ by ln 2 per error).
TEST_F(CriteriaTest, TwoAlternativeCertaintyIsClampedThroughTheCDF) {
  ConstantCDF Certain(1);
  OneLevel OneError(1);
  const Real Q = 0.5e-6L;
  EXPECT_NEAR(
      Certain.MAFCProbitLnLikelihood(2, 1, OneError.Constants, OneError.NTrials, OneError.NGreater),
      9 * std::log(1 - Q) + std::log(Q), 1e-12);
  EXPECT_NEAR(
      Certain.MAFCProbitChiSq(2, 1, OneError.Constants, OneError.NTrials, OneError.NGreater),
      10 * (0.9L - (1 - Q)) * (0.9L - (1 - Q)) / (Q * (1 - Q)), 1e-6);
}

TEST_F(CriteriaTest, ProbitCriteriaSumOverLevels) {
  ConstantCDF RV(0.3L);
  const RealAr1 Constants{0, 1, 2};
  const IntAr1 NTrials{0, 10, 20};
  const IntAr1 NGreater{0, 6, 10};
  const Real Expected =
      4 * std::log(0.3L) + 6 * std::log(0.7L) + 10 * std::log(0.3L) + 10 * std::log(0.7L);
  EXPECT_NEAR(RV.YNProbitLnLikelihood(2, Constants, NTrials, NGreater), Expected, 1e-12);
  EXPECT_EQ(RV.YNProbitLnLikelihood(0, Constants, NTrials, NGreater), 0);
}

TEST_F(CriteriaTest, LevelWithoutTrialsAddsNothing) {
  ConstantCDF RV(0.3L);
  const RealAr1 Constants{0, 1, 2};
  const IntAr1 NTrials{0, 10, 0};
  const IntAr1 NGreater{0, 6, 0};
  EXPECT_NEAR(RV.YNProbitChiSq(2, Constants, NTrials, NGreater), 10 * 0.01L / 0.21L, 1e-12);
  EXPECT_NEAR(RV.YNProbitLnLikelihood(2, Constants, NTrials, NGreater),
              4 * std::log(0.3L) + 6 * std::log(0.7L), 1e-12);
}

TEST_F(CriteriaTest, FewerThanTwoAlternativesIsScoredAsYesNo) {
  ConstantCDF RV(0.3L);
  OneLevel L(6);
  const Real YesNo = RV.YNProbitChiSq(1, L.Constants, L.NTrials, L.NGreater);
  EXPECT_EQ(RV.MAFCProbitChiSq(1, 1, L.Constants, L.NTrials, L.NGreater), YesNo);
  EXPECT_TRUE(std::isfinite(RV.MAFCProbitLnLikelihood(1, 1, L.Constants, L.NTrials, L.NGreater)));
}

TEST_F(CriteriaTest, LnLikelihoodOfObservations) {
  ExpPDFOnly RV;
  const RealAr1 Obs{0, 0.5, 2};
  EXPECT_NEAR(RV.LnLikelihood(2, Obs), -2.5, 1e-15);
  // Two units below the lower bound the density is 0: ln(1e-35 / 30).
  const RealAr1 Below{0, -2};
  EXPECT_NEAR(RV.LnLikelihood(1, Below), std::log(1e-35L / 30), 1e-12);
  EXPECT_NEAR(RV.LnLikelihood(1, Below), -84.0, 0.01);
  const RealAr1 Above{0, 61};
  EXPECT_NEAR(RV.LnLikelihood(1, Above), std::log(1e-35L / 20), 1e-12);
  RV.Initialized = false;
  EXPECT_EQ(RV.LnLikelihood(2, Obs), VFloats::LnSmallestPos);
}

TEST_F(CriteriaTest, NegativeDensityStopsTheProgram) {
  class Negative : public ExpPDFOnly {
   public:
    Negative() { StringName = "Neg"; }
    Real PDF(Real) override { return -1; }
  } RV;
  const RealAr1 Obs{0, 1};
  Console::Capture Screen;
  int Code = -1;
  try {
    RV.LnLikelihood(1, Obs);
  } catch (const ogivex::ProgramExit& Exit) {
    Code = Exit.Code;
  }
  EXPECT_EQ(Code, 1);
  EXPECT_NE(Screen.Output().find("Negative PDF(1) obtained in LnLikelihood with Neg"),
            std::string::npos);
}

TEST_F(CriteriaTest, RandomLnLikelihoodScoresASampleOfItsOwn) {
  class ExpBoth : public ExpPDFOnly {
   public:
    ExpBoth() { KnownFn[VGenRV::InverseCDFFn] = true; }
    Real InverseCDF(Real P) override { return -std::log1p(-P); }
  } RV;
  UseFixedRNG Fixed(0.5L);  // every draw is ln 2
  EXPECT_NEAR(RV.RandomLnLikelihood(4), -4 * std::log(2.0L), 1e-15);
}

TEST_F(CriteriaTest, GofFChiSqAddsABinForMissingProportion) {
  UniformCDFOnly RV(0, 1);
  const RealAr1 Bounds{0, 0.25, 0.5};
  const RealAr1 Props{0, 0.3, 0.6};
  // (0.3-0.25)^2/0.25 + (0.6-0.25)^2/0.25 + extra bin (0.1-0.5)^2/0.5.
  EXPECT_NEAR(RV.GofFChiSq(2, Bounds, Props), 0.01L + 0.49L + 0.32L, 1e-15);
  const RealAr1 Full{0, 0.25, 0.75};
  const RealAr1 AllBounds{0, 0.25, 1};
  EXPECT_NEAR(RV.GofFChiSq(2, AllBounds, Full), 0, 1e-15);
}

TEST_F(CriteriaTest, GofFChiSqPenalisesObservationsInEmptyBins) {
  UniformCDFOnly RV(0, 1);
  const RealAr1 Bounds{0, 1.5, 2};  // the second bin lies beyond the support
  const RealAr1 Props{0, 0.9, 0.1};
  EXPECT_NEAR(RV.GofFChiSq(2, Bounds, Props), 0.01L / 1 + 100.0L * 100.0L, 1e-9);
}

TEST_F(CriteriaTest, GofFChiSqOfADiscreteClassStartsFromZero) {
  ThreeValues RV;
  const RealAr1 Bounds{0, 1, 3};
  const RealAr1 Props{0, 1.0L / 3, 2.0L / 3};
  EXPECT_NEAR(RV.GofFChiSq(2, Bounds, Props), 0, 1e-15);
}

TEST_F(CriteriaTest, PercentileErrorTerms) {
  UniformCDFOnly RV(0, 1);
  struct Case {
    Real X, T, Expected;
  };
  const Case Cases[] = {
      {1.5L, 0.5L, 0.25L},    // above the upper bound: distance in X
      {-0.5L, 0.5L, 0.25L},   // below the lower bound
      {-0.5L, 0, 0},          // below, but a target of 0 is met: CDF term (0 - 0)^2
      {0.3L, 0.5L, 0.04L},    // inside: (CDF - target)^2
      {0, 0.5L, 100 * 0.25L}  // CDF 0 at the bound with target 0.5: 100 (X - q(0.5))^2
  };
  for (const Case& C : Cases) {
    const RealAr1 X{0, C.X}, T{0, C.T};
    EXPECT_NEAR(RV.PercentileError(1, X, T), C.Expected, 1e-9) << C.X << " " << C.T;
  }
}

TEST_F(CriteriaTest, MomentErrorComparesOnlyTheMomentsAsked) {
  // Mean and variance are all this class can give: a third moment would
  // stop the program.
  MeanVar RV;
  const RealAr1 Target{0, 1, 5, 99};
  EXPECT_NEAR(RV.MomentError(2, Target), 4 + 9, 1e-18);
  EXPECT_NEAR(RV.MomentError(1, Target), 4, 1e-18);
  ExpPDFOnly Exp;
  const RealAr1 ExpTarget{0, 1, 1, 3};  // third central moment 2, target 3
  EXPECT_NEAR(Exp.MomentError(3, ExpTarget), 1, 1e-5);
}

}  // namespace
}  // namespace rvtest
