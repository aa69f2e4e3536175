#pragma once
// Central moments from cumulants, for families that are sums of independent
// stages (whose cumulants add) or whose cumulants are simple: mu0 = 1,
// mu1 = 0, mu2 = k2, mu3 = k3, mu4 = k4 + 3 k2^2. Free of the cancellation of
// an expansion in raw moments.

#include <cstdint>

#include "units/floats.h"

namespace VCatalogue {

// The central moment of order I, 0 <= I <= 4.
inline VFloats::Real CentralFromCumulants(std::int16_t I, VFloats::Real K2, VFloats::Real K3,
                                          VFloats::Real K4) {
  switch (I) {
    case 0:
      return 1;
    case 1:
      return 0;
    case 2:
      return K2;
    case 3:
      return K3;
    default:
      return K4 + 3 * K2 * K2;
  }
}

}  // namespace VCatalogue
