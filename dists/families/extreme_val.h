#pragma once
// ExtremeVal(Alpha, Beta): the largest-extreme-value (Gumbel) distribution,
// F(x) = exp(-exp((Alpha - x)/Beta)), location Alpha, scale Beta > 0.
// Density, distribution function, quantile, variance ((pi Beta)^2/6) and
// kurtosis (5.4) in closed form, and so the central moments up to the
// fourth: (pi Beta)^2/6, 2 zeta(3) Beta^3, 3 pi^4 Beta^4/20 (Johnson, Kotz
// and Balakrishnan, vol. 2, 2nd ed., 22.3); the mean uses Euler's constant
// to six digits, Alpha + 0.577216 Beta (absolute error about 3.4e-7 Beta).
// The support runs from the quantile 1e-35 to the quantile 1 - 1e-6.

#include <memory>
#include <string_view>

#include "dists/catalogue.h"
#include "units/parse.h"

namespace VCatalogue {

class ExtremeValRV : public CatalogueRV<ExtremeValRV, 2> {
 public:
  static constexpr std::string_view FamilyName = "ExtremeVal";
  static constexpr std::string_view ParmNames = "Alpha,Beta";
  static constexpr std::string_view RegistryCodes = "RRUUU";
  static constexpr std::string_view CountMessage = "ExtremeVal distribution requires 2 parameters.";

  ExtremeValRV();
  void Init(Real NewAlpha, Real NewBeta);

  ParmVector Parms() const { return {Alpha, Beta}; }
  TransformVector Transforms() const { return {Unrestricted(), Unrestricted()}; }

  Real PDF(Real X) override;
  Real CDF(Real X) override;
  Real InverseCDF(Real P) override;
  Real Mean() override;
  Real Variance() override;
  Real Kurtosis() override;
  Real CenMoment(std::int16_t I) override;

  Real Alpha = 0;
  Real Beta = 0;
};

void ExtremeValCF(std::unique_ptr<GenericRV>& RV);
void ExtremeValDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC);
void StartUpExtremeVal();

}  // namespace VCatalogue
