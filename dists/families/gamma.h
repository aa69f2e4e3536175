#pragma once
// The gamma family.
//   Gamma(NExponentials, Rate): the sum of N (a whole number) exponential
//     stages, the Erlang distribution;
//   RNGamma(RealNExponentials, Rate): the gamma distribution with any shape
//     N > 0;
//   RNGammaMS(Mu, Sigma): the same by its mean and standard deviation.
// Rates of Gamma and RNGamma are read per UseExpRate (as means while it is
// off). Gamma's CDF is the Poisson sum 1 - sum_{r<N} e^(-Rx)(Rx)^r/r!, its
// terms formed in logarithms so that no power or factorial overflows (a
// relative error of about N times 1e-19); its density, MGF, raw moments (the
// logarithms of integers from the shared table) and conditional raw moments
// in closed form; Random sums N exponential deviates. RNGamma's CDF is the
// regularized incomplete gamma ratio by AS 32 (Bhattacharjee 1970,
// accuracy 1e-7); Random by Best's (1978) rejection method for N > 1 and by
// rejection from a Weibull envelope for N < 1. Densities use the
// six-term Lanczos log-gamma (relative error about 2e-10). Central moments
// up to the fourth from the cumulants (k-1)! N/Rate^k of both. The supports
// start at 0 and end where the CDF reaches 1 (RNGamma's upper bound is
// widened until it does, see bound_widening.h).

#include <cstdint>
#include <memory>
#include <string_view>

#include "dists/catalogue.h"
#include "units/parse.h"

namespace VCatalogue {

class GammaRV : public CatalogueRV<GammaRV, 2> {
 public:
  static constexpr std::string_view FamilyName = "Gamma";
  static constexpr std::string_view ParmNames = "NExponentials,Rate";
  static constexpr std::string_view RegistryCodes = "IRUUU";
  static constexpr std::string_view CountMessage = "Gamma distribution requires 2 parameters.";

  GammaRV();
  void Init(std::int16_t NewN, Real NewRate);
  // From text or a search: N rounded to the nearest whole number (held in
  // the 16-bit range).
  void Init(Real NewN, Real NewRate);
  ParmVector Parms() const;
  TransformVector Transforms() const { return {AsInteger(GreaterThan(1)), GreaterThan(0)}; }

  Real Random() override;
  Real PDF(Real X) override;
  Real CDF(Real X) override;
  TailShape Tails() const override {
    return TailShape::Of(TailEnd::At(0, N), TailEnd::Exponential(1, Rate));
  }
  Real MGF(Real Theta) override;
  Real RawMoment(std::int16_t I) override;
  Real ConditionalRawMoment(Real FromX, Real ToX, std::int16_t I) override;
  Real CenMoment(std::int16_t I) override;
  Real Mean() override;
  Real Variance() override;
  Real RelSkewness() override;
  Real Kurtosis() override;

  std::int16_t N = 0;
  Real Rate = 0;
  Real LnGammaOfN = 0;
};

// The Erlang CDF 1 - sum_{r<N} e^(-Rx)(Rx)^r/r! at any X >= 0 (no bounds).
Real ErlangCDF(std::int32_t N, Real Rate, Real X);

template <class Family>
class RNGammaShape : public CatalogueRV<Family, 2> {
 public:
  Real Random() override;
  Real PDF(Real X) override;
  Real CDF(Real X) override;
  TailShape Tails() const override {
    return TailShape::Of(TailEnd::At(0, N), TailEnd::Exponential(1, Rate));
  }
  Real CenMoment(std::int16_t I) override;
  Real Mean() override;
  Real Variance() override;

  // Shape and rate as they are, whatever UseExpRate says (for families
  // computed through a gamma, such as GenErr).
  void InitShapeRate(Real NewN, Real NewRate);

  Real N = 0;
  Real Rate = 0;
  Real LnGammaOfN = 0;

 protected:
  RNGammaShape();

 private:
  Real RandomUnitRate() const;
};

class RNGammaRV : public RNGammaShape<RNGammaRV> {
 public:
  static constexpr std::string_view FamilyName = "RNGamma";
  static constexpr std::string_view ParmNames = "RealNExponentials,Rate";
  static constexpr std::string_view RegistryCodes = "RRUUU";
  static constexpr std::string_view CountMessage = "RNGamma distribution requires 2 parameters.";

  void Init(Real NewN, Real NewRate);
  ParmVector Parms() const;
  TransformVector Transforms() const { return {GreaterThan(0), GreaterThan(0)}; }
};

class RNGammaMSRV : public RNGammaShape<RNGammaMSRV> {
 public:
  static constexpr std::string_view FamilyName = "RNGammaMS";
  static constexpr std::string_view ParmNames = "Mu,Sigma";
  static constexpr std::string_view RegistryCodes = "RRUUU";
  static constexpr std::string_view CountMessage = "RNGammaMS distribution requires 2 parameters.";

  void Init(Real NewMu, Real NewSigma);
  ParmVector Parms() const { return {HoldMu, HoldSigma}; }
  TransformVector Transforms() const { return {GreaterThan(0), GreaterThan(0)}; }

  Real HoldMu = 0;
  Real HoldSigma = 0;
};

void GammaCF(std::unique_ptr<GenericRV>& RV);
void GammaDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC);
void RNGammaCF(std::unique_ptr<GenericRV>& RV);
void RNGammaDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC);
void RNGammaMSCF(std::unique_ptr<GenericRV>& RV);
void RNGammaMSDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC);
void StartUpGamma();
void StartUpRNGamma();
void StartUpRNGammaMS();

}  // namespace VCatalogue
