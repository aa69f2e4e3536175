#pragma once
// Quantal(Threshold): the distribution of the Poisson mean x at which a
// Poisson count first reaches Threshold (an integer >= 1), i.e. the gamma
// distribution with shape Threshold and rate 1:
// F(x) = 1 - sum_{i < Threshold} x^i e^-x / i!. Only the distribution
// function is in closed form (the Poisson terms are built by multiplication,
// each from the one before); density, quantile and moments come from the
// generic numerical routines.

#include <cstdint>
#include <memory>
#include <string_view>

#include "dists/catalogue.h"
#include "units/parse.h"

namespace VCatalogue {

class QuantalRV : public CatalogueRV<QuantalRV, 1> {
 public:
  static constexpr std::string_view FamilyName = "Quantal";
  static constexpr std::string_view ParmNames = "Threshold";
  static constexpr std::string_view RegistryCodes = "IUUUU";
  static constexpr std::string_view CountMessage = "Quantal distribution requires 1 parameter.";

  QuantalRV();
  void Init(std::int16_t NewThreshold);
  // A real value (from a search or a text) is rounded to the nearest
  // integer, and held within the 16-bit range, first.
  void Init(Real NewThreshold);

  ParmVector Parms() const { return {static_cast<Real>(Threshold)}; }
  TransformVector Transforms() const { return {AsInteger(GreaterThan(1))}; }

  Real CDF(Real X) override;
  Real Mean() override;
  Real CenMoment(std::int16_t I) override;

  std::int16_t Threshold = 0;
  std::int16_t TM1 = 0;
};

void QuantalCF(std::unique_ptr<GenericRV>& RV);
// Besides the count, the argument must be at least 1; it is rounded.
void QuantalDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC);
void StartUpQuantal();

}  // namespace VCatalogue
