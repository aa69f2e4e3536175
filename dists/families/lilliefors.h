#pragma once
// Lilliefors(SampleSize): the Kolmogorov statistic of a sample of n >= 5
// from a normal distribution whose mean and variance are estimated from the
// sample (Lilliefors' test of normality).
//
// Algorithms and their accuracy:
//  - CDF: the upper-tail approximation of Dallal and Wilkinson (The
//    American Statistician 40, 1986), p = exp(-7.01256 d^2 (n + 2.78019) +
//    2.99587 d sqrt(n + 2.78019) - 0.122119 + 0.974598/sqrt(n) + 1.67997/n),
//    CDF 1 - p; for n > 100, d is scaled by (n/100)^0.49 and n taken as
//    100. Its authors give it for p below 0.1, where it agrees with their
//    simulations to a few units in the third decimal. The formula rises
//    above 1 or turns back on the left of its upper tail; the CDF is 0 at
//    and below the point where it first does so coming from the right, so
//    that it stays a non-decreasing function.
//  - PDF, InverseCDF, moments and Random: generic.
// Support [0, 1].
//
// Search: the sample size moves as a whole number of at least 5, the
// smallest the approximation is given for.

#include <cstdint>
#include <memory>
#include <string_view>

#include "dists/catalogue.h"
#include "dists/generic_rv.h"
#include "units/parse.h"

namespace VCatalogue {

class LillieforsRV : public CatalogueRV<LillieforsRV, 1> {
 public:
  static constexpr std::string_view FamilyName = "Lilliefors";
  static constexpr std::string_view ParmNames = "SampleSize";
  static constexpr std::string_view RegistryCodes = "IUUUU";
  static constexpr std::string_view CountMessage = "Lilliefors distribution requires 1 parameters.";
  static constexpr std::int16_t SmallestSampleSize = 5;

  LillieforsRV();
  void Init(std::int16_t NewSampleSize);

  ParmVector Parms() const { return {static_cast<Real>(SampleSize)}; }
  TransformVector Transforms() const { return {AsInteger(GreaterThan(SmallestSampleSize))}; }

  Real CDF(Real X) override;

  std::int16_t SampleSize = 0;
};

void LillieforsCF(std::unique_ptr<GenericRV>& RV);
// Rounds the sample size to the nearest whole number.
void LillieforsDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC);

// Module start-up: registration.
void StartUpLilliefors();

}  // namespace VCatalogue
