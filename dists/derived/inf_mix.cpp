// InfMix: a parent distribution with one parameter drawn from another. The
// density, distribution function and raw moments integrate over the mixed
// parameter (adaptive Gauss-Kronrod between the quantiles of the parameter's
// distribution, the object's precisions) or sum over its values.

#include "dists/derived/inf_mix.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <typeinfo>

#include "dists/dist_base.h"
#include "dists/families/normal.h"
#include "units/dat2str.h"
#include "units/display.h"

namespace VCatalogue {

using UDat2Str::IntToStr;
using VDisplay::UCDProblem;
using VGenRV::Continuous;
using VGenRV::Discrete;

namespace {

// While the parent is moved through parameter values: its reports (an
// illegal value counts as 0, it is no problem of the caller's) are dropped
// and its name is not rebuilt; all is as before afterwards.
class QuietParent {
 public:
  QuietParent() : WasNaming(VGenRV::NameBuilding) { VGenRV::NameBuilding = false; }
  ~QuietParent() { VGenRV::NameBuilding = WasNaming; }
  QuietParent(const QuietParent&) = delete;
  QuietParent& operator=(const QuietParent&) = delete;

 private:
  VDisplay::SilentProblemsScope Silent;
  bool WasNaming;
};

// Draws of the parameter that the parent refuses before Random gives up.
constexpr int MaxParmRedraws = 1000;

}  // namespace

Real InfMixIntegrand::F(Real Theta) {
  const Real Weight = Owner.ParmDensity(Theta);
  if (Weight == 0 || !Owner.ParentAt(Theta)) return 0;
  return Weight * OfParent(Owner.Parent());
}

Real InfMixMoment::OfParent(GenericRV& Parent) {
  const Real M = Parent.RawMoment(K);
  if (M == VFloats::Unknown) {
    Missing = true;
    return 0;
  }
  return M;
}

InfMixRV::InfMixRV() {
  AddBasisPiece();
  AddBasisPiece();
  IntMinSteps = 10;
  DistType = Continuous;
  for (const auto F : {VGenRV::RandomFn, VGenRV::PDFFn, VGenRV::CDFFn, VGenRV::RawMomentFn}) {
    KnownFn[F] = true;
  }
  StringName = "InfMix";
}

bool InfMixRV::ParentAt(Real Theta) {
  Parent().ResetParm(MixParm, Theta);
  return Parent().Initialized;
}

Real InfMixRV::ParmDensity(Real Theta) {
  return KnownParmDensity.Get(Theta, [&] { return Parm().PDF(Theta); });
}

void InfMixRV::RestoreParent() {
  Parent().ResetParm(MixParm, TypicalParm);
}

void InfMixRV::Init(std::int16_t NewMixParm) {
  BeginDerivedInit();
  KnownParmDensity.Clear();
  RulePrepared = false;
  NormalOfNormal = false;
  MixParm = NewMixParm;
  if (!BasesReady()) {
    FailInit("Tried to initialize InfMix distrib with uninitialized bases.");
    return;
  }
  JoinParmLists();
  if (MixParm < 1 || MixParm > Parent().NDistParms) {
    FailInit("Illegal parameter number " + IntToStr(MixParm));
    return;
  }
  // Only the parameter's distribution says where the mixed parameter lies:
  // its value in the parent is not fitted.
  if (DefaultParmCodes[static_cast<std::size_t>(MixParm - 1)] != 'F') {
    DefaultParmCodes[static_cast<std::size_t>(MixParm - 1)] = 'F';
    MyParmStore.Init(DefaultParmCodes);
  }
  if (Parent().DistType != Continuous) {
    FailInit("InfMix needs a continuous parent distribution.", VDisplay::NotImplemented);
    return;
  }
  DistType = Continuous;
  TypicalParm = Parent().IthParm(MixParm);
  GenericRV& P = Parm();
  ThetaPoints.clear();
  std::vector<Real> Candidates{TypicalParm};
  if (P.DistType != Discrete) {
    QuietParent Quiet;
    for (const Real Pr : {InfMixTail, 0.01L, 0.25L, 0.5L, 0.75L, 0.99L, 1 - InfMixTail}) {
      const Real Q = std::clamp<Real>(P.InverseCDF(Pr), P.LowerBound, P.UpperBound);
      if (std::isfinite(Q) && (ThetaPoints.empty() || Q > ThetaPoints.back())) {
        ThetaPoints.push_back(Q);
      }
    }
    if (!ThetaPoints.empty()) {
      Candidates.push_back(ThetaPoints.front());
      Candidates.push_back(ThetaPoints.back());
    }
  }
  if (P.DistType != Continuous && P.NValues > 0) {
    Candidates.push_back(P.IthValue(1));
    Candidates.push_back(P.IthValue(P.NValues));
  }
  SetBoundsOver(Candidates);
  NormalOfNormal =
      MixParm == 1 && typeid(Parent()) == typeid(NormalRV) && typeid(P) == typeid(NormalRV);
  if (NormalOfNormal) {
    ClosedMu = static_cast<const NormalRV&>(P).Mu;
    ClosedSigma = std::hypot(static_cast<const NormalRV&>(Parent()).Sigma,
                             static_cast<const NormalRV&>(P).Sigma);
  }
  FinishDerivedInit();
}

void InfMixRV::SetBoundsOver(const std::vector<Real>& Thetas) {
  // The parent's range at the extreme parameter values (and at its own)
  // covers the mixture's, for a parameter that moves or widens the range
  // monotonically.
  QuietParent Quiet;
  LowerBound = std::numeric_limits<Real>::infinity();
  UpperBound = -std::numeric_limits<Real>::infinity();
  for (const Real Theta : Thetas) {
    if (!ParentAt(Theta)) continue;
    LowerBound = std::min(LowerBound, Parent().LowerBound);
    UpperBound = std::max(UpperBound, Parent().UpperBound);
  }
  RestoreParent();
}

std::string InfMixRV::BuildStringName() const {
  return "InfMix(" + Parent().StringName.str() + "," + IntToStr(MixParm) + "," +
         Parm().StringName.str() + ")";
}

Real InfMixRV::Mixed(InfMixIntegrand& Integrand, bool OverDensity, bool OverValues,
                     const char* Name) {
  bool Converged = true;
  Real Result = 0;
  {
    QuietParent Quiet;
    if (OverDensity && !OverValues && ByProbability(Integrand, Result)) {
      RestoreParent();
      return Result;
    }
    if (OverDensity && ThetaPoints.size() >= 2) {
      Converged = Integrand.GaussKronrodIntegral(ThetaPoints, IntegralPrecisAbs, IntegralPrecisRel,
                                                 MaxInfMixEvaluations, Result);
    }
    if (OverValues) {
      GenericRV& P = Parm();
      for (std::int32_t I = 1; I <= P.NValues; ++I) Result += Integrand.F(P.IthValue(I));
    }
    RestoreParent();
  }
  if (!Converged)
    UCDProblem(VDisplay::PrecisionProblem, std::string(Name) + ": Integral did not converge.");
  return Result;
}

bool InfMixRV::ByProbability(InfMixIntegrand& Integrand, Real& Result) {
  if (!RulePrepared) {
    // The adaptive rule's range, between the outer panel ends, in
    // probabilities of Parm just inside it (Parm's distribution function
    // may be exactly 0 or 1 at a bound).
    GenericRV& P = Parm();
    if (ThetaPoints.size() >= 2) {
      const Real Lo = ThetaPoints.front();
      const Real Hi = ThetaPoints.back();
      Rule.Prepare(P, P.CDF(std::nextafter(Lo, Hi)), P.CDF(std::nextafter(Hi, Lo)));
    } else {
      Rule.Prepare(P, 0, 0);
    }
    RulePrepared = true;
  }
  if (!Rule.Usable()) return false;
  if (Rule.Integrate([&](Real Theta) { return ParentAt(Theta) ? Integrand.OfParent(Parent()) : 0; },
                     IntegralPrecisAbs, IntegralPrecisRel, Result)) {
    return true;
  }
  Rule.Abandon();
  return false;
}

Real InfMixRV::PDF(Real X) {
  if (X < LowerBound || X > UpperBound) return 0;
  const VGenRV::DistributionType T = Parm().DistType;
  if (T == VGenRV::Mixed) {
    UCDProblem(VDisplay::NotImplemented,
               "Cannot compute InfMix PDF for mixed parameter distributions.");
    return 0;
  }
  if (NormalOfNormal) {
    const Real Z = (X - ClosedMu) / ClosedSigma;
    return std::exp(-Z * Z / 2) / (VFloats::Sqrt2Pi * ClosedSigma);
  }
  IMPDF.X = X;
  return Mixed(IMPDF, T == Continuous, T == Discrete, "InfMixRV.PDF");
}

Real InfMixRV::CDF(Real X) {
  if (X <= LowerBound) return 0;
  if (X >= UpperBound) return 1;
  if (NormalOfNormal) return PreciseNormalCDF((X - ClosedMu) / ClosedSigma);
  const VGenRV::DistributionType T = Parm().DistType;
  IMCDF.X = X;
  return Mixed(IMCDF, T != Discrete, T != Continuous, "InfMixRV.CDF");
}

Real InfMixRV::RawMoment(std::int16_t I) {
  const VGenRV::DistributionType T = Parm().DistType;
  IMMom.K = I;
  IMMom.Missing = false;
  const Real M = Mixed(IMMom, T != Discrete, T != Continuous, "InfMixRV.RawMoment");
  return IMMom.Missing ? VFloats::Unknown : M;
}

Real InfMixRV::Random() {
  Real X = 0;
  {
    QuietParent Quiet;
    // A drawn parameter that the parent refuses adds nothing to the
    // distribution: draw again.
    for (int Try = 0; Try < MaxParmRedraws; ++Try) {
      if (ParentAt(Parm().Random())) {
        X = Parent().Random();
        break;
      }
    }
    RestoreParent();
  }
  return X;
}

void InfMixCF(std::unique_ptr<GenericRV>& RV) {
  RV = std::make_unique<InfMixRV>();
}

void InfMixDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC) {
  if (PC.NArguments != 3) {
    UCDProblem(VDisplay::WrongNumberParms, "InfMix distribution requires 3 parameters.");
    return;
  }
  std::unique_ptr<GenericRV> Parent;
  if (!BasisFromArgument(
          PC, 1, Parent,
          "Error initializing InfMix parent distribution " + VParse::AsWritten(PC.Arguments[1]))) {
    return;
  }
  const VParse::ArgumentRecord& Number = PC.Arguments[2];
  if (Number.ATyp != VParse::IntegerArg || Number.AVal < 1 || Number.AVal > Parent->NDistParms) {
    UCDProblem(VDisplay::IllegalParms, "Illegal parameter number " + VParse::AsWritten(Number));
    return;
  }
  std::unique_ptr<GenericRV> Parm;
  if (!BasisFromArgument(
          PC, 3, Parm,
          "Error initializing InfMix parm distribution " + VParse::AsWritten(PC.Arguments[3]))) {
    return;
  }
  auto Made = std::make_unique<InfMixRV>();
  Made->SetBasis(0, std::move(Parent));
  Made->SetBasis(1, std::move(Parm));
  Made->Init(static_cast<std::int16_t>(Number.AVal));
  RV = std::move(Made);
}

void StartUpInfMix() {
  VInfStru::DistDB.AddOneD("InfMix", 3, "RV1,MixParm,RV2(Parms)", "UUUUU", InfMixDF, InfMixCF);
}

}  // namespace VCatalogue
