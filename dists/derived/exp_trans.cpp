// ExpTrans(Basis): e^X for a basis X. Density f(ln x) / x; distribution
// function and quantile from the basis.

#include "dists/derived/exp_trans.h"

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
