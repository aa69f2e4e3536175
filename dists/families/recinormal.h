#pragma once
// Recinormal(Mu, Sigma): X = 1/Y with Y normal (Mu, Sigma), Mu - 4 Sigma > 0,
// the normal cut at 4 standard deviations so that Y stays positive. Density
// (1/x)^2 phi(1/x) and CDF 1 - Phi(1/x) with the cut normal's formulas (AS 66
// for Phi, about 1e-9); support [1/(Mu + 4 Sigma), 1/(Mu - 4 Sigma)], outside
// which the CDF is 0 or 1. Random takes the reciprocal of the first positive
// normal deviate.

#include <memory>
#include <string_view>

#include "dists/catalogue.h"
#include "dists/families/normal.h"
#include "units/parse.h"

namespace VCatalogue {

class RecinormalRV : public CatalogueRV<RecinormalRV, 2> {
 public:
  static constexpr std::string_view FamilyName = "Recinormal";
  static constexpr std::string_view ParmNames = "Mu,Sigma";
  static constexpr std::string_view RegistryCodes = "RRUUU";
  static constexpr std::string_view CountMessage = "Recinormal distribution requires 2 parameters.";

  RecinormalRV();
  void Init(Real NewMu, Real NewSigma);
  ParmVector Parms() const { return {Mu, Sigma}; }
  TransformVector Transforms() const { return {GreaterThan(0), GreaterThan(0)}; }
  // A search moves Mu (> 0) and the share 4 Sigma/Mu within (0, 1), so that
  // every point it tries is legal: the optimum of a fit often lies at the
  // edge Mu = 4 Sigma (where the support reaches to infinity), which a
  // search that rejects the points beyond it stalls short of.
  void ParmsToList(ParameterSet& PS) override;
  void ListToParms(ParameterSet& PS) override;

  Real Random() override;
  Real PDF(Real X) override;
  Real CDF(Real X) override;

  Real Mu = 0;
  Real Sigma = 0;
  NormalRV NormalBasis;
};

void RecinormalCF(std::unique_ptr<GenericRV>& RV);
void RecinormalDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC);
void StartUpRecinormal();

}  // namespace VCatalogue
