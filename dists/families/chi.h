#pragma once
// Chi(df): the distribution of the square root of a chi-square variable
// with df > 0 degrees of freedom (real).
//
// Algorithms and their accuracy:
//  - CDF: the regularised lower incomplete gamma ratio P(df/2, x^2/2) by
//    AS 32 (accuracy 1e-7).
//  - PDF, mean, variance and raw moments in closed form, each gamma
//    function ratio taken as a difference of log-gammas (Lanczos, about
//    1e-10), so that they stay right for any df (the gamma function itself
//    overflows from df about 3090).
//  - InverseCDF and Random: the generic bisection on the CDF and inversion.
// The support is cut at the quantiles 1e-35 and 1 - 1e-35; density and CDF
// are 0 at and below 0.

#include <cstdint>
#include <memory>
#include <string_view>

#include "dists/catalogue.h"
#include "dists/generic_rv.h"
#include "units/parse.h"

namespace VCatalogue {

class ChiRV : public CatalogueRV<ChiRV, 1> {
 public:
  static constexpr std::string_view FamilyName = "Chi";
  static constexpr std::string_view ParmNames = "df";
  static constexpr std::string_view RegistryCodes = "RUUUU";
  static constexpr std::string_view CountMessage = "Chi distribution requires 1 parameter.";

  ChiRV();
  void Init(Real NewDF);

  ParmVector Parms() const { return {DF}; }
  TransformVector Transforms() const { return {GreaterThan(0)}; }

  Real PDF(Real X) override;
  Real CDF(Real X) override;
  Real Mean() override;
  Real Variance() override;
  Real RawMoment(std::int16_t I) override;

  Real DF = 0;
  Real DFM1 = 0;
  Real HalfDF = 0;
  Real HalfDFM1 = 0;
  // exp(LnGammaHalfDF): infinite beyond df about 3500; nothing reads it.
  Real GammaHalfDF = 0;
  Real LnGammaHalfDF = 0;
  Real Inv2ToHalfDFM1GammaHalfDF = 0;

 private:
  // ln(1/(2^(df/2 - 1) Gamma(df/2))), the log of the density's constant.
  Real LnDensityConstant = 0;
};

void ChiCF(std::unique_ptr<GenericRV>& RV);
void ChiDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC);

// Module start-up: registration.
void StartUpChi();

}  // namespace VCatalogue
