#pragma once
// How the probability of a distribution thins out at the two ends of its
// support: what a transform of it needs to know to tell which of its own
// moments exist. The numerical bounds of a family cut every tail, so an
// integral between them is finite even where the moment is not (e^X of a
// logistic X has no mean, yet the integral up to the 1 - 1e-6 quantile is
// 12.8); the answer must come from the family's formulas instead.
//
// An end of the support is either a finite point, near which the
// probability within d of it grows like d^EndPower (1 for a density that is
// positive there, A for a Beta(A, B) at 0, the shape for a gamma or Weibull
// at its origin, infinity for a log-normal at 0), or a tail that goes on,
// whose probability beyond x falls like x^-PowerIndex (a t with df degrees
// of freedom: df) and like e^(-ExpRate |x|) (a logistic of scale s: 1/s).
// Infinity stands for "faster than every power" or "faster than every
// exponential", 0 for "slower than every one"; a figure that the family
// cannot give is no number, and a moment that depends on it is left to the
// numerical integral (Undecided).
//
// A transform derives its shape from its basis's: e^X turns an exponential
// tail of rate r into a power tail of index r, 1/X turns the power at a
// lower end 0 into the index of an upper tail, and so on.

#include <cmath>
#include <limits>

#include "units/floats.h"

namespace VGenRV {

using VFloats::Real;

struct TailEnd {
  Real End = std::numeric_limits<Real>::quiet_NaN();
  Real EndPower = std::numeric_limits<Real>::quiet_NaN();
  Real PowerIndex = std::numeric_limits<Real>::quiet_NaN();
  Real ExpRate = std::numeric_limits<Real>::quiet_NaN();

  bool Finite() const { return std::isfinite(End); }

  static constexpr Real Inf = std::numeric_limits<Real>::infinity();
  // A finite end at X.
  static TailEnd At(Real X, Real Power) { return {X, Power, Inf, Inf}; }
  // A tail on the side of Sign (+1 upward, -1 downward) that falls faster
  // than every exponential (a normal's).
  static TailEnd Light(int Sign) { return {Sign * Inf, Inf, Inf, Inf}; }
  // A tail that falls like e^(-Rate |x|).
  static TailEnd Exponential(int Sign, Real Rate) { return {Sign * Inf, Inf, Inf, Rate}; }
  // A tail that falls like |x|^-Index.
  static TailEnd Power(int Sign, Real Index) { return {Sign * Inf, Inf, Index, 0}; }
  // A tail slower than every exponential and faster than every power (a
  // log-normal's, a Weibull's below power 1).
  static TailEnd Subexponential(int Sign) { return {Sign * Inf, Inf, Inf, 0}; }
  // The upper tail e^(-(x/Scale)^Power) of a Weibull.
  static TailEnd Weibull(Real Scale, Real Power) {
    if (Power > 1) return Light(1);
    return Power == 1 ? Exponential(1, 1 / Scale) : Subexponential(1);
  }
};

struct TailShape {
  bool Known = false;
  TailEnd Lower;
  TailEnd Upper;

  static TailShape Of(TailEnd Lower, TailEnd Upper) { return {true, Lower, Upper}; }
  // The shape of -X.
  TailShape Mirrored() const;
};

enum class MomentExistence { Exists, Missing, Undecided };

// Whether E|X|^K is finite, from the tails alone.
MomentExistence MomentOfOrder(const TailShape& S, int K);

}  // namespace VGenRV
