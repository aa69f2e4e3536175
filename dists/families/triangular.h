#pragma once
// Triangular(Min, Max): the symmetric triangular distribution on [Min, Max],
// Min < Max, with its peak at the centre. Density, distribution function,
// quantile, mean, variance ((Max - Min)^2/24), skewness (0) and kurtosis
// (2.4) in closed form; Random is the centre plus the difference of two
// uniform deviates times the half-width.

#include <cstdint>
#include <memory>
#include <string_view>

#include "dists/catalogue.h"
#include "units/parse.h"

namespace VCatalogue {

class TriangularRV : public CatalogueRV<TriangularRV, 2> {
 public:
  static constexpr std::string_view FamilyName = "Triangular";
  static constexpr std::string_view ParmNames = "Min,Max";
  static constexpr std::string_view RegistryCodes = "RRUUU";
  static constexpr std::string_view CountMessage = "Triangular distribution requires 2 parameters.";

  TriangularRV();
  void Init(Real NewMin, Real NewMax);

  ParmVector Parms() const { return {Min, Max}; }
  TransformVector Transforms() const { return {Unrestricted(), GreaterThan(Min)}; }
  // Max travels as its distance above the Min of the same search point.
  void ListToParms(ParameterSet& PS) override;

  Real Random() override;
  Real PDF(Real X) override;
  Real CDF(Real X) override;
  // A probability outside [0, 1] is reported and gives a quiet NaN.
  Real InverseCDF(Real P) override;
  Real Mean() override;
  Real Variance() override;
  Real RawSkewness() override;
  Real Kurtosis() override;
  Real CenMoment(std::int16_t I) override;

  Real Min = 0;
  Real Max = 0;
  Real Center = 0;
  Real HeightFac = 0;
};

void TriangularCF(std::unique_ptr<GenericRV>& RV);
void TriangularDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC);
void StartUpTriangular();

}  // namespace VCatalogue
