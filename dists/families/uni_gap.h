#pragma once
// UniGap(T): a uniform distribution with a gap, T > 0: half of the
// probability spread evenly over [-T, 0] and half over [T, 2T], none in
// between. Density, distribution function, quantile (the middle of the gap
// for p = 1/2) and raw moments (the mean of those of the two uniform parts)
// in closed form; Random draws two Standard_Uniform deviates per value.

#include <cstdint>
#include <memory>
#include <string_view>

#include "dists/catalogue.h"
#include "units/parse.h"

namespace VCatalogue {

class UniGapRV : public CatalogueRV<UniGapRV, 1> {
 public:
  static constexpr std::string_view FamilyName = "UniGap";
  static constexpr std::string_view ParmNames = "T";
  static constexpr std::string_view RegistryCodes = "RUUUU";
  static constexpr std::string_view CountMessage = "UniGap distribution requires 1 parameters.";

  UniGapRV();
  void Init(Real NewT);

  ParmVector Parms() const { return {T}; }
  TransformVector Transforms() const { return {GreaterThan(0)}; }

  Real Random() override;
  Real PDF(Real X) override;
  Real CDF(Real X) override;
  Real InverseCDF(Real P) override;
  Real RawMoment(std::int16_t I) override;

  Real T = 0;
  Real MinT = 0;
  Real TwoT = 0;
};

void UniGapCF(std::unique_ptr<GenericRV>& RV);
// Besides the count, the argument must be positive.
void UniGapDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC);
void StartUpUniGap();

}  // namespace VCatalogue
