// InverseTrans(Basis): 1/X for a basis X on one side of 0. Density
// f(1/y)/y^2; the quantile is 1/(basis quantile of 1 - p), closed form
// wherever the basis's quantile is.

#include "dists/derived/inverse_trans.h"

#include <algorithm>
#include <limits>

namespace VCatalogue {

namespace {

const SingleBasisEntry Entry{"InverseTrans",
                             0,
                             "BasisDistribution(Parms)",
                             "UUUUU",
                             1,
                             "InverseTrans distribution requires 1 parameter.",
                             "Error initializing pretransformed distribution.",
                             false};

// Redraws of a basis draw of exactly 0, whose inverse does not exist.
constexpr int MaxZeroRedraws = 100;

}  // namespace

InverseTransRV::InverseTransRV() {
  for (const auto F : {VGenRV::RandomFn, VGenRV::PDFFn, VGenRV::CDFFn, VGenRV::InverseCDFFn}) {
    KnownFn[F] = true;
  }
  StringName = "InverseTrans";
}

void InverseTransRV::Init() {
  BeginDerivedInit();
  if (!BasesReady()) {
    FailInit("Tried to initialize InverseTrans distribution of uninitialized basis.");
    return;
  }
  GenericRV& Basis = PreTransRV();
  if (Basis.PDF(0) > 0) {
    FailInit("Tried to initialize InverseTrans distribution when PreTransRV.PDF(0) > 0.");
    return;
  }
  if (Basis.LowerBound >= 0) {
    PreRange = 1;
  } else if (Basis.UpperBound <= 0) {
    PreRange = -1;
  } else {
    PreCDFAt0 = Basis.CDF(0);
    FailInit("Tried to initialize InverseTrans distrib. spanning zero.");
    return;
  }
  JoinParmLists();
  if (!SetBounds()) return;
  CopySupport();
  FinishDerivedInit();
}

bool InverseTransRV::SetBounds() {
  GenericRV& Basis = PreTransRV();
  const Real NearZero = BasisEndNextToZero(PreRange > 0);
  const Real FarEnd = PreRange > 0 ? Basis.UpperBound : Basis.LowerBound;
  if (NearZero == 0 || FarEnd == 0) {
    FailInit("Tried to initialize InverseTrans distrib. of a basis without values away from 0.");
    return false;
  }
  LowerBound = std::min(1 / NearZero, 1 / FarEnd);
  UpperBound = std::max(1 / NearZero, 1 / FarEnd);
  return FiniteBounds();
}

Real InverseTransRV::Random() {
  Real X = PreTransRV().Random();
  for (int I = 0; I < MaxZeroRedraws && X == 0; ++I) X = PreTransRV().Random();
  if (X == 0) return PreRange > 0 ? UpperBound : LowerBound;
  return Forward(X);
}

Real InverseTransRV::PDF(Real X) {
  if (X < LowerBound || X > UpperBound) return 0;
  const Real U = Backward(X);
  switch (PreTransRV().DistType) {
    case VGenRV::Discrete:
      return PreTransRV().PDF(SnapToBasis(U));
    case VGenRV::Continuous:
      return U * U * PreTransRV().PDF(U);
    case VGenRV::Mixed:
      break;
  }
  VDisplay::UCDProblem(VDisplay::NotImplemented,
                       "Cannot compute PDF for transformation of mixed RV.");
  return 0;
}

Real InverseTransRV::CDF(Real X) {
  if (X < LowerBound) return 0;
  if (X >= UpperBound) return 1;
  return BasisCDFAt(X);
}

Real InverseTransRV::InverseCDF(Real P) {
  if (PreTransRV().DistType != VGenRV::Continuous) return TransformRV::InverseCDF(P);
  const Real Q = PreTransRV().InverseCDF(1 - P);
  // A quantile at 0 lies at the end of Y beyond every finite value.
  if (Q == 0) return PreRange > 0 ? UpperBound : LowerBound;
  return Forward(Q);
}

ValueRange InverseTransRV::HeldRange(const std::string& ParmCodes) {
  // The family has no parameters of its own: the codes are the basis's. A
  // basis whose held range spans 0 may, as far as its codes go, cross to
  // the other side, where 1/X is also legal: nothing is held then.
  const ValueRange B = PreTransRV().HeldRange(ParmCodes);
  constexpr Real Inf = std::numeric_limits<Real>::infinity();
  if (B.Lo >= 0) return {1 / B.Hi, B.Lo > 0 ? 1 / B.Lo : Inf};
  if (B.Hi <= 0) return {B.Hi < 0 ? 1 / B.Hi : -Inf, 1 / B.Lo};
  return TransformRV::HeldRange(ParmCodes);
}

namespace {

// 1/X of a positive X: an end at 0 with power a becomes an upper tail of
// index a (P(1/X > y) = P(X < 1/y) = y^-a), and an upper tail of index a an
// end at 0 with power a.
TailShape InverseOfPositive(const TailShape& B) {
  const auto Image = [](TailEnd E) { return TailEnd::At(1 / E.End, E.EndPower); };
  TailEnd Upper = Image(B.Lower);
  if (B.Lower.End == 0) {
    Upper = TailEnd::Power(1, B.Lower.EndPower);
    if (!(B.Lower.EndPower < TailEnd::Inf)) Upper.ExpRate = std::numeric_limits<Real>::quiet_NaN();
  }
  const TailEnd Lower = B.Upper.Finite() ? Image(B.Upper) : TailEnd::At(0, B.Upper.PowerIndex);
  return TailShape::Of(Lower, Upper);
}

}  // namespace

TailShape InverseTransRV::Tails() const {
  const TailShape B = PreTransRV().Tails();
  if (!B.Known) return B;
  if (PreRange > 0) return InverseOfPositive(B);
  return InverseOfPositive(B.Mirrored()).Mirrored();
}

void InverseTransCF(std::unique_ptr<GenericRV>& RV) {
  CatalogueCF<InverseTransRV>(RV);
}

void InverseTransDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC) {
  SingleBasisDF(Entry, std::make_unique<InverseTransRV>(), RV, PC);
}

void StartUpInverseTrans() {
  RegisterSingleBasis(Entry, InverseTransDF, InverseTransCF);
}

}  // namespace VCatalogue
