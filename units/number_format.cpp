#include "units/number_format.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace NumberFormat {

namespace {

// Largest number of decimals written; more would only show binary noise and
// would make the buffers unbounded.
constexpr int MaxDecimals = 100;

// True when |R| * 10^Scale lies exactly halfway between two integers.
// |R| = M * 2^-K with an odd integer M. Scale >= 0: the scaled value is
// M * 5^Scale * 2^(Scale - K), and M * 5^Scale is odd, so it is a half
// exactly when Scale - K = -1. Scale < 0: the value is M * 2^(-K - J) / 5^J
// with J = -Scale, a half exactly when 5^J divides M and -K - J = -1.
bool IsDecimalTie(Real R, int Scale) {
  if (!std::isfinite(R) || R == 0) return false;
  int BinaryExponent = 0;
  const Real Fraction = std::frexp(std::fabs(R), &BinaryExponent);  // in [0.5, 1)
  uint64_t Mantissa = static_cast<uint64_t>(std::ldexp(Fraction, 64));
  int K = 64 - BinaryExponent;
  while ((Mantissa & 1U) == 0) {
    Mantissa >>= 1;
    --K;
  }
  if (Scale >= 0) return Scale - K == -1;
  const int J = -Scale;
  if (-K - J != -1) return false;
  for (int I = 0; I < J; ++I) {
    if (Mantissa % 5 != 0) return false;
    Mantissa /= 5;
  }
  return true;
}

// Moves an exact tie one unit in the last place away from zero, so that the
// correctly rounding printf rounds it away from zero too; the step is far
// smaller than the distance to the next rounding boundary.
Real AwayFromTie(Real R, int Scale) {
  if (!IsDecimalTie(R, Scale)) return R;
  return std::nextafter(R, R > 0 ? HUGE_VALL : -HUGE_VALL);
}

std::string Print(const char* Format, int Precision, Real R) {
  char Buffer[512];
  const int N = std::snprintf(Buffer, sizeof Buffer, Format, Precision, R);
  if (N < 0) return {};
  if (static_cast<std::size_t>(N) < sizeof Buffer) return std::string(Buffer, N);
  std::string Long(static_cast<std::size_t>(N) + 1, '\0');
  std::snprintf(Long.data(), Long.size(), Format, Precision, R);
  Long.resize(static_cast<std::size_t>(N));
  return Long;
}

// A text that shows zero does not carry a minus sign.
void DropNegativeZero(std::string& S) {
  if (S.empty() || S[0] != '-') return;
  const std::size_t ExponentAt = S.find_first_of("eE");
  const std::string Digits = S.substr(1, ExponentAt == std::string::npos ? S.npos : ExponentAt - 1);
  if (Digits.find_first_not_of("0.") == std::string::npos) S.erase(0, 1);
}

// The exact decimal exponent of R (floor of log10 |R|), read from a printout
// long enough that no rounding can carry into the leading digit.
int DecimalExponent(Real R) {
  const std::string S = Print("%.*Le", 40, R);
  const std::size_t At = S.find('e');
  return At == std::string::npos ? 0 : std::atoi(S.c_str() + At + 1);
}

}  // namespace

std::string PadLeft(const std::string& S, int Width) {
  if (Width <= 0 || S.size() >= static_cast<std::size_t>(Width)) return S;
  return std::string(static_cast<std::size_t>(Width) - S.size(), ' ') + S;
}

std::string Fixed(Real R, int DecPlaces) {
  const int Decimals = std::clamp(DecPlaces, 0, MaxDecimals);
  std::string S = Print("%.*Lf", Decimals, AwayFromTie(R, Decimals));
  DropNegativeZero(S);
  return S;
}

std::string FixedWid(Real R, int Width, int DecPlaces) {
  return PadLeft(Fixed(R, DecPlaces), Width);
}

std::string NonFiniteWord(Real R) {
  if (std::isnan(R)) return "not a number";
  if (std::isinf(R)) return R > 0 ? "infinity" : "-infinity";
  return {};
}

std::string Scientific(Real R) {
  if (!std::isfinite(R)) return NonFiniteWord(R);
  const Real Rounded = R == 0 ? R : AwayFromTie(R, SciDecimals - DecimalExponent(R));
  std::string S = Print("%.*Le", SciDecimals, Rounded);
  const std::size_t At = S.find('e');
  const int Exponent = std::atoi(S.c_str() + At + 1);
  char ExponentText[16];
  std::snprintf(ExponentText, sizeof ExponentText, "E%c%04d", Exponent < 0 ? '-' : '+',
                std::abs(Exponent));
  S = S.substr(0, At) + ExponentText;
  DropNegativeZero(S);
  return S;
}

std::string Significant(Real R, int Digits) {
  std::string S = Print("%.*Lg", Digits, R);
  DropNegativeZero(S);
  return S;
}

std::string ScientificWid(Real R, int Width) {
  return PadLeft(Scientific(R), Width);
}

}  // namespace NumberFormat
