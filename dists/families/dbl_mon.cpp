// DblMon(TZero, Delta, Epsilon): double-monomial distribution.
// Algorithms: closed-form density, CDF (antiderivatives of the two power
// pieces), hazard, mean, variance and central moments up to the fourth
// (the missing-value marker where they do not exist); the quantile (and with
// it the bounds) inverts the two pieces of the CDF.

#include "dists/families/dbl_mon.h"

#include <algorithm>
#include <cmath>

#include "dists/closed_moments.h"
#include "units/floats.h"
#include "units/misc_fns.h"

namespace VCatalogue {

DoubleMonomialRV::DoubleMonomialRV() {
  SetPrecisions(1e-8L);
  MyStartStepSize = 0.1L;
  MyMinStepSize = 1e-7L;
  MyMaxSearches = 10000;
  ConstructFamily("RRR", {VGenRV::PDFFn, VGenRV::CDFFn, VGenRV::MeanFn, VGenRV::VarianceFn,
                          VGenRV::HazardFn, VGenRV::CenMomentFn, VGenRV::InverseCDFFn});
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
  // The quantiles in closed form: searching for them (and for a bracket by
  // doubling) at every step of a fit cost ten times the criterion itself.
  // As the described search within [NearlyZero, ...] did, the lower bound
  // stays at NearlyZero or above.
  LowerBound = std::max(VFloats::NearlyZero, InverseCDF(VFloats::VeryNearlyZero));
  UpperBound = InverseCDF(VFloats::NearlyOne);
  const bool Finite = std::isfinite(UpperBound);
  if (!Finite) UpperBound = VFloats::LargestPos;
  FinishInit();
  if (!Finite) VDisplay::UCDResult = VDisplay::PrecisionProblem;
}

// The inverses of the two pieces of the CDF: Frac1 TZero u^(Delta + 1)/
// (Delta + 1) up to TZero, CDFAtTZero + Frac1 TZero (u^(1 - Epsilon) - 1)/
// (1 - Epsilon) above, u = x/TZero.
Real DoubleMonomialRV::InverseCDF(Real P) {
  if (P <= 0) return LowerBound;
  if (P >= 1) return UpperBound;
  const Real Scale = Frac1 * TZero;
  if (P <= CDFAtTZero) return TZero * std::pow(P * DeltaPlusOne / Scale, 1 / DeltaPlusOne);
  return TZero * std::pow(1 - (P - CDFAtTZero) * EpsMinusOne / Scale, -1 / EpsMinusOne);
}

Real DoubleMonomialRV::PDF(Real X) {
  if (X < LowerBound || X > UpperBound) return 0;
  const Real U = X / TZero;
  if (X <= TZero) return Frac1 * vmiscfns::PowerOfPositive(U, Delta);
  return Frac1 * vmiscfns::PowerOfPositive(U, -Epsilon);
}

Real DoubleMonomialRV::SecondTerm(Real X) const {
  return Frac1 * X * vmiscfns::PowerOfPositive(X / TZero, -Epsilon) / (1 - Epsilon);
}

Real DoubleMonomialRV::CDF(Real X) {
  if (X <= LowerBound) return 0;
  if (X >= UpperBound) return 1;
  if (X <= TZero) return Frac1 * X * vmiscfns::PowerOfPositive(X / TZero, Delta) / (1 + Delta);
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
