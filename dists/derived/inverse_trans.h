#pragma once
// InverseTrans(Basis): Y = 1/X for a basis entirely on one side of 0 (a
// basis with density at 0, or whose range spans 0, is refused). Y decreases
// with X: its distribution function is the basis's upper tail at 1/y (with a
// discrete basis's mass there), its quantile 1/(basis quantile of 1 - p),
// and its values are listed in increasing order. A basis bound of exactly 0
// (as for Gamma or ChiSquare) would make a bound infinite: the bound on that
// side comes from the basis's quantile of a tiny probability instead. The
// other bounds are the inverses of the basis's (no further cut: a bounded
// basis such as Uniform(1,2) keeps all of its probability).

#include <cstdint>
#include <memory>
#include <string_view>

#include "dists/derived/transform.h"

namespace VCatalogue {

class InverseTransRV : public TransformRV {
 public:
  InverseTransRV();
  void Init();

  std::string_view FamilyText() const override { return "InverseTrans"; }
  Real OwnParm(int /*K*/) const override { return 0; }
  void InitOwn(const OwnValues& /*V*/) override { Init(); }
  Real Forward(Real U) const override { return 1 / U; }
  Real Backward(Real X) const override { return 1 / X; }
  bool Decreasing() const override { return true; }

  Real Random() override;
  Real PDF(Real X) override;
  Real CDF(Real X) override;
  TailShape Tails() const override;
  Real InverseCDF(Real P) override;
  // 1/X of the basis's held range where that lies on one side of 0 (a
  // basis held at or above a positive origin gives values in (0, 1/origin]).
  ValueRange HeldRange(const std::string& ParmCodes) override;

  std::int16_t PreRange = 1;  // 1: basis positive, -1: basis negative
  Real PreCDFAt0 = 0;

 private:
  // The bounds of 1/X from the basis's; false (with the report) when the
  // basis has no finite quantile away from 0.
  bool SetBounds();
};

void InverseTransCF(std::unique_ptr<GenericRV>& RV);
void InverseTransDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC);
void StartUpInverseTrans();

}  // namespace VCatalogue
