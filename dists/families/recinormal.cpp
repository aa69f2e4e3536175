// Recinormal(Mu, Sigma): reciprocal of a normal variable; see recinormal.h.

#include "dists/families/recinormal.h"

namespace VCatalogue {

namespace {

// Half-width of the basis normal in standard deviations.
constexpr Real BasisZExtreme = 4;

}  // namespace

RecinormalRV::RecinormalRV() {
  // This replaces the ZExtreme value copied at construction, so the basis normal's support is Mu
  // -/+ 4 Sigma.
  NormalBasis.MyZExtreme = BasisZExtreme;
  ConstructFamily("RR", {VGenRV::PDFFn, VGenRV::CDFFn});
}

void RecinormalRV::Init(Real NewMu, Real NewSigma) {
  BeginInit();
  // The test keeps the whole basis above 0 so that 1/Y is finite. For example, Mu = 10 and Sigma =
  // 2 pass (10 - 8 = 2), giving the support [1/18, 1/2].
  if (NewMu - NewSigma * BasisZExtreme <= 0 || NewSigma <= 0) {
    Reject("Trying to initialize Recinormal distrib. with too-small mean or negative/zero sigma.");
    return;
  }
  Mu = NewMu;
  Sigma = NewSigma;
  NormalBasis.Init(Mu, Sigma);
  // The reciprocal reverses order, so the basis's upper bound gives this lower bound.
  LowerBound = 1 / NormalBasis.UpperBound;
  UpperBound = 1 / NormalBasis.LowerBound;
  FinishInit();
}

void RecinormalRV::ParmsToList(ParameterSet& PS) {
  // Both parameters are queried in the same order, Mu then Sigma, as in ListToParms; the two must
  // stay in step.
  const bool MuVaries = PS.ParmVaries();
  const bool SigmaVaries = PS.ParmVaries();
  if (MuVaries && SigmaVaries) {
    PS.GTToList(Mu, 0);
    // With both free, the search moves the share 4 Sigma/Mu. For Mu = 10 and Sigma = 2 it is 0.8.
    PS.BoundedToList(BasisZExtreme * Sigma / Mu, 0, 1);
  } else if (MuVaries) {
    PS.GTToList(Mu, BasisZExtreme * Sigma);
  } else if (SigmaVaries) {
    PS.BoundedToList(Sigma, 0, Mu / BasisZExtreme);
  }
}

void RecinormalRV::ListToParms(ParameterSet& PS) {
  const bool MuVaries = PS.ParmVaries();
  const bool SigmaVaries = PS.ParmVaries();
  Real NewMu = Mu;
  Real NewSigma = Sigma;
  if (MuVaries && SigmaVaries) {
    NewMu = PS.ListToGT(0);
    // This undoes the share: 0.8 * 10 / 4 gives back Sigma = 2.
    NewSigma = PS.ListToBounded(0, 1) * NewMu / BasisZExtreme;
  } else if (MuVaries) {
    NewMu = PS.ListToGT(BasisZExtreme * Sigma);
  } else if (SigmaVaries) {
    NewSigma = PS.ListToBounded(0, Mu / BasisZExtreme);
  }
  // Init checks the pair again, so a point with Mu - 4 Sigma <= 0 is still rejected there.
  Init(NewMu, NewSigma);
}

Real RecinormalRV::Random() {
  Real Y = 0;
  // Nonpositive draws are thrown away so that 1/Y is defined and positive.
  do {
    Y = NormalBasis.Random();
  } while (Y <= 0);
  return 1 / Y;
}

Real RecinormalRV::PDF(Real X) {
  if (X < LowerBound || X > UpperBound) return 0;
  const Real Y = 1 / X;
  // The factor Y^2 = 1/x^2 is the Jacobian of x = 1/y.
  return Y * Y * NormalBasis.PDF(Y);
}

// The bounds are tested first: below 0 the reciprocal would turn the order
// round, and at 0 it does not exist.
Real RecinormalRV::CDF(Real X) {
  if (X < LowerBound) return 0;
  if (X >= UpperBound) return 1;
  // X <= x exactly when Y >= 1/x, hence the upper tail of the basis.
  return 1 - NormalBasis.CDF(1 / X);
}

void RecinormalCF(std::unique_ptr<GenericRV>& RV) {
  CatalogueCF<RecinormalRV>(RV);
}
void RecinormalDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC) {
  CatalogueDF<RecinormalRV>(RV, PC);
}
void StartUpRecinormal() {
  RegisterFamily<RecinormalRV>(RecinormalDF, RecinormalCF);
}

}  // namespace VCatalogue
