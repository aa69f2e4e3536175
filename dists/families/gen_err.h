#pragma once
// GenErr(Mu, Scale, Shape): the generalized error (exponential power)
// distribution with density proportional to exp(-|x - Mu|^Shape/(2 Scale)),
// Scale > 0, Shape > 0 (Shape 2 is a normal with variance Scale, Shape 1 a
// Laplace). |X - Mu|^Shape/(2 Scale) is a gamma variable with shape 1/Shape,
// so the CDF and quantile go through an embedded RNGamma: the CDF through
// the incomplete gamma ratio AS 32 (accuracy 1e-7), the quantile by the
// generic bisection on it. The density's constant uses the six-term Lanczos
// gamma (relative error about 2e-10). Mean, median and odd central moments
// are Mu and 0 by symmetry; even central moments (2 Scale)^(k/Shape)
// G((k + 1)/Shape)/G(1/Shape) (the variance at k = 2) and the kurtosis
// G(5/Shape) G(1/Shape)/G(3/Shape)^2 in closed form (G the gamma function,
// through the log-gamma). The support is cut at the quantiles 1e-9
// and 1 - 1e-9, the gamma's point found by Newton steps on the log of its
// upper tail (the bisection if they do not settle).

#include <cstdint>
#include <memory>
#include <string_view>

#include "dists/catalogue.h"
#include "dists/families/gamma.h"
#include "units/parse.h"

namespace VCatalogue {

class GenErrRV : public CatalogueRV<GenErrRV, 3> {
 public:
  static constexpr std::string_view FamilyName = "GenErr";
  static constexpr std::string_view ParmNames = "Mu,Scale,Shape";
  static constexpr std::string_view RegistryCodes = "RRRUU";
  static constexpr std::string_view CountMessage = "GenErr distribution requires 3 parameters.";

  GenErrRV();
  void Init(Real NewMu, Real NewScale, Real NewShape);
  ParmVector Parms() const { return {Mu, Scale, Shape}; }
  TransformVector Transforms() const { return {Unrestricted(), GreaterThan(0), GreaterThan(0)}; }

  Real PDF(Real X) override;
  Real CDF(Real X) override;
  Real InverseCDF(Real P) override;
  Real CenMoment(std::int16_t I) override;
  Real Median() override;
  Real Mean() override;
  Real Variance() override;
  Real RawSkewness() override;
  Real Kurtosis() override;
  void SetBounds(Real& BotVal, Real& TopVal) override;

  Real Mu = 0;
  Real Scale = 0;
  Real Shape = 0;
  Real C = 0;
  Real Constan = 0;
  Real TwoScale = 0;
  Real TwoScaleShape = 0;
  RNGammaRV PGamma;
};

void GenErrCF(std::unique_ptr<GenericRV>& RV);
void GenErrDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC);
void StartUpGenErr();

}  // namespace VCatalogue
