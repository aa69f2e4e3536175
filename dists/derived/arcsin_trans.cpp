// ArcsinTrans(Basis): arcsin(sqrt(Phi(X/2))) for a basis X. Density
// f(u) 2 sin(2y) / phi(Phi^-1(sin^2 y)) at u = T^-1(y), phi the standard
// normal density; distribution function and quantile from the basis.

#include "dists/derived/arcsin_trans.h"

#include <cmath>

#include "dists/families/normal.h"

namespace VCatalogue {

namespace {

const SingleBasisEntry Entry{"ArcsinTrans",
                             0,
                             "BasisDistribution(Parms)",
                             "UUUUU",
                             1,
                             "ArcsinTrans distribution requires 1 parameter.",
                             "Error initializing pretransformed distribution.",
                             false};

constexpr Real HalfPi = 1.570796326794896619231321691639751442L;
constexpr Real QuarterPi = HalfPi / 2;

// Newton steps on Phi(z) = P from the approximate quantile; each step
// squares the relative error, and three take 4.5e-4 below rounding.
constexpr int NewtonSteps = 3;

// z with Phi(z) = P, for 0 < P < 1.
Real NormalQuantile(Real P) {
  NormalRV& N = *Standard_Normal;
  // The library quantile clamps P to [1e-6, 1 - 1e-6]; the tail formula
  // starts the far tails near their root.
  Real Z = (P < VFloats::NearlyZero)  ? -NormalTailQuantile(P)
           : (P > VFloats::NearlyOne) ? NormalTailQuantile(1 - P)
                                      : N.InverseCDF(P);
  for (int I = 0; I < NewtonSteps; ++I) {
    const Real D = N.PDF(Z);
    const Real F = N.CDF(Z);
    // Beyond |z| = 7 the library's Phi is 0 or 1 and gives no direction.
    if (D <= 0 || F <= 0 || F >= 1) break;
    Z -= (F - P) / D;
  }
  return Z;
}

}  // namespace

ArcsinTransRV::ArcsinTransRV() {
  XTolerance = VFloats::NearlyZero;
  MyNearlyZero = VFloats::NearlyZero / 1000;
  for (const auto F : {VGenRV::RandomFn, VGenRV::PDFFn, VGenRV::CDFFn, VGenRV::InverseCDFFn}) {
    KnownFn[F] = true;
  }
  StringName = "ArcsinTrans";
}

Real ArcsinTransRV::Forward(Real U) const {
  return std::asin(std::sqrt(Standard_Normal->CDF(U / 2)));
}

Real ArcsinTransRV::Backward(Real X) const {
  // Above pi/4 as the cosine of the distance to pi/2: the extended-precision
  // sine reduces every argument beyond pi/4 by a costly general routine,
  // and a search calls this at every bound and level.
  const Real S = X > QuarterPi ? std::cos(HalfPi - X) : std::sin(X);
  const Real P = S * S;
  if (P <= 0) return -VFloats::LargePositive;
  if (P >= 1) return VFloats::LargePositive;
  return 2 * NormalQuantile(P);
}

void ArcsinTransRV::Init() {
  BeginDerivedInit();
  if (!BasesReady()) {
    FailInit("Tried to initialize ArcsinTrans with uninitialized PreTransRV basis.");
    return;
  }
  JoinParmLists();
  XTolerance = VFloats::NearlyZero;
  if (PreTransRV().DistType == VGenRV::Continuous) {
    // The bounds are the images of the basis's, moved inward by units of
    // rounding until they map back inside its range. A basis far beyond
    // the range of Phi maps onto one point (0 or pi/2), where T^-1 has no
    // finite value: there the bounds close up on that point, whose moments
    // the basis integrals still give.
    FinishIncreasingInit();
    return;
  }
  // A discrete basis keeps a padding of XTolerance beyond its extreme
  // values.
  LowerBound = Forward(PreTransRV().LowerBound) - XTolerance;
  UpperBound = Forward(PreTransRV().UpperBound) + XTolerance;
  CopySupport();
  XTolerance = (UpperBound - LowerBound) * MyNearlyZero;
  FinishDerivedInit();
}

Real ArcsinTransRV::PDF(Real X) {
  if (X < LowerBound || X > UpperBound) return 0;
  switch (PreTransRV().DistType) {
    case VGenRV::Discrete:
      return PreTransRV().PDF(SnapToBasis(Backward(X)));
    case VGenRV::Continuous: {
      const Real U = Backward(X);
      const Real Phi = Standard_Normal->PDF(U / 2);
      if (Phi <= 0) return 0;
      return PreTransRV().PDF(U) * std::fabs(2 * std::sin(2 * X) / Phi);
    }
    case VGenRV::Mixed:
      break;
  }
  VDisplay::UCDProblem(VDisplay::NotImplemented,
                       "Cannot compute ArcSin transformation for this distribution type.");
  return 0;
}

Real ArcsinTransRV::CDF(Real X) {
  if (X < LowerBound) return 0;
  if (X >= UpperBound) return 1;
  return BasisCDFAt(X);
}

ValueRange ArcsinTransRV::HeldRange(const std::string& /*ParmCodes*/) {
  return {0, HalfPi};
}

void ArcsinTransCF(std::unique_ptr<GenericRV>& RV) {
  CatalogueCF<ArcsinTransRV>(RV);
}

void ArcsinTransDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC) {
  SingleBasisDF(Entry, std::make_unique<ArcsinTransRV>(), RV, PC);
}

void StartUpArcsinTrans() {
  RegisterSingleBasis(Entry, ArcsinTransDF, ArcsinTransCF);
}

}  // namespace VCatalogue
