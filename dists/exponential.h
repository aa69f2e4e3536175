#pragma once
// Exponential(Rate): the exponential distribution with rate Rate > 0 (mean
// 1/Rate). Density, distribution function, quantile, mean, variance and shape
// measures in closed form; Random by inversion of one uniform deviate
// (-ln(u)/Rate, and 0 when the generator gives exactly 0). The support is cut
// at 1e-35/Rate below and at the generic bisection's quantile of 1 above.
// The shared Standard_Exponential is Exponential(1).

#include <cstdint>
#include <memory>
#include <string_view>

#include "dists/catalogue.h"
#include "units/parse.h"

namespace VCatalogue {

class ExponentialRV : public CatalogueRV<ExponentialRV, 1> {
 public:
  static constexpr std::string_view FamilyName = "Exponential";
  static constexpr std::string_view ParmNames = "Rate";
  static constexpr std::string_view RegistryCodes = "RUUUU";
  static constexpr std::string_view CountMessage = "Exponential distribution requires 1 parameter.";

  ExponentialRV();
  void Init(Real NewRate);

  ParmVector Parms() const { return {Rate}; }
  TransformVector Transforms() const { return {GreaterThan(0)}; }

  Real Random() override;
  Real PDF(Real X) override;
  Real CDF(Real X) override;
  Real InverseCDF(Real P) override;
  Real Mean() override;
  Real Variance() override;
  Real RawSkewness() override;
  Real RelSkewness() override;
  Real Kurtosis() override;

  Real Rate = 0;
};

// The shared Exponential(1), created by StartUpExponential; never freed.
extern ExponentialRV* Standard_Exponential;

void ExponentialCF(std::unique_ptr<GenericRV>& RV);
void ExponentialDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC);

// Module start-up: registration and Standard_Exponential.
void StartUpExponential();

}  // namespace VCatalogue
