#pragma once
// The ex-Gaussian family: a normal variable (Mu, Sigma) plus an independent
// exponential one, the classic shape of reaction times.
//   ExGaussian(Mu, Sigma, Rate): the exponential stage by its rate (by its
//     mean while UseExpRate is off);
//   ExGaussMn(Mu, Sigma, OneOverRate): by its mean;
//   ExGaussRat(Mu, Sigma, Ratio): by the ratio of its mean to Sigma.
// Density and distribution function in closed form: with z = (x - Mu)/Sigma
// and w = z - Rate Sigma, PDF = Rate e^t Phi(w) and CDF = Phi(z) - e^t Phi(w),
// t = (w^2 - z^2)/2. The product e^t Phi(w) is taken as phi(z) times the
// Mills ratio of -w (Laplace's continued fraction) once w < -5, where e^t
// and Phi(w) alone would overflow and underflow, so that both stay accurate
// to about 1e-18 for every Rate Sigma; Phi is the standard library's erfc.
// Mean, variance and central moments up to the fourth in closed form (the
// cumulants of the two stages add); Random adds a Standard_Normal and a
// Standard_Exponential deviate (normal first).

#include <cstdint>
#include <memory>
#include <string_view>

#include "dists/catalogue.h"
#include "units/parse.h"

namespace VCatalogue {

// The formulas of the three entries.
template <class Family>
class ExGaussianShape : public CatalogueRV<Family, 3> {
 public:
  Real Random() override;
  Real PDF(Real X) override;
  Real CDF(Real X) override;
  Real CenMoment(std::int16_t I) override;
  Real Mean() override;
  Real Variance() override;

  Real Mu = 0;
  Real Sigma = 0;
  Real Rate = 0;

 protected:
  ExGaussianShape();
  // The ex-Gaussian's own checks, then the parameters and bounds.
  void SetShape(Real NewMu, Real NewSigma, Real NewRate);

 private:
  // e^t Phi(w) for the standardized x.
  Real TailTerm(Real Z) const;
};

class ExGaussianRV : public ExGaussianShape<ExGaussianRV> {
 public:
  static constexpr std::string_view FamilyName = "ExGaussian";
  static constexpr std::string_view ParmNames = "Mu,Sigma,Rate";
  static constexpr std::string_view RegistryCodes = "RRUUU";
  static constexpr std::string_view CountMessage = "ExGaussian distribution requires 3 parameters.";

  void Init(Real NewMu, Real NewSigma, Real NewRate);
  ParmVector Parms() const;
  TransformVector Transforms() const { return {Unrestricted(), GreaterThan(0), GreaterThan(0)}; }
};

class ExGaussMnRV : public ExGaussianShape<ExGaussMnRV> {
 public:
  static constexpr std::string_view FamilyName = "ExGaussMn";
  static constexpr std::string_view ParmNames = "Mu,Sigma,OneOverRate";
  static constexpr std::string_view RegistryCodes = "RRUUU";
  static constexpr std::string_view CountMessage = "ExGaussMn distribution requires 3 parameters.";

  void Init(Real NewMu, Real NewSigma, Real NewExpMean);
  ParmVector Parms() const { return {Mu, Sigma, ExpMean}; }
  TransformVector Transforms() const { return {Unrestricted(), GreaterThan(0), GreaterThan(0)}; }

  Real ExpMean = 0;
};

class ExGaussRatRV : public ExGaussianShape<ExGaussRatRV> {
 public:
  static constexpr std::string_view FamilyName = "ExGaussRat";
  static constexpr std::string_view ParmNames = "Mu,Sigma,Ratio";
  static constexpr std::string_view RegistryCodes = "RRRUU";
  static constexpr std::string_view CountMessage = "ExGaussRat distribution requires 3 parameters.";

  void Init(Real NewMu, Real NewSigma, Real NewRatio);
  ParmVector Parms() const { return {Mu, Sigma, Ratio}; }
  TransformVector Transforms() const { return {Unrestricted(), GreaterThan(0), GreaterThan(0)}; }

  Real Ratio = 0;
};

// For the standardized x, z = (x - Mu)/Sigma, and RateSigma = Rate Sigma:
// e^t Phi(w) (the density over Rate) and the distribution function, as the
// family computes them; shared with the sums that are ex-Gaussian.
Real ExGaussianTailTerm(Real Z, Real RateSigma);
Real ExGaussianStandardCDF(Real Z, Real RateSigma);

void ExGaussianCF(std::unique_ptr<GenericRV>& RV);
void ExGaussianDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC);
void ExGaussMnCF(std::unique_ptr<GenericRV>& RV);
void ExGaussMnDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC);
void ExGaussRatCF(std::unique_ptr<GenericRV>& RV);
void ExGaussRatDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC);
// Registers ExGaussian, ExGaussMn and ExGaussRat.
void StartUpExGaussian();

}  // namespace VCatalogue
