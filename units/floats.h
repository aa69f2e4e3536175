#pragma once
// VFloats: the library-wide floating-point type and constants.

#include <limits>

namespace VFloats {

using Real = long double;
static_assert(std::numeric_limits<Real>::digits == 64,
              "Real must be the 80-bit extended type with a 64-bit mantissa");

}  // namespace VFloats
