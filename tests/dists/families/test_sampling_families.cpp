// Reference tables of the sampling distributions (Chi, t, F, NoncentralF,
// rPearson, StudRng, Kolmog, Lilliefors, Geary, Beta): density,
// distribution function, quantile and closed-form moments against values
// computed independently with SciPy 1.10.1 and mpmath by the script
// tests/dists/families/sampling_reference.py (rPearson as SciPy's beta on (-1, 1),
// StudRng as scipy.stats.studentized_range, Kolmog as scipy.stats.kstwo).
// Lilliefors, which no library offers, is checked against a seeded Monte
// Carlo of its statistic made here; Geary against the normal law with the
// exact constants its four-digit ones stand for. Each tolerance is the
// documented accuracy of the algorithm the family uses. Then the parameter
// checks and messages, and the faults of the first version of each family.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "dists/families/beta.h"
#include "dists/families/chi.h"
#include "dists/families/f_dist.h"
#include "dists/families/geary.h"
#include "dists/families/kolmog.h"
#include "dists/families/lilliefors.h"
#include "dists/families/noncentral_f.h"
#include "dists/families/r_pearson.h"
#include "dists/families/stud_rng.h"
#include "dists/families/t_dist.h"
#include "families_test_support.h"
#include "reference_tables.h"
#include "units/console.h"
#include "units/display.h"
#include "units/floats.h"
#include "units/misc_fns.h"
#include "units/parm_set.h"

namespace {

using familytest::CatalogueFamilyTest;
using familytest::CheckTable;
using familytest::ExpectClose;
using familytest::Tolerances;
using VFloats::Real;
using VFloats::Unknown;
using VGenRV::GenericRV;

class SamplingFamilies : public CatalogueFamilyTest {};

// Accuracy of the incomplete gamma ratio (AS 32) and of the incomplete beta
// ratio BetaI; the Lanczos log-gamma of every density constant.
constexpr Real GammaRatioAccuracy = 1e-7L;
constexpr Real BetaRatioAccuracy = 1e-6L;
constexpr Real LanczosRel = 1e-9L;

// ---------------------------------------------------------------- Chi

TEST_F(SamplingFamilies, Chi) {
  VCatalogue::ChiRV D;
  D.Init(2.5L);
  EXPECT_EQ(D.StringName.str(), "Chi(2.5)");
  Tolerances T;
  T.PDFRel = LanczosRel;
  T.CDFAbs = GammaRatioAccuracy;
  CheckTable(D,
             {{0.29999999999999999L, 0.14573371896476073L, 0.017842701764741002L},
              {1, 0.5626964515263646L, 0.28378995266531293L},
              {1.8L, 0.44337695285984385L, 0.72525312456600388L},
              {3.5L, 0.013288310952086982L, 0.9960634910133237L}},
             {}, T);
  ExpectClose(D.Mean(), 1.4339663924583748L, LanczosRel, 0, "mean");
  ExpectClose(D.Variance(), 0.44374038529991422L, 1e-8L, 0, "variance");
  ExpectClose(D.RawMoment(2), 2.5L, LanczosRel, 0, "raw 2");
  ExpectClose(D.RawMoment(3), 5.0188823736043116L, LanczosRel, 0, "raw 3");
  ExpectClose(D.RawMoment(4), 11.25L, LanczosRel, 0, "raw 4");
}

// The gamma function overflows from about 1546; with df 5000 the mean and
// the density constant come from differences of log-gammas.
TEST_F(SamplingFamilies, ChiWithManyDegreesOfFreedom) {
  VCatalogue::ChiRV D;
  D.Init(5000);
  Tolerances T;
  T.PDFRel = 1e-7L;  // the log-gamma's absolute error, times about 1e4 in its argument
  T.CDFAbs = GammaRatioAccuracy;
  CheckTable(D,
             {{70, 0.34332930606815537L, 0.15863888966777126L},
              {70.700000000000003L, 0.5641916493407958L, 0.49663511268414812L},
              {71.5L, 0.29992309984503163L, 0.86882682811270207L}},
             {}, T);
  ExpectClose(D.Mean(), 70.707142673259696L, 1e-10L, 0, "mean");
  ExpectClose(D.Variance(), 0.49997498329776136L, 1e-5L, 0, "variance");
  EXPECT_EQ(VDisplay::NProblemsFound, 0);
}

// Below 0 the density took a non-integer power of a negative number,
// which stopped the run; the CDF was symmetric in x.
TEST_F(SamplingFamilies, ChiIsZeroAtAndBelowZero) {
  auto D = Make("Chi(2.5)");
  for (const Real X : {-1.0L, -0.3L, 0.0L}) {
    EXPECT_EQ(D->PDF(X), 0) << static_cast<double>(X);
    EXPECT_EQ(D->CDF(X), 0) << static_cast<double>(X);
  }
  // The case that stopped the run: the shifted chi at 0, its basis at -1.
  auto Shifted = Make("Shifted(Chi(2.5),1)");
  EXPECT_EQ(Shifted->PDF(0), 0);
  EXPECT_EQ(Shifted->CDF(0), 0);
}

// ---------------------------------------------------------------- t

TEST_F(SamplingFamilies, T) {
  // The quantiles are the generic bisection, to InversePrecisX (1e-5).
  Tolerances T;
  T.PDFRel = LanczosRel;
  T.CDFAbs = BetaRatioAccuracy;
  T.QuantAbs = 2e-5L;
  T.QuantRel = 0;
  VCatalogue::TRV D;
  D.Init(5);
  EXPECT_EQ(D.StringName.str(), "t(5)");
  CheckTable(D,
             {{-3, 0.017292578800222967L, 0.015049623948731284L},
              {-0.69999999999999996L, 0.28676545757669786L, 0.25757447415740825L},
              {0.40000000000000002L, 0.34537807575273338L, 0.64716344258344272L},
              {2.5L, 0.033326238887022831L, 0.97275495032881187L}},
             {{0.05L, -2.0150483726691575L},
              {0.3L, -0.55942964446810339L},
              {0.5L, 0},
              {0.9L, 1.4758840487820273L}},
             T);
  D.Init(1);
  CheckTable(D,
             {{-3, 0.031830988618379075L, 0.10241638234956672L},
              {-0.69999999999999996L, 0.21363079609650387L, 0.30559988778578528L},
              {0.40000000000000002L, 0.27440507429637134L, 0.62111894159084335L},
              {2.5L, 0.043904811887419418L, 0.87888105840915665L}},
             {{0.05L, -6.3137515148009378L},
              {0.3L, -0.72654252801720276L},
              {0.5L, 0},
              {0.9L, 3.0776835372078066L}},
             T);
  D.Init(10);
  EXPECT_EQ(D.Mean(), 0);
  EXPECT_EQ(D.RawSkewness(), 0);
  ExpectClose(D.Variance(), 1.25L, 1e-15L, 0, "variance");
  ExpectClose(D.Kurtosis(), 4, 1e-15L, 0, "kurtosis");
  // The CDF at 0 is exactly one half.
  EXPECT_EQ(D.CDF(0), 0.5L);
}

TEST_F(SamplingFamilies, TBeyond50000DegreesOfFreedomIsNormal) {
  VCatalogue::TRV D;
  D.Init(60000);
  EXPECT_TRUE(D.UsingNormalApprox);
  // SciPy's Normal(0, sqrt(60000/59998)) at 1; the t itself is within 2e-7.
  ExpectClose(D.CDF(1), 0.84134071315591918L, 0, 1e-8L, "CDF(1)");
  ExpectClose(D.Variance(), 60000.0L / 59998, 1e-15L, 0, "variance");
  ExpectClose(D.UpperBound, 20 * std::sqrt(60000.0L / 59998), 1e-15L, 0, "upper bound");
}

// Variance and kurtosis that do not exist are Unknown, with one message
// for each df: a second request, or the kurtosis after the variance, is
// silent until Init changes the degrees of freedom.
TEST_F(SamplingFamilies, TMissingMomentsAreReportedOncePerDegreesOfFreedom) {
  const std::string Message =
      "2nd & higher even moments do not exist for t distribution with 2 or fewer df.";
  VCatalogue::TRV D;
  D.Init(2);
  EXPECT_EQ(D.Variance(), Unknown);
  ExpectProblem(VDisplay::NoSuchNumber, Message);
  EXPECT_EQ(D.Kurtosis(), Unknown);
  EXPECT_EQ(D.Variance(), Unknown);
  EXPECT_EQ(VDisplay::NProblemsFound, 0);
  D.Init(2);  // the same df again, as a search does
  EXPECT_EQ(D.Variance(), Unknown);
  EXPECT_EQ(VDisplay::NProblemsFound, 0);
  D.Init(3);
  EXPECT_EQ(D.Kurtosis(), Unknown);
  ExpectProblem(VDisplay::NoSuchNumber,
                "4th & higher even moments do not exist for t distribution with 4 or fewer df.");
  ExpectClose(D.Variance(), 3, 1e-15L, 0, "variance of t(3)");
}

// A written df is rounded; one coming back from a search is not.
TEST_F(SamplingFamilies, TRoundsWrittenDegreesOfFreedomOnly) {
  auto D = Make("t(5.4)");
  EXPECT_EQ(D->IthParm(1), 5);
  vsimplex::ParameterSet PS;
  PS.Init("R");
  D->ResetParm(1, 5.3L);
  EXPECT_EQ(D->IthParm(1), 5.3L);
  D->ParmsToList(PS);
  PS.ReInit();
  D->ListToParms(PS);
  ExpectClose(D->IthParm(1), 5.3L, 1e-15L, 0, "df after the list");
}

// ---------------------------------------------------------------- F

TEST_F(SamplingFamilies, F) {
  VCatalogue::FRV D;
  D.Init(5, 10);
  EXPECT_EQ(D.StringName.str(), "F(5,10)");
  Tolerances T;
  T.PDFRel = LanczosRel;
  T.CDFAbs = BetaRatioAccuracy;
  // The beta quantile is a bisection to 1e-8 in b; the F amplifies that by
  // d2/d1/(1 - b)^2, and BetaI's 1e-6 in probability adds 1e-6/density.
  T.QuantRel = 1e-5L;
  CheckTable(D,
             {{0.20000000000000001L, 0.45374331211799906L, 0.044808229753570405L},
              {0.90000000000000002L, 0.54552433612516504L, 0.48283566328863664L},
              {1.7L, 0.22782207396080917L, 0.77791940191651032L},
              {4, 0.021897319677765217L, 0.97032470477792132L}},
             {{0.05L, 0.21119042878234498L},
              {0.3L, 0.60260311083603524L},
              {0.5L, 0.93193316085104794L},
              {0.9L, 2.5216406862096239L}},
             T);
  ExpectClose(D.Mean(), 1.25L, 1e-15L, 0, "mean");
  // 2 100 13/(64 5 6), as the hand calculation gives.
  ExpectClose(D.Variance(), 1.3541666666666667L, 1e-15L, 0, "variance");
  ExpectClose(D.RawMoment(2), 2.916666666666667L, 1e-15L, 0, "raw 2");
  ExpectClose(D.RawMoment(4), 144.37500000000003L, 1e-15L, 0, "raw 4");
  D.Init(4, 30);
  ExpectClose(D.RawMoment(3), 4.6359890109890109L, 1e-15L, 0, "raw 3 of F(4,30)");
}

// A mean, variance or raw moment that does not exist is reported and
// Unknown. (The mean and variance were the integrals over the support cut
// at the 1 - 1e-6 quantile: for F(5,2) a mean of 13 after 4 s of an
// integral that did not converge.)
TEST_F(SamplingFamilies, FMomentsThatDoNotExistAreUnknown) {
  VCatalogue::FRV D;
  D.Init(5, 2);
  EXPECT_EQ(D.Mean(), Unknown);
  ExpectProblem(VDisplay::NoSuchNumber, "Requested infinite mean of F distribution.");
  D.Init(5, 4);
  EXPECT_EQ(D.RawMoment(2), Unknown);
  ExpectProblem(VDisplay::NoSuchNumber, "Requested infinite raw moment of F distribution.");
  EXPECT_EQ(D.Variance(), Unknown);
  ExpectProblem(VDisplay::NoSuchNumber, "Requested infinite variance of F distribution.");
}

// With a denominator df below about 0.6 the beta's upper bound reached 1,
// and the F's upper bound 1/(1 - b) was infinite.
TEST_F(SamplingFamilies, FWithASmallDenominatorKeepsFiniteBounds) {
  VCatalogue::FRV D;
  D.Init(2, 0.4L);
  ASSERT_TRUE(D.Initialized);
  EXPECT_TRUE(std::isfinite(D.UpperBound));
  EXPECT_GT(D.UpperBound, D.LowerBound);
  EXPECT_LT(D.ReadyBetaGenerator().UpperBound, 1);
}

// A fit of the F can end at a dfNumer in the millions. The beta's mass is
// then within 1e-8 of 1, and its quantile no longer gave the F's bounds: the
// lower bound was 1.7, which put a CDF of 0 where it is 0.32. Reference:
// mpmath betainc at 30 digits (quantile 1e-6 by findroot).
TEST_F(SamplingFamilies, FWithAHugeNumeratorKeepsItsLowerTail) {
  VCatalogue::FRV D;
  D.Init(59378006, 1.026L);
  ASSERT_TRUE(D.Initialized);
  EXPECT_NEAR(static_cast<double>(D.LowerBound), 0.042677813712046391335, 1e-9);
  EXPECT_NEAR(static_cast<double>(D.CDF(1)), 0.31939822012565082538, 1e-7);
  EXPECT_NEAR(static_cast<double>(D.CDF(0.05)), 6.2441801221656971996e-6, 1e-10);
}

// A fit of the F heads for its chi-square limit with the denominator's
// degrees of freedom near 1e15, where the incomplete beta's front factor
// lost 1e-3 to cancelling log-gammas and the bounds wandered with it. The
// distribution function keeps the rounding of its beta argument near 1,
// which d2 magnifies to a few 1e-6. Reference: mpmath betainc at 40
// digits, quantiles by findroot.
TEST_F(SamplingFamilies, FWithAHugeDenominatorKeepsItsBoundsAndCDF) {
  VCatalogue::FRV D;
  D.Init(5, 1e15L);
  ASSERT_TRUE(D.Initialized);
  ExpectClose(D.LowerBound, 0.0025792320412994154673L, 1e-9L, 0, "lower bound");
  // The upper tail of 1e-6 keeps about 1e-6 of itself in error there (the
  // continued fraction works next to its switch), 5e-8 in the quantile.
  ExpectClose(D.UpperBound, 7.1776373759346921026L, 1e-7L, 0, "upper bound");
  EXPECT_NEAR(static_cast<double>(D.CDF(1)), 0.58411981300449146951, 1e-5);
  EXPECT_NEAR(static_cast<double>(D.CDF(3)), 0.98963766208421317886, 1e-5);
}

// The CDF is 0 at and below the lower bound and 1 at and above the upper
// one (the quantiles 1e-6 and 1 - 1e-6) also while the bounds, found only
// when read, have not been read since the last change of parameters. One
// object through every row, the CDF asked first, the first row visited
// again. Reference: SciPy f.ppf, f.isf and f.cdf.
TEST_F(SamplingFamilies, FCDFIsCutAtItsBoundsBeforeTheyAreRead) {
  struct Row {
    Real DFNum, DFDenom, Lower, Upper, XInside, CDFInside;
  };
  const Row Rows[] = {
      {5, 10, 0.0022591356950655292L, 49.35653976659309L, 0.3L, 0.09804201836893262L},
      {50, 3, 0.07177215990744347L, 12529.42027661097L, 1, 0.4006232253042858L},
      {1.5L, 200, 1.1929106010527643e-08L, 18.464957825229025L, 2, 0.8502460825356106L},
      {5, 10, 0.0022591356950655292L, 49.35653976659309L, 0.3L, 0.09804201836893262L},
  };
  VCatalogue::FRV D;
  for (const Row& R : Rows) {
    D.Init(R.DFNum, R.DFDenom);
    SCOPED_TRACE(D.StringName.str());
    EXPECT_EQ(D.CDF(R.Lower * (1 - 1e-6L)), 0);
    EXPECT_EQ(D.CDF(R.Upper * (1 + 1e-6L)), 1);
    EXPECT_NEAR(static_cast<double>(D.CDF(R.XInside)), static_cast<double>(R.CDFInside), 1e-6);
    // BetaI's 1e-6 in the tail probability, over the tails' power laws
    // (x^(d1/2) and x^(-d2/2), both exponents at least 0.75 here).
    ExpectClose(D.LowerBound, R.Lower, 2e-6L, 0, "lower bound");
    ExpectClose(D.UpperBound, R.Upper, 2e-6L, 0, "upper bound");
  }
}

// ---------------------------------------------------------------- NoncentralF

TEST_F(SamplingFamilies, NoncentralF) {
  struct Row {
    Real DFNum, DFDenom, Nonc;
    std::vector<std::pair<Real, Real>> Points;  // {x, cdf}
    Real Mean, Variance;
  };
  const Row Rows[] = {
      {3,
       12,
       4,
       {{0.3L, 0.034953243087803662L},
        {1.5L, 0.34467031041476326L},
        {3, 0.66351781845178093L},
        {7, 0.94073203454993037L}},
       2.8L,
       6.36L},
      {2,
       20,
       40,
       {{5, 0.0016395741060107908L},
        {15, 0.22366887854072895L},
        {25, 0.64760891652860597L},
        {45, 0.95393734296791011L}},
       23.333333333333332L,
       125},
  };
  for (const Row& R : Rows) {
    VCatalogue::NoncentralFRV D;
    D.Init(R.DFNum, R.DFDenom, R.Nonc);
    SCOPED_TRACE(D.StringName.str());
    // The central beta ratio's 1e-6 carries through the weighted sum.
    for (const auto& [X, Want] : R.Points) ExpectClose(D.CDF(X), Want, 0, 2e-6L, "CDF");
    ExpectClose(D.Mean(), R.Mean, 1e-15L, 0, "mean");
    ExpectClose(D.Variance(), R.Variance, 1e-15L, 0, "variance");
  }
  VCatalogue::NoncentralFRV D;
  D.Init(3, 12, 4);
  EXPECT_EQ(D.StringName.str(), "NoncentralF(3,12,4)");
}

TEST_F(SamplingFamilies, NoncentralFBelow1e10IsTheCentralF) {
  VCatalogue::NoncentralFRV D;
  D.Init(5, 10, 1e-11L);
  EXPECT_TRUE(D.UseCentral);
  VCatalogue::FRV F;
  F.Init(5, 10);
  for (const Real X : {0.2L, 0.9L, 4.0L}) EXPECT_EQ(D.CDF(X), F.CDF(X));
  EXPECT_EQ(D.UpperBound, F.UpperBound);
}

// The distribution function is kept per parameter set and point: one
// object through sets that differ in one parameter each, and through
// another point, back to the first. Reference: SciPy ncf.cdf.
TEST_F(SamplingFamilies, NoncentralFKeptValuesFollowTheParametersAndThePoint) {
  struct Row {
    Real DFNum, DFDenom, Nonc, X, CDF;
  };
  const Row Rows[] = {
      {3, 12, 4, 1.5L, 0.34467031041476326L}, {3, 12, 5, 1.5L, 0.27916694820307014L},
      {3, 13, 4, 1.5L, 0.345148718894453L},   {4, 12, 4, 1.5L, 0.3906360643331106L},
      {3, 12, 4, 2.5L, 0.576875873876672L},   {3, 12, 4, 1.5L, 0.34467031041476326L},
  };
  VCatalogue::NoncentralFRV D;
  for (const Row& R : Rows) {
    D.Init(R.DFNum, R.DFDenom, R.Nonc);
    SCOPED_TRACE(D.StringName.str());
    ExpectClose(D.CDF(R.X), R.CDF, 0, 2e-6L, "CDF");
  }
}

// The mean and variance that do not exist were numbers after their
// messages; they are Unknown.
TEST_F(SamplingFamilies, NoncentralFMomentsThatDoNotExistAreUnknown) {
  VCatalogue::NoncentralFRV D;
  D.Init(3, 2, 1);
  EXPECT_EQ(D.Mean(), Unknown);
  ExpectProblem(VDisplay::NoSuchNumber, "Requested infinite mean of NoncentralF distribution.");
  D.Init(3, 4, 1);
  EXPECT_EQ(D.Variance(), Unknown);
  ExpectProblem(VDisplay::NoSuchNumber, "Requested infinite variance of NoncentralF distribution.");
}

// The bound search shrank the bound by 0.99 for as long as the CDF did
// not fall, which never ended for a large noncentrality; both searches end.
TEST_F(SamplingFamilies, NoncentralFBoundSearchEndsForALargeNoncentrality) {
  for (const Real Nonc : {2400.0L, 1e5L}) {
    VCatalogue::NoncentralFRV D;
    D.Init(1, 1, Nonc);
    EXPECT_TRUE(D.Initialized) << static_cast<double>(Nonc);
    EXPECT_TRUE(std::isfinite(D.UpperBound));
    EXPECT_GE(D.UpperBound, D.LowerBound);
    ClearReports();
  }
}

// A starting value beyond a bounded transform's limits would go into the
// search list as the limit itself, which the search reads back as another
// value (the middle of the range); it is moved just inside, with a warning.
// In the lower tail the terms below the central one carry the sum; the
// downward sum ended at once where the central term was below 1e-20, so
// that these came out as 1e-21, -7e-53 and 2e-25 (mpmath: the Poisson
// mixture of regularized incomplete betas, 30 digits; SciPy ncf agrees).
TEST_F(SamplingFamilies, NoncentralFLowerTail) {
  struct Row {
    Real DFNum, DFDenom, Nonc, X, CDF;
  };
  const Row Rows[] = {
      {1.2L, 4, 1e-5L, 1e-9L, 3.09307580556840739107663972892e-6L},
      {3, 12, 40, 0.01L, 3.46306033391045213918745420874e-12L},
      {3, 12, 40, 0.2L, 2.2644439441812711138278764067e-9L},
  };
  VCatalogue::NoncentralFRV D;
  for (const Row& R : Rows) {
    D.Init(R.DFNum, R.DFDenom, R.Nonc);
    ExpectClose(D.CDF(R.X), R.CDF, 1e-6L, 0,
                D.StringName.str() + " CDF at " + std::to_string(static_cast<double>(R.X)));
  }
}

// The bounds are the quantiles 1e-6 and 1 - 1e-6 (SciPy 1.10.1 ncf.ppf and
// ncf.isf). The lower one agrees to 1e-7 (the series stops at terms 1e-8
// of its sum); a bisection to 1e-5 put NoncentralF(1,1,0.5)'s at 4.3e-6,
// the quantile 1e-3. In the upper tail the same stopping rule leaves
// 1 - CDF about 1e-9 off; as the tail falls like x^(-dfdenom/2), that
// moves the quantile by up to 1e-3 where dfdenom is small or the
// noncentrality large.
TEST_F(SamplingFamilies, NoncentralFBoundsAreItsTailQuantiles) {
  struct Row {
    Real DFNum, DFDenom, Nonc, Lower, Upper, UpperTol;
  };
  const Row Rows[] = {
      {3, 12, 4, 0.00029390738130636695L, 82.38118904564294L, 2e-4L},
      {4.526L, 5000, 9.557L, 0.012273652319018273L, 14.85589567985069L, 2e-4L},
      {1, 1, 0.5L, 4.068056677373423e-12L, 623163086669.8864L, 2e-3L},
      {50, 50, 1, 0.25084212974973125L, 4.147703120416823L, 2e-4L},
      {2, 5000, 2000, 784.8831824199216L, 1252.3199981504436L, 2e-3L},
      {5000, 5000, 3, 0.8746734395367396L, 1.1446561823981463L, 2e-4L},
      // Below the tail's fault (NoncentralFLowerTail) the bound lay at
      // 1.2e-9, where the CDF jumped from 6e-21 to 3.6e-6.
      {1.2L, 4, 1e-5L, 1.5229385965343632e-10L, 2306.531617361406L, 2e-4L},
      // Each of these shares two parameters with the first row.
      {3, 12, 40, 0.8571287520631302L, 327.7335367876472L, 2e-3L},
      {50, 12, 4, 0.16849790249288596L, 22.58458852011091L, 2e-4L},
      {3, 50, 4, 0.00030274600685217145L, 23.44699231420282L, 2e-4L},
      {3, 12, 4, 0.00029390738130636695L, 82.38118904564294L, 2e-4L},
  };
  // One object for all rows, the first one visited again: bounds kept per
  // parameter set must follow each change.
  VCatalogue::NoncentralFRV D;
  for (const Row& R : Rows) {
    D.Init(R.DFNum, R.DFDenom, R.Nonc);
    SCOPED_TRACE(D.StringName.str());
    ExpectClose(D.LowerBound, R.Lower, 1e-7L, 0, "lower bound");
    ExpectClose(D.UpperBound, R.Upper, R.UpperTol, 0, "upper bound");
  }
}

TEST_F(SamplingFamilies, NoncentralFWarnsOfStartingValuesOutsideTheSearchRange) {
  VCatalogue::NoncentralFRV D;
  D.Init(3, 8000, 4);
  vsimplex::ParameterSet PS;
  PS.Init("RRR");
  D.ParmsToList(PS);
  ExpectProblem(VDisplay::LimitsExceeded,
                "NoncentralF dfdenom = 8000 is outside its search range (1, 5000) and is moved "
                "just inside it.");
  PS.ReInit();
  D.ListToParms(PS);
  ExpectClose(D.DFNum, 3, 1e-9L, 0, "dfnum back from the list");
  // 1e-6 of the range inside its upper end.
  ExpectClose(D.DFDenom, 5000 - 1e-6L * 4999, 1e-9L, 0, "dfdenom back from the list");
  ExpectClose(D.PNonc, 4, 1e-9L, 0, "noncen back from the list");
}

// ---------------------------------------------------------------- rPearson

TEST_F(SamplingFamilies, RPearson) {
  Tolerances T;
  T.PDFRel = LanczosRel;
  T.CDFAbs = BetaRatioAccuracy;
  // Through the t's bisection quantile (1e-5 in t).
  T.QuantRel = 0;
  T.QuantAbs = 1e-5L;
  VCatalogue::rPearsonRV D;
  D.Init(10);
  EXPECT_EQ(D.StringName.str(), "rPearson(10)");
  CheckTable(D,
             {{-0.59999999999999998L, 0.28671999999999997L, 0.033344000000000013L},
              {-0.10000000000000001L, 1.06126453125L, 0.39171220312500021L},
              {0.25L, 0.90122222900390592L, 0.75697898864746094L},
              {0.69999999999999996L, 0.14508703125L, 0.98789682812500001L}},
             {{0.05L, -0.54935683193510454L},
              {0.3L, -0.18951871198508397L},
              {0.5L, 0},
              {0.9L, 0.44279590283657377L}},
             T);
  EXPECT_EQ(D.CDF(0), 0.5L);
  EXPECT_EQ(D.Mean(), 0);
  D.Init(3);
  CheckTable(D,
             {{-0.59999999999999998L, 0.39788735772973827L, 0.29516723530086653L},
              {-0.10000000000000001L, 0.31991347258556535L, 0.46811571957074011L},
              {0.25L, 0.32874903683279988L, 0.58043062325516626L},
              {0.69999999999999996L, 0.4457229941723847L, 0.74681668889336505L}},
             {}, T);
  // The gamma functions of the density constant overflow from n about 3090.
  D.Init(5000);
  T.PDFRel = 1e-7L;
  CheckTable(D,
             {{-0.02L, 10.381320746372966L, 0.078680747574182572L},
              {0.005L, 26.495031420501991L, 0.63813089329424455L},
              {0.03L, 2.9748562100138383L, 0.98305034570882599L}},
             {}, T);
}

// A fit re-initializes one object at every search step and revisits the
// same sample size; the bounds and the variance it keeps per size must
// follow each change. SciPy 1.10.1 (r as beta((n - 2)/2, (n - 2)/2) on
// (-1, 1)): the quantile 1e-6 (the lower bound) and the variance over the
// support between the quantiles 1e-6 and 1 - 1e-6 (scipy.integrate.quad;
// 1/(n - 1) less the cut tails).
TEST_F(SamplingFamilies, RPearsonKeptValuesFollowTheSampleSize) {
  struct Visit {
    std::int16_t N;
    Real Lower, Variance;
  };
  const Visit Visits[] = {
      {10, -0.9737913794723818L, 0.11110919395360591L},
      {20, -0.8507843450862305L, 0.05263007684863482L},
      {10, -0.9737913794723818L, 0.11110919395360591L},
      {20, -0.8507843450862305L, 0.05263007684863482L},
  };
  VCatalogue::rPearsonRV D;
  for (const Visit& V : Visits) {
    D.Init(V.N);
    const std::string At = "rPearson(" + std::to_string(V.N) + ")";
    // The t's bisection quantile, to 1e-5 in t.
    ExpectClose(D.LowerBound, V.Lower, 0, 1e-5L, At + " lower bound");
    EXPECT_EQ(D.UpperBound, -D.LowerBound) << At;
    ExpectClose(D.Variance(), V.Variance, 1e-6L, 0, At + " variance");
  }
}

// Outside (-1, 1) the CDF divided by zero or took the root of a negative
// number; a fit evaluates it at whatever the levels are.
TEST_F(SamplingFamilies, RPearsonOutsideMinusOneToOne) {
  auto D = Make("rPearson(10)");
  EXPECT_EQ(D->CDF(-1.5L), 0);
  EXPECT_EQ(D->CDF(-1), 0);
  EXPECT_EQ(D->CDF(1), 1);
  EXPECT_EQ(D->CDF(2.5L), 1);
  EXPECT_EQ(D->PDF(1.5L), 0);
}

// ---------------------------------------------------------------- StudRng

// AS 190's truncation constants (3e-5 per node, 1e-4 per row) bound its
// error at about 1e-4 (measured against SciPy: at most 1.05e-4 here); the
// table allows 2e-4.
TEST_F(SamplingFamilies, StudRng) {
  struct Row {
    std::int16_t DF, NSamples;
    std::vector<std::pair<Real, Real>> Points;  // {q, cdf}
  };
  const Row Rows[] = {
      {10,
       3,
       {{1, 0.23510918942128084L},
        {2.5L, 0.77079733675042306L},
        {3.88L, 0.95018609422892308L},
        {5, 0.98638431908335289L}}},
      {5,
       6,
       {{2, 0.27798450616435982L},
        {4, 0.80171436428898801L},
        {5.63L, 0.93525301553142215L},
        {7.5L, 0.97905396493382713L}}},
      {30,
       10,
       {{3, 0.47229859850662292L}, {4.5L, 0.91653775754058775L}, {5.5L, 0.98417877075061466L}}},
      // Above 120 df AS 190 takes the distribution with infinite df
      // (SciPy's with df = inf; the one with 200 df differs by 4e-3).
      {200,
       4,
       {{2, 0.5096305900194505L}, {3.2L, 0.8931413293635424L}, {4.5L, 0.9920248616935787L}}},
      {1, 2, {{2, 0.60817344796939277L}, {10, 0.91056147804968457L}, {30, 0.97001165656751753L}}},
  };
  for (const Row& R : Rows) {
    for (const auto& [Q, Want] : R.Points) {
      ExpectClose(VCatalogue::StudentizedRangeCDF(Q, R.DF, R.NSamples), Want, 0, 2e-4L,
                  "StudRng(" + std::to_string(R.DF) + "," + std::to_string(R.NSamples) + ") at " +
                      std::to_string(static_cast<double>(Q)));
    }
  }
  auto D = Make("StudRng(10,3)");
  EXPECT_EQ(D->StringName.str(), "StudRng(10,3)");
  EXPECT_EQ(D->CDF(0), 0);
  EXPECT_EQ(D->CDF(-1), 0);
  // The upper bound is the 0.999 quantile.
  ExpectClose(D->CDF(D->UpperBound), 0.999L, 0, 1e-4L, "CDF at the upper bound");
}

// Quantiles (SciPy 1.10.1 studentized_range.ppf, and its density there):
// the CDF's 2e-4 moves a quantile by up to 2e-4 over the density.
TEST_F(SamplingFamilies, StudRngQuantiles) {
  struct Row {
    std::int16_t DF, NSamples;
    Real P, Quantile, Density;
  };
  const Row Rows[] = {
      {10, 3, 0.01L, 0.19104171615969942L, 0.10405456559497313L},
      {10, 3, 0.5L, 1.6446888587137876L, 0.3925535127893265L},
      {10, 3, 0.99L, 5.2701615370687165L, 0.011368137912119967L},
      {5, 6, 0.01L, 0.7894481216466379L, 0.055506176466702924L},
      {5, 6, 0.5L, 2.654812090967447L, 0.31427247608920134L},
      {5, 6, 0.99L, 8.913107138289599L, 0.004922222007489446L},
  };
  VCatalogue::StudRngRV D;
  for (const Row& R : Rows) {
    D.Init(R.DF, R.NSamples);
    ExpectClose(D.InverseCDF(R.P), R.Quantile, 0, 2e-4L / R.Density,
                D.StringName.str() + " quantile " + std::to_string(static_cast<double>(R.P)));
  }
}

// The upper bound, moments and distribution function kept per parameter
// pair must follow each change of one re-initialized object, revisits
// included (SciPy 1.10.1 studentized_range: the CDF table above; mean,
// variance). The moments integrate only up to the 0.999 quantile, so they
// miss the upper tail: 1% of the variance with 10 df, 4% with 5; the two
// pairs' moments differ by 40 to 130%.
TEST_F(SamplingFamilies, StudRngKeptValuesFollowTheParameters) {
  struct Visit {
    std::int16_t DF, NSamples;
    Real Q, CDF, Mean, Variance;
  };
  const Visit Visits[] = {
      {10, 3, 2.5L, 0.77079733675042306L, 1.8342745127993187L, 1.2029203695478272L},
      {5, 6, 4, 0.80171436428898801L, 3.0144712263637863L, 2.8169951433035756L},
      {10, 3, 2.5L, 0.77079733675042306L, 1.8342745127993187L, 1.2029203695478272L},
  };
  VCatalogue::StudRngRV D;
  for (const Visit& V : Visits) {
    D.Init(V.DF, V.NSamples);
    const std::string At =
        "StudRng(" + std::to_string(V.DF) + "," + std::to_string(V.NSamples) + ")";
    ExpectClose(D.CDF(V.Q), V.CDF, 0, 2e-4L, At + " CDF");
    ExpectClose(D.CDF(D.UpperBound), 0.999L, 0, 1e-4L, At + " CDF at the upper bound");
    ExpectClose(D.Mean(), V.Mean, 2e-3L, 0, At + " mean");
    ExpectClose(D.Variance(), V.Variance, 5e-2L, 0, At + " variance");
  }
}

// A mean kept per parameter pair is kept per precision too: one made at a
// loose precision (a fit's moment match) must not stand in for one asked
// at a tighter precision. Expected: a fresh object at the tight precision.
TEST_F(SamplingFamilies, StudRngKeptMomentsFollowThePrecision) {
  VCatalogue::StudRngRV Fresh;
  Fresh.Init(10, 3);
  const Real Tight = Fresh.Mean();
  VCatalogue::StudRngRV D;
  D.IntegralPrecisAbs = D.IntegralPrecisRel = 1e-2L;
  D.Init(10, 3);
  const Real Loose = D.Mean();
  ASSERT_NE(Loose, Tight) << "the precisions do not give different means";
  D.Init(5, 6);
  D.IntegralPrecisAbs = D.IntegralPrecisRel = Fresh.IntegralPrecisRel;
  D.Init(10, 3);
  EXPECT_EQ(D.Mean(), Tight);
}

// ---------------------------------------------------------------- Kolmog

TEST_F(SamplingFamilies, Kolmog) {
  struct Row {
    std::int32_t N;
    Real Tol;
    std::vector<std::pair<Real, Real>> Points;  // {d, cdf}
  };
  // The exact method to 1e-12; N = 100 above s = 3.76 and N = 3000 use the
  // approximations (1e-5 and, beyond the exact method's reach, 3e-3).
  const Row Rows[] = {
      {10,
       1e-12L,
       {{0.15L, 0.046034730000000003L},
        {0.26L, 0.56487157714191727L},
        {0.41L, 0.95067924217129518L},
        {0.6L, 0.99943183280000003L}}},
      {1, 1e-12L, {{0.6L, 0.19999999999999996L}, {0.9L, 0.80000000000000004L}}},
      {100,
       1e-12L,
       {{0.05L, 0.046784028936427503L},
        {0.1L, 0.74730724299361262L},
        {0.136L, 0.95513970020915251L}}},
      {100, 1e-5L, {{0.2L, 0.99944480726720109L}, {0.3L, 0.9999999822801301L}}},
      {3000,
       3e-3L,
       {{0.015L, 0.49532637846262045L},
        {0.02L, 0.82110186376811045L},
        {0.03L, 0.9911517721852372L}}},
  };
  for (const Row& R : Rows) {
    VCatalogue::KolmogRV D;
    D.Init(R.N);
    for (const auto& [X, Want] : R.Points) {
      ExpectClose(
          D.CDF(X), Want, 0, R.Tol,
          "Kolmog(" + std::to_string(R.N) + ") at " + std::to_string(static_cast<double>(X)));
    }
  }
  // N = 100 at d = 0.3 (s = 9): the approximation, by hand.
  VCatalogue::KolmogRV D;
  D.Init(100);
  ExpectClose(D.CDF(0.3L), 1 - 2 * std::exp(-(2.000071L + 0.0331L + 0.01409L) * 9), 1e-15L, 0,
              "approximation");
  EXPECT_EQ(D.StringName.str(), "Kolmog(100)");
  EXPECT_EQ(D.CDF(1), 1);
}

// A fit re-initializes one object at every search step and revisits the
// same N; the bounds and moments it keeps per N must follow each change
// (SciPy 1.10.1 kstwo: the CDF table above, mean and variance). A bound
// kept from N = 100 (upper about 0.3) would make the CDF of N = 10 at 0.41
// exactly 1.
TEST_F(SamplingFamilies, KolmogKeptValuesFollowN) {
  struct Visit {
    std::int32_t N;
    Real X, CDF, Mean, Variance;
  };
  const Visit Visits[] = {
      {10, 0.41L, 0.95067924217129518L, 0.2591931174132258L, 0.006375656177638356L},
      {100, 0.1L, 0.74730724299361262L, 0.08524354137005351L, 0.0006735696121770718L},
      {10, 0.41L, 0.95067924217129518L, 0.2591931174132258L, 0.006375656177638356L},
      {100, 0.1L, 0.74730724299361262L, 0.08524354137005351L, 0.0006735696121770718L},
  };
  VCatalogue::KolmogRV D;
  for (const Visit& V : Visits) {
    D.Init(V.N);
    const std::string At = "Kolmog(" + std::to_string(V.N) + ")";
    ExpectClose(D.CDF(V.X), V.CDF, 0, 1e-12L, At + " CDF");
    // N = 100 integrates the upper tail approximation (1e-5 there).
    ExpectClose(D.Mean(), V.Mean, 1e-6L, 0, At + " mean");
    ExpectClose(D.Variance(), V.Variance, 2e-5L, 0, At + " variance");
  }
}

// N <= 0 sent the matrix power into endless recursion; it is refused.
TEST_F(SamplingFamilies, KolmogRefusesNBelowOne) {
  ExpectTextFails("Kolmog(0)", VDisplay::IllegalParms,
                  "Tried to initialize Kolmog distribution with N < 1.");
  ExpectTextFails("Kolmog(-3)", VDisplay::IllegalParms,
                  "Tried to initialize Kolmog distribution with N < 1.");
}

// ---------------------------------------------------------------- Lilliefors

// The Lilliefors statistic of a normal sample of N, mean and SD estimated.
Real LillieforsStatistic(std::vector<double> X) {
  const double N = static_cast<double>(X.size());
  double Sum = 0, SumSq = 0;
  for (const double V : X) Sum += V;
  const double Mean = Sum / N;
  for (const double V : X) SumSq += (V - Mean) * (V - Mean);
  const double SD = std::sqrt(SumSq / (N - 1));
  std::sort(X.begin(), X.end());
  double D = 0;
  for (std::size_t I = 0; I < X.size(); ++I) {
    const double F = 0.5 * std::erfc(-(X[I] - Mean) / SD / std::sqrt(2.0));
    D = std::max({D, (I + 1) / N - F, F - I / N});
  }
  return D;
}

// A seeded Monte Carlo of the statistic: the share of samples whose D lies
// at or below the family's 0.90, 0.95 and 0.99 quantiles is the
// probability, within four binomial standard errors of NSamples draws.
TEST_F(SamplingFamilies, LillieforsAgreesWithAMonteCarloOfItsStatistic) {
  constexpr int NSamples = 4000;
  std::mt19937 Engine(20261216);
  std::normal_distribution<double> Normal;
  for (const int N : {8, 20, 60}) {
    std::vector<double> Stats;
    for (int S = 0; S < NSamples; ++S) {
      std::vector<double> X(N);
      for (double& V : X) V = Normal(Engine);
      Stats.push_back(LillieforsStatistic(X));
    }
    VCatalogue::LillieforsRV D;
    D.Init(static_cast<std::int16_t>(N));
    for (const double P : {0.90, 0.95, 0.99}) {
      const double Q = static_cast<double>(D.InverseCDF(P));
      const double Share = static_cast<double>(std::count_if(Stats.begin(), Stats.end(),
                                                             [&](double V) { return V <= Q; })) /
                           NSamples;
      EXPECT_NEAR(Share, P, 4 * std::sqrt(P * (1 - P) / NSamples)) << "n = " << N << ", p = " << P;
    }
  }
}

// The approximation is valid in the upper tail only: below it gave a CDF
// near 1 for d < 0 and, for n >= 100, 0.0078 at 0 falling from there (a
// negative density). The CDF is 0 up to where the upper tail begins and
// never decreases.
TEST_F(SamplingFamilies, LillieforsCDFIsZeroBelowItsTailAndNeverFalls) {
  for (const std::int16_t N : {5, 30, 100, 200}) {
    VCatalogue::LillieforsRV D;
    D.Init(N);
    EXPECT_EQ(D.CDF(-0.1L), 0) << N;
    EXPECT_EQ(D.CDF(0), 0) << N;
    Real Last = 0;
    for (int I = 0; I <= 1000; ++I) {
      const Real F = D.CDF(I / 1000.0L);
      EXPECT_GE(F, Last) << "n = " << N << ", d = " << I / 1000.0;
      Last = F;
    }
    EXPECT_GT(Last, 0.999L) << N;
  }
}

// For n > 100 the statistic is scaled by (n/100)^0.49 and n taken as 100.
TEST_F(SamplingFamilies, LillieforsAbove100ScalesTheStatistic) {
  VCatalogue::LillieforsRV Large, Hundred;
  Large.Init(200);
  Hundred.Init(100);
  for (const Real X : {0.05L, 0.07L, 0.1L}) {
    EXPECT_EQ(Large.CDF(X), Hundred.CDF(X * std::pow(2.0L, 0.49L)));
  }
}

// The search moved the sample size down to values its check refuses; its
// transform starts at the check's limit of 5.
TEST_F(SamplingFamilies, LillieforsSearchStaysWithinItsCheck) {
  VCatalogue::LillieforsRV D;
  D.Init(12);
  vsimplex::ParameterSet PS;
  PS.Init("I");
  D.ParmsToList(PS);
  PS.RealList[1] = 0;  // the lowest point of the transform
  PS.ReInit();
  D.ListToParms(PS);
  EXPECT_TRUE(D.Initialized);
  EXPECT_EQ(D.SampleSize, 5);
  EXPECT_EQ(VDisplay::NProblemsFound, 0);
}

// ---------------------------------------------------------------- Geary

// Geary's ratio is asymptotically normal with mean sqrt(2/pi) and standard
// deviation sqrt(1 - 3/pi)/sqrt(n); the family uses them to four digits
// (0.7979, 0.2123), which moves the CDF by at most 2e-4 for n = 20.
TEST_F(SamplingFamilies, Geary) {
  const Real Mean = std::sqrt(2 / std::numbers::pi_v<Real>);
  const Real SD = std::sqrt(1 - 3 / std::numbers::pi_v<Real>) / std::sqrt(20.0L);
  VCatalogue::GearyRV D;
  D.Init(20);
  EXPECT_EQ(D.StringName.str(), "Geary(20)");
  for (const Real X : {0.65L, 0.75L, 0.8L, 0.9L}) {
    const Real Want = 0.5L * std::erfc(-(X - Mean) / SD / std::sqrt(2.0L));
    ExpectClose(D.CDF(X), Want, 0, 3e-4L, "CDF at " + std::to_string(static_cast<double>(X)));
  }
  // The quantile through Abramowitz and Stegun 26.2.23 (4.5e-4 in z).
  ExpectClose(D.InverseCDF(0.9L), Mean + 1.2815515655446004L * SD, 0, 3e-4L, "quantile 0.9");
  EXPECT_EQ(D.LowerBound, 0);
}

// ---------------------------------------------------------------- Beta

TEST_F(SamplingFamilies, Beta) {
  VCatalogue::BetaRV D;
  D.Init(2.5L, 4);
  EXPECT_EQ(D.StringName.str(), "Beta(2.5,4)");
  Tolerances T;
  T.PDFRel = LanczosRel;
  T.CDFAbs = BetaRatioAccuracy;
  // The generic bisection, to the family's 1e-8, on a CDF good to 1e-6.
  T.QuantRel = 0;
  T.QuantAbs = 2e-6L;
  CheckTable(D,
             {{0.05L, 0.34598544428925959L, 0.0072392482405542278L},
              {0.3L, 2.0342672530690695L, 0.3521975859067672L},
              {0.5L, 1.5951334614657471L, 0.73610920775865196L},
              {0.85L, 0.095462800709209761L, 0.99622787017491932L}},
             {{0.05L, 0.11481964193097445L},
              {0.3L, 0.2740342469010002L},
              {0.5L, 0.37213243116760625L},
              {0.9L, 0.63018152509665626L}},
             T);
  ExpectClose(D.Mean(), 0.38461538461538464L, 1e-15L, 0, "mean");
  ExpectClose(D.Variance(), 0.031558185404339252L, 1e-15L, 0, "variance");
  ExpectClose(D.RelSkewness(), 0.30565602486509597L, 1e-14L, 0, "skewness");
  ExpectClose(D.Kurtosis(), 2.4938080495356036L, 1e-14L, 0, "kurtosis");
  const Real Raw[] = {0.38461538461538464L, 0.17948717948717949L, 0.09502262443438915L,
                      0.055013098356751618L};
  for (std::int16_t I = 1; I <= 4; ++I) {
    ExpectClose(D.RawMoment(I), Raw[I - 1], 1e-14L, 0, "raw " + std::to_string(I));
  }
}

// Beyond A + B about 1546 the gamma functions of the textbook raw moments
// overflowed into finite wrong values (mpmath references).
TEST_F(SamplingFamilies, BetaRawMomentsOfLargeShapes) {
  struct Row {
    Real A, B;
    Real Raw[4];
  };
  const Row Rows[] = {
      {1200, 800, {0.6L, 0.36011994002998499L, 0.21621586808993107L, 0.12985905607198556L}},
      {3000, 5000, {0.375L, 0.14065429321334832L, 0.052767331695385118L, 0.019800112093120267L}},
  };
  for (const Row& R : Rows) {
    VCatalogue::BetaRV D;
    D.Init(R.A, R.B);
    for (std::int16_t I = 1; I <= 4; ++I) {
      ExpectClose(D.RawMoment(I), R.Raw[I - 1], 1e-14L, 0, "raw " + std::to_string(I));
    }
  }
  EXPECT_EQ(VDisplay::NProblemsFound, 0);
}

// With B below about 0.3 the upper bound reached 1, where the density is
// outside the support and reported so inside every integral.
TEST_F(SamplingFamilies, BetaUpperBoundStaysBelowOne) {
  VCatalogue::BetaRV D;
  D.Init(0.5L, 0.2L);
  EXPECT_LT(D.UpperBound, 1);
  EXPECT_GT(D.PDF(D.UpperBound), 0);
  EXPECT_EQ(VDisplay::NProblemsFound, 0);
  // SciPy: the CDF at 1 - 1e-6 is only 0.9497, so the bound is far out.
  EXPECT_GT(D.UpperBound, 1 - 1e-6L);
}

// Each bound is the first halving of the distance to 0 (to 1), from 1e-6,
// where the tail holds at most 1e-6: where the tail quantile is nearer than
// 1e-6 it lies between that halving and the one before, else the bound is
// 1e-6 itself (mpmath 1.3, betainc to 50 digits). A small shape puts the
// lower bound about 2000 halvings out. Near 1 the halving stops at the last
// extended value below 1, 1 - 2^-64.
TEST_F(SamplingFamilies, BetaBoundsAreTheHalvingsAtTheTailQuantiles) {
  struct Row {
    Real A, B;
    Real Lower, UpperTail;  // the 1e-6 quantile and 1 minus the 1 - 1e-6 quantile
  };
  const Row Rows[] = {
      {0.01L, 2, 3.6971121232912989386e-601L, 0.014006676921987274926L},
      {2.5L, 4, 0.0013699773397075624312L, 0.018346986220635783954L},
      {0.05L, 0.2L, 6.5612387017375747746e-119L, 2.9143815987035951908e-27L},
      {30, 0.5L, 0.66896319890246461767L, 2.6399006311008684253e-14L},
  };
  const auto ExpectHalvingAt = [](Real Distance, Real Quantile, Real Smallest,
                                  const std::string& At) {
    if (Quantile >= VFloats::NearlyZero) {
      ExpectClose(Distance, VFloats::NearlyZero, 1e-12L, 0, At);
    } else if (Quantile < Smallest) {
      EXPECT_EQ(Distance, Smallest) << At;
    } else {
      EXPECT_LE(Distance, Quantile) << At;
      EXPECT_GT(2 * Distance, Quantile) << At;
    }
  };
  VCatalogue::BetaRV D;
  for (const Row& R : Rows) {
    D.Init(R.A, R.B);
    const std::string At = "Beta(" + std::to_string(static_cast<double>(R.A)) + "," +
                           std::to_string(static_cast<double>(R.B)) + ")";
    ExpectHalvingAt(D.LowerBound, R.Lower, 0, At + " lower");
    ExpectHalvingAt(1 - D.UpperBound, R.UpperTail, std::ldexp(1.0L, -64), At + " upper");
  }
}

TEST_F(SamplingFamilies, BetaRefusesNonPositiveShapes) {
  Console::Capture Out;
  VDisplay::ReportToScreen = true;
  ExpectTextFails("Beta(0,1)", VDisplay::IllegalParms,
                  "Tried to initialize Beta distrib. with A or B <= 0");
  // Held reports (as a search holds them) keep their detail line off the
  // screen too; the end-to-end case numeric_faults shows a user's own
  // Beta(0,1) getting both lines.
  EXPECT_EQ(Out.Output().find("Requested values were 0 and 1"), std::string::npos) << Out.Output();
}

// Both shapes varying: the search moves their sum and A's fraction of it;
// one varying: that one alone.
TEST_F(SamplingFamilies, BetaSearchesTheSumAndTheFraction) {
  VCatalogue::BetaRV D;
  D.Init(3, 1);
  vsimplex::ParameterSet PS;
  PS.Init("RR");
  D.ParmsToList(PS);
  EXPECT_EQ(PS.Untransformed[1], 4);
  EXPECT_EQ(PS.Untransformed[2], 0.75L);
  PS.RealList[1] = std::sqrt(10.0L);  // the sum's square-root transform: sum 10
  PS.ReInit();
  D.ListToParms(PS);
  ExpectClose(D.A, 7.5L, 1e-12L, 0, "A");
  ExpectClose(D.B, 2.5L, 1e-12L, 0, "B");
  PS.Init("FR");
  D.ParmsToList(PS);
  EXPECT_EQ(PS.Untransformed[1], D.B);
  PS.RealList[1] = 2;  // B = 4
  PS.ReInit();
  D.ListToParms(PS);
  ExpectClose(D.A, 7.5L, 1e-12L, 0, "A kept");
  ExpectClose(D.B, 4, 1e-12L, 0, "B");
}

// ---------------------------------------------------------------- checks

TEST_F(SamplingFamilies, ParameterChecksAndCounts) {
  using VDisplay::IllegalParms;
  using VDisplay::WrongNumberParms;
  ExpectTextFails("Chi(0)", IllegalParms, "Tried to initialize Chi distribution with df <= 0.");
  ExpectTextFails("t(0)", IllegalParms,
                  "Tried to initialize t distribution with 0 degrees of freedom.");
  ExpectTextFails("F(0,3)", IllegalParms,
                  "Non-positive degrees of freedom in F distribution:       0.00       3.00");
  ExpectTextFails("NoncentralF(0.5,3,1)", IllegalParms,
                  "Trying to initialize NonCentralF distribution with dfnum=0.5");
  ExpectTextFails("NoncentralF(2,0.5,1)", IllegalParms,
                  "Trying to initialize NonCentralF distribution with dfdenom=0.5");
  ExpectTextFails("NoncentralF(2,3,-1)", IllegalParms,
                  "Trying to initialize NonCentralF distribution with noncentrality parameter=-1");
  ExpectTextFails("rPearson(2)", IllegalParms,
                  "Tried to initialize r distrib. with sample size < 3.");
  ExpectTextFails("StudRng(0,3)", IllegalParms,
                  "Cannot initialize studentized range with df, nsamples = 0, 3");
  ExpectTextFails("StudRng(5,1)", IllegalParms,
                  "Cannot initialize studentized range with df, nsamples = 5, 1");
  ExpectTextFails("Lilliefors(4)", IllegalParms,
                  "Tried to initialize Lilliefors distribution with SampleSize < 5.");
  ExpectTextFails("Geary(0)", IllegalParms,
                  "Tried to initialize Geary distribution with sample size < 1.");
  ExpectTextFails("Chi", WrongNumberParms, "Chi distribution requires 1 parameter.");
  ExpectTextFails("t(1,2)", WrongNumberParms, "t distribution requires 1 parameter.");
  ExpectTextFails("F(1)", WrongNumberParms, "F distribution requires 2 parameters.");
  ExpectTextFails("NoncentralF(1,2)", WrongNumberParms,
                  "NoncentralF distribution requires 3 parameters.");
  ExpectTextFails("rPearson", WrongNumberParms, "rPearson distribution requires 1 parameter.");
  ExpectTextFails("StudRng(3)", WrongNumberParms, "StudRng distribution requires 2 parameters.");
  ExpectTextFails("Kolmog(1,2)", WrongNumberParms, "Kolmog distribution requires 1 parameter.");
  ExpectTextFails("Lilliefors", WrongNumberParms, "Lilliefors distribution requires 1 parameters.");
  ExpectTextFails("Geary", WrongNumberParms, "Geary distribution requires 1 parameter.");
  ExpectTextFails("Beta(1)", WrongNumberParms, "Beta distribution requires 2 parameters.");
}

// The written integer parameters are rounded to the nearest whole number
// (the F takes its degrees of freedom as given).
TEST_F(SamplingFamilies, WrittenIntegersAreRounded) {
  EXPECT_EQ(Make("rPearson(9.6)")->StringName.str(), "rPearson(10)");
  EXPECT_EQ(Make("StudRng(9.6,2.5)")->StringName.str(), "StudRng(10,3)");
  EXPECT_EQ(Make("Kolmog(7.5)")->StringName.str(), "Kolmog(8)");
  EXPECT_EQ(Make("Lilliefors(4.6)")->StringName.str(), "Lilliefors(5)");
  EXPECT_EQ(Make("Geary(2.4)")->StringName.str(), "Geary(2)");
  EXPECT_EQ(Make("F(2.5,7.5)")->StringName.str(), "F(2.5,7.5)");
}

}  // namespace
