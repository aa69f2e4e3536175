#pragma once
// NakaRushton(Scale): the Naka-Rushton contrast-response function as a
// distribution on x > 0, F(x) = s/(s + 1) with s = (x Scale)^2, Scale > 0 (a
// log-logistic distribution with shape 2 and median 1/Scale). Density,
// distribution function, quantile and mean (pi/(2 Scale)) in closed form;
// the variance and the higher moments do not exist (the k-th moment of a
// log-logistic of shape 2 needs k < 2) and are the missing-value marker. Density and distribution function are 0 at
// and below 0, where fit criteria may evaluate them.

#include <cstdint>
#include <memory>
#include <string_view>

#include "dists/catalogue.h"
#include "units/parse.h"

namespace VCatalogue {

class NakaRusRV : public CatalogueRV<NakaRusRV, 1> {
 public:
  static constexpr std::string_view FamilyName = "NakaRushton";
  static constexpr std::string_view ParmNames = "Scale";
  static constexpr std::string_view RegistryCodes = "RUUUU";
  static constexpr std::string_view CountMessage = "NakaRushton distribution requires 1 parameter.";

  NakaRusRV();
  void Init(Real NewScale);

  ParmVector Parms() const { return {Scale}; }
  TransformVector Transforms() const { return {GreaterThan(0)}; }

  Real PDF(Real X) override;
  Real CDF(Real X) override;
  Real InverseCDF(Real P) override;
  Real Mean() override;
  Real Variance() override;
  Real CenMoment(std::int16_t I) override;

  Real Scale = 0;
  Real ScaleSqr = 0;
};

void NakaRushtonCF(std::unique_ptr<GenericRV>& RV);
void NakaRushtonDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC);
void StartUpNakaRushton();

}  // namespace VCatalogue
