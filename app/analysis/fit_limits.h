#pragma once
// A fit that ran toward a limit of a parameter's range: the likelihood of
// a Weibull on data of an extreme-value shape still rises as its power
// grows, up to the largest power the family takes (500); an F's numerator
// degrees of freedom run off toward infinity. The search ends there only
// because the criterion no longer changes by more than its tolerance; the
// user is told which parameter ran where, since the fitted measures are
// those of the limit the search stopped at, not of an optimum.

#include <functional>
#include <string>
#include <vector>

#include "dists/generic_rv.h"
#include "units/floats.h"

namespace ogivex {

using VFloats::Real;

// Every parameter of D on its own scale, in registry order (element 0
// unused).
std::vector<Real> OwnScaleParms(VGenRV::GenericRV& D);

struct RunToLimit {
  int Parm = 0;  // from 1; 0: no parameter ran toward a limit
  bool Grows = false;
  Real StoppedAt = 0;
};

// Of the free parameters (ParmCodes, integer ones aside) of D, at the end
// of a fit whose criterion (Criterion: the value at D's current
// parameters, lower is better) is Best there, the first that ran toward a
// limit: from its value at the fit's start (Start, as OwnScaleParms) its
// size grew or shrank at least RunFactor times, putting it back at its
// start makes the criterion worse, and moving it once more as far again
// (doubling or halving it) does not (not asked when its size changed
// RanOffFactor times). A parameter that the family holds at
// a bound (the Weibull's power at 500) is such a parameter: moving it
// further leaves the same distribution. D is left as it was.
RunToLimit FindRunToLimit(VGenRV::GenericRV& D, const std::string& ParmCodes,
                          const std::vector<Real>& Start, Real Best,
                          const std::function<Real()>& Criterion);

// "the likelihood still rises as Power grows (stopped at Power 500)", with
// the parameter's name from the family's registry entry ("parameter 2"
// where it has none). The stop value is in parentheses so that the fits
// of a bootstrap that stopped at different values share one warning.
std::string RunToLimitText(VGenRV::GenericRV& D, const RunToLimit& Run, bool LnLike);

// At least this factor between a parameter's start and its end: a fit that
// settles at an optimum moves no parameter so far from a moment-matched
// start.
inline constexpr Real RunFactor = 10;
inline constexpr Real RanOffFactor = 1e6;

}  // namespace ogivex
