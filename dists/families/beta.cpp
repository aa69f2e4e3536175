// Beta(A, B); see beta.h for the algorithms and their accuracy.

#include "dists/families/beta.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "units/dat2str.h"
#include "units/display.h"
#include "units/floats.h"
#include "units/misc_fns.h"
#include "units/random.h"

namespace VCatalogue {

namespace {

// Most halvings of the distance to 0 or to 1 in the search for the bounds.
constexpr int MaxBoundSteps = 10001;

// A uniform deviate strictly inside (0, 1), as the logit of Cheng's method
// needs.
Real OpenUniform() {
  Real R = 0;
  do {
    R = VRandom::CurrentRNG->RealRNG();
  } while (!(R > 0 && R < 1));
  return R;
}

}  // namespace

BetaRV::BetaRV() {
  SetPrecisions(1e-8L);
  MyStartStepSize = 0.1L;
  MyMinStepSize = 1e-7L;
  MyMaxSearches = 10000;
  ConstructFamily(
      "RR", {VGenRV::RandomFn, VGenRV::PDFFn, VGenRV::CDFFn, VGenRV::RawMomentFn, VGenRV::MeanFn,
             VGenRV::VarianceFn, VGenRV::RelSkewnessFn, VGenRV::KurtosisFn});
}

void BetaRV::Init(Real NewA, Real NewB) {
  BeginInit();
  if (NewA <= 0 || NewB <= 0) {
    Reject(
        "Tried to initialize Beta distrib. with A or B <= 0",
        "Requested values were " + UDat2Str::RealToStr(NewA) + " and " + UDat2Str::RealToStr(NewB));
    return;
  }
  A = NewA;
  B = NewB;
  LnGamS = vmiscfns::LnGammaFn(A) + vmiscfns::LnGammaFn(B) - vmiscfns::LnGammaFn(A + B);
  SumAB = A + B;
  const Real Smaller = std::min(A, B);
  Lambda = Smaller <= 1 ? Smaller : std::sqrt((2 * A * B - SumAB) / (SumAB - 2));
  U = Lambda + A;

  FindBounds();
  FinishInit();
}

// The bounds are the first of the halvings towards 0 (and towards 1) where
// the CDF is past NearlyZero (NearlyOne). Since the CDF is monotone, the
// halving count is found by bisection: a small shape puts the lower bound
// thousands of halvings out, and a search step would otherwise pay one
// incomplete beta per halving.
void BetaRV::FindBounds() {
  const auto Halvings = [](const auto& AboveTheTail, int Count) {
    int Low = 0;
    int High = Count;
    while (Low < High) {
      const int Mid = Low + (High - Low) / 2;
      if (AboveTheTail(Mid)) {
        Low = Mid + 1;
      } else {
        High = Mid;
      }
    }
    return Low;
  };
  // Halving a normal number is exact, so 2^-K NearlyZero is the K-th
  // halving itself.
  const int Lower = Halvings(
      [this](int K) { return CDF(std::ldexp(VFloats::NearlyZero, -K)) > VFloats::NearlyZero; },
      MaxBoundSteps);
  LowerBound = std::ldexp(VFloats::NearlyZero, -Lower);
  // Moving half way to 1 each time; the bound stays below 1 even where the
  // CDF never reaches NearlyOne before the step rounds to 1 (B below about
  // 0.3), since at 1 the density is outside its support.
  std::vector<Real> TowardsOne{1 - VFloats::NearlyZero};
  while (static_cast<int>(TowardsOne.size()) <= MaxBoundSteps) {
    const Real Next = TowardsOne.back() / 2 + 0.5L;
    if (Next >= 1) break;
    TowardsOne.push_back(Next);
  }
  const int Upper =
      Halvings([this, &TowardsOne](int K) { return CDF(TowardsOne[K]) < VFloats::NearlyOne; },
               static_cast<int>(TowardsOne.size()) - 1);
  UpperBound = TowardsOne[Upper];
}

void BetaRV::ParmsToList(ParameterSet& PS) {
  const bool AVaries = PS.ParmVaries();
  const bool BVaries = PS.ParmVaries();
  if (AVaries && BVaries) {
    PS.GTToList(SumAB, 0);
    PS.BoundedToList(A / SumAB, 0, 1);
  } else if (AVaries) {
    PS.GTToList(A, 0);
  } else if (BVaries) {
    PS.GTToList(B, 0);
  }
}

void BetaRV::ListToParms(ParameterSet& PS) {
  const bool AVaries = PS.ParmVaries();
  const bool BVaries = PS.ParmVaries();
  Real NewA = A;
  Real NewB = B;
  if (AVaries && BVaries) {
    const Real Sum = PS.ListToGT(0);
    const Real Fraction = PS.ListToBounded(0, 1);
    NewA = Sum * Fraction;
    NewB = Sum - NewA;
  } else if (AVaries) {
    NewA = PS.ListToGT(0);
  } else if (BVaries) {
    NewB = PS.ListToGT(0);
  }
  Init(NewA, NewB);
}

Real BetaRV::Random() {
  const Real Ln4 = vmiscfns::LnOfInteger(4);
  Real V = 0;
  Real Y = 0;
  Real U1 = 0;
  Real U2 = 0;
  do {
    U1 = OpenUniform();
    U2 = OpenUniform();
    V = std::log(U1 / (1 - U1)) / Lambda;
    Y = A * std::exp(V);
  } while (std::log(U1 * U1 * U2) > SumAB * std::log(SumAB / (Y + B)) + V * U - Ln4);
  return Y / (Y + B);
}

Real BetaRV::PDF(Real X) {
  if (X <= 0 || X >= 1) {
    VDisplay::UCDProblem(VDisplay::RVOutOfRange, "Beta distribution goes from 0 to 1.");
    return 0;
  }
  return std::exp((A - 1) * std::log(X) + (B - 1) * std::log1p(-X) - LnGamS);
}

Real BetaRV::CDF(Real X) {
  if (X <= 0) return 0;
  if (X >= 1) return 1;
  return vmiscfns::BetaI(A, B, X);
}

Real BetaRV::RawMoment(std::int16_t I) {
  // Gamma(i + A) Gamma(A + B) / (Gamma(A) Gamma(A + B + i)) as a product;
  // negative powers are left to the numerical integral.
  if (I < 0) return GenericRV::RawMoment(I);
  Real Product = 1;
  for (std::int16_t J = 0; J < I; ++J) Product *= (A + J) / (SumAB + J);
  return Product;
}

Real BetaRV::Mean() {
  return A / SumAB;
}
Real BetaRV::Variance() {
  return A * B / (SumAB * SumAB * (SumAB + 1));
}
Real BetaRV::RelSkewness() {
  return 2 * (B - A) * std::sqrt(1 + SumAB) / (std::sqrt(A * B) * (2 + SumAB));
}
Real BetaRV::Kurtosis() {
  return 3 * (1 + SumAB) * (A * B * (SumAB - 6) + 2 * SumAB * SumAB) /
         (A * B * (2 + SumAB) * (3 + SumAB));
}

void BetaCF(std::unique_ptr<GenericRV>& RV) {
  CatalogueCF<BetaRV>(RV);
}

void BetaDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC) {
  CatalogueDF<BetaRV>(RV, PC);
}

void StartUpBeta() {
  RegisterFamily<BetaRV>(BetaDF, BetaCF);
  vmiscfns::MakeLnIntegerTbl();
}

}  // namespace VCatalogue
