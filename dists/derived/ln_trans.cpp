// LnTrans(Basis): ln X for a positive basis X. Density f(e^x) e^x;
// distribution function and quantile from the basis.

#include "dists/derived/ln_trans.h"

#include <cmath>
#include <limits>

namespace VCatalogue {

namespace {

const SingleBasisEntry Entry{"LnTrans",
                             0,
                             "BasisDistribution(Parms)",
                             "UUUUU",
                             1,
                             "LnTrans distribution requires 1 parameters.",
                             "Error initializing pretransformed distribution.",
                             false};

}  // namespace

LnTransRV::LnTransRV() {
  for (const auto F : {VGenRV::RandomFn, VGenRV::PDFFn, VGenRV::CDFFn, VGenRV::InverseCDFFn}) {
    KnownFn[F] = true;
  }
  StringName = "LnTrans";
}

void LnTransRV::Init() {
  BeginDerivedInit();
  if (!BasesReady()) {
    FailInit("Tried to initialize LnTrans distrib. before its PreTransRV basis.");
    return;
  }
  // Decided: a continuous basis that reaches 0 (a Weibull or exponential
  // with origin 0, a uniform from 0) is taken, since ln X then has a long
  // lower tail and no lower bound: the bound is the logarithm of the
  // basis's quantile of a tiny probability, as InverseTrans's upper one.
  // A value 0 with probability of its own has no logarithm.
  const GenericRV& Basis = PreTransRV();
  const Real Low = BasisEndNextToZero(true);
  if (Basis.LowerBound < 0 || (BasisDiscrete() && Basis.LowerBound <= 0) || !(Low > 0)) {
    FailInit("Tried to initialize LnTrans with PreTransRV basis having values <= 0.");
    return;
  }
  JoinParmLists();
  FinishIncreasingInit(Low);
}

Real LnTransRV::PDF(Real X) {
  const Real U = SnapToBasis(Backward(X));
  const Real D = PreTransRV().PDF(U);
  return BasisDiscrete() ? D : D * U;
}

Real LnTransRV::CDF(Real X) {
  return BasisCDFAt(X);
}

// ln X: a power tail of index a becomes an exponential tail of rate a
// (P(ln X > t) = e^(-a t)), lighter than every exponential for a tail
// lighter than every power; an end at 0 with power a becomes a lower tail of
// rate a.
TailShape LnTransRV::Tails() const {
  const TailShape B = PreTransRV().Tails();
  if (!B.Known) return B;
  const auto Image = [](TailEnd E) { return TailEnd::At(std::log(E.End), E.EndPower); };
  const auto Tail = [](int Sign, Real Rate) {
    TailEnd T = TailEnd::Exponential(Sign, Rate);
    if (!(Rate > 0)) T.PowerIndex = std::numeric_limits<Real>::quiet_NaN();
    return T;
  };
  const TailEnd Lower = B.Lower.End == 0 ? Tail(-1, B.Lower.EndPower) : Image(B.Lower);
  const TailEnd Upper = B.Upper.Finite() ? Image(B.Upper) : Tail(1, B.Upper.PowerIndex);
  return TailShape::Of(Lower, Upper);
}

void LnTransCF(std::unique_ptr<GenericRV>& RV) {
  CatalogueCF<LnTransRV>(RV);
}

void LnTransDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC) {
  SingleBasisDF(Entry, std::make_unique<LnTransRV>(), RV, PC);
}

void StartUpLnTrans() {
  RegisterSingleBasis(Entry, LnTransDF, LnTransCF);
}

}  // namespace VCatalogue
