#pragma once
// JohnsonSB(Location, Scale, Alpha1, Alpha2): Johnson's bounded system, in
// which z = Alpha1 + Alpha2 ln(y/(1 - y)) is standard normal, with
// y = (x - Location)/Scale in (0, 1), Scale > 0, Alpha2 > 0. Density and
// distribution function through Standard_Normal (Phi by AS 66, about 1e-9
// absolute, exactly 0 or 1 beyond 7 standard deviations); Random transforms
// one Standard_Normal deviate (Marsaglia's polar method); the quantile is the
// generic bisection (to 1e-8), which also sets the bounds.

#include <memory>
#include <string_view>

#include "dists/catalogue.h"
#include "units/parse.h"

namespace VCatalogue {

class JohnsonSBRV : public CatalogueRV<JohnsonSBRV, 4> {
 public:
  static constexpr std::string_view FamilyName = "JohnsonSB";
  static constexpr std::string_view ParmNames = "Location,Scale,Alpha1,Alpha2";
  static constexpr std::string_view RegistryCodes = "RRRRU";
  static constexpr std::string_view CountMessage = "JohnsonSB distribution requires 4 parameters.";

  JohnsonSBRV();
  void Init(Real NewLocation, Real NewScale, Real NewAlpha1, Real NewAlpha2);

  ParmVector Parms() const { return {Location, Scale, Alpha1, Alpha2}; }
  TransformVector Transforms() const {
    return {Unrestricted(), GreaterThan(0), Unrestricted(), GreaterThan(0)};
  }

  Real Random() override;
  Real PDF(Real X) override;
  Real CDF(Real X) override;

  Real Location = 0;
  Real Scale = 0;
  Real Alpha1 = 0;
  Real Alpha2 = 0;
  Real MyZExtreme = 0;
};

void JohnsonSBCF(std::unique_ptr<GenericRV>& RV);
void JohnsonSBDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC);
void StartUpJohnsonSB();

}  // namespace VCatalogue
