// DblMon(TZero, Delta, Epsilon): double-monomial distribution.
// Algorithms: closed-form density, CDF (antiderivatives of the two power
// pieces), hazard, mean, variance and central moments up to the fourth
// (the missing-value marker where they do not exist); the upper bound is widened by doubling
// (a capped search, see bound_widening.h) and refined by the generic
// bisection.

#include "dists/dbl_mon.h"

#include <cmath>

#include "dists/closed_moments.h"
#include "dists/bound_widening.h"
#include "units/floats.h"

namespace VCatalogue {

DoubleMonomialRV::DoubleMonomialRV() {
  SetPrecisions(1e-8L);
  MyStartStepSize = 0.1L;
  MyMinStepSize = 1e-7L;
  MyMaxSearches = 10000;
  ConstructFamily(
      "RRR", {VGenRV::PDFFn, VGenRV::CDFFn, VGenRV::MeanFn, VGenRV::VarianceFn, VGenRV::HazardFn, VGenRV::CenMomentFn});
}

void DoubleMonomialRV::Init(Real NewTZero, Real NewDelta, Real NewEpsilon) {
  BeginInit();
  if (NewTZero <= 0) {
    Reject("Trying to initialize DblMon distrib. with TZero <= 0.");
    return;
  }
  if (NewDelta <= 0) {
    Reject("Trying to initialize DblMon distrib. with Delta <= 0.");
    return;
  }
  if (NewEpsilon <= 1) {
    Reject("Trying to initialize DblMon distrib. with Epsilon <= 1.");
    return;
  }
  TZero = NewTZero;
  Delta = NewDelta;
  Epsilon = NewEpsilon;
  DeltaPlusOne = 1 + Delta;
  EpsMinusOne = Epsilon - 1;
  Frac1 = EpsMinusOne * DeltaPlusOne / ((Epsilon + Delta) * TZero);
  LowerBound = VFloats::NearlyZero;
  UpperBound = 2 * TZero;
  CDFAtTZero = CDF(TZero);
  SecondTermAtTZero = SecondTerm(TZero);
  const bool Reached = WidenBound(
      UpperBound, [](Real B) { return 2 * B; }, [this](Real B) { return CDF(B - 1); },
      WidenTarget::CDFOne, false, FamilyName);
  LowerBound = InverseCDF(VFloats::VeryNearlyZero);
  UpperBound = InverseCDF(VFloats::NearlyOne);
  FinishInit();
  if (!Reached) VDisplay::UCDResult = VDisplay::PrecisionProblem;
}

Real DoubleMonomialRV::PDF(Real X) {
  if (X < LowerBound || X > UpperBound) return 0;
  const Real U = X / TZero;
  if (X <= TZero) return Frac1 * std::pow(U, Delta);
  return Frac1 * std::pow(U, -Epsilon);
}

Real DoubleMonomialRV::SecondTerm(Real X) const {
  return Frac1 * X * std::pow(X / TZero, -Epsilon) / (1 - Epsilon);
}

Real DoubleMonomialRV::CDF(Real X) {
  if (X <= LowerBound) return 0;
  if (X >= UpperBound) return 1;
  if (X <= TZero) return Frac1 * X * std::pow(X / TZero, Delta) / (1 + Delta);
  return SecondTerm(X) + CDFAtTZero - SecondTermAtTZero;
}

Real DoubleMonomialRV::Mean() {
  if (Epsilon <= 2) return ClosedMoments::NoMoment();
  return DeltaPlusOne * TZero * EpsMinusOne / ((2 + Delta) * (Epsilon - 2));
}

Real DoubleMonomialRV::Variance() {
  if (Epsilon <= 3) return ClosedMoments::NoMoment();
  const Real M = Mean();
  return TZero * TZero * DeltaPlusOne * EpsMinusOne / ((3 + Delta) * (Epsilon - 3)) - M * M;
}

Real DoubleMonomialRV::Hazard(Real X) {
  if (X > TZero) return EpsMinusOne / X;
  const Real U = X / TZero;
  const Real D = 1 / EpsMinusOne + 1 / DeltaPlusOne - std::pow(U, DeltaPlusOne) / DeltaPlusOne;
  return std::pow(U, Delta) / (D * TZero);
}

// The raw moments Frac1 TZero^(k+1) (1/(k + Delta + 1) + 1/(Epsilon - k - 1))
// of the two power pieces, which exist for k < Epsilon - 1 (integrated over
// the whole of x > 0; the bound at 1e-6 cuts off a negligible part).
Real DoubleMonomialRV::CenMoment(std::int16_t I) {
  if (I > 4) return GenericRV::CenMoment(I);
  if (I >= 1 && I >= EpsMinusOne) return ClosedMoments::NoMoment();
  Real Raw[5];
  for (std::int16_t J = 0; J <= I; ++J) {
    Raw[J] = Frac1 * TZero * (1 / (J + DeltaPlusOne) + 1 / (EpsMinusOne - J));
  }
  return ClosedMoments::CentralFromRaw(Raw, I) * std::pow(TZero, static_cast<Real>(I));
}

void DblMonCF(std::unique_ptr<GenericRV>& RV) {
  CatalogueCF<DoubleMonomialRV>(RV);
}

void DblMonDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC) {
  CatalogueDF<DoubleMonomialRV>(RV, PC);
}

void StartUpDblMon() {
  RegisterFamily<DoubleMonomialRV>(DblMonDF, DblMonCF);
}

}  // namespace VCatalogue
