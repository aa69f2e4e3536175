// Wald(Mu, Sigma, A) and Wald2(Mu, A): the inverse Gaussian distribution as
// a first-passage time; see wald.h for the algorithms and their accuracy.

#include "dists/families/wald.h"

#include <cmath>
#include <limits>

#include "dists/bound_widening.h"
#include "dists/bracketed_zero.h"
#include "dists/cumulants.h"
#include "dists/families/normal.h"
#include "dists/families/uniform.h"
#include "units/floats.h"
#include "units/misc_fns.h"

namespace VCatalogue {

namespace {

// Above this value of (x Mu + A)/s the second term takes its tail form.
constexpr Real TailFormFrom = 5.5L;

}  // namespace

template <class Family, std::size_t N>
WaldShape<Family, N>::WaldShape() {
  this->ConstructFamily(N == 3 ? "RFR" : "RR",
                        {VGenRV::MeanFn, VGenRV::VarianceFn, VGenRV::RandomFn, VGenRV::PDFFn,
                         VGenRV::CDFFn, VGenRV::CenMomentFn});
}

template <class Family, std::size_t N>
void WaldShape<Family, N>::SetShape(Real NewMu, Real NewSigma, Real NewA) {
  if (NewMu <= 0 || NewSigma <= 0 || NewA <= 0) {
    this->Reject("Trying to initialize Wald distrib. with negative/zero parameter.");
    return;
  }
  SetParameters(NewMu, NewSigma, NewA);
  this->LowerBound = LowerTailPoint(VFloats::VeryNearlyZero);
  const bool Reached = FindUpperBound();
  this->FinishInit();
  if (!Reached) VDisplay::UCDResult = VDisplay::PrecisionProblem;
}

// The CDF is Phi((x Mu - A)/s) plus a positive term, and the normal's Phi is
// exactly 1 from NormalTailCut on (below it 1 minus a tail that outweighs
// the positive term), so the CDF first reaches 1 where (x Mu - A)/s is
// NormalTailCut: a quadratic in sqrt x. A bisection for CDF = 1 closed in on
// that same point to InversePrecisX in some 20 steps at every change of the
// parameters. Should the CDF not be 1 there after all, the support is
// searched as a generic one: doubling from the mean plus ten standard
// deviations until the CDF is 1 (a fixed multiple of the mean cuts a
// visible tail when A Mu/Sigma^2 is small), then bisection.
template <class Family, std::size_t N>
bool WaldShape<Family, N>::FindUpperBound() {
  const Real Root =
      (NormalTailCut * Sigma + std::sqrt(NormalTailCut * NormalTailCut * SigmaSqr + 4 * Mu * A)) /
      (2 * Mu);
  Real X = Root * Root;
  constexpr int MaxNudges = 8;
  for (int K = 0; K < MaxNudges && CDFWithinSupport(X) < 1; ++K) {
    X *= 1 + 8 * std::numeric_limits<Real>::epsilon();
  }
  if (std::isfinite(X) && CDFWithinSupport(X) >= 1) {
    this->UpperBound = X;
    return true;
  }
  this->UpperBound = A / Mu + 10 * std::sqrt(SigmaSqr * A / (Mu * Mu * Mu));
  const bool Reached = WidenBound(
      this->UpperBound, [](Real B) { return 2 * B; },
      [this](Real B) { return CDFWithinSupport(B); }, WidenTarget::CDFOne, false,
      Family::FamilyName);
  this->UpperBound = GenericRV::InverseCDF(VFloats::VeryNearlyOne);
  return Reached;
}

// Where the CDF is Tiny, within InversePrecisX like the bisection of a
// generic quantile but in a few steps: the log CDF of the far lower tail is
// about -(A - Mu x)^2/(2 Sigma^2 x), nearly linear in 1/x, so the root of
// that quadratic starts close, a factor of two either way brackets the
// point, and the Illinois rule on the log CDF closes in superlinearly.
template <class Family, std::size_t N>
Real WaldShape<Family, N>::LowerTailPoint(Real Tiny) {
  const Real LnTiny = std::log(Tiny);
  const auto G = [this, LnTiny](Real X) {
    return std::log(std::fmax(CDFWithinSupport(X), VFloats::SmallestPos)) - LnTiny;
  };
  // The smaller root of (A - Mu x)^2 = -2 ln(Tiny) Sigma^2 x, in the form
  // that keeps its digits when Mu is small.
  const Real B = 2 * A * Mu - LnTiny * TwoSigmaSqr;
  const Real Start = 2 * A * A / (B + std::sqrt(B * B - 4 * Mu * Mu * A * A));
  BracketEnd Below{Start, G(Start)};
  BracketEnd Above = Below;
  constexpr int MaxHalvings = 200;
  if (!StepToBracket(
          G, Below, Above, [](Real X) { return X / 2; }, [](Real X) { return 2 * X; },
          [](Real) { return true; }, MaxHalvings)) {
    return GenericRV::InverseCDF(Tiny);
  }
  return BracketedZero(G, Below, Above, this->InversePrecisX);
}

template <class Family, std::size_t N>
void WaldShape<Family, N>::SetParameters(Real NewMu, Real NewSigma, Real NewA) {
  Mu = NewMu;
  Sigma = NewSigma;
  A = NewA;
  SigmaSqr = Sigma * Sigma;
  TwoSigmaSqr = 2 * SigmaSqr;
  const Real E = 2 * A * Mu / SigmaSqr;
  ExpTermOK = E <= VFloats::MaxExp;
  ExpTerm = ExpTermOK ? std::exp(E) : E;
}

template <class Family, std::size_t N>
Real WaldShape<Family, N>::Mean() {
  return A / Mu;
}

template <class Family, std::size_t N>
Real WaldShape<Family, N>::Variance() {
  return SigmaSqr * A / (Mu * Mu * Mu);
}

// The inverse Gaussian's cumulants with mean m = A/Mu and shape
// L = A^2/Sigma^2: m^3/L, 3 m^5/L^2 and 15 m^7/L^3 (Johnson, Kotz and
// Balakrishnan, vol. 1, 2nd ed., 15.4).
template <class Family, std::size_t N>
Real WaldShape<Family, N>::CenMoment(std::int16_t I) {
  if (I < 0 || I > 4) return GenericRV::CenMoment(I);
  const Real M = A / Mu;
  const Real MOverL = M * SigmaSqr / (A * A);
  const Real K2 = M * M * MOverL;
  return CentralFromCumulants(I, K2, 3 * K2 * M * MOverL, 15 * K2 * (M * MOverL) * (M * MOverL));
}

template <class Family, std::size_t N>
Real WaldShape<Family, N>::Random() {
  const Real K = A / Mu;
  const Real B = Mu * A / SigmaSqr;
  const Real Z = Standard_Normal->Random();
  const Real Y = Z * Z;
  const Real R = Standard_Uniform->Random();
  Real W = 1 + (Y - std::sqrt(Y * Y + 4 * B * Y)) / (2 * B);
  if (R > 1 / (W + 1)) W = 1 / W;
  return W * K;
}

template <class Family, std::size_t N>
Real WaldShape<Family, N>::PDF(Real X) {
  if (X > this->UpperBound || X < this->LowerBound) return 0;
  const Real Dev = A - Mu * X;
  return (A / Sigma) / std::sqrt(VFloats::TwoPi * X * X * X) *
         std::exp(-Dev * Dev / (X * TwoSigmaSqr));
}

template <class Family, std::size_t N>
Real WaldShape<Family, N>::CDF(Real X) {
  if (X >= this->UpperBound) return 1;
  if (X <= this->LowerBound) return 0;
  return CDFWithinSupport(X);
}

template <class Family, std::size_t N>
Real WaldShape<Family, N>::CDFWithinSupport(Real X) const {
  const Real M = X * Mu;
  const Real S = std::sqrt(X) * Sigma;
  const Real N1 = Standard_Normal->CDF((M - A) / S);
  const Real U = (M + A) / S;
  if (U > TailFormFrom) {
    // e^(2 A Mu/Sigma^2) Phi(-U) = phi((M - A)/S) times the Mills ratio of
    // U: no overflow, and exact where a first-order tail form was off by up
    // to 1e-5.
    const Real Dev = (M - A) / S;
    return N1 + std::exp(-Dev * Dev / 2) / VFloats::Sqrt2Pi * NormalMillsRatio(U);
  }
  const Real N2 = Standard_Normal->CDF(-U);
  return ExpTermOK ? N1 + N2 * ExpTerm : N1 + vmiscfns::KivAExp(N2, ExpTerm);
}

template class WaldShape<WaldRV, 3>;
template class WaldShape<Wald2RV, 2>;

void WaldRV::Init(Real NewMu, Real NewSigma, Real NewA) {
  BeginInit();
  SetShape(NewMu, NewSigma, NewA);
}

void Wald2RV::Init(Real NewMu, Real NewA) {
  BeginInit();
  if (NewMu <= 0 || NewA <= 0) {
    Reject("Trying to initialize Wald2 distrib. with negative/zero parameter.");
    return;
  }
  SetShape(NewMu, 1, NewA);
}

void WaldCF(std::unique_ptr<GenericRV>& RV) {
  CatalogueCF<WaldRV>(RV);
}
void WaldDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC) {
  CatalogueDF<WaldRV>(RV, PC);
}
void Wald2CF(std::unique_ptr<GenericRV>& RV) {
  CatalogueCF<Wald2RV>(RV);
}
void Wald2DF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC) {
  CatalogueDF<Wald2RV>(RV, PC);
}

void StartUpWald() {
  RegisterFamily<WaldRV>(WaldDF, WaldCF);
}
void StartUpWald2() {
  RegisterFamily<Wald2RV>(Wald2DF, Wald2CF);
}

}  // namespace VCatalogue
