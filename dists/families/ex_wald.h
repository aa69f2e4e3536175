#pragma once
// The ex-Wald family: a Wald (inverse Gaussian) first-passage time plus an
// independent exponential stage, a model of reaction times.
//   ExWald(Mu, Sigma, A, Lambda): Wald(Mu, Sigma, A) plus an exponential with
//     rate Lambda;
//   ExWaldMn(Mu, Sigma, A, OneOverRate): the same with the exponential mean;
//   ExWaldMSM(WaldMean, WaldSD, ExpMean): by the Wald's mean and standard
//     deviation (Sigma = 1) and the exponential mean.
// Density after Schwarz (2001): with D = Mu^2 - 2 Lambda Sigma^2,
//   D > 0: Lambda e^(-Lambda x + (Mu - sqrt D) A/Sigma^2) G(x), G the CDF of
//          Wald(sqrt D, Sigma, A), the product through KivAExp on overflow;
//          for x below A/sqrt D, where the factor magnifies the lower
//          normal tails of G, the same as Lambda e^(-h) (R(-z) + R(u))/
//          sqrt(2 pi) with R the normal Mills ratio (continued fraction, or
//          erfc below 5), z and u the two arguments of G's normal CDFs and
//          h as below, to extended precision;
//   D <= 0: Lambda e^(-h) Re w(u + iv), w the Faddeeva function, with
//          h = (A - x Mu)^2/(2 Sigma^2 x), u = sqrt(x |D|)/(sqrt 2 Sigma),
//          v = A/(sqrt(2x) Sigma) (D = 0 gives the same density as the limit
//          of the first form).
// The distribution function is the Wald's CDF minus the density over Lambda.
// ReW computes Re w(x + iy): where x > 3.9 or y > 3 by a three-term rational
// approximation of w (Gauss-Hermite form; error below 6e-6 |w| over that
// region, measured against SciPy's wofz), elsewhere from erf(y + ix) by the
// 20-term series of Abramowitz and Stegun 7.1.29 (about 1e-16 relative)
// with erfc(y) from the standard library. Mean, variance and the central
// moments up to the fourth in closed form, from the cumulants of the two
// independent stages, which add (the Wald's: Johnson, Kotz and
// Balakrishnan, Continuous Univariate Distributions 1, 15.4; the
// exponential's (k - 1)!/Lambda^k); Random adds an exponential and a Wald
// deviate.

#include <memory>
#include <string_view>

#include "dists/catalogue.h"
#include "dists/families/wald.h"
#include "units/parse.h"

namespace VCatalogue {

// The real part of the Faddeeva function w(z) = e^(-z^2) erfc(-iz) at
// z = X + iY, Y > 0.
Real ReW(Real X, Real Y);

template <class Family, std::size_t N>
class ExWaldShape : public CatalogueRV<Family, N> {
 public:
  Real Random() override;
  Real PDF(Real X) override;
  Real CDF(Real X) override;
  Real Mean() override;
  Real Variance() override;
  Real CenMoment(std::int16_t I) override;

  WaldRV WaldBasis;
  WaldRV WaldBasisH;  // Wald(sqrt D, Sigma, A): its parameters only, set when D > 0
  Real Mu = 0;
  Real Sigma = 0;
  Real A = 0;
  Real Lambda = 0;
  Real SigmaSqr = 0;
  Real Discriminant = 0;
  Real SqrtDiscriminant = 0;

 protected:
  ExWaldShape();
  // The ex-Wald's own check, then parameters, bases and bounds.
  void SetShape(Real NewMu, Real NewSigma, Real NewA, Real NewLambda);
};

class ExWaldRV : public ExWaldShape<ExWaldRV, 4> {
 public:
  static constexpr std::string_view FamilyName = "ExWald";
  static constexpr std::string_view ParmNames = "Mu,Sigma,A,Lambda";
  static constexpr std::string_view RegistryCodes = "RRRRU";
  static constexpr std::string_view CountMessage = "ExWald distribution requires 4 parameters.";

  void Init(Real NewMu, Real NewSigma, Real NewA, Real NewLambda);
  ParmVector Parms() const { return {Mu, Sigma, A, Lambda}; }
  TransformVector Transforms() const {
    return {GreaterThan(0), GreaterThan(0), GreaterThan(0), GreaterThan(0)};
  }
};

class ExWaldMnRV : public ExWaldShape<ExWaldMnRV, 4> {
 public:
  static constexpr std::string_view FamilyName = "ExWaldMn";
  static constexpr std::string_view ParmNames = "Mu,Sigma,A,OneOverRate";
  static constexpr std::string_view RegistryCodes = "RRRRU";
  static constexpr std::string_view CountMessage = "ExWaldMn distribution requires 4 parameters.";

  void Init(Real NewMu, Real NewSigma, Real NewA, Real NewExpMean);
  ParmVector Parms() const { return {Mu, Sigma, A, ExpMean}; }
  TransformVector Transforms() const {
    return {GreaterThan(0), GreaterThan(0), GreaterThan(0), GreaterThan(0)};
  }

  Real ExpMean = 0;
};

class ExWaldMSMRV : public ExWaldShape<ExWaldMSMRV, 3> {
 public:
  static constexpr std::string_view FamilyName = "ExWaldMSM";
  static constexpr std::string_view ParmNames = "WaldMean,WaldSD,ExpMean";
  static constexpr std::string_view RegistryCodes = "RRRUU";
  static constexpr std::string_view CountMessage = "ExWaldMSM distribution requires 3 parameters.";

  void Init(Real NewWaldMean, Real NewWaldSD, Real NewExpMean);
  ParmVector Parms() const { return {WaldMean, WaldSD, ExpMean}; }
  TransformVector Transforms() const {
    return {GreaterThan(0.001L), GreaterThan(0.001L), GreaterThan(0.001L)};
  }

  Real WaldMean = 0;
  Real WaldSD = 0;
  Real ExpMean = 0;
};

void ExWaldCF(std::unique_ptr<GenericRV>& RV);
void ExWaldDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC);
void ExWaldMnCF(std::unique_ptr<GenericRV>& RV);
void ExWaldMnDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC);
void ExWaldMSMCF(std::unique_ptr<GenericRV>& RV);
void ExWaldMSMDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC);
// Registers ExWald, ExWaldMn and ExWaldMSM.
void StartUpExWald();

}  // namespace VCatalogue
