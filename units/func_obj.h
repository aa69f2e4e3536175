#pragma once
// VFuncObj: real functions of one real variable as objects. A subclass
// supplies F; the base class integrates it by the trapezoid rule with step
// halving and finds where a rising function crosses zero.

#include <cstdint>
#include <vector>

#include "units/floats.h"

namespace VFuncObj {

using VFloats::Real;

// Accuracy of integrals, copied into each object when it is constructed.
inline constexpr Real DefaultIntegralPrecision = 1e-7L;
extern Real IntegralPrecision;

// Halving steps after which an integral that has not converged is given up.
inline constexpr std::int16_t MaxIntegralSteps = 20;
// Upper bound on the halving steps a caller can demand as a minimum: step 30
// already evaluates F about two thousand million times.
inline constexpr std::int16_t MaxIntMinSteps = 30;
// Bounds on the work of Zero: moves of an end that does not bracket the zero,
// and trial points of the narrowing.
inline constexpr std::int32_t MaxZeroBracketMoves = 100000;
inline constexpr std::int32_t MaxZeroTrials = 100000;

// Start-up of the module: IntegralPrecision takes its default.
void Initialize();

// A bound on the function evaluations of every integral, for a caller that
// must finish in bounded time whatever the integrands do (a fit of the
// analysis run). Unlimited unless a caller sets it. An integral whose next
// halving would overrun what is left stops there, unconverged, and marks
// the budget as exhausted; every later integral then stops at once.
struct EvaluationBudget {
  static constexpr std::int64_t Unlimited = -1;
  std::int64_t Remaining = Unlimited;
  bool Exhausted = false;
  // Optionally also processor time (vsimplex::ProcessorSeconds) after
  // Start: an integrand that costs milliseconds per value makes even a
  // small number of evaluations long. Read at every 8th Take.
  Real Seconds = -1;
  Real Start = 0;
  bool TimePassed = false;
  std::int64_t Takes = 0;

  bool Limited() const { return Remaining != Unlimited; }
  // Takes N evaluations; false (and Exhausted) when fewer are left.
  bool Take(std::int64_t N);
  // Whether the processor time has passed (read at every 8th call or Take);
  // then the budget is used up (Exhausted). For work that a limited
  // budget's time must also end but that takes no evaluations, such as the
  // quantile searches that place an integral's panels.
  bool TimeUp();
};
extern EvaluationBudget IntegrandBudget;

class RealFunctionObject {
 public:
  RealFunctionObject();
  virtual ~RealFunctionObject() = default;
  RealFunctionObject(const RealFunctionObject&) = default;
  RealFunctionObject& operator=(const RealFunctionObject&) = default;

  // Sets the fields to their starting values (reading IntegralPrecision
  // afresh); returns true.
  bool Construct();

  // The function value. The base version stops the program.
  virtual Real F(Real X);
  // Definite integral with the object's own accuracy settings; 0 over an
  // empty or reversed interval; non-convergence is reported and the last
  // estimate returned.
  virtual Real IntegralValue(Real LowerIntLimit, Real UpperIntLimit);

  // Trapezoid rule with step halving. Returns whether the estimate converged;
  // ThisResult always receives the last estimate.
  bool Integral(Real LowVal, Real HiVal, Real AccuracyAbs, Real AccuracyRel,
                std::int16_t IntMinSteps, Real& ThisResult);

  // Adaptive Gauss-Kronrod (7 and 15 points) integration over the panels
  // between consecutive Points (at least two, increasing): the panel with
  // the largest error estimate is halved until the sum of the estimates is
  // at most AccuracyAbs or AccuracyRel times the integral, or until
  // MaxEvaluations values of F have been spent (or the integrand budget,
  // which they are charged to as the trapezoid rule's are, runs out; the
  // estimate of a panel not yet computed is 0). Returns whether the
  // accuracy was reached; ThisResult always receives the estimate. F is
  // never evaluated at a panel's ends, so a density that is infinite at a
  // bound of its support can be integrated.
  bool GaussKronrodIntegral(const std::vector<Real>& Points, Real AccuracyAbs, Real AccuracyRel,
                            std::int32_t MaxEvaluations, Real& ThisResult);

  // An X at which F rises through zero, searched from the bracket
  // [BelowX, AboveX] until the spread of F over the bracket is at most
  // Tolerance.
  Real Zero(Real BelowX, Real AboveX, Real Tolerance);

  bool PrintDebug = false;
  std::int16_t DefaultIntMinSteps = 3;
  Real IntegralPrecisAbs = DefaultIntegralPrecision;
  Real IntegralPrecisRel = DefaultIntegralPrecision;
};

}  // namespace VFuncObj
