// The generic moments, integrals and summary measures. Expected values are
// closed forms: the standard exponential has mean 1, variance 1, third
// central moment 2, fourth central moment 9 (kurtosis 9), median ln 2 and
// quartiles ln(4/3), ln 4; a uniform on [a, b] has mean (a + b)/2 and raw
// second moment (a^2 + ab + b^2)/3.

#include <cmath>

#include "dists/generic_rv.h"
#include "rv_test_support.h"
#include "units/console.h"
#include "units/program_exit.h"

namespace rvtest {
namespace {

class GenericMomentsTest : public RVTest {};

// The exponential moments are checked the same way for each single route.
template <class RVClass>
void ExpectExponentialMoments(RVClass& RV, Real Tol) {
  EXPECT_NEAR(RV.Mean(), 1, Tol);
  EXPECT_NEAR(RV.RawMoment(2), 2, Tol);
  EXPECT_NEAR(RV.Variance(), 1, Tol);
  EXPECT_NEAR(RV.SD(), 1, Tol);
  EXPECT_NEAR(RV.CV(), 1, Tol);
  EXPECT_NEAR(RV.CenMoment(3), 2, Tol);
  EXPECT_NEAR(RV.RawSkewness(), std::cbrt(2.0L), Tol);
  EXPECT_NEAR(RV.RelSkewness(), 2, 5 * Tol);
  EXPECT_NEAR(RV.CenMoment(4), 9, 10 * Tol);
  EXPECT_NEAR(RV.Kurtosis(), 9, 10 * Tol);
  EXPECT_NEAR(RV.Median(), std::log(2.0L), 2e-5);
  EXPECT_NEAR(RV.SIQR(), std::log(3.0L) / 2, 2e-5);
  EXPECT_NEAR(RV.MMMSD(), 1 - std::log(2.0L), 2e-5);
  // PctileSkew(0.9) = (q(0.1) + q(0.9) - 2 ln 2) / (q(0.9) - q(0.1)).
  const Real Q1 = -std::log(0.9L), Q9 = std::log(10.0L);
  EXPECT_NEAR(RV.PctileSkew(0.9L), (Q1 + Q9 - 2 * std::log(2.0L)) / (Q9 - Q1), 2e-5);
  EXPECT_NEAR(RV.PDFBin(1, 0.5), std::exp(-1.0L) - std::exp(-1.5L), 1e-7);
}

TEST_F(GenericMomentsTest, DensityOnlyClassHasTheExponentialMoments) {
  ExpPDFOnly RV;
  ExpectExponentialMoments(RV, 1e-6);
  EXPECT_EQ(NReports(), 0);
}

TEST_F(GenericMomentsTest, DistributionFunctionOnlyClassHasTheExponentialMoments) {
  ExpCDFOnly RV;
  ExpectExponentialMoments(RV, 1e-6);
  EXPECT_EQ(NReports(), 0);
}

TEST_F(GenericMomentsTest, RawMomentByPartsOnAPositiveSupport) {
  UniformCDFOnly RV(2, 5);
  // 2 + integral over [2, 5] of (1 - F) = 2 + 1.5.
  EXPECT_NEAR(RV.RawMoment(1), 3.5, 1e-7);
  EXPECT_NEAR(RV.RawMoment(2), (4 + 10 + 25) / 3.0L, 1e-6);
  // Total probability through the differentiated CDF: the forward difference
  // is 0 at the upper bound, which the trapezoid rule feels as a jump.
  EXPECT_NEAR(RV.RawMoment(0), 1, 1e-6);
}

TEST_F(GenericMomentsTest, RawMomentByPartsOnANegativeSupport) {
  UniformCDFOnly RV(-5, -2);
  EXPECT_NEAR(RV.RawMoment(1), -3.5, 1e-7);
  EXPECT_NEAR(RV.RawMoment(2), (25 + 10 + 4) / 3.0L, 1e-6);
}

TEST_F(GenericMomentsTest, CDFIntegralSplitsAtZero) {
  UniformCDFOnly RV(-1, 3);
  EXPECT_NEAR(RV.Mean(), 1, 1e-7);
  // int_0^3 (1 - F) - int_-1^0 F with F = (x + 1)/4: 9/8 - 1/8.
  EXPECT_NEAR(RV.CDFIntegral(-1, 3, 1), 1, 1e-7);
  EXPECT_NEAR(RV.RawMoment(2), (1 - 3 + 9) / 3.0L, 1e-6);
}

TEST_F(GenericMomentsTest, IntegralsAreTakenOverTheSupportOnly) {
  ExpPDFOnly RV;
  EXPECT_NEAR(RV.IntegralXtoNxPDF(-5, 1, 0), 1 - std::exp(-1.0L), 1e-7);
  EXPECT_NEAR(RV.IntegralXtoNxPDF(-5, 100, 0), 1, 1e-7);
  EXPECT_EQ(RV.IntegralXtoNxPDF(70, 80, 1), 0);
  EXPECT_EQ(RV.IntegralX_MutoNxPDF(70, 80, 1, 2), 0);
  EXPECT_EQ(RV.CDFIntegral(3, 3, 1), 0);
}

TEST_F(GenericMomentsTest, CacheServesRepeatedIntegralsAndHoldsAHundred) {
  ExpPDFOnly RV;
  const Real First = RV.IntegralXtoNxPDF(0, 1, 0);
  const long CallsAfterFirst = RV.PDFCalls;
  EXPECT_EQ(RV.IntegralXtoNxPDF(0, 1, 0), First);
  EXPECT_EQ(RV.PDFCalls, CallsAfterFirst);  // found, not recomputed
  for (int K = 2; K <= 101; ++K) RV.IntegralXtoNxPDF(0, 1 + K / 1000.0L, 0);
  EXPECT_EQ(RV.KnownXtoN.Count, VGenRV::KnownIntCapacity);
  // The 101st distinct integral is computed again, the first is still found.
  long Before = RV.PDFCalls;
  RV.IntegralXtoNxPDF(0, 1 + 101 / 1000.0L, 0);
  EXPECT_GT(RV.PDFCalls, Before);
  Before = RV.PDFCalls;
  RV.IntegralXtoNxPDF(0, 1, 0);
  EXPECT_EQ(RV.PDFCalls, Before);
  RV.KnownNew();
  EXPECT_EQ(RV.KnownXtoN.Count, 0);
  EXPECT_EQ(RV.KnownX_MutoN.Count, 0);
  EXPECT_EQ(RV.KnownCDFIntegral.Count, 0);
}

TEST_F(GenericMomentsTest, CentralIntegralCacheIgnoresMu) {
  ExpPDFOnly RV;
  const Real AboutOne = RV.IntegralX_MutoNxPDF(0, 60, 1, 2);
  EXPECT_NEAR(AboutOne, 1, 1e-6);
  EXPECT_EQ(RV.IntegralX_MutoNxPDF(0, 60, 5, 2), AboutOne);
}

TEST_F(GenericMomentsTest, DiscreteSumsOverTheValuesInRange) {
  ThreeValues RV;
  EXPECT_NEAR(RV.IntegralXtoNxPDF(2, 2, 1), 2.0L / 3, 1e-18);
  EXPECT_NEAR(RV.ConditionalRawMoment(2, 3, 1), 2.5L, 1e-18);
  EXPECT_NEAR(RV.Mean(), 2, 1e-18);
  EXPECT_NEAR(RV.Variance(), 2.0L / 3, 1e-18);
  EXPECT_NEAR(RV.CenMoment(2), 2.0L / 3, 1e-18);
  EXPECT_EQ(RV.IntegralXtoNxPDF(3.5, 9, 1), 0);  // no value at or above 3.5
  EXPECT_EQ(RV.IntegralXtoNxPDF(2.5, 2.4, 0), 0);
  // Sum of x^2 F(x) over the values: 1/3 + 4 (2/3) + 9.
  EXPECT_NEAR(RV.CDFIntegral(1, 3, 2), 1.0L / 3 + 8.0L / 3 + 9, 1e-17);
  EXPECT_NEAR(RV.ConditionalCenMoment(1, 3, 2), 2.0L / 3, 1e-18);
}

TEST_F(GenericMomentsTest, DiscreteProbabilitySumAboveOneIsReported) {
  ThreeValues RV(0.5L);
  EXPECT_NEAR(RV.IntegralXtoNxPDF(1, 3, 0), 1.5L, 1e-18);
  EXPECT_TRUE(Reported("DIntegralXToNxPDF computed probability sum > 1 = 1.5"));
}

TEST_F(GenericMomentsTest, ConditionalMomentsOfAContinuousClass) {
  UniformCDFOnly RV(0, 4);
  EXPECT_NEAR(RV.ConditionalRawMoment(1, 3, 1), 2, 1e-6);
  EXPECT_NEAR(RV.ConditionalCenMoment(1, 3, 2), 1.0L / 3, 1e-6);  // variance of U(1, 3)
  EXPECT_EQ(RV.ConditionalRawMoment(5, 6, 1), 0);                 // no probability there
}

// A class that knows its central moments in closed form only.
class KnownCentral : public GenericRV {
 public:
  KnownCentral(Real c2, Real c3) : C2(c2), C3(c3) {
    DistType = VGenRV::Continuous;
    KnownFn[VGenRV::CenMomentFn] = true;
    KnownFn[VGenRV::MeanFn] = true;
  }
  Real Mean() override { return 0; }
  Real CenMoment(std::int16_t I) override { return I == 2 ? C2 : I == 3 ? C3 : 0; }
  Real InverseCDF(Real P) override { return P < 0.5 ? -1 : 1; }
  Real C2, C3;
};

TEST_F(GenericMomentsTest, RawSkewnessKeepsTheSignOfTheThirdMoment) {
  KnownCentral RV(4, -8);
  EXPECT_NEAR(RV.RawSkewness(), -2, 1e-15);
  EXPECT_NEAR(RV.RelSkewness(), -1, 1e-15);  // -8 / 2^3
  KnownCentral Symmetric(4, 0);
  EXPECT_EQ(Symmetric.RawSkewness(), 0);
}

TEST_F(GenericMomentsTest, ZeroScaleMeasuresReportAndGiveZero) {
  KnownCentral RV(0, 0);
  EXPECT_EQ(RV.Kurtosis(), 0);
  EXPECT_TRUE(Reported("Cannot compute Kurtosis because variance is zero."));
  EXPECT_EQ(RV.RelSkewness(), 0);
  EXPECT_EQ(RV.MMMSD(), 0);
  EXPECT_EQ(RV.CV(), 0);
  EXPECT_TRUE(Reported("Cannot compute CV of distribution with mean = 0."));
  ExpPDFOnly Exp;
  EXPECT_EQ(Exp.PctileSkew(0.5), 0);
  EXPECT_TRUE(Reported("Tried to divide by zero in PctileSkew."));
  KnownCentral Negative(-1, 0);
  EXPECT_EQ(Negative.SD(), 0);
  EXPECT_TRUE(Reported("Found negative variance of -1 when computing SD."));
}

TEST_F(GenericMomentsTest, MomentsFromKnownMeanAndVariance) {
  MeanVar RV;
  EXPECT_EQ(RV.RawMoment(1), 3);
  EXPECT_EQ(RV.RawMoment(2), 11);
}

TEST_F(GenericMomentsTest, CentralMomentsFromKnownRawMoments) {
  // Raw moments of the standard exponential: k!.
  class RawExp : public GenericRV {
   public:
    RawExp() {
      DistType = VGenRV::Continuous;
      KnownFn[VGenRV::RawMomentFn] = true;
    }
    Real RawMoment(std::int16_t I) override { return std::tgamma(I + 1.0L); }
  } RV;
  EXPECT_NEAR(RV.CenMoment(2), 1, 1e-15);
  EXPECT_NEAR(RV.CenMoment(3), 2, 1e-15);
  EXPECT_NEAR(RV.CenMoment(4), 9, 1e-14);
  EXPECT_NEAR(RV.RawSkewness(), std::cbrt(2.0L), 1e-15);
}

TEST_F(GenericMomentsTest, MomentWithoutAnyRouteStopsTheProgram) {
  GenericRV RV;
  RV.DistType = VGenRV::Continuous;
  RV.StringName = "Bare";
  Console::Capture Screen;
  int Code = -1;
  try {
    RV.RawMoment(3);
  } catch (const ogivex::ProgramExit& Exit) {
    Code = Exit.Code;
  }
  EXPECT_EQ(Code, 1);
  EXPECT_NE(Screen.Output().find("Unable to compute GenericRV.RawMoment 3 for Bare"),
            std::string::npos);
}

TEST_F(GenericMomentsTest, MixedClassIntegralsFallBackOrGiveUnknown) {
  class MixedUniform : public UniformCDFOnly {
   public:
    MixedUniform() : UniformCDFOnly(0, 2) {
      DistType = VGenRV::Mixed;
      KnownFn[VGenRV::PDFFn] = true;
    }
    Real PDF(Real X) override { return (X < 0 || X > 2) ? 0 : 0.5L; }
  } RV;
  EXPECT_NEAR(RV.IntegralXtoNxPDF(0.5, 1.5, 0), 0.5, 1e-18);
  EXPECT_TRUE(Reported("Cannot compute IntegralXToNxPDF for a Mixed RV."));
  EXPECT_EQ(RV.Mean(), VFloats::Unknown);
  EXPECT_EQ(RV.IntegralX_MutoNxPDF(0, 2, 1, 2), VFloats::Unknown);
  EXPECT_TRUE(Reported("Cannot compute IntegralX_muToNxPDF for a Mixed RV."));
}

TEST_F(GenericMomentsTest, SummaryMeasuresResetTheProblemCode) {
  ExpPDFOnly RV;
  VDisplay::UCDResult = VDisplay::PrecisionProblem;
  RV.Mean();
  EXPECT_EQ(VDisplay::UCDResult, VDisplay::OK);
  VDisplay::UCDResult = VDisplay::PrecisionProblem;
  RV.Median();
  EXPECT_EQ(VDisplay::UCDResult, VDisplay::OK);
}

}  // namespace
}  // namespace rvtest
