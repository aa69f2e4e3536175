// ExpoNo(Mu, Sigma): logistic transform of a normal variable; see expo_no.h.

#include "dists/families/expo_no.h"

#include <cmath>

#include "dists/families/normal.h"

namespace VCatalogue {

ExpoNoRV::ExpoNoRV() {
  SetPrecisions(1e-8L);
  MyStartStepSize = 0.1L;
  MyMinStepSize = 1e-7L;
  MyMaxSearches = 10000;
  ConstructFamily("RR", {VGenRV::RandomFn, VGenRV::CDFFn});
}

// Sigma must be positive: zero would divide by zero in CDF, and a negative value would make ZToX
// decreasing, so the images of the normal's two bounds would come out swapped.
void ExpoNoRV::Init(Real NewMu, Real NewSigma) {
  BeginInit();
  if (NewSigma <= 0) {
    Reject("Trying to initialize ExpoNo distrib. with negative standard deviation.");
    return;
  }
  Mu = NewMu;
  Sigma = NewSigma;
  LowerBound = ZToX(Standard_Normal->LowerBound);
  UpperBound = ZToX(Standard_Normal->UpperBound);
  FinishInit();
}

Real ExpoNoRV::ZToX(Real Z) const {
  // e^y/(1 + e^y) written so that a large |y| gives 0 or 1, not inf/inf.
  return 1 / (1 + std::exp(-(Z * Sigma + Mu)));
}

Real ExpoNoRV::Random() {
  return ZToX(Standard_Normal->Random());
}

// The logit inverts ZToX, mapping X back to the normal scale; Mu 0, Sigma 1 and X 0.5 give logit 0
// and Phi(0) = 0.5. X at or above UpperBound returns before X = 1 could divide by zero.
Real ExpoNoRV::CDF(Real X) {
  if (X < LowerBound) return 0;
  if (X >= UpperBound) return 1;
  return Standard_Normal->CDF((std::log(X / (1 - X)) - Mu) / Sigma);
}

void ExpoNoCF(std::unique_ptr<GenericRV>& RV) {
  CatalogueCF<ExpoNoRV>(RV);
}
void ExpoNoDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC) {
  CatalogueDF<ExpoNoRV>(RV, PC);
}
void StartUpExpoNo() {
  RegisterFamily<ExpoNoRV>(ExpoNoDF, ExpoNoCF);
}

}  // namespace VCatalogue
