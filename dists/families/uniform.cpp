// Uniform(Min, Max): continuous uniform distribution on [Min, Max].
// Parameters: Min (any real), Max > Min.
// Algorithms: all closed forms; the k-th powers of the moments are formed by
// repeated multiplication (exact up to rounding); Random inverts one uniform
// deviate of the current generator.

#include "dists/families/uniform.h"

#include "units/dat2str.h"
#include "units/random.h"

namespace VCatalogue {

UniformRV* Standard_Uniform = nullptr;

namespace {

std::unique_ptr<UniformRV> StandardUniformInstance;

// X to the power N (N >= 0) by N - 1 multiplications; 1 for N <= 0.
Real PowerByMultiplication(Real X, int N) {
  Real Result = 1;
  for (int I = 1; I <= N; ++I) Result *= X;
  return Result;
}

}  // namespace

UniformRV::UniformRV() {
  ConstructFamily("RR", {VGenRV::RandomFn, VGenRV::PDFFn, VGenRV::CDFFn, VGenRV::InverseCDFFn,
                         VGenRV::RawMomentFn, VGenRV::ConditionalRawMomentFn});
  IntegralPrecisAbs = IntegralPrecisRel = 1e-10L;
  InversePrecisP = InversePrecisX = 1e-20L;
}

void UniformRV::Init(Real NewMin, Real NewMax) {
  BeginInit();
  if (NewMin >= NewMax) {
    Reject("Trying to initialize Uniform distrib. with Min(" + UDat2Str::RealToStr(NewMin) +
           ") >= Max(" + UDat2Str::RealToStr(NewMax) + ")");
    return;
  }
  Min = NewMin;
  Max = NewMax;
  Range = Max - Min;
  ObsMin = Min;
  ObsMax = Max;
  LowerBound = Min;
  UpperBound = Max;
  FinishInit();
}

void UniformRV::ListToParms(ParameterSet& PS) {
  Real NewMin = Min;
  Real NewMax = Max;
  if (PS.ParmVaries()) NewMin = PS.ListToReal();
  if (PS.ParmVaries()) NewMax = PS.ListToGT(NewMin);
  Init(NewMin, NewMax);
}

Real UniformRV::Random() {
  return Min + VRandom::CurrentRNG->RealRNG() * Range;
}

Real UniformRV::PDF(Real X) {
  if (X < Min || X > Max) return 0;
  return 1 / Range;
}

Real UniformRV::CDF(Real X) {
  if (X <= Min) return 0;
  if (X >= Max) return 1;
  return (X - Min) / Range;
}

Real UniformRV::InverseCDF(Real P) {
  return Min + P * Range;
}

Real UniformRV::RawMoment(std::int16_t I) {
  return (PowerByMultiplication(Max, I + 1) - PowerByMultiplication(Min, I + 1)) / Range / (I + 1);
}

Real UniformRV::ConditionalRawMoment(Real FromX, Real ToX, std::int16_t I) {
  return (PowerByMultiplication(ToX, I + 1) - PowerByMultiplication(FromX, I + 1)) / (ToX - FromX) /
         (I + 1);
}

void UniformCF(std::unique_ptr<GenericRV>& RV) {
  CatalogueCF<UniformRV>(RV);
}

void UniformDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC) {
  CatalogueDF<UniformRV>(RV, PC);
}

void StartUpUniform() {
  RegisterFamily<UniformRV>(UniformDF, UniformCF);
  StandardUniformInstance = std::make_unique<UniformRV>();
  StandardUniformInstance->Init(0, 1);
  Standard_Uniform = StandardUniformInstance.get();
}

}  // namespace VCatalogue
