// Shifted(Basis, Add): X + Add for a basis X. Closed forms from the basis.

#include "dists/derived/shifted.h"

namespace VCatalogue {

namespace {

// Add reaches Init unchanged, since this entry does not take cut-offs as probabilities.
const SingleBasisEntry Entry{"Shifted",
                             2,
                             "BasisDistribution(Parms),Add",
                             "RUUUU",
                             2,
                             "Shifted distribution requires 2 parameters.",
                             "Error initializing pretransformed distribution.",
                             false};

}  // namespace

ShiftedRV::ShiftedRV() {
  AddOwnPiece('R');
  // Mean, variance and central moments are marked known here because the shift gives them straight
  // from the basis.
  for (const auto F : {VGenRV::RandomFn, VGenRV::PDFFn, VGenRV::CDFFn, VGenRV::InverseCDFFn,
                       VGenRV::MeanFn, VGenRV::VarianceFn, VGenRV::CenMomentFn}) {
    KnownFn[F] = true;
  }
  StringName = "Shifted";
}

void ShiftedRV::Init(Real NewB) {
  BeginDerivedInit();
  if (!BasesReady()) {
    FailInit("Tried to initialize Shifted distrib. before its basis " +
             (Bases[0] ? Bases[0]->StringName.str() : std::string()));
    return;
  }
  JoinParmLists();
  B = NewB;
  // The bounds move by B directly: a basis on [0, 1] with B = 2 gives [2, 3].
  LowerBound = PreTransRV().LowerBound + B;
  UpperBound = PreTransRV().UpperBound + B;
  // Must follow the bounds, since a discrete result's XTolerance is taken from them.
  CopySupport();
  FinishDerivedInit();
}

Real ShiftedRV::PDF(Real X) {
  // X - B can miss a discrete basis value by rounding (0.3 - 0.2 is just below 0.1); snapping
  // finds its mass.
  return PreTransRV().PDF(SnapToBasis(Backward(X)));
}

Real ShiftedRV::CDF(Real X) {
  return BasisCDFAt(X);
}

Real ShiftedRV::Mean() {
  // Gives M + B for a known basis mean, and passes Unknown through.
  return PassUnknown(PreTransRV().Mean(), [this](Real M) { return M + B; });
}

Real ShiftedRV::Variance() {
  return PreTransRV().Variance();
}

// A shift leaves the central moments as they are.
Real ShiftedRV::CenMoment(std::int16_t I) {
  return PreTransRV().CenMoment(I);
}

void ShiftedCF(std::unique_ptr<GenericRV>& RV) {
  CatalogueCF<ShiftedRV>(RV);
}

void ShiftedDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC) {
  SingleBasisDF(Entry, std::make_unique<ShiftedRV>(), RV, PC);
}

void StartUpShifted() {
  RegisterSingleBasis(Entry, ShiftedDF, ShiftedCF);
}

}  // namespace VCatalogue
