#pragma once
// DblMon(TZero, Delta, Epsilon): the double-monomial distribution on x > 0,
// whose density rises as (x/TZero)^Delta up to TZero and falls as
// (x/TZero)^-Epsilon after it; TZero > 0, Delta > 0, Epsilon > 1. Density,
// distribution function, hazard, mean (when Epsilon > 2), variance (when
// Epsilon > 3) and central moments up to the fourth (the k-th when
// Epsilon > k + 1) in closed form, by integrating the two power pieces; a
// moment that does not exist is the missing-value marker. The upper bound is found by doubling
// until the CDF reaches 1 (a capped search), then refined with the quantile 1 - 1e-6 of the generic
// bisection (to 1e-8).

#include <cstdint>
#include <memory>
#include <string_view>

#include "dists/catalogue.h"
#include "units/parse.h"

namespace VCatalogue {

class DoubleMonomialRV : public CatalogueRV<DoubleMonomialRV, 3> {
 public:
  static constexpr std::string_view FamilyName = "DblMon";
  static constexpr std::string_view ParmNames = "TZero,Delta,Epsilon";
  static constexpr std::string_view RegistryCodes = "RRRUU";
  static constexpr std::string_view CountMessage = "DblMon distribution requires 3 parameters.";

  DoubleMonomialRV();
  void Init(Real NewTZero, Real NewDelta, Real NewEpsilon);

  ParmVector Parms() const { return {TZero, Delta, Epsilon}; }
  TransformVector Transforms() const { return {Unrestricted(), Unrestricted(), Unrestricted()}; }

  Real PDF(Real X) override;
  Real CDF(Real X) override;
  Real InverseCDF(Real P) override;
  Real Mean() override;
  Real Variance() override;
  Real Hazard(Real X) override;
  Real CenMoment(std::int16_t I) override;

  // The antiderivative of the density above TZero, up to a constant.
  Real SecondTerm(Real X) const;

  Real TZero = 0;
  Real Delta = 0;
  Real Epsilon = 0;
  Real Frac1 = 0;
  Real DeltaPlusOne = 0;
  Real EpsMinusOne = 0;
  Real CDFAtTZero = 0;
  Real SecondTermAtTZero = 0;
};

void DblMonCF(std::unique_ptr<GenericRV>& RV);
void DblMonDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC);
void StartUpDblMon();

}  // namespace VCatalogue
