// ExWald, ExWaldMn, ExWaldMSM: Wald plus exponential; see ex_wald.h for the
// algorithms and their accuracy.

#include "dists/families/ex_wald.h"

#include <array>
#include <cmath>
#include <numbers>

#include "dists/cumulants.h"
#include "dists/families/exponential.h"
#include "dists/families/normal.h"
#include "units/floats.h"
#include "units/misc_fns.h"

namespace VCatalogue {

namespace {

constexpr Real Pi = std::numbers::pi_v<Real>;

// Re w(x + iy) by w(z) ~ i z sum WA_k/(z^2 - WB_k).
Real ReWRational(Real X, Real Y) {
  constexpr std::array<Real, 3> WA = {0.4613135L, 0.09999216L, 0.002883894L};
  constexpr std::array<Real, 3> WB = {0.1901635L, 1.7844927L, 5.5253437L};
  Real U = 0;
  Real V = 0;
  for (std::size_t K = 0; K < WA.size(); ++K) {
    const Real R = X * X - Y * Y - WB[K];
    const Real D = R * R + 4 * X * X * Y * Y;
    U += WA[K] * R / D;
    V -= 2 * WA[K] * X * Y / D;
  }
  return -X * V - Y * U;
}

// Re w(x + iy) from erf(p + iq), p = y, q = x, by the series of Abramowitz
// and Stegun 7.1.29. erfc(p) is taken from the standard library so that
// 1 - erf(p + iq) keeps its precision where erf(p) is close to 1.
constexpr int SeriesSteps = 20;

// e^(-n^2/4) for n = 0..SeriesSteps: the same for every call of the series.
const std::array<Real, SeriesSteps + 1>& SeriesGaussians() {
  static const std::array<Real, SeriesSteps + 1> Table = [] {
    std::array<Real, SeriesSteps + 1> T{};
    for (int N = 0; N <= SeriesSteps; ++N) T[N] = std::exp(-Real(N) * N / 4);
    return T;
  }();
  return Table;
}

Real ReWSeries(Real X, Real Y) {
  const Real P = Y;
  const Real Q = X;
  const Real EP = std::exp(-P * P);
  const Real F1 = 2 / Pi * EP;
  const Real C = std::cos(2 * P * Q);
  const Real S = std::sin(2 * P * Q);
  const auto& Gaussian = SeriesGaussians();
  // e^(-n (n +- 4q)/4) = e^(-n^2/4) e^(-+n q), with e^(n q) by products:
  // two exponentials a call instead of sixty.
  const Real EQ = std::exp(Q);
  Real ENQ = 1;
  Real SumF = 0;
  Real SumG = 0;
  for (int N = 1; N <= SeriesSteps; ++N) {
    ENQ *= EQ;
    const Real ZP = Gaussian[N] / ENQ;
    const Real ZN = Gaussian[N] * ENQ;
    const Real FFN = 2 * P * Gaussian[N] - (ZP + ZN) * P * C + N / 2.0L * (ZN - ZP) * S;
    const Real GGN = (ZP + ZN) * P * S + N / 2.0L * (ZN - ZP) * C;
    const Real Divisor = Real(N) * N + 4 * P * P;
    SumF += F1 * FFN / Divisor;
    SumG += F1 * GGN / Divisor;
  }
  const Real OneMinusU = std::erfc(P) - EP * (1 - C) / (2 * Pi * P) - SumF;
  const Real V = EP * S / (2 * Pi * P) + SumG;
  return std::exp(Y * Y - X * X) * (OneMinusU * std::cos(2 * X * Y) + V * std::sin(2 * X * Y));
}

// The Mills ratio (1 - Phi(T))/phi(T) for T >= 0, to extended precision:
// the continued fraction from 5 on, the library's erfc below.
Real MillsRatio(Real T) {
  if (T >= 5) return NormalMillsRatio(T);
  return PreciseNormalCDF(-T) * VFloats::Sqrt2Pi * std::exp(T * T / 2);
}

}  // namespace

Real ReW(Real X, Real Y) {
  if (X > 3.9L || Y > 3) return ReWRational(X, Y);
  return ReWSeries(X, Y);
}

template <class Family, std::size_t N>
ExWaldShape<Family, N>::ExWaldShape() {
  this->SetPrecisions(1e-8L);
  this->IntegralPrecisAbs *= 20;
  this->IntegralPrecisRel *= 20;
  this->IntMinSteps = 4;
  this->MyStartStepSize = 0.1L;
  this->MyMinStepSize = 1e-7L;
  this->MyMaxSearches = 10000;
  this->ConstructFamily(N == 4 ? "RFRR" : "RRR", {VGenRV::PDFFn, VGenRV::CDFFn, VGenRV::MeanFn,
                                                  VGenRV::VarianceFn, VGenRV::CenMomentFn});
}

template <class Family, std::size_t N>
void ExWaldShape<Family, N>::SetShape(Real NewMu, Real NewSigma, Real NewA, Real NewLambda) {
  if (NewMu <= 0 || NewSigma <= 0 || NewA <= 0 || NewLambda <= 0) {
    this->Reject("Trying to initialize ExWald distrib. with parameter <= 0.");
    return;
  }
  Mu = NewMu;
  Sigma = NewSigma;
  A = NewA;
  Lambda = NewLambda;
  SigmaSqr = Sigma * Sigma;
  WaldBasis.Init(Mu, Sigma, A);
  Discriminant = Mu * Mu - 2 * Lambda * SigmaSqr;
  SqrtDiscriminant = std::sqrt(std::fabs(Discriminant));
  // Only a positive discriminant uses the second Wald; at exactly 0 it would
  // be a Wald with drift 0, which does not exist, and the other branch gives
  // the same density there.
  // The second Wald is read only right of A/sqrt(D), far inside its
  // support (its lower tail there is at least 1/2): its bounds, two
  // quantile searches at every search step, are not needed.
  if (Discriminant > 0) WaldBasisH.SetParameters(SqrtDiscriminant, Sigma, A);
  this->LowerBound = (1 + VFloats::NearlyZero) *
                     (Standard_Exponential->LowerBound / Lambda + WaldBasis.LowerBound);
  this->UpperBound =
      (Standard_Exponential->UpperBound / Lambda + WaldBasis.UpperBound) * VFloats::NearlyOne;
  this->FinishInit();
}

template <class Family, std::size_t N>
Real ExWaldShape<Family, N>::PDF(Real X) {
  if (X < this->LowerBound || X > this->UpperBound) return 0;
  if (Discriminant > 0) {
    const Real S = std::sqrt(X) * Sigma;
    const Real Below = (SqrtDiscriminant * X - A) / S;
    if (Below <= 0) {
      // Left of A/sqrt(D) both terms of G are lower normal tails, which the
      // factor e^(-Lambda x + ...) magnifies (by e^28 at a fit to the beetle
      // data): the Wald's AS 66, 1e-9 absolute and 0 beyond 7 standard
      // deviations, made the CDF there 0.016 too high. With Mills ratios R
      // the exponents cancel exactly: e^(...) G(x) = e^(-h) (R(-z) +
      // R(u))/sqrt(2 pi), h = (A - x Mu)^2/(2 Sigma^2 x), z = (x sqrt D -
      // A)/(Sigma sqrt x), u = (x sqrt D + A)/(Sigma sqrt x). Right of it
      // the factor is at most 1.
      const Real Dev = A - X * Mu;
      const Real H = Dev * Dev / (2 * SigmaSqr * X);
      const Real Above = (SqrtDiscriminant * X + A) / S;
      return Lambda * std::exp(-H) / VFloats::Sqrt2Pi * (MillsRatio(-Below) + MillsRatio(Above));
    }
    const Real C = WaldBasisH.CDFWithinSupport(X);
    if (C == 0) return 0;
    const Real E = -Lambda * X + (Mu - SqrtDiscriminant) * A / SigmaSqr;
    return vmiscfns::KivAExp(Lambda * C, E);
  }
  const Real Dev = A - X * Mu;
  const Real H = Dev * Dev / (2 * SigmaSqr * X);
  const Real U = std::sqrt(X) * SqrtDiscriminant / (VFloats::SqrtTwo * Sigma);
  const Real V = A / (std::sqrt(2 * X) * Sigma);
  return ReW(U, V) * std::exp(-H) * Lambda;
}

template <class Family, std::size_t N>
Real ExWaldShape<Family, N>::CDF(Real X) {
  if (X <= this->LowerBound) return 0;
  if (X >= this->UpperBound) return 1;
  return WaldBasis.CDF(X) - PDF(X) / Lambda;
}

template <class Family, std::size_t N>
Real ExWaldShape<Family, N>::Mean() {
  return 1 / Lambda + WaldBasis.Mean();
}

template <class Family, std::size_t N>
Real ExWaldShape<Family, N>::Variance() {
  return Standard_Exponential->Variance() / (Lambda * Lambda) + WaldBasis.Variance();
}

// The cumulants of independent stages add: the Wald's (from its central
// moments) and the exponential's (k - 1)!/Lambda^k.
template <class Family, std::size_t N>
Real ExWaldShape<Family, N>::CenMoment(std::int16_t I) {
  if (I < 0 || I > 4) return GenericRV::CenMoment(I);
  const Real W2 = WaldBasis.CenMoment(2);
  const Real E2 = 1 / (Lambda * Lambda);
  return CentralFromCumulants(I, W2 + E2, WaldBasis.CenMoment(3) + 2 * E2 / Lambda,
                              WaldBasis.CenMoment(4) - 3 * W2 * W2 + 6 * E2 * E2);
}

template <class Family, std::size_t N>
Real ExWaldShape<Family, N>::Random() {
  const Real Stage = Standard_Exponential->Random() / Lambda;
  return Stage + WaldBasis.Random();
}

template class ExWaldShape<ExWaldRV, 4>;
template class ExWaldShape<ExWaldMnRV, 4>;
template class ExWaldShape<ExWaldMSMRV, 3>;

void ExWaldRV::Init(Real NewMu, Real NewSigma, Real NewA, Real NewLambda) {
  BeginInit();
  SetShape(NewMu, NewSigma, NewA, NewLambda);
}

void ExWaldMnRV::Init(Real NewMu, Real NewSigma, Real NewA, Real NewExpMean) {
  BeginInit();
  const char* Problem = nullptr;
  if (NewMu <= 0)
    Problem = "Trying to initialize ExWaldMn distrib. with negative Mu.";
  else if (NewSigma <= 0)
    Problem = "Trying to initialize ExWaldMn distrib. with negative Sigma.";
  else if (NewA <= 0)
    Problem = "Trying to initialize ExWaldMn distrib. with negative A.";
  else if (NewExpMean <= 0)
    Problem = "Trying to initialize ExWaldMn distrib. with negative ExpMean.";
  if (Problem != nullptr) {
    Reject(Problem);
    return;
  }
  SetShape(NewMu, NewSigma, NewA, 1 / NewExpMean);
  if (Initialized) ExpMean = NewExpMean;
}

void ExWaldMSMRV::Init(Real NewWaldMean, Real NewWaldSD, Real NewExpMean) {
  BeginInit();
  if (NewWaldMean < 0.001L) {
    Reject("Trying to initialize ExWaldMSM distrib. with too small Mean.");
    return;
  }
  if (NewWaldSD < 0.001L) {
    Reject("Trying to initialize ExWaldMSM distrib. with too small SD.");
    return;
  }
  if (NewExpMean <= 0.001L) {
    Reject("Trying to initialize ExWaldMSM distrib. with too small ExpMean.");
    return;
  }
  const Real NewA = std::pow(NewWaldMean, 1.5L) / NewWaldSD;
  SetShape(NewA / NewWaldMean, 1, NewA, 1 / NewExpMean);
  if (!Initialized) return;
  WaldMean = NewWaldMean;
  WaldSD = NewWaldSD;
  ExpMean = NewExpMean;
}

void ExWaldCF(std::unique_ptr<GenericRV>& RV) {
  CatalogueCF<ExWaldRV>(RV);
}
void ExWaldDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC) {
  CatalogueDF<ExWaldRV>(RV, PC);
}
void ExWaldMnCF(std::unique_ptr<GenericRV>& RV) {
  CatalogueCF<ExWaldMnRV>(RV);
}
void ExWaldMnDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC) {
  CatalogueDF<ExWaldMnRV>(RV, PC);
}
void ExWaldMSMCF(std::unique_ptr<GenericRV>& RV) {
  CatalogueCF<ExWaldMSMRV>(RV);
}
void ExWaldMSMDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC) {
  CatalogueDF<ExWaldMSMRV>(RV, PC);
}

void StartUpExWald() {
  RegisterFamily<ExWaldRV>(ExWaldDF, ExWaldCF);
  RegisterFamily<ExWaldMnRV>(ExWaldMnDF, ExWaldMnCF);
  RegisterFamily<ExWaldMSMRV>(ExWaldMSMDF, ExWaldMSMCF);
}

}  // namespace VCatalogue
