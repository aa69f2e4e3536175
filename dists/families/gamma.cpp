// Gamma, RNGamma and RNGammaMS; see gamma.h for the algorithms and their
// accuracy.

#include "dists/families/gamma.h"

#include <cmath>
#include <limits>

#include "dists/bound_widening.h"
#include "dists/cumulants.h"
#include "dists/families/exponential.h"
#include "units/display.h"
#include "units/floats.h"
#include "units/misc_fns.h"
#include "units/random.h"

namespace VCatalogue {

namespace {

// ln(Gamma(N + K)/Gamma(N)) for whole N >= 1 and N + K >= 1.
Real LnRisingFactorial(std::int32_t N, std::int32_t K) {
  Real Sum = 0;
  if (K >= 0) {
    for (std::int32_t I = N; I < N + K; ++I) Sum += vmiscfns::LnOfInteger(I);
  } else {
    for (std::int32_t I = N + K; I < N; ++I) Sum -= vmiscfns::LnOfInteger(I);
  }
  return Sum;
}

// Central moment I of the gamma with shape N and rate Rate; above the fourth
// it is left to Fallback.
template <class FallbackFn>
Real GammaCenMoment(Real N, Real Rate, std::int16_t I, FallbackFn Fallback) {
  if (I < 0 || I > 4) return Fallback(I);
  const Real Scale = 1 / Rate;
  return CentralFromCumulants(I, N * Scale * Scale, 2 * N * Scale * Scale * Scale,
                              6 * N * Scale * Scale * Scale * Scale);
}

void ReportNoMoment() {
  VDisplay::UCDProblem(VDisplay::NoSuchNumber,
                       "Raw moments of Gamma exist only for powers above -N.");
}

}  // namespace

Real ErlangCDF(std::int32_t N, Real Rate, Real X) {
  const Real Y = Rate * X;
  if (!(Y > 0)) return 0;
  const Real LnY = std::log(Y);
  // The Poisson terms e^-Y Y^R/R! rise to their largest at R = floor(Y) and
  // fall on either side; they are summed outward from the largest one in
  // the range, and only while they matter (above e^-50 of it), so that a
  // gamma with N in the thousands costs tens of terms, not N.
  // Each term is kept relative to the largest, by the ratio R/Y of
  // neighbours.
  constexpr Real Negligible = 1e-22L;
  const std::int32_t Peak =
      static_cast<std::int32_t>(std::fmin(std::floor(Y), static_cast<Real>(N - 1)));
  Real Relative = 1;
  Real SumRelative = 1;
  for (std::int32_t R = Peak; R > 0 && Relative > Negligible; --R) {
    Relative *= R / Y;
    SumRelative += Relative;
  }
  Relative = 1;
  for (std::int32_t R = Peak + 1; R < N && Relative > Negligible; ++R) {
    Relative *= Y / R;
    SumRelative += Relative;
  }
  const Real Sum =
      SumRelative * std::exp(-Y + Peak * LnY - std::lgamma(static_cast<Real>(Peak) + 1));
  if (Sum > 1) return 0;
  if (Sum < 0) return 1;
  return 1 - Sum;
}

// ---------------------------------------------------------------- Gamma

GammaRV::GammaRV() {
  SetPrecisions(1e-8L);
  MyStartStepSize = 0.1L;
  MyMinStepSize = 1e-7L;
  MyMaxSearches = 10000;
  ConstructFamily(
      "IR", {VGenRV::RandomFn, VGenRV::PDFFn, VGenRV::CDFFn, VGenRV::MGFFn, VGenRV::RawMomentFn,
             VGenRV::ConditionalRawMomentFn, VGenRV::CenMomentFn, VGenRV::MeanFn,
             VGenRV::VarianceFn, VGenRV::RelSkewnessFn, VGenRV::KurtosisFn});
}

void GammaRV::Init(Real NewN, Real NewRate) {
  constexpr Real Largest = std::numeric_limits<std::int16_t>::max();
  constexpr Real Smallest = std::numeric_limits<std::int16_t>::min();
  Init(static_cast<std::int16_t>(std::fmin(std::fmax(std::round(NewN), Smallest), Largest)),
       NewRate);
}

void GammaRV::Init(std::int16_t NewN, Real NewRate) {
  BeginInit();
  if (NewN < 1) {
    Reject("Tried to initialize Gamma distrib. with N < 1");
    return;
  }
  if (NewRate <= 0) {
    Reject("Tried to initialize Gamma distrib. with Rate <= 0");
    return;
  }
  N = NewN;
  Rate = ExpRateArgument(NewRate);
  LnGammaOfN = vmiscfns::LnGammaFn(N);
  LowerBound = 0;
  UpperBound = Standard_Exponential->InverseCDF(VFloats::VeryNearlyOne) / Rate * N;
  UpperBound = GenericRV::InverseCDF(VFloats::VeryNearlyOne);
  FinishInit();
}

GammaRV::ParmVector GammaRV::Parms() const {
  return {static_cast<Real>(N), ExpRateArgument(Rate)};
}

Real GammaRV::Random() {
  Real Sum = 0;
  for (std::int16_t I = 1; I <= N; ++I) Sum += Standard_Exponential->Random();
  return Sum / Rate;
}

Real GammaRV::PDF(Real X) {
  if (X <= 0 || X >= UpperBound) return 0;
  return std::exp(N * std::log(Rate) + (N - 1) * std::log(X) - X * Rate - LnGammaOfN);
}

Real GammaRV::CDF(Real X) {
  if (X >= UpperBound) return 1;
  if (X <= 0) return 0;
  return ErlangCDF(N, Rate, X);
}

// As for ChiSquare, the MGF exists only below the rate; beyond it there is
// no number to give.
Real GammaRV::MGF(Real Theta) {
  if (Theta < Rate) return vmiscfns::PowerOf(1 - Theta / Rate, -static_cast<Real>(N));
  VDisplay::UCDProblem(VDisplay::NoSuchNumber, "MGF of Gamma only defined for theta<Rate.");
  return 0;
}

// E X^I = Gamma(N + I)/(Gamma(N) Rate^I), which exists for I > -N (negative
// powers included); at or below -N the integral diverges and the result is
// Unknown, the missing-value marker of a moment that does not exist.
Real GammaRV::RawMoment(std::int16_t I) {
  if (N + I <= 0) {
    ReportNoMoment();
    return VFloats::Unknown;
  }
  return std::exp(LnRisingFactorial(N, I) - I * std::log(Rate));
}

// The moment of the part between FromX and ToX, through the Gamma(N + I)
// distribution function; 0 when that part has no probability.
Real GammaRV::ConditionalRawMoment(Real FromX, Real ToX, std::int16_t I) {
  if (N + I <= 0) {
    ReportNoMoment();
    return VFloats::Unknown;
  }
  const Real CP = ErlangCDF(N, Rate, ToX) - ErlangCDF(N, Rate, FromX);
  if (!(CP > 0)) return 0;
  const Real Part = ErlangCDF(N + I, Rate, ToX) - ErlangCDF(N + I, Rate, FromX);
  return std::exp(LnRisingFactorial(N, I) - I * std::log(Rate)) * Part / CP;
}

Real GammaRV::CenMoment(std::int16_t I) {
  return GammaCenMoment(N, Rate, I, [this](std::int16_t K) { return GenericRV::CenMoment(K); });
}

Real GammaRV::Mean() {
  return N / Rate;
}
Real GammaRV::Variance() {
  return N / (Rate * Rate);
}
Real GammaRV::RelSkewness() {
  return 2 / std::sqrt(static_cast<Real>(N));
}
Real GammaRV::Kurtosis() {
  return 6 / static_cast<Real>(N) + 3;
}

// ---------------------------------------------------------------- RNGamma

template <class Family>
RNGammaShape<Family>::RNGammaShape() {
  this->SetPrecisions(1e-8L);
  this->MyStartStepSize = 0.1L;
  this->MyMinStepSize = 1e-7L;
  this->MyMaxSearches = 10000;
  this->ConstructFamily("RR", {VGenRV::RandomFn, VGenRV::PDFFn, VGenRV::CDFFn, VGenRV::CenMomentFn,
                               VGenRV::MeanFn, VGenRV::VarianceFn});
}

// The support starts at 0 (for a small shape much of the probability lies
// below any fixed positive bound) and ends where the CDF reaches 1.
template <class Family>
void RNGammaShape<Family>::InitShapeRate(Real NewN, Real NewRate) {
  this->BeginInit();
  if (NewN <= 0) {
    this->Reject("Tried to initialize RNGamma distrib. with N < 0");
    return;
  }
  if (NewRate <= 0) {
    this->Reject("Tried to initialize RNGamma distrib. with Rate <= 0");
    return;
  }
  N = NewN;
  Rate = NewRate;
  LnGammaOfN = vmiscfns::LnGammaFn(N);
  this->LowerBound = 0;
  this->UpperBound = Standard_Exponential->InverseCDF(VFloats::VeryNearlyOne) / Rate * N;
  const bool Reached = WidenBound(
      this->UpperBound, [](Real B) { return 2 * B; },
      [this](Real B) { return vmiscfns::GammaIntegral(B * Rate, N, LnGammaOfN); },
      WidenTarget::CDFOne, false, Family::FamilyName);
  this->UpperBound = GenericRV::InverseCDF(VFloats::VeryNearlyOne);
  this->FinishInit();
  if (!Reached) VDisplay::UCDResult = VDisplay::PrecisionProblem;
}

template <class Family>
Real RNGammaShape<Family>::RandomUnitRate() const {
  if (N == 1) return Standard_Exponential->Random();
  if (N > 1) {
    // Best's rejection method.
    const Real B = N - 1;
    const Real C = 3 * N - 0.75L;
    for (;;) {
      const Real U = VRandom::CurrentRNG->RealRNG();
      const Real V = VRandom::CurrentRNG->RealRNG();
      const Real W = U * (1 - U);
      if (W == 0) continue;
      const Real Y = std::sqrt(C / W) * (U - 0.5L);
      const Real X = Y + B;
      if (X < 0) continue;
      const Real Z = 64 * W * W * W * V * V;
      if (Z <= 1 - 2 * Y * Y / X || std::log(Z) <= 2 * (B * std::log(X / B) - Y)) return X;
    }
  }
  // Rejection from the Weibull density of Z^(1/N), Z exponential.
  const Real C = 1 / N;
  const Real D = std::pow(N, N / (1 - N)) * (1 - N);
  for (;;) {
    const Real Z = Standard_Exponential->Random();
    const Real E = Standard_Exponential->Random();
    const Real X = std::pow(Z, C);
    if (X + D <= E + Z) return X;
  }
}

template <class Family>
Real RNGammaShape<Family>::Random() {
  return RandomUnitRate() / Rate;
}

template <class Family>
Real RNGammaShape<Family>::PDF(Real X) {
  if (X <= 0 || X > this->UpperBound) return 0;
  return std::exp((N - 1) * std::log(X) + N * std::log(Rate) - X * Rate - LnGammaOfN);
}

template <class Family>
Real RNGammaShape<Family>::CDF(Real X) {
  if (X <= 0) return 0;
  if (X >= this->UpperBound) return 1;
  return vmiscfns::GammaIntegral(X * Rate, N, LnGammaOfN);
}

template <class Family>
Real RNGammaShape<Family>::CenMoment(std::int16_t I) {
  return GammaCenMoment(N, Rate, I, [this](std::int16_t K) { return GenericRV::CenMoment(K); });
}

template <class Family>
Real RNGammaShape<Family>::Mean() {
  return N / Rate;
}

template <class Family>
Real RNGammaShape<Family>::Variance() {
  return N / (Rate * Rate);
}

template class RNGammaShape<RNGammaRV>;
template class RNGammaShape<RNGammaMSRV>;

// A shape of exactly 0 is refused with the message of negative shapes: the
// density and Random divide by it.
void RNGammaRV::Init(Real NewN, Real NewRate) {
  if (NewN <= 0 || NewRate <= 0) {
    InitShapeRate(NewN, NewRate);  // reports which
    return;
  }
  InitShapeRate(NewN, ExpRateArgument(NewRate));
}

RNGammaRV::ParmVector RNGammaRV::Parms() const {
  return {N, ExpRateArgument(Rate)};
}

void RNGammaMSRV::Init(Real NewMu, Real NewSigma) {
  BeginInit();
  if (NewMu <= 0) {
    Reject("Tried to initialize RNGammaMS distrib. with Mu < 0");
    return;
  }
  if (NewSigma <= 0) {
    Reject("Tried to initialize RNGammaMS distrib. with Sigma <= 0");
    return;
  }
  const Real NewN = (NewMu / NewSigma) * (NewMu / NewSigma);
  InitShapeRate(NewN, NewN / NewMu);
  if (!Initialized) return;
  HoldMu = NewMu;
  HoldSigma = NewSigma;
}

void GammaCF(std::unique_ptr<GenericRV>& RV) {
  CatalogueCF<GammaRV>(RV);
}
void GammaDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC) {
  CatalogueDF<GammaRV>(RV, PC);
}
void RNGammaCF(std::unique_ptr<GenericRV>& RV) {
  CatalogueCF<RNGammaRV>(RV);
}
void RNGammaDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC) {
  CatalogueDF<RNGammaRV>(RV, PC);
}
void RNGammaMSCF(std::unique_ptr<GenericRV>& RV) {
  CatalogueCF<RNGammaMSRV>(RV);
}
void RNGammaMSDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC) {
  CatalogueDF<RNGammaMSRV>(RV, PC);
}

void StartUpGamma() {
  RegisterFamily<GammaRV>(GammaDF, GammaCF);
}
void StartUpRNGamma() {
  RegisterFamily<RNGammaRV>(RNGammaDF, RNGammaCF);
}
void StartUpRNGammaMS() {
  RegisterFamily<RNGammaMSRV>(RNGammaMSDF, RNGammaMSCF);
}

}  // namespace VCatalogue
