#pragma once
// Widening of a distribution's bound until its CDF reaches 1 (or 0).
//
// Several families find the end of their support by stepping a bound outwards
// until the distribution function there is 1 (or, for a lower bound, at most
// 1e-35). At extended precision "1" means the tail has fallen below about
// 5e-20, which some parameter values never reach with finite numbers, and a
// CDF that overflows to a NaN never compares as reached at all. So every such
// loop goes through WidenBound: it is capped, and a non-finite bound or CDF
// ends it. Either way the bound keeps its last finite value and the problem is
// reported (PrecisionProblem), so the caller can go on with a usable bound.

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "units/dat2str.h"
#include "units/display.h"
#include "units/floats.h"

namespace VCatalogue {

using VFloats::Real;

// Enough for any doubling from a normal-sized start to span the whole
// extended range (about 16400 doublings reach overflow, which ends the loop
// earlier), and for additive steps far beyond any sensible support.
inline constexpr std::int32_t MaxWideningSteps = 20000;

enum class WidenTarget { CDFOne, CDFZero };

// Moves Bound with NextBound until CDFAt(Bound) reaches the target (>= 1 or
// <= 1e-35, or within Margin of 1 or 0 for a family whose support is cut at
// a coarser tail probability). With StepFirst the first move comes before
// the first test (a repeat-until loop), otherwise the test comes first.
// Returns true when the target was reached; otherwise Bound holds the last
// finite bound tried and the reason has been reported with the family's name.
// Bound is a Real or a distribution's own bound (VGenRV::RVBound), which
// is written at every step: the CDF may read it.
template <class BoundT, class NextFn, class CDFFn>
bool WidenBound(BoundT& Bound, NextFn NextBound, CDFFn CDFAt, WidenTarget Target, bool StepFirst,
                std::string_view Family, Real Margin = VFloats::VeryNearlyZero) {
  const auto Fail = [&](Real Last, const std::string& Why) {
    Bound = Last;
    // A fit running off toward a limit fails here at every evaluation, at
    // the same last bound: often the largest finite power of two, whose
    // 4933 digits took longer to write than the search step itself.
    static Real Written = 0;
    static std::string WrittenText = UDat2Str::RealToStr(0);
    if (Last != Written) {
      Written = Last;
      WrittenText = UDat2Str::RealToStr(Last);
    }
    VDisplay::UCDProblem(
        VDisplay::PrecisionProblem,
        std::string(Family) + " bound search stopped at " + WrittenText + ": " + Why);
    return false;
  };
  Real Last = Bound;
  if (StepFirst) Bound = NextBound(static_cast<Real>(Bound));
  for (std::int32_t Steps = 0;; ++Steps) {
    if (!std::isfinite(static_cast<Real>(Bound)))
      return Fail(Last, "the bound is no longer finite.");
    const Real F = CDFAt(static_cast<Real>(Bound));
    if (!std::isfinite(F)) return Fail(Last, "the CDF is not a number there.");
    if (Target == WidenTarget::CDFOne ? F >= 1 - Margin : F <= Margin) {
      return true;
    }
    if (Steps >= MaxWideningSteps) {
      return Fail(Bound, "the CDF did not reach its limit in " +
                             UDat2Str::IntToStr(MaxWideningSteps) + " steps.");
    }
    Last = Bound;
    Bound = NextBound(static_cast<Real>(Bound));
  }
}

}  // namespace VCatalogue
