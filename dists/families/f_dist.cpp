// F(dfNumer, dfDenom); see f_dist.h for the algorithms and their accuracy.

#include "dists/families/f_dist.h"

#include <cmath>

#include "units/dat2str.h"
#include "units/display.h"
#include "units/floats.h"
#include "units/misc_fns.h"

namespace VCatalogue {

FRV::FRV() {
  SetPrecisions(1e-8L);
  IntMinSteps = 4;
  MyStartStepSize = 0.1L;
  MyMinStepSize = 1e-7L;
  MyMaxSearches = 10000;
  MyNearlyZero = 1e-6L;
  MyNearlyOne = 1 - MyNearlyZero;
  ConstructFamily("RR", {VGenRV::RandomFn, VGenRV::PDFFn, VGenRV::CDFFn, VGenRV::InverseCDFFn,
                         VGenRV::MeanFn, VGenRV::VarianceFn, VGenRV::RawMomentFn});
}

void FRV::Init(Real NewDFNum, Real NewDFDenom) {
  // A search that moves only a holder's other parameters (the location and
  // scale of a transformed t) re-initializes the F with the same degrees of
  // freedom at every step: its bounds, two quantile searches of the beta,
  // are then kept.
  const bool Unchanged = Initialized && NewDFNum == DFNum && NewDFDenom == DFDenom;
  BeginInit();
  if (Unchanged) {
    FinishInit();
    return;
  }
  if (NewDFNum <= 0 || NewDFDenom <= 0) {
    Reject("Non-positive degrees of freedom in F distribution: " +
           UDat2Str::RealToStrWidDP(NewDFNum, 10, 2) + " " +
           UDat2Str::RealToStrWidDP(NewDFDenom, 10, 2));
    return;
  }
  DFNum = RDF1 = NewDFNum;
  DFDenom = RDF2 = NewDFDenom;
  LnDF1 = std::log(RDF1);
  LnDF2 = std::log(RDF2);
  BetaGeneratorReady = false;
  BoundsStale();
  FinishInit();
}

void FRV::FindStaleBounds() {
  LowerBound = InverseCDF(MyNearlyZero);
  UpperBound = InverseCDF(MyNearlyOne);
}

Real FRV::FromBeta(Real B) const {
  // The beta's support ends below 1; a value of 1 itself would be an
  // infinite F, which stands here as the largest bound of the library.
  if (B >= 1) return VFloats::LargePositive;
  return (B * RDF2 / RDF1) / (1 - B);
}

// The beta is made when first drawn from: a fit never draws, and making it
// (with its bounds) took a sixth of every F fit.
BetaRV& FRV::ReadyBetaGenerator() {
  if (!BetaGeneratorReady) {
    BetaGenerator.Init(RDF1 / 2, RDF2 / 2);
    BetaGeneratorReady = true;
  }
  return BetaGenerator;
}

Real FRV::Random() {
  return FromBeta(ReadyBetaGenerator().Random());
}

// 0 outside the bounds, but not at them: a density cut to 0 at the ends of
// the support is a jump at the ends of every moment integral, which then
// does not converge.
Real FRV::PDF(Real X) {
  if (X < LowerBound || X > UpperBound) return 0;
  using vmiscfns::LnGammaFn;
  const Real D1 = RDF1;
  const Real D2 = RDF2;
  return std::exp(LnGammaFn((D1 + D2) / 2) - LnGammaFn(D1 / 2) - LnGammaFn(D2 / 2) +
                  (D1 / 2) * LnDF1 + (D2 / 2) * LnDF2 + ((D1 - 2) / 2) * std::log(X) -
                  ((D1 + D2) / 2) * std::log(D1 * X + D2));
}

// The distribution function is 0 at and below the lower bound and 1 at and
// above the upper one. The bounds are the quantiles MyNearlyZero and
// MyNearlyOne, so a value farther than BoundCheckFactor times that tail
// from 0 and 1 lies between them without their being read (and found).
Real FRV::CDF(Real X) {
  if (X <= 0) return 0;
  const Real P = 1 - vmiscfns::BetaI(DFDenom / 2, DFNum / 2, DFDenom / (X * DFNum + DFDenom));
  const Real Margin = BoundCheckFactor * MyNearlyZero;
  if (P > Margin && P < 1 - Margin) return P;
  if (X <= LowerBound) return 0;
  if (X >= UpperBound) return 1;
  return P;
}

namespace {

// The quantile is found to this precision in ln x, after at most this
// many halvings or doublings of x to bracket it.
constexpr Real QuantileLnPrecision = 1e-12L;
constexpr int MaxQuantileSteps = 2000;

}  // namespace

// The Illinois rule on ln F of the F's own distribution function, free of
// its bounds (which this sets), from the bracket that doublings and
// halvings from 1 give. The transform of the beta's quantile cannot be
// used: with a large dfNumer the beta's mass lies within 1e-8 of 1, closer
// than its bisection's absolute precision, and 1 - B, on which F depends,
// would be lost (F(5.9e7, 1.03) came out with a lower bound of 1.7 where
// the distribution function is 0.3). The tails are taken from the
// incomplete beta whose argument is the smaller of x d1/(x d1 + d2) and
// d2/(x d1 + d2): the other lies within rounding of 1, and a huge degree
// of freedom magnifies that rounding in its complement (at d2 = 1e15, to a
// lower bound 0.4 % off). Above the median the upper tail is compared with
// 1 - P, so that a quantile near 1 keeps its precision.
Real FRV::InverseCDF(Real P) {
  if (!(P > 0 && P < 1)) return FromBeta(ReadyBetaGenerator().InverseCDF(P));
  const auto G = [this, P](Real LnX) {
    const Real Scaled = std::exp(LnX) * DFNum;
    Real Lower = 0;
    Real Upper = 0;
    if (Scaled < DFDenom) {
      Lower = vmiscfns::BetaI(DFNum / 2, DFDenom / 2, Scaled / (Scaled + DFDenom));
      Upper = 1 - Lower;
    } else {
      Upper = vmiscfns::BetaI(DFDenom / 2, DFNum / 2, DFDenom / (Scaled + DFDenom));
      Lower = 1 - Upper;
    }
    return P > 0.5L ? (1 - P) - Upper : Lower - P;
  };
  BracketEnd Below{0, G(0)};
  BracketEnd Above = Below;
  StepToBracket(
      G, Below, Above, [](Real LnX) { return LnX - VFloats::LnTwo; },
      [](Real LnX) { return LnX + VFloats::LnTwo; },
      [](Real LnX) {
        return LnX > VFloats::LnSmallestPos && std::exp(LnX) < VFloats::LargePositive;
      },
      MaxQuantileSteps);
  if (Below.G > 0) return std::exp(Below.X);
  if (Above.G < 0) return std::exp(Above.X);
  return std::exp(BracketedZero(G, Below, Above, QuantileLnPrecision));
}

Real FRV::Mean() {
  if (DFDenom > 2) return DFDenom / (DFDenom - 2);
  VDisplay::UCDProblem(VDisplay::NoSuchNumber, "Requested infinite mean of F distribution.");
  return VFloats::Unknown;
}

Real FRV::Variance() {
  if (DFDenom > 4) {
    return 2 * DFDenom * DFDenom * (DFDenom + DFNum - 2) /
           ((DFDenom - 2) * (DFDenom - 2) * DFNum * (DFDenom - 4));
  }
  VDisplay::UCDProblem(VDisplay::NoSuchNumber, "Requested infinite variance of F distribution.");
  return VFloats::Unknown;
}

Real FRV::RawMoment(std::int16_t I) {
  if (I == 0) return 1;
  if (I == 1) return Mean();
  if (I < 0) return GenericRV::RawMoment(I);
  if (I >= DFDenom / 2) {
    VDisplay::UCDProblem(VDisplay::NoSuchNumber,
                         "Requested infinite raw moment of F distribution.");
    return VFloats::Unknown;
  }
  Real Moment = std::pow(DFDenom / DFNum, static_cast<Real>(I)) * DFNum;
  for (int J = 1; J <= I - 1; ++J) Moment *= DFNum + 2 * J;
  for (int J = 1; J <= I; ++J) Moment /= DFDenom - 2 * J;
  return Moment;
}

void FCF(std::unique_ptr<GenericRV>& RV) {
  CatalogueCF<FRV>(RV);
}

void FDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC) {
  CatalogueDF<FRV>(RV, PC);
}

void StartUpF() {
  RegisterFamily<FRV>(FDF, FCF);
}

}  // namespace VCatalogue
