#pragma once
// Pareto1(K, A): the Pareto distribution of the first kind,
// F(x) = 1 - (K/x)^A for x >= K, K > 0, A > 0. Density and distribution
// function in closed form; the mean (K A/(A - 1)) for A > 1, the variance
// (K^2 A/((A - 1)^2 (A - 2))) for A > 2 and the central moments up to the
// fourth from the raw moments A K^k/(A - k) for A > k (Johnson, Kotz and
// Balakrishnan, vol. 1, 2nd ed., 20.3); a moment with A <= k does not exist
// and is the missing-value marker. Quantile and random numbers from the
// generic bisection (to 1e-8).

#include <cstdint>
#include <memory>
#include <string_view>

#include "dists/catalogue.h"
#include "units/parse.h"

namespace VCatalogue {

class Pareto1RV : public CatalogueRV<Pareto1RV, 2> {
 public:
  static constexpr std::string_view FamilyName = "Pareto1";
  static constexpr std::string_view ParmNames = "K,A";
  static constexpr std::string_view RegistryCodes = "RRUUU";
  static constexpr std::string_view CountMessage = "Pareto1 distribution requires 2 parameters.";

  Pareto1RV();
  void Init(Real NewK, Real NewA);

  ParmVector Parms() const { return {K, A}; }
  TransformVector Transforms() const { return {GreaterThan(0), GreaterThan(0)}; }

  Real PDF(Real X) override;
  Real CDF(Real X) override;
  Real Mean() override;
  Real Variance() override;
  Real CenMoment(std::int16_t I) override;

  Real K = 0;
  Real A = 0;
  Real KToA = 0;
  Real MAPlus1 = 0;
};

void Pareto1CF(std::unique_ptr<GenericRV>& RV);
void Pareto1DF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC);
void StartUpPareto1();

}  // namespace VCatalogue
