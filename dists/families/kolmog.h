#pragma once
// Kolmog(N): the two-sided one-sample Kolmogorov statistic D for a sample
// of N >= 1 from a continuous distribution.
//
// Algorithms and their accuracy:
//  - CDF, for moderate N: the exact method of Marsaglia, Tsang and Wang
//    (Journal of Statistical Software 8(18), 2003), the N-th power of an
//    m x m matrix (m = 2k - 1, k about N d) by repeated squaring, scaled by
//    powers of 1e140; exact to about 1e-13 at extended precision.
//  - For s = N d^2 above 7.24, or above 3.76 with N above 99, their upper
//    tail approximation 1 - 2 exp(-(2.000071 + 0.331/sqrt(N) + 1.409/N) s)
//    (about 1e-6 there).
//  - Wherever else the matrix would be larger than MaxExactOrder (N above
//    about 700, where its cost m^3 log N would stall a fit), the same
//    corrected limiting Kolmogorov series in full (all its terms, the
//    theta-function form for small arguments); about 3e-3 against the
//    exact distribution for N in the thousands, less for larger N.
//  - PDF, InverseCDF, moments and Random: generic.
// The support is found by growing and shrinking a trial point by 1.2 until
// the CDF reaches 1e-35 and 1.

#include <cstdint>
#include <memory>
#include <string_view>

#include "dists/catalogue.h"
#include "dists/generic_rv.h"
#include "dists/parm_set_memo.h"
#include "units/parse.h"

namespace VCatalogue {

class KolmogRV : public CatalogueRV<KolmogRV, 1> {
 public:
  static constexpr std::string_view FamilyName = "Kolmog";
  static constexpr std::string_view ParmNames = "N";
  static constexpr std::string_view RegistryCodes = "IUUUU";
  static constexpr std::string_view CountMessage = "Kolmog distribution requires 1 parameter.";
  // Largest matrix order of the exact method.
  static constexpr int MaxExactOrder = 101;

  KolmogRV();
  void Init(std::int32_t NewN);

  ParmVector Parms() const { return {static_cast<Real>(N)}; }
  TransformVector Transforms() const { return {AsInteger(GreaterThan(1))}; }

  Real CDF(Real X) override;
  // Numerical, kept per N (the moment match of a fit asks at every step).
  Real Mean() override;
  Real Variance() override;

  std::int32_t N = 0;
  bool UseApproximation = false;

 private:
  void FindBounds();
  ParmSetMemo::Key MemoKey() const;
  // The bounds and moments of every N met so far: a search over N
  // revisits each.
  ParmSetMemo Memo;
};

// P(D_N <= D) by the exact matrix method (any N >= 1, 0 < D < 1).
Real KolmogorovExactCDF(std::int32_t N, Real D);
// The corrected limiting series at s = N D^2.
Real KolmogorovLimitCDF(std::int32_t N, Real S);

void KolmogCF(std::unique_ptr<GenericRV>& RV);
// Rounds N to the nearest whole number.
void KolmogDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC);

// Module start-up: registration.
void StartUpKolmog();

}  // namespace VCatalogue
