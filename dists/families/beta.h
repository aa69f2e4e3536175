#pragma once
// Beta(A, B): the beta distribution on (0, 1) with shapes A > 0 and B > 0;
// the F distribution draws from it and inverts it.
//
// Algorithms and their accuracy:
//  - CDF: the incomplete beta ratio BetaI (split power series, 1e-6).
//  - PDF from the log-gamma constant ln B(A, B) (Lanczos, about 1e-10).
//  - Raw moments as the product of (A + j)/(A + B + j), j = 0 .. i - 1,
//    which stays finite where the gamma functions of the textbook formula
//    overflow (A + B above about 1546); mean, variance, skewness and
//    kurtosis in closed form.
//  - Random: Cheng's algorithm BA (Communications of the ACM 21, 1978).
//  - InverseCDF: the generic bisection on the CDF.
// The support is cut where the CDF reaches 1e-6 and 1 - 1e-6 (halving
// towards 0 and 1), and the upper bound is kept below 1.
//
// Search: when both shapes vary, the search moves their sum (> 0) and the
// fraction A/(A + B) (in (0, 1)), which are far less correlated in a fit
// than A and B; when only one varies, that one (> 0).

#include <cstdint>
#include <memory>
#include <string_view>

#include "dists/catalogue.h"
#include "dists/generic_rv.h"
#include "units/parse.h"

namespace VCatalogue {

class BetaRV : public CatalogueRV<BetaRV, 2> {
 public:
  static constexpr std::string_view FamilyName = "Beta";
  static constexpr std::string_view ParmNames = "A,B";
  static constexpr std::string_view RegistryCodes = "RRUUU";
  static constexpr std::string_view CountMessage = "Beta distribution requires 2 parameters.";

  BetaRV();
  void Init(Real NewA, Real NewB);

  ParmVector Parms() const { return {A, B}; }
  TransformVector Transforms() const { return {GreaterThan(0), GreaterThan(0)}; }
  void ParmsToList(ParameterSet& PS) override;
  void ListToParms(ParameterSet& PS) override;

  Real Random() override;
  Real PDF(Real X) override;
  Real CDF(Real X) override;
  TailShape Tails() const override { return TailShape::Of(TailEnd::At(0, A), TailEnd::At(1, B)); }
  Real RawMoment(std::int16_t I) override;
  Real Mean() override;
  Real Variance() override;
  Real RelSkewness() override;
  Real Kurtosis() override;

  Real A = 0;
  Real B = 0;
  Real LnGamS = 0;
  Real SumAB = 0;
  Real Lambda = 0;
  Real U = 0;

 private:
  void FindBounds();
};

void BetaCF(std::unique_ptr<GenericRV>& RV);
void BetaDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC);

// Module start-up: registration, then the table of logarithms of integers.
void StartUpBeta();

}  // namespace VCatalogue
