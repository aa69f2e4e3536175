#include "dists/derived/transform.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "dists/closed_moments.h"
#include "dists/rv_integrands.h"
#include "units/dat2str.h"

namespace VCatalogue {

using VDisplay::UCDProblem;

// ---- one basis ----

void SingleBasisRV::CopySupport() {
  DistType = PreTransRV().DistType;
  if (DistType == VGenRV::Discrete) {
    NValues = PreTransRV().NValues;
    XTolerance = (UpperBound - LowerBound) * VFloats::NearlyZero;
  } else {
    NValues = 0;
  }
}

Real SingleBasisRV::BasisCDFBelow(Real U) {
  GenericRV& B = PreTransRV();
  const Real F = B.CDF(U);
  if (B.DistType != VGenRV::Discrete || !B.LegalValue(U)) return F;
  return F - B.PDF(U);
}

bool SingleBasisRV::FiniteBounds() {
  if (std::isfinite(LowerBound) && std::isfinite(UpperBound)) return true;
  FailInit("Tried to initialize " + std::string(FamilyText()) +
           " distrib. with a bound beyond the range of reals.");
  return false;
}

Real SingleBasisRV::BasisEndNextToZero(bool Lower) {
  GenericRV& B = PreTransRV();
  Real End = Lower ? B.LowerBound : B.UpperBound;
  for (const Real P : {VFloats::VeryNearlyZero, VFloats::NearlyZero}) {
    if (End != 0) break;
    End = B.InverseCDF(Lower ? P : 1 - P);
  }
  return End;
}

// ---- monotone transforms ----

void TransformRV::FinishIncreasingInit(Real BasisLow) {
  const Real BLo = BasisLow;
  const Real BHi = PreTransRV().UpperBound;
  const Real Lo = Forward(BLo);
  const Real Hi = Forward(BHi);
  LowerBound = NudgeInward(Lo, Hi, [&](Real L) { return Backward(L) < BLo; });
  UpperBound = NudgeInward(Hi, Lo, [&](Real U) { return Backward(U) > BHi; });
  if (!FiniteBounds()) return;
  CopySupport();
  FinishDerivedInit();
}

bool TransformRV::CumulativeHazard(Real X, Real& W) const {
  return !Decreasing() && PreTransRV().CumulativeHazard(Backward(X), W);
}

bool TransformRV::InverseCumulativeHazard(Real W, Real& X) const {
  Real U = 0;
  if (Decreasing() || !PreTransRV().InverseCumulativeHazard(W, U)) return false;
  X = Forward(U);
  return true;
}

Real TransformRV::SnapToBasis(Real U) {
  if (!BasisDiscrete()) return U;
  const Real V = PreTransRV().NearestLegal(U);
  // Values of a discrete basis lie far apart; a transform and its inverse
  // move a value by a few units of rounding only.
  return std::fabs(V - U) <= 1e-9L * std::max<Real>(1, std::fabs(U)) ? V : U;
}

Real TransformRV::BasisCDFAt(Real X) {
  GenericRV& B = PreTransRV();
  const Real U = SnapToBasis(Backward(X));
  if (!Decreasing()) return B.CDF(U);
  Real Result = 1 - B.CDF(U);
  if (BasisDiscrete() && B.LegalValue(U)) Result += B.PDF(U);
  return Result;
}

bool TransformRV::LegalValue(Real X) {
  return PreTransRV().LegalValue(SnapToBasis(Backward(X)));
}

Real TransformRV::NearestLegal(Real X) {
  return Forward(PreTransRV().NearestLegal(Backward(X)));
}

Real TransformRV::IthValue(std::int32_t I) {
  return Forward(PreTransRV().IthValue(Decreasing() ? NValues - I + 1 : I));
}

Real TransformRV::Random() {
  return Forward(PreTransRV().Random());
}

Real TransformRV::InverseCDF(Real P) {
  if (!Decreasing()) return Forward(PreTransRV().InverseCDF(P));
  // Below the quantile of a decreasing transform lies the basis's upper
  // tail; a discrete one needs its value masses, which the walk over the
  // increasing values of the result counts.
  if (BasisDiscrete()) return GenericRV::InverseCDF(P);
  return Forward(PreTransRV().InverseCDF(1 - P));
}

namespace {

// Panel ends over a cumulative hazard in [WLo, WHi]: the standard
// exponential's quartiles and 99 % point, then panels of doubling width.
// From WLo = 0 (the basis's origin) first panels whose ends grow by factors
// of 1000 from 1e-39: a power of the basis variable that is unbounded at
// the origin but integrable (1/u of a Weibull, u^-2 w^(-2/Power)) needs
// the geometric panels, in which it is smooth, and leaves below 1e-39 a
// part of order 1e-39^(1 - 2/Power) only.
std::vector<Real> HazardPoints(Real WLo, Real WHi) {
  std::vector<Real> Points{WLo};
  if (WLo == 0) {
    for (Real W = 1e-39L; W < 0.1L; W *= 1000) Points.push_back(W);
  }
  for (const Real W : {0.2876820724517809L, 1.3862943611198906L, 4.605170185988091L,
                       9.210340371976183L, 18.420680743952367L, 36.841361487904734L}) {
    if (W > WLo && W < WHi) Points.push_back(W);
  }
  for (Real W = 100; W < WHi; W *= 2) {
    if (W > Points.back()) Points.push_back(W);
  }
  Points.push_back(WHi);
  return Points;
}

// The cumulative hazard up to which a whole-support integral runs, where
// e^-w underflows. A moment whose order lies just below the tail's index
// needs the length: e^(3X) of an exponential of rate 3.5 has the
// integrand e^(-w/7), still 6e-7 at w = 100.
constexpr Real WholeHazard = 12000;

}  // namespace

template <class G>
bool TransformRV::BasisIntegralOverU(Real ULo, Real UHi, bool Whole, G Integrand, Real& Result,
                                     Real& Mass) {
  GenericRV& B = PreTransRV();
  Real WLo = 0;
  Real WHi = 0;
  if (B.CumulativeHazard(ULo, WLo) && B.CumulativeHazard(UHi, WHi) && WLo < WHi) {
    if (Whole) {
      WLo = 0;
      WHi = std::max(WHi, WholeHazard);
    }
    // Over the cumulative hazard w of the basis, whose density is e^-w:
    // T(u(w))^n e^-w is bounded where T is, even where the basis density
    // is unbounded (a Weibull at power 0.08 puts a tenth of its mass within
    // 1e-12 of its origin, and its 1 - 1e-6 quantile 1e14 scales out).
    auto F = [&](Real W) {
      Real U = 0;
      B.InverseCumulativeHazard(W, U);
      // Where the basis variable underflows at the origin (a Weibull of
      // power 0.002 below w = 1e-10) T can be no number; the probability
      // there is below 1e-10.
      const Real Value = Integrand(ForwardInIntegrals(U)) * std::exp(-W);
      return std::isfinite(Value) ? Value : 0;
    };
    FunctionOfU<decltype(F)> Over(F);
    Mass = std::exp(-WLo) * -std::expm1(WLo - WHi);
    return Over.GaussKronrodIntegral(HazardPoints(WLo, WHi), IntegralPrecisAbs, IntegralPrecisRel,
                                     VGenRV::MaxIntegralEvaluations, Result);
  }
  if (Whole) {
    // A finite end of the basis's support beyond its cut bound is taken in
    // (a gamma's origin 0, below its bound near 3e-5, where 1/X^3 is
    // largest); a tail that goes on cannot be, since a density may be 0
    // beyond its cut.
    const TailShape S = B.Tails();
    if (S.Lower.Finite() && S.Lower.End < ULo) ULo = S.Lower.End;
    if (S.Upper.Finite() && S.Upper.End > UHi) UHi = S.Upper.End;
  }
  auto F = [&](Real U) { return Integrand(ForwardInIntegrals(U)) * B.PDF(U); };
  FunctionOfU<decltype(F)> Over(F);
  Mass = B.CDF(UHi) - B.CDF(ULo);
  // Panels at the basis's quantiles and a budget of evaluations: a power or
  // logarithm of the basis variable can have an unbounded derivative at a
  // bound, where halving a trapezoid rule would run through all its steps.
  return Over.GaussKronrodIntegral(B.IntegralPoints(ULo, UHi), IntegralPrecisAbs, IntegralPrecisRel,
                                   VGenRV::MaxIntegralEvaluations, Result);
}

template <class G>
Real TransformRV::BasisIntegral(Real FromX, Real ToX, std::int16_t N, G Integrand,
                                const char* Name) {
  GenericRV& B = PreTransRV();
  const bool WholeSupport = FromX <= LowerBound && ToX >= UpperBound;
  VGenRV::MomentExistence Existence = VGenRV::MomentExistence::Undecided;
  if (WholeSupport) {
    // The cut bounds make every integral finite: whether the moment exists
    // is the tails' to say.
    Existence = VGenRV::MomentOfOrder(Tails(), N);
    if (Existence == VGenRV::MomentExistence::Missing) return ClosedMoments::NoMoment();
  }
  FromX = std::max<Real>(FromX, LowerBound);
  ToX = std::min<Real>(ToX, UpperBound);
  // The basis values that map to the ends. An end at or beyond the image of
  // a basis bound is that bound itself: where T flattens out (ArcsinTrans of
  // a basis far in a tail) T^-1 of the image is no number, and the bounds
  // can close up on one point that holds all the mass.
  const Real UAtLowY = Decreasing() ? B.UpperBound : B.LowerBound;
  const Real UAtHighY = Decreasing() ? B.LowerBound : B.UpperBound;
  const bool FromBasisBound = FromX <= Forward(UAtLowY);
  const bool ToBasisBound = ToX >= Forward(UAtHighY);
  if (FromX >= ToX) {
    // Bounds closed up on one point: all of the mass lies there.
    return FromBasisBound && ToBasisBound && WholeSupport ? Integrand(FromX) : 0;
  }
  Real ULo = FromBasisBound ? UAtLowY : Backward(FromX);
  Real UHi = ToBasisBound ? UAtHighY : Backward(ToX);
  if (ULo > UHi) std::swap(ULo, UHi);
  ULo = std::max<Real>(ULo, B.LowerBound);
  UHi = std::min<Real>(UHi, B.UpperBound);
  Real Result = 0;
  Real Mass = 0;
  if (!BasisIntegralOverU(ULo, UHi, Existence == VGenRV::MomentExistence::Exists, Integrand, Result,
                          Mass)) {
    UCDProblem(VDisplay::PrecisionProblem, std::string(Name) + "(" + UDat2Str::RealToStr(FromX) +
                                               "," + UDat2Str::RealToStr(ToX) +
                                               ") did not converge.");
  }
  // Over the whole support the integral is a moment of the basis cut to
  // its bounds and made whole again: without that the 2e-6 of a basis's
  // mass outside its bounds moves a mean by 2e-6 of itself, and gives a
  // variance of (pi/2)^2 2e-6 where all the mass lies at pi/2.
  if (WholeSupport && Mass > 0) Result /= Mass;
  return Result;
}

Real TransformRV::IntegralXtoNxPDF(Real FromX, Real ToX, std::int16_t N) {
  if (PreTransRV().DistType != VGenRV::Continuous) {
    return GenericRV::IntegralXtoNxPDF(FromX, ToX, N);
  }
  // A variance integrates the mean again, and a search asks for both at
  // every point: the cache (emptied by every Init) keeps the integral.
  if (const std::int16_t K = KnownFind(KnownXtoN, FromX, ToX, N)) {
    return KnownXtoN.Store[K].HResult;
  }
  const Real Result = BasisIntegral(
      FromX, ToX, N, [N](Real Y) { return VGenRV::IntPower(Y, N); }, "CIntegralXToNxPDF");
  KnownStore(KnownXtoN, FromX, ToX, N, Result);
  return Result;
}

Real TransformRV::IntegralX_MutoNxPDF(Real FromX, Real ToX, Real Mu, std::int16_t N) {
  if (PreTransRV().DistType != VGenRV::Continuous) {
    return GenericRV::IntegralX_MutoNxPDF(FromX, ToX, Mu, N);
  }
  return BasisIntegral(
      FromX, ToX, N, [N, Mu](Real Y) { return VGenRV::IntPower(Y - Mu, N); },
      "CIntegralX_muToNxPDF");
}

TailShape AffineTails(const TailShape& Basis, Real A, Real Shift) {
  if (!Basis.Known) return Basis;
  const auto Moved = [&](TailEnd E) {
    E.End = A * E.End + Shift;
    E.ExpRate /= std::fabs(A);
    return E;
  };
  const TailShape S = TailShape::Of(Moved(Basis.Lower), Moved(Basis.Upper));
  return A > 0 ? S : TailShape::Of(S.Upper, S.Lower);
}

// ---- factory and registration ----

void SingleBasisDF(const SingleBasisEntry& Entry, std::unique_ptr<DerivedRV> Made,
                   std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC) {
  if (PC.NArguments != Entry.NArguments) {
    UCDProblem(VDisplay::WrongNumberParms, std::string(Entry.CountMessage));
    return;
  }
  if (!NumericArguments(Entry.Name, PC, 2)) return;
  std::unique_ptr<GenericRV> Basis;
  if (!BasisFromArgument(PC, 1, Basis, std::string(Entry.BasisFailure))) return;
  GenericRV& B = *Basis;
  Made->SetBasis(0, std::move(Basis));
  DerivedRV::OwnValues Own{};
  for (int K = 0; K + 2 <= PC.NArguments; ++K) {
    const Real Value = PC.Arguments[K + 2].AVal;
    if (Entry.CutoffsAsProbabilities && !(Value >= 0 && Value <= 1)) {
      UCDProblem(VDisplay::IllegalProbability,
                 std::string(Entry.Name) + " cut-offs must be probabilities from 0 to 1.");
      return;
    }
    Own[K] = Entry.CutoffsAsProbabilities ? B.InverseCDF(Value) : Value;
  }
  Made->InitOwn(Own);
  RV = std::move(Made);
}

void RegisterSingleBasis(const SingleBasisEntry& Entry, VInfStru::FactoryProc DF,
                         VInfStru::ConstructorProc CF) {
  VInfStru::DistDB.AddOneD(std::string(Entry.Name), Entry.RegisteredCount,
                           std::string(Entry.ParmNames), std::string(Entry.Codes), DF, CF);
}

}  // namespace VCatalogue
