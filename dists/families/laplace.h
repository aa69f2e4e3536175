#pragma once
// LaPlace(Location, Scale): the Laplace (double exponential) distribution,
// density exp(-|x - Location|/Scale)/(2 Scale), Scale > 0. Density,
// distribution function, quantile (its probability held within
// [1e-8, 1 - 1e-8]), mean, variance (2 Scale^2), skewness (0) and kurtosis
// (6) in closed form, as are the central moments (k! Scale^k for even k,
// Johnson, Kotz and Balakrishnan, vol. 2, 2nd ed., 24.3); the support is cut at the quantiles 1e-8 and 1 - 1e-8.

#include <cstdint>
#include <memory>
#include <string_view>

#include "dists/catalogue.h"
#include "units/parse.h"

namespace VCatalogue {

class LaPlaceRV : public CatalogueRV<LaPlaceRV, 2> {
 public:
  static constexpr std::string_view FamilyName = "LaPlace";
  static constexpr std::string_view ParmNames = "Location,Scale";
  static constexpr std::string_view RegistryCodes = "RRUUU";
  static constexpr std::string_view CountMessage = "LaPlace distribution requires 2 parameters.";

  LaPlaceRV();
  void Init(Real NewLocation, Real NewScale);

  ParmVector Parms() const { return {Location, Scale}; }
  TransformVector Transforms() const { return {Unrestricted(), GreaterThan(0)}; }

  Real PDF(Real X) override;
  Real CDF(Real X) override;
  TailShape Tails() const override {
    return TailShape::Of(TailEnd::Exponential(-1, 1 / Scale), TailEnd::Exponential(1, 1 / Scale));
  }
  Real InverseCDF(Real P) override;
  Real Mean() override;
  Real Variance() override;
  Real RawSkewness() override;
  Real Kurtosis() override;
  Real CenMoment(std::int16_t I) override;

  Real Location = 0;
  Real Scale = 0;
  Real OneOverTwoScale = 0;
};

void LaPlaceCF(std::unique_ptr<GenericRV>& RV);
void LaPlaceDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC);
void StartUpLaPlace();

}  // namespace VCatalogue
