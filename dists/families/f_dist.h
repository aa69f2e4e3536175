#pragma once
// F(dfNumer, dfDenom): Fisher's F distribution with real degrees of
// freedom d1 > 0 and d2 > 0. It owns a Beta(d1/2, d2/2), whose variable b
// gives F = (b d2/d1)/(1 - b).
//
// Algorithms and their accuracy:
//  - CDF: 1 - I_{d2/(d1 x + d2)}(d2/2, d1/2) by the incomplete beta ratio
//    BetaI (1e-6; by its continued fraction, in time growing as the square
//    root of the degrees of freedom, above 2000 of them).
//  - PDF from log-gammas (Lanczos, about 1e-10).
//  - InverseCDF: the Illinois rule on ln x of the CDF, to 1e-12 relative (not
//    through the beta's quantile, whose absolute precision of 1e-8 loses
//    1 - b when dfNumer is large and b crowds against 1).
//  - Random: the transform of the beta's random deviate (Cheng's BA).
//  - Mean, variance and raw moments in closed form where they exist; the
//    mean (d2 <= 2), the variance (d2 <= 4) and a raw moment of order
//    i >= d2/2 do not exist: they are reported and Unknown (an integral
//    over the cut support would be a finite, wrong number).
// The support is cut at the quantiles 1e-6 and 1 - 1e-6, found when first
// read after a change of the degrees of freedom (GenericRV::BoundsStale):
// about 15 incomplete beta ratios each, where a search's criteria ask for
// the CDF at a few levels, none of which needs them unless it lies within
// ten times that tail of 0 or 1.

#include <cstdint>
#include <memory>
#include <string_view>

#include "dists/families/beta.h"
#include "dists/bracketed_zero.h"
#include "dists/catalogue.h"
#include "dists/generic_rv.h"
#include "units/parse.h"

namespace VCatalogue {

class FRV : public CatalogueRV<FRV, 2> {
 public:
  static constexpr std::string_view FamilyName = "F";
  static constexpr std::string_view ParmNames = "dfNumer,dfDenom";
  static constexpr std::string_view RegistryCodes = "IIUUU";
  static constexpr std::string_view CountMessage = "F distribution requires 2 parameters.";

  // A CDF within this many times the bounds' tail probability of 0 or 1 is
  // compared with the bounds: the quantile search and the CDF take their
  // tails from different incomplete beta ratios (each to 1e-6 relative).
  static constexpr Real BoundCheckFactor = 10;

  FRV();
  void Init(Real NewDFNum, Real NewDFDenom);

  ParmVector Parms() const { return {DFNum, DFDenom}; }
  TransformVector Transforms() const { return {GreaterThan(1), GreaterThan(1)}; }

  Real Random() override;
  Real PDF(Real X) override;
  Real CDF(Real X) override;
  TailShape Tails() const override {
    return TailShape::Of(TailEnd::At(0, DFNum / 2), TailEnd::Power(1, DFDenom / 2));
  }
  Real InverseCDF(Real P) override;
  Real Mean() override;
  Real Variance() override;
  Real RawMoment(std::int16_t I) override;

  Real DFNum = 0;
  Real DFDenom = 0;
  Real RDF1 = 0;
  Real RDF2 = 0;
  Real LnDF1 = 0;
  Real LnDF2 = 0;
  BetaRV BetaGenerator;

  // BetaGenerator, made for the present degrees of freedom.
  BetaRV& ReadyBetaGenerator();

 private:
  bool BetaGeneratorReady = false;

  // The F value of the beta variable B.
  Real FromBeta(Real B) const;

 protected:
  void FindStaleBounds() override;
};

void FCF(std::unique_ptr<GenericRV>& RV);
void FDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC);

// Module start-up: registration.
void StartUpF();

}  // namespace VCatalogue
