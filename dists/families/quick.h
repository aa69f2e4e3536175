#pragma once
// Quick(Scale, Shape): Quick's psychometric function as a distribution on
// x > 0, F(x) = 1 - 2^(-(x/Scale)^Shape), Scale > 0, Shape > 0 (a Weibull
// distribution whose scale is chosen so that F(Scale) = 1/2). Density,
// distribution function, quantile and raw moments in closed form (the
// moments through the gamma function: six-term Lanczos series, relative
// error about 2e-10); the central moments up to the fourth are those of the
// Weibull with scale Scale (ln 2)^(-1/Shape), at extended precision (see
// ClosedMoments). The density and distribution function are 0 at and
// below 0, where fit criteria may evaluate them.

#include <cstdint>
#include <memory>
#include <string_view>

#include "dists/catalogue.h"
#include "units/parse.h"

namespace VCatalogue {

class QuickRV : public CatalogueRV<QuickRV, 2> {
 public:
  static constexpr std::string_view FamilyName = "Quick";
  static constexpr std::string_view ParmNames = "Scale,Shape";
  static constexpr std::string_view RegistryCodes = "RRUUU";
  static constexpr std::string_view CountMessage = "Quick distribution requires 2 parameters.";

  QuickRV();
  void Init(Real NewScale, Real NewShape);

  ParmVector Parms() const { return {Scale, Shape}; }
  TransformVector Transforms() const { return {GreaterThan(0), GreaterThan(0)}; }

  Real PDF(Real X) override;
  Real CDF(Real X) override;
  TailShape Tails() const override {
    return TailShape::Of(TailEnd::At(0, Shape), TailEnd::Weibull(Scale / VFloats::LnTwo, Shape));
  }
  Real InverseCDF(Real P) override;
  Real RawMoment(std::int16_t I) override;
  Real CenMoment(std::int16_t I) override;

  Real Scale = 0;
  Real Shape = 0;

 private:
  // Where the doubling that finds the upper bound starts (see quick.cpp).
  Real FirstDoublingToTry();
};

void QuickCF(std::unique_ptr<GenericRV>& RV);
void QuickDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC);
void StartUpQuick();

}  // namespace VCatalogue
