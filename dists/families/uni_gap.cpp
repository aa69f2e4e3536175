// UniGap(T): uniform on [-T, 0] and on [T, 2T], each with probability 1/2.
// Algorithms: closed forms; the raw moments average those of the two uniform
// parts (computed by UniformRV); Random uses two Standard_Uniform deviates.

#include "dists/families/uni_gap.h"

#include "dists/families/uniform.h"
#include "units/display.h"

namespace VCatalogue {

UniGapRV::UniGapRV() {
  ConstructFamily("R", {VGenRV::RandomFn, VGenRV::PDFFn, VGenRV::CDFFn, VGenRV::InverseCDFFn,
                        VGenRV::RawMomentFn});
}

void UniGapRV::Init(Real NewT) {
  BeginInit();
  if (NewT <= 0) {
    Reject("Trying to initialize UniGap distrib. with T <= 0");
    return;
  }
  T = NewT;
  MinT = -T;
  TwoT = 2 * T;
  LowerBound = MinT;
  UpperBound = TwoT;
  FinishInit();
}

// The first deviate picks the part (at most 0.5 gives the lower one) and the second places the
// value within that part's width T; e.g. T = 2 with a second deviate of 0.4 on the upper part
// gives 0.4*2 + 2 = 2.8.
Real UniGapRV::Random() {
  const Real U = Standard_Uniform->Random();
  if (U <= 0.5L) return Standard_Uniform->Random() * T + MinT;
  return Standard_Uniform->Random() * T + T;
}

Real UniGapRV::PDF(Real X) {
  // Each part has width T and density 1/(2T), so each holds probability 1/2.
  if ((X >= MinT && X <= 0) || (X >= T && X <= TwoT)) return 1 / TwoT;
  return 0;
}

Real UniGapRV::CDF(Real X) {
  if (X <= MinT) return 0;
  // e.g. T = 2, X = -1: (-1 + 2)*0.5/2 = 0.25.
  if (X <= 0) return (X - MinT) * 0.5L / T;
  if (X <= T) return 0.5L;
  if (X < TwoT) return (X - T) * 0.5L / T + 0.5L;
  return 1;
}

Real UniGapRV::InverseCDF(Real P) {
  if (P < 0.5L) return 2 * P * T + MinT;
  // The whole gap (0, T) has CDF 1/2, so its middle T/2 is returned.
  if (P == 0.5L) return T / 2;
  return (P - 0.5L) * 2 * T + T;
}

// E.g. I = 1: the part means -T/2 and 3T/2 average to T/2.
Real UniGapRV::RawMoment(std::int16_t I) {
  UniformRV Part;
  Part.Init(MinT, 0);
  const Real Lower = Part.RawMoment(I);
  Part.Init(T, TwoT);
  return (Lower + Part.RawMoment(I)) / 2;
}

void UniGapCF(std::unique_ptr<GenericRV>& RV) {
  CatalogueCF<UniGapRV>(RV);
}

void UniGapDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC) {
  // Each failed check reports through UCDProblem and returns before CatalogueDF, leaving RV as it
  // was.
  if (PC.NArguments != UniGapRV::NParms) {
    VDisplay::UCDProblem(VDisplay::WrongNumberParms, std::string(UniGapRV::CountMessage));
    return;
  }
  if (!NumericArguments(UniGapRV::FamilyName, PC)) return;
  if (PC.Arguments[1].AVal <= 0) {
    VDisplay::UCDProblem(VDisplay::IllegalParms,
                         "UniGap distribution requires a positive parameter.");
    return;
  }
  CatalogueDF<UniGapRV>(RV, PC);
}

void StartUpUniGap() {
  RegisterFamily<UniGapRV>(UniGapDF, UniGapCF);
}

}  // namespace VCatalogue
