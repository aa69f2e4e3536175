#pragma once
// ExpoNo(Mu, Sigma): the logistic transform X = e^Y/(1 + e^Y) of a normal
// variable Y with mean Mu and standard deviation Sigma > 0 (the logit-normal
// distribution on (0, 1)). CDF Phi((ln(x/(1 - x)) - Mu)/Sigma) with the
// normal's AS 66 algorithm (about 1e-9); Random transforms a Standard_Normal
// deviate; the density and everything else are the generic numerical code.
// The support is the image of the normal's +-20 standard deviations.

#include <memory>
#include <string_view>

#include "dists/catalogue.h"
#include "units/parse.h"

namespace VCatalogue {

class ExpoNoRV : public CatalogueRV<ExpoNoRV, 2> {
 public:
  static constexpr std::string_view FamilyName = "ExpoNo";
  static constexpr std::string_view ParmNames = "Mu,Sigma";
  static constexpr std::string_view RegistryCodes = "RRUUU";
  static constexpr std::string_view CountMessage = "ExpoNo distribution requires 2 parameters.";

  ExpoNoRV();
  void Init(Real NewMu, Real NewSigma);
  ParmVector Parms() const { return {Mu, Sigma}; }
  TransformVector Transforms() const { return {Unrestricted(), GreaterThan(0)}; }

  Real Random() override;
  Real CDF(Real X) override;

  Real Mu = 0;
  Real Sigma = 0;

 private:
  Real ZToX(Real Z) const;
};

void ExpoNoCF(std::unique_ptr<GenericRV>& RV);
void ExpoNoDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC);
void StartUpExpoNo();

}  // namespace VCatalogue
