#pragma once
// NoncentralF(dfnum, dfdenom, noncen): the noncentral F distribution with
// real degrees of freedom >= 1 and noncentrality >= 0 (the convention in
// which the numerator is a noncentral chi-square with noncentrality noncen,
// mean dfnum + noncen). Below a noncentrality of 1e-10 it is the central F,
// which it owns.
//
// Algorithms and their accuracy:
//  - CDF: the Poisson-weighted sum of incomplete beta ratios (Abramowitz
//    and Stegun 26.6.20), from the central term downwards and upwards, the
//    neighbouring beta ratios by recurrence; a term below 1e-8 of the sum
//    ends a direction, and upwards also a sum below 1e-20. (Downwards that
//    rule ended the sum at once wherever the central term was below 1e-20,
//    although the terms below it carry the lower tail: NoncentralF(3,12,40)
//    had CDF(0.2) = 2e-25 for 2.3e-9.) The central ratio by BetaI (1e-6).
//    The upward sum is capped at MaxSeriesTerms terms, with a report.
//  - Mean and variance in closed form; Unknown, with a report, where they
//    do not exist (dfdenom <= 2, <= 4). Central moments up to the fourth
//    from the raw moments of X = (C/dfnum)/(D/dfdenom), C noncentral and D
//    central chi-square: E C^k from the cumulants 2^(r-1) (r-1)! (dfnum +
//    r Nonc), E D^-k = 1/prod_{j=1..k} (dfdenom - 2j) (Johnson, Kotz and
//    Balakrishnan, vol. 2, 2nd ed., 30.5); Unknown for dfdenom <= 2k.
//  - PDF (difference of the CDF), InverseCDF (bisection) and Random:
//    generic.
// The CDF is kept for up to 1 024 recent pairs of parameters and X.
// The upper bound is found by doubling until the CDF reaches 1 - 1e-6 or
// stops rising; a CDF that levels off below is reported (code OK) and the
// bound put where it stops rising. Both bound searches are capped. The
// bounds are then the quantiles 1e-6 and 1 - 1e-6 to 1e-9 relative, by the
// Illinois rule (bracketed_zero.h) on log X against the log of the tail
// probability, from the doublings' bracket (the lower one from the power
// law X^(dfnum/2) of the CDF near 0): about 20 evaluations of the series,
// where two bisections to 1e-5 took 70. They are found when first read
// after a change of parameters (GenericRV::BoundsStale), not by Init: the
// distribution function does not need them, and a search's criteria read
// only that, at a few points per parameter set.
//
// Search: the degrees of freedom move in (1, 5000), the noncentrality in
// (0, 2500); a starting value outside is reported and moved just inside.

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "dists/bracketed_zero.h"
#include "dists/catalogue.h"
#include "dists/families/f_dist.h"
#include "dists/generic_rv.h"
#include "dists/parm_set_memo.h"
#include "units/parse.h"

namespace VCatalogue {

class NoncentralFRV : public CatalogueRV<NoncentralFRV, 3> {
 public:
  static constexpr std::string_view FamilyName = "NoncentralF";
  static constexpr std::string_view ParmNames = "dfnum,dfdenom,noncen";
  static constexpr std::string_view RegistryCodes = "RRRUU";
  static constexpr std::string_view CountMessage =
      "NoncentralF distribution requires 3 parameters.";
  // Most terms of the upward sum of the CDF.
  static constexpr int MaxSeriesTerms = 100000;
  // Most steps of each search for the upper bound.
  static constexpr int MaxBoundSteps = 5000;

  NoncentralFRV();
  void Init(Real NewDFNum, Real NewDFDenom, Real NewNonc);

  ParmVector Parms() const { return {DFNum, DFDenom, PNonc}; }
  TransformVector Transforms() const {
    return {BoundedBy(1, DFSearchMax), BoundedBy(1, DFSearchMax), BoundedBy(0, NonCenMax)};
  }
  void ParmsToList(ParameterSet& PS) override;

  Real CDF(Real X) override;
  Real Mean() override;
  Real Variance() override;
  // Orders up to 4 in closed form; Unknown where dfdenom <= 2 I.
  Real CenMoment(std::int16_t I) override;

  Real DFNum = 0;
  Real DFDenom = 0;
  Real PNonc = 0;
  Real SqrtPNonc = 0;
  Real DFSearchMax = 0;
  Real NonCenMax = 0;
  Real Tolerance = 0;
  FRV CentralF;
  bool UseCentral = false;

 protected:
  void FindStaleBounds() override;

 private:
  void SetSeriesConstants();
  void SetNoncentralBounds();
  std::vector<BracketEnd> FindUpperBound();
  Real UpperQuantile(const std::vector<BracketEnd>& Doublings);
  Real LowerQuantile(const std::vector<BracketEnd>& Doublings);
  Real SeriesCDF(Real X);

  // Parts of the series set by Init: half the noncentrality, the index of
  // the central Poisson term and its weight, half the denominator's df, the
  // central beta's first parameter, and the log-gamma fronts of the first
  // downward and upward beta terms.
  Real XNonc = 0;
  Real ICent = 0;
  Real CentWt = 0;
  Real HalfDenom = 0;
  Real ACent = 0;
  Real LnGammaB = 0;
  Real LnDnFront = 0;
  Real LnUpFront = 0;
  // The bounds of the parameter sets met so far: a search run again from
  // the same start comes back to the points of its earlier runs.
  using BoundsMemo = BasicParmSetMemo<std::array<Real, 3>, 16384>;
  BoundsMemo Memo;
  // The distribution function at recent points: 4 in 10 of a fit's values
  // were made before. A table of 1 024 places keeps as many of them as one
  // of 16 384, whose look-ups miss the processor's caches (a fit took 20 %
  // longer with it).
  RecentCDFs<std::array<Real, 3>, 1024> KeptCDFs;
};

void NoncentralFCF(std::unique_ptr<GenericRV>& RV);
void NoncentralFDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC);

// Module start-up: registration.
void StartUpNoncentralF();

}  // namespace VCatalogue
