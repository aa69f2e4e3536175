#pragma once
// TriangularG(Min, Peak, Max): the general triangular distribution on
// [Min, Max] with its mode at Peak, Min <= Peak <= Max, Min < Max. Density
// and distribution function in closed form, as are the mean and the central
// moments up to the fourth (Johnson, Kotz and Balakrishnan, vol. 2, 2nd ed.,
// 26.9); quantile and random numbers come from the generic numerical
// routines.

#include <cstdint>
#include <memory>
#include <string_view>

#include "dists/catalogue.h"
#include "units/parse.h"

namespace VCatalogue {

class TriangularGRV : public CatalogueRV<TriangularGRV, 3> {
 public:
  static constexpr std::string_view FamilyName = "TriangularG";
  static constexpr std::string_view ParmNames = "Min,Peak,Max";
  static constexpr std::string_view RegistryCodes = "RRRUU";
  static constexpr std::string_view CountMessage =
      "TriangularG distribution requires 3 parameters.";

  TriangularGRV();
  void Init(Real NewMin, Real NewPeak, Real NewMax);

  ParmVector Parms() const { return {Min, Peak, Max}; }
  TransformVector Transforms() const {
    return {Unrestricted(), GreaterThan(Min), GreaterThan(Peak)};
  }
  // Peak travels as its distance above the Min, and Max as its distance
  // above the Peak, of the same search point.
  void ListToParms(ParameterSet& PS) override;

  Real PDF(Real X) override;
  Real CDF(Real X) override;
  Real Mean() override;
  Real CenMoment(std::int16_t I) override;

  Real Min = 0;
  Real Max = 0;
  Real Peak = 0;
  Real LowerArea = 0;
  Real UpperArea = 0;
  Real PeakHeight = 0;
};

void TriangularGCF(std::unique_ptr<GenericRV>& RV);
void TriangularGDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC);
void StartUpTriangularG();

}  // namespace VCatalogue
