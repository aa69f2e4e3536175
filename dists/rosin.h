#pragma once
// Rosin(Dm, p): the Rosin-Rammler distribution of particle sizes,
// F(x) = 1 - exp(-(x/Dm)^Power) for x > 0, Dm > 0, Power > 0 (a two-parameter
// Weibull distribution). Only the distribution function is in closed form;
// the density is the generic forward difference of the CDF and the quantile,
// moments and random numbers come from the generic numerical routines
// (quantiles to 1e-15, integrals to 1e-12).

#include <memory>
#include <string_view>

#include "dists/catalogue.h"
#include "units/parse.h"

namespace VCatalogue {

class RosinRV : public CatalogueRV<RosinRV, 2> {
 public:
  static constexpr std::string_view FamilyName = "Rosin";
  static constexpr std::string_view ParmNames = "Dm,p";
  static constexpr std::string_view RegistryCodes = "RRUUU";
  static constexpr std::string_view CountMessage = "Rosin distribution requires 2 parameters.";

  RosinRV();
  void Init(Real NewDm, Real NewPower);

  ParmVector Parms() const { return {Dm, Power}; }
  TransformVector Transforms() const { return {GreaterThan(0), GreaterThan(0)}; }

  Real CDF(Real X) override;

  Real Dm = 0;
  Real Power = 0;
};

void RosinCF(std::unique_ptr<GenericRV>& RV);
void RosinDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC);
void StartUpRosin();

}  // namespace VCatalogue
