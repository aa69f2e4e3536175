#pragma once
// JohnsonSU(Location, Scale, Alpha1, Alpha2): Johnson's unbounded system, in
// which z = Alpha1 + Alpha2 asinh(y) = Alpha1 + Alpha2 ln(y + sqrt(y^2 + 1))
// is standard normal, with y = (x - Location)/Scale, Scale > 0, Alpha2 > 0.
// Density and distribution function through Standard_Normal (Phi by AS 66,
// about 1e-9 absolute, exactly 0 or 1 beyond 7 standard deviations); Random
// transforms one Standard_Normal deviate (Marsaglia's polar method); the
// quantile is the generic bisection (to 1e-8); the bounds are the
// closed-form quantiles at 1e-6 and 1 - 1e-6. Mean and central moments up
// to the fourth in closed form from E exp(t W) of the normal W = (z -
// Alpha1)/Alpha2 (Johnson, Biometrika 36, 1949; Johnson, Kotz and
// Balakrishnan, vol. 1, 2nd ed., 12.4.3), the central ones free of
// cancellation near the normal limit (a large Alpha2).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "dists/catalogue.h"
#include "units/parse.h"

namespace VCatalogue {

class JohnsonSURV : public CatalogueRV<JohnsonSURV, 4> {
 public:
  static constexpr std::string_view FamilyName = "JohnsonSU";
  static constexpr std::string_view ParmNames = "Location,Scale,Alpha1,Alpha2";
  static constexpr std::string_view RegistryCodes = "RRRRU";
  static constexpr std::string_view CountMessage = "JohnsonSU distribution requires 4 parameters.";

  JohnsonSURV();
  void Init(Real NewLocation, Real NewScale, Real NewAlpha1, Real NewAlpha2);

  ParmVector Parms() const { return {Location, Scale, Alpha1, Alpha2}; }
  TransformVector Transforms() const {
    return {Unrestricted(), GreaterThan(0), Unrestricted(), GreaterThan(0)};
  }

  Real Random() override;
  Real PDF(Real X) override;
  Real CDF(Real X) override;
  Real Mean() override;
  Real CenMoment(std::int16_t I) override;
  // A mean and a variance with Location and Scale free are matched by
  // Location and Scale alone, in closed form, keeping the shape (Alpha1,
  // Alpha2); anything else goes to the generic search.
  void EstimatesFromMoments(std::int16_t NMoments, const VGenRV::RealAr1& Moments,
                            const std::string& ParmCodes) override;

  Real Location = 0;
  Real Scale = 0;
  Real Alpha1 = 0;
  Real Alpha2 = 0;
  Real MyZExtreme = 0;

 private:
  // E sinh^K((Z - Alpha1)/Alpha2), Z standard normal.
  Real StandardRawMoment(std::int16_t K) const;
  // z for the argument x; reports a precision problem when y + sqrt(y^2 + 1)
  // rounds to 0 or less (far in the lower tail) and goes on with 1e-35.
  Real ZOf(Real X) const;
};

void JohnsonSUCF(std::unique_ptr<GenericRV>& RV);
void JohnsonSUDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC);
void StartUpJohnsonSU();

}  // namespace VCatalogue
