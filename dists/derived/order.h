#pragma once
// Order(i, B1, ..., Bn): the i-th smallest of n independent draws, one from
// each basis, 1 <= i <= n (n at most 19: the text's argument limit less
// one). Its parameters are i (fixed by default, a whole number in a search)
// and the bases', in order.
//
// Algorithms:
//  - CDF: with Fj the bases' CDFs at x, the probability that at least i of
//    the n draws are at most x: the sum over every subset S of the bases of
//    a size in [i, n] (or [0, i - 1], then one minus the sum, whichever is
//    the shorter) of prod_{j in S} Fj prod_{j not in S} (1 - Fj), the
//    subsets enumerated in lexicographic order.
//  - Support: from the i-th smallest of the bases' lower bounds to the i-th
//    smallest of their upper bounds (the i-th order statistic cannot leave
//    it).
//  - Discrete bases: every distinct basis value with the growth of the CDF
//    there, rebuilt by every Init (a search changes the bases' values).
//  - Quantile of continuous bases with quantile functions of their own:
//    between the smallest and the largest basis quantile at the probability
//    where the binomial tail of i of n draws reaches P, by regula falsi
//    (order_tail.h); otherwise the generic bisection.
//  - PDF of continuous bases: the generic difference quotient of the CDF.
//  - Random: one draw from each basis, sorted, the i-th.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "dists/derived/derived.h"
#include "dists/families/list.h"
#include "dists/derived/order_tail.h"
#include "dists/point_memo.h"
#include "units/parse.h"

namespace VCatalogue {

class OrderRV : public DerivedRV {
 public:
  explicit OrderRV(int NBases = 0);
  // Order is rounded to a whole number.
  void Init(Real NewOrder);

  std::string_view FamilyText() const override { return "Order"; }
  Real OwnParm(int /*K*/) const override { return Order; }
  void InitOwn(const OwnValues& V) override { Init(V[0]); }
  ParmTransform OwnTransform(int /*K*/) const override { return AsInteger(GreaterThan(1)); }

  bool LegalValue(Real X) override;
  Real NearestLegal(Real X) override;
  Real IthValue(std::int32_t I) override;
  Real Random() override;
  Real PDF(Real X) override;
  Real CDF(Real X) override;
  Real InverseCDF(Real P) override;

  std::int16_t SampleSize = 0;
  std::int16_t Order = 0;
  bool BigOrder = false;
  // The subset sizes of the CDF's sum.
  std::int16_t CDFLoop1 = 0;
  std::int16_t CDFLoop2 = 0;
  bool DLCreated = false;
  ListRV DiscreteList;

 private:
  void SetBounds();
  void BuildDiscreteList();
  Real SubsetSum(Real X);
  // The CDF at the points asked since the last Init.
  PointMemo KnownCDF;
  InverseTailMemo TailProbabilities;
  VGenRV::RealAr1 RandX;
  VGenRV::RealAr1 BasisCDFs;
};

void OrderCF(std::unique_ptr<GenericRV>& RV);
void OrderDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC);
void StartUpOrder();

}  // namespace VCatalogue
