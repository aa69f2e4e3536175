// ExpTrans(Basis): e^X for a basis X. Density f(ln x) / x; distribution
// function and quantile from the basis.

#include "dists/derived/exp_trans.h"

#include <cmath>
#include <limits>

namespace VCatalogue {

namespace {

const SingleBasisEntry Entry{"ExpTrans",
                             0,
                             "BasisDistribution(Parms)",
                             "UUUUU",
                             1,
                             "ExpTrans distribution requires 1 parameter.",
                             "Error initializing pretransformed distribution.",
                             false};

}  // namespace

ExpTransRV::ExpTransRV() {
  for (const auto F : {VGenRV::RandomFn, VGenRV::PDFFn, VGenRV::CDFFn, VGenRV::InverseCDFFn}) {
    KnownFn[F] = true;
  }
  StringName = "ExpTrans";
}

void ExpTransRV::Init() {
  BeginDerivedInit();
  if (!BasesReady()) {
    FailInit("Tried to initialize ExpTrans distribution of uninitialized basis.");
    return;
  }
  JoinParmLists();
  FinishIncreasingInit();
}

Real ExpTransRV::PDF(Real X) {
  if (X < LowerBound || X > UpperBound) return 0;
  switch (PreTransRV().DistType) {
    case VGenRV::Discrete:
      return PreTransRV().PDF(SnapToBasis(Backward(X)));
    case VGenRV::Continuous:
      return PreTransRV().PDF(Backward(X)) / X;
    case VGenRV::Mixed:
      break;
  }
  VDisplay::UCDProblem(VDisplay::NotImplemented,
                       "Cannot compute PDF for transformation of mixed RV.");
  return 0;
}

Real ExpTransRV::CDF(Real X) {
  if (X < LowerBound) return 0;
  if (X > UpperBound) return 1;
  return BasisCDFAt(X);
}

// e^X: an exponential upper tail of rate r becomes a power tail of index r
// (P(e^X > y) = P(X > ln y) = y^-r), and a lower tail of rate r an end at 0
// with power r. A lighter upper tail than every exponential gives a tail
// lighter than every power; how it compares with exponentials would need
// more than the rate (e^X of ln of an exponential is that exponential).
TailShape ExpTransRV::Tails() const {
  const TailShape B = PreTransRV().Tails();
  if (!B.Known) return B;
  const auto Image = [](TailEnd E) { return TailEnd::At(std::exp(E.End), E.EndPower); };
  const TailEnd Lower = B.Lower.Finite() ? Image(B.Lower) : TailEnd::At(0, B.Lower.ExpRate);
  TailEnd Upper = Image(B.Upper);
  if (!B.Upper.Finite()) {
    Upper = TailEnd::Power(1, B.Upper.ExpRate);
    if (!(B.Upper.ExpRate < TailEnd::Inf)) Upper.ExpRate = std::numeric_limits<Real>::quiet_NaN();
  }
  return TailShape::Of(Lower, Upper);
}

void ExpTransCF(std::unique_ptr<GenericRV>& RV) {
  CatalogueCF<ExpTransRV>(RV);
}

void ExpTransDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC) {
  SingleBasisDF(Entry, std::make_unique<ExpTransRV>(), RV, PC);
}

void StartUpExpTrans() {
  RegisterSingleBasis(Entry, ExpTransDF, ExpTransCF);
}

}  // namespace VCatalogue
