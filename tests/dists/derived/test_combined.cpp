// The combined distributions (Mixture, Convolution, ConvolutionIID,
// Difference): one table of identities per class against values computed
// with SciPy 1.10.1 from the closed forms of the combined variables (script
// tests/dists/derived/combined_reference.py), then their parameter lists, names,
// checks and the faults of the described algorithms that they mend.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "dists/derived/convolution.h"
#include "dists/derived/derived.h"
#include "dists/dist_base.h"
#include "dists/dist_from_string.h"
#include "dists/derived/mixture.h"
#include "families_test_support.h"
#include "reference_tables.h"
#include "units/display.h"
#include "units/func_obj.h"
#include "units/parm_set.h"

namespace {

using familytest::FamilyTest;
using VFloats::Real;
using VGenRV::GenericRV;

using familytest::PointRow;

struct CombinedCase {
  const char* Text;
  std::vector<PointRow> Points;
  Real Mean;
  Real Variance;
  Real Tol;  // relative, plus 1e-12 absolute
};

// Tolerances: closed-form sums of closed-form components, 1e-12; a density
// or distribution function that is an integral of the library (trapezoid
// rule stopped at a change of 1e-7, the default integral precision), 1e-6.
const CombinedCase Cases[] = {
    {"Convolution(Normal(0,1),Normal(1,2),Normal(-0.5,0.5))",
     {{-3L, 0.054219251592327364L, 0.06331522897380859L},
      {0L, 0.17001610768776756L, 0.41362967328135564L},
      {1.2L, 0.16617410114214534L, 0.62000923642113603L},
      {4L, 0.054219251592327364L, 0.93668477102619141L}},
     0.5L,
     5.25L,
     1e-6L},
    {"Convolution(Normal(0,1),Exponential(2))",
     {{-1.5L, 0.069050433037570413L, 0.032281984750072865L},
      {0L, 0.33620400244634135L, 0.33189799877682935L},
      {0.8L, 0.3433275519723612L, 0.61648082543042282L},
      {3L, 0.030819533099850395L, 0.98324033541844469L}},
     0.5L,
     1.25L,
     // The rule stops when a halving changes the density by 1e-7 absolute;
     // on these smaller densities that leaves up to 6e-6 relative.
     1e-5L},
    {"ConvolutionIID(3,Exponential(2))",
     {{0.3L, 0.19757218899384946L, 0.023115287752632954L},
      {1L, 0.54134113294645081L, 0.32332358381693654L},
      {1.7L, 0.38579500074136941L, 0.66026011180388033L},
      {4L, 0.021469608185760748L, 0.98624603225599705L}},
     1.5L,
     0.75L,
     1e-6L},
    {"ConvolutionIID(3,Uniform(0,1))",
     {{0.4L, 0.080000000000000016L, 0.01066666666666667L},
      {1.3L, 0.71000000000000008L, 0.35266666666666668L},
      {1.5L, 0.75L, 0.5L},
      {2.6L, 0.079999999999999738L, 0.98933333333333284L}},
     1.5L,
     0.25L,
     1e-6L},
    {"Difference(Exponential(1),Exponential(1))",
     {{-2L, 0.067667641618306337L, 0.067667641618306337L},
      {-0.3L, 0.37040911034085894L, 0.37040911034085894L},
      {0.5L, 0.30326532985631671L, 0.69673467014368329L},
      {3L, 0.024893534183931969L, 0.97510646581606808L}},
     0,
     2,
     // The distribution function integrates f2(w) F1(x + w), which has a
     // kink inside the interval: 8e-7 absolute, 1.2e-5 of the smallest value.
     2e-5L},
    {"Difference(Normal(1,1),Normal(0,2))",
     {{-2L, 0.072537073483922937L, 0.089856247439499881L},
      {0.5L, 0.1740073934772586L, 0.41153163687906075L},
      {1L, 0.17841241161527713L, 0.5L},
      {4L, 0.072537073483922937L, 0.91014375256050006L}},
     1,
     5,
     1e-6L},
    // Pairs without a closed form (mpmath quadrature, section "pairs that
    // integrate"); a narrow logistic makes a near step in the integrand.
    // The density integrates over the first basis within its bounds, its
    // quantiles of 1e-6 and 1 - 1e-6: for the narrow logistic, whose whole
    // mass meets the exponential's largest values, that leaves out 2e-6 of
    // the density.
    {"Convolution(Logistic(0,1),Exponential(1))",
     {{-1L, 0.12047497410319595L, 0.14846644726679917L},
      {0.5L, 0.21326688702750707L, 0.40919244417434752L},
      {2L, 0.16864548277626842L, 0.71215159520161408L},
      {4L, 0.055608773118444324L, 0.92640501691946409L}},
     1,
     4.2898681336964533L,
     1e-6L},
    {"Convolution(Logistic(0,0.01),Exponential(1))",
     {{0.5L, 0.60663044149639289L, 0.39336955850360705L},
      {2L, 0.13535754756200286L, 0.8646424524379972L},
      {4L, 0.018318652037516928L, 0.98168134796248308L}},
     1,
     1.0003289868133696L,
     1e-5L},
    {"Convolution(Exponential(1),Logistic(0,0.01))",
     {{0.5L, 0.60663044149639289L, 0.39336955850360705L},
      {2L, 0.13535754756200286L, 0.8646424524379972L},
      {4L, 0.018318652037516928L, 0.98168134796248308L}},
     1,
     1.0003289868133696L,
     1e-5L},
    {"Difference(Logistic(0,1),Exponential(2))",
     {{-3L, 0.074069756982438437L, 0.084460751668785999L},
      {0L, 0.22741127776021877L, 0.61370563888010943L},
      {1.5L, 0.10963200199363096L, 0.87239047719045915L}},
     -0.5L,
     3.5398681336964528L,
     // The exponential's support ends at 14/Rate (e^-14 = 8e-7 of its mass
     // lies beyond), where F1(x + w) is near 1: the distribution function
     // lacks up to 8e-7.
     2e-5L},
    {"Mixture(0.3,Normal(0,1),Normal(5,1))",
     {{-1L, 0.072591221608861001L, 0.047596576870048472L},
      {2L, 0.01929958384231302L, 0.29411988903768732L},
      {4.5L, 0.24645052385734167L, 0.51597525780625342L},
      {6L, 0.16937950898616519L, 0.8889413219520037L}},
     3.5L,
     6.25L,
     1e-10L},
};

void ExpectClose(Real Got, Real Want, Real Rel, const std::string& What) {
  familytest::ExpectClose(Got, Want, Rel, 1e-12L, What);
}

class Combined : public FamilyTest {};

TEST_F(Combined, AgreeWithTheClosedFormsOfTheCombinedVariables) {
  for (const CombinedCase& C : Cases) {
    SCOPED_TRACE(C.Text);
    auto D = Make(C.Text);
    ASSERT_TRUE(D);
    for (const PointRow& R : C.Points) {
      const std::string At = " at " + std::to_string(static_cast<double>(R.X));
      ExpectClose(D->PDF(R.X), R.PDF, C.Tol, "PDF" + At);
      ExpectClose(D->CDF(R.X), R.CDF, C.Tol, "CDF" + At);
    }
    ExpectClose(D->Mean(), C.Mean, 1e-6L, "Mean");
    ExpectClose(D->Variance(), C.Variance, 1e-6L, "Variance");
  }
}

// Pairs whose sum or difference is a shape of its own, computed in closed
// form (SciPy 1.10.1: norm, exponnorm, trapezoid, triang; script
// tests/dists/derived/combined_reference.py, section "closed-form pairs").
struct ClosedPairCase {
  const char* Text;
  std::vector<PointRow> Points;
};
const ClosedPairCase ClosedPairs[] = {
    {"Convolution(Normal(1,2),Normal(-0.5,1.5))",
     {{-4L, 0.031580063320357663L, 0.035930319112925789L},
      {0.3L, 0.15906708220464355L, 0.46811862798601261L},
      {2L, 0.13328984115671988L, 0.72574688224992645L},
      {6L, 0.01418983713849257L, 0.98609655248650141L}}},
    {"Difference(Normal(1,2),Normal(-0.5,1.5))",
     {{-4L, 0.01418983713849257L, 0.013903447513498595L},
      {0.3L, 0.14221301140239884L, 0.31561369651622256L},
      {2L, 0.15641707759018236L, 0.57925970943910299L},
      {6L, 0.031580063320357663L, 0.96406968088707423L}}},
    {"Convolution(Exponential(2),Normal(1,0.5))",
     {{0L, 0.032890249235798245L, 0.006305007330280072L},
      {1.2L, 0.60619313985791501L, 0.35232517168136657L},
      {2L, 0.37545877586062804L, 0.78952048012150677L},
      {4L, 0.008173540533969223L, 0.99591322874642774L}}},
    {"Convolution(Normal(0,1),ExponenMn(0.5))",
     {{-1.5L, 0.069050433037570413L, 0.032281984750072865L},
      {0.8L, 0.3433275519723612L, 0.61648082543042282L},
      {3L, 0.030819533099850395L, 0.98324033541844469L}}},
    {"Difference(Exponential(2),Normal(1,0.5))",
     {{-2L, 0.032890249235798245L, 0.006305007330280072L},
      {-0.8L, 0.60619313985791501L, 0.35232517168136657L},
      {0L, 0.37545877586062804L, 0.78952048012150677L},
      {2L, 0.008173540533969223L, 0.99591322874642774L}}},
    {"Difference(Normal(1,0.5),Exponential(2))",
     {{-2L, 0.008173540533969223L, 0.0040867712535722564L},
      {0L, 0.37545877586062804L, 0.21047951987849323L},
      {0.8L, 0.60619313985791501L, 0.64767482831863332L},
      {2L, 0.032890249235798245L, 0.99369499266971995L}}},
    {"Convolution(Normal(0,1),Exponential(50))",
     {{-3L, 0.0041795022285213805L, 0.0012663079870596657L},
      {0L, 0.39878289459966354L, 0.49202434210800672L},
      {3L, 0.0047126009163583555L, 0.99855584995004276L}}},
    {"Difference(Normal(0,1),Exponential(50))",
     {{-3L, 0.0047126009163583555L, 0.0014441500499572603L},
      {0L, 0.39878289459966354L, 0.50797565789199328L},
      {3L, 0.0041795022285213805L, 0.99873369201294038L}}},
    {"Convolution(Uniform(0,1),Uniform(2,5))",
     {{2.5L, 0.16666666666666666L, 0.041666666666666664L},
      {4L, 0.33333333333333331L, 0.5L},
      {5.9L, 0.033333333333333215L, 0.99833333333333329L}}},
    {"Difference(Uniform(0,1),Uniform(2,5))",
     {{-4.9L, 0.033333333333333215L, 0.0016666666666666548L},
      {-3L, 0.33333333333333331L, 0.5L},
      {-1.5L, 0.16666666666666666L, 0.95833333333333337L}}},
    {"ConvolutionIID(2,Uniform(0,2))",
     {{0.5L, 0.125L, 0.03125L},
      {2L, 0.5L, 0.5L},
      {3.99L, 0.0024999999999999467L, 0.99998750000000003L}}},
};

TEST_F(Combined, PairsOfKnownShapesHaveTheCombinedShapesDensityAndDistribution) {
  for (const ClosedPairCase& C : ClosedPairs) {
    SCOPED_TRACE(C.Text);
    auto D = Make(C.Text);
    ASSERT_TRUE(D);
    for (const PointRow& R : C.Points) {
      const std::string At = " at " + std::to_string(static_cast<double>(R.X));
      ExpectClose(D->PDF(R.X), R.PDF, 1e-12L, "PDF" + At);
      ExpectClose(D->CDF(R.X), R.CDF, 1e-12L, "CDF" + At);
    }
  }
}

// A first component whose distribution function has a corner at a bound
// (Exponential, Uniform) and a smooth second one. The pair's distribution
// function as its integral sees it: the logistic held to its quantiles 1e-6
// and 1 - 1e-6 (the 1e-6 below left out, so these lie 1e-6 under the
// untruncated values of the table above), the exponential's mass beyond
// 14 / rate on that bound (mpmath, script tests/dists/derived/combined_reference.py,
// last section). Integrated over the first component's probability scale,
// a value takes at most the rule's 97 integrand values; the adaptive rule
// takes more than 100 on these panels.
struct CornerFirstCase {
  const char* Text;
  std::vector<std::pair<Real, Real>> Points;  // x, F(x)
};
const CornerFirstCase CornerFirst[] = {
    {"Convolution(Exponential(1),Logistic(0,1))",
     {{-1L, 0.1484654472681583L},
      {0.5L, 0.4091914441749175L},
      {2L, 0.71215059520416855L},
      {4L, 0.92640401693833865L}}},
    {"Difference(Exponential(2),Logistic(0,1))",
     {{-3L, 0.03199840244145523L},
      {-0.5L, 0.27990616152781895L},
      {1L, 0.61970140322976087L},
      {3L, 0.91553825327140478L}}},
    {"Difference(Uniform(0,2),Normal(0,1))",
     {{-2L, 0.0042417786791986159L},
      {0L, 0.19522578889230152L},
      {1L, 0.5L},
      {3L, 0.95853334186468071L}}},
};

TEST_F(Combined, SumsWithACorneredFirstComponentIntegrateOverItsProbabilityScale) {
  const VFuncObj::EvaluationBudget Saved = VFuncObj::IntegrandBudget;
  constexpr std::int64_t Plenty = 1000000;
  for (const CornerFirstCase& C : CornerFirst) {
    SCOPED_TRACE(C.Text);
    auto D = Make(C.Text);
    ASSERT_TRUE(D);
    for (const auto& [X, F] : C.Points) {
      SCOPED_TRACE(static_cast<double>(X));
      VFuncObj::IntegrandBudget = VFuncObj::EvaluationBudget{Plenty, false};
      EXPECT_NEAR(static_cast<double>(D->CDF(X)), static_cast<double>(F), 2e-7);
      EXPECT_LE(Plenty - VFuncObj::IntegrandBudget.Remaining, 97);
    }
  }
  VFuncObj::IntegrandBudget = Saved;
}

TEST_F(Combined, DifferenceMultipliesTheGeneratingFunctionsAtThetaAndMinusTheta) {
  // exp(0.3 + 0.09 * 5 / 2): MGF1(0.3) MGF2(-0.3), not MGF1(0.3) MGF2(0.3).
  auto D = Make("Difference(Normal(1,1),Normal(2,2))");
  ExpectClose(D->MGF(0.3L), std::exp(0.3L * (1 - 2) + 0.09L * 5 / 2), 1e-15L, "MGF");
}

TEST_F(Combined, SumsAndDifferencesTakeTheirCentralMomentsFromTheBases) {
  // By hand: the exponential's central moments are 2/r^3 and 9/r^4, the
  // standard normal's 0 and 3; for the sum the fourth is
  // 3 + 6 (1)(1/r^2) + 9/r^4. Exponential(1) - Exponential(1) is the
  // Laplace(0,1), kurtosis 6.
  auto C = Make("Convolution(Normal(0,1),Exponential(2))");
  ExpectClose(C->CenMoment(3), 0.25L, 1e-15L, "third central moment");
  ExpectClose(C->CenMoment(4), 5.0625L, 1e-15L, "fourth central moment");
  auto D = Make("Difference(Exponential(1),Exponential(1))");
  ExpectClose(D->CenMoment(3), 0, 1e-15L, "third central moment");
  ExpectClose(D->Kurtosis(), 6, 1e-15L, "kurtosis");
}

TEST_F(Combined, NameAndJoinTheirComponents) {
  auto M = Make("Mixture(0.3,Normal(0,1),Normal(5,1))");
  EXPECT_EQ(M->StringName.str(), "Mixture(0.3,Normal(0,1),0.7,Normal(5,1))");
  EXPECT_EQ(M->NDistParms, 5);
  EXPECT_EQ(M->DefaultParmCodes, "FRRRR");
  EXPECT_EQ(M->IthParm(1), 0.3L);
  EXPECT_EQ(M->IthParm(5), 1);
  auto C = Make("Convolution(Normal(0,1),Normal(0,1),Normal(0,1))");
  EXPECT_EQ(C->StringName.str(), "Convolution(Normal(0,1),Normal(0,1),Normal(0,1))");
  EXPECT_EQ(C->NDistParms, 6);
  EXPECT_EQ(C->Variance(), 3);
  auto I = Make("ConvolutionIID(3,Uniform(0,1))");
  EXPECT_EQ(I->StringName.str(), "Convolution(Uniform(0,1),Uniform(0,1),Uniform(0,1))");
  auto D = Make("Difference(Normal(0,1),Exponential(2))");
  EXPECT_EQ(D->StringName.str(), "Difference(Normal(0,1),Exponential(2))");
  EXPECT_EQ(D->DefaultParmCodes, "RRR");
}

// A fit may start the bases that its codes free on their own: each gets
// its own slice of the codes, past the combination's own parameters
// (Order's order, OrdBinary's counts, a mixture's probabilities); codes
// missing at the end leave those parameters fixed.
TEST_F(Combined, FreeBasesTakeTheirSliceOfTheCodes) {
  struct Row {
    const char* Text;
    const char* Codes;
    std::vector<std::pair<std::size_t, std::string>> Free;  // basis index, its codes
  };
  const Row Rows[] = {
      {"Normal(0,1)", "RR", {}},
      {"Mixture(0.3,Normal(0,1),Normal(5,1))", "FRRRR", {{0, "RR"}, {1, "RR"}}},
      {"Mixture(0.3,Normal(0,1),Normal(5,1))", "RFFRF", {{1, "RF"}}},
      {"Mixture(0.3,Normal(0,1),Normal(5,1))", "RFF", {}},
      {"Order(2,Logistic(3,1),Logistic(3,1),Logistic(3,1))", "FRRFFFF", {{0, "RR"}}},
      {"Order(2,Logistic(3,1),Logistic(3,1),Logistic(3,1))", "IFFFFFR", {{2, "FR"}}},
      {"OrdBinary(2,2,Logistic(3,1),3,Logistic(3,1))", "FFRRFRR", {{0, "RR"}, {1, "RR"}}},
      {"OrdBinary(2,2,Logistic(3,1),3,Logistic(3,1))", "FFFFFFR", {{1, "FR"}}},
  };
  for (const Row& R : Rows) {
    SCOPED_TRACE(std::string(R.Text) + " " + R.Codes);
    auto D = Make(R.Text);
    const auto Free = D->FreeBases(R.Codes);
    ASSERT_EQ(Free.size(), R.Free.size());
    for (std::size_t I = 0; I < Free.size(); ++I) {
      const auto& Derived = static_cast<const VCatalogue::DerivedRV&>(*D);
      EXPECT_EQ(Free[I].Basis, Derived.BasisPtr(R.Free[I].first));
      EXPECT_EQ(Free[I].ParmCodes, R.Free[I].second);
    }
  }
}

TEST_F(Combined, MixtureProbabilitiesTravelInsideZeroToOne) {
  // Decided: a free probability is bounded to [0, 1] in a search (logistic
  // transform), and Init refuses probabilities that sum above 1.
  auto M = Make("Mixture(0.3,Normal(0,1),Normal(5,1))");
  vsimplex::ParameterSet PS;
  PS.Init("R");
  M->ParmsToList(PS);
  PS.RealList[1] = 40;  // far out on the transformed scale
  PS.ReInit();
  M->ListToParms(PS);
  EXPECT_TRUE(M->Initialized);
  EXPECT_GT(M->IthParm(1), 0.99L);
  EXPECT_LE(M->IthParm(1), 1);
  ExpectTextFails("Mixture(0.6,Normal(0,1),0.6,Normal(5,1))",
                  "Trying to initialize Mixture distrib. with illegal probabilities.");
  ExpectTextFails("Mixture(-0.1,Normal(0,1),Normal(5,1))",
                  "Trying to initialize Mixture distrib. with illegal probabilities.");
}

TEST_F(Combined, MixtureClearsItsCumulativeProbabilitiesInInit) {
  auto Made = Make("Mixture(0.3,Normal(0,1),Normal(5,1))");
  auto& M = static_cast<VCatalogue::MixtureRV&>(*Made);
  M.Random();
  EXPECT_TRUE(M.CumProbsOK);
  M.ResetParm(1, 0.9L);
  EXPECT_FALSE(M.CumProbsOK);
  M.Random();
  EXPECT_NEAR(static_cast<double>(M.MixtureCumProbs[1]), 0.9, 1e-18);
}

TEST_F(Combined, RefuseWhatTheyCannotCombine) {
  const std::pair<const char*, const char*> Rows[] = {
      {"Mixture()", "Mixture distribution requires at least 1 component."},
      {"Mixture(x,Normal(0,1),Normal(1,1))", "Mixture probabilities must be real numbers."},
      {"Mixture(0.5,Nrml(0,1),Normal(1,1))", "Error initializing basis distribution 1"},
      // The failed first component is not forgotten because a good second
      // one follows.
      {"Mixture(0.5,Normal(0,-1),Normal(1,1))", "Error initializing basis distribution 1"},
      {"Convolution(Normal(0,1))",
       "Convolution distribution requires at least 2 basis distributions."},
      {"Convolution(Normal(0,1),Nrml(0,1))", "Error initializing Convolution basis distribution."},
      {"ConvolutionIID(3)", "Illegal argument list for ConvolutionIID"},
      {"ConvolutionIID(2.5,Normal(0,1))", "Illegal argument list for ConvolutionIID"},
      {"ConvolutionIID(1,Normal(0,1))", "ConvolutionIID needs from 2 to 20 copies."},
      {"ConvolutionIID(21,Normal(0,1))", "ConvolutionIID needs from 2 to 20 copies."},
      {"Difference(Normal(0,1))",
       "Difference distribution must have exactly 2 basis distributions."},
      {"Difference(Normal(0,1),Nrml(0,1))", "Error initializing Difference basis distributions."},
  };
  for (const auto& [Text, Message] : Rows) ExpectTextFails(Text, Message);
}

}  // namespace
