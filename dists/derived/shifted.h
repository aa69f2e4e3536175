#pragma once
// Shifted(Basis, Add): the basis variable X moved by Add, Y = X + Add. Every
// function is the basis's at x - Add; the mean and variance follow the
// basis's (Unknown stays Unknown).

#include <memory>
#include <string_view>

#include "dists/derived/transform.h"

namespace VCatalogue {

class ShiftedRV : public TransformRV {
 public:
  ShiftedRV();
  void Init(Real NewB);

  std::string_view FamilyText() const override { return "Shifted"; }
  Real OwnParm(int /*K*/) const override { return B; }
  void InitOwn(const OwnValues& V) override { Init(V[0]); }
  Real Forward(Real U) const override { return U + B; }
  Real Backward(Real X) const override { return X - B; }
  TailShape Tails() const override { return AffineTails(PreTransRV().Tails(), 1, B); }

  Real PDF(Real X) override;
  Real CDF(Real X) override;
  Real Mean() override;
  Real Variance() override;
  Real CenMoment(std::int16_t I) override;

  Real B = 0;
};

void ShiftedCF(std::unique_ptr<GenericRV>& RV);
void ShiftedDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC);
void StartUpShifted();

}  // namespace VCatalogue
