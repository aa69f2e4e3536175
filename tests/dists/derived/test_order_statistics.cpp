// The order-statistic distributions (OrderIID, OrdExp, Order, OrdBinary):
// tables against values computed with SciPy 1.10.1 and mpmath by
// tests/dists/derived/order_reference.py (the regularized incomplete beta of the
// basis CDF, the exponential spacings, brute-force enumeration of the 2^n
// outcomes, the binomial convolution), identities between the families,
// discrete bases worked by hand, names, parameters and refusals.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "dists/dist_from_string.h"
#include "dists/families/list.h"
#include "dists/families/logistic.h"
#include "dists/derived/ord_binary.h"
#include "dists/derived/order.h"
#include "dists/derived/order_iid.h"
#include "dists/derived/shifted.h"
#include "families_test_support.h"
#include "reference_tables.h"
#include "units/display.h"
#include "units/parm_set.h"
#include "units/parse.h"

namespace {

using familytest::FamilyTest;
using VFloats::Real;
using VGenRV::GenericRV;

using Point = familytest::PointRow;

void ExpectClose(Real Got, Real Want, Real Rel, const std::string& What) {
  familytest::ExpectClose(Got, Want, Rel, 1e-15L, What);
}

std::string At(Real X) {
  return " at " + std::to_string(static_cast<double>(X));
}

// A discrete basis: the values and probabilities given.
std::unique_ptr<GenericRV> Table(const std::vector<std::pair<Real, Real>>& Rows) {
  auto L = std::make_unique<VCatalogue::ListRV>();
  L->Init(static_cast<std::int32_t>(Rows.size()));
  for (const auto& [X, P] : Rows) L->Add(X, P);
  L->Summarize();
  return L;
}

class OrderStatistics : public FamilyTest {};

TEST_F(OrderStatistics, OrderIIDIsTheIncompleteBetaOfTheBasisCDF) {
  // Closed-form bases: the sums agree to rounding.
  const std::pair<const char*, std::vector<Point>> Cases[] = {
      {"OrderIID(2,5,Logistic(0,1))",
       {{-2.5L, 0.083943935944475134L, 0.049300832158312498L},
        {-1L, 0.41319408722522166L, 0.40709237000170156L},
        {0.3L, 0.21644924498843018L, 0.89184333217715261L},
        {2L, 0.0031327759180216253L, 0.9990867445460182L}}},
      {"OrderIID(4,5,Logistic(1,0.5))",
       {{0L, 0.0062655518360432297L, 0.00091325545398178237L},
        {1L, 0.625L, 0.1875L},
        {1.6L, 0.74765371959643812L, 0.67183935053527155L},
        {3L, 0.012033990237915503L, 0.99687977234821612L}}},
      {"OrderIID(3,3,Exponential(2))",
       {{0.1L, 0.16141378260437816L, 0.0059562427789458944L},
        {0.6L, 0.88249216668401775L, 0.34124750168433854L},
        {1.5L, 0.26971784291170742L, 0.85795164162232052L},
        {3L, 0.01479887389163668L, 0.99258216087708107L}}},
      {"OrdExp(2,5,1.5)",
       {{0.05L, 1.6058682567223699L, 0.045066011755299479L},
        {0.3L, 1.7969899097916648L, 0.59510245713952492L},
        {0.8L, 0.1725298461706099L, 0.9687662734615653L},
        {2L, 0.0001751493009847916L, 0.99997050254751541L}}},
  };
  for (const auto& [Text, Points] : Cases) {
    SCOPED_TRACE(Text);
    auto D = Make(Text);
    ASSERT_TRUE(D);
    for (const Point& P : Points) {
      ExpectClose(D->PDF(P.X), P.PDF, 1e-12L, "PDF" + At(P.X));
      ExpectClose(D->CDF(P.X), P.CDF, 1e-12L, "CDF" + At(P.X));
    }
  }
  // OrdExp's spacings: mean (1/5 + 1/4)/1.5, variance (1/25 + 1/16)/1.5^2.
  auto E = Make("OrdExp(2,5,1.5)");
  ExpectClose(E->Mean(), 0.29999999999999999L, 1e-15L, "OrdExp mean");
  ExpectClose(E->Variance(), 0.045555555555555557L, 1e-15L, "OrdExp variance");
}

TEST_F(OrderStatistics, OrderIIDQuantilesAreTheBasisQuantilesAtTheInverseBeta) {
  // SciPy: B.ppf(betaincinv(i, n - i + 1, p)) (order_reference.py, "OrderIID
  // quantiles"); the normal's own quantile function is an approximation
  // good to about 1e-4, so these also show the polishing steps. Near
  // p = 1 - 1e-6 the double p of the reference moves the value by ~1e-11;
  // the normal's distribution function is good to ~1e-12 absolute.
  struct QuantileRow {
    const char* Text;
    Real P;
    Real X;
  };
  const QuantileRow Rows[] = {
      {"OrderIID(2,3,Logistic(3,1))", 1e-06L, -4.4562912708819207L},
      {"OrderIID(2,3,Logistic(3,1))", 0.25L, 2.2752680260141269L},
      {"OrderIID(2,3,Logistic(3,1))", 0.99L, 5.7711517435651398L},
      {"OrderIID(2,3,Logistic(3,1))", 0.999999L, 10.456291270867556L},
      {"OrderIID(1,5,Normal(0,1))", 1e-06L, -5.0689576735741664L},
      {"OrderIID(1,5,Normal(0,1))", 0.5L, -1.1289975352961017L},
      {"OrderIID(1,5,Normal(0,1))", 0.999999L, 1.5292944337970034L},
      {"OrderIID(7,7,Normal(0,1))", 0.01L, 0.0450028162922681L},
      {"OrderIID(7,7,Normal(0,1))", 0.75L, 1.7476261716541555L},
  };
  for (const QuantileRow& R : Rows) {
    SCOPED_TRACE(R.Text);
    auto D = Make(R.Text);
    ASSERT_TRUE(D);
    familytest::ExpectClose(D->InverseCDF(R.P), R.X, 1e-10L, 1e-10L, "quantile" + At(R.P));
  }
  // The support is cut at the quantiles of 1e-6 and 1 - 1e-6.
  auto D = Make("OrderIID(2,3,Logistic(3,1))");
  ExpectClose(D->LowerBound, -4.4562912708819207L, 1e-10L, "lower bound");
  ExpectClose(D->UpperBound, 10.456291270867556L, 1e-10L, "upper bound");
}

TEST_F(OrderStatistics, OrderIIDDensityFollowsEveryParameterChange) {
  // The density at x = 3 kept from one parameter set must not serve the
  // next. By hand, Logistic(3,1) at 3: F = 1/2, f = 1/4, so the density of
  // the 2nd of 3 is 6 F (1 - F) f = 0.375 and of the 1st 3 (1 - F)^2 f =
  // 0.1875; Logistic(4,1) at 3: F = 1/(1 + e), f = F (1 - F), the 1st of 3
  // 3 (1 - F)^2 f.
  auto D = Make("OrderIID(2,3,Logistic(3,1))");
  ExpectClose(D->PDF(3), 0.375L, 1e-15L, "2nd of 3");
  D->ResetParm(1, 1);
  ExpectClose(D->PDF(3), 0.1875L, 1e-15L, "1st of 3");
  D->ResetParm(3, 4);
  const Real F = 1 / (1 + std::exp(1.0L));
  ExpectClose(D->PDF(3), 3 * (1 - F) * (1 - F) * F * (1 - F), 1e-15L, "1st of 3, moved basis");
}

TEST_F(OrderStatistics, OrderAgreesWithBruteForceEnumeration) {
  const std::pair<const char*, std::vector<std::pair<Real, Real>>> Cases[] = {
      {"Order(2,Logistic(0,1),Logistic(1,0.5),Exponential(1))",
       {{-1L, 0.00483723687226407L},
        {0.2L, 0.18899511685016648L},
        {0.9L, 0.62923728764498266L},
        {2.5L, 0.9868732128563571L}}},
      // The minimum: a small order, summed as one minus the subsets short of it.
      {"Order(1,Logistic(0,1),Logistic(0.5,1),Logistic(1,2),Logistic(-1,0.5))",
       {{-3L, 0.20021769636915532L},
        {-1L, 0.78152503192151423L},
        {0L, 0.97690707903064022L},
        {2L, 0.99997970008701431L}}},
  };
  for (const auto& [Text, Points] : Cases) {
    SCOPED_TRACE(Text);
    auto D = Make(Text);
    ASSERT_TRUE(D);
    for (const auto& [X, F] : Points) ExpectClose(D->CDF(X), F, 1e-13L, "CDF" + At(X));
  }
}

TEST_F(OrderStatistics, OrderAndOrdBinaryQuantilesAreTheCrossingsOfTheirCDFs) {
  // SciPy: brentq on the enumerated CDF (order_reference.py, "Order and
  // OrdBinary quantiles"); the normal's distribution function is good to
  // ~1e-12 absolute.
  const std::tuple<const char*, Real, Real> Rows[] = {
      {"Order(2,Logistic(3,1),Logistic(4,2),Normal(3,1))", 1e-06L, -5.8721421570760404L},
      {"Order(2,Logistic(3,1),Logistic(4,2),Normal(3,1))", 0.25L, 2.4614194992666816L},
      {"Order(2,Logistic(3,1),Logistic(4,2),Normal(3,1))", 0.99L, 6.1975603036269167L},
      {"OrdBinary(2,2,Logistic(3,1),3,Normal(4,1))", 0.01L, 0.78326374051529235L},
      {"OrdBinary(2,2,Logistic(3,1),3,Normal(4,1))", 0.5L, 3.0569731113777103L},
      {"OrdBinary(2,2,Logistic(3,1),3,Normal(4,1))", 0.999999L, 6.2109922417921783L},
  };
  for (const auto& [Text, P, X] : Rows) {
    SCOPED_TRACE(Text);
    auto D = Make(Text);
    ASSERT_TRUE(D);
    familytest::ExpectClose(D->InverseCDF(P), X, 1e-10L, 1e-10L, "quantile" + At(P));
  }
}

TEST_F(OrderStatistics, OrderAndOrdBinaryCDFsFollowEveryParameterChange) {
  // The CDF at x = 3 kept from one parameter set must not serve the next.
  // By hand: every Logistic(3,1) has F = 1/2 at 3, a Logistic(4,1) has
  // F = a = 1/(1 + e). Order: the 2nd of 3 is 1/2, then with the first
  // basis moved 1/4 + a/2. OrdBinary: the 2nd of 2 + 3 draws is
  // 1 - 6/32, then 1 - (1-a)^2/8 - 2a(1-a)/8 - 3(1-a)^2/8.
  const Real A = 1 / (1 + std::exp(1.0L));
  auto O = Make("Order(2,Logistic(3,1),Logistic(3,1),Logistic(3,1))");
  ExpectClose(O->CDF(3), 0.5L, 1e-15L, "Order");
  O->ResetParm(2, 4);
  ExpectClose(O->CDF(3), 0.25L + A / 2, 1e-15L, "Order, first basis moved");
  auto B = Make("OrdBinary(2,2,Logistic(3,1),3,Logistic(3,1))");
  ExpectClose(B->CDF(3), 1 - 6.0L / 32, 1e-15L, "OrdBinary");
  B->ResetParm(3, 4);
  ExpectClose(B->CDF(3), 1 - (4 * (1 - A) * (1 - A) + 2 * A * (1 - A)) / 8, 1e-15L,
              "OrdBinary, first basis moved");
}

TEST_F(OrderStatistics, OrdBinaryBoundsAreWhereItsCDFLeaves0AndReaches1) {
  // Five draws of Logistic(3,1): the CDF is above 1e-35 right after the
  // bases' lower bound, so that is the lower bound; the upper is where
  // the chance of fewer than 2 draws below x, (1-F)^5 + 5F(1-F)^4, falls
  // to 2^-64 (mpmath findroot, 40 digits: x = 14.492702121981565).
  auto D = Make("OrdBinary(2,2,Logistic(3,1),3,Logistic(3,1))");
  auto L = Make("Logistic(3,1)");
  EXPECT_EQ(D->LowerBound, L->LowerBound);
  ExpectClose(D->UpperBound, 14.492702121981565L, 1e-12L, "upper bound");
  EXPECT_EQ(D->CDF(D->UpperBound), 1);
}

TEST_F(OrderStatistics, OrdBinaryIsTheBinomialConvolution) {
  struct Case {
    const char* Text;
    std::vector<std::pair<Real, Real>> Points;
  };
  const Case Cases[] = {
      {"OrdBinary(3,2,Logistic(0,1),3,Logistic(1,0.5))",
       {{-1L, 0.0042131862445807322L},
        {0.5L, 0.32254546880337998L},
        {1.2L, 0.79383286936669584L},
        {3L, 0.99978888808320043L}}},
      {"OrdBinary(1,2,Logistic(0,1),3,Logistic(1,0.5))",
       {{-1L, 0.49387578659865056L},
        {0.5L, 0.94430912841874592L},
        {1.2L, 0.99653696771885114L},
        {3L, 0.9999999869127123L}}},
      // An order above n2: the bounds are basis 1's.
      {"OrdBinary(4,3,Logistic(0,1),2,Logistic(1,0.5))",
       {{-1L, 0.00074477462426158656L},
        {0.5L, 0.14402112802848688L},
        {1.2L, 0.52781886411090362L},
        {3L, 0.98858371778956222L}}},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Text);
    auto D = Make(C.Text);
    ASSERT_TRUE(D);
    for (const auto& [X, F] : C.Points) ExpectClose(D->CDF(X), F, 1e-12L, "CDF" + At(X));
  }
}

TEST_F(OrderStatistics, FamiliesAgreeWhereTheyDescribeTheSameVariable) {
  struct Same {
    const char* A;
    const char* B;
  };
  const Same Pairs[] = {
      // The minimum of n exponentials with rate r is exponential with rate n r.
      {"OrderIID(1,4,Exponential(1.5))", "Exponential(6)"},
      {"Order(2,Logistic(0,1),Logistic(0,1),Logistic(0,1),Logistic(0,1))",
       "OrderIID(2,4,Logistic(0,1))"},
      {"Order(3,Logistic(1,2),Logistic(1,2),Logistic(1,2))", "OrderIID(3,3,Logistic(1,2))"},
      {"OrdBinary(2,2,Logistic(0,1),3,Logistic(0,1))", "OrderIID(2,5,Logistic(0,1))"},
      {"OrdBinary(4,1,Exponential(2),4,Exponential(2))", "OrdExp(4,5,2)"},
  };
  for (const Same& S : Pairs) {
    SCOPED_TRACE(std::string(S.A) + " = " + S.B);
    auto A = Make(S.A);
    auto B = Make(S.B);
    ASSERT_TRUE(A && B);
    for (const Real P : {0.02L, 0.3L, 0.7L, 0.97L}) {
      const Real X = B->InverseCDF(P);
      ExpectClose(A->CDF(X), B->CDF(X), 1e-12L, "CDF" + At(X));
    }
  }
}

TEST_F(OrderStatistics, DiscreteBasesGiveTheGrowthOfTheCDFAtEachValue) {
  // Basis values 0, 1, 2 with probabilities 0.2, 0.5, 0.3: F = 0.2, 0.7, 1.
  const std::vector<std::pair<Real, Real>> Basis = {{0, 0.2L}, {1, 0.5L}, {2, 0.3L}};
  // The median of three, by hand: G(F) = 3F^2 - 2F^3 = 0.104, 0.784, 1.
  VCatalogue::OrderIIDRV Median;
  Median.SetBasis(0, Table(Basis));
  Median.Init(2, 3);
  ASSERT_TRUE(Median.Initialized);
  EXPECT_EQ(Median.DistType, VGenRV::Discrete);
  ExpectClose(Median.PDF(0), 0.104L, 1e-15L, "PDF at 0");
  ExpectClose(Median.PDF(1), 0.68L, 1e-15L, "PDF at 1");
  ExpectClose(Median.PDF(2), 0.216L, 1e-15L, "PDF at 2");
  EXPECT_EQ(Median.PDF(0.5L), 0);
  ExpectClose(Median.CDF(1.5L), 0.784L, 1e-15L, "CDF at 1.5");

  // The minimum of that basis and one on 1, 3 (0.6, 0.4): values 0, 1, 2, 3
  // with P(min <= x) = 1 - (1 - F1)(1 - F2) = 0.2, 0.88, 1, 1.
  VCatalogue::OrderRV Min(2);
  Min.SetBasis(0, Table(Basis));
  Min.SetBasis(1, Table({{1, 0.6L}, {3, 0.4L}}));
  Min.Init(1);
  ASSERT_TRUE(Min.Initialized);
  EXPECT_EQ(Min.NValues, 4);
  const Real Want[] = {0.2L, 0.68L, 0.12L, 0};
  for (int I = 1; I <= 4; ++I) {
    ExpectClose(Min.PDF(Min.IthValue(I)), Want[I - 1], 1e-15L, "PDF of value " + std::to_string(I));
  }

  // OrdBinary merges the two value lists: 0, 1, 2, 3.
  VCatalogue::OrdBinaryRV Both;
  Both.SetBasis(0, Table(Basis));
  Both.SetBasis(1, Table({{1, 0.6L}, {3, 0.4L}}));
  Both.Init(1, 1, 1);
  ASSERT_TRUE(Both.Initialized);
  ASSERT_EQ(Both.NValues, 4);
  for (int I = 1; I <= 4; ++I) EXPECT_EQ(Both.IthValue(I), I - 1);
  ExpectClose(Both.CDF(1), 0.88L, 1e-15L, "OrdBinary CDF at 1");
}

TEST_F(OrderStatistics, OrderRebuildsItsValuesWhenABasisChanges) {
  // The first basis is a table shifted by a parameter: moving it moves its
  // values, and the order statistic's list must follow.
  auto Shifted = std::make_unique<VCatalogue::ShiftedRV>();
  Shifted->SetBasis(0, Table({{0, 0.5L}, {1, 0.5L}}));
  Shifted->Init(0);
  VCatalogue::OrderRV Min(2);
  Min.SetBasis(0, std::move(Shifted));
  Min.SetBasis(1, Table({{5, 1}}));
  Min.Init(1);
  ASSERT_TRUE(Min.Initialized);
  EXPECT_EQ(Min.IthValue(1), 0);
  Min.ResetParm(2, 10);  // the shift: the first basis now lies on 10, 11
  ASSERT_TRUE(Min.Initialized);
  EXPECT_FALSE(Min.LegalValue(0));
  EXPECT_EQ(Min.IthValue(1), 5);
  EXPECT_EQ(Min.PDF(5), 1);
  EXPECT_EQ(Min.CDF(4), 0);
}

// A logistic basis that reports a problem at every evaluation.
class ComplainingLogistic : public VCatalogue::LogisticRV {
 public:
  Real CDF(Real X) override {
    VDisplay::UCDProblem(VDisplay::PrecisionProblem, "basis complains");
    return LogisticRV::CDF(X);
  }
};

TEST_F(OrderStatistics, OrderIIDFindsItsBoundsWhateverTheBasisReports) {
  // Cauchy has no SD to step by; the bounds are still the quantiles of
  // 1e-6 and 1 - 1e-6, and the CDF the incomplete beta 3F^2 - 2F^3 of
  // F = 1/2 + atan(x)/pi (at x = 1, F = 3/4).
  auto C = Make("OrderIID(2,3,Cauchy(0,1))");
  ASSERT_TRUE(C);
  ExpectClose(C->CDF(1), 0.84375L, 1e-15L, "Cauchy median CDF at 1");
  EXPECT_NEAR(static_cast<double>(C->CDF(C->LowerBound)), 1e-6, 1e-8);
  EXPECT_NEAR(static_cast<double>(C->CDF(C->UpperBound)), 1 - 1e-6, 1e-8);

  // A basis that reports problems does not make the bound search repeat.
  VCatalogue::OrderIIDRV Noisy;
  auto B = std::make_unique<ComplainingLogistic>();
  B->Init(0, 1);
  Noisy.SetBasis(0, std::move(B));
  Noisy.Init(1, 2);
  ASSERT_TRUE(Noisy.Initialized);
  EXPECT_NEAR(static_cast<double>(Noisy.CDF(Noisy.LowerBound)), 1e-6, 1e-8);
  EXPECT_NEAR(static_cast<double>(Noisy.CDF(Noisy.UpperBound)), 1 - 1e-6, 1e-8);
}

TEST_F(OrderStatistics, OrdBinaryKeepsSmallTailProbabilities) {
  // The minimum of two Exponential(0.01) is Exponential(0.02): at x = 5e-5
  // the CDF is 1 - exp(-1e-6), not twice a basis probability raised to 1e-6.
  auto D = Make("OrdBinary(1,1,Exponential(0.01),1,Exponential(0.01))");
  ASSERT_LT(D->LowerBound, 5e-5L);
  ExpectClose(D->CDF(5e-5L), -std::expm1(-1e-6L), 1e-12L, "CDF at 5e-5");
}

TEST_F(OrderStatistics, NameAndJoinTheirParameters) {
  struct Row {
    const char* Text;
    const char* Name;
    const char* Codes;
  };
  const Row Rows[] = {
      {"OrderIID(2,5,Logistic(0,1))", "OrderIID(2,5,Logistic(0,1))", "FFRR"},
      {"OrdExp(2,5,1.5)", "OrdExp(2,5,1.5)", "FFR"},
      {"Order(2,Logistic(0,1),Exponential(2))", "Order(2,Logistic(0,1),Exponential(2))", "FRRR"},
      {"OrdBinary(2,2,Logistic(0,1),3,Exponential(2))",
       "OrdBinary(2,2,Logistic(0,1),3,Exponential(2))", "FFRRFR"},
  };
  for (const Row& R : Rows) {
    SCOPED_TRACE(R.Text);
    auto D = Make(R.Text);
    ASSERT_TRUE(D);
    EXPECT_EQ(D->StringName.str(), R.Name);
    EXPECT_EQ(D->DefaultParmCodes, R.Codes);
  }
  auto B = Make("OrdBinary(2,2,Logistic(0,1),3,Exponential(2))");
  const Real Parms[] = {2, 2, 0, 1, 3, 2};
  for (int I = 1; I <= 6; ++I) EXPECT_EQ(B->IthParm(static_cast<std::int16_t>(I)), Parms[I - 1]);
  B->ResetParm(5, 4.4L);  // n2, rounded
  EXPECT_EQ(B->StringName.str(), "OrdBinary(2,2,Logistic(0,1),4,Exponential(2))");
  B->ResetParm(7, 1);
  EXPECT_TRUE(Reported("Tried to reset illegal parameter of OrdBinary"));
}

TEST_F(OrderStatistics, OrdBinaryLowersAnOrderFromASearchToTheSampleSize) {
  auto D = Make("OrdBinary(2,2,Logistic(0,1),3,Logistic(0,1))");
  vsimplex::ParameterSet PS;
  PS.Init("RRFFRFF");  // i, n1 and n2's place
  D->ParmsToList(PS);
  PS.RealList[1] = 4;  // i = 1 + 4^2 = 17 on the square-root scale
  PS.RealList[3] = 0;  // n2 = 1
  PS.ReInit();
  D->ListToParms(PS);
  ASSERT_TRUE(D->Initialized);
  EXPECT_EQ(D->IthParm(1), 3);  // n1 + n2
}

TEST_F(OrderStatistics, RefuseWhatTheyCannotBuild) {
  const std::pair<const char*, const char*> Rows[] = {
      {"OrderIID(3,2,Logistic(0,1))", "Illegal order statistic &/or sample size."},
      {"OrderIID(0,2,Logistic(0,1))", "Illegal order statistic &/or sample size."},
      {"OrderIID(1,40000,Logistic(0,1))", "Illegal order statistic &/or sample size."},
      {"OrderIID(1,Logistic(0,1))", "OrderIID distribution requires 3 parameters."},
      {"OrderIID(1,2,Nrml(0,1))", "Error initializing OrderIID Basis distribution."},
      {"OrdExp(1,2)", "OrdExp distribution requires 3 parameters."},
      {"OrdExp(1,2,-1)", "Error initializing OrdExp Basis distribution."},
      {"Order(4,Logistic(0,1),Logistic(0,1),Logistic(0,1))",
       "Illegal order statistic &/or sample size."},
      {"Order(1)", "Order distribution requires an order and at least 1 basis distribution."},
      {"Order(1,Nrml(0,1))", "Error initializing Order Basis distribution."},
      {"OrdBinary(1,2,Logistic(0,1),3)", "OrdBinary distribution requires 5 parameters."},
      {"OrdBinary(6,2,Logistic(0,1),3,Logistic(0,1))",
       "Illegal for OrdBinary statistic &/or sample size."},
      {"OrdBinary(1,0,Logistic(0,1),3,Logistic(0,1))",
       "Illegal for OrdBinary statistic &/or sample size."},
      {"OrdBinary(1,2,Nrml(0,1),3,Logistic(0,1))",
       "Error initializing OrdBinary Basis distribution."},
  };
  for (const auto& [Text, Message] : Rows) ExpectTextFails(Text, Message);
  // A basis that is not exponential is refused by OrdExp's Init.
  VCatalogue::OrdExpRV E;
  auto L = std::make_unique<VCatalogue::LogisticRV>();
  L->Init(0, 1);
  E.SetBasis(0, std::move(L));
  E.Init(1, 2);
  EXPECT_FALSE(E.Initialized);
  EXPECT_TRUE(Reported("Tried to initialize OrdExp distrib. with non-exponential basis."));
}

}  // namespace
