// ExpSum and ExpSumT: sums of two exponential stages; see exp_sum.h.

#include "dists/families/exp_sum.h"

#include <algorithm>
#include <cmath>

#include "dists/closed_moments.h"
#include "dists/cumulants.h"
#include "dists/families/exponential.h"
#include "units/floats.h"
#include "units/random.h"

namespace VCatalogue {

Real ExpDifference(Real A, Real B, Real X) {
  const Real Low = std::min(A, B);
  const Real D = std::fabs(A - B);
  const Real Growth = D == 0 ? X : -std::expm1(-D * X) / D;
  return std::exp(-Low * X) * Growth;
}

// ---------------------------------------------------------------- ExpSum

ExpSumRV::ExpSumRV() {
  IntegralPrecisAbs = IntegralPrecisRel = 1e-10L;
  InversePrecisP = InversePrecisX = 1e-8L;
  ConstructFamily("RR", {VGenRV::RandomFn, VGenRV::PDFFn, VGenRV::CDFFn, VGenRV::MeanFn,
                         VGenRV::VarianceFn, VGenRV::CenMomentFn});
}

void ExpSumRV::Init(Real NewRate1, Real NewRate2) {
  BeginInit();
  if (NewRate1 == NewRate2) NewRate1 += VFloats::NearlyZero;
  if (NewRate1 <= 0 || NewRate2 <= 0) {
    Reject("Trying to initialize ExpSum distrib. with negative rate.");
    return;
  }
  Rate1 = ExpRateArgument(NewRate1);
  Rate2 = ExpRateArgument(NewRate2);
  LowerBound = VFloats::NearlyZero;
  UpperBound = (1 / Rate1 + 1 / Rate2) * Standard_Exponential->InverseCDF(VFloats::VeryNearlyOne);
  UpperBound = GenericRV::InverseCDF(VFloats::VeryNearlyOne);
  FinishInit();
}

ExpSumRV::ParmVector ExpSumRV::Parms() const {
  return {ExpRateArgument(Rate1), ExpRateArgument(Rate2)};
}

Real ExpSumRV::Random() {
  const Real U1 = VRandom::CurrentRNG->RealRNG();
  const Real U2 = VRandom::CurrentRNG->RealRNG();
  if (U1 == 0 || U2 == 0) return 0;
  return -std::log(U1) / Rate1 - std::log(U2) / Rate2;
}

Real ExpSumRV::PDF(Real X) {
  if (X < LowerBound || X > UpperBound) return 0;
  return Rate1 * Rate2 * ExpDifference(Rate1, Rate2, X);
}

// 1 - (r2 e^(-r1 x) - r1 e^(-r2 x))/(r2 - r1), with the survival written as
// e^(-r x) + r ExpDifference for the smaller rate r.
Real ExpSumRV::CDF(Real X) {
  if (X <= LowerBound) return 0;
  if (X >= UpperBound) return 1;
  const Real Low = std::min(Rate1, Rate2);
  return -std::expm1(-Low * X) - Low * ExpDifference(Rate1, Rate2, X);
}

Real ExpSumRV::CenMoment(std::int16_t I) {
  if (I < 0 || I > 4) return GenericRV::CenMoment(I);
  const auto Sum = [this](int K) { return std::pow(Rate1, -K) + std::pow(Rate2, -K); };
  return CentralFromCumulants(I, Sum(2), 2 * Sum(3), 6 * Sum(4));
}

Real ExpSumRV::Mean() {
  return 1 / Rate1 + 1 / Rate2;
}

Real ExpSumRV::Variance() {
  return 1 / (Rate1 * Rate1) + 1 / (Rate2 * Rate2);
}

// ---------------------------------------------------------------- ExpSumT

ExpSumTRV::ExpSumTRV() {
  SetPrecisions(1e-8L);
  MyStartStepSize = 1e-4L;
  MyMinStepSize = 1e-10L;
  MyNearlyZero = 1e-5L;
  ConstructFamily("RRR", {VGenRV::CDFFn, VGenRV::MeanFn, VGenRV::VarianceFn, VGenRV::CenMomentFn});
}

namespace {

// P(K + 1, Y), the regularised lower incomplete gamma of a whole K + 1:
// e^-Y times the Poisson terms Y^j/j! from j = K + 1 on, which are all
// positive, for moderate Y; 1 less the terms up to K where those are
// negligible.
Real LowerGammaOfWhole(int K, Real Y) {
  Real Term = std::exp(-Y);
  for (int J = 1; J <= K; ++J) Term *= Y / J;
  if (Y > 40) {
    Real Head = 0;
    Real T = std::exp(-Y);
    for (int J = 0; J <= K; ++J) {
      Head += T;
      T *= Y / (J + 1);
    }
    return 1 - Head;
  }
  Real Sum = 0;
  for (int J = K + 1; J < 400; ++J) {
    Term *= Y / J;
    Sum += Term;
    if (Term < Sum * 1e-21L) break;
  }
  return Sum;
}

}  // namespace

// The first stage is an exponential cut to [0, Cutoff], whose raw moments
// are k!/Rate1^k P(k + 1, Rate1 Cutoff)/P(1, Rate1 Cutoff); its cumulants
// add to the second stage's, (k - 1)!/Rate2^k.
void ExpSumTRV::FirstStageRaw(Real (&Raw)[5]) const {
  const Real Y = Rate1 * Cutoff;
  const Real Mass = LowerGammaOfWhole(0, Y);
  Real Factorial = 1;
  for (int K = 0; K <= 4; ++K) {
    if (K > 0) Factorial *= K / Rate1;
    Raw[K] = Factorial * LowerGammaOfWhole(K, Y) / Mass;
  }
}

Real ExpSumTRV::Mean() {
  Real Raw[5];
  FirstStageRaw(Raw);
  return Raw[1] + 1 / Rate2;
}

Real ExpSumTRV::Variance() {
  return CenMoment(2);
}

Real ExpSumTRV::CenMoment(std::int16_t I) {
  if (I < 0 || I > 4) return GenericRV::CenMoment(I);
  Real Raw[5];
  FirstStageRaw(Raw);
  const Real C2 = ClosedMoments::CentralFromRaw(Raw, 2);
  const Real K4 = ClosedMoments::CentralFromRaw(Raw, 4) - 3 * C2 * C2;
  const auto Second = [this](int K) { return std::pow(Rate2, -K); };
  return CentralFromCumulants(
      I, C2 + Second(2), ClosedMoments::CentralFromRaw(Raw, 3) + 2 * Second(3), K4 + 6 * Second(4));
}

void ExpSumTRV::Init(Real NewRate1, Real NewRate2, Real NewCutoff) {
  BeginInit();
  if (NewRate1 == NewRate2) {
    NewRate1 -= VFloats::NearlyZero / 2;
    NewRate2 += VFloats::NearlyZero / 2;
  }
  // A zero argument is refused before the switch could turn it into an
  // infinite rate.
  const bool Positive = NewRate1 > 0 && NewRate2 > 0;
  const Real R1 = Positive ? ExpRateArgument(NewRate1) : 0;
  const Real R2 = Positive ? ExpRateArgument(NewRate2) : 0;
  const Real E1 = -(R1 - R2) * NewCutoff;
  const Real E2 = -R1 * NewCutoff;
  if (R1 <= MyNearlyZero || R2 <= MyNearlyZero || NewCutoff <= MyNearlyZero ||
      E1 > VFloats::MaxExp || E2 > VFloats::MaxExp) {
    Reject("Trying to initialize ExpSumT distrib. with negative rate or cutoff or overflows.");
    return;
  }
  Rate1 = R1;
  Rate2 = R2;
  Cutoff = NewCutoff;
  Store1 = 1 / -std::expm1(-Rate1 * Cutoff);
  // Survival at the cutoff; beyond it only the second stage remains, so the
  // survival falls by e^(-Rate2 (x - Cutoff)).
  StoreMult = Rate1 * ExpDifference(Rate1, Rate2, Cutoff) * Store1;
  LowerBound = VFloats::NearlyZero;
  UpperBound = Standard_Exponential->InverseCDF(VFloats::VeryNearlyOne) / Rate2 + Cutoff;
  PDFDx = (UpperBound - LowerBound) * 1e-8L;
  LowerBound = GenericRV::InverseCDF(VFloats::VeryNearlyZero);
  UpperBound = GenericRV::InverseCDF(VFloats::VeryNearlyOne);
  FinishInit();
}

ExpSumTRV::ParmVector ExpSumTRV::Parms() const {
  return {ExpRateArgument(Rate1), ExpRateArgument(Rate2), Cutoff};
}

Real ExpSumTRV::CDF(Real X) {
  if (X <= LowerBound) return 0;
  if (X >= UpperBound) return 1;
  if (X <= Cutoff) {
    return (-std::expm1(-Rate1 * X) - Rate1 * ExpDifference(Rate1, Rate2, X)) * Store1;
  }
  return 1 - StoreMult * std::exp(-Rate2 * (X - Cutoff));
}

void ExpSumCF(std::unique_ptr<GenericRV>& RV) {
  CatalogueCF<ExpSumRV>(RV);
}
void ExpSumDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC) {
  CatalogueDF<ExpSumRV>(RV, PC);
}
void ExpSumTCF(std::unique_ptr<GenericRV>& RV) {
  CatalogueCF<ExpSumTRV>(RV);
}
void ExpSumTDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC) {
  CatalogueDF<ExpSumTRV>(RV, PC);
}

void StartUpExpSum() {
  RegisterFamily<ExpSumRV>(ExpSumDF, ExpSumCF);
  RegisterFamily<ExpSumTRV>(ExpSumTDF, ExpSumTCF);
}

}  // namespace VCatalogue
