// The distributions built on one basis (Shifted, LinearTrans, PowerTrans,
// ExpTrans, LnTrans, ArcsinTrans, InverseTrans, Truncated, Bounded and
// their P forms): one table of identities per transform against values
// computed independently with SciPy 1.10.1 from the closed forms of the
// transformed variables (script tests/dists/derived/transforms_reference.py), then
// the joined parameter lists, the registry rows, the Init checks and the
// faults of the described algorithms that these classes mend.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "dists/derived/bounded.h"
#include "dists/dist_base.h"
#include "dists/dist_from_string.h"
#include "dists/derived/inverse_trans.h"
#include "dists/derived/linear_trans.h"
#include "dists/derived/shifted.h"
#include "dists/derived/truncated.h"
#include "families_test_support.h"
#include "reference_tables.h"
#include "units/display.h"
#include "units/floats.h"
#include "units/parm_set.h"
#include "units/random.h"

namespace {

using familytest::FamilyTest;
using VFloats::Real;
using VGenRV::GenericRV;

using familytest::PointRow;
using familytest::QuantileRow;

// A transform with its reference values. Tol is relative (plus 1e-15
// absolute); a quantile, mean or variance of NaN is not checked.
struct TransformCase {
  const char* Text;
  std::vector<PointRow> Points;
  std::vector<QuantileRow> Quantiles;
  Real Mean;
  Real Variance;
  Real Tol;        // density, distribution function and quantile
  Real MomentTol;  // mean and variance (numerical integrals: the integral precision)
};

constexpr Real NaN = std::numeric_limits<Real>::quiet_NaN();

// The values from transforms_reference.py. Tolerances: closed forms of
// closed-form bases, 1e-12; a Normal basis (AS 66 distribution function,
// about 1e-15 in double, but a quantile by AS 26.2.23 that is not
// checked here), 1e-10; moments that are the generic integrals (trapezoid
// rule stopped at a change of 1e-7, the default integral precision), 1e-6.
const TransformCase Cases[] = {
    {"Shifted(Logistic(1,0.5),2)",
     {{1.2L, 0.051779187019076009L, 0.026596993576865856L},
      {2.9L, 0.4950331454237199L, 0.45016600268752205L},
      {3.6L, 0.35578888129361136L, 0.76852478349901776L},
      {5L, 0.035325412426582221L, 0.98201379003790845L}},
     {{0.05L, 1.5277805104167799L}, {0.5L, 3L}, {0.9L, 4.09861228866811L}},
     3L,
     0.8224670334241132L,
     1e-12L,
     1e-12L},
    // A < 0: the distribution function is the basis's survival function.
    {"LinearTrans(Exponential(2),-3,1)",
     {{-5L, 0.012210425925822785L, 0.018315638888734179L},
      {-1L, 0.1757314254104845L, 0.26359713811572677L},
      {0.2L, 0.39109747967335445L, 0.58664621951003171L},
      {0.9L, 0.62367132335441189L, 0.93550698503161778L}},
     {{0.05L, -3.4935984103309865L}, {0.5L, -0.039720770839917874L}, {0.9L, 0.84195922651326061L}},
     -0.5L,
     2.25L,
     1e-12L,
     1e-12L},
    {"LinearTrans(Weibull(2,1.5,0.5),0.5,1)",
     {{1.3L, 0.33168108185513634L, 0.01111807216165802L},
      {1.9L, 0.71607304177129583L, 0.40788046878273421L},
      {2.5L, 0.41457324954776714L, 0.7527962752955224L},
      {4L, 0.026014699826317132L, 0.9895416971687736L}},
     {{0.05L, 1.3880512665562841L}, {0.5L, 2.0332197687746514L}, {0.9L, 2.9937215135964115L}},
     2.1527452929509336L,
     0.37569028481393196L,
     1e-12L,
     1e-6L},
    // The square root of a unit exponential is a Weibull with shape 2. Its
    // moments integrate sqrt(u) e^-u, whose derivative is unbounded at 0:
    // the trapezoid rule converges as h^1.5 there and stops 4e-6 short of
    // the integral (a Python imitation of the rule shows the same).
    {"PowerTrans(Exponential(1),0.5)",
     {{0.1L, 0.19800996674983362L, 0.0099501662508319454L},
      {0.7L, 0.85767695185818249L, 0.38737360581558383L},
      {1.2L, 0.56862662083709226L, 0.76307224131787821L},
      {2.5L, 0.0096522706811385459L, 0.99806954586377228L}},
     {{0.05L, 0.22648022957324671L}, {0.5L, 0.83255461115769769L}, {0.9L, 1.5174271293851465L}},
     0.88622692545275794L,
     0.21460183660255183L,
     1e-12L,
     4e-5L},
    // CDF sqrt(y): the density is unbounded at 0, where the moments once
    // became NaN.
    {"PowerTrans(Uniform(0,1),2)",
     {{0.01L, 5L, 0.1L}, {0.25L, 1L, 0.5L}, {0.7L, 0.59761430466719678L, 0.83666002653407556L}},
     {{0.05L, 0.0025L}, {0.5L, 0.25L}, {0.9L, 0.81L}},
     1.0L / 3,
     4.0L / 45,
     1e-12L,
     1e-6L},
    {"ExpTrans(Normal(0.5,0.8))",
     {{0.3L, 0.17201049791182196L, 0.016587210015229416L},
      {1.2L, 0.38405866257769272L, 0.34564757744822389L},
      {2.5L, 0.17421331967496656L, 0.69859484783606729L},
      {7L, 0.013911627812447881L, 0.96464907373035969L}},
     {},
     2.2704998375324061L,
     4.6215108972942254L,
     1e-10L,
     1e-6L},
    {"LnTrans(Uniform(1,2))",
     {{0.05L, 1.0512710963760241L, 0.05127109637602404L},
      {0.3L, 1.3498588075760032L, 0.34985880757600307L},
      {0.6L, 1.8221188003905089L, 0.82211880039050889L}},
     {{0.05L, 0.048790164169432007L}, {0.5L, 0.40546510810816438L}, {0.9L, 0.64185388617239481L}},
     0.38629436111989063L,
     NaN,
     1e-12L,
     1e-6L},
    // Phi(X/2) is uniform: CDF sin^2 y, density sin 2y. The quantile goes
    // through the Normal basis's approximate quantile (AS 26.2.23): 2e-4.
    {"ArcsinTrans(Normal(0,2))",
     {{0.1L, 0.19866933079506122L, 0.0099667110793791851L},
      {0.5L, 0.8414709848078965L, 0.22984884706593015L},
      {0.9L, 0.97384763087819515L, 0.61360104734654353L},
      {1.4L, 0.33498815015590511L, 0.97111117033432903L}},
     {},
     0.78539816339744828L,
     NaN,
     1e-10L,
     1e-6L},
    {"InverseTrans(Uniform(1,2))",
     {{0.55L, 3.3057851239669418L, 0.18181818181818188L},
      {0.75L, 1.7777777777777777L, 0.66666666666666674L},
      {0.95L, 1.10803324099723L, 0.94736842105263164L}},
     {{0.05L, 0.51282051282051289L}, {0.5L, 0.66666666666666663L}, {0.9L, 0.90909090909090906L}},
     0.69314718055994529L,
     0.019546986081798612L,
     1e-12L,
     1e-6L},
    {"Truncated(Normal(0,1),-1,2)",
     {{-0.9L, 0.32505130782552455L, 0.03103474048946895L},
      {0L, 0.48735023846953074L, 0.41698875142898595L},
      {0.7L, 0.38145124336335839L, 0.73220747303541234L},
      {1.9L, 0.08015666563502287L, 0.99271137658994513L}},
     {},
     0.22963717909132902L,
     0.51976253921153392L,
     1e-10L,
     1e-6L},
};

void ExpectClose(Real Got, Real Want, Real Rel, const std::string& What) {
  familytest::ExpectClose(Got, Want, Rel, 1e-15L, What);
}

class Transforms : public FamilyTest {
 protected:
  void ExpectProblem(VDisplay::UCDResultType Code, const std::string& Message) {
    EXPECT_EQ(VDisplay::UCDResult, Code) << Message;
    EXPECT_TRUE(Reported(Message)) << Message;
    ClearReports();
  }
};

TEST_F(Transforms, AgreeWithTheClosedFormsOfTheTransformedVariables) {
  for (const TransformCase& C : Cases) {
    SCOPED_TRACE(C.Text);
    auto D = Make(C.Text);
    ASSERT_TRUE(D);
    for (const PointRow& R : C.Points) {
      const std::string At = " at " + std::to_string(static_cast<double>(R.X));
      ExpectClose(D->PDF(R.X), R.PDF, C.Tol, "PDF" + At);
      ExpectClose(D->CDF(R.X), R.CDF, C.Tol, "CDF" + At);
    }
    for (const QuantileRow& Q : C.Quantiles) {
      ExpectClose(D->InverseCDF(Q.P), Q.X, C.Tol,
                  "InverseCDF(" + std::to_string(static_cast<double>(Q.P)) + ")");
    }
    ExpectClose(D->Mean(), C.Mean, C.MomentTol, "Mean");
    if (!std::isnan(C.Variance)) ExpectClose(D->Variance(), C.Variance, C.MomentTol, "Variance");
    EXPECT_EQ(VDisplay::UCDResult, VDisplay::OK);
  }
}

// A quantile of ArcsinTrans is T of the Normal basis's approximate quantile
// (AS 26.2.23, at most 4.5e-4 in z): its distance to arcsin(sqrt(p)) is
// about that error times phi(z) / sin(2y) <= 2.3e-4.
TEST_F(Transforms, ArcsinQuantileFollowsItsBasisQuantile) {
  auto D = Make("ArcsinTrans(Normal(0,2))");
  for (const Real P : {0.05L, 0.5L, 0.9L}) {
    EXPECT_NEAR(static_cast<double>(D->InverseCDF(P)), std::asin(std::sqrt(static_cast<double>(P))),
                2.5e-4);
  }
}

// Bounded piles the outside probability onto the ends: reference values
// from transforms_reference.py (SciPy's normal distribution).
TEST_F(Transforms, BoundedEndMassesAreTheBasisTails) {
  auto D = Make("Bounded(Normal(0,1),-1,0.5)");
  EXPECT_EQ(D->DistType, VGenRV::Mixed);
  EXPECT_EQ(D->NValues, 2);
  ExpectClose(D->PDF(-1), 0.15865525393145707L, 1e-10L, "mass at -1");
  ExpectClose(D->PDF(0.5L), 0.30853753872598688L, 1e-10L, "mass at 0.5");
  ExpectClose(D->CDF(-1), 0.15865525393145707L, 1e-10L, "CDF at -1");
  ExpectClose(D->CDF(0), 0.5L, 1e-12L, "CDF(0)");
  EXPECT_EQ(D->PDF(-1.5L), 0);  // no density below the lower end
  EXPECT_EQ(D->InverseCDF(0.1L), -1);
  EXPECT_EQ(D->InverseCDF(0.8L), 0.5L);
  ExpectClose(D->Mean(), -0.11448108681361979L, 1e-7L, "Mean");
  ExpectClose(D->Variance(), 0.33748753881618926L, 1e-7L, "Variance");
}

// ---- parameters, names, registry ----

TEST_F(Transforms, JoinTheBasisParametersWithTheirOwn) {
  auto D = Make("Shifted(Normal(0,1),3)");
  EXPECT_EQ(D->StringName.str(), "Shifted(Normal(0,1),3)");
  EXPECT_EQ(D->NDistParms, 3);
  EXPECT_EQ(D->DefaultParmCodes, "RRR");
  EXPECT_EQ(D->IthParm(3), 3);
  EXPECT_EQ(D->CDF(3), 0.5L);

  auto L = Make("LinearTrans(Normal(0,1),-2,1)");
  EXPECT_EQ(L->DefaultParmCodes, "RRFF");
  EXPECT_EQ(L->IthParm(3), -2);
  EXPECT_EQ(L->IthParm(4), 1);
  EXPECT_EQ(L->LowerBound, 1 - 2 * 20);
  EXPECT_EQ(L->UpperBound, 1 + 2 * 20);
  EXPECT_EQ(L->CDF(1), 0.5L);

  // A basis parameter reset through the derived object re-runs its Init.
  L->ResetParm(2, 0.5L);
  EXPECT_EQ(L->IthParm(2), 0.5L);
  EXPECT_EQ(L->LowerBound, 1 - 2 * 10);
  EXPECT_EQ(L->StringName.str(), "LinearTrans(Normal(0,0.5),-2,1)");
  L->ResetParm(4, 3);
  EXPECT_EQ(L->StringName.str(), "LinearTrans(Normal(0,0.5),-2,3)");

  D->IthParm(4);
  ExpectProblem(VDisplay::ProgrammerError, "Tried to retrieve illegal parameter in ShiftedRV.");
  D->ResetParm(0, 1);
  ExpectProblem(VDisplay::ProgrammerError, "Tried to reset illegal parameter of Shifted");
}

TEST_F(Transforms, WalkTheJoinedListThroughASearchList) {
  auto D = Make("LinearTrans(Shifted(Normal(1,2),3),4,5)");
  EXPECT_EQ(D->NDistParms, 5);
  EXPECT_EQ(D->DefaultParmCodes, "RRRFF");
  vsimplex::ParameterSet PS;
  PS.Init("FRRFR");
  D->ParmsToList(PS);
  // Sigma travels as its square root (the transform of a positive
  // parameter), the shift and the addend as they are.
  EXPECT_EQ(PS.RealList[1], std::sqrt(2.0L));
  EXPECT_EQ(PS.RealList[2], 3);
  EXPECT_EQ(PS.RealList[3], 5);
  PS.RealList[1] = 1.5L;
  PS.RealList[2] = -1;
  PS.RealList[3] = 7;
  PS.ReInit();
  D->ListToParms(PS);
  EXPECT_EQ(D->StringName.str(), "LinearTrans(Shifted(Normal(1,2.25),-1),4,7)");
  // 4 (X - 1) + 7 with X ~ N(1, 2.25): mean 7, SD 9.
  EXPECT_EQ(D->Mean(), 7);
  EXPECT_EQ(D->Variance(), 81);
}

TEST_F(Transforms, RegisterTheirNamesCountsAndCodesInOrder) {
  struct Row {
    const char* Name;
    std::int16_t Count;
    const char* ParmName;
    const char* Codes;
  };
  const Row Rows[] = {
      {"ArcsinTrans", 0, "BasisDistribution(Parms)", "UUUUUUUUUU"},
      {"Bounded", 2, "BasisDistribution(Parms),Min,Max", "RRUUUUUUUU"},
      {"BoundedP", 2, "BasisDistribution(Parms),Min,Max", "RRUUUUUUUU"},
      {"ExpTrans", 0, "BasisDistribution(Parms)", "UUUUUUUUUU"},
      {"InverseTrans", 0, "BasisDistribution(Parms)", "UUUUUUUUUU"},
      {"LinearTrans", 2, "BasisDistribution(Parms),Multiply,Add", "RRUUUUUUUU"},
      {"LnTrans", 0, "BasisDistribution(Parms)", "UUUUUUUUUU"},
      {"PowerTrans", 1, "BasisDistribution(Parms),Power", "RUUUUUUUUU"},
      {"Shifted", 2, "BasisDistribution(Parms),Add", "RUUUUUUUUU"},
      {"Truncated", 2, "BasisDistribution(Parms),Min,Max", "RRUUUUUUUU"},
      {"TruncatedP", 2, "BasisDistribution(Parms),Min,Max", "RRUUUUUUUU"},
  };
  std::int16_t Previous = 0;
  for (const Row& R : Rows) {
    SCOPED_TRACE(R.Name);
    const std::int16_t I = VInfStru::DistDB.FindMatch(R.Name, true);
    ASSERT_GT(I, Previous) << "registered out of order";
    Previous = I;
    const auto& Entry = VInfStru::DistDB.StoredDist(I);
    EXPECT_EQ(Entry.NParms, R.Count);
    EXPECT_EQ(Entry.ParmName, R.ParmName);
    EXPECT_EQ(std::string(Entry.ParmTypes.begin() + 1, Entry.ParmTypes.end()), R.Codes);
  }
}

TEST_F(Transforms, CheckTheirArgumentCounts) {
  const std::pair<const char*, const char*> Rows[] = {
      {"Shifted(Normal(0,1))", "Shifted distribution requires 2 parameters."},
      {"LinearTrans(Normal(0,1),2)", "LinearTrans distribution requires 3 parameters."},
      {"PowerTrans(Uniform(0,1))", "PowerTrans distribution requires 2 parameters."},
      {"ExpTrans(Normal(0,1),1)", "ExpTrans distribution requires 1 parameter."},
      {"LnTrans(Uniform(1,2),1)", "LnTrans distribution requires 1 parameters."},
      {"ArcsinTrans(Normal(0,1),1)", "ArcsinTrans distribution requires 1 parameter."},
      {"InverseTrans(Uniform(1,2),1)", "InverseTrans distribution requires 1 parameter."},
      {"Truncated(Normal(0,1),1)", "Truncated distribution requires 3 parameters."},
      {"TruncatedP(Normal(0,1),1)", "Truncated distribution requires 3 parameters."},
      {"Bounded(Normal(0,1),1)", "Bounded distribution requires 3 parameters."},
      {"BoundedP(Normal(0,1),1)", "Bounded distribution requires 3 parameters."},
  };
  for (const auto& [Text, Message] : Rows) ExpectTextFails(Text, Message);
  ExpectTextFails("Shifted(Normal(0,1),x)", "Shifted distribution parameter 2 is not a number: x");
}

TEST_F(Transforms, RefuseWhatTheyCannotTransform) {
  const std::pair<const char*, const char*> Rows[] = {
      {"LinearTrans(Normal(0,1),0,1)",
       "Tried to initialize LinearTrans distrib. before its PreTransRV basis or with Zero "
       "multiplier."},
      {"PowerTrans(Uniform(0,1),0)", "Power transformation cannot use Power equal 0."},
      {"PowerTrans(Normal(0,1),2)",
       "Power transformation still limited to strictly positive BasisRVs."},
      // Decided: a negative power is refused, 1/X being InverseTrans.
      {"PowerTrans(Uniform(1,2),-1)",
       "Power transformation cannot use a negative Power: use InverseTrans for 1/X."},
      {"LnTrans(Uniform(-1,1))",
       "Tried to initialize LnTrans with PreTransRV basis having values <= 0."},
      // A value 0 with a probability of its own has no logarithm.
      {"LnTrans(LinearTrans(List(" OGIVEX_DISTS_DATA "/Small_Table.lst),1,-0.5))",
       "Tried to initialize LnTrans with PreTransRV basis having values <= 0."},
      {"InverseTrans(Normal(0,1))",
       "Tried to initialize InverseTrans distribution when PreTransRV.PDF(0) > 0."},
      {"Truncated(Normal(0,1),2,1)", "Tried to initialize truncated distrib. with Min >= Max."},
      {"Truncated(Normal(0,1),1,1)", "Tried to initialize truncated distrib. with Min >= Max."},
      // The Normal's distribution function is 1 beyond 7 standard deviations.
      {"Truncated(Normal(0,1),8,10)",
       "Tried to initialize truncated distrib. on an interval without probability."},
      {"Bounded(Normal(0,1),1,-1)",
       "Tried to initialize bounded distrib. with Min >= Max or outside its basis's range."},
      // e^X overflows beyond the range of reals (the bound loop never ended).
      {"ExpTrans(Exponential(0.001))",
       "Tried to initialize ExpTrans distrib. with a bound beyond the range of reals."},
  };
  for (const auto& [Text, Message] : Rows) ExpectTextFails(Text, Message);
  auto Failed = std::make_unique<VCatalogue::ShiftedRV>();
  Failed->Init(1);
  EXPECT_FALSE(Failed->Initialized);
  EXPECT_EQ(Failed->StringName.str(), "UNKNOWN");
}

TEST_F(Transforms, TakeCutOffsAsBasisProbabilities) {
  auto D = Make("TruncatedP(Normal(0,1),0.025,0.975)");
  // The Normal's quantile is AS 26.2.23: +-1.9604 for +-1.95996.
  EXPECT_NEAR(static_cast<double>(D->IthParm(3)), -1.9604, 1e-4);
  EXPECT_NEAR(static_cast<double>(D->IthParm(4)), 1.9604, 1e-4);
  EXPECT_EQ(D->StringName.str().rfind("Truncated(Normal(0,1),-1.96", 0), 0u) << D->StringName.str();
  auto B = Make("BoundedP(Uniform(0,4),0.25,0.5)");
  EXPECT_EQ(B->StringName.str(), "Bounded(Uniform(0,4),1,2)");
  EXPECT_EQ(B->PDF(1), 0.25L);
  ExpectTextFails("TruncatedP(Normal(0,1),-0.1,0.5)",
                  "TruncatedP cut-offs must be probabilities from 0 to 1.");
}

// ---- faults of the described algorithms ----

// Test bases handed to a transform directly: values 1..N with equal mass.
class EqualValues : public GenericRV {
 public:
  explicit EqualValues(int N) {
    DistType = VGenRV::Discrete;
    KnownFn[VGenRV::PDFFn] = true;
    NValues = N;
    LowerBound = 1;
    UpperBound = N;
    StringName = "EqualValues";
    Initialized = true;
  }
  bool Legal(Real X) const { return X == std::round(X) && X >= 1 && X <= NValues; }
  Real IthValue(std::int32_t I) override {
    if (I < 1 || I > NValues) {
      ADD_FAILURE() << "IthValue(" << I << ") asked beyond the values";
      return 1e30L;
    }
    return I;
  }
  Real PDF(Real X) override { return Legal(X) ? 1.0L / NValues : 0; }
  Real CDF(Real X) override {
    return X < 1 ? 0 : std::fmin(std::floor(X), static_cast<Real>(NValues)) / NValues;
  }
  bool LegalValue(Real X) override { return Legal(X); }
  Real NearestLegal(Real X) override {
    return std::fmin(static_cast<Real>(NValues), std::fmax(1, std::round(X)));
  }
};

// Density proportional to |x| on [Lo, Hi], so 0 at 0; Random returns
// FirstDraw once, then inverts a uniform number.
class AbsDensity : public GenericRV {
 public:
  AbsDensity(Real Lo, Real Hi, Real First) : FirstDraw(First) {
    DistType = VGenRV::Continuous;
    KnownFn[VGenRV::PDFFn] = KnownFn[VGenRV::CDFFn] = true;
    LowerBound = Lo;
    UpperBound = Hi;
    StringName = "AbsDensity";
    Initialized = true;
  }
  // Integral of |t| from Lo to X.
  Real Area(Real X) const {
    const auto Half = [](Real T) { return T * std::fabs(T) / 2; };
    return Half(X) - Half(LowerBound);
  }
  Real PDF(Real X) override {
    return (X < LowerBound || X > UpperBound) ? 0 : std::fabs(X) / Area(UpperBound);
  }
  Real CDF(Real X) override {
    if (X <= LowerBound) return 0;
    if (X >= UpperBound) return 1;
    return Area(X) / Area(UpperBound);
  }
  Real Random() override {
    if (Draws++ == 0) return FirstDraw;
    return GenericRV::Random();
  }
  Real FirstDraw;
  int Draws = 0;
};

// Mean and variance that do not exist.
class NoMoments : public GenericRV {
 public:
  NoMoments() {
    DistType = VGenRV::Continuous;
    KnownFn[VGenRV::MeanFn] = KnownFn[VGenRV::VarianceFn] = true;
    LowerBound = -1;
    UpperBound = 1;
    StringName = "NoMoments";
    Initialized = true;
  }
  Real Mean() override { return VFloats::Unknown; }
  Real Variance() override { return VFloats::Unknown; }
};

template <class Family, class... Args>
std::unique_ptr<Family> On(std::unique_ptr<GenericRV> Basis, Args... A) {
  auto D = std::make_unique<Family>();
  D->SetBasis(0, std::move(Basis));
  D->Init(A...);
  return D;
}

TEST_F(Transforms, DecreasingTransformsOfADiscreteBasisKeepItsPointMasses) {
  // -X for X in {1, 2, 3}: values -3, -2, -1; P(-X <= -2) = P(X >= 2) = 2/3.
  auto L = On<VCatalogue::LinearTransRV>(std::make_unique<EqualValues>(3), -1.0L, 0.0L);
  ASSERT_TRUE(L->Initialized);
  EXPECT_EQ(L->NValues, 3);
  EXPECT_EQ(L->IthValue(1), -3);
  EXPECT_EQ(L->IthValue(3), -1);
  EXPECT_NEAR(static_cast<double>(L->CDF(-2)), 2.0 / 3, 1e-15);
  EXPECT_NEAR(static_cast<double>(L->CDF(-3)), 1.0 / 3, 1e-15);
  EXPECT_NEAR(static_cast<double>(L->CDF(-2.5L)), 1.0 / 3, 1e-15);
  EXPECT_EQ(L->InverseCDF(0.5L), -2);
  EXPECT_NEAR(static_cast<double>(L->Mean()), -2, 1e-15);
  // 1/X: values 1/3, 1/2, 1 in increasing order; P(1/X <= 1/2) = 2/3.
  auto I = On<VCatalogue::InverseTransRV>(std::make_unique<EqualValues>(3));
  ASSERT_TRUE(I->Initialized);
  EXPECT_NEAR(static_cast<double>(I->IthValue(1)), 1.0 / 3, 1e-15);
  EXPECT_EQ(I->IthValue(2), 0.5L);
  EXPECT_EQ(I->IthValue(3), 1);
  EXPECT_NEAR(static_cast<double>(I->CDF(0.5L)), 2.0 / 3, 1e-15);
  EXPECT_NEAR(static_cast<double>(I->PDF(0.5L)), 1.0 / 3, 1e-15);
}

TEST_F(Transforms, BoundedDiscreteBasisPutsTheEndValuesMassAtTheEnds) {
  // Values 1..5 at 0.2 each, clamped to [2, 4]: masses 0.4, 0.2, 0.4.
  auto B = On<VCatalogue::BoundedRV>(std::make_unique<EqualValues>(5), 2.0L, 4.0L);
  ASSERT_TRUE(B->Initialized);
  EXPECT_EQ(B->NValues, 3);
  const Real Values[] = {2, 3, 4};
  const Real Masses[] = {0.4L, 0.2L, 0.4L};
  for (int I = 0; I < 3; ++I) {
    EXPECT_EQ(B->IthValue(I + 1), Values[I]);
    EXPECT_NEAR(static_cast<double>(B->PDF(Values[I])), static_cast<double>(Masses[I]), 1e-15);
  }
  EXPECT_NEAR(static_cast<double>(B->CDF(2)), 0.4, 1e-15);
  EXPECT_NEAR(static_cast<double>(B->CDF(3.5L)), 0.6, 1e-15);
  EXPECT_NEAR(static_cast<double>(B->Mean()), 3, 1e-15);
  // Ends between values: 1.5, 2, 3, 4, 4.5, each with 0.2.
  auto C = On<VCatalogue::BoundedRV>(std::make_unique<EqualValues>(5), 1.5L, 4.5L);
  ASSERT_TRUE(C->Initialized);
  ASSERT_EQ(C->NValues, 5);
  const Real Between[] = {1.5L, 2, 3, 4, 4.5L};
  Real Sum = 0;
  for (int I = 0; I < 5; ++I) {
    EXPECT_EQ(C->IthValue(I + 1), Between[I]);
    Sum += C->PDF(Between[I]);
  }
  EXPECT_NEAR(static_cast<double>(Sum), 1, 1e-15);
}

TEST_F(Transforms, TruncatedRefusesEmptyIntervalsAndDrawsByItsQuantile) {
  // No basis value in [5, 6]: refused without a walk past the values.
  auto Empty = On<VCatalogue::TruncatedRV>(std::make_unique<EqualValues>(3), 5.0L, 6.0L);
  EXPECT_FALSE(Empty->Initialized);
  ExpectProblem(VDisplay::IllegalParms,
                "Tried to initialize truncated distrib. on an interval without probability.");
  auto Low = On<VCatalogue::TruncatedRV>(std::make_unique<EqualValues>(3), -5.0L, 1.5L);
  ASSERT_TRUE(Low->Initialized);
  EXPECT_EQ(Low->NValues, 1);
  EXPECT_EQ(Low->IthValue(1), 1);
  EXPECT_EQ(Low->PDF(1), 1);
  // A far tail of probability 4e-5: every draw inside, none wasted.
  auto Tail = Make("Truncated(Logistic(0,1),10,11)");
  VRandom::MTRng->SGenRand_MT19937(7);
  VRandom::CurrentRNG = VRandom::MTRng.get();
  for (int I = 0; I < 1000; ++I) {
    const Real X = Tail->Random();
    ASSERT_GE(X, 10);
    ASSERT_LE(X, 11);
  }
}

TEST_F(Transforms, InverseOfABasisStartingAtZeroHasFiniteBoundsAndTestsThem) {
  // ChiSquare(12) has LowerBound 0 and density 0 there.
  auto D = Make("InverseTrans(ChiSquare(12))");
  ASSERT_TRUE(D);
  EXPECT_TRUE(std::isfinite(D->UpperBound));
  EXPECT_GT(D->LowerBound, 0);
  EXPECT_EQ(D->CDF(-1), 0);
  EXPECT_EQ(D->CDF(0), 0);
  EXPECT_EQ(D->PDF(0), 0);
  EXPECT_EQ(D->CDF(D->UpperBound + 1), 1);
  // 1/X with X ~ chi-square(12) at y = 0.1: P(X >= 10) (SciPy chi2.sf(10,
  // 12)), to the 1e-7 of the ChiSquare family's distribution function.
  EXPECT_NEAR(static_cast<double>(D->CDF(0.1L)), 0.615960654833063, 1e-7);
  // A basis draw of exactly 0 is drawn again.
  auto Z = On<VCatalogue::InverseTransRV>(std::make_unique<AbsDensity>(0, 1, 0));
  ASSERT_TRUE(Z->Initialized);
  const Real Y = Z->Random();
  EXPECT_TRUE(std::isfinite(Y));
  EXPECT_GE(Y, 1);
  // Decided: a basis whose range spans 0 is refused even with no density
  // at 0 (1/X would have two separate pieces).
  auto Span = On<VCatalogue::InverseTransRV>(std::make_unique<AbsDensity>(-1, 1, 0.5L));
  EXPECT_FALSE(Span->Initialized);
  ExpectProblem(VDisplay::IllegalParms, "Tried to initialize InverseTrans distrib. spanning zero.");
}

TEST_F(Transforms, BoundsMoveInwardByUnitsOfRoundingOnly) {
  // e^-40 is the lower bound of ExpTrans(Normal(-20,1)) (the fixed steps of
  // 1e-6 once moved it 1e-6 up, far past the probability there).
  auto E = Make("ExpTrans(Normal(-20,1))");
  EXPECT_NEAR(static_cast<double>(E->LowerBound / std::exp(-40.0L)), 1, 1e-15);
  EXPECT_NEAR(static_cast<double>(E->UpperBound / std::exp(0.0L)), 1, 1e-15);
  // Beyond 1e13 a step of 1e-6 is below the spacing of reals: the loop
  // never ended.
  auto P = Make("PowerTrans(Uniform(1e14,2e14),3)");
  ASSERT_TRUE(P);
  EXPECT_GE(std::cbrt(P->LowerBound), 1e14L);
  EXPECT_LE(std::cbrt(P->UpperBound), 2e14L);
  EXPECT_NEAR(static_cast<double>(P->LowerBound / 1e42L), 1, 1e-15);
}

// ArcsinTrans(Logistic(m,1)): T flattens out where Phi(x/2) rounds to 0 or
// 1, so a basis far in a tail maps onto one point, where the bounds once
// closed up with the mean an integral over an empty range (0 for m = 60)
// and a padding loop ran its thousand steps. Mean and variance of the basis
// cut to its bounds (the 1e-6 quantiles) and made whole again: mpmath, in
// tests/dists/derived/transforms_reference.py. The mean to the integrals' absolute
// precision 1e-7; the variance of a point is 0.
TEST_F(Transforms, ArcsinMomentsOfABasisFarInATail) {
  constexpr Real HalfPi = 1.5707963267948966192L;
  struct Row {
    const char* Text;
    Real Mean, Variance;
  };
  const Row Rows[] = {
      {"ArcsinTrans(Logistic(0,1))", 0.78539816339744830962L, 0.094954929502754205919L},
      {"ArcsinTrans(Logistic(12,1))", 1.5701384226628258409L, 4.6760854429461937325e-5L},
      {"ArcsinTrans(Logistic(-12,1))", 6.5790413207077832961e-4L, 4.6760854429461937325e-5L},
      {"ArcsinTrans(Logistic(60,1))", HalfPi, 0},
      {"ArcsinTrans(Logistic(-60,1))", 0, 0},
  };
  for (const Row& R : Rows) {
    SCOPED_TRACE(R.Text);
    auto D = Make(R.Text);
    ASSERT_TRUE(D);
    EXPECT_NEAR(D->Mean(), R.Mean, 1e-7L);
    EXPECT_NEAR(D->Variance(), R.Variance, 1e-9L);
    EXPECT_LE(D->LowerBound, D->Mean());
    EXPECT_GE(D->UpperBound, D->Mean());
  }
  // All of the mass at one point: the bounds close up on it.
  auto Top = Make("ArcsinTrans(Logistic(60,1))");
  EXPECT_NEAR(Top->LowerBound, HalfPi, 1e-18L);
  EXPECT_NEAR(Top->UpperBound, HalfPi, 1e-18L);
  EXPECT_EQ(Top->CDF(1.5L), 0);
  EXPECT_EQ(Top->CDF(1.6L), 1);
}

// Weibull and exponential bases are integrated over their cumulative
// hazard, where a density unbounded at the origin (power below 1) and
// values over thirty orders of magnitude (power 0.08) are no obstacle.
// Mean and variance over the whole support, not cut at the basis's bounds:
// mpmath (tanh-sinh over the basis variable), in
// tests/dists/derived/transforms_reference.py, and for the square root of an
// exponential (a Weibull of power 2) Gamma(3/2) and 1 - pi/4 by hand; to the
// integrals' precision 1e-7.
TEST_F(Transforms, MomentsOfBasesWithAnUnboundedDensity) {
  struct Row {
    const char* Text;
    Real Mean, Variance;
  };
  const Row Rows[] = {
      {"LnTrans(Weibull(1,0.3,0.5))", 0.48466395282042002018L, 2.2197709613866295322L},
      {"InverseTrans(Weibull(2,0.08,0.5))", 1.1835497620035586205L, 0.85036256058150848582L},
      {"LnTrans(Weibull(2,0.08,0.5))", 2.6352067173720596193L, 27.90459515425864435L},
      {"PowerTrans(Exponential(1),0.5)", 0.88622692545275801365L, 0.21460183660255169038L},
  };
  for (const Row& R : Rows) {
    SCOPED_TRACE(R.Text);
    auto D = Make(R.Text);
    ASSERT_TRUE(D);
    EXPECT_NEAR(D->Mean(), R.Mean, 1e-7L * std::fabs(R.Mean));
    EXPECT_NEAR(D->Variance(), R.Variance, 1e-7L * R.Variance);
    EXPECT_EQ(VDisplay::NProblemsFound, 0);
  }
}

// Decided: ln of a continuous basis that reaches 0 has no lower bound; the
// transform takes the logarithm of the basis's quantile of a tiny
// probability instead of refusing the basis. ln U for U ~ Uniform(0,1) is
// minus a standard exponential (distribution function e^x, mean -1,
// variance 1; by hand). ln X for X ~ Weibull(1,2,0) has distribution
// function 1 - exp(-e^(2x)) (by hand); its bound (mpmath, in
// tests/dists/derived/transforms_reference.py) is the logarithm of the basis's 1e-6
// quantile, and its moments are those of the whole distribution, ln(W)/2
// for W standard exponential: -gamma/2 and pi^2/24 (by hand).
TEST_F(Transforms, LnOfABasisFromZeroTakesItsLowerBoundFromAQuantile) {
  auto U = Make("LnTrans(Uniform(0,1))");
  ASSERT_TRUE(U);
  EXPECT_NEAR(U->LowerBound, std::log(1e-35L), 1e-12L);
  EXPECT_NEAR(U->UpperBound, 0, 1e-18L);
  EXPECT_NEAR(U->CDF(-2), std::exp(-2.0L), 1e-15L);
  EXPECT_NEAR(U->Mean(), -1, 1e-7L);
  EXPECT_NEAR(U->Variance(), 1, 1e-7L);

  auto W = Make("LnTrans(Weibull(1,2,0))");
  ASSERT_TRUE(W);
  EXPECT_NEAR(W->LowerBound, -6.9077550289820328853L, 1e-12L);
  EXPECT_NEAR(W->CDF(-1), 1 - std::exp(-std::exp(-2.0L)), 1e-15L);
  EXPECT_NEAR(W->CDF(W->LowerBound), 1e-6L, 1e-12L);
  EXPECT_NEAR(W->Mean(), -0.2886078324507664303L, 1e-7L);
  EXPECT_NEAR(W->Variance(), 0.41123351671205660912L, 1e-7L);
  EXPECT_EQ(VDisplay::NProblemsFound, 0);
}

// A uniform on [Lo, Hi] whose parameters, as far as the codes go, keep it
// in Held (a stand-in for a family with a held origin).
class HeldUniform : public GenericRV {
 public:
  HeldUniform(Real Lo, Real Hi, VGenRV::ValueRange H) : Held(H) {
    DistType = VGenRV::Continuous;
    KnownFn[VGenRV::PDFFn] = KnownFn[VGenRV::CDFFn] = true;
    LowerBound = Lo;
    UpperBound = Hi;
    StringName = "HeldUniform";
    Initialized = true;
  }
  Real PDF(Real X) override {
    return X < LowerBound || X > UpperBound ? 0 : 1 / (UpperBound - LowerBound);
  }
  Real CDF(Real X) override {
    return std::clamp((X - LowerBound) / (UpperBound - LowerBound), Real(0), Real(1));
  }
  VGenRV::ValueRange HeldRange(const std::string& /*ParmCodes*/) override { return Held; }
  VGenRV::ValueRange Held;
};

// Values held in [Lo, Hi] whatever the free parameters have their mean
// strictly inside and a variance below (Hi - Mean)(Mean - Lo) (Bhatia and
// Davis); the ranges and the rows by hand. ArcsinTrans lies in [0, pi/2]
// whatever its basis; a Weibull lies above its origin, held when its code
// is F or missing; 1/X of a basis held in [0.5, inf) lies in (0, 2], of one
// held in [-4, -0.5] in [-2, -0.25], of one held in [0, 4] in [0.25, inf);
// a basis whose held range spans 0 may cross it, so nothing is held.
TEST_F(Transforms, MomentsOutsideTheHeldRangeAreUnreachable) {
  struct Row {
    const char* Codes;
    Real Mean, Variance;
    bool Reachable;
  };
  const auto Check = [](GenericRV& D, std::initializer_list<Row> Rows) {
    ASSERT_TRUE(D.Initialized) << D.StringName.str();
    for (const Row& R : Rows) {
      EXPECT_EQ(D.MomentsReachable(R.Mean, R.Variance, R.Codes), R.Reachable)
          << D.StringName.str() << " " << R.Codes << " " << static_cast<double>(R.Mean) << " "
          << static_cast<double>(R.Variance);
    }
  };
  auto Arcsin = Make("ArcsinTrans(Normal(0,2))");
  ASSERT_TRUE(Arcsin);
  Check(*Arcsin, {{"", 0.785L, 0.1L, true},
                  {"", 0.785L, 0.62L, false},
                  {"", 3.5L, 2.9L, false},
                  {"", 0, 0.01L, false},
                  {"", -0.5L, 0.01L, false},
                  {"", 1.5L, 0.05L, true},
                  {"", 1.5L, 0.2L, false},
                  {"", 1.6L, 0.001L, false}});
  auto Weibull = Make("Weibull(2,1.5,0.5)");
  ASSERT_TRUE(Weibull);
  Check(*Weibull, {{"RRF", 0.4L, 1, false},
                   {"RRF", 3.5L, 100, true},
                   {"RR", 0.5L, 1, false},
                   {"RRR", 0.4L, 1, true}});
  auto Inverse = Make("InverseTrans(Weibull(2,1.5,0.5))");
  ASSERT_TRUE(Inverse);
  Check(*Inverse, {{"RRF", 3.5L, 2.9L, false},
                   {"RRF", 1, 0.99L, true},
                   {"RRF", 1, 1.01L, false},
                   {"RRF", 0, 0.01L, false},
                   {"RR", 2.5L, 0.1L, false},
                   {"RRR", 3.5L, 2.9L, true}});
  auto Below = On<VCatalogue::InverseTransRV>(
      std::make_unique<HeldUniform>(-4, -0.5L, VGenRV::ValueRange{-4, -0.5L}));
  Check(*Below, {{"", -1, 0.7L, true},
                 {"", -1, 0.8L, false},
                 {"", -0.2L, 0.001L, false},
                 {"", -2.1L, 0.001L, false}});
  auto FromZero = On<VCatalogue::InverseTransRV>(
      std::make_unique<HeldUniform>(0.5L, 4, VGenRV::ValueRange{0, 4}));
  Check(*FromZero, {{"", 0.2L, 0.001L, false}, {"", 100, 1e6L, true}});
  auto Spanning = On<VCatalogue::InverseTransRV>(
      std::make_unique<HeldUniform>(0.5L, 4, VGenRV::ValueRange{-1, 4}));
  Check(*Spanning, {{"", 100, 1, true}, {"", -3, 1, true}});
  EXPECT_TRUE(Arcsin->MomentsReachable(Arcsin->Mean(), Arcsin->Variance(), ""));
  EXPECT_TRUE(Inverse->MomentsReachable(Inverse->Mean(), Inverse->Variance(), "RRF"));
}

TEST_F(Transforms, PassAMissingBasisMomentOn) {
  auto S = On<VCatalogue::ShiftedRV>(std::make_unique<NoMoments>(), 2.0L);
  auto L = On<VCatalogue::LinearTransRV>(std::make_unique<NoMoments>(), 3.0L, 1.0L);
  ASSERT_TRUE(S->Initialized && L->Initialized);
  EXPECT_EQ(S->Mean(), VFloats::Unknown);
  EXPECT_EQ(S->Variance(), VFloats::Unknown);
  EXPECT_EQ(L->Mean(), VFloats::Unknown);
  EXPECT_EQ(L->Variance(), VFloats::Unknown);
}

// The moment integrals of a transform are kept until its next Init: the
// ones of a changed basis parameter must be computed afresh. ln of an
// Exponential(Rate): mean -gamma - ln Rate, variance pi^2/6 (mpmath); the
// basis's upper bound (its quantile near 1 - 1e-6) moves both by about 1e-5.
TEST_F(Transforms, KeepMomentIntegralsOnlyUntilAParameterChanges) {
  struct Row {
    Real Rate, Mean, SecondRaw;
  };
  const Row Rows[] = {{1, -0.5772156649015328606L, 1.9781119906559451108L},
                      {4, -1.9635100260214234794L, 5.5003056891348775458L},
                      {1, -0.5772156649015328606L, 1.9781119906559451108L}};
  auto D = Make("LnTrans(Exponential(1))");
  ASSERT_TRUE(D);
  for (const Row& R : Rows) {
    SCOPED_TRACE(static_cast<double>(R.Rate));
    D->ResetParm(1, R.Rate);
    ASSERT_TRUE(D->Initialized);
    EXPECT_NEAR(D->Mean(), R.Mean, 5e-5L);
    EXPECT_NEAR(D->Variance(), 1.6449340668482264365L, 5e-5L);
    EXPECT_NEAR(D->RawMoment(2), R.SecondRaw, 1e-4L);
  }
}

TEST_F(Transforms, PassKnownNewOnAndLetBorrowedBasesLive) {
  auto D = Make("Shifted(Cosine,1)");
  GenericRV& Basis = *static_cast<VCatalogue::ShiftedRV&>(*D).BasisPtr(0);
  Basis.IntegralXtoNxPDF(Basis.LowerBound, Basis.UpperBound, 1);  // kept in the basis's cache
  EXPECT_GT(Basis.KnownXtoN.Count, 0);
  D->ResetParm(1, 2);
  EXPECT_EQ(Basis.KnownXtoN.Count, 0);

  auto Owner = std::make_unique<EqualValues>(3);
  {
    auto Borrower = On<VCatalogue::ShiftedRV>(std::unique_ptr<GenericRV>(Owner.get()), 1.0L);
    Borrower->DepthDestruct = false;
  }
  EXPECT_EQ(Owner->PDF(2), 1.0L / 3);
}

TEST_F(Transforms, BasisTextsThatCannotBeBuiltMakeNoObject) {
  for (const char* Text : {"Shifted(,3)", "Shifted((0,1),3)", "Shifted(Nrml(0,1),5)"}) {
    SCOPED_TRACE(Text);
    std::unique_ptr<GenericRV> D;
    VParse::ParsedCommandType PC;
    std::string S = Text;
    ASSERT_TRUE(VParse::CommandParser(S, PC));
    EXPECT_FALSE(VDisFStr::DistributionFromParsedCommand(D, PC));
    EXPECT_EQ(D, nullptr);
    EXPECT_NE(VDisplay::UCDResult, VDisplay::OK);
    EXPECT_TRUE(Reported("Error initializing pretransformed distribution."));
    ClearReports();
  }
  ExpectTextFails("Truncated(Nrml(0,1),0,1)", "Error initializing untruncated distribution.");
  ExpectTextFails("Bounded(Nrml(0,1),0,1)", "Error initializing unBounded distribution.");
}

}  // namespace
