// LinearTrans(Basis, Multiply, Add): A X + B for a basis X. Closed forms from
// the basis; a continuous density is divided by |A|.

#include "dists/derived/linear_trans.h"

#include <utility>

namespace VCatalogue {

namespace {

// The catalogue record shared by LinearTransDF and StartUpLinearTrans: two own parameters
// (Multiply, Add) after the basis, three arguments in all.
const SingleBasisEntry Entry{"LinearTrans",
                             2,
                             "BasisDistribution(Parms),Multiply,Add",
                             "RRUUU",
                             3,
                             "LinearTrans distribution requires 3 parameters.",
                             "Error initializing pretransformed distribution.",
                             false};

}  // namespace

LinearTransRV::LinearTransRV() {
  // One own piece for A and one for B, each with code 'F'.
  AddOwnPiece('F');
  AddOwnPiece('F');
  for (const auto F : {VGenRV::RandomFn, VGenRV::PDFFn, VGenRV::CDFFn, VGenRV::InverseCDFFn,
                       VGenRV::MeanFn, VGenRV::VarianceFn, VGenRV::CenMomentFn}) {
    KnownFn[F] = true;
  }
  StringName = "LinearTrans";
}

void LinearTransRV::Init(Real NewA, Real NewB) {
  BeginDerivedInit();
  // A of 0 is refused: Backward divides by A, and every X would map to the single point B.
  if (!BasesReady() || NewA == 0) {
    FailInit(
        "Tried to initialize LinearTrans distrib. before its PreTransRV basis or with Zero "
        "multiplier.");
    return;
  }
  JoinParmLists();
  A = NewA;
  B = NewB;
  PositiveA = A > 0;
  const Real FromLower = A * PreTransRV().LowerBound + B;
  const Real FromUpper = A * PreTransRV().UpperBound + B;
  // With A < 0 the basis's upper end maps to the lower: A = -2, B = 1 and a basis on [0, 3] give
  // FromLower = 1, FromUpper = -5, so the range is [-5, 1].
  LowerBound = PositiveA ? FromLower : FromUpper;
  UpperBound = PositiveA ? FromUpper : FromLower;
  CopySupport();
  FinishDerivedInit();
}

Real LinearTransRV::PDF(Real X) {
  const Real D = PreTransRV().PDF(SnapToBasis(Backward(X)));
  // A discrete mass passes unchanged; a density is divided by |A|, the stretch of the map (A = -2
  // halves it).
  return BasisDiscrete() ? D : D / std::fabs(A);
}

Real LinearTransRV::CDF(Real X) {
  return BasisCDFAt(X);
}

Real LinearTransRV::Mean() {
  // PassUnknown keeps a basis value it cannot map unknown; otherwise the lambda maps it.
  return PassUnknown(PreTransRV().Mean(), [this](Real M) { return A * M + B; });
}

Real LinearTransRV::Variance() {
  // B shifts without spreading, and the sign of A vanishes in A squared.
  return PassUnknown(PreTransRV().Variance(), [this](Real V) { return A * A * V; });
}

// The k-th central moment of A X + B is A^k times that of X.
Real LinearTransRV::CenMoment(std::int16_t I) {
  return PassUnknown(PreTransRV().CenMoment(I),
                     [this, I](Real C) { return std::pow(A, static_cast<Real>(I)) * C; });
}

void LinearTransCF(std::unique_ptr<GenericRV>& RV) {
  CatalogueCF<LinearTransRV>(RV);
}

void LinearTransDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC) {
  SingleBasisDF(Entry, std::make_unique<LinearTransRV>(), RV, PC);
}

void StartUpLinearTrans() {
  RegisterSingleBasis(Entry, LinearTransDF, LinearTransCF);
}

}  // namespace VCatalogue
