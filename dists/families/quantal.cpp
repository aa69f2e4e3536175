// Quantal(Threshold): gamma distribution with integer shape Threshold and
// rate 1, seen as the Poisson mean at which a count first reaches Threshold.
// Algorithms: the CDF sums the Poisson probabilities below Threshold, each
// term the previous one times x/i (the power and the factorial built up by
// multiplication); mean and central moments up to the fourth are those of
// the gamma distribution; everything else is the generic numerical code
// (density by forward difference of the CDF, quantile by bisection). The upper bound is widened in
// steps of 5 until the CDF reaches 1 (a capped search, see bound_widening.h).

#include "dists/families/quantal.h"

#include <cmath>
#include <limits>

#include "dists/bound_widening.h"
#include "dists/closed_moments.h"
#include "units/dat2str.h"
#include "units/display.h"
#include "units/floats.h"

namespace VCatalogue {

QuantalRV::QuantalRV() {
  SetPrecisions(1e-8L);
  MyStartStepSize = 2.1L;
  MyMinStepSize = 1;
  MyMaxSearches = 200;
  ConstructFamily("I", {VGenRV::CDFFn, VGenRV::MeanFn, VGenRV::CenMomentFn});
}

void QuantalRV::Init(Real NewThreshold) {
  constexpr Real Largest = std::numeric_limits<std::int16_t>::max();
  constexpr Real Smallest = std::numeric_limits<std::int16_t>::min();
  Init(
      static_cast<std::int16_t>(std::fmin(std::fmax(std::round(NewThreshold), Smallest), Largest)));
}

void QuantalRV::Init(std::int16_t NewThreshold) {
  BeginInit();
  if (NewThreshold < 1) {
    Reject("Tried to initialize Quantal distrib. with Threshold < 1",
           "Requested threshold was " + UDat2Str::IntToStr(NewThreshold));
    return;
  }
  Threshold = NewThreshold;
  TM1 = static_cast<std::int16_t>(Threshold - 1);
  LowerBound = 0;
  FinishInit();
  UpperBound = 10 * static_cast<Real>(Threshold);
  const bool Reached = WidenBound(
      UpperBound, [](Real B) { return B + 5; }, [this](Real B) { return CDF(B); },
      WidenTarget::CDFOne, false, FamilyName);
  UpperBound = InverseCDF(VFloats::VeryNearlyOne);
  if (!Reached) VDisplay::UCDResult = VDisplay::PrecisionProblem;
}

Real QuantalRV::CDF(Real X) {
  Real Term = std::exp(-X);
  Real Sum = Term;
  for (std::int16_t I = 1; I <= TM1; ++I) {
    Term *= X / I;
    Sum += Term;
  }
  return 1 - Sum;
}

// The gamma distribution with shape T and rate 1: mean T, central moments
// T, 2 T and 3 T^2 + 6 T (Johnson, Kotz and Balakrishnan, vol. 1, 2nd ed.,
// 17.2).
Real QuantalRV::Mean() {
  return Threshold;
}

Real QuantalRV::CenMoment(std::int16_t I) {
  const Real T = Threshold;
  switch (I) {
    case 0:
      return 1;
    case 1:
      return 0;
    case 2:
      return T;
    case 3:
      return 2 * T;
    case 4:
      return 3 * T * T + 6 * T;
    default:
      return GenericRV::CenMoment(I);
  }
}

void QuantalCF(std::unique_ptr<GenericRV>& RV) {
  CatalogueCF<QuantalRV>(RV);
}

void QuantalDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC) {
  if (PC.NArguments != QuantalRV::NParms) {
    VDisplay::UCDProblem(VDisplay::WrongNumberParms, std::string(QuantalRV::CountMessage));
    return;
  }
  if (!NumericArguments(QuantalRV::FamilyName, PC)) return;
  if (PC.Arguments[1].AVal < 1) {
    VDisplay::UCDProblem(VDisplay::IllegalParms,
                         "Quantal distribution requires a positive integer parameter.");
    return;
  }
  auto Made = std::make_unique<QuantalRV>();
  Made->Init(PC.Arguments[1].AVal);
  RV = std::move(Made);
}

void StartUpQuantal() {
  RegisterFamily<QuantalRV>(QuantalDF, QuantalCF);
}

}  // namespace VCatalogue
