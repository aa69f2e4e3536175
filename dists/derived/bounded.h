#pragma once
// Bounded(Basis, Min, Max): the basis with the probability outside
// [Min, Max] piled onto the two ends, Y = min(max(X, Min), Max) (BoundedP
// gives the ends as basis probabilities). The mass at the lower end is
// P(X <= Min), at the upper end P(X >= Max): with a discrete basis they
// include the basis's own mass at an end that is one of its values. A
// continuous basis cut strictly inside its range gives a mixed distribution
// with a point mass at each such end.

#include <cstdint>
#include <memory>
#include <string_view>

#include "dists/derived/transform.h"

namespace VCatalogue {

class BoundedRV : public SingleBasisRV {
 public:
  BoundedRV();
  void Init(Real Min, Real Max);

  std::string_view FamilyText() const override { return "Bounded"; }
  Real OwnParm(int K) const override { return K == 0 ? LowerCutoffX : UpperCutoffX; }
  void InitOwn(const OwnValues& V) override { Init(V[0], V[1]); }

  bool LegalValue(Real X) override;
  Real NearestLegal(Real X) override;
  Real IthValue(std::int32_t I) override;
  Real Random() override;
  Real PDF(Real X) override;
  Real CDF(Real X) override;
  Real InverseCDF(Real P) override;
  Real RawMoment(std::int16_t I) override;

  Real LowerCutoffX = 0;
  Real UpperCutoffX = 0;
  Real LowerCutoffP = 0;  // P(X <= lower end): the mass there
  Real UpperCutoffP = 1;  // P(X < upper end)
  Real MidPr = 1;         // the probability strictly between the ends
  Real HiTailPr = 0;      // P(X >= upper end): the mass there
  std::int16_t BelowBound = 0;
  std::int16_t AboveBound = 0;
  bool LowerBoundInUnbounded = false;
  bool UpperBoundInUnbounded = false;

 private:
  // Type and values: the basis values between the ends and the ends.
  void SetSupport();
};

void BoundedCF(std::unique_ptr<GenericRV>& RV);
void BoundedDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC);
void BoundedPDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC);
void StartUpBounded();

}  // namespace VCatalogue
