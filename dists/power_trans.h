#pragma once
// PowerTrans(Basis, Power): Y = X^Power for a basis X >= 0 and Power > 0 (a
// negative power is refused: InverseTrans gives 1/X). The bounds are the
// basis's raised to Power, moved inward by units of rounding until they map
// back inside the basis's range. At 0 the density is its limit: 0 for
// Power < 1, the basis's density for Power = 1, and unbounded (infinity) for
// Power > 1 where the basis's density is positive; the moments are
// integrals over the basis variable and never see that end point.

#include <cmath>
#include <limits>
#include <memory>
#include <string_view>

#include "dists/transform.h"

namespace VCatalogue {

class PowerTransRV : public TransformRV {
 public:
  PowerTransRV();
  void Init(Real NewPower);

  std::string_view FamilyText() const override { return "PowerTrans"; }
  Real OwnParm(int /*K*/) const override { return Power; }
  void InitOwn(const OwnValues& V) override { Init(V[0]); }
  Real Forward(Real U) const override { return std::pow(U, Power); }
  Real Backward(Real X) const override {
    return X < 0 ? std::numeric_limits<Real>::quiet_NaN() : std::pow(X, InversePower);
  }

  Real PDF(Real X) override;
  Real CDF(Real X) override;

  Real Power = 1;
  Real InversePower = 1;
  Real PowerMin1 = 0;
};

void PowerTransCF(std::unique_ptr<GenericRV>& RV);
void PowerTransDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC);
void StartUpPowerTrans();

}  // namespace VCatalogue
