#pragma once
// LnTrans(Basis): Y = ln X for a basis X > 0. The bounds are the logarithms
// of the basis's bounds, moved inward by units of rounding until their
// exponentials lie inside the basis's range; where a continuous basis
// starts at 0 the lower one is the logarithm of its quantile of 1e-35 (of
// 1e-6 where that is still 0).

#include <cmath>
#include <memory>
#include <string_view>

#include "dists/derived/transform.h"

namespace VCatalogue {

class LnTransRV : public TransformRV {
 public:
  LnTransRV();
  void Init();

  std::string_view FamilyText() const override { return "LnTrans"; }
  Real OwnParm(int /*K*/) const override { return 0; }
  void InitOwn(const OwnValues& /*V*/) override { Init(); }
  Real Forward(Real U) const override { return std::log(U); }
  Real Backward(Real X) const override { return std::exp(X); }

  Real PDF(Real X) override;
  Real CDF(Real X) override;
  TailShape Tails() const override;
};

void LnTransCF(std::unique_ptr<GenericRV>& RV);
void LnTransDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC);
void StartUpLnTrans();

}  // namespace VCatalogue
