#pragma once
// VonMises(Loc, Scale): the von Mises (circular normal) distribution of an
// angle in [0, 2 pi], density exp(Scale cos(x - Loc))/(2 pi I0(Scale)), with
// mean direction Loc in [0, 2 pi] and concentration Scale > 0. The density
// uses the polynomial approximations of Abramowitz and Stegun 9.8.1 and
// 9.8.2 for I0 (relative error below 2e-7); the distribution function,
// quantile and random numbers come from the generic numerical routines
// (integrals to 1e-10). Mean returns the mean direction Loc, which is the
// mean of x on [0, 2 pi] only when Loc = pi.

#include <memory>
#include <string_view>

#include "dists/catalogue.h"
#include "units/floats.h"
#include "units/parse.h"

namespace VCatalogue {

class VonMisesRV : public CatalogueRV<VonMisesRV, 2> {
 public:
  static constexpr std::string_view FamilyName = "VonMises";
  static constexpr std::string_view ParmNames = "Loc,Scale";
  static constexpr std::string_view RegistryCodes = "RRUUU";
  static constexpr std::string_view CountMessage = "VonMises distribution requires 2 parameters.";

  VonMisesRV();
  void Init(Real NewLoc, Real NewScale);

  ParmVector Parms() const { return {Loc, Scale}; }
  TransformVector Transforms() const { return {BoundedBy(0, VFloats::TwoPi), GreaterThan(0)}; }

  Real PDF(Real X) override;
  Real Mean() override;

  Real Loc = 0;
  Real Scale = 0;
  Real BesselEps = 0;
  Real Bessel0Scale = 0;
  Real TwoPiBessel0Scale = 0;
};

void VonMisesCF(std::unique_ptr<GenericRV>& RV);
void VonMisesDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC);
void StartUpVonMises();

}  // namespace VCatalogue
