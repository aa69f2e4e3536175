#include "dists/closed_moments.h"

#include <cmath>

#include "units/display.h"
#include "units/misc_fns.h"

namespace ClosedMoments {

namespace {

// Below this |Epsilon| the gamma-function expansion of the central moments
// loses more than about 1e-9 of the fourth moment to cancellation (its terms
// are of order 1, the result of order Epsilon^4).
constexpr Real SmallEpsilon = 0.01L;

// The trapezoid rule over s = ln W, whose density is exp(s - e^s): the
// weight is below 1e-30 outside [-70, 4.5], and the step 0.2 leaves an
// error of order exp(-pi^2/0.2), far below the precision of the sum.
constexpr Real SLow = -70;
constexpr Real SHigh = 4.5L;
constexpr Real SStep = 0.2L;

Real Unrepresentable() {
  VDisplay::UCDResult = VDisplay::PrecisionProblem;
  return VFloats::Unknown;
}

// (W^(-Epsilon) - 1)/Epsilon at ln W = S, without cancellation near 0.
Real ShapeValue(Real Epsilon, Real S) {
  if (Epsilon == 0) return -S;
  return std::expm1(-Epsilon * S) / Epsilon;
}

Real TrapezoidMean(Real Epsilon) {
  Real Mass = 0;
  Real First = 0;
  for (Real S = SLow; S <= SHigh; S += SStep) {
    const Real W = std::exp(S - std::exp(S));
    Mass += W;
    First += ShapeValue(Epsilon, S) * W;
  }
  return First / Mass;
}

Real TrapezoidCentral(Real Epsilon, std::int16_t I) {
  const Real Mean = TrapezoidMean(Epsilon);
  Real Mass = 0;
  Real Sum = 0;
  for (Real S = SLow; S <= SHigh; S += SStep) {
    const Real W = std::exp(S - std::exp(S));
    Mass += W;
    const Real D = ShapeValue(Epsilon, S) - Mean;
    Real Term = W;
    for (std::int16_t K = 0; K < I; ++K) Term *= D;
    Sum += Term;
  }
  return Sum / Mass;
}

Real GammaCentral(Real Epsilon, std::int16_t I) {
  // The raw moments of U / E U keep the terms near 1 whatever the size of
  // Gamma(1 - j Epsilon); the scale comes back at the end.
  const Real L1 = std::lgamma(1 - Epsilon);
  Real Raw[5];
  for (std::int16_t J = 0; J <= I; ++J) Raw[J] = std::exp(std::lgamma(1 - J * Epsilon) - J * L1);
  const Real Central = CentralFromRaw(Raw, I);
  const Real Scale = std::exp(I * (L1 - std::log(std::fabs(Epsilon))));
  const Real Result = (Epsilon < 0 && I % 2 == 1 ? -Central : Central) * Scale;
  if (!std::isfinite(Result)) return Unrepresentable();
  return Result;
}

}  // namespace

Real NoMoment() {
  VDisplay::UCDResult = VDisplay::NoSuchNumber;
  return VFloats::Unknown;
}

Real CentralFromRaw(const Real* Raw, std::int16_t I) {
  const Real Mu = Raw[1];
  Real Sum = 0;
  Real MuPower = 1;
  for (std::int16_t K = 0; K <= I; ++K) {
    const Real Sign = (K % 2 == 0) ? 1 : -1;
    Sum += Sign * vmiscfns::NChooseK(I, K) * MuPower * Raw[I - K];
    MuPower *= Mu;
  }
  return Sum;
}

Real ExtremeValueMean(Real Epsilon) {
  if (Epsilon >= 1) return NoMoment();
  if (std::fabs(Epsilon) < SmallEpsilon) return TrapezoidMean(Epsilon);
  const Real Result = std::expm1(std::lgamma(1 - Epsilon)) / Epsilon;
  if (!std::isfinite(Result)) return Unrepresentable();
  return Result;
}

Real ExtremeValueCentral(Real Epsilon, std::int16_t I) {
  if (I == 0) return 1;
  if (Epsilon > 0 && I * Epsilon >= 1) return NoMoment();
  if (I == 1) return 0;
  if (std::fabs(Epsilon) < SmallEpsilon) return TrapezoidCentral(Epsilon, I);
  return GammaCentral(Epsilon, I);
}

Real WeibullCentral(Real Power, std::int16_t I) {
  const Real Central = ExtremeValueCentral(-1 / Power, I);
  if (IsUnknown(Central)) return Central;
  return Central * std::pow(-1 / Power, static_cast<Real>(I));
}

}  // namespace ClosedMoments
