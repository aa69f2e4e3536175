#pragma once
// ChiSquare(df): the chi-square distribution with df > 0 degrees of freedom
// (real). The analysis run keeps one instance for the probabilities of its
// goodness-of-fit tests.
//
// Algorithms and their accuracy:
//  - CDF: the regularised lower incomplete gamma ratio P(df/2, x/2) by
//    Bhattacharjee's AS 32 (accuracy 1e-7).
//  - PDF through the Lanczos gamma function (about 1e-10 relative); MGF and
//    the moments in closed form.
//  - InverseCDF and Random: the generic bisection on the CDF and inversion.
// The support is [0, UpperBound] with UpperBound the first of 4, 8, 16, ...
// where the CDF reaches 1; for 1 < df <= 10 it is narrowed to the 1e-6 and
// 1 - 1e-6 quantiles, and for df <= 1 (whose density is infinite at 0) it is
// [1e-8, 18] with integral precisions 0.001.

#include <cstdint>
#include <memory>
#include <string_view>

#include "dists/catalogue.h"
#include "dists/generic_rv.h"
#include "units/parse.h"

namespace VCatalogue {

class ChiSquareRV : public CatalogueRV<ChiSquareRV, 1> {
 public:
  static constexpr std::string_view FamilyName = "ChiSquare";
  static constexpr std::string_view ParmNames = "df";
  static constexpr std::string_view RegistryCodes = "RUUUU";
  static constexpr std::string_view CountMessage = "ChiSquare distribution requires 1 parameter.";

  ChiSquareRV();
  void Init(Real NewDF);

  ParmVector Parms() const { return {DF}; }
  TransformVector Transforms() const { return {GreaterThan(0)}; }

  Real PDF(Real X) override;
  Real CDF(Real X) override;
  TailShape Tails() const override {
    return TailShape::Of(TailEnd::At(0, HalfDF), TailEnd::Exponential(1, 0.5L));
  }
  Real MGF(Real Theta) override;
  Real RawMoment(std::int16_t I) override;
  Real Mean() override;
  Real Variance() override;
  Real RelSkewness() override;
  Real Kurtosis() override;
  Real CenMoment(std::int16_t I) override;

  Real DF = 0;
  Real HalfDF = 0;
  Real HalfDFM1 = 0;
  Real GammaHalfDF = 0;
  Real LnGammaHalfDF = 0;
  Real Inv2ToHalfDFGammaHalfDF = 0;
};

void ChiSquareCF(std::unique_ptr<GenericRV>& RV);
void ChiSquareDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC);

// Module start-up: registration.
void StartUpChiSquare();

}  // namespace VCatalogue
