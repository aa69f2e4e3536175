#pragma once
// StudRng(df, NSamples): the studentized range of NSamples >= 2 normal
// means with df >= 1 error degrees of freedom (whole numbers, rounded).
//
// Algorithms and their accuracy:
//  - CDF: the probability integral by algorithm AS 190 (Lund and Lund,
//    Applied Statistics 32, 1983), a Gauss-Hermite-like quadrature over the
//    range and the scale, with its published constants and stopping rules;
//    above 120 df the infinite-df form. Its published accuracy is about
//    1e-4 (the truncation constants 3e-5 and 1e-4); the normal areas come
//    from Standard_Normal (AS 66).
//  - InverseCDF: the Illinois rule (bracketed_zero.h) between the bounds,
//    to a hundredth of InversePrecisX, about ten CDF evaluations.
//  - PDF, moments and Random: generic (difference of the CDF, integrals),
//    each a few hundred CDF evaluations.
// The support is [0, the quantile 0.999].

#include <cstdint>
#include <memory>
#include <string_view>

#include "dists/bracketed_zero.h"
#include "dists/catalogue.h"
#include "dists/generic_rv.h"
#include "dists/parm_set_memo.h"
#include "units/parse.h"

namespace VCatalogue {

class StudRngRV : public CatalogueRV<StudRngRV, 2> {
 public:
  static constexpr std::string_view FamilyName = "StudRng";
  static constexpr std::string_view ParmNames = "df,NSamples";
  static constexpr std::string_view RegistryCodes = "IIUUU";
  static constexpr std::string_view CountMessage = "StudRng distribution requires 2 parameters.";

  StudRngRV();
  void Init(std::int16_t NewDF, std::int16_t NewNSamples);

  ParmVector Parms() const { return {static_cast<Real>(DF), static_cast<Real>(NSamples)}; }
  TransformVector Transforms() const {
    return {AsInteger(GreaterThan(1)), AsInteger(GreaterThan(2))};
  }

  Real CDF(Real X) override;
  // By the Illinois rule between the bounds (bracketed_zero.h).
  Real InverseCDF(Real P) override;
  // Numerical, kept per parameter pair (the moment match of a fit asks at
  // every step).
  Real Mean() override;
  Real Variance() override;

  std::int16_t DF = 0;
  std::int16_t NSamples = 0;

 private:
  // The end of the range in which the upper bound is sought.
  static constexpr Real UpperSearchEnd = 1000;
  Real FindUpperBound();
  Real QuantileIn(Real P, const BracketEnd& Below, const BracketEnd& Above);
  ParmSetMemo::Key MemoKey() const;
  // The upper bound and moments of every pair met so far: a search over
  // them revisits each.
  ParmSetMemo Memo;
};

// The probability that the studentized range of R means with V degrees of
// freedom is at most Q, by AS 190.
Real StudentizedRangeCDF(Real Q, Real V, Real R);

void StudRngCF(std::unique_ptr<GenericRV>& RV);
// Rounds both arguments to the nearest whole number.
void StudRngDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC);

// Module start-up: registration.
void StartUpStudRng();

}  // namespace VCatalogue
