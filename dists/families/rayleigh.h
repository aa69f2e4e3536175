#pragma once
// Rayleigh(Sigma): the Rayleigh distribution, F(x) = 1 - exp(-x^2/(2 Sigma^2))
// for x > 0, Sigma > 0. Density, distribution function, quantile, mean
// (sqrt(pi/2) Sigma) and variance ((2 - pi/2) Sigma^2) in closed form; the
// relative skewness and kurtosis are the constants 0.631111 and 3.24509
// (exact values 0.6311106578... and 3.2450893006..., so about 2e-7 off).
// The central moments up to the fourth are exact, from the raw moments
// Sigma^k 2^(k/2) Gamma(1 + k/2) (Johnson, Kotz and Balakrishnan, vol. 1,
// 2nd ed., 18.8).

#include <cstdint>
#include <memory>
#include <string_view>

#include "dists/catalogue.h"
#include "units/parse.h"

namespace VCatalogue {

class RayleighRV : public CatalogueRV<RayleighRV, 1> {
 public:
  static constexpr std::string_view FamilyName = "Rayleigh";
  static constexpr std::string_view ParmNames = "Sigma";
  static constexpr std::string_view RegistryCodes = "RUUUU";
  static constexpr std::string_view CountMessage = "Rayleigh distribution requires 1 parameter.";

  RayleighRV();
  void Init(Real NewSigma);

  ParmVector Parms() const { return {Sigma}; }
  TransformVector Transforms() const { return {GreaterThan(0)}; }

  Real PDF(Real X) override;
  Real CDF(Real X) override;
  Real InverseCDF(Real P) override;
  Real Mean() override;
  Real Variance() override;
  Real RelSkewness() override;
  Real Kurtosis() override;
  Real CenMoment(std::int16_t I) override;

  Real Sigma = 0;
  Real SigmaSqr = 0;
};

void RayleighCF(std::unique_ptr<GenericRV>& RV);
void RayleighDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC);
void StartUpRayleigh();

}  // namespace VCatalogue
