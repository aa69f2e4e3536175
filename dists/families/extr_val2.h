#pragma once
// ExtrVal2(Mu, Scale, K): the Frechet (type II extreme-value) distribution,
// F(x) = exp(-((x - Mu)/Scale)^-K) for x > Mu, Scale > 0, K > 0. Density,
// distribution function and quantile in closed form; the mean,
// Mu + Scale Gamma(1 - 1/K), and the central moments up to the fourth in
// closed form from E Y^j = Gamma(1 - j/K) (Johnson, Kotz and Balakrishnan,
// vol. 2, 2nd ed., 22.3; see ClosedMoments): the k-th exists only for
// K > k and is otherwise the missing-value marker. The support runs from
// the quantile 1e-35 to the quantile 1 - 1e-6.

#include <cstdint>
#include <memory>
#include <string_view>

#include "dists/catalogue.h"
#include "units/parse.h"

namespace VCatalogue {

class ExtremeVal2RV : public CatalogueRV<ExtremeVal2RV, 3> {
 public:
  static constexpr std::string_view FamilyName = "ExtrVal2";
  static constexpr std::string_view ParmNames = "Mu,Scale,K";
  static constexpr std::string_view RegistryCodes = "RRRUU";
  static constexpr std::string_view CountMessage = "ExtrVal2 distribution requires 3 parameters.";

  ExtremeVal2RV();
  void Init(Real NewMu, Real NewScale, Real NewK);

  ParmVector Parms() const { return {Mu, Scale, K}; }
  TransformVector Transforms() const { return {Unrestricted(), Unrestricted(), Unrestricted()}; }

  Real PDF(Real X) override;
  Real CDF(Real X) override;
  Real InverseCDF(Real P) override;
  Real Mean() override;
  Real CenMoment(std::int16_t I) override;

  Real Mu = 0;
  Real Scale = 0;
  Real K = 0;
};

void ExtrVal2CF(std::unique_ptr<GenericRV>& RV);
void ExtrVal2DF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC);
void StartUpExtrVal2();

}  // namespace VCatalogue
