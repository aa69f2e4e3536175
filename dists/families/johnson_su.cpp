// JohnsonSU(Location, Scale, Alpha1, Alpha2): Johnson's unbounded system.
// Algorithms: z = Alpha1 + Alpha2 ln(y + sqrt(y^2 + 1)); density and CDF from
// Standard_Normal (AS 66, about 1e-9 absolute); Random maps one
// Standard_Normal deviate back through Sinh; the quantile is the generic
// bisection (to 1e-8), the bounds the closed-form quantiles at 1e-6 and
// 1 - 1e-6; mean and central moments up to the fourth in closed
// form from the lognormal moments of e^W (Johnson, Biometrika 36, 1949), the
// central ones as w - 1 = expm1(1/Alpha2^2) times sums of one sign.
// The moment match moves Location and Scale to the wanted mean and variance
// in closed form: the family is location-scale in them, and a search over
// all four parameters from arbitrary starting values wanders off to the
// family's lognormal limit (Scale -> 0), from which the likelihood search
// cannot come back to an interior optimum.

#include "dists/families/johnson_su.h"

#include <cmath>

#include "dists/families/normal.h"
#include "units/display.h"
#include "units/floats.h"
#include "units/misc_fns.h"
#include "units/parm_set.h"

namespace VCatalogue {

namespace {

// The standard normal quantile at NearlyOne = 1 - 1e-6 (mpmath, 30 digits:
// sqrt(2) erfinv(1 - 2e-6)).
constexpr Real ZNearlyOne = 4.75342430882289894819L;

}  // namespace

JohnsonSURV::JohnsonSURV() {
  SetPrecisions(1e-8L);
  MyZExtreme = 6;
  ConstructFamily("RRRR", {VGenRV::PDFFn, VGenRV::CDFFn, VGenRV::RandomFn, VGenRV::MeanFn,
                           VGenRV::CenMomentFn});
}

void JohnsonSURV::Init(Real NewLocation, Real NewScale, Real NewAlpha1, Real NewAlpha2) {
  BeginInit();
  if (NewAlpha2 <= 0 || NewScale <= 0) {
    Reject("Trying to initialize JohnsonSU distrib. with negative/zero Scale or Alpha2.");
    return;
  }
  Location = NewLocation;
  Scale = NewScale;
  Alpha1 = NewAlpha1;
  Alpha2 = NewAlpha2;
  // The quantiles at NearlyZero and NearlyOne in closed form, from the
  // normal's: searching for them at every step of a fit cost ten times the
  // criterion itself.
  LowerBound = Location + Scale * vmiscfns::Sinh((-ZNearlyOne - Alpha1) / Alpha2);
  UpperBound = Location + Scale * vmiscfns::Sinh((ZNearlyOne - Alpha1) / Alpha2);
  FinishInit();
}

Real JohnsonSURV::ZOf(Real X) const {
  const Real Y = (X - Location) / Scale;
  Real S = Y + std::sqrt(Y * Y + 1);
  if (S <= 0) {
    S = VFloats::VeryNearlyZero;
    VDisplay::UCDProblem(VDisplay::PrecisionProblem, "X+Sqrt(X^2+1) evaluated to 0 or less.");
  }
  return Alpha1 + Alpha2 * std::log(S);
}

Real JohnsonSURV::Random() {
  const Real Z = Standard_Normal->Random();
  return Location + Scale * vmiscfns::Sinh((Z - Alpha1) / Alpha2);
}

Real JohnsonSURV::PDF(Real X) {
  if (X < LowerBound || X > UpperBound) return 0;
  const Real Y = (X - Location) / Scale;
  return Alpha2 / (std::sqrt(Y * Y + 1) * Scale) * Standard_Normal->PDF(ZOf(X));
}

Real JohnsonSURV::CDF(Real X) {
  if (X <= LowerBound) return 0;
  if (X >= UpperBound) return 1;
  return Standard_Normal->CDF(ZOf(X));
}

// With W = (Z - Alpha1)/Alpha2 normal, E exp(t W) = exp(-t Alpha1/Alpha2 +
// t^2/(2 Alpha2^2)), so the raw moments of y = sinh W follow from the
// binomial expansion of ((e^W - e^-W)/2)^k (Johnson, Biometrika 36, 1949;
// Johnson, Kotz and Balakrishnan, vol. 1, 2nd ed., 12.4.3).
Real JohnsonSURV::StandardRawMoment(std::int16_t K) const {
  Real Sum = 0;
  for (std::int16_t I = 0; I <= K; ++I) {
    const Real T = K - 2 * I;
    const Real Sign = (I % 2 == 0) ? 1 : -1;
    Sum += Sign * vmiscfns::NChooseK(K, I) *
           std::exp(-T * Alpha1 / Alpha2 + T * T / (2 * Alpha2 * Alpha2));
  }
  return std::ldexp(Sum, -K);
}

Real JohnsonSURV::Mean() {
  return Location + Scale * StandardRawMoment(1);
}

// The central moments of sinh W, W normal with mean -Omega = -Alpha1/Alpha2
// and variance 1/Alpha2^2, with w = exp(1/Alpha2^2) (Johnson, Biometrika
// 36, 1949; Johnson, Kotz and Balakrishnan, vol. 1, 2nd ed., 12.4.3): each
// is the factor w - 1 (by expm1) times a sum of terms of one sign, so that
// nothing cancels near the family's normal limit (a large Alpha2), where
// the expansion in raw moments lost every digit.
Real JohnsonSURV::CenMoment(std::int16_t I) {
  if (I > 4) return GenericRV::CenMoment(I);
  const Real WM1 = std::expm1(1 / (Alpha2 * Alpha2));
  const Real W = 1 + WM1;
  const Real W2 = W * W;
  const Real Omega = Alpha1 / Alpha2;
  Real Standard = 0;
  switch (I) {
    case 0:
      return 1;
    case 1:
      return 0;
    case 2:
      Standard = WM1 * (W * std::cosh(2 * Omega) + 1) / 2;
      break;
    case 3:
      Standard = -std::sqrt(W) * WM1 * WM1 *
                 (W * (W + 2) * std::sinh(3 * Omega) + 3 * std::sinh(Omega)) / 4;
      break;
    default:
      Standard = WM1 * WM1 *
                 (W2 * (W2 * W2 + 2 * W2 * W + 3 * W2 - 3) * std::cosh(4 * Omega) +
                  4 * W2 * (W + 2) * std::cosh(2 * Omega) + 3 * (2 * W + 1)) /
                 8;
      break;
  }
  return Standard * std::pow(Scale, static_cast<Real>(I));
}

void JohnsonSURV::EstimatesFromMoments(std::int16_t NMoments, const VGenRV::RealAr1& Moments,
                                       const std::string& ParmCodes) {
  const auto Free = [&ParmCodes](std::size_t I) {
    return I < ParmCodes.size() && vsimplex::NFreeParms(ParmCodes.substr(I, 1)) == 1;
  };
  const Real M1 = StandardRawMoment(1);
  const Real V = StandardRawMoment(2) - M1 * M1;
  if (NMoments != 2 || !Initialized || !Free(0) || !Free(1) || !(Moments[2] > 0) || !(V > 0) ||
      !std::isfinite(V)) {
    GenericRV::EstimatesFromMoments(NMoments, Moments, ParmCodes);
    return;
  }
  const Real NewScale = std::sqrt(Moments[2] / V);
  Init(Moments[1] - NewScale * M1, NewScale, Alpha1, Alpha2);
}

void JohnsonSUCF(std::unique_ptr<GenericRV>& RV) {
  CatalogueCF<JohnsonSURV>(RV);
}

void JohnsonSUDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC) {
  CatalogueDF<JohnsonSURV>(RV, PC);
}

void StartUpJohnsonSU() {
  RegisterFamily<JohnsonSURV>(JohnsonSUDF, JohnsonSUCF);
}

}  // namespace VCatalogue
