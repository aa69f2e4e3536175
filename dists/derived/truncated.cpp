// Truncated(Basis, Min, Max) and TruncatedP(Basis, PMin, PMax): the basis
// renormalized inside [Min, Max]. Density and distribution function from the
// basis divided by the interval's probability; quantile and Random by the
// basis's quantile of a probability scaled into the interval; raw moments
// are the basis's conditional raw moments over the interval.

#include "dists/derived/truncated.h"

#include <algorithm>
#include <limits>

#include "units/random.h"

namespace VCatalogue {

namespace {

const SingleBasisEntry Entry{"Truncated",
                             2,
                             "BasisDistribution(Parms),Min,Max",
                             "RRUUU",
                             3,
                             "Truncated distribution requires 3 parameters.",
                             "Error initializing untruncated distribution.",
                             false};

SingleBasisEntry ByProbability() {
  SingleBasisEntry E = Entry;
  E.Name = "TruncatedP";
  E.CutoffsAsProbabilities = true;
  return E;
}
const SingleBasisEntry EntryP = ByProbability();

}  // namespace

TruncatedRV::TruncatedRV() {
  AddOwnPiece('F');
  AddOwnPiece('F');
  for (const auto F : {VGenRV::RandomFn, VGenRV::PDFFn, VGenRV::CDFFn, VGenRV::InverseCDFFn,
                       VGenRV::RawMomentFn, VGenRV::CenMomentFn}) {
    KnownFn[F] = true;
  }
  StringName = "Truncated";
}

void TruncatedRV::Init(Real Min, Real Max) {
  BeginDerivedInit();
  if (!BasesReady()) {
    FailInit("Tried to initialize truncated distrib. before its untruncated basis.");
    return;
  }
  if (!(Min < Max)) {
    FailInit("Tried to initialize truncated distrib. with Min >= Max.");
    return;
  }
  JoinParmLists();
  GenericRV& Basis = PreTransRV();
  LowerCutoffX = Min;
  UpperCutoffX = Max;
  LowerBound = std::max<Real>(Min, Basis.LowerBound);
  UpperBound = std::min<Real>(Max, Basis.UpperBound);
  DistType = Basis.DistType;
  NValues = 0;
  XTolerance = 0;
  if (DistType == VGenRV::Discrete) {
    XTolerance = VFloats::NearlyZero;
    CountValues();
  }
  LowerCutoffP = BasisCDFBelow(LowerBound);
  UpperCutoffP = Basis.CDF(UpperBound);
  const bool NoValues = DistType == VGenRV::Discrete && NValues < 1;
  if (LowerBound > UpperBound || NoValues || !(UpperCutoffP > LowerCutoffP)) {
    FailInit("Tried to initialize truncated distrib. on an interval without probability.");
    return;
  }
  FinishDerivedInit();
}

void TruncatedRV::CountValues() {
  GenericRV& Basis = PreTransRV();
  std::int32_t Last = Basis.NValues;
  while (Last >= 1 && Basis.IthValue(Last) > UpperBound) --Last;
  IthValOffset = 0;
  while (IthValOffset < Last && Basis.IthValue(IthValOffset + 1) < LowerBound) ++IthValOffset;
  NValues = Last - IthValOffset;
}

bool TruncatedRV::LegalValue(Real X) {
  return X >= LowerBound && X <= UpperBound && PreTransRV().LegalValue(X);
}

Real TruncatedRV::NearestLegal(Real X) {
  const Real V = PreTransRV().NearestLegal(X);
  const bool Discrete = DistType == VGenRV::Discrete;
  if (V < LowerBound) return Discrete ? IthValue(1) : LowerBound;
  if (V > UpperBound) return Discrete ? IthValue(NValues) : UpperBound;
  return V;
}

Real TruncatedRV::IthValue(std::int32_t I) {
  return PreTransRV().IthValue(IthValOffset + I);
}

Real TruncatedRV::Random() {
  return InverseCDF(VRandom::CurrentRNG->RealRNG());
}

Real TruncatedRV::PDF(Real X) {
  if (X < LowerBound || X > UpperBound) return 0;
  return PreTransRV().PDF(X) / (UpperCutoffP - LowerCutoffP);
}

Real TruncatedRV::CDF(Real X) {
  if (X < LowerBound) return 0;
  if (X >= UpperBound) return 1;
  return (PreTransRV().CDF(X) - LowerCutoffP) / (UpperCutoffP - LowerCutoffP);
}

Real TruncatedRV::InverseCDF(Real P) {
  const Real X = PreTransRV().InverseCDF(LowerCutoffP + P * (UpperCutoffP - LowerCutoffP));
  // A probability at an end of the interval may round to a basis value
  // just outside it.
  if (X < LowerBound) return DistType == VGenRV::Discrete ? IthValue(1) : LowerBound;
  if (X > UpperBound) return DistType == VGenRV::Discrete ? IthValue(NValues) : UpperBound;
  return X;
}

// Cut-offs at or beyond the basis's own bounds keep the basis whole: its
// moments are the basis's, in closed form where it has them. A steep
// basis (Quick(0.006,3494), SD 2e-6 at 0.006) loses its fourth moment to
// cancellation in the expansion of raw moments and to the integral of a
// spike across the whole range.
bool TruncatedRV::KeepsBasisWhole() const {
  GenericRV& B = PreTransRV();
  return LowerCutoffX <= B.LowerBound && UpperCutoffX >= B.UpperBound;
}

Real TruncatedRV::RawMoment(std::int16_t I) {
  if (KeepsBasisWhole()) return PreTransRV().RawMoment(I);
  return PreTransRV().ConditionalRawMoment(LowerBound, UpperBound, I);
}

Real TruncatedRV::CenMoment(std::int16_t I) {
  if (KeepsBasisWhole()) return PreTransRV().CenMoment(I);
  return GenericRV::CenMoment(I);
}

// A cut-off beyond the basis's own end leaves that end as it was; one inside
// the support meets a positive density, probability growing like d^1.
TailShape TruncatedRV::Tails() const {
  const TailShape B = PreTransRV().Tails();
  const Real Power = B.Known ? 1 : std::numeric_limits<Real>::quiet_NaN();
  const TailEnd Lower =
      B.Known && B.Lower.End >= LowerCutoffX ? B.Lower : TailEnd::At(LowerCutoffX, Power);
  const TailEnd Upper =
      B.Known && B.Upper.End <= UpperCutoffX ? B.Upper : TailEnd::At(UpperCutoffX, Power);
  return TailShape::Of(Lower, Upper);
}

void TruncatedCF(std::unique_ptr<GenericRV>& RV) {
  CatalogueCF<TruncatedRV>(RV);
}

void TruncatedDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC) {
  SingleBasisDF(Entry, std::make_unique<TruncatedRV>(), RV, PC);
}

void TruncatedPDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC) {
  SingleBasisDF(EntryP, std::make_unique<TruncatedRV>(), RV, PC);
}

void StartUpTruncated() {
  RegisterSingleBasis(Entry, TruncatedDF, TruncatedCF);
  RegisterSingleBasis(EntryP, TruncatedPDF, TruncatedCF);
}

}  // namespace VCatalogue
