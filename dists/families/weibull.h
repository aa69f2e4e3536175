#pragma once
// Weibull(Scale, Power, Origin): the three-parameter Weibull distribution,
// F(x) = 1 - exp(-((x - Origin)/Scale)^Power) for x > Origin, Scale > 0,
// Power > 0. The power is held in [0.002, 500] (silently clamped; the name
// shows the clamped value). Density, distribution function and quantile in
// closed form; the mean through the gamma function (six-term Lanczos
// series, relative error about 2e-10); variance and central moments up to
// the fourth in closed form from E W^j = Gamma(1 + j/Power) (Johnson, Kotz
// and Balakrishnan, vol. 1, 2nd ed., 21.2), see ClosedMoments; Random
// transforms one Standard_Exponential deviate. The cumulative hazard
// ((x - Origin)/Scale)^Power serves the moment integrals of transforms.

#include <memory>
#include <string_view>

#include "dists/catalogue.h"
#include "units/parse.h"

namespace VCatalogue {

class WeibullRV : public CatalogueRV<WeibullRV, 3> {
 public:
  static constexpr std::string_view FamilyName = "Weibull";
  static constexpr std::string_view ParmNames = "Scale,Power,Origin";
  static constexpr std::string_view RegistryCodes = "RRRUU";
  static constexpr std::string_view CountMessage = "Weibull distribution requires 3 parameters.";
  static constexpr Real SmallestPower = 0.002L;
  static constexpr Real LargestPower = 500;

  WeibullRV();
  void Init(Real NewScale, Real NewPower, Real NewOrigin);

  ParmVector Parms() const { return {ScaleParm, PowerParm, OriginParm}; }
  TransformVector Transforms() const { return {GreaterThan(0), GreaterThan(0), Unrestricted()}; }

  Real Random() override;
  Real PDF(Real X) override;
  Real CDF(Real X) override;
  TailShape Tails() const override {
    return TailShape::Of(TailEnd::At(OriginParm, PowerParm),
                         TailEnd::Weibull(ScaleParm, PowerParm));
  }
  Real InverseCDF(Real P) override;
  bool CumulativeHazard(Real X, Real& W) const override;
  bool InverseCumulativeHazard(Real W, Real& X) const override;
  Real Mean() override;
  Real Variance() override;
  Real CenMoment(std::int16_t I) override;
  // Above the origin whatever the scale and the power: held when the
  // origin's code holds it.
  ValueRange HeldRange(const std::string& ParmCodes) override;

  Real ScaleParm = 0;
  Real PowerParm = 0;
  Real OriginParm = 0;
  Real InvPowerParm = 0;
  bool PowerWarned = false;
};

void WeibullCF(std::unique_ptr<GenericRV>& RV);
void WeibullDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC);
void StartUpWeibull();

}  // namespace VCatalogue
