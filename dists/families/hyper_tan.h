#pragma once
// HyperTan(Scale): the hyperbolic-tangent psychometric function as a
// distribution on x > 0, F(x) = tanh(x Scale), Scale > 0 (a half-logistic
// distribution). Density, distribution function, quantile, mean (ln 2/Scale)
// and variance in closed form, as are the central moments up to the fourth
// (from the raw moments 2 k! eta(k)/(2 Scale)^k of the half-logistic,
// Balakrishnan, Handbook of the Logistic Distribution, 1992); the median uses the four-digit constant
// 0.5493/Scale (the exact value is atanh(1/2)/Scale = 0.549306.../Scale).

#include <cstdint>
#include <memory>
#include <string_view>

#include "dists/catalogue.h"
#include "units/parse.h"

namespace VCatalogue {

class HyperTanRV : public CatalogueRV<HyperTanRV, 1> {
 public:
  static constexpr std::string_view FamilyName = "HyperTan";
  static constexpr std::string_view ParmNames = "Scale";
  static constexpr std::string_view RegistryCodes = "RUUUU";
  static constexpr std::string_view CountMessage = "HyperTan distribution requires 1 parameter.";

  HyperTanRV();
  void Init(Real NewScale);

  ParmVector Parms() const { return {Scale}; }
  TransformVector Transforms() const { return {GreaterThan(0)}; }

  Real PDF(Real X) override;
  Real CDF(Real X) override;
  Real InverseCDF(Real P) override;
  Real Mean() override;
  Real Variance() override;
  Real Median() override;
  Real CenMoment(std::int16_t I) override;

  Real Scale = 0;
};

void HyperTanCF(std::unique_ptr<GenericRV>& RV);
void HyperTanDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC);
void StartUpHyperTan();

}  // namespace VCatalogue
