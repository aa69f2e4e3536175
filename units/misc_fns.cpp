#include "units/misc_fns.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <utility>

#include "units/console.h"
#include "units/dat2str.h"
#include "units/display.h"
#include "units/number_format.h"
#include "units/program_exit.h"
#include "units/run_abort.h"

namespace vmiscfns {

using VFloats::LargestPos;
using VFloats::MaxExp;

std::array<Real, 21> LnIntegerTbl{};
bool LnIntegerTblMade = false;

namespace {

constexpr Real HalfPi = std::numbers::pi_v<Real> / 2;

// The part of the Lanczos series shared by GammaFn and LnGammaFn.
Real LanczosSum(Real X) {
  Real A5 = GammaSeriesStart;
  for (int I = 1; I <= 6; ++I) A5 += GamConstants[I] / (X + I);
  return A5;
}

// Writes a number as the console messages of this module show it.
std::string FloatText(Real X) {
  return NumberFormat::Scientific(X);
}

// A stop that is a programming error of the caller: the line(s) are already
// written; end the run with exit code 1.
[[noreturn]] void StopProgram() {
  Console::Flush();
  throw ogivex::ProgramExit{1};
}

}  // namespace

void Initialize() {
  LnIntegerTbl.fill(0);
  LnIntegerTblMade = false;
}

Real Sinh(Real X) {
  return (std::exp(X) - std::exp(-X)) / 2;
}

Real ArcSinh(Real X) {
  return std::log(X + std::sqrt(X * X + 1));
}

Real Log(Real X) {
  return std::log(X) * LnToLogFactor;
}

Real GammaFn(Real Z) {
  const Real X = Z - 1;
  return PowerOf(X + 5.5L, X + 0.5L) * VFloats::Sqrt2Pi * std::exp(-X - 5.5L) * LanczosSum(X);
}

Real LnGammaFn(Real Z) {
  const Real X = Z - 1;
  return std::log(VFloats::Sqrt2Pi) + (X + 0.5L) * std::log(X + 5.5L) - X - 5.5L +
         std::log(LanczosSum(X));
}

Real PowerOf(Real Base, Real Power) {
  if (Power == 0) return 1;
  if (Base == 0) return 0;
  const Real L = std::fabs(Power * std::log(std::fabs(Base)));
  if (L <= MaxExp) {
    if (Base > 0) return std::exp(Power * std::log(Base));
    if (Power == std::trunc(Power)) {
      // Parity is read from the real value: a power beyond the range of any
      // integer type (possible when |Base| is 1) cannot be converted safely.
      const bool Odd = std::fmod(Power, Real{2}) != 0;
      const Real Magnitude = PowerOf(-Base, Power);
      return Odd ? -Magnitude : Magnitude;
    }
    const std::string Message =
        "PowerOf invalid arguments with Base, Power = " + UDat2Str::RealToStr(Base) + " " +
        UDat2Str::RealToStr(Power);
    VDisplay::UCDProblem(VDisplay::UCDResultType::ProgrammerError, Message);
    URunAbor::RunAbort(Message);
  }
  const std::string Arguments = UDat2Str::RealToStr(Base) + " " + UDat2Str::RealToStr(Power);
  if ((Power > 0 && std::fabs(Base) < 1) || (Power < 0 && std::fabs(Base) > 1)) {
    VDisplay::UCDProblem(VDisplay::UCDResultType::PrecisionProblem,
                         "PowerOf underflow with Base, Power = " + Arguments);
    return 0;
  }
  VDisplay::UCDProblem(VDisplay::UCDResultType::PrecisionProblem,
                       "PowerOf overflow with Base, Power = " + Arguments);
  return LargestPos;
}

Real KivAExp(Real A, Real NeedExp) {
  // Within the range of exp the split is not needed, and for NeedExp <= 0 it
  // would divide by a zero or negative number of parts.
  if (NeedExp <= MaxExp) return A * std::exp(NeedExp);
  const Real N = 1.1L * NeedExp / MaxExp;
  const Real SmallA = PowerOf(A, 1 / N);
  const Real Result1 = SmallA * std::exp(NeedExp / N);
  return PowerOf(Result1, N);
}

Real NChooseK(std::int16_t N, std::int16_t K) {
  if (K > N) return 0;
  const Real NP1 = static_cast<Real>(N) + 1;
  Real Total = 1;
  if (K > N / 2) {
    for (int I = K + 1; I <= N; ++I) Total = Total * I / (NP1 - I);
  } else {
    for (int I = 1; I <= K; ++I) Total = (NP1 - I) * Total / I;
  }
  return Total;
}

Real LnNChooseK(std::int16_t N, std::int16_t K) {
  if (K >= N || K <= 0) return 0;
  const Real NP1 = static_cast<Real>(N) + 1;
  Real Total = 0;
  if (K > N / 2) {
    for (int I = K + 1; I <= N; ++I) Total += std::log(I / (NP1 - I));
  } else {
    for (int I = 1; I <= K; ++I) Total += std::log((NP1 - I) / I);
  }
  return Total;
}

Real GammaIntegral(Real X, Real P, Real G) {
  using VDisplay::UCDResultType;
  if (std::isnan(X) || !std::isfinite(P) || !std::isfinite(G)) {
    VDisplay::UCDProblem(UCDResultType::RVOutOfRange,
                         "GammaIntegral received a non-finite argument.");
    return 0;
  }
  if (X < 0) {
    VDisplay::UCDProblem(UCDResultType::RVOutOfRange, "GammaIntegral received x < 0.");
    return 0;
  }
  if (P <= 0) {
    VDisplay::UCDProblem(UCDResultType::RVOutOfRange, "GammaIntegral received p <= 0.");
    return 0;
  }
  if (X == 0) return 0;
  if (std::isinf(X)) return 1;  // the whole integral

  const Real Factor = std::exp(P * std::log(X) - X - G);
  const auto NotConverged = [](Real Estimate) {
    VDisplay::UCDProblem(UCDResultType::PrecisionProblem, "GammaIntegral did not converge.");
    return Estimate;
  };

  if (X <= 1 || X < P) {
    // Series expansion.
    Real Gin = 1;
    Real Term = 1;
    Real RN = P;
    for (std::int32_t Iter = 1;; ++Iter) {
      RN += 1;
      Term = Term * X / RN;
      Gin += Term;
      if (Term <= ACU) break;
      if (Iter >= GammaIntegralMaxIter) return NotConverged(Gin * Factor / P);
    }
    return Gin * Factor / P;
  }

  // Continued fraction.
  Real A = 1 - P;
  Real B = A + X + 1;
  Real Term = 0;
  std::array<Real, 7> PN{0, 1, X, X + 1, X * B, 0, 0};
  Real Gin = PN[3] / PN[4];
  for (std::int32_t Iter = 1;; ++Iter) {
    A += 1;
    B += 2;
    Term += 1;
    const Real AN = A * Term;
    PN[5] = B * PN[3] - AN * PN[1];
    PN[6] = B * PN[4] - AN * PN[2];
    if (PN[6] != 0) {
      const Real RN = PN[5] / PN[6];
      const Real Dif = std::fabs(Gin - RN);
      if (Dif <= ACU && Dif <= ACU * RN) break;
      Gin = RN;
    }
    for (int I = 1; I <= 4; ++I) PN[I] = PN[I + 2];
    if (std::fabs(PN[5]) >= GammaIntegralRescale) {
      for (int I = 1; I <= 4; ++I) PN[I] /= GammaIntegralRescale;
    }
    if (Iter >= GammaIntegralMaxIter) return NotConverged(1 - Factor * Gin);
  }
  return 1 - Factor * Gin;
}

Real Logit(Real Min, Real Max, Real Slope, Real X) {
  if (-X * Slope > MaxExp) {
    VDisplay::UCDProblem(VDisplay::UCDResultType::PrecisionProblem, "Overflow in Logit.");
    return Min;
  }
  if (Slope * X > MaxExp) {
    VDisplay::UCDProblem(VDisplay::UCDResultType::PrecisionProblem, "Overflow in Logit.");
    return Max;
  }
  return Min + (Max - Min) / (1 + std::exp(-X * Slope));
}

Real InvLogit(Real Min, Real Max, Real Slope, Real P) {
  if (P <= Min) return Min;
  if (P >= Max) return Max;
  return std::log((P - Min) / (Max - P)) / Slope;
}

Real ArcSin(Real X) {
  if (X < -1 || X > 1) {
    Console::MessageLn("ArcSin argument " + FloatText(X) + " out of range [-1,1]");
    StopProgram();
  }
  if (X == 1) return HalfPi;
  if (X == -1) return -HalfPi;
  return std::atan(X / std::sqrt(1 - X * X));
}

Real ArcCos(Real X) {
  return HalfPi - ArcSin(X);
}

void MakeLnIntegerTbl() {
  if (LnIntegerTblMade) return;
  for (int I = 1; I <= 20; ++I) LnIntegerTbl[I] = std::log(static_cast<Real>(I));
  LnIntegerTblMade = true;
}

Real LnOfInteger(std::int32_t I) {
  if (I > 20) return std::log(static_cast<Real>(I));
  MakeLnIntegerTbl();
  return LnIntegerTbl[static_cast<std::size_t>(I)];
}

Real BetaFn(Real P, Real Q) {
  return std::exp(LnGammaFn(P) + LnGammaFn(Q) - LnGammaFn(P + Q));
}

namespace {

// Above this P or Q the finite series of BetaI, one term per unit of Q,
// gives way to the continued fraction, whose terms grow as the square root.
constexpr Real BetaISeriesLimit = 1000;
constexpr int BetaIFractionTerms = 100000;

// ln Gamma(Big + Small) - ln Gamma(Big) for Big of at least a thousand, by
// the difference of the two Stirling series taken term by term: with Big
// near 1e15 each log-gamma is near 3e16, and subtracting them loses about
// 1e-3 to the rounding of long double.
Real LnGammaShift(Real Big, Real Small) {
  const Real Sum = Big + Small;
  const auto StirlingTail = [](Real Z) {
    const Real Z2 = Z * Z;
    return (1 / 12.0L - (1 / 360.0L - 1 / (1260.0L * Z2)) / Z2) / Z;
  };
  return (Big - 0.5L) * std::log1p(Small / Big) + Small * std::log(Sum) - Small +
         (StirlingTail(Sum) - StirlingTail(Big));
}

// The parts of BetaI that depend only on its two shape parameters, kept for
// the last pairs met: a caller that asks for one pair at many points (a
// distribution function at the levels of a fit, a quantile search) takes
// its log-gammas once. They are the same expressions, so the results are
// the same to the bit.
struct FractionFront {
  Real A = 0;
  Real B = 0;
  Real LnGammaRatio = 0;  // ln Gamma(A + B) - ln Gamma(A) - ln Gamma(B), symmetric
  Real LnA = 0;
  Real LnB = 0;
};
thread_local std::optional<FractionFront> LastFront;

Real LnGammaRatioOf(Real A, Real B);

const FractionFront& FrontOf(Real A, Real B) {
  const bool Same = LastFront && ((LastFront->A == A && LastFront->B == B) ||
                                  (LastFront->A == B && LastFront->B == A));
  if (!Same) LastFront = FractionFront{A, B, LnGammaRatioOf(A, B), std::log(A), std::log(B)};
  return *LastFront;
}

// For the finite and infinite series, per pair in the order the series
// takes them (after the swap of a large X); the last two pairs are kept,
// since a caller's points may lie on both sides of 0.5.
struct SeriesParts {
  Real P = 0;
  Real Q = 0;
  Real LnGammaSum = 0;  // ln Gamma(P + Q)
  Real LnGammaP = 0;
  Real LnGammaQ = 0;
  Real LnP = 0;
  Real LnQ = 0;
  // ln Gamma(P + PS) - ln Gamma(PS), PS the fractional part of Q (or 1),
  // made when first needed.
  std::optional<Real> FractionShift;
};
thread_local std::array<std::optional<SeriesParts>, 2> LastSeries;
thread_local std::size_t OlderSeries = 0;

SeriesParts& SeriesPartsOf(Real P, Real Q) {
  for (std::optional<SeriesParts>& Kept : LastSeries) {
    if (Kept && Kept->P == P && Kept->Q == Q) return *Kept;
  }
  std::optional<SeriesParts>& Place = LastSeries[OlderSeries];
  OlderSeries = 1 - OlderSeries;
  Place = SeriesParts{P,           Q,           LnGammaFn(P + Q), LnGammaFn(P), LnGammaFn(Q),
                      std::log(P), std::log(Q), std::nullopt};
  return *Place;
}

// I_X(A, B) by the continued fraction of Abramowitz and Stegun 26.5.8,
// evaluated by the modified Lentz method; the caller has chosen the side
// of the mean where it converges. XC is 1 - X.
Real BetaIFractionOnItsSide(Real A, Real B, Real X, Real XC) {
  constexpr Real Tiny = 1e-300L;
  constexpr Real Precision = 1e-16L;
  const auto Guard = [](Real V) { return std::fabs(V) < Tiny ? Tiny : V; };
  Real C = 1;
  Real D = 1 / Guard(1 - (A + B) * X / (A + 1));
  Real Fraction = D;
  for (int M = 1; M <= BetaIFractionTerms; ++M) {
    // The even and the odd coefficient of step M.
    const Real Even = M * (B - M) * X / ((A + 2 * M - 1) * (A + 2 * M));
    D = 1 / Guard(1 + Even * D);
    C = Guard(1 + Even / C);
    Fraction *= D * C;
    const Real Odd = -(A + M) * (A + B + M) * X / ((A + 2 * M) * (A + 2 * M + 1));
    D = 1 / Guard(1 + Odd * D);
    C = Guard(1 + Odd / C);
    const Real Delta = D * C;
    Fraction *= Delta;
    if (std::fabs(Delta - 1) < Precision) break;
  }
  const FractionFront& Front = FrontOf(A, B);
  // Each logarithm from the smaller of X and XC, which is exact.
  const Real LnX = X < 0.5L ? std::log(X) : std::log1p(-XC);
  const Real LnXC = XC < 0.5L ? std::log(XC) : std::log1p(-X);
  const Real LnFront =
      A * LnX + B * LnXC + Front.LnGammaRatio - (Front.A == A ? Front.LnA : Front.LnB);
  return std::exp(LnFront) * Fraction;
}

// I_X(A, B) by the fraction on the side of the mean where it converges (X
// below (A + 1)/(A + B + 2)), reflected to 1 - I_XC(B, A) at most once: X
// and XC are within rounding of summing to 1, yet both can exceed their
// rounded switch points by a few units of XC's last place, and testing the
// switch again after the reflection then recursed without end. Next to
// the switch the fraction converges on either side. XC is 1 - X carried
// through the reflection as the caller's X gives it: recomputing
// 1 - (1 - X) would round a small X, and a huge A or B magnifies that
// rounding (ln X times 1e15).
Real BetaIContinuedFraction(Real A, Real B, Real X, Real XC) {
  if (X > (A + 1) / (A + B + 2)) return 1 - BetaIFractionOnItsSide(B, A, XC, X);
  return BetaIFractionOnItsSide(A, B, X, XC);
}

// Where one parameter exceeds this and the other is at most
// BetaIGammaLimitOther, I_X(A, B) is the gamma limit below: the fraction
// on the far side of the mean works with 1 - X, whose rounding (1e-19) the
// huge parameter magnifies (by 4e19 where an F's numerator degrees of
// freedom run off, a criterion wrong by 0.6), while the limit's own error,
// about Other^3 / Huge^2, stays below 1e-11.
constexpr Real BetaIGammaLimitHuge = 1e9L;
constexpr Real BetaIGammaLimitOther = 1000;

// The regularized lower and upper incomplete gamma ratios P(A, Y) and
// Q(A, Y), to about 1e-17: the series below A + 1, the continued fraction
// (modified Lentz) above it. GammaIntegral stops at 1e-7.
std::pair<Real, Real> GammaRatios(Real A, Real Y) {
  constexpr Real Precision = 1e-18L;
  constexpr Real Tiny = 1e-300L;
  constexpr int MaxTerms = 100000;
  if (Y <= 0) return {0, 1};
  const Real LnFront = A * std::log(Y) - Y - std::lgamma(A);
  if (Y < A + 1) {
    Real Term = 1 / A;
    Real Sum = Term;
    for (int N = 1; N <= MaxTerms && Term > Precision * Sum; ++N) {
      Term *= Y / (A + N);
      Sum += Term;
    }
    const Real P = std::exp(LnFront) * Sum;
    return {P, 1 - P};
  }
  Real B = Y + 1 - A;
  Real C = 1 / Tiny;
  Real D = 1 / B;
  Real Fraction = D;
  for (int N = 1; N <= MaxTerms; ++N) {
    const Real An = -N * (N - A);
    B += 2;
    D = An * D + B;
    if (std::fabs(D) < Tiny) D = Tiny;
    C = B + An / C;
    if (std::fabs(C) < Tiny) C = Tiny;
    D = 1 / D;
    const Real Delta = D * C;
    Fraction *= Delta;
    if (std::fabs(Delta - 1) < Precision) break;
  }
  const Real Q = std::exp(LnFront) * Fraction;
  return {1 - Q, Q};
}

// With B huge, -(B + (A - 1)/2) ln(1 - X) of a Beta(A, B) variable is
// gamma(A) distributed to O(1/B^2); with A huge, I_X(A, B) = 1 - I_{1-X}(B,
// A) by the same limit, the upper ratio. Both logarithms are taken from X
// itself, never from a rounded 1 - X.
Real BetaIGammaLimit(Real A, Real B, Real X) {
  if (B >= A) return GammaRatios(A, -(B + (A - 1) / 2) * std::log1p(-X)).first;
  return GammaRatios(B, -(A + (B - 1) / 2) * std::log(X)).second;
}

// The fraction is taken only where A or B exceeds BetaISeriesLimit.
Real LnGammaRatioOf(Real A, Real B) {
  return A > B ? LnGammaShift(A, B) - std::lgamma(B) : LnGammaShift(B, A) - std::lgamma(A);
}

}  // namespace

Real BetaI(Real P, Real Q, Real X) {
  // Written so that a NaN argument counts as illegal too.
  if (!(X >= 0 && X <= 1 && P > 0 && Q > 0)) {
    Console::MessageLn("WARNING: Illegal parameters in call to BetaI.");
    Console::MessageLn("The values of P & Q must be positive.  They are " + FloatText(P) + " & " +
                       FloatText(Q));
    Console::MessageLn("The value  of X must be between 0 and 1. It is " + FloatText(X));
    StopProgram();
  }
  if (X != 0 && X != 1 && std::max(P, Q) > BetaISeriesLimit) {
    if (std::max(P, Q) > BetaIGammaLimitHuge && std::min(P, Q) <= BetaIGammaLimitOther) {
      return BetaIGammaLimit(P, Q, X);
    }
    return BetaIContinuedFraction(P, Q, X, 1 - X);
  }
  using VFloats::LnSmallestPos;
  using VFloats::SmallestPos;
  const bool LargeX = X > 0.5L;
  Real Y = X;
  if (LargeX) {
    std::swap(P, Q);
    Y = 1 - X;
  }
  Real InfSum = 0;
  Real FinSum = 0;
  if (X != 0 && X != 1) {
    // The scale counter IB is kept as a real: for large P it can exceed the
    // range of a 16-bit integer.
    Real IB = std::trunc(Q);
    Real PS = Q - IB;
    if (Q == IB) PS = 1;
    SeriesParts& Parts = SeriesPartsOf(P, Q);
    const Real PX = P * std::log(Y);
    const Real PQ = Parts.LnGammaSum;
    Real P1 = Parts.LnGammaP;
    Real C = Parts.LnGammaQ;
    const Real D4 = Parts.LnP;
    if (Y <= EPSILON) {
      InfSum = std::exp(PQ + PX - D4 - P1 - C);
    } else {
      // Infinite series on the fractional part of Q.
      if (!Parts.FractionShift) Parts.FractionShift = LnGammaFn(P + PS) - LnGammaFn(PS);
      Real XB = *Parts.FractionShift + PX - D4 - P1;
      IB = std::trunc(XB / LnSmallestPos);
      if (IB == 0) {
        InfSum = std::exp(XB);
        Real Cnt = InfSum * P;
        Real WH = 0;
        do {
          WH += 1;
          Cnt = (WH - PS) * Cnt * Y / WH;
          XB = Cnt / (P + WH);
          InfSum += XB;
        } while (InfSum < XB / EPSILON);
      }
      // Finite series on the integer part of Q.
      if (Q > 1) {
        XB = Q * std::log(1 - Y) + PX + PQ - P1 - Parts.LnQ - C;
        IB = std::max(Real{0}, std::trunc(XB / LnSmallestPos));
        C = 1 / (1 - Y);
        Real Cnt = std::exp(XB - IB * LnSmallestPos);
        PS = Q;
        Real WH = Q;
        P1 = C * PS / (P + WH - 1);
        if (Cnt * P1 > EPS2 || P1 > 1) {
          for (;;) {
            WH -= 1;
            if (WH <= 0) break;
            if (P1 <= 1 && FinSum >= Cnt / EPSILON) break;
            Cnt = C * PS * Cnt / (P + WH);
            if (Cnt > 1) {
              IB -= 1;
              Cnt *= SmallestPos;
            }
            PS = WH;
            if (IB == 0) FinSum += Cnt;
          }
        }
      }
    }
  }
  const Real Sum = InfSum + FinSum;
  return LargeX ? 1 - Sum : Sum;
}

Real LinearInterp(Real PreX, Real PostX, Real PreFn, Real PostFn, Real Crit) {
  const bool CritBetween = (PreFn <= Crit && Crit <= PostFn) || (PostFn <= Crit && Crit <= PreFn);
  if (PreFn != PostFn && PreX < PostX && CritBetween) {
    return PreX + (PostX - PreX) * (Crit - PreFn) / (PostFn - PreFn);
  }
  Console::MessageLn(FloatText(PreX) + " " + FloatText(PostX) + " " + FloatText(PreFn) + " " +
                     FloatText(PostFn) + " " + FloatText(Crit));
  Console::MessageLn("Error in linear interpolation; type return to continue.");
  Console::WaitForEnter();
  return (PreX + PostX) / 2;
}

Real ModBessI0(Real X) {
  const Real AX = std::fabs(X);
  if (AX < 3.75L) {
    const Real Y = (X / 3.75L) * (X / 3.75L);
    return 1 + Y * (3.5156229L +
                    Y * (3.0899424L +
                         Y * (1.2067492L + Y * (0.2659732L + Y * (0.0360768L + Y * 0.0045813L)))));
  }
  const Real Y = 3.75L / AX;
  return std::exp(AX) / std::sqrt(AX) *
         (0.39894228L +
          Y * (0.01328592L +
               Y * (0.00225319L +
                    Y * (-0.00157565L +
                         Y * (0.00916281L +
                              Y * (-0.02057706L +
                                   Y * (0.02635537L + Y * (-0.01647633L + Y * 0.00392377L))))))));
}

void BesselFns(Real X, Real E3, Real& J0, Real& J1, Real& E, std::int16_t& N) {
  // Hankel's expansions: the k-th term for order nu is the previous one times
  // (4 nu^2 - (2k - 1)^2) / (8 k X); even terms go to P, odd ones to Q, with
  // signs alternating within each.
  Real P0 = 1, Q0 = -1 / (8 * X);
  Real P1 = 1, Q1 = 3 / (8 * X);
  Real Term0 = Q0, Term1 = Q1;  // the terms of order k = 1
  Real LastSize = std::max(std::fabs(Term0), std::fabs(Term1));
  E = LastSize;
  N = 0;
  for (int K = 2; N < 32767; ++K) {
    const Real Odd = static_cast<Real>(2 * K - 1);
    Term0 *= (0 - Odd * Odd) / (8 * K * X);
    Term1 *= (4 - Odd * Odd) / (8 * K * X);
    const Real Size = std::max(std::fabs(Term0), std::fabs(Term1));
    E = Size;
    if (!(Size < LastSize) || Size < E3) break;
    // Within P (or Q) the signs alternate: term k enters with sign
    // (-1)^(k/2) or (-1)^((k-1)/2), and Term already carries the product's sign.
    const Real Sign = ((K / 2) % 2 == 0) ? 1 : -1;
    if (K % 2 == 0) {
      P0 += Sign * Term0;
      P1 += Sign * Term1;
    } else {
      Q0 += Sign * Term0;
      Q1 += Sign * Term1;
    }
    LastSize = Size;
    ++N;
  }
  const Real Pi = std::numbers::pi_v<Real>;
  const Real Scale = std::sqrt(2 / (Pi * X));
  J0 = Scale * (P0 * std::cos(X - Pi / 4) - Q0 * std::sin(X - Pi / 4));
  J1 = Scale * (P1 * std::cos(X - 3 * Pi / 4) - Q1 * std::sin(X - 3 * Pi / 4));
}

Real VarianceFromSums(std::int32_t N, Real SumX, Real SumXX) {
  if (N <= 1) return 0;
  const Real Mean = SumX / N;
  const Real V = SumXX - N * Mean * Mean;
  return V > 0 ? V / (N - 1) : 0;
}

Real SDFromSums(std::int32_t N, Real SumX, Real SumXX) {
  return std::sqrt(VarianceFromSums(N, SumX, SumXX));
}

}  // namespace vmiscfns
