#pragma once
// VonMises(Loc, Scale): the von Mises (circular normal) distribution of an
// angle in [0, 2 pi], density exp(Scale cos(x - Loc))/(2 pi I0(Scale)), with
// mean direction Loc in [0, 2 pi] and concentration Scale > 0. The density
// uses the polynomial approximations of Abramowitz and Stegun 9.8.1 and
// 9.8.2 for I0 (relative error below 2e-7). The distribution function is
// the integrated Fourier series of the density,
//   F(x) = (x + 2 sum_j rho_j (sin(j (x - Loc)) + sin(j Loc))/j)/(2 pi),
// rho_j = I_j(Scale)/I_0(Scale) (Mardia and Jupp, Directional Statistics,
// 2000, 3.5.4; the same series as Hill's algorithm 518, ACM TOMS 3, 1977),
// the ratios by the backward recurrence I_{j-1}/I_j = 2j/Scale +
// I_{j+1}/I_j (Gautschi, SIAM Review 9, 1967), summed until rho_j is below
// 1e-21: about 1e-18 absolute, and F(2 pi) = 1 exactly. Above a
// concentration of 1e8 (100 000 terms) it is the wrapped normal's with
// variance 1/Scale, within about 1/Scale (1.3e-8 at 1e8). The quantile and
// random numbers come from the generic bisection, the moments from the
// generic integrals. Mean returns the mean direction Loc, which is the mean
// of x on [0, 2 pi] only when Loc = pi.

#include <memory>
#include <string_view>
#include <vector>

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
  Real CDF(Real X) override;
  Real Mean() override;

  Real Loc = 0;
  Real Scale = 0;
  Real BesselEps = 0;
  Real Bessel0Scale = 0;
  Real TwoPiBessel0Scale = 0;

 private:
  // The series' coefficients rho_j/j of the current Scale (index 0 unused)
  // and its part that depends on Loc alone, sum_j rho_j sin(j Loc)/j,
  // worked out at the first CDF after Init: every value of the distribution
  // function of one parameter set shares them.
  void MakeSeries();
  std::vector<Real> Coefs;
  Real LocSum = 0;
  bool SeriesKnown = false;
};

void VonMisesCF(std::unique_ptr<GenericRV>& RV);
void VonMisesDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC);
void StartUpVonMises();

}  // namespace VCatalogue
