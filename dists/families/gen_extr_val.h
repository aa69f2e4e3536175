#pragma once
// GenExtrVal(Mu, Sigma, Epsilon): the generalized extreme-value distribution,
// F(x) = exp(-t^(-1/Epsilon)) with t = 1 + Epsilon (x - Mu)/Sigma > 0,
// Sigma > 0. Epsilon > 0 gives the Frechet type (support bounded below at
// Mu - Sigma/Epsilon), Epsilon < 0 the reversed Weibull type (bounded above
// at Mu - Sigma/Epsilon), and Epsilon = 0 the Gumbel type, for which the
// object delegates to an embedded ExtremeVal(Mu, Sigma). Density and
// distribution function in closed form; the open end of the support is found
// by doubling steps until the CDF reaches 1 (or 1e-35); the quantile is the
// generic numerical one. Mean and central moments up to the fourth in
// closed form through the gamma function (Johnson, Kotz and Balakrishnan,
// vol. 2, 2nd ed., 22.3): the k-th moment exists only for Epsilon < 1/k
// and is otherwise the missing-value marker.

#include <cstdint>
#include <memory>
#include <string_view>

#include "dists/catalogue.h"
#include "dists/families/extreme_val.h"
#include "units/parse.h"

namespace VCatalogue {

class GenExtrValRV : public CatalogueRV<GenExtrValRV, 3> {
 public:
  static constexpr std::string_view FamilyName = "GenExtrVal";
  static constexpr std::string_view ParmNames = "Mu,Sigma,Epsilon";
  static constexpr std::string_view RegistryCodes = "RRRUU";
  static constexpr std::string_view CountMessage = "GenExtrVal distribution requires 3 parameters.";

  GenExtrValRV();
  void Init(Real NewMu, Real NewSigma, Real NewEpsilon);

  ParmVector Parms() const { return {Mu, Sigma, Epsilon}; }
  TransformVector Transforms() const { return {Unrestricted(), GreaterThan(0), Unrestricted()}; }

  Real PDF(Real X) override;
  Real CDF(Real X) override;
  Real Mean() override;
  Real CenMoment(std::int16_t I) override;

  ExtremeValRV TypeI;
  Real Mu = 0;
  Real Sigma = 0;
  Real Epsilon = 0;
  Real EpsOverSigma = 0;
  Real NegOneOverEps = 0;
  bool UsingTypeI = false;
};

void GenExtrValCF(std::unique_ptr<GenericRV>& RV);
void GenExtrValDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC);
void StartUpGenExtrVal();

}  // namespace VCatalogue
