#include "units/func_obj.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "units/console.h"
#include "units/display.h"
#include "units/program_exit.h"

namespace VFuncObj {

Real IntegralPrecision = DefaultIntegralPrecision;

namespace {

// The module's fatal stop: a header line, then the message indented by two
// blanks, exit code 1.
[[noreturn]] void Halt(const std::string& Message) {
  Console::WriteLn("Halting in VFuncObj because: ");
  Console::WriteLn("  " + Message);
  Console::Flush();
  throw ogivex::ProgramExit{1};
}

void Report(VDisplay::UCDResultType Code, const std::string& Message) {
  VDisplay::UCDProblem(Code, Message);
}

// A NaN value of F ends Zero with a report.
Real NotANumber() {
  Report(VDisplay::PrecisionProblem,
         "RealFunctionObject.Zero met a function value that is not a number.");
  return VFloats::Unknown;
}

}  // namespace

void Initialize() {
  IntegralPrecision = DefaultIntegralPrecision;
}

EvaluationBudget IntegrandBudget;

bool EvaluationBudget::Take(std::int64_t N) {
  if (!Limited()) return true;
  if (Exhausted || N > Remaining) {
    Exhausted = true;
    return false;
  }
  Remaining -= N;
  return true;
}

RealFunctionObject::RealFunctionObject() {
  Construct();
}

bool RealFunctionObject::Construct() {
  PrintDebug = false;
  DefaultIntMinSteps = 3;
  IntegralPrecisAbs = IntegralPrecision;
  IntegralPrecisRel = IntegralPrecision;
  return true;
}

Real RealFunctionObject::F(Real /*X*/) {
  Halt("RealFunctionObject.F not defined.");
}

Real RealFunctionObject::IntegralValue(Real LowerIntLimit, Real UpperIntLimit) {
  if (LowerIntLimit >= UpperIntLimit) return 0;
  Real Result = 0;
  if (!Integral(LowerIntLimit, UpperIntLimit, IntegralPrecisAbs, IntegralPrecisRel,
                DefaultIntMinSteps, Result)) {
    Report(VDisplay::PrecisionProblem, " RealFunctionObject integral did not converge.");
  }
  return Result;
}

bool RealFunctionObject::Integral(Real LowVal, Real HiVal, Real AccuracyAbs, Real AccuracyRel,
                                  std::int16_t IntMinSteps, Real& ThisResult) {
  if (LowVal >= HiVal) {
    ThisResult = 0;
    return true;
  }
  // A larger minimum would double the points beyond any affordable count.
  const std::int16_t MinSteps = std::min(IntMinSteps, MaxIntMinSteps);
  if (!IntegrandBudget.Take(3)) {
    ThisResult = 0;
    return false;
  }
  const Real Range = HiVal - LowVal;
  Real LastEstimate = Range * ((F(LowVal) + F(HiVal)) / 2 + F((LowVal + HiVal) / 2)) / 2;
  Real ThisEstimate = LastEstimate;
  std::int64_t NewPoints = 2;
  std::int16_t NSteps = 0;
  bool Converged = false;
  do {
    if (!IntegrandBudget.Take(NewPoints)) {
      Converged = false;
      break;
    }
    ++NSteps;
    const Real IntervalWidth = Range / static_cast<Real>(NewPoints);
    Real X = LowVal + IntervalWidth / 2;
    Real Sum = 0;
    for (std::int64_t I = 0; I < NewPoints; ++I) {
      Sum += F(X);
      X += IntervalWidth;
    }
    const Real M = Sum / static_cast<Real>(NewPoints) * Range;
    ThisEstimate = (LastEstimate + M) / 2;
    const Real AbsChange = std::fabs(ThisEstimate - LastEstimate);
    Converged = AbsChange <= AccuracyAbs || AbsChange <= std::fabs(ThisEstimate) * AccuracyRel;
    LastEstimate = ThisEstimate;
    NewPoints *= 2;
  } while (NSteps < MinSteps || (!Converged && NSteps < MaxIntegralSteps));
  ThisResult = ThisEstimate;
  return Converged;
}

Real RealFunctionObject::Zero(Real BelowX, Real AboveX, Real Tolerance) {
  if (!std::isfinite(BelowX) || !std::isfinite(AboveX) || std::isnan(Tolerance)) {
    Report(VDisplay::RVOutOfRange, "RealFunctionObject.Zero received a non-finite argument.");
    return VFloats::Unknown;
  }
  Real Width = AboveX - BelowX;
  if (Width < 0) Halt("Died in RealFunctionObject.Zero Function: BelowX exceeded AboveX.");
  Real FLo = F(BelowX);
  if (Width == 0 && FLo != 0)
    Halt("Died in RealFunctionObject.Zero Function: BelowX = AboveX and F not 0.0");
  Real FHi = F(AboveX);
  if (std::isnan(FLo) || std::isnan(FHi)) return NotANumber();

  if (FHi < 0 || FLo > 0) {
    Console::WriteLn(
        "Warning from VFuncObj RealFunctionObject.Zero: Starting points do not bracket zero.");
    // The ends move by the starting width; a function that never changes
    // sign (or is NaN) would keep them moving for ever, so the moves are
    // bounded.
    std::int32_t Moves = 0;
    while (FLo > 0 && Moves < MaxZeroBracketMoves) {
      BelowX -= Width;
      FLo = F(BelowX);
      ++Moves;
    }
    while (FHi < 0 && Moves < MaxZeroBracketMoves) {
      AboveX += Width;
      FHi = F(AboveX);
      ++Moves;
    }
    if (std::isnan(FLo) || std::isnan(FHi)) return NotANumber();
    if (FLo > 0 || FHi < 0) {
      Report(VDisplay::PrecisionProblem, "RealFunctionObject.Zero could not bracket a zero.");
      // The end whose value lies nearer to zero is the best point seen.
      return std::fabs(FLo) <= std::fabs(FHi) ? BelowX : AboveX;
    }
    Width = AboveX - BelowX;
  }

  bool LinearTrys = true;
  Real HalfLastWidth = 1.1L * Width;
  Real QuarterSecondLastWidth = 1.1L * HalfLastWidth;
  std::int32_t Trials = 0;
  while (FHi - FLo > Tolerance) {
    const Real NextTry = LinearTrys ? BelowX - FLo * Width / (FHi - FLo) : (AboveX + BelowX) / 2;
    // Once the bracket is as narrow as the number format allows (or the
    // values jump across zero there), no trial point can narrow it further.
    if (Trials >= MaxZeroTrials || ((NextTry == BelowX || NextTry == AboveX) && !LinearTrys)) {
      Report(VDisplay::PrecisionProblem, "RealFunctionObject.Zero could not reach the tolerance.");
      break;
    }
    ++Trials;
    const Real FTry = F(NextTry);
    if (std::isnan(FTry)) {
      NotANumber();
      break;
    }
    if (FTry > 0) {
      AboveX = NextTry;
      FHi = FTry;
    } else if (FTry < 0) {
      BelowX = NextTry;
      FLo = FTry;
    } else {
      BelowX = AboveX = NextTry;
      FLo = FHi = FTry;
    }
    Width = AboveX - BelowX;
    if (LinearTrys) {
      LinearTrys = Width > HalfLastWidth && HalfLastWidth > QuarterSecondLastWidth;
      if (LinearTrys) {
        QuarterSecondLastWidth = HalfLastWidth / 2;
        HalfLastWidth = Width / 2;
      }
    }
  }
  if (FLo == 0) return BelowX;
  return BelowX - FLo * Width / (FHi - FLo);
}

}  // namespace VFuncObj
