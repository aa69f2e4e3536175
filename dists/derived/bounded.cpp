// Bounded(Basis, Min, Max) and BoundedP(Basis, PMin, PMax): the basis
// clamped to [Min, Max]. The end masses come from the basis's distribution
// function at the ends; inside, every function is the basis's. Raw moments
// add the ends' masses to the basis's conditional moments (a discrete
// result sums over its values).

#include "dists/derived/bounded.h"

#include <algorithm>

#include "units/misc_fns.h"

namespace VCatalogue {

namespace {

// Defines the Bounded family and its BoundedP variant, which share one class and differ only in
// their registry entries. Init clips the requested cutoffs to the basis's own range and takes the
// two end masses from the basis's distribution function. SetSupport then fixes the type and the
// value count. IthValue, NearestLegal and the moments read the counts and masses these two steps
// leave, so both must run before any other call. Between the ends, most functions pass their
// argument to the basis.
const SingleBasisEntry Entry{"Bounded",
                             2,
                             "BasisDistribution(Parms),Min,Max",
                             "RRUUU",
                             3,
                             "Bounded distribution requires 3 parameters.",
                             "Error initializing unBounded distribution.",
                             false};

// A copy of the Bounded entry with only the name changed and the flag set that reads the two
// cutoffs as basis probabilities.
SingleBasisEntry ByProbability() {
  SingleBasisEntry E = Entry;
  E.Name = "BoundedP";
  E.CutoffsAsProbabilities = true;
  return E;
}
const SingleBasisEntry EntryP = ByProbability();

}  // namespace

BoundedRV::BoundedRV() {
  AddOwnPiece('F');
  AddOwnPiece('F');
  for (const auto F : {VGenRV::RandomFn, VGenRV::PDFFn, VGenRV::CDFFn, VGenRV::InverseCDFFn,
                       VGenRV::RawMomentFn}) {
    KnownFn[F] = true;
  }
  StringName = "Bounded";
}

void BoundedRV::Init(Real Min, Real Max) {
  BeginDerivedInit();
  if (!BasesReady()) {
    FailInit("Tried to initialize bounded version of uninitialized basis distribution.");
    return;
  }
  GenericRV& Basis = PreTransRV();
  const Real Lo = std::max<Real>(Min, Basis.LowerBound);
  const Real Hi = std::min<Real>(Max, Basis.UpperBound);
  // The negated comparisons also reject NaN cutoffs. Lo and Hi clip the cutoffs to the basis's
  // range, so Min 0 with a basis on [1, 5] gives a lower end of 1, where the pile holds no mass
  // beyond the basis's own.
  if (!(Min < Max) || !(Lo < Hi)) {
    FailInit("Tried to initialize bounded distrib. with Min >= Max or outside its basis's range.");
    return;
  }
  JoinParmLists();
  LowerCutoffX = Min;
  UpperCutoffX = Max;
  LowerBound = Lo;
  UpperBound = Hi;
  // The lower mass is P(X <= Lo) and the upper one 1 - P(X < Hi), so with a discrete basis an end
  // that is a basis value keeps that value's own probability in its pile.
  LowerCutoffP = Basis.CDF(LowerBound);
  UpperCutoffP = BasisCDFBelow(UpperBound);
  MidPr = UpperCutoffP - LowerCutoffP;
  HiTailPr = 1 - UpperCutoffP;
  // SetSupport reads LowerBound and UpperBound, so it must follow their assignment.
  SetSupport();
  FinishDerivedInit();
}

void BoundedRV::SetSupport() {
  GenericRV& Basis = PreTransRV();
  BelowBound = AboveBound = 0;
  LowerBoundInUnbounded = UpperBoundInUnbounded = false;
  switch (Basis.DistType) {
    case VGenRV::Discrete: {
      DistType = VGenRV::Discrete;
      for (std::int32_t I = 1; I <= Basis.NValues; ++I) {
        const Real V = Basis.IthValue(I);
        if (V < LowerBound) ++BelowBound;
        if (V > UpperBound) ++AboveBound;
        if (V == LowerBound) LowerBoundInUnbounded = true;
        if (V == UpperBound) UpperBoundInUnbounded = true;
      }
      // Example: basis values 1 to 6 with ends 2.5 and 5 give BelowBound 2 and AboveBound 1, and
      // the upper end is a basis value, so NValues = 6 - 3 + 1 + 0 = 4, the values 2.5, 3, 4 and
      // 5.
      NValues = Basis.NValues - BelowBound - AboveBound + (LowerBoundInUnbounded ? 0 : 1) +
                (UpperBoundInUnbounded ? 0 : 1);
      XTolerance = (UpperBound - LowerBound) * VFloats::NearlyZero;
      break;
    }
    case VGenRV::Continuous:
      // The ends strictly inside the basis's range carry point masses.
      NValues = (LowerBound > Basis.LowerBound ? 1 : 0) + (UpperBound < Basis.UpperBound ? 1 : 0);
      DistType = NValues > 0 ? VGenRV::Mixed : VGenRV::Continuous;
      break;
    case VGenRV::Mixed:
      DistType = VGenRV::Mixed;
      VDisplay::UCDProblem(VDisplay::NotImplemented, "Cannot bound a mixed RV.");
      break;
  }
}

bool BoundedRV::LegalValue(Real X) {
  if (X < LowerBound || X > UpperBound) return false;
  if (X == LowerBound || X == UpperBound) return true;
  return PreTransRV().LegalValue(X);
}

Real BoundedRV::IthValue(std::int32_t I) {
  if (DistType != VGenRV::Discrete) {
    // The point masses: the ends strictly inside the basis's range.
    return (I == 1 && LowerBound > PreTransRV().LowerBound) ? LowerBound : UpperBound;
  }
  if (I <= 1) return LowerBound;
  if (I >= NValues) return UpperBound;
  // Value 1 is the lower end; when that end is not a basis value it comes
  // before the first basis value inside.
  return PreTransRV().IthValue(BelowBound + I - (LowerBoundInUnbounded ? 0 : 1));
}

Real BoundedRV::NearestLegal(Real X) {
  if (DistType != VGenRV::Discrete) return std::clamp<Real>(X, LowerBound, UpperBound);
  if (NValues < 2) return IthValue(1);
  // Below the midpoint of the first two values X snaps to the lower end, and above the midpoint of
  // the last two it snaps to the upper end, since the basis may not hold either end.
  const Real C1 = (IthValue(1) + IthValue(2)) / 2;
  const Real C2 = (IthValue(NValues - 1) + IthValue(NValues)) / 2;
  if (X < C1) return IthValue(1);
  if (X > C2) return IthValue(NValues);
  return PreTransRV().NearestLegal(X);
}

Real BoundedRV::Random() {
  return std::clamp<Real>(PreTransRV().Random(), LowerBound, UpperBound);
}

Real BoundedRV::PDF(Real X) {
  if (X < LowerBound || X > UpperBound) return 0;
  if (X == LowerBound) return LowerCutoffP;
  if (X == UpperBound) return HiTailPr;
  return PreTransRV().PDF(X);
}

Real BoundedRV::CDF(Real X) {
  if (X < LowerBound) return 0;
  if (X >= UpperBound) return 1;
  if (X == LowerBound) return LowerCutoffP;
  return PreTransRV().CDF(X);
}

Real BoundedRV::InverseCDF(Real P) {
  // Probabilities within an end's mass return that end. The clamp keeps a basis quantile that
  // rounds just past an end inside the range.
  if (P <= LowerCutoffP) return LowerBound;
  if (P >= UpperCutoffP) return UpperBound;
  return std::clamp<Real>(PreTransRV().InverseCDF(P), LowerBound, UpperBound);
}

Real BoundedRV::RawMoment(std::int16_t I) {
  if (DistType == VGenRV::Discrete) return GenericRV::RawMoment(I);
  // The guard skips the basis's conditional moment when no mass lies strictly between the ends.
  const Real Inside =
      MidPr > 0 ? PreTransRV().ConditionalRawMoment(LowerBound, UpperBound, I) * MidPr : 0;
  return vmiscfns::PowerOf(LowerBound, I) * LowerCutoffP + Inside +
         vmiscfns::PowerOf(UpperBound, I) * HiTailPr;
}

void BoundedCF(std::unique_ptr<GenericRV>& RV) {
  CatalogueCF<BoundedRV>(RV);
}

void BoundedDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC) {
  SingleBasisDF(Entry, std::make_unique<BoundedRV>(), RV, PC);
}

void BoundedPDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC) {
  SingleBasisDF(EntryP, std::make_unique<BoundedRV>(), RV, PC);
}

void StartUpBounded() {
  // Both names build a BoundedRV through the same creation function.
  RegisterSingleBasis(Entry, BoundedDF, BoundedCF);
  RegisterSingleBasis(EntryP, BoundedPDF, BoundedCF);
}

}  // namespace VCatalogue
