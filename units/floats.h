#pragma once
// VFloats: the library-wide floating-point type, its named constants and the
// minimum/maximum helpers that every numerical module uses.

#include <cstdint>
#include <limits>
#include <numbers>

namespace VFloats {

using Real = long double;
static_assert(std::numeric_limits<Real>::digits == 64,
              "Real must be the 80-bit extended type with a 64-bit mantissa");

// Named constants.
inline constexpr Real SmallestPos = 3.4e-4932L;  // smallest positive extended, in round figures
inline constexpr Real LargestPos = 1.1e4932L;    // largest extended, in round figures
inline constexpr Real LargestNeg = -1.1e4932L;
inline constexpr std::int32_t MaxLongInt = 2147483647;
inline constexpr Real Zero = 0.0L;
inline constexpr Real Half = 0.5L;
inline constexpr Real One = 1.0L;
inline constexpr Real Two = 2.0L;
inline constexpr Real Three = 3.0L;
inline constexpr Real LargePositive = 1e35L;  // a bound that stands for infinity
inline constexpr Real VeryNearlyZero = 1e-35L;
inline constexpr Real NearlyZero = 1e-6L;  // probability clamp of the fit criteria
inline constexpr Real VeryLargeNegative = -99999999.9L;
inline constexpr Real Unknown = -919191.91L;  // a value that is unavailable or not computed

// Derived constants. They are fixed by the named constants above, so they are
// evaluated by the compiler rather than at start-up; the unit tests check each
// against the run-time library's sqrt and log at extended precision.
inline constexpr Real NearlyOne = One - NearlyZero;
inline constexpr Real VeryNearlyOne = One - VeryNearlyZero;  // exactly 1 at extended precision
inline constexpr Real SqrtTwo = std::numbers::sqrt2_v<Real>;
inline constexpr Real LnTwo = std::numbers::ln2_v<Real>;
inline constexpr Real TwoPi = Two * std::numbers::pi_v<Real>;
inline constexpr Real Sqrt2Pi = 2.50662827463100050241576528481L;         // sqrt(TwoPi)
inline constexpr Real MaxExp = 11356.4449888264376384367778066L;          // ln(LargestPos)
inline constexpr Real LnSmallestPos = -11355.1259032150111978710850792L;  // ln(SmallestPos)
inline constexpr Real RMaxLongInt = static_cast<Real>(MaxLongInt);
inline constexpr Real OneThird = One / Three;

// Min returns B when A >= B, else A; Max returns A when A > B, else B.
constexpr Real Min(Real A, Real B) {
  return A >= B ? B : A;
}
constexpr Real Max(Real A, Real B) {
  return A > B ? A : B;
}
constexpr std::int16_t IMin(std::int16_t A, std::int16_t B) {
  return A >= B ? B : A;
}
constexpr std::int16_t IMax(std::int16_t A, std::int16_t B) {
  return A > B ? A : B;
}

// Start-up of the module: puts the floating-point unit into extended (64-bit
// mantissa) precision. If the unit refuses, the user is warned and asked to
// press Enter, and the run goes on.
void Initialize();

// Whether the floating-point unit currently computes with a 64-bit mantissa.
bool ExtendedPrecisionInForce();

}  // namespace VFloats
