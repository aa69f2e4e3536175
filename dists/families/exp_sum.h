#pragma once
// Sums of two exponential stages.
//   ExpSum(Rate1, Rate2): the sum of two independent exponential variables
//     (the hypoexponential distribution);
//   ExpSumT(Rate1, Rate2, Cutoff): the same with the first stage truncated
//     to [0, Cutoff].
// Rates are read per UseExpRate (as means while it is off). Equal rates are
// moved apart by 1e-6 as the description of both entries asks, but the
// formulas no longer need it: the difference of the two exponentials is
// written e^(-r x) (-expm1(-d x))/d with d >= 0 the difference of the rates
// (x when d = 0), which keeps full precision for nearly equal rates. Density
// (ExpSum), distribution function, mean, variance and central moments up to
// the fourth (the stages' cumulants (k-1)!/Rate^k add) in closed form; ExpSumT
// knows its distribution function, and its mean and central moments up to the
// fourth in closed form: the cut first stage's raw moments are
// k!/Rate1^k P(k + 1, Rate1 Cutoff)/P(1, Rate1 Cutoff) (P the regularised
// incomplete gamma), its cumulants add to the second stage's; the rest is
// the generic numerical code. Random (ExpSum) adds two exponential deviates.

#include <cstdint>
#include <memory>
#include <string_view>

#include "dists/catalogue.h"
#include "units/parse.h"

namespace VCatalogue {

class ExpSumRV : public CatalogueRV<ExpSumRV, 2> {
 public:
  static constexpr std::string_view FamilyName = "ExpSum";
  static constexpr std::string_view ParmNames = "Rate1,Rate2";
  static constexpr std::string_view RegistryCodes = "RRUUU";
  static constexpr std::string_view CountMessage = "ExpSum distribution requires 2 parameters.";

  ExpSumRV();
  void Init(Real NewRate1, Real NewRate2);
  ParmVector Parms() const;
  TransformVector Transforms() const { return {GreaterThan(0), GreaterThan(0)}; }

  Real Random() override;
  Real PDF(Real X) override;
  Real CDF(Real X) override;
  Real CenMoment(std::int16_t I) override;
  Real Mean() override;
  Real Variance() override;

  Real Rate1 = 0;
  Real Rate2 = 0;
};

class ExpSumTRV : public CatalogueRV<ExpSumTRV, 3> {
 public:
  static constexpr std::string_view FamilyName = "ExpSumT";
  static constexpr std::string_view ParmNames = "Rate1,Rate2,Cutoff";
  static constexpr std::string_view RegistryCodes = "RRRUU";
  static constexpr std::string_view CountMessage = "ExpSumT distribution requires 3 parameters.";

  ExpSumTRV();
  void Init(Real NewRate1, Real NewRate2, Real NewCutoff);
  ParmVector Parms() const;
  TransformVector Transforms() const { return {GreaterThan(0), GreaterThan(0), GreaterThan(0)}; }

  Real CDF(Real X) override;
  Real Mean() override;
  Real Variance() override;
  Real CenMoment(std::int16_t I) override;

  Real Rate1 = 0;
  Real Rate2 = 0;
  Real Cutoff = 0;
  Real Store1 = 0;     // 1/(1 - e^(-Rate1 Cutoff))
  Real StoreMult = 0;  // the survival factor beyond the cutoff

 private:
  // The raw moments of order 0 to 4 of the cut first stage.
  void FirstStageRaw(Real (&Raw)[5]) const;
};

// (e^(-A x) - e^(-B x))/(B - A) for rates A, B > 0 and x >= 0, accurate for
// nearly equal rates (x e^(-A x) when they are equal).
Real ExpDifference(Real A, Real B, Real X);

void ExpSumCF(std::unique_ptr<GenericRV>& RV);
void ExpSumDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC);
void ExpSumTCF(std::unique_ptr<GenericRV>& RV);
void ExpSumTDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC);
// Registers ExpSum and ExpSumT.
void StartUpExpSum();

}  // namespace VCatalogue
