#pragma once
// OrderIID(i, n, Basis): the i-th smallest of n independent draws from one
// basis, 1 <= i <= n <= 32767. Its parameters are i, n (fixed by default,
// whole numbers in a search) and the basis's.
//
// OrdExp(i, n, Rate): the same over an exponential basis, Exponential(Rate),
// with the closed-form moments of the sums of exponential spacings (the
// j-th spacing of n exponentials is exponential with rate (n - j + 1) Rate,
// independent of the others; Renyi's representation).
//
// Algorithms:
//  - CDF: with F the basis CDF, the binomial tail
//    sum over k of C(n,k) F^k (1-F)^(n-k) for k >= i (order_tail.h).
//  - PDF of a continuous basis: n C(n-1,i-1) F^(i-1) (1-F)^(n-i) f; of a
//    discrete basis the growth of the CDF over the basis's own mass at x.
//  - Quantile of a continuous basis that has its own quantile function:
//    the basis's quantile at the probability u where the binomial tail
//    reaches P (the CDF is that tail at u = F(x), increasing in u), then
//    Newton steps on the CDF itself; otherwise the generic bisection.
//  - Support of a continuous basis: its quantiles of 1e-6 and 1 - 1e-6;
//    without a quantile function of the basis, the basis's support widened
//    in steps of half its SD while the CDF is not yet within 1e-6 of 0 or 1
//    (capped), then cut at the generic bisection's quantiles.
//  - Random: n basis draws, sorted, the i-th.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "dists/derived/derived.h"
#include "dists/derived/order_tail.h"
#include "dists/point_memo.h"
#include "units/parse.h"

namespace VCatalogue {

class OrderIIDRV : public DerivedRV {
 public:
  OrderIIDRV();
  // Order and SampleSize are rounded to whole numbers.
  void Init(Real NewOrder, Real NewSampleSize);

  std::string_view FamilyText() const override { return "OrderIID"; }
  Real OwnParm(int K) const override { return K == 0 ? Order : SampleSize; }
  void InitOwn(const OwnValues& V) override { Init(V[0], V[1]); }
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

 protected:
  GenericRV& BasisDistribution() const { return *Bases[0]; }
  // A family over a particular basis refuses other bases here.
  virtual bool BasisAccepted() { return true; }
  virtual std::string BasisRefusal() const { return std::string(); }

 private:
  // The order statistic's CDF where the basis CDF is F.
  Real CDFAtBasisProbability(Real F) const;
  // The basis probability where the CDF is P, 0 < P < 1.
  InverseTailMemo BasisProbabilities;
  // Whether the quantiles come from the basis's own quantile function.
  bool QuantilesFromBasis() const;
  void FindBounds();
  Real ContinuousPDF(Real X);
  // The density at the points asked since the last Init.
  PointMemo KnownPDF;
  // ln(n C(n-1, i-1)), the density's coefficient.
  Real LnDensityCoefficient = 0;
  VGenRV::RealAr1 Draws;
};

class OrdExpRV : public OrderIIDRV {
 public:
  OrdExpRV();
  std::string_view FamilyText() const override { return "OrdExp"; }
  std::string BuildStringName() const override;
  Real Mean() override;
  Real Variance() override;
  // Orders 2 to 4 from the cumulants of the spacings.
  Real CenMoment(std::int16_t I) override;

 protected:
  bool BasisAccepted() override;
  std::string BasisRefusal() const override {
    return "Tried to initialize OrdExp distrib. with non-exponential basis.";
  }

 private:
  // Sum over j = 1..i of (n - j + 1)^-Power.
  Real SpacingSum(int Power) const;
  Real Rate() const;
};

void OrderIIDCF(std::unique_ptr<GenericRV>& RV);
void OrderIIDDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC);
void OrdExpCF(std::unique_ptr<GenericRV>& RV);
void OrdExpDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC);
// Registers OrderIID and OrdExp, in that order.
void StartUpOrderIID();

}  // namespace VCatalogue
