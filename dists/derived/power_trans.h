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

#include "dists/derived/transform.h"

namespace VCatalogue {

class PowerTransRV : public TransformRV {
 public:
  PowerTransRV();
  void Init(Real NewPower);

  std::string_view FamilyText() const override { return "PowerTrans"; }
  Real OwnParm(int /*K*/) const override { return Power; }
  void InitOwn(const OwnValues& V) override { Init(V[0]); }
  Real Forward(Real U) const override { return std::pow(U, Power); }
  // exp(log) rather than pow: the moment integrals take T hundreds of
  // thousands of times in a fit, the extended-precision pow costs several
  // times as much, and its 1e-17 lies far below their precision (T itself
  // must stay exact: a discrete basis's values 2 and 4 square to 4 and 16).
  Real ForwardInIntegrals(Real U) const override {
    return U > 0 ? std::exp(Power * std::log(U)) : Forward(U);
  }
  Real Backward(Real X) const override {
    return X < 0 ? std::numeric_limits<Real>::quiet_NaN() : std::pow(X, InversePower);
  }

  Real PDF(Real X) override;
  Real CDF(Real X) override;
  TailShape Tails() const override;

  Real Power = 1;
  Real InversePower = 1;
  Real PowerMin1 = 0;
};

void PowerTransCF(std::unique_ptr<GenericRV>& RV);
void PowerTransDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC);
void StartUpPowerTrans();

}  // namespace VCatalogue
