#pragma once
// SkewNor(Loc, Scale, Shape): the skew-normal distribution, density
// (2/Scale) phi(z) Phi(Shape z) with z = (x - Loc)/Scale, Scale > 0 (Shape 0
// gives the normal). The density uses Standard_Normal (Phi by AS 66, about
// 1e-9 absolute); mean, variance, skewness, kurtosis and central moments up
// to the fourth in closed form (Azzalini, Scand. J. Statist. 12, 1985); the
// distribution function is Phi(z) - 2 T(z, Shape) with Owen's T function
// (Owen, Ann. Math. Statist. 27, 1956) by the method of Patefield and Tandy
// (J. Statist. Software 5(5), 2000), about 1e-16 absolute; the
// quantile and random numbers come from the generic numerical routines.

#include <cstdint>
#include <memory>
#include <string_view>

#include "dists/catalogue.h"
#include "units/parse.h"

namespace VCatalogue {

class SkewNorRV : public CatalogueRV<SkewNorRV, 3> {
 public:
  static constexpr std::string_view FamilyName = "SkewNor";
  static constexpr std::string_view ParmNames = "Loc,Scale,Shape";
  static constexpr std::string_view RegistryCodes = "RRRUU";
  static constexpr std::string_view CountMessage = "SkewNor distribution requires 3 parameters.";

  SkewNorRV();
  void Init(Real NewLoc, Real NewScale, Real NewShape);

  ParmVector Parms() const { return {Loc, Scale, Shape}; }
  TransformVector Transforms() const { return {Unrestricted(), GreaterThan(0), Unrestricted()}; }

  Real PDF(Real X) override;
  Real Mean() override;
  Real Variance() override;
  Real RawSkewness() override;
  Real Kurtosis() override;
  Real CDF(Real X) override;
  Real CenMoment(std::int16_t I) override;

  Real Loc = 0;
  Real Scale = 0;
  Real Shape = 0;
  Real Sqrt2OverPi = 0;
  Real Delta = 0;
  Real Ex = 0;
  Real VarX = 0;
};

void SkewNorCF(std::unique_ptr<GenericRV>& RV);
void SkewNorDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC);
void StartUpSkewNor();

}  // namespace VCatalogue
