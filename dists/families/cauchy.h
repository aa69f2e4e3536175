#pragma once
// Cauchy(Location, Scale): the Cauchy distribution, F(x) = 1/2 +
// arctan((x - Location)/Scale)/pi, Scale > 0. Density, distribution function
// and quantile in closed form. Its moments (other than the 0th) and its
// moment-generating function do not exist: asking for them reports
// NoSuchNumber and gives 0, and estimation from moments is refused. The
// support used by numerical routines is cut at the quantiles 1e-4 and
// 1 - 1e-4.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "dists/catalogue.h"
#include "units/parse.h"

namespace VCatalogue {

class CauchyRV : public CatalogueRV<CauchyRV, 2> {
 public:
  static constexpr std::string_view FamilyName = "Cauchy";
  static constexpr std::string_view ParmNames = "Location,Scale";
  static constexpr std::string_view RegistryCodes = "RRUUU";
  static constexpr std::string_view CountMessage = "Cauchy distribution requires 2 parameters.";

  CauchyRV();
  void Init(Real NewLocation, Real NewScale);

  ParmVector Parms() const { return {Location, Scale}; }
  TransformVector Transforms() const { return {Unrestricted(), GreaterThan(0)}; }

  Real PDF(Real X) override;
  Real CDF(Real X) override;
  TailShape Tails() const override {
    return TailShape::Of(TailEnd::Power(-1, 1), TailEnd::Power(1, 1));
  }
  Real MGF(Real Theta) override;
  Real InverseCDF(Real P) override;
  Real RawMoment(std::int16_t I) override;
  Real CenMoment(std::int16_t I) override;
  void EstimatesFromMoments(std::int16_t NMoments, const VGenRV::RealAr1& Moments,
                            const std::string& ParmCodes) override;

  Real Location = 0;
  Real Scale = 0;
  Real OneOverPi = 0;
  Real OneOverPiScale = 0;
};

void CauchyCF(std::unique_ptr<GenericRV>& RV);
void CauchyDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC);
void StartUpCauchy();

}  // namespace VCatalogue
