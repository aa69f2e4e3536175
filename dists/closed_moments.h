#pragma once
// Shared pieces of the closed-form moments of the catalogue families.
//
// A moment that does not exist (an integral of x^k times the density that
// diverges) is given as VFloats::Unknown, with UCDResult set to
// NoSuchNumber: the run reports it as its missing-value marker, never as a
// number. The generic summary measures pass Unknown on.
//
// The extreme-value shapes all reduce to one variable: with W standard
// exponential, U = W^(-Epsilon) gives the Frechet (Epsilon = 1/K > 0), the
// Weibull (Epsilon = -1/Power < 0) and, as Epsilon tends to 0,
// (U - 1)/Epsilon tends to the Gumbel -ln W. The raw moments of U are
// E U^j = Gamma(1 - j Epsilon) (Johnson, Kotz and Balakrishnan, Continuous
// Univariate Distributions, vol. 2, 2nd ed., 22.3), defined for
// j Epsilon < 1.

#include <cstdint>

#include "units/floats.h"

namespace ClosedMoments {

using VFloats::Real;

// True for the marker of a moment that does not exist (or cannot be held).
inline bool IsUnknown(Real X) {
  return X == VFloats::Unknown;
}

// The marker of a moment that does not exist: sets UCDResult to
// NoSuchNumber and returns Unknown. Nothing is printed: the measure shows
// as the missing value.
Real NoMoment();

// The I-th central moment from the raw moments Raw[0..I] (Raw[0] = 1) of
// a variable, by the binomial expansion about Raw[1].
Real CentralFromRaw(const Real* Raw, std::int16_t I);

// The mean of (W^(-Epsilon) - 1)/Epsilon, W standard exponential (Euler's
// constant for Epsilon = 0, the Gumbel); NoMoment for Epsilon >= 1.
Real ExtremeValueMean(Real Epsilon);

// The I-th central moment (I = 0 to 4) of (W^(-Epsilon) - 1)/Epsilon, W
// standard exponential, Epsilon real (0: the Gumbel -ln W). NoMoment when
// I Epsilon >= 1. Near Epsilon = 0, where the gamma-function expansion
// cancels, the moments are integrated over ln W by the trapezoid rule,
// which converges geometrically for this analytic, doubly-exponentially
// decaying integrand (Trefethen and Weideman, SIAM Review 56, 2014).
Real ExtremeValueCentral(Real Epsilon, std::int16_t I);

// The I-th central moment (I = 0 to 4) of W^(1/Power), the standard
// Weibull with shape Power > 0.
Real WeibullCentral(Real Power, std::int16_t I);

}  // namespace ClosedMoments
