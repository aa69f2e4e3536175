#pragma once
// Normal(Mu, Sigma): the normal distribution with mean Mu and standard
// deviation Sigma > 0, the program's default distribution. Its support is
// cut to Mu -/+ ZExtreme standard deviations (20 by default).
//
// Algorithms and their accuracy:
//  - CDF: Hill's algorithm AS 66 (Applied Statistics 22, 1973) for the upper
//    tail Q(|z|), about 1e-9 absolute in the double version; exactly 0 or 1
//    beyond 7 standard deviations.
//  - InverseCDF: the rational approximation of Abramowitz and Stegun 26.2.23,
//    absolute error below 4.5e-4 in z. It is used as is, not refined.
//  - Random: Marsaglia's polar method with an explicit random sign per
//    coordinate (four uniforms per attempt: sign, magnitude, sign, magnitude),
//    keeping only the second coordinate.
//  - PDF, MGF and the moments in closed form; other raw and central moments
//    by the generic numerical integrals.

#include <cstdint>
#include <memory>
#include <string_view>

#include "dists/catalogue.h"
#include "dists/generic_rv.h"
#include "units/parse.h"

namespace VCatalogue {

// Half-width of the normal's legal range in standard deviations; copied into
// each NormalRV when it is constructed.
extern Real ZExtreme;

class NormalRV : public CatalogueRV<NormalRV, 2> {
 public:
  static constexpr std::string_view FamilyName = "Normal";
  static constexpr std::string_view ParmNames = "Mu,Sigma";
  static constexpr std::string_view RegistryCodes = "RRUUU";
  static constexpr std::string_view CountMessage = "Normal distribution requires 2 parameters.";

  NormalRV();
  void Init(Real NewMu, Real NewSigma);

  ParmVector Parms() const { return {Mu, Sigma}; }
  TransformVector Transforms() const { return {Unrestricted(), GreaterThan(0)}; }

  Real Random() override;
  Real PDF(Real X) override;
  Real CDF(Real X) override;
  TailShape Tails() const override { return TailShape::Of(TailEnd::Light(-1), TailEnd::Light(1)); }
  Real MGF(Real Theta) override;
  Real InverseCDF(Real P) override;
  Real RawMoment(std::int16_t I) override;
  Real CenMoment(std::int16_t I) override;
  Real Mean() override;
  Real Variance() override;
  Real RawSkewness() override;
  Real Kurtosis() override;

  Real Mu = 0;
  Real Sigma = 0;
  Real MyZExtreme = 0;
};

// Beyond this t AS 66 takes the tail as 0, so that Phi is exactly 1 there.
inline constexpr Real NormalTailCut = 7;
// Upper-tail standard normal integral Q(t) = 1 - Phi(t), t >= 0, by AS 66.
Real NormalUpperTail(Real T);
// The Abramowitz and Stegun 26.2.23 approximation A(q) for 0 < q <= 0.5:
// the z with upper-tail probability q.
Real NormalTailQuantile(Real Q);

// Phi(Z) from the complementary error function of the standard library:
// accurate to a few units in the last place of an extended value over the
// whole range, the far lower tail included (where NormalUpperTail is 0).
Real PreciseNormalCDF(Real Z);
// The Mills ratio Q(U)/phi(U) for U >= 5, by 40 terms of Laplace's continued
// fraction 1/(U + 1/(U + 2/(U + 3/(U + ...)))): relative error below 1e-22.
Real NormalMillsRatio(Real U);

// The shared Normal(0,1), created by StartUpNormal; never freed.
extern NormalRV* Standard_Normal;

void NormalCF(std::unique_ptr<GenericRV>& RV);
void NormalDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC);

// Module start-up: ZExtreme := 20, registration, Standard_Normal.
void StartUpNormal();

}  // namespace VCatalogue
