/*
 * Gives RealFunctionObject integration and root finding over its F; the base F only halts.
 * Integral refines the trapezoid rule by halving its steps, and GaussKronrodIntegral keeps
 * splitting the panel with the largest error estimate. Both charge their evaluations to the shared
 * IntegrandBudget, which, once exhausted, refuses every later take. Zero narrows a bracket around
 * a sign change. Failures the caller can survive go through VDisplay::UCDProblem, while broken
 * preconditions end the run through Halt.
 */
#include "units/func_obj.h"

#include <algorithm>
#include <cmath>
#include <queue>
#include <string>

#include "units/console.h"
#include "units/display.h"
#include "units/program_exit.h"
#include "units/simplex.h"

namespace VFuncObj {

// Module-wide default that Construct copies into each new object's absolute and relative
// tolerances; later changes do not reach existing objects.
Real IntegralPrecision = DefaultIntegralPrecision;

namespace {

// The module's fatal stop: a header line, then the message indented by two
// blanks, exit code 1.
[[noreturn]] void Halt(const std::string& Message) {
  Console::MessageLn("Halting in VFuncObj because: ");
  Console::MessageLn("  " + Message);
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

bool EvaluationBudget::TimeUp() {
  if (!Limited() || Seconds < 0) return false;
  // The processor clock is read only on every eighth call, so a time limit can be overrun by up to
  // seven takes; once the limit has passed, that verdict is kept without reading the clock again.
  if (!TimePassed && ++Takes % 8 == 0 && vsimplex::ProcessorSeconds() - Start > Seconds) {
    TimePassed = true;
  }
  if (TimePassed) Exhausted = true;
  return TimePassed;
}

bool EvaluationBudget::Take(std::int64_t N) {
  if (!Limited()) return true;
  // A request larger than what remains is refused whole and nothing is deducted, yet Exhausted is
  // set, so even a smaller later request fails.
  if (Exhausted || TimeUp() || N > Remaining) {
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
  // The three points of the starting estimate are paid for first; without them the result is 0 and
  // the call fails.
  if (!IntegrandBudget.Take(3)) {
    ThisResult = 0;
    return false;
  }
  const Real Range = HiVal - LowVal;
  // Trapezoid rule on two intervals of width Range/2, with the ends weighted by half.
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
    // Each step evaluates the midpoints of the current intervals, and averaging that midpoint sum
    // with the previous estimate gives the trapezoid estimate on twice as many intervals. In the
    // first step NewPoints is 2, so F is taken at LowVal+Range/4 and LowVal+3*Range/4.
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

namespace {

// Nodes and weights of the 15-point Kronrod rule and of the 7-point Gauss
// rule it extends (QUADPACK's qk15; Piessens et al., 1983).
constexpr Real KronrodNodes[8] = {
    0.991455371120812639206854697526329L, 0.949107912342758524526189684047851L,
    0.864864423359769072789712788640926L, 0.741531185599394439863864773280788L,
    0.586087235467691130294144845693013L, 0.405845151377397166906606412076961L,
    0.207784955007898467600689403773245L, 0.0L};
constexpr Real KronrodWeights[8] = {
    0.022935322010529224963732008058970L, 0.063092092629978553290700663189204L,
    0.104790010322250183839876322541518L, 0.140653259715525918745189590510238L,
    0.169004726639267902826583426598550L, 0.190350578064785409913256402421014L,
    0.204432940075298892414161999234649L, 0.209482141084727828012999174891714L};
// Weights of the Gauss nodes, which are the Kronrod nodes 1, 3, 5 and 7.
constexpr Real GaussWeights[4] = {
    0.129484966168869693270611432679082L, 0.279705391489276667901467771423780L,
    0.381830050505118944950369775488975L, 0.417959183673469387755102040816327L};
constexpr std::int32_t KronrodPoints = 15;

struct Panel {
  Real Low;
  Real High;
  Real Value;
  Real Error;
  bool operator<(const Panel& Other) const { return Error < Other.Error; }
};

}  // namespace

bool RealFunctionObject::GaussKronrodIntegral(const std::vector<Real>& Points, Real AccuracyAbs,
                                              Real AccuracyRel, std::int32_t MaxEvaluations,
                                              Real& ThisResult) {
  const auto Rule = [this](Real Low, Real High) {
    const Real Centre = (Low + High) / 2;
    const Real Half = (High - Low) / 2;
    const Real FC = F(Centre);
    Real Kronrod = FC * KronrodWeights[7];
    Real Gauss = FC * GaussWeights[3];
    // The Kronrod sum uses all 15 points. The Gauss sum uses only the centre and the node pairs at
    // odd J: J/2 maps J=1,3,5 onto Gauss weights 0,1,2, and weight 3 belongs to the centre.
    for (int J = 0; J < 7; ++J) {
      const Real Sum = F(Centre - Half * KronrodNodes[J]) + F(Centre + Half * KronrodNodes[J]);
      Kronrod += KronrodWeights[J] * Sum;
      if (J % 2 == 1) Gauss += GaussWeights[J / 2] * Sum;
    }
    // The sums are scaled by Half because the nodes lie on [-1,1], and the gap between the two
    // rules is the error estimate. A non-finite Kronrod sum gets the largest error, so its panel
    // is split first.
    Real Error = std::fabs((Kronrod - Gauss) * Half);
    if (!std::isfinite(Kronrod)) Error = VFloats::LargestPos;
    return Panel{Low, High, Kronrod * Half, Error};
  };
  std::priority_queue<Panel> Panels;
  std::int32_t Evaluations = 0;
  // The evaluations are charged to the integrand budget as the trapezoid
  // rule's are: a caller's bound on its work counts every integral alike.
  bool OutOfBudget = false;
  for (std::size_t I = 1; I < Points.size(); ++I) {
    // Only increasing neighbouring breakpoints form panels; equal or descending pairs are skipped,
    // and with no panel at all the result is 0 and success.
    if (!(Points[I] > Points[I - 1])) continue;
    if (!IntegrandBudget.Take(KronrodPoints)) {
      OutOfBudget = true;
      break;
    }
    Panels.push(Rule(Points[I - 1], Points[I]));
    Evaluations += KronrodPoints;
  }
  const auto Totals = [&Panels](Real& Value, Real& Error) {
    Value = 0;
    Error = 0;
    std::priority_queue<Panel> Copy = Panels;
    for (; !Copy.empty(); Copy.pop()) {
      Value += Copy.top().Value;
      Error += Copy.top().Error;
    }
  };
  Real Value = 0;
  Real Error = 0;
  Totals(Value, Error);
  bool Converged = false;
  while (!Panels.empty() && !OutOfBudget) {
    Converged = Error <= AccuracyAbs || Error <= std::fabs(Value) * AccuracyRel;
    if (Converged || Evaluations + 2 * KronrodPoints > MaxEvaluations) break;
    // The queue orders panels by Error, so top is the panel with the largest estimate.
    const Panel Worst = Panels.top();
    const Real Middle = (Worst.Low + Worst.High) / 2;
    // A panel as narrow as the number format allows cannot be halved.
    if (!(Middle > Worst.Low && Middle < Worst.High)) break;
    if (!IntegrandBudget.Take(2 * KronrodPoints)) {
      OutOfBudget = true;
      break;
    }
    Panels.pop();
    const Panel Left = Rule(Worst.Low, Middle);
    const Panel Right = Rule(Middle, Worst.High);
    Evaluations += 2 * KronrodPoints;
    // The totals are updated by replacing the parent's share with its halves' shares, rather than
    // summing the whole queue each round.
    Value += Left.Value + Right.Value - Worst.Value;
    Error += Left.Error + Right.Error - Worst.Error;
    Panels.push(Left);
    Panels.push(Right);
  }
  // The running sums drift by rounding; the panels hold the exact parts.
  Totals(Value, Error);
  ThisResult = Value;
  if (OutOfBudget) return false;
  // Stopping at the evaluation cap or at an unsplittable panel still counts as success if the
  // recomputed totals meet a tolerance.
  return Panels.empty() || Converged || Error <= AccuracyAbs ||
         Error <= std::fabs(Value) * AccuracyRel;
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

  // The method needs FLo <= 0 <= FHi, so the zero is sought where F goes from negative to
  // positive.
  if (FHi < 0 || FLo > 0) {
    Console::MessageLn(
        "Warning from VFuncObj RealFunctionObject.Zero: Starting points do not bracket zero.");
    // The ends move by the starting width; a function that never changes
    // sign (or is NaN) would keep them moving for ever, so the moves are
    // bounded.
    std::int32_t Moves = 0;
    // Both loops share one move count. For example, with ends 1 and 2 and F(1) > 0, BelowX becomes
    // 0, then -1, and so on.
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

  // LinearTrys selects the interpolated point between the ends. Once it turns false, the loop
  // bisects until it ends, since it is never set true again.
  bool LinearTrys = true;
  Real HalfLastWidth = 1.1L * Width;
  Real QuarterSecondLastWidth = 1.1L * HalfLastWidth;
  std::int32_t Trials = 0;
  // The test is on the spread of function values, not on the width of the bracket.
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
    // The bracket keeps FLo < 0 < FHi. A trial that hits zero exactly collapses both ends onto it,
    // which makes the spread 0 and ends the loop.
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
  // The answer is interpolated linearly inside the final bracket; FLo is negative here and FHi is
  // not, so FHi - FLo is positive and the division is defined.
  return BelowX - FLo * Width / (FHi - FLo);
}

}  // namespace VFuncObj
