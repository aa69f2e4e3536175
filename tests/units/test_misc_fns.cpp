// Reference values were computed with mpmath 1.3 at 30 significant digits
// (gamma, loggamma, beta, gammainc(regularized), betainc(regularized),
// besseli, besselj, binomial), unless a comment gives a hand calculation.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>

#include "stop_capture.h"
#include "units/console.h"
#include "units/display.h"
#include "units/misc_fns.h"
#include "units/number_format.h"

using namespace vmiscfns;
using VFloats::LargestPos;

namespace {

constexpr Real Pi = std::numbers::pi_v<Real>;

// Runs Body with the console captured and problem reports printed, and
// returns what was written.
template <class Fn>
std::string Captured(Fn Body, const std::string& Input = {}) {
  Console::Capture Cap(Input);
  VDisplay::HoldProblemReports = false;
  VDisplay::HiddenSilent = false;
  VDisplay::ReportToScreen = true;
  VDisplay::UCDResult = VDisplay::OK;
  Body();
  return Cap.Output();
}

// Runs Body, which must stop the program, and returns its exit code and output.
template <class Fn>
std::pair<int, std::string> Stopped(Fn Body) {
  VDisplay::HoldProblemReports = false;
  VDisplay::HiddenSilent = false;
  return stoptest::Stopped(Body);
}

bool Contains(const std::string& Text, const std::string& Part) {
  return Text.find(Part) != std::string::npos;
}

}  // namespace

TEST(MiscFns, GammaAndLnGammaAgreeWithReferenceValues) {
  struct Case {
    Real Z, Gamma, LnGamma;
  };
  const Case Cases[] = {
      {0.1L, 9.513507698668731836292L, 2.25271265173420595987L},
      {0.5L, 1.772453850905516027298L, 0.5723649429247000870717L},
      {1, 1, 0},
      {2.5L, 1.329340388179137020474L, 0.2846828704729191596325L},
      {5, 24, 3.178053830347945619647L},
      {10.5L, 1133278.388948785567335L, 13.94062521940376363316L},
      {30, 8.841761993739701954544e+30L, 71.25703896716800901007L},
      {100, 9.33262154439441526817e+155L, 359.134205369575398776L},
  };
  // The six-term Lanczos series is good to about 2e-10 relative.
  for (const Case& C : Cases) {
    EXPECT_NEAR(GammaFn(C.Z), C.Gamma, 1e-9L * C.Gamma) << "Z = " << static_cast<double>(C.Z);
    EXPECT_NEAR(LnGammaFn(C.Z), C.LnGamma, 1e-9L) << "Z = " << static_cast<double>(C.Z);
  }
  EXPECT_NEAR(LnGammaFn(1000.5L), 5908.674175848677488684L, 1e-8L);
}

TEST(MiscFns, BetaFnAgreesWithReferenceValues) {
  EXPECT_NEAR(BetaFn(2.5L, 3.5L), 0.03681553890925538951323L, 1e-10L);
  EXPECT_NEAR(BetaFn(0.5L, 0.5L), Pi, 1e-9L);
  EXPECT_NEAR(BetaFn(10, 20), 4.992508740634677666162e-9L, 1e-9L * 4.99e-9L);
}

TEST(MiscFns, PowerOfCoversSignsZerosAndRange) {
  struct Case {
    Real Base, Power, Expected;
  };
  const Case Cases[] = {
      {0, 0, 1},
      {0, -2, 0},
      {-2, 3, -8},
      {-2, 2, 4},
      {-2, -3, -0.125L},
      {2, 10, 1024},
      {9, 0.5L, 3},
      {-1, -7, -1},
      {1, 1e30L, 1},
      // Parity of a power far beyond any integer type is read from the real
      // value: 2^63 + 1 is odd, 1e30 even.
      {-1, 9223372036854775809.0L, -1},
      {-1, 1e30L, 1},
  };
  for (const Case& C : Cases) {
    EXPECT_NEAR(PowerOf(C.Base, C.Power), C.Expected, 1e-15L)
        << static_cast<double>(C.Base) << "^" << static_cast<double>(C.Power);
  }
}

// The fast power of the distribution functions against mpmath (40 digits)
// at bases that are exact binary fractions: its error grows with |P ln Y|,
// a few units of the last place of extended precision (1.1e-19) per unit.
TEST(MiscFns, PowerOfPositiveIsAccurateToTheLastFewPlaces) {
  struct Case {
    Real Base, Power, Expected;
  };
  const Case Cases[] = {
      {0.375L, 2.7L, 0.0707757406538120112097688L},
      {3.25L, 0.4L, 1.602335093165694468779938L},
      {1.5L, 500, 1.110783775946594153003089e+88L},
      {0.015625L, -1.3L, 222.8609442038077796188851L},
      {7, -0.51L, 0.3706807214349604901524562L},
      {0.00000762939453125L, 0.05L, 0.5547847360339225042446892L},
  };
  for (const Case& C : Cases) {
    const Real Size = std::fabs(C.Power * std::log(C.Base)) + 1;
    EXPECT_NEAR(PowerOfPositive(C.Base, C.Power) / C.Expected, 1, 4 * Size * 1.0842e-19L)
        << static_cast<double>(C.Base) << "^" << static_cast<double>(C.Power);
  }
  // Where exp(P ln Y) has no value, the library's special cases hold.
  EXPECT_EQ(PowerOfPositive(0, 2.5L), 0);
  EXPECT_EQ(PowerOfPositive(0, 0), 1);
  EXPECT_EQ(PowerOfPositive(-2, 3), -8);
  EXPECT_EQ(PowerOfPositive(std::numeric_limits<Real>::infinity(), 0), 1);
}

TEST(MiscFns, PowerOfReportsOverflowAndUnderflow) {
  Real Result = -1;
  std::string Out = Captured([&] { Result = PowerOf(10, 5000); });
  EXPECT_EQ(Result, LargestPos);
  EXPECT_EQ(VDisplay::UCDResult, VDisplay::PrecisionProblem);
  EXPECT_TRUE(Contains(Out, "PowerOf overflow with Base, Power = 10 5000")) << Out;

  Out = Captured([&] { Result = PowerOf(0.1L, 5000); });
  EXPECT_EQ(Result, 0);
  EXPECT_EQ(VDisplay::UCDResult, VDisplay::PrecisionProblem);
  EXPECT_TRUE(Contains(Out, "PowerOf underflow with Base, Power = ")) << Out;

  // An infinite base (a fitted scale that ran off) is named in words.
  Out = Captured([&] { Result = PowerOf(std::numeric_limits<Real>::infinity(), 0.25L); });
  EXPECT_EQ(Result, LargestPos);
  EXPECT_TRUE(Contains(Out, "PowerOf overflow with Base, Power = infinity 0.25")) << Out;

  // A negative base with a huge odd or even power overflows regardless of sign.
  Captured([&] { Result = PowerOf(-10, 5001); });
  EXPECT_EQ(Result, LargestPos);
  Captured([&] { Result = PowerOf(-10, -5001); });
  EXPECT_EQ(Result, 0);
}

TEST(MiscFns, PowerOfStopsOnNegativeBaseWithFractionalPower) {
  auto [Code, Out] = Stopped([] { PowerOf(-2, 0.5L); });
  EXPECT_EQ(Code, 1);
  EXPECT_TRUE(Contains(Out, "PowerOf invalid arguments with Base, Power = -2 0.5")) << Out;
}

TEST(MiscFns, KivAExpReachesBeyondTheRangeOfExp) {
  // 1e-4000 * e^12000 and 3 * e^11000 (the latter is still within exp's range).
  EXPECT_NEAR(KivAExp(1e-4000L, 12000) / 3.418084847210553614682e+1211L, 1, 1e-12L);
  EXPECT_NEAR(KivAExp(3, 11000) / 5.205017457833215528915e+4777L, 1, 1e-12L);
  EXPECT_NEAR(KivAExp(2, 0), 2, 1e-18L);
}

TEST(MiscFns, BinomialCoefficients) {
  struct Case {
    std::int16_t N, K;
    Real Expected;
  };
  const Case Cases[] = {{5, 7, 0},
                        {6, 6, 1},
                        {10, 3, 120},
                        {10, 7, 120},
                        {10, 0, 1},
                        {30, 7, 2035800},
                        {60, 30, 118264581564861424.0L}};
  for (const Case& C : Cases) {
    EXPECT_NEAR(NChooseK(C.N, C.K), C.Expected, 1e-15L * C.Expected + 1e-15L)
        << C.N << " choose " << C.K;
  }
  EXPECT_EQ(LnNChooseK(10, 10), 0);
  EXPECT_EQ(LnNChooseK(10, 0), 0);
  EXPECT_EQ(LnNChooseK(5, 7), 0);
  EXPECT_NEAR(LnNChooseK(10, 3), std::log(120.0L), 1e-15L);
  EXPECT_NEAR(LnNChooseK(10, 7), std::log(120.0L), 1e-15L);
  EXPECT_NEAR(LnNChooseK(50, 25), 32.47055650581199218895L, 1e-14L);
  EXPECT_NEAR(LnNChooseK(30, 7), 14.52639942000037651488L, 1e-14L);
}

TEST(MiscFns, GammaIntegralAgreesWithReferenceValues) {
  struct Case {
    Real X, P, Expected;
  };
  const Case Cases[] = {
      {0.5L, 0.5L, 0.6826894921370858971705L},
      {1, 3, 0.08030139707139419601119L},    // X = 1: series
      {1, 0.2L, 0.9476195687209221938453L},  // X = 1 > P: still the series
      {3, 3, 0.5768099188731564846756L},     // X = P > 1: continued fraction
      {10, 2, 0.9995006007726126666331L},
      {50, 45, 0.7789597673745553458749L},
      {0.01L, 5, 8.264185641806497758471e-13L},
      {2, 1, 0.864664716763387308106L},
      {20, 30, 0.02181821752555739155906L},
      {200, 150, 0.9999032137800506642292L},
  };
  // The algorithm's accuracy is 1e-7 on the terms; 1e-6 absolute covers it.
  for (const Case& C : Cases) {
    EXPECT_NEAR(GammaIntegral(C.X, C.P, LnGammaFn(C.P)), C.Expected, 1e-6L)
        << "X = " << static_cast<double>(C.X) << ", P = " << static_cast<double>(C.P);
  }
  EXPECT_EQ(GammaIntegral(0, 2.5L, LnGammaFn(2.5L)), 0);
}

TEST(MiscFns, GammaIntegralRefusesBadArgumentsWithAReport) {
  struct Case {
    Real X, P;
    const char* Message;
  };
  const Case Cases[] = {
      {-1, 2, "GammaIntegral received x < 0."},
      {1, 0, "GammaIntegral received p <= 0."},
      {1, -3, "GammaIntegral received p <= 0."},
      {NAN, 2, "GammaIntegral received a non-finite argument."},
      {1, INFINITY, "GammaIntegral received a non-finite argument."},
      {1, NAN, "GammaIntegral received a non-finite argument."},
  };
  for (const Case& C : Cases) {
    Real Result = -1;
    const std::string Out = Captured([&] { Result = GammaIntegral(C.X, C.P, 0); });
    EXPECT_EQ(Result, 0);
    EXPECT_EQ(VDisplay::UCDResult, VDisplay::RVOutOfRange);
    EXPECT_TRUE(Contains(Out, std::string("Warning:  ") + C.Message)) << Out;
  }
  // The whole integral: no report.
  Real Result = -1;
  const std::string Out = Captured([&] { Result = GammaIntegral(INFINITY, 2, LnGammaFn(2)); });
  EXPECT_EQ(Result, 1);
  EXPECT_EQ(Out, "");
}

TEST(MiscFns, GammaIntegralEndsWhenTheSeriesCannotConverge) {
  // With P beyond 2^64, P + 1 == P, so the series ratio X / RN never falls:
  // without a bound on the iterations this would run for ever.
  const Real P = 1e20L;
  Real Result = -1;
  const std::string Out =
      Captured([&] { Result = GammaIntegral(P * (1 - 1e-12L), P, LnGammaFn(P)); });
  EXPECT_TRUE(std::isfinite(Result));
  EXPECT_EQ(VDisplay::UCDResult, VDisplay::PrecisionProblem);
  EXPECT_TRUE(Contains(Out, "GammaIntegral did not converge.")) << Out;
}

TEST(MiscFns, BetaIAgreesWithReferenceValues) {
  struct Case {
    Real P, Q, X, Expected;
  };
  const Case Cases[] = {
      {2, 3, 0.4L, 0.5248L},  // hand: sum over j = 2..4 of C(4,j) 0.4^j 0.6^(4-j)
      {0.5L, 0.5L, 0.3L, 0.3690101195655453827554L},
      {2.5L, 3.7L, 0.2L, 0.1450247393961660860598L},
      {2.5L, 3.7L, 0.5L, 0.6977441894228755225615L},  // 0.5 is not swapped
      {2.5L, 3.7L, 0.9L, 0.9985427688148869888293L},  // swapped
      {10, 20, 0.3L, 0.3640040810719442776485L},
      {1, 1, 0.37L, 0.37L},
      {5, 0.5L, 0.999L, 0.9222819921009667957191L},
      {0.3L, 7, 0.0000005L, 0.02532959273800626257726L},  // Y below EPSILON
      {30, 40, 0.45L, 0.6447480085585680436438L},
      {4, 6, 0.7L, 0.974705158L},
      {100, 80, 0.55L, 0.4383196679451943618212L},
      {1.5L, 1, 0.25L, 0.125L},  // hand: x^1.5
      // Parameters beyond the finite series (mpmath betainc, 30 digits):
      // F and t fits try degrees of freedom in the millions.
      {2500, 3000, 0.45L, 0.2493482054292491466779L},
      {1500, 1e6L, 0.0015L, 0.5265879969784137848423L},
      {3, 2e5L, 1e-5L, 0.3233289972530775404708L},
      {4e5L, 7.5L, 0.99998L, 0.3820323879028268771268L},
      {1200, 800, 0.6L, 0.4987859657522744948653L},
  };
  for (const Case& C : Cases) {
    EXPECT_NEAR(BetaI(C.P, C.Q, C.X), C.Expected, 2e-6L * C.Expected + 1e-9L)
        << "P = " << static_cast<double>(C.P) << ", Q = " << static_cast<double>(C.Q)
        << ", X = " << static_cast<double>(C.X);
    // The reflection I_x(p, q) = 1 - I_(1-x)(q, p).
    EXPECT_NEAR(BetaI(C.P, C.Q, C.X), 1 - BetaI(C.Q, C.P, 1 - C.X), 2e-6L);
  }
  EXPECT_EQ(BetaI(2.5L, 3.7L, 0), 0);
  EXPECT_EQ(BetaI(2.5L, 3.7L, 1), 1);
}

// With a parameter in the hundred-thousands or beyond (a search driving an
// F's degrees of freedom up), each in the time of a few dozen terms, on
// both sides of the continued fraction's switch and through the
// reflection of X > 0.5, to 1e-11, and at a parameter of 1e12 to the
// function's accuracy EPSILON (its ln(1 - X) times 1e12 magnifies rounding
// to about 6e-7 there). At 5e14, where the log-gammas of the front factor
// are near 2e16, to 1e-12 (subtracting them directly lost about 1e-3; an
// F's denominator degrees of freedom run there when its fit heads for the
// chi-square limit). References: mpmath 1.3 betainc at 50 digits; the
// case with both parameters large by mpmath quad of the density (about
// 1e-9 from the Stirling differences of logarithms of size 1e7).
TEST(MiscFns, BetaIWithAHugeParameterIsFastAndRight) {
  struct Case {
    Real P, Q, X, Expected, Tol;
  };
  // X a power of 2, so that 1 - X is exact too (a rounded 1 - X moves the
  // result by about Q times its rounding).
  const Case Cases[] = {
      {2.5L, 1e6L, 0x1p-19L, 0.4236093978182373132601L, 1e-11L},
      {2.5L, 1e6L, 0x1p-17L, 0.9906883130197452781502L, 1e-11L},
      {2.5L, 1e12L, 0x1p-39L, 0.3973798855642845382609L, EPSILON},
      {2.5L, 1e12L, 0x1p-37L, 0.9875412541976805996798L, EPSILON},
      {0.5L, 1e8L, 0x1p-25L, 0.9853698142081852096645L, 1e-11L},
      {2.5L, 5e14L, 0x1p-48L, 0.3845731789621878687682L, 1e-12L},
      {2.5L, 5e14L, 0x1p-50L, 0.0289284272327727229941L, 1e-12L},
      {5.0L, 5e14L, 0x1p-47L, 0.2845441045791465130859L, 1e-12L},
      {1e6L, 1e6L, 0.5L + 0x1p-10L, 0.9971287912796313681932L, 1e-9L},
  };
  for (const Case& C : Cases) {
    EXPECT_NEAR(BetaI(C.P, C.Q, C.X), C.Expected, C.Tol)
        << "P = " << static_cast<double>(C.P) << ", Q = " << static_cast<double>(C.Q);
    EXPECT_NEAR(BetaI(C.Q, C.P, 1 - C.X), 1 - C.Expected, C.Tol)
        << "reflected, P = " << static_cast<double>(C.Q) << ", Q = " << static_cast<double>(C.P);
  }
}

// One parameter beyond a billion, the other small, and an X whose
// complement 1 - X is rounded (an F's numerator degrees of freedom running
// off to 8.9e19 in a fit): the result must not carry the huge parameter
// times that rounding. Reference: mpmath 1.3 betainc at 50 digits; the F's
// distribution function as 1 - I_{d2/(d1 t + d2)}(d2/2, d1/2).
TEST(MiscFns, BetaIWithAHugeParameterAndARoundedComplement) {
  struct Case {
    Real P, Q, X, Expected;
  };
  const Case Cases[] = {
      {5, 4.45e19L, 3e-20L, 0.01183987297467780468562131L},
      {5, 4.45e19L, 1e-19L, 0.4583804202344129063260829L},
      {5, 4.45e19L, 2.5e-19L, 0.9861195509057255152188246L},
  };
  for (const Case& C : Cases) {
    EXPECT_NEAR(BetaI(C.P, C.Q, C.X), C.Expected, 1e-12L) << static_cast<double>(C.X);
  }
  const Real D1 = 8.9e19L;
  const Real D2 = 10;
  const Real FCDF[][2] = {{0.5L, 0.02925268807696107268551892L},
                          {1, 0.4404932850652124114524394L},
                          {2, 0.8911780189141512423427172L}};
  for (const auto& [T, Expected] : FCDF) {
    EXPECT_NEAR(1 - BetaI(D2 / 2, D1 / 2, D2 / (D1 * T + D2)), Expected, 1e-12L)
        << static_cast<double>(T);
  }
}

// Next to the continued fraction's switch point (A + 1)/(A + B + 2), X and
// its rounded complement 1 - X can both lie past their switch points (for
// Beta(1.86, 10000) over about 900 representable X just above it): the
// fraction is reflected once and no more. Reference: mpmath 1.3 betainc at
// 40 digits, at the exact switch point and at the level 0.000286 of the fit
// that crashed.
TEST(MiscFns, BetaINextToTheFractionsSwitchPoint) {
  const Real A = 1.86L;
  const Real B = 10000;
  const Real Switch = (A + 1) / (A + B + 2);
  Real X = Switch;
  for (int Step = 0; Step < 1000; ++Step) {
    EXPECT_NEAR(BetaI(A, B, X), 0.8077296189756159561358516112503640163401L, 1e-9L)
        << Step << " steps above the switch point";
    X = std::nextafter(X, Real{1});
  }
  EXPECT_NEAR(BetaI(A, B, 0.000286L), 0.807894133505571238088038559580041121279L, 1e-9L);
}

// The parts that depend only on the two parameters are kept for the last
// pairs met: a run of calls whose pairs share one parameter, come back in
// the other order or cross X = 0.5 (where the series swaps them) must take
// each pair's own, on the finite series and on the continued fraction.
// Reference: mpmath betainc, 30 digits.
TEST(MiscFns, BetaIOfInterleavedPairs) {
  struct Case {
    Real P, Q, X, Expected;
  };
  const Case Cases[] = {
      {2.5L, 3.7L, 0.2L, 0.1450247393961661136437L},
      {2.5L, 20, 0.1L, 0.5023800669900441835688L},
      {10, 3.7L, 0.6L, 0.1399102102144916137882L},
      {3.7L, 2.5L, 0.8L, 0.8549752606038339694096L},
      {2.5L, 3.7L, 0.9L, 0.9985427688148869905043L},
      {3.7L, 2.5L, 0.1L, 0.001457231185113010940503L},
      {1500, 3, 0.998L, 0.4220696363104331773635L},
      {1500, 4, 0.998L, 0.6458863690403274644052L},
      {3, 1500, 0.002L, 0.5779303636895662390792L},
      {4, 1500, 0.003L, 0.6596015712394406459014L},
      {1500, 3, 0.998L, 0.4220696363104331773635L},
  };
  for (const Case& C : Cases) {
    EXPECT_NEAR(BetaI(C.P, C.Q, C.X), C.Expected, 2e-6L * C.Expected + 1e-9L)
        << "P = " << static_cast<double>(C.P) << ", Q = " << static_cast<double>(C.Q)
        << ", X = " << static_cast<double>(C.X);
  }
}

TEST(MiscFns, BetaIStopsOnIllegalArguments) {
  const Real Bad[][3] = {{0, 1, 0.5L}, {1, -1, 0.5L}, {1, 1, 1.5L}, {1, 1, -0.1L}, {1, 1, NAN}};
  for (const auto& B : Bad) {
    auto [Code, Out] = Stopped([&] { BetaI(B[0], B[1], B[2]); });
    EXPECT_EQ(Code, 1);
    const std::string Expected =
        "WARNING: Illegal parameters in call to BetaI.\n"
        "The values of P & Q must be positive.  They are " +
        NumberFormat::Scientific(B[0]) + " & " + NumberFormat::Scientific(B[1]) +
        "\nThe value  of X must be between 0 and 1. It is " + NumberFormat::Scientific(B[2]) + "\n";
    EXPECT_EQ(Out, Expected);
  }
}

TEST(MiscFns, LogitPairIsInverseAndClampsAtTheBounds) {
  // hand: 2 + 4 / (1 + e^-1)
  EXPECT_NEAR(Logit(2, 6, 0.5L, 2), 4.924234314520019517005L, 1e-17L);
  EXPECT_EQ(Logit(0, 1, 1, 0), 0.5L);
  for (Real X : {-10.0L, -1.5L, 0.0L, 0.25L, 7.0L}) {
    EXPECT_NEAR(InvLogit(-3, 5, 0.7L, Logit(-3, 5, 0.7L, X)), X, 1e-12L);
  }
  EXPECT_EQ(InvLogit(0, 1, 1, 0), 0);
  EXPECT_EQ(InvLogit(0, 1, 1, 1), 1);
  EXPECT_EQ(InvLogit(0, 1, 1, -5), 0);
  EXPECT_EQ(InvLogit(0, 1, 1, 5), 1);
}

TEST(MiscFns, LogitReportsOverflow) {
  Real Result = 0;
  std::string Out = Captured([&] { Result = Logit(0, 1, 1, 20000); });
  EXPECT_EQ(Result, 1);
  EXPECT_EQ(VDisplay::UCDResult, VDisplay::PrecisionProblem);
  EXPECT_TRUE(Contains(Out, "Warning:  Overflow in Logit.")) << Out;
  Out = Captured([&] { Result = Logit(-2, 1, 1, -20000); });
  EXPECT_EQ(Result, -2);
  EXPECT_TRUE(Contains(Out, "Overflow in Logit.")) << Out;
}

TEST(MiscFns, ElementaryFunctions) {
  EXPECT_NEAR(Sinh(1), 1.175201193643801456882L, 1e-18L);
  EXPECT_NEAR(Sinh(-2.5L), -6.05020448103978732145L, 1e-17L);
  EXPECT_NEAR(ArcSinh(1), 0.8813735870195430252326L, 1e-18L);
  EXPECT_NEAR(Log(1000), 3, 1e-15L);
  EXPECT_NEAR(Log(0.01L), -2, 1e-15L);
  EXPECT_NEAR(ArcSin(0.5L), Pi / 6, 1e-18L);
  EXPECT_NEAR(ArcCos(0.5L), Pi / 3, 1e-18L);
  EXPECT_EQ(ArcSin(1), Pi / 2);
  EXPECT_EQ(ArcSin(-1), -Pi / 2);
  EXPECT_NEAR(static_cast<double>(ArcSin(1)), 1.5707963267948966, 1e-16);
  EXPECT_NEAR(ArcCos(-1), Pi, 1e-18L);
}

TEST(MiscFns, ArcSinStopsOutsideItsDomain) {
  for (Real X : {1.5L, -1.0000001L}) {
    auto [Code, Out] = Stopped([&] { ArcSin(X); });
    EXPECT_EQ(Code, 1);
    EXPECT_EQ(Out, "ArcSin argument " + NumberFormat::Scientific(X) + " out of range [-1,1]\n");
  }
  auto [Code, Out] = Stopped([] { ArcCos(2); });
  EXPECT_EQ(Code, 1);
}

TEST(MiscFns, LnIntegerTableIsMadeOnce) {
  Initialize();
  EXPECT_FALSE(LnIntegerTblMade);
  MakeLnIntegerTbl();
  EXPECT_TRUE(LnIntegerTblMade);
  EXPECT_EQ(LnIntegerTbl[1], 0);
  EXPECT_NEAR(LnIntegerTbl[20], 2.995732273553990993435L, 1e-18L);  // ln 20
  LnIntegerTbl[20] = 99;                                            // a second call must not refill
  MakeLnIntegerTbl();
  EXPECT_EQ(LnIntegerTbl[20], 99);
  Initialize();
}

// The table is made by its first reader, whatever ran before.
TEST(MiscFns, LnOfIntegerMakesTheTableOnFirstUse) {
  Initialize();
  EXPECT_NEAR(LnOfInteger(7), 1.945910149055313305105L, 1e-18L);  // ln 7
  EXPECT_TRUE(LnIntegerTblMade);
  EXPECT_NEAR(LnOfInteger(21), 3.044522437723422996500L, 1e-18L);  // ln 21, above the table
  EXPECT_EQ(LnOfInteger(1), 0);
  Initialize();
}

TEST(MiscFns, LinearInterp) {
  EXPECT_EQ(LinearInterp(1, 3, 10, 20, 15), 2);
  EXPECT_EQ(LinearInterp(1, 3, 20, 10, 20), 1);  // falling line, Crit at PreFn
  Real Result = 0;
  // Crit outside the values: the arguments, the message, a wait for Enter.
  const std::string Out = Captured([&] { Result = LinearInterp(1, 3, 10, 20, 25); }, "\n");
  EXPECT_EQ(Result, 2);
  EXPECT_TRUE(Contains(Out, NumberFormat::Scientific(25) + "\n" +
                                "Error in linear interpolation; type return to continue."))
      << Out;
  // At end of input it does not wait for ever.
  Captured([&] { Result = LinearInterp(3, 1, 10, 20, 15); });
  EXPECT_EQ(Result, 2);
}

TEST(MiscFns, ModBessI0AgreesWithReferenceValues) {
  // Abramowitz and Stegun 9.8.1 / 9.8.2: |error| < 1.6e-7 resp. 1.9e-7 relative.
  struct Case {
    Real X, Expected;
  };
  const Case Cases[] = {{0, 1},
                        {1, 1.266065877752008335598L},
                        {-2, 2.279585302336067267437L},
                        {3.7L, 8.73861752416939558497L},
                        {3.75L, 9.118945860844566690671L},  // large-argument formula
                        {5, 27.23987182360444689454L},
                        {20, 43558282.55955353327211L}};
  for (const Case& C : Cases) {
    EXPECT_NEAR(ModBessI0(C.X), C.Expected, 2e-7L * C.Expected) << static_cast<double>(C.X);
  }
  // 3.75 lies on the large-argument side: its value is that formula's.
  const Real Y = 1;
  const Real Large =
      std::exp(3.75L) / std::sqrt(3.75L) *
      (0.39894228L +
       Y * (0.01328592L +
            Y * (0.00225319L +
                 Y * (-0.00157565L +
                      Y * (0.00916281L +
                           Y * (-0.02057706L +
                                Y * (0.02635537L + Y * (-0.01647633L + Y * 0.00392377L))))))));
  EXPECT_EQ(ModBessI0(3.75L), Large);
}

TEST(MiscFns, BesselFnsByAsymptoticExpansion) {
  struct Case {
    Real X, J0, J1;
  };
  const Case Cases[] = {{20, 0.1670246643405831547273L, 0.06683312417585004557899L},
                        {50, 0.05581232766925181500475L, -0.09751182812517513766146L},
                        {12.5L, 0.1468840547004211023064L, -0.1654838046147597184588L}};
  for (const Case& C : Cases) {
    Real J0 = 0, J1 = 0, E = 0;
    std::int16_t N = -1;
    BesselFns(C.X, 1e-18L, J0, J1, E, N);
    EXPECT_NEAR(J0, C.J0, 1e-12L) << static_cast<double>(C.X);
    EXPECT_NEAR(J1, C.J1, 1e-12L) << static_cast<double>(C.X);
    EXPECT_GT(N, 0);
  }
  // With a large E3 no further term is added: the leading terms alone.
  Real J0 = 0, J1 = 0, E = 0;
  std::int16_t N = -1;
  BesselFns(20, 1, J0, J1, E, N);
  EXPECT_EQ(N, 0);
  const Real S = std::sqrt(2 / (Pi * 20));
  EXPECT_NEAR(J0, S * (std::cos(20 - Pi / 4) + std::sin(20 - Pi / 4) / 160), 1e-18L);
}

TEST(MiscFns, VarianceFromSums) {
  // hand: data 1, 2, 3, 4: sum 10, sum of squares 30, variance 5/3
  EXPECT_NEAR(VarianceFromSums(4, 10, 30), 5.0L / 3, 1e-18L);
  EXPECT_NEAR(SDFromSums(4, 10, 30), std::sqrt(5.0L / 3), 1e-18L);
  EXPECT_EQ(VarianceFromSums(1, 7, 49), 0);
  EXPECT_EQ(VarianceFromSums(0, 0, 0), 0);
  EXPECT_EQ(VarianceFromSums(3, 3, 2.9L), 0);  // negative V from rounding gives 0
  EXPECT_EQ(SDFromSums(3, 3, 2.9L), 0);
}
