#pragma once
// The log-normal family: ln X is normal.
//   LogNormal(Mu, Sigma): Mu and Sigma > 0 of ln X;
//   LogNormalMS(PostMu, PostSigma): the same by the mean and standard
//     deviation of X itself.
// Density, mean, variance, relative skewness, kurtosis, central moments up
// to the fourth and conditional raw moments in closed form; the CDF is Phi((ln x - Mu)/Sigma) with
// the normal's AS 66 algorithm (about 1e-9) and the quantile exp(Mu + Sigma z) with the normal's
// Abramowitz and Stegun 26.2.23 approximation of z (error below 4.5e-4 in z, so a relative error
// below 4.5e-4 Sigma in x). Random exponentiates a Standard_Normal deviate.

#include <cstdint>
#include <memory>
#include <string_view>

#include "dists/catalogue.h"
#include "units/parse.h"

namespace VCatalogue {

template <class Family>
class LogNormalShape : public CatalogueRV<Family, 2> {
 public:
  Real Random() override;
  Real PDF(Real X) override;
  Real CDF(Real X) override;
  TailShape Tails() const override {
    return TailShape::Of(TailEnd::At(0, TailEnd::Inf), TailEnd::Subexponential(1));
  }
  Real InverseCDF(Real P) override;
  Real ConditionalRawMoment(Real FromX, Real ToX, std::int16_t I) override;
  Real CenMoment(std::int16_t I) override;
  Real Mean() override;
  Real Variance() override;
  Real RelSkewness() override;
  Real Kurtosis() override;

  Real Mu = 0;
  Real Sigma = 0;

 protected:
  LogNormalShape();
  // The log-normal's own check, then parameters and bounds.
  void SetShape(Real NewMu, Real NewSigma);

 private:
  // Phi((ln x - Shift)/Sigma), 0 for x <= 0.
  Real PhiOfLn(Real X, Real Shift) const;
};

class LogNormalRV : public LogNormalShape<LogNormalRV> {
 public:
  static constexpr std::string_view FamilyName = "LogNormal";
  static constexpr std::string_view ParmNames = "Mu,Sigma";
  static constexpr std::string_view RegistryCodes = "RRUUU";
  static constexpr std::string_view CountMessage = "LogNormal distribution requires 2 parameters.";

  void Init(Real NewMu, Real NewSigma);
  ParmVector Parms() const { return {Mu, Sigma}; }
  TransformVector Transforms() const { return {Unrestricted(), GreaterThan(0)}; }
};

class LogNormalMSRV : public LogNormalShape<LogNormalMSRV> {
 public:
  static constexpr std::string_view FamilyName = "LogNormalMS";
  static constexpr std::string_view ParmNames = "PostMu,PostSigma";
  static constexpr std::string_view RegistryCodes = "RRUUU";
  static constexpr std::string_view CountMessage =
      "LogNormalMS distribution requires 2 parameters.";

  void Init(Real NewPostMu, Real NewPostSigma);
  ParmVector Parms() const { return {PostMu, PostSigma}; }
  TransformVector Transforms() const { return {GreaterThan(0), GreaterThan(0)}; }

  Real PostMu = 0;
  Real PostSigma = 0;
};

void LogNormalCF(std::unique_ptr<GenericRV>& RV);
void LogNormalDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC);
void LogNormalMSCF(std::unique_ptr<GenericRV>& RV);
void LogNormalMSDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC);
// Registers LogNormal and LogNormalMS.
void StartUpLogNormal();

}  // namespace VCatalogue
