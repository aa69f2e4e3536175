#pragma once
// Uniform(Min, Max): the continuous uniform distribution on [Min, Max],
// Min < Max. Everything is in closed form: density, distribution function,
// quantile, raw and conditional raw moments (powers by repeated
// multiplication, exact up to rounding), and inversion of one uniform deviate
// of the current generator for Random. The shared Standard_Uniform is
// Uniform(0,1), used by the bootstrap and by other families.

#include <cstdint>
#include <memory>
#include <string_view>

#include "dists/catalogue.h"
#include "units/parse.h"

namespace VCatalogue {

class UniformRV : public CatalogueRV<UniformRV, 2> {
 public:
  static constexpr std::string_view FamilyName = "Uniform";
  static constexpr std::string_view ParmNames = "Min,Max";
  static constexpr std::string_view RegistryCodes = "RRUUU";
  static constexpr std::string_view CountMessage = "Uniform distribution requires 2 parameters.";

  UniformRV();
  void Init(Real NewMin, Real NewMax);

  ParmVector Parms() const { return {Min, Max}; }
  TransformVector Transforms() const { return {Unrestricted(), GreaterThan(Min)}; }
  // Max travels as its distance above the Min of the same search point.
  void ListToParms(ParameterSet& PS) override;

  Real Random() override;
  Real PDF(Real X) override;
  Real CDF(Real X) override;
  TailShape Tails() const override {
    return TailShape::Of(TailEnd::At(Min, 1), TailEnd::At(Max, 1));
  }
  Real InverseCDF(Real P) override;
  Real RawMoment(std::int16_t I) override;
  Real ConditionalRawMoment(Real FromX, Real ToX, std::int16_t I) override;

  Real Min = 0;
  Real Max = 0;
  Real Range = 0;
  Real ObsMin = 0;
  Real ObsMax = 0;
};

// The shared Uniform(0,1), created by StartUpUniform; never freed.
extern UniformRV* Standard_Uniform;

void UniformCF(std::unique_ptr<GenericRV>& RV);
void UniformDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC);

// Module start-up: registration and Standard_Uniform.
void StartUpUniform();

}  // namespace VCatalogue
