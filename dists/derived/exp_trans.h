#pragma once
// ExpTrans(Basis): Y = e^X for a basis X (ExpTrans(Normal(m,s)) is the
// log-normal). The bounds are e to the basis's bounds, moved inward by units
// of rounding until their logarithms lie inside the basis's range; a bound
// beyond the range of reals (e^X overflowing) fails Init.

#include <cmath>
#include <memory>
#include <string_view>

#include "dists/derived/transform.h"

namespace VCatalogue {

class ExpTransRV : public TransformRV {
 public:
  ExpTransRV();
  void Init();

  std::string_view FamilyText() const override { return "ExpTrans"; }
  Real OwnParm(int /*K*/) const override { return 0; }
  void InitOwn(const OwnValues& /*V*/) override { Init(); }
  Real Forward(Real U) const override { return std::exp(U); }
  Real Backward(Real X) const override { return std::log(X); }

  Real PDF(Real X) override;
  Real CDF(Real X) override;
  TailShape Tails() const override;
};

void ExpTransCF(std::unique_ptr<GenericRV>& RV);
void ExpTransDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC);
void StartUpExpTrans();

}  // namespace VCatalogue
