#pragma once
// t(df): Student's t distribution with df >= 1 degrees of freedom. A
// written df is rounded to a whole number; a search moves it as a real.
// It owns an F(1, df): t^2 is F-distributed.
//
// Algorithms and their accuracy:
//  - CDF: 1/2 +/- F(1, df).CDF(x^2)/2, i.e. the incomplete beta ratio
//    BetaI (1e-6); exactly 0.5 at 0.
//  - PDF from log-gammas (Lanczos, about 1e-10).
//  - Random: the square root of an F(1, df) deviate with a random sign.
//  - InverseCDF: the generic bisection on the CDF.
//  - Mean 0 (df > 1) and raw skewness 0 (df > 3); variance df/(df - 2) and
//    kurtosis 6/(df - 4) + 3 where they exist; central moments in closed
//    form, df^(k/2) G((k + 1)/2) G((df - k)/2)/(sqrt(pi) G(df/2)) for even k
//    and 0 for odd k, where they exist (df > k; Johnson, Kotz and
//    Balakrishnan, Continuous Univariate Distributions 2, 28.2). Moments
//    that do not exist are Unknown; the even ones are reported once per
//    degrees of freedom (the flag is cleared when Init changes df).
// Beyond 50000 df it is the normal with the t's mean and SD.
// The support is cut at the t values of the F's upper bound (its quantile
// 1 - 1e-6).

#include <cstdint>
#include <memory>
#include <string_view>

#include "dists/catalogue.h"
#include "dists/families/f_dist.h"
#include "dists/generic_rv.h"
#include "dists/families/normal.h"
#include "units/parse.h"

namespace VCatalogue {

class TRV : public CatalogueRV<TRV, 1> {
 public:
  static constexpr std::string_view FamilyName = "t";
  static constexpr std::string_view ParmNames = "df";
  static constexpr std::string_view RegistryCodes = "IUUUU";
  static constexpr std::string_view CountMessage = "t distribution requires 1 parameter.";

  TRV();
  void Init(Real NewDF);

  ParmVector Parms() const { return {RDF}; }
  TransformVector Transforms() const { return {GreaterThan(1)}; }

  Real Random() override;
  Real PDF(Real X) override;
  Real CDF(Real X) override;
  TailShape Tails() const override {
    return TailShape::Of(TailEnd::Power(-1, RDF), TailEnd::Power(1, RDF));
  }
  Real Mean() override;
  Real Variance() override;
  Real RawSkewness() override;
  Real Kurtosis() override;
  Real CenMoment(std::int16_t I) override;

  Real RDF = 0;
  Real LnGamHalfSum = 0;
  Real LnGamHalf = 0;
  Real SqrtPiRDF = 0;
  FRV ParentF;
  // Built on first need (t with more than 50000 df).
  std::unique_ptr<NormalRV> NormalApprox;
  bool EvenMomentWarned = false;
  bool NormalConstructed = false;
  bool UsingNormalApprox = false;

 private:
  void InitNormalApprox();
  // Unknown, with Message the first time since df was set.
  Real MissingEvenMoment(const char* Message);
};

void TCF(std::unique_ptr<GenericRV>& RV);
// Rounds the degrees of freedom to the nearest whole number.
void TDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC);

// Module start-up: registration.
void StartUpT();

}  // namespace VCatalogue
