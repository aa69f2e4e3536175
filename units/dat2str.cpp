/*
 * Converts numbers and booleans to text and back. Reals get either the fixed decimal count in
 * RealDecPlaces or one chosen from their magnitude, and the width forms pad on the left to at most
 * the short-string length. Text is converted only after IsNumberText accepts the whole string from
 * its first non-blank character. The Try forms report a failure, while the StrTo forms stop the
 * run through RunAbort.
 */
#include "units/dat2str.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "units/number_format.h"
#include "units/run_abort.h"
#include "units/string_h.h"

namespace UDat2Str {

// Shared by every RealToStr call; negative means automatic, and InitUDat2Str restores -1.
int16_t RealDecPlaces = -1;

namespace {

// Checks the usual decimal notation from Pos on: an optional sign, digits,
// and for reals an optional fraction (at least one digit in all) and an
// optional exponent. Returns whether the whole text matched.
bool IsNumberText(const std::string& S, std::size_t Pos, bool AllowFraction) {
  auto Digits = [&](std::size_t& At) {
    const std::size_t Start = At;
    while (At < S.size() && S[At] >= '0' && S[At] <= '9') ++At;
    return At - Start;
  };
  if (Pos < S.size() && (S[Pos] == '+' || S[Pos] == '-')) ++Pos;
  std::size_t NDigits = Digits(Pos);
  if (AllowFraction && Pos < S.size() && S[Pos] == '.') {
    ++Pos;
    NDigits += Digits(Pos);
  }
  // Digits before and after the point count together, so "5." and ".5" pass but "." and "+" do
  // not.
  if (NDigits == 0) return false;
  // An exponent needs at least one digit after its optional sign: "1e5" and "1E-5" pass, "1e" and
  // "1e+" fail.
  if (AllowFraction && Pos < S.size() && (S[Pos] == 'e' || S[Pos] == 'E')) {
    ++Pos;
    if (Pos < S.size() && (S[Pos] == '+' || S[Pos] == '-')) ++Pos;
    if (Digits(Pos) == 0) return false;
  }
  return Pos == S.size();
}

std::size_t FirstNonBlank(const std::string& S) {
  const std::size_t Pos = S.find_first_not_of(' ');
  // An empty or all-blank string yields its length, so IsNumberText starts at the end, finds no
  // digits and rejects it.
  return Pos == std::string::npos ? S.size() : Pos;
}

std::string ConversionError(const std::string& S, const char* Target) {
  return "Error converting string \"" + S + "\" to " + Target + S;
}

}  // namespace

void InitUDat2Str() {
  RealDecPlaces = -1;
}

std::string IntToStr(int32_t I) {
  return std::to_string(I);
}

std::string IntToStrWid(int32_t I, int Wid) {
  return NumberFormat::PadLeft(IntToStr(I),
                               std::min(Wid, static_cast<int>(UStringH::ShortStringLength)));
}

std::string BoolToStr(bool B) {
  return B ? "True" : "False";
}

int GetRealDecPlaces(Real R) {
  const Real A = std::fabs(R);
  // Automatic decimals grow as the magnitude shrinks: 0.05 lies below 0.1, so it gets 5; 123.4
  // lies below 1000, so it gets 1; from 1000 up there are none.
  if (A == 0) return 0;
  if (A < 0.0001L) return 8;
  if (A < 0.001L) return 7;
  if (A < 0.01L) return 6;
  if (A < 0.1L) return 5;
  if (A < 1) return 4;
  if (A < 10) return 3;
  if (A < 100) return 2;
  if (A < 1000) return 1;
  return 0;
}

std::string RealToStr(Real R) {
  if (!std::isfinite(R)) return NumberFormat::NonFiniteWord(R);
  const bool Automatic = RealDecPlaces < 0;
  std::string S = NumberFormat::Fixed(R, Automatic ? GetRealDecPlaces(R) : RealDecPlaces);
  // Only automatic decimals lose their trailing zeros; a fixed RealDecPlaces keeps them, though a
  // point left bare is still dropped below.
  if (Automatic && S.find('.') != std::string::npos) {
    S.erase(S.find_last_not_of('0') + 1);
  }
  if (!S.empty() && S.back() == '.') S.pop_back();
  // Trailing zeros gone, a tiny negative value may read "-0".
  if (S == "-0") S = "0";
  return S;
}

std::string RealToStrWid(Real R, int Wid) {
  return NumberFormat::PadLeft(RealToStr(R),
                               std::min(Wid, static_cast<int>(UStringH::ShortStringLength)));
}

std::string RealToStrWidDP(Real R, int Wid, int DP) {
  if (!std::isfinite(R)) return RealToStrWid(R, Wid);
  return NumberFormat::FixedWid(R, std::min(Wid, static_cast<int>(UStringH::ShortStringLength)),
                                DP);
}

bool TryStrToInt(const std::string& S, int32_t& I) {
  if (!IsNumberText(S, FirstNonBlank(S), false)) return false;
  errno = 0;
  // strtoll reads from the start of S and skips the same leading blanks; errno catches values
  // beyond long long before the int32 bounds are checked, so "3000000000" fails.
  const long long Value = std::strtoll(S.c_str(), nullptr, 10);
  if (errno == ERANGE || Value < std::numeric_limits<int32_t>::min() ||
      Value > std::numeric_limits<int32_t>::max()) {
    return false;
  }
  I = static_cast<int32_t>(Value);
  return true;
}

bool TryStrToReal(const std::string& S, Real& R) {
  if (!IsNumberText(S, FirstNonBlank(S), true)) return false;
  const Real Value = std::strtold(S.c_str(), nullptr);
  // A text such as "1e99999" passes the syntax check but overflows to infinity, which is refused.
  if (!std::isfinite(Value)) return false;
  R = Value;
  return true;
}

int32_t StrToInt(const std::string& S) {
  int32_t I = 0;
  if (!TryStrToInt(S, I)) URunAbor::RunAbort(ConversionError(S, "integer in UDat2Str.StrToInt: "));
  return I;
}

double StrToReal(const std::string& S) {
  Real R = 0;
  // A value that fits Real but not double, such as 1e400, also stops the run.
  if (!TryStrToReal(S, R) || std::fabs(R) > std::numeric_limits<double>::max()) {
    URunAbor::RunAbort(ConversionError(S, "real in UDat2Str.StrToReal: "));
  }
  return static_cast<double>(R);
}

bool StrToBool(const std::string& S) {
  return UCStrToBool(UStringH::UpperCaseFunc(S));
}

bool UCStrToBool(const std::string& S) {
  return S.find("TRUE") != std::string::npos;
}

}  // namespace UDat2Str
