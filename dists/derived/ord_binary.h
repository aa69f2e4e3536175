#pragma once
// OrdBinary(i, n1, B1, n2, B2): the i-th smallest of n1 independent draws
// from B1 and n2 independent draws from B2, n1, n2 >= 1, i <= n1 + n2.
// Its parameters are i, n1, B1's, n2, B2's; i, n1 and n2 are fixed by
// default and whole numbers in a search (where an i above n1 + n2 becomes
// n1 + n2).
//
// Algorithms:
//  - CDF: the probability that at least i of the draws are at most x, the
//    double sum over the counts (k1, k2) of draws at most x of the two
//    binomial probabilities C(n1,k1) P1^k1 Q1^(n1-k1) C(n2,k2) ...,
//    summed over whichever is the smaller set of count pairs (those
//    reaching i, or those falling short, then one minus the sum), each term
//    in logarithms with the coefficients ln C(n, k) computed once by Init.
//  - Support: the bases' bounds that the i-th smallest can reach, then, for
//    continuous bases, the generic bisection's quantiles of 1e-35 and 1
//    (the quantile of 1e-35 is the lower bound itself when the CDF is above
//    it right after the bound, and that of 1 the upper bound itself when the
//    CDF stays below 1 up to it, as the bisection would find; where the CDF
//    reaches 1
//    before it, the point where the chance of fewer than i draws at or
//    below x falls to 2^-64, below which 1 minus it is 1 in the extended
//    format: regula falsi on the logarithm of that chance, between the
//    bases' quantiles at the binomial tail's probability).
//  - Quantile of continuous bases with quantile functions of their own:
//    between the two bases' quantiles at the probability where the
//    binomial tail of i of n1 + n2 draws reaches P, by regula falsi
//    (order_tail.h); otherwise the generic bisection.
//  - Discrete bases: the merged values of both; PDF, quantile, moments and
//    Random: generic.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "dists/derived/derived.h"
#include "dists/derived/order_tail.h"
#include "dists/point_memo.h"
#include "units/parse.h"

namespace VCatalogue {

class OrdBinaryRV : public DerivedRV {
 public:
  OrdBinaryRV();
  // The three counts are rounded to whole numbers.
  void Init(Real NewOrder, Real NewN1, Real NewN2);

  std::string_view FamilyText() const override { return "OrdBinary"; }
  Real OwnParm(int K) const override;
  void InitOwn(const OwnValues& V) override;
  ParmTransform OwnTransform(int /*K*/) const override { return AsInteger(GreaterThan(1)); }
  void ListToParms(ParameterSet& PS) override;
  std::string BuildStringName() const override;

  bool LegalValue(Real X) override;
  Real NearestLegal(Real X) override;
  Real IthValue(std::int32_t I) override;
  Real CDF(Real X) override;
  Real InverseCDF(Real P) override;

  std::int32_t Order = 0;
  std::int32_t N1 = 0;
  std::int32_t N2 = 0;
  std::int32_t Need1 = 0;
  std::int32_t Need2 = 0;
  std::int32_t NC1 = 0;
  std::int32_t NC2 = 0;
  Real RN1 = 0;
  Real RN2 = 0;
  VGenRV::RealAr1 NCK1;  // ln C(N1, Need1 + j - 1), j = 1..NC1
  VGenRV::RealAr1 NCK2;
  VGenRV::RealAr1 HoldVals;  // the merged values of discrete bases
  bool BigOrder = false;

 private:
  GenericRV& Basis1() const { return *Bases[0]; }
  GenericRV& Basis2() const { return *Bases[1]; }
  Real BinomialSum(Real X);
  // ln P(fewer than Order of the draws at or below X), summed in
  // logarithms so that it stays finite far into the tail.
  Real LnShortOfOrder(Real X);
  // Where the CDF reaches 1 in the extended format; NaN when not found.
  Real WhereCDFReachesOne();
  // The CDF at the points asked since the last Init.
  PointMemo KnownCDF;
  InverseTailMemo TailProbabilities;
  void MergeValues();
  void SetCoefficients();
  void SetBounds();
  // ln(C P^K Q^(N-K)) for the logarithms of P and Q, where 0 ln 0 is 0.
  static Real LnBinomialTerm(Real LnC, std::int32_t K, Real N, Real LnP, Real LnQ);
  // The listing of a term outside [0, 1].
  static void ShowTerm(std::int32_t K1, std::int32_t K2, Real LnC1, Real LnC2, Real P1, Real P2,
                       Real Term);
  // Set while a search's values come in: an order above n1 + n2 is lowered.
  bool FromSearch = false;
};

void OrdBinaryCF(std::unique_ptr<GenericRV>& RV);
void OrdBinaryDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC);
void StartUpOrdBinary();

}  // namespace VCatalogue
