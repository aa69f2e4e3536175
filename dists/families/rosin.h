#pragma once
// Rosin(Dm, p): the Rosin-Rammler distribution of particle sizes,
// F(x) = 1 - exp(-(x/Dm)^Power) for x > 0, Dm > 0, Power > 0 (a two-parameter
// Weibull distribution). The distribution function is in closed form, and
// so are the mean, Dm Gamma(1 + 1/Power), and the central moments up to the
// fourth (those of the Weibull, Johnson, Kotz and Balakrishnan, vol. 1, 2nd
// ed., 21.2; see ClosedMoments); the density is the generic forward
// difference of the CDF and the quantile, higher moments and random numbers
// come from the generic numerical routines (quantiles to 1e-15, integrals
// to 1e-12).

#include <cstdint>
#include <memory>
#include <string_view>

#include "dists/catalogue.h"
#include "units/parse.h"

namespace VCatalogue {

class RosinRV : public CatalogueRV<RosinRV, 2> {
 public:
  static constexpr std::string_view FamilyName = "Rosin";
  static constexpr std::string_view ParmNames = "Dm,p";
  static constexpr std::string_view RegistryCodes = "RRUUU";
  static constexpr std::string_view CountMessage = "Rosin distribution requires 2 parameters.";

  RosinRV();
  void Init(Real NewDm, Real NewPower);

  ParmVector Parms() const { return {Dm, Power}; }
  TransformVector Transforms() const { return {GreaterThan(0), GreaterThan(0)}; }

  Real CDF(Real X) override;
  TailShape Tails() const override {
    return TailShape::Of(TailEnd::At(0, Power), TailEnd::Weibull(Dm, Power));
  }
  Real Mean() override;
  Real CenMoment(std::int16_t I) override;

  Real Dm = 0;
  Real Power = 0;
};

void RosinCF(std::unique_ptr<GenericRV>& RV);
void RosinDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC);
void StartUpRosin();

}  // namespace VCatalogue
