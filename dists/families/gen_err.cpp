// GenErr(Mu, Scale, Shape): generalized error distribution; see gen_err.h
// for the algorithms and their accuracy.

#include "dists/families/gen_err.h"

#include <algorithm>
#include <cmath>

#include "units/floats.h"
#include "units/misc_fns.h"

namespace VCatalogue {

namespace {

// The point G of the standard gamma with shape N (ln Gamma(N) given) whose
// upper tail holds Tail, by Newton steps on ln Q(G) = ln Tail (Q the upper
// tail, whose log is nearly linear out there, so that a few steps from its
// asymptotic start settle). It settles to 1e-6 of G, well within what the
// incomplete gamma's accuracy (1e-7 relative in the tail) can tell apart.
// False if the steps do not settle.
bool GammaUpperTailPoint(Real N, Real LnGammaOfN, Real Tail, Real& G) {
  constexpr int MaxSteps = 30;
  const Real LnTail = std::log(Tail);
  G = std::max(N, -LnTail + (N - 1) * std::log(-LnTail) - LnGammaOfN);
  for (int Step = 0; Step < MaxSteps; ++Step) {
    const Real Upper = 1 - vmiscfns::GammaIntegral(G, N, LnGammaOfN);
    const Real Density = std::exp((N - 1) * std::log(G) - G - LnGammaOfN);
    if (!(Upper > 0) || !(Density > 0)) return false;
    Real Next = G + (std::log(Upper) - LnTail) * Upper / Density;
    if (!(Next > 0)) Next = G / 2;
    const bool Settled = std::fabs(Next - G) <= 1e-6L * G;
    G = Next;
    if (Settled) return true;
  }
  return false;
}

}  // namespace

GenErrRV::GenErrRV() {
  SetPrecisions(1e-8L);
  MyStartStepSize = 0.1L;
  MyMinStepSize = 1e-8L;
  MyMaxSearches = 20000;
  MyNearlyZero = 1e-9L;
  // The quantile maps the gamma's by a power 1/Shape, which magnifies an
  // absolute error of its bisection near 0 (by 1000 at Shape 8), so the
  // gamma is bisected to 1e-14 rather than 1e-8.
  PGamma.InversePrecisX = 1e-14L;
  ConstructFamily("RRR", {VGenRV::PDFFn, VGenRV::CDFFn, VGenRV::InverseCDFFn, VGenRV::MeanFn,
                          VGenRV::VarianceFn, VGenRV::RawSkewnessFn, VGenRV::KurtosisFn,
                          VGenRV::CenMomentFn, VGenRV::MedianFn});
}

void GenErrRV::Init(Real NewMu, Real NewScale, Real NewShape) {
  BeginInit();
  if (NewScale <= 0) {
    Reject("Tried to initialize GenErr distrib. with Scale <= 0");
    return;
  }
  if (NewShape <= 0) {
    Reject("Tried to initialize GenErr distrib. with Shape <= 0");
    return;
  }
  const Real InvShape = 1 / NewShape;
  const Real Norm =
      vmiscfns::GammaFn(InvShape + 1) * std::pow(2.0L, InvShape + 1) * std::pow(NewScale, InvShape);
  // An infinite constant would make the density 0 everywhere.
  if (Norm == 0 || !std::isfinite(Norm)) {
    Reject(
        "Tried to initialize GenErr distrib. with parameters producing infinite value of "
        "Constan.");
    return;
  }
  Mu = NewMu;
  Scale = NewScale;
  Shape = NewShape;
  TwoScale = 2 * Scale;
  TwoScaleShape = Shape * TwoScale;
  C = 2 / Shape;
  Constan = 1 / Norm;
  PGamma.InitShapeRate(InvShape, Shape);
  // The quantile MyNearlyZero without the generic bisection (about 50
  // incomplete gammas at every search step, two thirds of a fit). Only the
  // distribution function reads the bounds, and there the criteria clamp
  // anything below 1e-6 alike, so where exactly in the tail they fall does
  // not move a fit.
  Real G = 0;
  if (GammaUpperTailPoint(PGamma.N, PGamma.LnGammaOfN, 2 * MyNearlyZero, G)) {
    LowerBound = Mu - std::pow(G / PGamma.Rate * TwoScaleShape, 1 / Shape);
  } else {
    LowerBound = InverseCDF(MyNearlyZero);
  }
  UpperBound = 2 * Mu - LowerBound;
  FinishInit();
}

Real GenErrRV::PDF(Real X) {
  if (X < LowerBound || X > UpperBound) return 0;
  return Constan * std::exp(-vmiscfns::PowerOfPositive(std::fabs(X - Mu), Shape) / TwoScale);
}

Real GenErrRV::CDF(Real X) {
  if (X <= LowerBound) return 0;
  if (X >= UpperBound) return 1;
  const Real Z = X - Mu;
  const Real G = PGamma.CDF(vmiscfns::PowerOfPositive(std::fabs(Z), Shape) / TwoScaleShape) / 2;
  return Z >= 0 ? 0.5L + G : 0.5L - G;
}

Real GenErrRV::InverseCDF(Real P) {
  const bool Top = P >= 0.5L;
  const Real Q = 2 * std::fabs(P - 0.5L);
  const Real W = PGamma.InverseCDF(Q) * TwoScaleShape;
  const Real D = std::pow(W, 1 / Shape);
  return Top ? Mu + D : Mu - D;
}

// Odd orders 0 by symmetry; even ones E|X - Mu|^I = (2 Scale)^(I/Shape)
// G((I + 1)/Shape)/G(1/Shape), exact where the description integrates.
Real GenErrRV::CenMoment(std::int16_t I) {
  if (I % 2 != 0) return 0;
  if (I < 0) return GenericRV::CenMoment(I);
  return std::pow(TwoScale, I / Shape) *
         std::exp(vmiscfns::LnGammaFn((I + 1) / Shape) - vmiscfns::LnGammaFn(1 / Shape));
}

Real GenErrRV::Median() {
  return Mu;
}
Real GenErrRV::Mean() {
  return Mu;
}

Real GenErrRV::Variance() {
  return CenMoment(2);
}

Real GenErrRV::RawSkewness() {
  return 0;
}

Real GenErrRV::Kurtosis() {
  return std::exp(vmiscfns::LnGammaFn(5 / Shape) + vmiscfns::LnGammaFn(1 / Shape) -
                  2 * vmiscfns::LnGammaFn(3 / Shape));
}

// A display range: out from Mu in steps of 10 % until the density is a
// hundredth of its peak.
void GenErrRV::SetBounds(Real& BotVal, Real& TopVal) {
  const Real M = PDF(Mu) / 100;
  Real H = Scale;
  while (PDF(Mu - H) > M) H *= 1.1L;
  BotVal = Mu - H;
  TopVal = Mu + H;
}

void GenErrCF(std::unique_ptr<GenericRV>& RV) {
  CatalogueCF<GenErrRV>(RV);
}
void GenErrDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC) {
  CatalogueDF<GenErrRV>(RV, PC);
}
void StartUpGenErr() {
  RegisterFamily<GenErrRV>(GenErrDF, GenErrCF);
}

}  // namespace VCatalogue
