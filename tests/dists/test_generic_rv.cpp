// The generic basic functions of GenericRV, exercised through test classes
// that supply one route only. Expected values are closed forms of the
// standard exponential (CDF 1 - e^-x, quantile -ln(1 - p), MGF 1/(1 - t),
// hazard 1) and of a uniform distribution, computed by hand.

#include <cmath>
#include <functional>
#include <string>

#include "dists/generic_rv.h"
#include "rv_test_support.h"
#include "units/console.h"
#include "units/program_exit.h"

namespace rvtest {
namespace {

using VGenRV::GenericRV;

// Tests run on the RVTest fixture and use its report helpers (Reported, NReports, ClearReports) to
// check which problems each call raised.
class GenericRVTest : public RVTest {};

// On a bare object only the two integral-of-x^n-times-density entries of KnownFn are true and
// every other function type is false, so each derived class must mark the routes it supplies, as
// the test classes do in their constructors.
TEST_F(GenericRVTest, NewObjectHasTheDocumentedDefaults) {
  GenericRV RV;
  EXPECT_EQ(RV.DistType, VGenRV::Discrete);
  EXPECT_EQ(RV.StringName.str(), "Generic");
  EXPECT_TRUE(RV.DepthDestruct);
  EXPECT_TRUE(RV.DepthNew);
  EXPECT_FALSE(RV.Initialized);
  EXPECT_EQ(RV.IntMinSteps, 5);
  EXPECT_EQ(RV.DefaultBinType, 3);
  EXPECT_EQ(RV.DefaultTargetNBins, 6);
  EXPECT_EQ(RV.PDFDx, 1e-8L);
  EXPECT_EQ(RV.InversePrecisP, 1e-7L);
  EXPECT_EQ(RV.InversePrecisX, 1e-5L);
  EXPECT_EQ(RV.IntegralPrecisAbs, VFuncObj::IntegralPrecision);
  EXPECT_EQ(RV.MyStartStepSize, vsimplex::GlobalStepSize);
  EXPECT_EQ(RV.MyMinStepSize, vsimplex::GlobalMinStepSize);
  EXPECT_EQ(RV.MyMaxSearches, vsimplex::SimplexMaxIteration);
  for (int F = VGenRV::FirstFunction; F <= VGenRV::LastFunction; ++F) {
    const bool Expected = F == VGenRV::IntegralXtoNxPDFFn || F == VGenRV::IntegralX_MutoNxPDFFn;
    EXPECT_EQ(RV.KnownFn[F], Expected) << "function type " << F;
  }
}

// The precision is taken from VGenRV::InversePrecisionX when the object is built, so setting the
// global to 1e-9 afterwards leaves Later at 1e-3.
TEST_F(GenericRVTest, SettingsAreCopiedAtConstructionOnly) {
  VGenRV::InversePrecisionX = 1e-3L;
  GenericRV Later;
  VGenRV::InversePrecisionX = 1e-9L;
  EXPECT_EQ(Later.InversePrecisX, 1e-3L);
}

// The expected values are those of the standard exponential: CDF(1) = 1 - e^-1 ≈ 0.632,
// InverseCDF(0.5) = ln 2 ≈ 0.693, hazard 1 everywhere, MGF(0.5) = 1/(1 - 0.5) = 2. None of these
// generic routes may raise a report.
TEST_F(GenericRVTest, DensityOnlyClassGetsCDFQuantilesAndHazard) {
  ExpPDFOnly RV;
  for (const Real X : {0.1L, 0.5L, 1.0L, 2.0L, 5.0L}) {
    EXPECT_NEAR(RV.CDF(X), 1 - std::exp(-X), 1e-7) << X;
  }
  for (const Real P : {0.05L, 0.25L, 0.5L, 0.9L, 0.99L}) {
    EXPECT_NEAR(RV.InverseCDF(P), -std::log(1 - P), 2e-5) << P;
  }
  EXPECT_NEAR(RV.Hazard(1.5), 1, 1e-5);
  EXPECT_NEAR(RV.MGF(0.5), 2, 1e-6);
  EXPECT_EQ(NReports(), 0);
}

// The median is the quantile at 0.5, ln 2 ≈ 0.693, and InverseCDF(0.75) = -ln(0.25) = ln 4 ≈
// 1.386.
TEST_F(GenericRVTest, DistributionFunctionOnlyClassGetsDensityAndQuantiles) {
  ExpCDFOnly RV;
  for (const Real X : {0.1L, 1.0L, 3.0L}) EXPECT_NEAR(RV.PDF(X), std::exp(-X), 1e-7) << X;
  EXPECT_NEAR(RV.InverseCDF(0.75), std::log(4.0L), 1e-5);
  EXPECT_NEAR(RV.Median(), std::log(2.0L), 1e-5);
}

// A fixed draw of 0.75 gives InverseCDF(0.75) to within 1e-15, so the draw is plain inversion. The
// generic CDF, by contrast, does not invert a quantile function: it reports and returns 0.
TEST_F(GenericRVTest, QuantileOnlyClassDrawsByInversionButHasNoGenericCDF) {
  ExpInverseOnly RV;
  {
    UseFixedRNG Fixed(0.75L);
    EXPECT_NEAR(RV.Random(), std::log(4.0L), 1e-15);
  }
  EXPECT_EQ(RV.CDF(1), 0);
  EXPECT_TRUE(Reported("CCDF needs PDF or InverseCDF."));
}

// With a density only, the draw is found by bisecting the integrated CDF, so it is only as close
// to ln 2 as the inverse precisions allow, hence the 2e-5 tolerance.
TEST_F(GenericRVTest, DensityOnlyClassDrawsByBisection) {
  ExpPDFOnly RV;
  UseFixedRNG Fixed(0.5L);
  EXPECT_NEAR(RV.Random(), std::log(2.0L), 2e-5);
}

// ExpPDFOnly lives on [0, 60]. At and beyond those bounds the CDF must be exactly 0 or 1, not an
// integral that merely comes close.
TEST_F(GenericRVTest, CDFAndPDFAreExactAtAndBeyondTheBounds) {
  ExpPDFOnly Density;
  EXPECT_EQ(Density.CDF(0), 0);
  EXPECT_EQ(Density.CDF(60), 1);
  EXPECT_EQ(Density.CDF(-3), 0);
  ExpCDFOnly Distribution;
  // The forward difference just below the upper bound would not be 0.
  EXPECT_EQ(Distribution.PDF(60.0000001L), 0);
  // Just below 0 the forward difference would reach into the support and come out positive; the
  // density there must still be exactly 0.
  EXPECT_EQ(Distribution.PDF(-1e-9L), 0);
}

// A continuous object with no known function has no route to any of the four. Each call returns 0
// and leaves a report naming the routes it would accept. All four calls run while the array is
// built, before any check.
TEST_F(GenericRVTest, NoRouteReportsAndReturnsZero) {
  GenericRV RV;
  RV.DistType = VGenRV::Continuous;
  RV.UpperBound = 1;
  struct Case {
    Real Result;
    const char* Message;
  };
  const Case Cases[] = {
      {RV.Random(), "CRandom needs InverseCDF, CDF, or PDF."},
      {RV.PDF(0.5), "CPDF needs CDF or InverseCDF."},
      {RV.CDF(0.5), "CCDF needs PDF or InverseCDF."},
      {RV.InverseCDF(0.5), "CInverseCDF needs PDF or CDF."},
  };
  for (const Case& C : Cases) {
    EXPECT_EQ(C.Result, 0) << C.Message;
    EXPECT_TRUE(Reported(C.Message)) << C.Message;
  }
  // A Mixed object is refused by all five functions, MGF included, with one report per call.
  RV.DistType = VGenRV::Mixed;
  RV.Random();
  RV.PDF(0.5);
  RV.CDF(0.5);
  RV.MGF(0.5);
  RV.InverseCDF(0.5);
  for (const char* Message :
       {"Cannot compute Random for a Mixed RV.", "Cannot compute PDF for a Mixed RV.",
        "Cannot compute CDF for a Mixed RV.", "Cannot compute MGF for a Mixed RV.",
        "Cannot compute InverseCDF for a Mixed RV."}) {
    EXPECT_TRUE(Reported(Message)) << Message;
  }
}

// Bisection on [0, 1] stops once the bracket is narrower than InversePrecisX = 1e-5. 2^-16 ≈
// 1.5e-5 is still too wide, while 2^-17 ≈ 7.6e-6 is not, so 17 midpoints are needed, on top of the
// two CDF calls made before halving begins.
TEST_F(GenericRVTest, BisectionOnTheUnitIntervalTakesSeventeenHalvings) {
  UniformCDFOnly RV(0, 1);
  const Real X = RV.InverseCDF(0.3L);
  EXPECT_EQ(RV.CDFCalls, 2 + 17);
  EXPECT_NEAR(X, 0.3L, 1e-5);
}

// The first midpoint, 0.5, has CDF exactly 0.5, so the search returns it after one halving: three
// calls in all.
TEST_F(GenericRVTest, ExactHitEndsTheBisectionAtThatPoint) {
  UniformCDFOnly RV(0, 1);
  EXPECT_EQ(RV.InverseCDF(0.5L), 0.5L);
  EXPECT_EQ(RV.CDFCalls, 2 + 1);
}

// A distribution function with an atom at each end of [0, 1].
class Atoms : public UniformCDFOnly {
 public:
  Atoms() : UniformCDFOnly(0, 1) { StringName = "Atoms"; }
  // The CDF jumps to 0.2 at 0 and from 0.8 to 1 at 1, so no point inside the range has a CDF below
  // 0.2 or above 0.8.
  Real CDF(Real X) override { return X < 0 ? 0 : X >= 1 ? 1 : 0.2L + 0.6L * X; }
};

// P = 0.1 is below the 0.2 already reached at the lower bound, so the quantile is that bound, 0,
// and the report names the object as StringName gives it.
TEST_F(GenericRVTest, QuantileOutsideTheAttainableRangeReturnsTheBound) {
  Atoms RV;
  EXPECT_EQ(RV.InverseCDF(0.1L), 0);
  EXPECT_TRUE(Reported("Atoms.InverseCDF unable to achieve desired low P."));
  // CDF(UpperBound) is 1 here, so use a class whose top falls short.
  class ShortTop : public UniformCDFOnly {
   public:
    ShortTop() : UniformCDFOnly(0, 1) { StringName = "ShortTop"; }
    // This CDF reaches only 0.8 at the upper bound 1, so P = 0.9 is out of reach from above.
    Real CDF(Real X) override { return X <= 0 ? 0 : 0.8L * std::fmin(X, 1); }
  } Short;
  EXPECT_EQ(Short.InverseCDF(0.9L), 1);
  EXPECT_TRUE(Reported("ShortTop.InverseCDF unable to achieve desired hi P."));
}

// With InversePrecisX at 0, the bracket around the jump shrinks to neighbouring floating-point
// numbers and never meets the precision. The search is therefore cut off at MaxInverseTries
// halvings. It leaves five report lines: a warning with the name and P first, the bracket width
// second, and FLo fifth.
TEST_F(GenericRVTest, BisectionThatCannotConvergeStopsAndReportsFiveLines) {
  // A step of the CDF from 0.2 to 0.8 at 0.5: no point has CDF 0.5, and a
  // precision of 0 is narrower than any bracket of floating-point numbers.
  class Step : public UniformCDFOnly {
   public:
    Step() : UniformCDFOnly(0, 1) { StringName = "Step"; }
    Real CDF(Real X) override {
      ++CDFCalls;
      return X <= 0 ? 0 : X >= 1 ? 1 : X < 0.5L ? 0.2L : 0.8L;
    }
  } RV;
  RV.InversePrecisX = 0;
  const Real X = RV.InverseCDF(0.5L);
  EXPECT_NEAR(X, 0.5L, 1e-15);
  EXPECT_EQ(RV.CDFCalls, 2 + VGenRV::MaxInverseTries + 1);
  EXPECT_EQ(NReports(), 5);
  EXPECT_EQ(VDisplay::ProblemString[1], "  Warning: Step.InverseCDF(0.5) did not converge.");
  EXPECT_EQ(VDisplay::ProblemString[2].rfind(" AboveX-BelowX = ", 0), 0u);
  EXPECT_EQ(VDisplay::ProblemString[5].rfind("  FLo   =", 0), 0u);
}

// CDF(60) is 1, so the hazard's denominator 1 - CDF is 0: the result is 0 with UCDResult
// Undefined. The next call sets UCDResult back to OK, so it reflects only the latest call.
TEST_F(GenericRVTest, HazardWhereTheCDFIsOneIsZeroAndUndefined) {
  ExpCDFOnly RV;
  EXPECT_EQ(RV.Hazard(60), 0);
  EXPECT_EQ(VDisplay::UCDResult, VDisplay::Undefined);
  EXPECT_NEAR(RV.Hazard(2), 1, 1e-6);
  EXPECT_EQ(VDisplay::UCDResult, VDisplay::OK);
}

// The CDF has no route and fails with NotImplemented; the hazard passes that result on and returns
// 0.
TEST_F(GenericRVTest, HazardIsZeroWhenTheCDFReportsAProblem) {
  GenericRV RV;
  RV.DistType = VGenRV::Continuous;
  RV.UpperBound = 1;
  EXPECT_EQ(RV.Hazard(0.5), 0);
  EXPECT_EQ(VDisplay::UCDResult, VDisplay::NotImplemented);
}

// The MGF check shows values 1, 2, 3 with mass 1/3 each. CDF(2.5) counts 1 and 2, giving 2/3.
// InverseCDF(0.5) is 2 because 1/3 < 0.5 ≤ 2/3, and a draw of 0.4 lands on 2 the same way.
TEST_F(GenericRVTest, DiscreteRoutesSumOverTheValues) {
  ThreeValues RV;
  EXPECT_NEAR(RV.CDF(2), 2.0L / 3, 1e-18);
  EXPECT_NEAR(RV.CDF(2.5), 2.0L / 3, 1e-18);
  EXPECT_NEAR(RV.CDF(10), 1, 1e-18);  // the walk stops at the last value
  EXPECT_EQ(RV.CDF(0), 0);
  EXPECT_EQ(RV.InverseCDF(0.5), 2);
  EXPECT_EQ(RV.InverseCDF(1), 3);
  EXPECT_NEAR(RV.MGF(1), (std::exp(1.0L) + std::exp(2.0L) + std::exp(3.0L)) / 3, 1e-15);
  UseFixedRNG Fixed(0.4L);
  EXPECT_EQ(RV.Random(), 2);
}

// A draw of 0.95 exceeds every cumulative sum (0.3, 0.6, 0.9), so both the draw and the quantile
// end at the last value, 3.
TEST_F(GenericRVTest, DiscreteRandomAboveTheTotalProbabilityReturnsTheLastValue) {
  ThreeValues RV(0.3L);  // the masses add up to 0.9
  UseFixedRNG Fixed(0.95L);
  EXPECT_EQ(RV.Random(), 3);
  EXPECT_EQ(RV.InverseCDF(0.95L), 3);
}

TEST_F(GenericRVTest, DiscreteDensityFromTheCDFIsTheMassAtX) {
  class StepCDF : public ThreeValues {
   public:
    StepCDF() {
      KnownFn[VGenRV::PDFFn] = false;
      KnownFn[VGenRV::CDFFn] = true;
    }
    Real PDF(Real X) override { return GenericRV::PDF(X); }
    Real CDF(Real X) override { return X < 1 ? 0 : X < 2 ? 0.2L : X < 3 ? 0.7L : 1; }
  } RV;
  EXPECT_NEAR(RV.PDF(2), 0.5L, 1e-18);
  EXPECT_NEAR(RV.PDF(1), 0.2L, 1e-18);
  EXPECT_EQ(RV.PDF(4), 0);  // outside the bounds
}

// Both bounds count as legal. NearestLegal clamps to [0, 60] and leaves inside values untouched.
TEST_F(GenericRVTest, LegalValueAndNearestLegal) {
  ExpPDFOnly RV;
  EXPECT_TRUE(RV.LegalValue(0));
  EXPECT_TRUE(RV.LegalValue(60));
  EXPECT_FALSE(RV.LegalValue(60.5));
  EXPECT_EQ(RV.NearestLegal(-2), 0);
  EXPECT_EQ(RV.NearestLegal(75), 60);
  EXPECT_EQ(RV.NearestLegal(3), 3);
  EXPECT_EQ(RV.Minimum(), 0);
  EXPECT_EQ(RV.Maximum(), 60);
}

// A bare GenericRV is discrete. Without an override, these three calls end the program by throwing
// ProgramExit with code 1. The message must reach the console at once even while reports are held
// and HiddenSilent is set.
TEST_F(GenericRVTest, OperationsEveryDiscreteClassMustSupplyStopTheProgram) {
  GenericRV RV;  // discrete until a class says otherwise
  RV.StringName = "Bare";
  struct Case {
    std::function<void()> Call;
    const char* Message;
  };
  const Case Cases[] = {
      {[&] { RV.LegalValue(1); }, "Function GenericRV.LegalValue not defined."},
      {[&] { RV.IthValue(1); }, "Function GenericRV.IthValue not defined."},
      {[&] { RV.IthParm(1); }, "ithParm function not implemented for Bare distributions."},
  };
  for (const Case& C : Cases) {
    // Reports are held, and a silent search may be running: the stop must
    // still print its message at once.
    VDisplay::HoldProblemReports = true;
    VDisplay::HiddenSilent = true;
    Console::Capture Screen;
    int Code = -1;
    try {
      C.Call();
    } catch (const ogivex::ProgramExit& Exit) {
      Code = Exit.Code;
    }
    EXPECT_EQ(Code, 1) << C.Message;
    EXPECT_NE(Screen.Output().find(std::string("Warning:  ") + C.Message), std::string::npos)
        << Screen.Output();
  }
}

// Unlike LegalValue, NearestLegal only reports and returns X unchanged, so the caller carries on.
TEST_F(GenericRVTest, NearestLegalOfADiscreteClassWithoutOverrideReportsAndKeepsX) {
  GenericRV RV;
  EXPECT_EQ(RV.NearestLegal(2.5), 2.5);
  EXPECT_TRUE(Reported("Function GenericRV.NearestLegal not defined."));
}

// Reports are cleared between calls so that each Reported check sees only the message of the call
// before it. ResetParm reports the same text as ListToParms.
TEST_F(GenericRVTest, ParameterHandlingWithoutOverrideReports) {
  GenericRV RV;
  vsimplex::ParameterSet PS;
  RV.ParmsToList(PS);
  EXPECT_TRUE(Reported("Cannot report parameters for requested distrib."));
  ClearReports();
  RV.ListToParms(PS);
  EXPECT_TRUE(Reported("Cannot set parameters for requested distrib."));
  ClearReports();
  RV.ResetParm(1, 2);
  EXPECT_TRUE(Reported("Cannot set parameters for requested distrib."));
}

// For ExpPDFOnly, Top is InverseCDF(0.99) = ln 100 ≈ 4.605. For the uniform, 0.01 and 0.99 each
// lie within a tenth of the range, about 0.098, of a bound, so both ends snap to 0 and 1.
TEST_F(GenericRVTest, SetBoundsMovesAnEndOntoANearbyBound) {
  ExpPDFOnly RV;
  Real Bot = 0, Top = 0;
  RV.SetBounds(Bot, Top);
  // InverseCDF(0.01) = 0.01005 lies within a tenth of the range of 0.
  EXPECT_EQ(Bot, 0);
  EXPECT_NEAR(Top, std::log(100.0L), 2e-5);
  UniformCDFOnly U(0, 1);
  U.SetBounds(Bot, Top);
  EXPECT_EQ(Bot, 0);
  EXPECT_EQ(Top, 1);
}

// Theta starts at 0.01 and grows by a factor of 1.5 per step. 0.01 * 1.5^12 ≈ 1.30 lies past 1,
// where 1/(1 - t) has no finite value, so step 12 is the first to reach 50. Bot mirrors Top.
TEST_F(GenericRVTest, SetMGFBoundsGrowsThetaUntilTheMGFReachesFifty) {
  ExpPDFOnly RV;
  Real Bot = 0, Top = 0;
  RV.SetMGFBounds(Bot, Top);
  // MGF(0.01 * 1.5^11 = 0.865) is about 7.4; MGF(0.01 * 1.5^12) is huge.
  EXPECT_NEAR(Top, 0.01L * std::pow(1.5L, 12), 1e-15);
  EXPECT_EQ(Bot, -Top);
}

// For t > 0, e^(tx) < 1 on [-10, -1], so the MGF stays below 1. Growth therefore ends after
// MaxMGFBoundSteps steps, with a single report.
TEST_F(GenericRVTest, SetMGFBoundsEndsForAnMGFThatNeverReachesFifty) {
  // Uniform density on [-10, -1]: no positive values, so the MGF falls as
  // Theta grows.
  class NegativeUniform : public GenericRV {
   public:
    NegativeUniform() {
      DistType = VGenRV::Continuous;
      KnownFn[VGenRV::PDFFn] = true;
      LowerBound = -10;
      UpperBound = -1;
    }
    Real PDF(Real X) override { return (X < LowerBound || X > UpperBound) ? 0 : 1.0L / 9; }
  } RV;
  Real Bot = 0, Top = 0;
  RV.SetMGFBounds(Bot, Top);
  EXPECT_NEAR(Top, 0.01L * std::pow(1.5L, VGenRV::MaxMGFBoundSteps), Top * 1e-15);
  EXPECT_EQ(Bot, -Top);
  EXPECT_EQ(NReports(), 1);
  EXPECT_EQ(VDisplay::ProblemString[1].rfind("SetMGFBounds: MGF stays below 50", 0), 0u);
}

// A one-parameter class that builds its name lazily, as catalogue classes do.
class Named : public GenericRV {
 public:
  Named() {
    DistType = VGenRV::Continuous;
    StringName = "Named";
    MyParmStore.Init("R");
  }
  // A rejected value returns before NameStale, so the old A and its name both survive.
  void Init(Real NewA) {
    KnownNew();
    Initialized = false;
    if (NewA < 0) return;
    A = NewA;
    NameStale();
    Initialized = true;
  }
  std::string BuildStringName() const override {
    ++Builds;
    return "Named(" + UDat2Str::RealToStr(A) + ")";
  }
  void ParmsToList(vsimplex::ParameterSet& PS) override {
    if (PS.ParmVaries()) PS.RealToList(A);
  }
  void ListToParms(vsimplex::ParameterSet& PS) override {
    Real NewA = A;
    if (PS.ParmVaries()) NewA = PS.ListToReal();
    Init(NewA);
  }
  Real A = 0;
  // Counts calls to BuildStringName; it is mutable because that method is const.
  mutable int Builds = 0;
};

// Two accepted Inits only mark the name stale, with no build yet. The first read builds once from
// A = 2.5, and concatenation reads the same text without building again. The rejected Init(-1)
// marks nothing, so Builds stays 1.
TEST_F(GenericRVTest, LazyNameReadsAsAnImmediateRebuildWould) {
  Named RV;
  RV.Init(1.5);
  RV.Init(2.5);
  EXPECT_EQ(RV.Builds, 0);
  EXPECT_EQ(RV.StringName.str(), "Named(2.5)");
  EXPECT_EQ("[" + RV.StringName + "]", "[Named(2.5)]");
  RV.Init(-1);  // rejected: the old parameters and their name stay
  EXPECT_EQ(RV.StringName.str(), "Named(2.5)");
  EXPECT_EQ(RV.Builds, 1);
}

// Although NameBuilding is turned back on, the name read afterwards belongs to 1.5, not 7.
TEST_F(GenericRVTest, LazyNameKeepsTheLastBuiltTextWhenNameBuildingIsOff) {
  Named RV;
  RV.Init(1.5);  // renaming pending
  VGenRV::NameBuilding = false;
  RV.Init(7);
  VGenRV::NameBuilding = true;
  EXPECT_EQ(RV.StringName.str(), "Named(1.5)");
}

// After PushParms and a new Init, PopParms brings A back to the pushed 4.
TEST_F(GenericRVTest, PushAndPopRestoreTheParameters) {
  Named RV;
  RV.Init(4);
  RV.PushParms();
  RV.Init(9);
  RV.PopParms();
  EXPECT_EQ(RV.A, 4);
}

}  // namespace
}  // namespace rvtest
