#pragma once
// The Wald (inverse Gaussian) family: the first-passage time to level A > 0 of
// a diffusion with drift Mu > 0 and diffusion coefficient Sigma > 0.
//   Wald(Mu, Sigma, A) and Wald2(Mu, A), the latter with Sigma = 1.
// Density, mean and variance in closed form. The distribution function is
// Phi((x Mu - A)/s) + e^(2 A Mu/Sigma^2) Phi(-(x Mu + A)/s), s = Sigma sqrt x,
// with the normal's AS 66 algorithm (about 1e-9), the product through KivAExp
// when the exponential overflows; where (x Mu + A)/s > 5.5 the second term is
// taken in its tail form, the normal density at (x Mu - A)/s times the Mills
// ratio of (x Mu + A)/s (Laplace's continued fraction, see normal.h), which
// is exact where the usual first-order form with the correction
// exp(-0.94 Sigma^2 x/(x Mu + A)^2) is off by up to 1e-5 (measured against
// mpmath). Central moments up to the fourth from the inverse Gaussian's
// cumulants. Random: the transformation method of Michael,
// Schucany and Haas (1976), one normal and one uniform deviate per value.
// The support reaches from where the CDF is 1e-35 to where it reaches 1: the
// lower bound by the Illinois rule on the log CDF (bracketed_zero.h) from a
// start that solves the tail's leading exponent; the upper bound where the
// CDF first reaches 1, which is where the normal's Phi does (in closed form;
// a capped widening, see bound_widening.h, and bisection should it fail).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "dists/catalogue.h"
#include "units/parse.h"

namespace VCatalogue {

template <class Family, std::size_t N>
class WaldShape : public CatalogueRV<Family, N> {
 public:
  Real Mean() override;
  Real Variance() override;
  Real CenMoment(std::int16_t I) override;
  Real Random() override;
  Real PDF(Real X) override;
  Real CDF(Real X) override;

  Real Mu = 0;
  Real Sigma = 0;
  Real A = 0;
  Real SigmaSqr = 0;
  Real TwoSigmaSqr = 0;
  Real ExpTerm = 0;  // e^(2 A Mu/Sigma^2), or the exponent itself when that overflows
  bool ExpTermOK = false;

  // The parameters (all > 0) and the constants of the distribution
  // function, without the support and its two quantile searches: for a
  // Wald read only through CDFWithinSupport.
  void SetParameters(Real NewMu, Real NewSigma, Real NewA);
  // The distribution function without the support's cut to 0 and 1.
  Real CDFWithinSupport(Real X) const;

 protected:
  WaldShape();
  // The Wald's own check, then parameters, constants and bounds.
  void SetShape(Real NewMu, Real NewSigma, Real NewA);
  // The smallest x at which the CDF is 1; false when no search reached it.
  bool FindUpperBound();
  // The x at which the CDF is Tiny, a far lower-tail probability.
  Real LowerTailPoint(Real Tiny);
};

class WaldRV : public WaldShape<WaldRV, 3> {
 public:
  static constexpr std::string_view FamilyName = "Wald";
  static constexpr std::string_view ParmNames = "Mu,Sigma,A";
  static constexpr std::string_view RegistryCodes = "RRRUU";
  static constexpr std::string_view CountMessage = "Wald distribution requires 3 parameters.";

  void Init(Real NewMu, Real NewSigma, Real NewA);
  ParmVector Parms() const { return {Mu, Sigma, A}; }
  TransformVector Transforms() const { return {GreaterThan(0), GreaterThan(0), GreaterThan(0)}; }
};

class Wald2RV : public WaldShape<Wald2RV, 2> {
 public:
  static constexpr std::string_view FamilyName = "Wald2";
  static constexpr std::string_view ParmNames = "Mu,A";
  static constexpr std::string_view RegistryCodes = "RRUUU";
  static constexpr std::string_view CountMessage = "Wald2 distribution requires 2 parameters.";

  void Init(Real NewMu, Real NewA);
  ParmVector Parms() const { return {Mu, A}; }
  TransformVector Transforms() const { return {GreaterThan(0), GreaterThan(0)}; }
};

void WaldCF(std::unique_ptr<GenericRV>& RV);
void WaldDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC);
void Wald2CF(std::unique_ptr<GenericRV>& RV);
void Wald2DF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC);
void StartUpWald();
// Wald2 registers near the end of the list, after VonMises.
void StartUpWald2();

}  // namespace VCatalogue
