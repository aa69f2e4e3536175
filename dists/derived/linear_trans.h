#pragma once
// LinearTrans(Basis, Multiply, Add): Y = A X + B for a basis X and A != 0.
// With A < 0 the transform decreases: the ends of the range exchange, the
// distribution function is the basis's upper tail (with a discrete basis's
// mass at the point) and the values keep increasing order.

#include <cmath>
#include <memory>
#include <string_view>

#include "dists/derived/transform.h"

namespace VCatalogue {

class LinearTransRV : public TransformRV {
 public:
  LinearTransRV();
  void Init(Real NewA, Real NewB);

  std::string_view FamilyText() const override { return "LinearTrans"; }
  Real OwnParm(int K) const override { return K == 0 ? A : B; }
  void InitOwn(const OwnValues& V) override { Init(V[0], V[1]); }
  Real Forward(Real U) const override { return A * U + B; }
  Real Backward(Real X) const override { return (X - B) / A; }
  bool Decreasing() const override { return !PositiveA; }
  TailShape Tails() const override { return AffineTails(PreTransRV().Tails(), A, B); }

  Real PDF(Real X) override;
  Real CDF(Real X) override;
  Real Mean() override;
  Real Variance() override;
  Real CenMoment(std::int16_t I) override;

  Real A = 1;
  Real B = 0;
  bool PositiveA = true;
};

void LinearTransCF(std::unique_ptr<GenericRV>& RV);
void LinearTransDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC);
void StartUpLinearTrans();

}  // namespace VCatalogue
