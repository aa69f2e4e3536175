#pragma once
// Exponential(Rate): the exponential distribution with rate Rate > 0 (mean
// 1/Rate), and ExponenMn(Mean), the same distribution named by its mean.
// Density, distribution function, quantile, mean, variance, shape measures
// and central moments (!k/Rate^k, !k the subfactorial) in closed form;
// Random by inversion of one uniform deviate (-ln(u)/Rate, and 0 when the
// generator gives exactly 0). The support is cut at 1e-35/Rate below and at
// the generic bisection's quantile of 1 above (14/Rate). The cumulative
// hazard Rate x serves the moment integrals of transforms.
// The shared Standard_Exponential is Exponential(1).

#include <cstdint>
#include <memory>
#include <string_view>

#include "dists/catalogue.h"
#include "units/parse.h"

namespace VCatalogue {

// The formulas both entries share; Family names the entry (its parameters,
// name and messages).
template <class Family>
class ExponentialShape : public CatalogueRV<Family, 1> {
 public:
  Real Random() override;
  Real PDF(Real X) override;
  Real CDF(Real X) override;
  TailShape Tails() const override {
    return TailShape::Of(TailEnd::At(0, 1), TailEnd::Exponential(1, Rate));
  }
  Real InverseCDF(Real P) override;
  bool CumulativeHazard(Real X, Real& W) const override;
  bool InverseCumulativeHazard(Real W, Real& X) const override;
  Real Mean() override;
  Real Variance() override;
  Real RawSkewness() override;
  Real RelSkewness() override;
  Real Kurtosis() override;
  Real CenMoment(std::int16_t I) override;

  Real Rate = 0;

 protected:
  ExponentialShape();
  // The exponential's own Init after the entry's checks: check, rate, bounds.
  void SetRate(Real NewRate);
};

class ExponentialRV : public ExponentialShape<ExponentialRV> {
 public:
  static constexpr std::string_view FamilyName = "Exponential";
  static constexpr std::string_view ParmNames = "Rate";
  static constexpr std::string_view RegistryCodes = "RUUUU";
  static constexpr std::string_view CountMessage = "Exponential distribution requires 1 parameter.";

  void Init(Real NewRate);
  ParmVector Parms() const { return {Rate}; }
  TransformVector Transforms() const { return {GreaterThan(0)}; }
};

class ExponenMnRV : public ExponentialShape<ExponenMnRV> {
 public:
  static constexpr std::string_view FamilyName = "ExponenMn";
  static constexpr std::string_view ParmNames = "Mean";
  static constexpr std::string_view RegistryCodes = "RUUUU";
  static constexpr std::string_view CountMessage = "ExponenMn distribution requires 1 parameter.";

  void Init(Real NewMean);
  ParmVector Parms() const { return {ThisMean}; }
  TransformVector Transforms() const { return {GreaterThan(0)}; }

  Real ThisMean = 0;
};

// The rate that a rate argument of an exponential stage stands for, and the
// argument that stands for a rate: the value itself while UseExpRate is on,
// its reciprocal (the stage's mean) while it is off. The mapping is its own
// inverse, so Init and the parameter list use it both ways and a search
// round trip never inverts a value it did not invert before.
Real ExpRateArgument(Real Value);

// The shared Exponential(1), created by StartUpExponential; never freed.
extern ExponentialRV* Standard_Exponential;

void ExponentialCF(std::unique_ptr<GenericRV>& RV);
void ExponentialDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC);
void ExponenMnCF(std::unique_ptr<GenericRV>& RV);
void ExponenMnDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC);

// Module start-up: registration and Standard_Exponential.
void StartUpExponential();
// ExponenMn registers later than Exponential (after the ex-Gaussian family).
void StartUpExponenMn();

}  // namespace VCatalogue
