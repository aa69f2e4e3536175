#pragma once
// ArcsinTrans(Basis): Y = T(X) with T(x) = arcsin(sqrt(Phi(x/2))) and
// inverse T^-1(y) = 2 Phi^-1(sin^2 y), Phi the standard normal distribution
// function. T maps the whole line onto [0, pi/2]: a basis Normal(0,2) gives
// Y with distribution function sin^2 y. Phi and its quantile are those of
// Standard_Normal; the quantile (the rational approximation of Abramowitz
// and Stegun 26.2.23, 4.5e-4 in z) is refined by Newton steps on Phi so that
// T^-1 inverts T to rounding and the density matches the distribution
// function.

#include <memory>
#include <string_view>

#include "dists/derived/transform.h"

namespace VCatalogue {

class ArcsinTransRV : public TransformRV {
 public:
  ArcsinTransRV();
  void Init();

  std::string_view FamilyText() const override { return "ArcsinTrans"; }
  Real OwnParm(int /*K*/) const override { return 0; }
  void InitOwn(const OwnValues& /*V*/) override { Init(); }
  Real Forward(Real U) const override;
  Real Backward(Real X) const override;

  Real PDF(Real X) override;
  Real CDF(Real X) override;
  // Whatever the basis, Y lies in [0, pi/2].
  ValueRange HeldRange(const std::string& ParmCodes) override;
};

void ArcsinTransCF(std::unique_ptr<GenericRV>& RV);
void ArcsinTransDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC);
void StartUpArcsinTrans();

}  // namespace VCatalogue
