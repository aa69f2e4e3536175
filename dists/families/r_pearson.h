#pragma once
// rPearson(SampleSize): the sample correlation coefficient r of n >= 3
// pairs of independent normal variables, on (-1, 1). It owns a t(n - 2):
// r sqrt((n - 2)/(1 - r^2)) is t-distributed.
//
// Algorithms and their accuracy:
//  - CDF through the t's CDF (the incomplete beta ratio, 1e-6); 0 at and
//    below -1, 1 at and above 1.
//  - PDF from log-gammas (Lanczos, about 1e-10), so that it stays right for
//    any n (the gamma functions overflow from n about 3090).
//  - InverseCDF: the transform of the t's quantile (generic bisection).
//  - Mean 0; the other moments and Random are generic.
// The support is cut at the quantiles 1e-6 and 1 - 1e-6. The bounds and
// the variance are kept per sample size: a fit's search over the sample
// size revisits each, and the moment match asks for the variance (an
// integral of the density) at every step.

#include <cstdint>
#include <memory>
#include <string_view>

#include "dists/catalogue.h"
#include "dists/generic_rv.h"
#include "dists/parm_set_memo.h"
#include "dists/families/t_dist.h"
#include "units/parse.h"

namespace VCatalogue {

class rPearsonRV : public CatalogueRV<rPearsonRV, 1> {
 public:
  static constexpr std::string_view FamilyName = "rPearson";
  static constexpr std::string_view ParmNames = "SampleSize";
  static constexpr std::string_view RegistryCodes = "IUUUU";
  static constexpr std::string_view CountMessage = "rPearson distribution requires 1 parameter.";

  rPearsonRV();
  void Init(std::int16_t NewSampleSize);

  ParmVector Parms() const { return {static_cast<Real>(SampleSize)}; }
  TransformVector Transforms() const { return {AsInteger(GreaterThan(3))}; }

  Real PDF(Real X) override;
  Real CDF(Real X) override;
  Real InverseCDF(Real P) override;
  Real Mean() override;
  Real Variance() override;

  std::int32_t SampleSize = 0;
  std::int32_t DF = 0;
  Real GamHalf = 0;
  TRV ParentT;

 private:
  // ln(Gamma((n - 1)/2)/(Gamma((n - 2)/2) Gamma(1/2))).
  Real LnDensityConstant = 0;
  ParmSetMemo Memo;
};

void rPearsonCF(std::unique_ptr<GenericRV>& RV);
// Rounds the sample size to the nearest whole number.
void rPearsonDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC);

// Module start-up: registration.
void StartUprPearson();

}  // namespace VCatalogue
