#pragma once
// Truncated(Basis, Min, Max): the basis conditioned on lying in [Min, Max]
// (TruncatedP gives the two cut-offs as basis probabilities). An interval
// with Min >= Max or without probability is refused. Random inverts the
// basis's distribution function at a uniform number scaled into the
// interval's probabilities, so every draw takes the same time.

#include <cstdint>
#include <memory>
#include <string_view>

#include "dists/derived/transform.h"

namespace VCatalogue {

class TruncatedRV : public SingleBasisRV {
 public:
  TruncatedRV();
  void Init(Real Min, Real Max);

  std::string_view FamilyText() const override { return "Truncated"; }
  Real OwnParm(int K) const override { return K == 0 ? LowerCutoffX : UpperCutoffX; }
  void InitOwn(const OwnValues& V) override { Init(V[0], V[1]); }

  bool LegalValue(Real X) override;
  Real NearestLegal(Real X) override;
  Real IthValue(std::int32_t I) override;
  Real Random() override;
  Real PDF(Real X) override;
  Real CDF(Real X) override;
  // The cut-offs are finite ends, so every moment exists.
  TailShape Tails() const override;
  Real InverseCDF(Real P) override;
  Real RawMoment(std::int16_t I) override;
  Real CenMoment(std::int16_t I) override;

  Real LowerCutoffX = 0;
  Real UpperCutoffX = 0;
  Real LowerCutoffP = 0;
  Real UpperCutoffP = 1;
  std::int32_t IthValOffset = 0;

 private:
  bool KeepsBasisWhole() const;
  // The discrete values inside the bounds: IthValOffset and NValues.
  void CountValues();
};

void TruncatedCF(std::unique_ptr<GenericRV>& RV);
void TruncatedDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC);
void TruncatedPDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC);
void StartUpTruncated();

}  // namespace VCatalogue
