// Identity tests over every registered family at once: the integral of the
// density equals the distribution function, the distribution function of a
// quantile gives back its probability, numerical moments agree with the
// closed forms, a seeded histogram of Random agrees with the distribution
// function, and a search started off the true parameters recovers them from
// noiseless probit data. Every family registered in the distribution
// registry must have a row in Families (a later family joins the table).
// A family that cannot meet one of the identities goes on the list of
// Exemptions with the reason; tolerances are never widened quietly.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dists/dist_base.h"
#include "families_test_support.h"
#include "units/random.h"

namespace {

using familytest::FamilyTest;
using familytest::Quadrature;
using VFloats::Real;
using VGenRV::GenericRV;

struct FamilyRow {
  const char* Text;      // the family with typical parameters
  const char* Start;     // where the recovery search starts
  int NRandom;           // draws for the histogram (fewer where each draw integrates)
  const char* Measures;  // closed-form measures to check: Mean, Variance, Skewness, Kurtosis
  Real MomentTol;        // agreement of those measures with the numerical moments
  // Codes of the recovery search when the default codes free parameters
  // that only move together (a transform's shift and its basis's location).
  const char* Codes = nullptr;
};

// The numerical moments are integrals over the support between LowerBound
// and UpperBound, which for most families is cut at tail quantiles such as
// 1e-6 and 1 - 1e-6. MomentTol is 1e-6 where the cut is negligible;
// otherwise it is 1.5 times the effect of the cut on the measures checked,
// computed independently with SciPy 1.10.1 (the truncated moments of the
// same distribution against its full moments, by the script
// tests/dists/families/families_truncation.py), rounded up. The effect in
// parentheses: the largest over the measures checked.
// A discrete distribution read from the probability file Small_Table.lst
// (values 0.5, 1, 2, 3.5 with probabilities 0.1, 0.4, 0.3, 0.2; its name has
// an underscore and capitals, which must reach the file system as written).
#define SMALL_TABLE "List(" OGIVEX_DISTS_DATA "/Small_Table.lst)"

const FamilyRow Families[] = {
    {"Uniform(2,5)", "Uniform(1.8,5.5)", 5000, "MVSK", 1e-6L},
    {"ChiSquare(4)", "ChiSquare(5)", 5000, "MVSK", 4e-3L},  // (2.4e-3, kurtosis)
    {"Beta(2.5,4)", "Beta(3,5)", 5000, "MVSK", 1e-6L},
    {"Cauchy(1,2)", "Cauchy(1.5,2.5)", 5000, "", 0},
    {"Chi(2.5)", "Chi(3)", 5000, "MV", 1e-6L},
    {"Cosine", nullptr, 5000, "", 0},
    {"DblMon(2,1.5,4.5)", "DblMon(2.3,1.8,5)", 5000, "MV", 2e-2L},  // (1.26e-2, variance)
    {"Normal(0,1)", "Normal(0.3,1.3)", 5000, "MVSK", 1e-6L},
    {"Exponential(2)", "Exponential(2.5)", 5000, "MVSK", 5e-3L},  // (3.3e-3, kurtosis)
    {"ExGaussian(0.5,1,2)", "ExGaussian(0.7,1.2,1.6)", 5000, "MVSK", 1e-6L},
    {"ExGaussMn(0.5,1,0.5)", "ExGaussMn(0.7,1.2,0.6)", 5000, "MVSK", 1e-6L},
    {"ExGaussRat(0.5,1,0.5)", "ExGaussRat(0.7,1.2,0.6)", 5000, "MVSK", 1e-6L},
    {"ExponenMn(0.5)", "ExponenMn(0.4)", 5000, "MVSK", 5e-3L},  // as Exponential(2)
    {"ExpoNo(0.3,0.8)", "ExpoNo(0.5,1)", 5000, "", 0},
    {"ExpSum(1,3)", "ExpSum(1.3,2.5)", 5000, "MVSK", 2e-4L},  // (1.3e-4, kurtosis)
    {"ExpSumT(1,3,0.8)", "ExpSumT(1.2,2.6,0.9)", 5000, "", 0},
    {"ExtremeVal(1,2)", "ExtremeVal(1.4,2.5)", 5000, "MVK", 4e-3L},  // (2.6e-3, kurtosis)
    {"ExtrVal2(0.5,2,3)", "ExtrVal2(0.6,2.2,3.3)", 5000, "", 0},
    {"Wald(1.5,0.8,2)", "Wald(1.7,0.8,2.3)", 5000, "MVSK", 1e-6L},
    {"ExWald(2,1,2,0.5)", "ExWald(2.2,1,2.3,0.6)", 5000, "MV", 1e-6L},
    {"ExWaldMn(1.5,1,2,0.8)", "ExWaldMn(1.7,1,2.3,0.7)", 5000, "MV", 1e-6L},
    {"ExWaldMSM(1.2,0.5,0.3)", "ExWaldMSM(1.3,0.6,0.35)", 5000, "MV", 1e-6L},
    {"F(5,10)", "F(6,12)", 5000, "MV", 5e-3L},  // (3.0e-3, variance)
    {"Gamma(3,2)", "Gamma(3,2.5)", 5000, "MVSK", 1e-6L},
    {"Geary(20)", "Geary(25)", 5000, "", 0},
    {"RNGamma(2.5,1.5)", "RNGamma(3,1.8)", 5000, "MVSK", 1e-6L},
    {"GenErr(1,0.5,1.5)", "GenErr(1.2,0.6,1.8)", 5000, "MVSK", 4e-6L},  // (2.5e-6, kurtosis)
    {"GenExtrVal(1,2,0.3)", "GenExtrVal(1.2,2.3,0.25)", 5000, "", 0},
    {"GenExtrVal(1,2,-0.2)", "GenExtrVal(1.2,2.3,-0.25)", 5000, "", 0},
    {"HyperTan(0.8)", "HyperTan(1)", 5000, "MV", 3e-4L},  // (1.5e-4, variance)
    {"JohnsonSB(0,10,0.5,1.2)", "JohnsonSB(-0.5,11,0.6,1.1)", 5000, "", 0},
    {"JohnsonSU(1,2,-0.5,1.5)", "JohnsonSU(1.2,2.2,-0.4,1.6)", 5000, "", 0},
    {"Kolmog(10)", "Kolmog(13)", 1000, "", 0},
    {"LaPlace(-1,1.5)", "LaPlace(-0.7,1.8)", 5000, "MVSK", 2e-4L},  // (9.7e-5, kurtosis)
    {"Lilliefors(20)", "Lilliefors(25)", 1000, "", 0},
    {"Logistic(1,0.5)", "Logistic(1.3,0.7)", 5000, "MVSK", 3e-3L},        // (1.9e-3, kurtosis)
    {"LogNormal(0.2,0.6)", "LogNormal(0.4,0.8)", 5000, "MVSK", 4e-2L},    // (2.4e-2, kurtosis)
    {"LogNormalMS(2,0.8)", "LogNormalMS(2.3,1)", 5000, "MVSK", 7.5e-3L},  // (5e-3, kurtosis)
    // The mean only (the variance is infinite), measured in numerical
    // standard deviations of the cut support: (1.3e-3 of the mean).
    {"NakaRushton(0.5)", "NakaRushton(0.6)", 5000, "M", 1e-3L},
    {"NoncentralF(3,12,4)", "NoncentralF(3.5,13,5)", 1000, "", 0},
    {"Pareto1(1.5,6.5)", "Pareto1(1.4,6)", 5000, "MV", 3e-3L},  // (1.7e-3, variance)
    {"Quantal(3)", "Quantal(5)", 5000, "", 0},
    {"Quick(2,3)", "Quick(2.4,2.5)", 5000, "MVSK", 3e-5L},  // (1.4e-5, skewness)
    {"t(10)", "t(13)", 5000, "MVSK", 5e-3L},                // (3.2e-3, kurtosis)
    {"rPearson(10)", "rPearson(14)", 5000, "M", 1e-6L},
    // Relative skewness and kurtosis are six-digit constants (2e-7 off).
    {"Rayleigh(2)", "Rayleigh(2.4)", 5000, "MVSK", 7e-4L},  // (4.3e-4, kurtosis)
    {"Recinormal(2,0.3)", "Recinormal(2.2,0.35)", 5000, "", 0},
    {"RNGammaMS(2,1)", "RNGammaMS(2.3,1.2)", 5000, "MVSK", 1e-6L},
    {"Rosin(2,1.7)", "Rosin(2.4,2)", 5000, "", 0},
    {"SkewNor(1,2,3)", "SkewNor(1.2,2.3,2.5)", 5000, "MVSK", 3e-6L},  // (1.3e-6, kurtosis)
    // Each draw inverts a CDF that is a double sum (about 7 ms a draw).
    {"StudRng(10,3)", "StudRng(12,4)", 300, "", 0},
    {"Triangular(1,4)", "Triangular(0.7,4.5)", 5000, "MVSK", 1e-6L},
    {"TriangularG(0,1,4)", "TriangularG(-0.3,1.2,4.4)", 5000, "", 0},
    {"UniGap(1.5)", "UniGap(1.8)", 5000, "MVSK", 1e-6L},
    // Mean is the mean direction Loc, which is the mean of x on [0, 2 pi]
    // only for Loc = pi, hence this row's Loc.
    {"VonMises(3.14159265358979,1.5)", "VonMises(2.8,1.8)", 5000, "M", 1e-6L},
    {"Wald2(1.2,1.5)", "Wald2(1.4,1.3)", 5000, "MVSK", 1e-6L},
    {"Weibull(2,1.5,0.5)", "Weibull(2.3,1.8,0.3)", 5000, "MV", 1.5e-4L},  // (6.9e-5, variance)
    // Transforms of continuous bases. The mean and variance of Shifted and
    // LinearTrans are the basis's, checked against integrals over the same
    // cut support as Logistic's own row; Truncated's raw moments are the
    // basis's conditional moments over the interval.
    {"Shifted(Logistic(1,0.5),2)", "Shifted(Logistic(1,0.7),2.3)", 5000, "MV", 3e-3L, "FRR"},
    {"LinearTrans(Logistic(1,0.5),2,-1)", "LinearTrans(Logistic(1,0.5),2.4,-0.7)", 5000, "MV",
     3e-3L, "FFRR"},
    {"PowerTrans(Exponential(1),0.5)", "PowerTrans(Exponential(1.2),0.6)", 5000, "", 0, "RR"},
    {"ExpTrans(Logistic(0.5,0.3))", "ExpTrans(Logistic(0.7,0.4))", 5000, "", 0},
    {"LnTrans(Weibull(2,1.5,0.5))", "LnTrans(Weibull(2.3,1.8,0.5))", 5000, "", 0, "RRF"},
    {"ArcsinTrans(Logistic(0,1))", "ArcsinTrans(Logistic(0.3,1.3))", 5000, "", 0},
    {"InverseTrans(Weibull(2,1.5,0.5))", "InverseTrans(Weibull(2.3,1.8,0.5))", 5000, "", 0, "RRF"},
    {"Truncated(Logistic(0,1),-1,2)", "Truncated(Logistic(0.3,1.3),-1,2)", 5000, "MV", 1e-6L},
    // 2.19722... = logit(0.9): the cut-offs of the text above.
    {"TruncatedP(Logistic(0,1),0.1,0.9)",
     "Truncated(Logistic(0.3,1.3),-2.1972245773362196,2.1972245773362196)", 5000, "MV", 1e-6L},
    // Ends beyond the basis's cut support: no point masses, so the
    // identities of a continuous family apply (the mixed case with masses
    // at the ends has its own table).
    {"Bounded(Logistic(0,1),-20,20)", "Bounded(Logistic(0.3,1.3),-20,20)", 5000, "M", 1e-6L},
    // Combined distributions. A convolution's density and distribution
    // function are integrals, so each draw's CDF is one: fewer draws.
    {"Mixture(0.3,Normal(0,1),Normal(5,1))", "Mixture(0.3,Normal(0.3,1.3),Normal(5.3,0.8))", 5000,
     "MV", 1e-6L},
    {"Convolution(Normal(0,1),Exponential(2))", nullptr, 500, "M", 1e-5L},
    {"ConvolutionIID(2,Uniform(0,1))", nullptr, 500, "M", 1e-5L},
    {"Difference(Normal(1,1),Normal(0,2))", nullptr, 500, "M", 1e-5L},
    // Order statistics. The recovery frees the bases' parameters only (the
    // order and sample sizes are whole numbers, fixed by default).
    {"OrderIID(2,5,Logistic(0,1))", "OrderIID(2,5,Logistic(0.3,1.3))", 5000, "", 0},
    {"OrdExp(2,5,1.5)", "OrdExp(2,5,1.2)", 5000, "MV", 2e-4L},  // (1.3e-4, variance)
    {"Order(2,Logistic(0,1),Logistic(1,0.5),Logistic(0.5,1))",
     "Order(2,Logistic(0.3,1.3),Logistic(1,0.5),Logistic(0.5,1))", 5000, "", 0, "FRRFFFF"},
    {"OrdBinary(2,2,Logistic(0,1),3,Logistic(1,0.5))",
     "OrdBinary(2,2,Logistic(0.3,1.3),3,Logistic(1,0.5))", 2000, "", 0, "FFRRFFF"},
    // A discrete basis under a continuous one: the density and distribution
    // function are sums over the table (defined below).
    {"Convolution(Normal(0,1)," SMALL_TABLE ")", nullptr, 2000, "MV", 1e-5L},
    // Each density and distribution function of InfMix is an integral over
    // the mixed parameter (a sum over a discrete one): fewer draws.
    {"InfMix(Normal(0,1),1,Normal(2,0.5))", nullptr, 500, "", 0},
    {"InfMix(Normal(0,1),2,Uniform(0.5,2))", nullptr, 500, "", 0},
    {"InfMix(Normal(0,1),1," SMALL_TABLE ")", nullptr, 2000, "", 0},
    {"MinBound(Normal(0,1),Logistic(1,0.5))", nullptr, 2000, "", 0},
    // +-20.7233 = logit(1e-9) and logit(1 - 1e-9), to the recovery's 1e-3.
    {"BoundedP(Logistic(0,1),1e-9,0.999999999)", "Bounded(Logistic(0.3,1.3),-20.7233,20.7233)",
     5000, "M", 1e-6L},
};

// Discrete families, and the transforms and combinations of a discrete
// basis (SMALL_TABLE above).
const char* const DiscreteFamilies[] = {
    SMALL_TABLE,
    "Shifted(" SMALL_TABLE ",2)",
    "LinearTrans(" SMALL_TABLE ",2,-1)",
    "PowerTrans(" SMALL_TABLE ",2)",
    "ExpTrans(" SMALL_TABLE ")",
    "LnTrans(" SMALL_TABLE ")",
    "InverseTrans(" SMALL_TABLE ")",
    "ArcsinTrans(LinearTrans(" SMALL_TABLE ",0.25,0))",
    "Truncated(" SMALL_TABLE ",0.7,3)",
    "TruncatedP(" SMALL_TABLE ",0.2,0.9)",
    "Bounded(" SMALL_TABLE ",0.7,3)",
    "BoundedP(" SMALL_TABLE ",0.2,0.9)",
    "Mixture(0.4," SMALL_TABLE ",Shifted(" SMALL_TABLE ",0.25))",
    "Convolution(" SMALL_TABLE "," SMALL_TABLE ")",
    "ConvolutionIID(3," SMALL_TABLE ")",
    "Difference(" SMALL_TABLE ",Shifted(" SMALL_TABLE ",0.25))",
    "MinBound(" SMALL_TABLE ",Shifted(" SMALL_TABLE ",0.25))",
    "OrderIID(2,3," SMALL_TABLE ")",
    "Order(1," SMALL_TABLE ",Shifted(" SMALL_TABLE ",0.25))",
    "OrdBinary(2,1," SMALL_TABLE ",2,Shifted(" SMALL_TABLE ",0.25))",
};

enum class Check { Integral, Inverse, Moments, Histogram, Recovery };

struct Exemption {
  const char* Family;
  Check Which;
  const char* Reason;
};

// Families whose closed-form moments are checked against an independent
// integration of the uncut density (test_family_moments.cpp) rather than
// against the library's integrals over the cut support.
constexpr const char* kMomentsElsewhere =
    "closed-form moments of the uncut distribution, checked in test_family_moments.cpp";

const Exemption Exemptions[] = {
    {"Normal", Check::Inverse,
     "its quantile is the Abramowitz and Stegun 26.2.23 approximation (4.5e-4 in z), not refined"},
    {"Cauchy", Check::Moments, "its moments do not exist"},
    {"Cosine", Check::Moments, kMomentsElsewhere},
    {"ExtrVal2", Check::Moments, kMomentsElsewhere},
    {"GenExtrVal", Check::Moments, kMomentsElsewhere},
    {"JohnsonSB", Check::Moments, "no closed-form moments: all are the generic integrals"},
    {"JohnsonSU", Check::Moments, kMomentsElsewhere},
    {"Quantal", Check::Moments, kMomentsElsewhere},
    {"Rosin", Check::Moments, kMomentsElsewhere},
    {"TriangularG", Check::Moments, kMomentsElsewhere},
    {"ExpoNo", Check::Moments, "no closed-form moments: all are the generic integrals"},
    {"ExpSumT", Check::Moments, "no closed-form moments: all are the generic integrals"},
    {"Recinormal", Check::Moments, "no closed-form moments: all are the generic integrals"},
    {"LogNormal", Check::Inverse,
     "its quantile is the normal's Abramowitz and Stegun 26.2.23 approximation, not refined"},
    {"LogNormalMS", Check::Inverse,
     "its quantile is the normal's Abramowitz and Stegun 26.2.23 approximation, not refined"},
    {"Cosine", Check::Recovery, "it has no parameters to recover"},
    {"PowerTrans", Check::Moments, "no closed-form moments: all are the generic integrals"},
    {"ExpTrans", Check::Moments, "no closed-form moments: all are the generic integrals"},
    {"LnTrans", Check::Moments, "no closed-form moments: all are the generic integrals"},
    {"ArcsinTrans", Check::Moments, "no closed-form moments: all are the generic integrals"},
    {"InverseTrans", Check::Moments, "no closed-form moments: all are the generic integrals"},
    // The density of these three is the generic difference of two CDF
    // values, each a matrix power, a double sum or a series: 0.1 to 1 ms,
    // while the independent quadrature to 1e-12 takes some 1e5 densities.
    {"StudRng", Check::Integral, "about 1 ms per density: too slow for the quadrature"},
    {"Kolmog", Check::Integral, "about 0.1 ms per density: too slow for the quadrature"},
    {"NoncentralF", Check::Integral, "about 0.05 ms per density: too slow for the quadrature"},
    {"NoncentralF", Check::Moments,
     "its density is the difference quotient of its series CDF: the five moment integrals take "
     "about 30 s"},
    // Their quantile inverts another distribution's CDF (the F's the beta's,
    // to 1e-8 in b, the rPearson's the t's, to 1e-5 in t) or is an
    // approximation (the Geary's the normal's Abramowitz and Stegun
    // 26.2.23, 4.5e-4 in z): CDF(InverseCDF(p)) meets p only to that
    // precision, not to the 1e-12 of an exact closed-form quantile. Their
    // quantiles are checked against SciPy in their own tables.
    {"F", Check::Inverse, "its quantile is the beta's bisection, transformed"},
    {"rPearson", Check::Inverse, "its quantile is the t's bisection, transformed"},
    {"Geary", Check::Inverse, "its quantile is the Abramowitz and Stegun 26.2.23 approximation"},
    // Whole-number parameters: as for Quantal, the probit searches step by
    // the global 0.02 on the square-root scale, which never changes the
    // rounded value (measured: each search ends where it started).
    {"rPearson", Check::Recovery, "its whole-number parameter does not move in a probit search"},
    {"StudRng", Check::Recovery, "its whole-number parameters do not move in a probit search"},
    {"Kolmog", Check::Recovery, "its whole-number parameter does not move in a probit search"},
    {"Lilliefors", Check::Recovery, "its whole-number parameter does not move in a probit search"},
    {"Geary", Check::Recovery, "its whole-number parameter does not move in a probit search"},
    {"StudRng", Check::Moments, "no closed-form moments: all are the generic integrals"},
    {"Kolmog", Check::Moments, "no closed-form moments: all are the generic integrals"},
    {"Lilliefors", Check::Moments, "no closed-form moments: all are the generic integrals"},
    {"Geary", Check::Moments, "no closed-form moments: all are the generic integrals"},
    {"OrderIID", Check::Moments, "no closed-form moments: all are the generic integrals"},
    {"Order", Check::Moments, "no closed-form moments: all are the generic integrals"},
    {"OrdBinary", Check::Moments, "no closed-form moments: all are the generic integrals"},
    {"InfMix", Check::Integral,
     "its density is an integral: the quadrature of integrals takes about a minute"},
    {"InfMix", Check::Moments,
     "its raw moments are integrals of the parent's over the parameter (checked against SciPy in "
     "test_race_mix.cpp); the numerical moments would integrate densities that are integrals"},
    {"MinBound", Check::Moments, "no closed-form moments: all are the generic integrals"},
    {"Quantal", Check::Recovery,
     "the probit searches step by the global 0.02 on the square-root scale of the threshold, "
     "which never changes its rounded value, so the search cannot leave its start"},
};

const char* ExemptionReason(const std::string& Text, Check Which) {
  for (const Exemption& E : Exemptions) {
    const std::string Family = E.Family;
    if (E.Which == Which && Text.compare(0, Family.size(), Family) == 0 &&
        (Text.size() == Family.size() || Text[Family.size()] == '(')) {
      return E.Reason;
    }
  }
  return nullptr;
}

class AllFamilies : public FamilyTest {};

TEST_F(AllFamilies, EveryRegisteredFamilyHasARow) {
  for (std::int16_t I = 1; I <= VInfStru::DistDB.NStored(); ++I) {
    const std::string Name = VInfStru::DistDB.StoredDist(I).Name;
    const auto Names = [&](const std::string& Text) {
      return Text.compare(0, Name.size(), Name) == 0 &&
             (Text.size() == Name.size() || Text[Name.size()] == '(');
    };
    const bool Found = std::any_of(std::begin(Families), std::end(Families),
                                   [&](const FamilyRow& R) { return Names(R.Text); }) ||
                       std::any_of(std::begin(DiscreteFamilies), std::end(DiscreteFamilies), Names);
    EXPECT_TRUE(Found) << Name << " is registered but has no row in Families";
  }
}

// The density integrated (by an independent quadrature) between two
// quantiles equals the growth of the distribution function. (Interior
// points: where the CDF tests the bounds it jumps there by the cut tail.)
TEST_F(AllFamilies, IntegralOfPDFEqualsCDF) {
  for (const FamilyRow& Row : Families) {
    SCOPED_TRACE(Row.Text);
    if (ExemptionReason(Row.Text, Check::Integral)) continue;
    auto D = Make(Row.Text);
    if (!D) continue;
    const Real From = D->InverseCDF(0.01L);
    const Real FFrom = D->CDF(From);
    // The family's own integral precision bounds how well a CDF that is
    // itself an integral of the density can agree.
    const Real Tol = 1e-7L + 10 * D->IntegralPrecisAbs;
    for (const Real P : {0.05L, 0.3L, 0.5L, 0.8L, 0.97L}) {
      const Real X = D->InverseCDF(P);
      const Real Area = Quadrature([&](Real T) { return D->PDF(T); }, From, X);
      EXPECT_NEAR(static_cast<double>(Area), static_cast<double>(D->CDF(X) - FFrom),
                  static_cast<double>(Tol))
          << "x = " << static_cast<double>(X);
    }
  }
}

// CDF(InverseCDF(p)) = p: exactly (up to rounding) for closed-form
// quantiles; for the generic bisection, p lies between the CDF values at the
// ends of a bracket as wide as the family's quantile precision.
TEST_F(AllFamilies, CDFOfInverseCDFIsP) {
  for (const FamilyRow& Row : Families) {
    SCOPED_TRACE(Row.Text);
    if (ExemptionReason(Row.Text, Check::Inverse)) continue;
    auto D = Make(Row.Text);
    if (!D) continue;
    const bool OwnInverse = D->KnownFn[VGenRV::InverseCDFFn];
    for (const Real P : {0.01L, 0.1L, 0.3L, 0.5L, 0.7L, 0.9L, 0.99L}) {
      const Real Q = D->InverseCDF(P);
      if (OwnInverse) {
        EXPECT_NEAR(static_cast<double>(D->CDF(Q)), static_cast<double>(P), 1e-12)
            << "p = " << (double)P;
      } else {
        const Real Width = D->InversePrecisX;
        const Real Noise = 1e-12L + D->IntegralPrecisAbs;
        EXPECT_LE(static_cast<double>(D->CDF(Q - Width)), static_cast<double>(P + Noise))
            << "p = " << (double)P;
        EXPECT_GE(static_cast<double>(D->CDF(Q + Width)), static_cast<double>(P - Noise))
            << "p = " << (double)P;
      }
    }
  }
}

// The closed-form summary measures against the moments integrated
// numerically over the support. Skewness is compared as the third central
// moment over SD^3 (RawSkewness^3/SD^3 and RelSkewness), which stays well
// conditioned for symmetric families where its cube root would not.
TEST_F(AllFamilies, NumericalMomentsAgreeWithClosedForms) {
  for (const FamilyRow& Row : Families) {
    SCOPED_TRACE(Row.Text);
    if (ExemptionReason(Row.Text, Check::Moments)) continue;
    auto D = Make(Row.Text);
    if (!D) continue;
    const std::string Measures = Row.Measures;
    ASSERT_FALSE(Measures.empty()) << "no measures to check: exempt the family instead";
    const Real Lo = D->LowerBound;
    const Real Hi = D->UpperBound;
    const Real Mass = D->IntegralXtoNxPDF(Lo, Hi, 0);
    const Real M1 = D->IntegralXtoNxPDF(Lo, Hi, 1) / Mass;
    const Real C2 = D->IntegralX_MutoNxPDF(Lo, Hi, M1, 2) / Mass;
    const Real SD = std::sqrt(C2);
    const double Tol = static_cast<double>(Row.MomentTol);
    const auto Has = [&](char C) { return Measures.find(C) != std::string::npos; };
    if (Has('M')) {
      EXPECT_NEAR(static_cast<double>((D->Mean() - M1) / SD), 0, Tol) << "mean";
    }
    if (Has('V')) {
      EXPECT_NEAR(static_cast<double>(D->Variance() / C2), 1, Tol) << "variance";
    }
    if (Has('S')) {
      const Real Skew = D->IntegralX_MutoNxPDF(Lo, Hi, M1, 3) / Mass / (C2 * SD);
      const Real Raw = D->RawSkewness() / SD;
      EXPECT_NEAR(static_cast<double>(Raw * Raw * Raw - Skew), 0, Tol) << "raw skewness";
      EXPECT_NEAR(static_cast<double>(D->RelSkewness() - Skew), 0, Tol) << "relative skewness";
    }
    if (Has('K')) {
      const Real Kurt = D->IntegralX_MutoNxPDF(Lo, Hi, M1, 4) / Mass / (C2 * C2);
      EXPECT_NEAR(static_cast<double>(D->Kurtosis() / Kurt), 1, Tol) << "kurtosis";
    }
  }
}

// Chi-square of a histogram of Random in ten bins of equal probability (by
// the family's CDF) with a fixed seed; 27.88 is the 0.999 quantile of the
// chi-square distribution with 9 degrees of freedom.
TEST_F(AllFamilies, RandomHistogramAgreesWithCDF) {
  constexpr int NBins = 10;
  constexpr double Threshold = 27.88;
  for (const FamilyRow& Row : Families) {
    SCOPED_TRACE(Row.Text);
    if (ExemptionReason(Row.Text, Check::Histogram)) continue;
    ASSERT_GT(Row.NRandom, 0) << "no draws: exempt the family instead";
    auto D = Make(Row.Text);
    if (!D) continue;
    VRandom::MTRng->SGenRand_MT19937(20261216);
    VRandom::CurrentRNG = VRandom::MTRng.get();
    std::vector<int> Counts(NBins, 0);
    for (int I = 0; I < Row.NRandom; ++I) {
      const Real F = D->CDF(D->Random());
      ++Counts[std::min(NBins - 1, std::max(0, static_cast<int>(F * NBins)))];
    }
    const double Expected = static_cast<double>(Row.NRandom) / NBins;
    double ChiSq = 0;
    for (const int C : Counts) ChiSq += (C - Expected) * (C - Expected) / Expected;
    EXPECT_LT(ChiSq, Threshold);
  }
}

// Noiseless yes/no data at the true quantiles 0.1 .. 0.9 with 10000 trials per
// level (so the proportions are exact to 5e-5); a maximum-likelihood search
// from Start must return the true parameters.
TEST_F(AllFamilies, SearchRecoversParametersFromNoiselessProbitData) {
  constexpr std::int16_t NLevels = 9;
  constexpr std::int16_t NTrialsEach = 10000;
  for (const FamilyRow& Row : Families) {
    SCOPED_TRACE(Row.Text);
    if (ExemptionReason(Row.Text, Check::Recovery) || Row.Start == nullptr) continue;
    auto Truth = Make(Row.Text);
    auto Fitted = Make(Row.Start);
    if (!Truth || !Fitted) continue;
    VGenRV::RealAr1 Levels(NLevels + 1);
    VGenRV::IntAr1 NTrials(NLevels + 1), NGreater(NLevels + 1);
    for (int I = 1; I <= NLevels; ++I) {
      Levels[I] = Truth->InverseCDF(I / 10.0L);
      NTrials[I] = NTrialsEach;
      NGreater[I] =
          static_cast<std::int16_t>(std::lround(NTrialsEach * (1 - Truth->CDF(Levels[I]))));
    }
    Fitted->EstimatesFromYNProbitLnLike(
        NLevels, Levels, NTrials, NGreater,
        Row.Codes ? std::string(Row.Codes) : Fitted->DefaultParmCodes);
    ASSERT_TRUE(Fitted->Initialized);
    for (std::int16_t I = 1; I <= Truth->NDistParms; ++I) {
      const Real Want = Truth->IthParm(I);
      EXPECT_NEAR(static_cast<double>(Fitted->IthParm(I)), static_cast<double>(Want),
                  1e-3 * std::max(1.0, std::fabs(static_cast<double>(Want))))
          << "parameter " << I << " of " << Fitted->StringName.str();
    }
  }
}

// The identities of a discrete distribution over its values: increasing
// values whose probabilities add up to the distribution function (1 at the
// last) and to the mean and variance, quantiles that are the first value
// reaching p, and a seeded sample whose counts per value agree with the
// probabilities (chi-square below its 0.999 quantile, SciPy 1.10.1
// chi2.ppf(0.999, df)).
TEST_F(AllFamilies, DiscreteProbabilitiesSumToTheCDFMomentsAndSamples) {
  const double ChiSq999[] = {0,     10.83, 13.82, 16.27, 18.47, 20.52, 22.46,
                             24.32, 26.12, 27.88, 29.59, 31.26, 32.91, 34.53,
                             36.12, 37.7,  39.25, 40.79, 42.31, 43.82, 45.31};
  constexpr int NDraws = 5000;
  for (const char* Text : DiscreteFamilies) {
    SCOPED_TRACE(Text);
    auto D = Make(Text);
    if (!D) continue;
    ASSERT_EQ(D->DistType, VGenRV::Discrete);
    const std::int32_t N = D->NValues;
    ASSERT_GE(N, 2);
    ASSERT_LE(N - 1, 20);
    std::vector<Real> X(N + 1), P(N + 1);
    Real Sum = 0, M1 = 0, M2 = 0;
    for (std::int32_t I = 1; I <= N; ++I) {
      X[I] = D->IthValue(I);
      P[I] = D->PDF(X[I]);
      Sum += P[I];
      M1 += X[I] * P[I];
      M2 += X[I] * X[I] * P[I];
      if (I > 1) {
        EXPECT_GT(X[I], X[I - 1]) << "value " << I;
        EXPECT_NEAR(static_cast<double>(D->CDF((X[I - 1] + X[I]) / 2)),
                    static_cast<double>(Sum - P[I]), 1e-12)
            << "between values " << I - 1 << " and " << I;
      }
      EXPECT_TRUE(D->LegalValue(X[I])) << "value " << I;
      EXPECT_NEAR(static_cast<double>(D->CDF(X[I])), static_cast<double>(Sum), 1e-12)
          << "value " << I;
    }
    EXPECT_NEAR(static_cast<double>(Sum), 1, 1e-12);
    EXPECT_NEAR(static_cast<double>(D->Mean()), static_cast<double>(M1), 1e-9);
    EXPECT_NEAR(static_cast<double>(D->Variance()), static_cast<double>(M2 - M1 * M1), 1e-9);
    // Probabilities off the sums of the table's probabilities, where
    // rounding would decide between two values.
    for (const Real Pr : {0.05L, 0.33L, 0.55L, 0.77L, 0.97L}) {
      const Real Q = D->InverseCDF(Pr);
      const auto K = std::find(X.begin() + 1, X.end(), Q) - X.begin();
      ASSERT_LE(K, N) << "the quantile " << static_cast<double>(Q) << " is no value";
      EXPECT_GE(D->CDF(Q), Pr - 1e-12L) << "p = " << static_cast<double>(Pr);
      if (K > 1) {
        EXPECT_LT(D->CDF(X[K - 1]), Pr) << "p = " << static_cast<double>(Pr);
      }
    }
    VRandom::MTRng->SGenRand_MT19937(20261216);
    VRandom::CurrentRNG = VRandom::MTRng.get();
    std::vector<int> Counts(N + 1, 0);
    for (int I = 0; I < NDraws; ++I) {
      const Real R = D->Random();
      const auto K = std::find(X.begin() + 1, X.end(), D->NearestLegal(R)) - X.begin();
      ASSERT_LE(K, N) << "the draw " << static_cast<double>(R) << " is no value";
      ++Counts[K];
    }
    double ChiSq = 0;
    for (std::int32_t I = 1; I <= N; ++I) {
      const double Expected = NDraws * static_cast<double>(P[I]);
      if (Expected > 0) ChiSq += (Counts[I] - Expected) * (Counts[I] - Expected) / Expected;
    }
    EXPECT_LT(ChiSq, ChiSq999[N - 1]);
  }
}

}  // namespace
