// Convolution, ConvolutionIID and Difference: X1 +- X2 for independent
// bases. Continuous: the density and distribution function are integrals
// (adaptive Gauss-Kronrod, the object's precisions) over the first and the
// second basis respectively, the distribution function first tried on a
// basis's probability scale (the first basis's when only its distribution
// function has a corner at a bound); discrete: a table of the sums.
// Mean, variance and generating function from the bases'.

#include "dists/derived/convolution.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <typeinfo>
#include <utility>

#include "dists/dist_base.h"
#include "dists/families/ex_gaussian.h"
#include "dists/families/exponential.h"
#include "dists/families/normal.h"
#include "dists/families/uniform.h"
#include "units/dat2str.h"
#include "units/display.h"
#include "units/misc_fns.h"

namespace VCatalogue {

using VDisplay::UCDProblem;
using VGenRV::Continuous;
using VGenRV::Discrete;

PairSumRV::PairSumRV(int sign) : Sign(sign) {
  AddBasisPiece();
  AddBasisPiece();
  for (const auto F : {VGenRV::RandomFn, VGenRV::PDFFn, VGenRV::CDFFn, VGenRV::MGFFn,
                       VGenRV::MeanFn, VGenRV::VarianceFn, VGenRV::CenMomentFn}) {
    KnownFn[F] = true;
  }
}

void PairSumRV::Init() {
  BeginDerivedInit();
  QuantilesKnown = false;
  CDFRulePrepared = false;
  Closed = ClosedPair::None;
  if (!BasesReady()) {
    FailInit(UninitializedMessage());
    return;
  }
  JoinParmLists();
  GenericRV& B1 = Basis1();
  GenericRV& B2 = Basis2();
  const bool BothDiscrete = B1.DistType == Discrete && B2.DistType == Discrete;
  DistType = BothDiscrete ? Discrete : Continuous;
  if (Sign > 0) {
    LowerBound = B1.LowerBound + B2.LowerBound;
    UpperBound = B1.UpperBound + B2.UpperBound;
  } else {
    LowerBound = B1.LowerBound - B2.UpperBound;
    UpperBound = B1.UpperBound - B2.LowerBound;
  }
  NValues = 0;
  if (BothDiscrete) {
    LRV.Init(B1.NValues * B2.NValues);
    for (std::int32_t I = 1; I <= B1.NValues; ++I) {
      const Real X1 = B1.IthValue(I);
      const Real P1 = B1.PDF(X1);
      for (std::int32_t J = 1; J <= B2.NValues; ++J) {
        const Real X2 = B2.IthValue(J);
        LRV.Add(X1 + Sign * X2, P1 * B2.PDF(X2));
      }
    }
    LRV.Summarize();
    NValues = LRV.NValues;
    XTolerance = LRV.Tolerance;
  }
  FindClosedPair();
  FinishDerivedInit();
}

namespace {

// The exponential's rate when B is an exponential by rate or by mean, else 0.
Real ExponentialRate(const GenericRV& B) {
  if (typeid(B) == typeid(ExponentialRV)) return static_cast<const ExponentialRV&>(B).Rate;
  if (typeid(B) == typeid(ExponenMnRV)) return static_cast<const ExponenMnRV&>(B).Rate;
  return 0;
}

const NormalRV* AsNormal(const GenericRV& B) {
  return typeid(B) == typeid(NormalRV) ? static_cast<const NormalRV*>(&B) : nullptr;
}

const UniformRV* AsUniform(const GenericRV& B) {
  return typeid(B) == typeid(UniformRV) ? static_cast<const UniformRV*>(&B) : nullptr;
}

}  // namespace

void PairSumRV::FindClosedPair() {
  Closed = ClosedPair::None;
  const GenericRV& B1 = Basis1();
  const GenericRV& B2 = Basis2();
  const NormalRV* N1 = AsNormal(B1);
  const NormalRV* N2 = AsNormal(B2);
  if (N1 && N2) {
    Closed = ClosedPair::Normal;
    ClosedMu = N1->Mu + Sign * N2->Mu;
    ClosedSigma = std::hypot(N1->Sigma, N2->Sigma);
    return;
  }
  const Real Rate1 = ExponentialRate(B1);
  const Real Rate2 = ExponentialRate(B2);
  if ((N1 && Rate2 > 0) || (N2 && Rate1 > 0)) {
    // X = SN N + SE E: with SE = 1 it is E + Normal(SN Mu, Sigma); with
    // SE = -1 it is -(E + Normal(-SN Mu, Sigma)).
    const NormalRV& N = N1 ? *N1 : *N2;
    const int SN = N1 ? 1 : Sign;
    const int SE = N1 ? Sign : 1;
    Closed = ClosedPair::ExGaussian;
    Mirror = SE;
    ClosedMu = SE * SN * N.Mu;
    ClosedSigma = N.Sigma;
    ClosedRate = N1 ? Rate2 : Rate1;
    return;
  }
  const UniformRV* U1 = AsUniform(B1);
  const UniformRV* U2 = AsUniform(B2);
  if (U1 && U2 && U1->Max > U1->Min && U2->Max > U2->Min) {
    Closed = ClosedPair::Trapezoid;
    Low1 = U1->Min;
    Width1 = U1->Max - U1->Min;
    Low2 = Sign > 0 ? U2->Min : -U2->Max;
    Width2 = U2->Max - U2->Min;
  }
}

Real PairSumRV::TrapezoidLowerPDF(Real X, Real A1, Real A2) const {
  const auto Ramp = [](Real T) { return T > 0 ? T : 0; };
  return (Ramp(X - A1 - A2) - Ramp(X - A1 - Width1 - A2) - Ramp(X - A1 - A2 - Width2) +
          Ramp(X - A1 - Width1 - A2 - Width2)) /
         (Width1 * Width2);
}

Real PairSumRV::TrapezoidLowerCDF(Real X, Real A1, Real A2) const {
  const auto Square = [](Real T) { return T > 0 ? T * T / 2 : 0; };
  return (Square(X - A1 - A2) - Square(X - A1 - Width1 - A2) - Square(X - A1 - A2 - Width2) +
          Square(X - A1 - Width1 - A2 - Width2)) /
         (Width1 * Width2);
}

Real PairSumRV::ClosedPDF(Real X) const {
  switch (Closed) {
    case ClosedPair::Normal: {
      const Real Z = (X - ClosedMu) / ClosedSigma;
      return std::exp(-Z * Z / 2) / (VFloats::Sqrt2Pi * ClosedSigma);
    }
    case ClosedPair::ExGaussian:
      return ClosedRate *
             ExGaussianTailTerm((Mirror * X - ClosedMu) / ClosedSigma, ClosedRate * ClosedSigma);
    case ClosedPair::Trapezoid: {
      // Each half from its own end, where the terms are small.
      const Real Middle = Low1 + Low2 + (Width1 + Width2) / 2;
      if (X <= Middle) return TrapezoidLowerPDF(X, Low1, Low2);
      return TrapezoidLowerPDF(-X, -Low1 - Width1, -Low2 - Width2);
    }
    case ClosedPair::None:
      break;
  }
  return 0;
}

Real PairSumRV::ClosedCDF(Real X) const {
  switch (Closed) {
    case ClosedPair::Normal:
      return PreciseNormalCDF((X - ClosedMu) / ClosedSigma);
    case ClosedPair::ExGaussian: {
      const Real RateSigma = ClosedRate * ClosedSigma;
      if (Mirror > 0) return ExGaussianStandardCDF((X - ClosedMu) / ClosedSigma, RateSigma);
      return 1 - ExGaussianStandardCDF((-X - ClosedMu) / ClosedSigma, RateSigma);
    }
    case ClosedPair::Trapezoid: {
      const Real Middle = Low1 + Low2 + (Width1 + Width2) / 2;
      if (X <= Middle) return TrapezoidLowerCDF(X, Low1, Low2);
      return 1 - TrapezoidLowerCDF(-X, -Low1 - Width1, -Low2 - Width2);
    }
    case ClosedPair::None:
      break;
  }
  return 0;
}

namespace {

// Values of one density or distribution-function integral: the adaptive
// rule needs a few hundred for 1e-7 on smooth integrands.
constexpr std::int32_t MaxPairEvaluations = 4000;
// Where each basis's mass lies: the panels start at these quantiles of both
// bases, and the adaptive rule halves a panel only where it must. Five
// points per basis give the integrals of nine to 1e-12 on smooth pairs and
// on near steps (a narrow basis on either side), at about half the values.
constexpr Real QuantileProbabilities[] = {1e-6L, 0.1L, 0.5L, 0.9L, 1 - 1e-6L};

std::vector<Real> QuantilesOf(GenericRV& B) {
  std::vector<Real> Q;
  if (B.DistType != Continuous) return Q;
  for (const Real P : QuantileProbabilities) {
    const Real X = B.InverseCDF(P);
    if (std::isfinite(X)) Q.push_back(X);
  }
  return Q;
}

}  // namespace

void PairSumRV::FindQuantiles() {
  // The bases' own problems with a quantile (a bisection that stops short)
  // only move a panel end.
  const bool WasSilent = VDisplay::HiddenSilent;
  VDisplay::HiddenSilent = true;
  Quantiles1 = QuantilesOf(Basis1());
  Quantiles2 = QuantilesOf(Basis2());
  VDisplay::HiddenSilent = WasSilent;
  VDisplay::UCDResult = VDisplay::OK;
  QuantilesKnown = true;
}

template <class Fn, class MapFn>
Real PairSumRV::Integrate(Real Lo, Real Hi, Fn F, const std::vector<Real>& Own,
                          const std::vector<Real>& Other, MapFn ToVariable, const char* Name) {
  if (!(Lo < Hi)) return 0;
  std::vector<Real> Points{Lo, Hi};
  const auto AddInside = [&](Real T) {
    if (T > Lo && T < Hi) Points.push_back(T);
  };
  for (const Real Q : Own) AddInside(Q);
  for (const Real Q : Other) AddInside(ToVariable(Q));
  std::sort(Points.begin(), Points.end());
  FunctionOfU<Fn> Over(F);
  Real Result = 0;
  if (!Over.GaussKronrodIntegral(Points, IntegralPrecisAbs, IntegralPrecisRel, MaxPairEvaluations,
                                 Result)) {
    UCDProblem(VDisplay::PrecisionProblem, std::string(Name) + ": Integral did not converge.");
  }
  return Result;
}

Real PairSumRV::PDF(Real X) {
  if (DistType == Discrete) return LRV.PDF(X);
  if (X < LowerBound || X > UpperBound) return 0;
  if (Closed != ClosedPair::None) return ClosedPDF(X);
  GenericRV& B1 = Basis1();
  GenericRV& B2 = Basis2();
  // X2 = Sign (x - t) for X1 = t.
  if (B1.DistType == Continuous && B2.DistType == Continuous) {
    const Real Lo = Sign > 0 ? std::max<Real>(B1.LowerBound, X - B2.UpperBound)
                             : std::max<Real>(B1.LowerBound, X + B2.LowerBound);
    const Real Hi = Sign > 0 ? std::min<Real>(B1.UpperBound, X - B2.LowerBound)
                             : std::min<Real>(B1.UpperBound, X + B2.UpperBound);
    // Inside [Lo, Hi] the second argument lies in basis 2's range; at the
    // ends rounding can move it just outside, where a density drops to 0 and
    // the trapezoid rule would converge only slowly.
    const auto Second = [&](Real T) {
      return std::clamp<Real>(Sign * (X - T), B2.LowerBound, B2.UpperBound);
    };
    if (!QuantilesKnown) FindQuantiles();
    return Integrate(
        Lo, Hi, [&](Real T) { return B1.PDF(T) * B2.PDF(Second(T)); }, Quantiles1, Quantiles2,
        [&](Real Q2) { return X - Sign * Q2; },
        Sign > 0 ? "ConConvolutionRV.PDF" : "DifferenceRV.PDF");
  }
  Real Sum = 0;
  if (B1.DistType == Discrete && B2.DistType == Continuous) {
    for (std::int32_t I = 1; I <= B1.NValues; ++I) {
      const Real V = B1.IthValue(I);
      Sum += B1.PDF(V) * B2.PDF(Sign * (X - V));
    }
    return Sum;
  }
  if (B1.DistType == Continuous && B2.DistType == Discrete) {
    for (std::int32_t I = 1; I <= B2.NValues; ++I) {
      const Real W = B2.IthValue(I);
      Sum += B2.PDF(W) * B1.PDF(X - Sign * W);
    }
    return Sum;
  }
  UCDProblem(VDisplay::NotImplemented, Sign > 0 ? "Cannot compute PDF for this type of convolution."
                                                : "Cannot compute PDF for this type of difference "
                                                  "distribution.");
  return 0;
}

Real PairSumRV::CDF(Real X) {
  if (DistType == Discrete) return LRV.CDF(X);
  if (X <= LowerBound) return 0;
  if (X >= UpperBound) return 1;
  if (Closed != ClosedPair::None) return ClosedCDF(X);
  GenericRV& B1 = Basis1();
  GenericRV& B2 = Basis2();
  // P(X1 + Sign X2 <= x) = E[F1(x - Sign X2)] over the second basis.
  if (B2.DistType == Discrete) {
    Real Sum = 0;
    for (std::int32_t I = 1; I <= B2.NValues; ++I) {
      const Real W = B2.IthValue(I);
      Sum += B2.PDF(W) * B1.CDF(X - Sign * W);
    }
    return Sum;
  }
  // A discrete first basis would put the jumps of F1 into the integrand,
  // where the integral converges slowly and stops short; sum over its
  // values instead: P(v + Sign X2 <= x).
  if (B1.DistType == Discrete && B2.DistType == Continuous) {
    Real Sum = 0;
    for (std::int32_t I = 1; I <= B1.NValues; ++I) {
      const Real V = B1.IthValue(I);
      Sum += B1.PDF(V) * (Sign > 0 ? B2.CDF(X - V) : 1 - B2.CDF(V - X));
    }
    return Sum;
  }
  if (B2.DistType == Continuous) {
    if (Real ByProbability = 0; CDFByProbability(X, ByProbability)) return ByProbability;
    if (!QuantilesKnown) FindQuantiles();
    return Integrate(
        B2.LowerBound, B2.UpperBound, [&](Real W) { return B2.PDF(W) * B1.CDF(X - Sign * W); },
        Quantiles2, Quantiles1, [&](Real Q1) { return Sign * (X - Q1); },
        Sign > 0 ? "ConConvolutionRV.CDF" : "DifferenceRV.CDF");
  }
  return GenericRV::CDF(X);
}

namespace {

// Whether B's distribution function has a corner at a finite bound: it is
// exactly 0 (or 1) at the bound while the density just inside is more than
// negligible (1e-9 of a density spread evenly over the range), as for an
// Exponential at 0 or a Uniform at both ends, but not for a Normal, whose
// bounds lie where its density is below 1e-80.
bool HasCornerAtABound(GenericRV& B) {
  const Real Lo = B.LowerBound;
  const Real Hi = B.UpperBound;
  if (!std::isfinite(Lo) || !std::isfinite(Hi) || !(Lo < Hi)) return false;
  const Real Negligible = 1e-9L / (Hi - Lo);
  return (B.CDF(Lo) == 0 && B.PDF(std::nextafter(Lo, Hi)) > Negligible) ||
         (B.CDF(Hi) == 1 && B.PDF(std::nextafter(Hi, Lo)) > Negligible);
}

// Whether B's distribution function reads exactly 0 and 1 at its finite
// bounds: the adaptive rule, which evaluates it beyond a bound, then sees
// the mass beyond the bound as lying on it.
bool ClosedAtItsBounds(GenericRV& B) {
  return (!std::isfinite(B.LowerBound) || B.CDF(B.LowerBound) == 0) &&
         (!std::isfinite(B.UpperBound) || B.CDF(B.UpperBound) == 1);
}

// The probabilities just inside B's bounds, where the distribution function
// is still its formula (some families give exactly 0 or 1 at a bound that
// leaves mass beyond it).
std::pair<Real, Real> InsideBounds(GenericRV& B) {
  const Real Lo = B.LowerBound;
  const Real Hi = B.UpperBound;
  return {B.CDF(std::nextafter(Lo, Hi)), B.CDF(std::nextafter(Hi, Lo))};
}

}  // namespace

void PairSumRV::PrepareCDFRule() {
  GenericRV& B1 = Basis1();
  GenericRV& B2 = Basis2();
  // On the second basis's scale the integrand is the first basis's
  // distribution function, whose corner at a bound lies inside the range
  // for most x, where the rule would only fail. The pair is then integrated
  // the other way round, when the second basis's distribution function is
  // smooth and the first's mass beyond its bounds lies on them (as the
  // adaptive rule sees it); otherwise the adaptive rule takes it at once.
  const bool Corner1 = HasCornerAtABound(B1);
  CDFRuleOnFirst = Corner1 && !HasCornerAtABound(B2) && ClosedAtItsBounds(B1);
  if (CDFRuleOnFirst) {
    std::tie(RuleLow, RuleHigh) = InsideBounds(B1);
    std::tie(OtherLow, OtherHigh) = InsideBounds(B2);
    CDFRule.Prepare(B1, RuleLow, RuleHigh);
  } else {
    std::tie(RuleLow, RuleHigh) = InsideBounds(B2);
    CDFRule.Prepare(B2, RuleLow, RuleHigh);
    if (Corner1) CDFRule.Abandon();
  }
  CDFRulePrepared = true;
}

Real PairSumRV::SecondBasisShare(Real X, Real V) {
  // W within the second basis's range, as the adaptive rule integrates it:
  // X1 + W <= x when W <= x - V, X1 - W <= x when W >= V - x (W continuous).
  const auto Within = [&](Real T) { return std::clamp(Basis2().CDF(T), OtherLow, OtherHigh); };
  return Sign > 0 ? Within(X - V) - OtherLow : OtherHigh - Within(V - X);
}

bool PairSumRV::CDFByProbability(Real X, Real& Result) {
  if (!CDFRulePrepared) PrepareCDFRule();
  if (!CDFRule.Usable()) return false;
  GenericRV& B1 = Basis1();
  bool Converged = false;
  if (CDFRuleOnFirst) {
    const auto Share = [&](Real V) { return SecondBasisShare(X, V); };
    Converged = CDFRule.Integrate(Share, IntegralPrecisAbs, IntegralPrecisRel, Result);
    // The first basis's mass outside the rule's range lies on its bounds.
    if (Converged && RuleLow > 0) Result += RuleLow * Share(B1.LowerBound);
    if (Converged && RuleHigh < 1) Result += (1 - RuleHigh) * Share(B1.UpperBound);
  } else {
    Converged = CDFRule.Integrate([&](Real W) { return B1.CDF(X - Sign * W); }, IntegralPrecisAbs,
                                  IntegralPrecisRel, Result);
  }
  if (!Converged) CDFRule.Abandon();
  return Converged;
}

Real PairSumRV::MGF(Real Theta) {
  return Basis1().MGF(Theta) * Basis2().MGF(Sign * Theta);
}

Real PairSumRV::Mean() {
  const Real M1 = Basis1().Mean();
  const Real M2 = Basis2().Mean();
  if (M1 == VFloats::Unknown || M2 == VFloats::Unknown) return VFloats::Unknown;
  return M1 + Sign * M2;
}

Real PairSumRV::Variance() {
  const Real V1 = Basis1().Variance();
  const Real V2 = Basis2().Variance();
  if (V1 == VFloats::Unknown || V2 == VFloats::Unknown) return VFloats::Unknown;
  return V1 + V2;
}

Real PairSumRV::CenMoment(std::int16_t I) {
  // The first central moment of each basis is 0 and the zeroth 1.
  const auto Central = [](GenericRV& B, std::int16_t K) -> Real {
    if (K == 0) return 1;
    if (K == 1) return 0;
    return B.CenMoment(K);
  };
  Real Sum = 0;
  for (std::int16_t J = 0; J <= I; ++J) {
    const auto K = static_cast<std::int16_t>(I - J);
    const Real C1 = Central(Basis1(), J);
    const Real C2 = Central(Basis2(), K);
    if (C1 == VFloats::Unknown || C2 == VFloats::Unknown) return VFloats::Unknown;
    const Real SignPower = (Sign < 0 && K % 2 == 1) ? -1 : 1;
    Sum += vmiscfns::NChooseK(I, J) * C1 * SignPower * C2;
  }
  return Sum;
}

Real PairSumRV::Random() {
  const Real X1 = Basis1().Random();
  return X1 + Sign * Basis2().Random();
}

bool PairSumRV::LegalValue(Real X) {
  if (DistType == Discrete) return LRV.LegalValue(X);
  return X >= LowerBound && X <= UpperBound;
}

Real PairSumRV::NearestLegal(Real X) {
  if (DistType == Discrete) return LRV.NearestLegal(X);
  return std::clamp<Real>(X, LowerBound, UpperBound);
}

Real PairSumRV::IthValue(std::int32_t I) {
  if (DistType == Discrete) return LRV.IthValue(I);
  return GenericRV::IthValue(I);
}

std::string ConvolutionRV::BuildStringName() const {
  // A nested sum prints flat: Convolution(A,B,C), not Convolution(A,Convolution(B,C)).
  const auto Flat = [](std::string Name) {
    const std::string Prefix = "Convolution(";
    if (Name.rfind(Prefix, 0) == 0 && Name.size() > Prefix.size() && Name.back() == ')') {
      return Name.substr(Prefix.size(), Name.size() - Prefix.size() - 1);
    }
    return Name;
  };
  return "Convolution(" + Flat(Basis1().StringName.str()) + "," + Flat(Basis2().StringName.str()) +
         ")";
}

namespace {

// Builds Made's two bases from the texts First and Rest and initializes it.
void BuildPair(std::unique_ptr<PairSumRV> Made, const VParse::ParsedCommandType& PC, int FirstArg,
               const std::string& RestText, const std::string& FailureLine,
               std::unique_ptr<GenericRV>& RV) {
  std::unique_ptr<GenericRV> B1;
  if (!BasisFromArgument(PC, FirstArg, B1, FailureLine)) return;
  VParse::ParsedCommandType Rest;
  Rest.NArguments = 1;
  Rest.Arguments[1].AStr = RestText;
  Rest.Arguments[1].ARaw = RestText;
  Rest.Arguments[1].ATyp = VParse::StringArg;
  std::unique_ptr<GenericRV> B2;
  if (!BasisFromArgument(Rest, 1, B2, FailureLine)) return;
  Made->SetBasis(0, std::move(B1));
  Made->SetBasis(1, std::move(B2));
  Made->Init();
  RV = std::move(Made);
}

}  // namespace

void ConvolutionCF(std::unique_ptr<GenericRV>& RV) {
  RV = std::make_unique<ConvolutionRV>();
}

void ConvolutionDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC) {
  if (PC.NArguments < 2) {
    UCDProblem(VDisplay::WrongNumberParms,
               "Convolution distribution requires at least 2 basis distributions.");
    return;
  }
  std::string Rest = VParse::AsWritten(PC.Arguments[2]);
  if (PC.NArguments > 2) {
    Rest = "Convolution(" + Rest;
    for (int I = 3; I <= PC.NArguments; ++I) Rest += "," + VParse::AsWritten(PC.Arguments[I]);
    Rest += ")";
  }
  BuildPair(std::make_unique<ConvolutionRV>(), PC, 1, Rest,
            "Error initializing Convolution basis distribution.", RV);
}

void ConvolutionIIDDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC) {
  const bool Integer = PC.NArguments >= 1 && (PC.Arguments[1].ATyp == VParse::IntegerArg ||
                                              PC.Arguments[1].ATyp == VParse::LongIntArg);
  if (PC.NArguments != 2 || !Integer || PC.Arguments[2].ATyp != VParse::StringArg) {
    UCDProblem(VDisplay::WrongNumberParms, "Illegal argument list for ConvolutionIID");
    return;
  }
  const Real N = PC.Arguments[1].AVal;
  if (N < 2 || N > VParse::MaxArguments) {
    UCDProblem(VDisplay::IllegalParms, "ConvolutionIID needs from 2 to " +
                                           UDat2Str::IntToStr(VParse::MaxArguments) + " copies.");
    return;
  }
  VParse::ParsedCommandType Copies;
  Copies.CommandName = "Convolution";
  Copies.NArguments = static_cast<std::int16_t>(N);
  for (int I = 1; I <= Copies.NArguments; ++I) Copies.Arguments[I] = PC.Arguments[2];
  ConvolutionDF(RV, Copies);
}

void DifferenceCF(std::unique_ptr<GenericRV>& RV) {
  RV = std::make_unique<DifferenceRV>();
}

void DifferenceDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC) {
  if (PC.NArguments != 2) {
    UCDProblem(VDisplay::WrongNumberParms,
               "Difference distribution must have exactly 2 basis distributions.");
    return;
  }
  BuildPair(std::make_unique<DifferenceRV>(), PC, 1, VParse::AsWritten(PC.Arguments[2]),
            "Error initializing Difference basis distributions.", RV);
}

void StartUpConvolution() {
  VInfStru::DistDB.AddOneD("Convolution", 0, "Basis1(Parms),Basis2(Parms)", "UUUUU", ConvolutionDF,
                           ConvolutionCF);
  VInfStru::DistDB.AddOneD("ConvolutionIID", 0, "N,Basis(Parms)", "UUUUU", ConvolutionIIDDF,
                           ConvolutionCF);
}

void StartUpDifference() {
  VInfStru::DistDB.AddOneD("Difference", 0, "Basis1(Parms),Basis2(Parms)", "UUUUU", DifferenceDF,
                           DifferenceCF);
}

}  // namespace VCatalogue
