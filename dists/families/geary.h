#pragma once
// Geary(SampleSize): Geary's ratio (mean absolute deviation over standard
// deviation) of a normal sample of size n >= 1, by its normal
// approximation with mean sqrt(2/pi) = 0.7979 and standard deviation
// sqrt(1 - 3/pi)/sqrt(n) = 0.2123/sqrt(n) (four-digit constants, as
// tabulated).
//
// Algorithms and their accuracy: CDF and InverseCDF through
// Standard_Normal (AS 66, about 1e-9; Abramowitz and Stegun 26.2.23,
// 4.5e-4 in z); the rest generic.
// Support [0, the quantile 1 - 1e-35].

#include <cstdint>
#include <memory>
#include <string_view>

#include "dists/catalogue.h"
#include "dists/generic_rv.h"
#include "units/parse.h"

namespace VCatalogue {

class GearyRV : public CatalogueRV<GearyRV, 1> {
 public:
  static constexpr std::string_view FamilyName = "Geary";
  static constexpr std::string_view ParmNames = "SampleSize";
  static constexpr std::string_view RegistryCodes = "IUUUU";
  static constexpr std::string_view CountMessage = "Geary distribution requires 1 parameter.";

  GearyRV();
  void Init(std::int16_t NewSampleSize);

  ParmVector Parms() const { return {static_cast<Real>(SampleSize)}; }
  TransformVector Transforms() const { return {AsInteger(GreaterThan(1))}; }

  Real CDF(Real X) override;
  Real InverseCDF(Real P) override;

  std::int16_t SampleSize = 0;
  Real SqrtSampleSize = 0;
};

void GearyCF(std::unique_ptr<GenericRV>& RV);
// Rounds the sample size to the nearest whole number.
void GearyDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC);

// Module start-up: registration.
void StartUpGeary();

}  // namespace VCatalogue
