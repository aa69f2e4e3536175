#pragma once
// Cosine: the distribution on [0, pi/2] with density cos x and distribution
// function sin x. It has no parameters, so it cannot be fitted: its parameter
// walks do nothing, and IthParm and ResetParm are the base class's.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "dists/catalogue.h"
#include "units/parse.h"

namespace VCatalogue {

class CosineRV : public CatalogueRV<CosineRV, 0> {
 public:
  static constexpr std::string_view FamilyName = "Cosine";
  static constexpr std::string_view ParmNames = "";
  static constexpr std::string_view RegistryCodes = "UUUUU";
  static constexpr std::string_view CountMessage = "Cosine distribution requires 0 parameters.";

  CosineRV();
  // Cannot fail: bounds [0, pi/2], name "Cosine", initialized.
  void Init();

  ParmVector Parms() const { return {}; }
  TransformVector Transforms() const { return {}; }

  Real PDF(Real X) override;
  Real CDF(Real X) override;
  Real RawMoment(std::int16_t I) override;
  Real IthParm(std::int16_t IParm) override { return GenericRV::IthParm(IParm); }
  void ResetParm(std::int16_t IParm, Real NewVal) override { GenericRV::ResetParm(IParm, NewVal); }
  void ParmsToList(ParameterSet&) override {}
  void ListToParms(ParameterSet&) override {}
  std::string BuildStringName() const override { return std::string(FamilyName); }
};

void CosineCF(std::unique_ptr<GenericRV>& RV);
void CosineDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC);
void StartUpCosine();

}  // namespace VCatalogue
