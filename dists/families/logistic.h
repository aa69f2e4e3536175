#pragma once
// Logistic(Mu, Beta): the logistic distribution with location Mu and scale
// Beta > 0, F(x) = 1/(1 + exp((Mu - x)/Beta)). Closed forms for the density,
// distribution function, quantile, mean, variance and shape (variance
// (pi Beta)^2/3, kurtosis 4.2, and the central moments up to the fourth,
// Johnson, Kotz and Balakrishnan, vol. 2, 2nd ed., 23.3); the support is cut at the quantiles 1e-6
// and 1 - 1e-6 (the distribution function itself is not cut there).

#include <cstdint>
#include <memory>
#include <string_view>

#include "dists/catalogue.h"
#include "units/parse.h"

namespace VCatalogue {

class LogisticRV : public CatalogueRV<LogisticRV, 2> {
 public:
  static constexpr std::string_view FamilyName = "Logistic";
  static constexpr std::string_view ParmNames = "Mu,Beta";
  static constexpr std::string_view RegistryCodes = "RRUUU";
  static constexpr std::string_view CountMessage = "Logistic distribution requires 2 parameters.";

  LogisticRV();
  void Init(Real NewMu, Real NewBeta);

  ParmVector Parms() const { return {Mu, Beta}; }
  TransformVector Transforms() const { return {Unrestricted(), GreaterThan(0)}; }

  Real PDF(Real X) override;
  Real CDF(Real X) override;
  TailShape Tails() const override {
    return TailShape::Of(TailEnd::Exponential(-1, 1 / Beta), TailEnd::Exponential(1, 1 / Beta));
  }
  Real InverseCDF(Real P) override;
  Real Mean() override;
  Real Variance() override;
  Real RawSkewness() override;
  Real Kurtosis() override;
  Real CenMoment(std::int16_t I) override;
  // The moments about 0 of the density within the bounds (its mass there,
  // 1 - 2e-6, not scaled up), as the integral over the bounds gives them:
  // up to the fourth from the standard logistic's moments over its bounds
  // [-c, c], c = ln((1 - 1e-6)/1e-6), by the binomial expansion of
  // (Mu + Beta L)^I; higher ones by the integral.
  Real RawMoment(std::int16_t I) override;

  Real Mu = 0;
  Real Beta = 0;
};

void LogisticCF(std::unique_ptr<GenericRV>& RV);
void LogisticDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC);
void StartUpLogistic();

}  // namespace VCatalogue
