#pragma once
// Sums and differences of two independent variables:
//   Convolution(B1, B2, ..., Bn): X1 + X2 + ... (more than two bases nest as
//     X1 + (X2 + (...)) and print flat);
//   ConvolutionIID(N, B): the sum of N independent copies of B, 2 <= N <= 20;
//   Difference(B1, B2): X1 - X2.
// With two discrete bases the result is discrete, its values every x1 +- x2
// in a table; otherwise it is continuous, with the density the integral of
// f1(t) f2(+-(x - t)) dt and the distribution function the single integral
// of f2(w) F1(x -+ w) dw over the second basis (a discrete basis gives sums
// in place of the integrals; a few pairs have closed forms, see
// ClosedPair). The distribution function is first tried on the second
// basis's probability scale, as the integral of F1(x -+ Q2(u)) du by the
// tanh-sinh rule (QuantileRule), whose nodes serve every x of one parameter
// set: about 50 values of F1 per x where the pair is smooth. Where that rule
// does not converge (a kink or a near step of F1 inside the range; at once
// when the first basis's distribution function has a corner at a bound), and for
// the density, the integrals are adaptive Gauss-Kronrod rules (7 and 15
// points) to the object's precisions, at most MaxPairEvaluations values
// each, started on panels at the bases' quantiles so that the work goes
// where the mass is.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dists/derived/derived.h"
#include "dists/families/list.h"
#include "dists/quantile_rule.h"
#include "units/parse.h"

namespace VCatalogue {

// X1 + Sign X2 for Sign = 1 or -1.
class PairSumRV : public DerivedRV {
 public:
  explicit PairSumRV(int Sign);
  void Init();

  Real OwnParm(int /*K*/) const override { return 0; }
  void InitOwn(const OwnValues& /*V*/) override { Init(); }

  bool LegalValue(Real X) override;
  Real NearestLegal(Real X) override;
  Real IthValue(std::int32_t I) override;
  Real Random() override;
  Real PDF(Real X) override;
  Real CDF(Real X) override;
  Real MGF(Real Theta) override;
  Real Mean() override;
  Real Variance() override;
  // From the bases' central moments: (X1 - m1) + Sign (X2 - m2) expanded
  // binomially, the independent factors' expectations multiplied.
  Real CenMoment(std::int16_t I) override;

  const int Sign;
  ListRV LRV;

 protected:
  GenericRV& Basis1() const { return *Bases[0]; }
  GenericRV& Basis2() const { return *Bases[1]; }
  virtual std::string UninitializedMessage() const = 0;
  // The integral of F over [Lo, Hi] by the adaptive Gauss-Kronrod rule,
  // starting from panels at the bases' quantiles inside it: Own are the
  // quantiles of the integration variable's basis, Other those of the other
  // basis, mapped into the integration variable by ToVariable. Reported by
  // Name when it does not converge.
  template <class Fn, class MapFn>
  Real Integrate(Real Lo, Real Hi, Fn F, const std::vector<Real>& Own,
                 const std::vector<Real>& Other, MapFn ToVariable, const char* Name);
  // Each basis's quantiles at a few probabilities, found once per Init.
  void FindQuantiles();
  // The distribution function at X on the probability scale of one basis
  // (the same measure of the pair as the adaptive rule); false when the rule
  // is not usable or does not converge, which leaves the adaptive rule to
  // every later value of this parameter set.
  bool CDFByProbability(Real X, Real& Result);
  // Chooses the basis whose probability scale the rule runs on.
  void PrepareCDFRule();
  // P(V + Sign W <= X) for the first basis's value V, W of the second basis
  // restricted to its range as the adaptive rule sees it.
  Real SecondBasisShare(Real X, Real V);
  QuantileRule CDFRule;
  bool CDFRulePrepared = false;
  // Whether the rule runs on the first basis's scale (its distribution
  // function has a corner at a bound, the second's has none).
  bool CDFRuleOnFirst = false;
  // The probabilities just inside the bounds of the basis the rule runs on
  // and of the other one.
  Real RuleLow = 0;
  Real RuleHigh = 1;
  Real OtherLow = 0;
  Real OtherHigh = 1;
  std::vector<Real> Quantiles1;
  std::vector<Real> Quantiles2;
  bool QuantilesKnown = false;

 private:
  // Pairs whose sum or difference is a known shape get its closed-form
  // density and distribution function instead of the integrals: two normals
  // give a normal (means added or subtracted, variances added); a normal and
  // an exponential give an ex-Gaussian, mirrored (x to -x) when the
  // exponential is subtracted; two uniforms give a trapezoid (a triangle for
  // equal widths), the convolution of two boxes.
  enum class ClosedPair { None, Normal, ExGaussian, Trapezoid };
  void FindClosedPair();
  Real ClosedPDF(Real X) const;
  Real ClosedCDF(Real X) const;
  // The trapezoid's density and distribution function up to its middle.
  Real TrapezoidLowerPDF(Real X, Real A1, Real A2) const;
  Real TrapezoidLowerCDF(Real X, Real A1, Real A2) const;
  ClosedPair Closed = ClosedPair::None;
  // Normal: Normal(ClosedMu, ClosedSigma). ExGaussian: Mirror (E + N) for E
  // exponential with ClosedRate and N Normal(ClosedMu, ClosedSigma).
  Real ClosedMu = 0;
  Real ClosedSigma = 0;
  Real ClosedRate = 0;
  int Mirror = 1;
  // Trapezoid: X1 uniform on [Low1, Low1 + Width1], Sign X2 on [Low2, Low2 + Width2].
  Real Low1 = 0;
  Real Width1 = 0;
  Real Low2 = 0;
  Real Width2 = 0;
};

class ConvolutionRV : public PairSumRV {
 public:
  ConvolutionRV() : PairSumRV(1) {}
  std::string_view FamilyText() const override { return "Convolution"; }
  std::string BuildStringName() const override;

 protected:
  std::string UninitializedMessage() const override {
    return "Tried to initialize convolution with uninitialized bases.";
  }
};

class DifferenceRV : public PairSumRV {
 public:
  DifferenceRV() : PairSumRV(-1) {}
  std::string_view FamilyText() const override { return "Difference"; }

 protected:
  std::string UninitializedMessage() const override {
    return "Tried to initialize Difference distribution with uninitialized bases.";
  }
};

void ConvolutionCF(std::unique_ptr<GenericRV>& RV);
void ConvolutionDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC);
void ConvolutionIIDDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC);
void DifferenceCF(std::unique_ptr<GenericRV>& RV);
void DifferenceDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC);
void StartUpConvolution();
void StartUpDifference();

}  // namespace VCatalogue
