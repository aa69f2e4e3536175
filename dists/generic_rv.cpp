// GenericRV: construction, the lazily built name, and the generic basic
// functions (legality, random numbers, density, distribution function,
// generating function, quantile function, hazard, display bounds, parameter
// handling). Moments and integrals are in rv_moments.cpp, the fit criteria in
// criteria.cpp, the estimations in estimators.cpp, bins, function requests and
// plots in rv_services.cpp.

#include "dists/generic_rv.h"

#include <cmath>
#include <ostream>

#include "dists/rv_integrands.h"
#include "units/dat2str.h"
#include "units/display.h"
#include "units/func_obj.h"
#include "units/program_exit.h"
#include "units/random.h"
#include "units/simplex.h"

namespace VGenRV {

using UDat2Str::RealToStr;
using VDisplay::UCDProblem;

Real InversePrecisionP = 1e-7L;
Real InversePrecisionX = 1e-5L;
bool NameBuilding = true;
bool UseExpRate = true;
TPlotType CurrentPlotType = KivGraphPlots;
std::int16_t KivGraphPlotDensity = 2;

void Initialize() {
  InversePrecisionP = 1e-7L;
  InversePrecisionX = 1e-5L;
  NameBuilding = true;
  UseExpRate = true;
  CurrentPlotType = KivGraphPlots;
  KivGraphPlotDensity = 2;
}

// ---- RVName ----

RVName& RVName::operator=(std::string_view S) {
  Value.assign(S);
  Stale = false;
  return *this;
}

const std::string& RVName::str() const {
  if (Stale) {
    // Cleared first: a builder that reads its own name must not recurse.
    Stale = false;
    Value = Owner->BuildStringName();
  }
  return Value;
}

std::string operator+(const RVName& A, std::string_view B) {
  std::string S = A.str();
  S.append(B);
  return S;
}
std::string operator+(std::string_view A, const RVName& B) {
  std::string S(A);
  S += B.str();
  return S;
}
std::string operator+(const RVName& A, const char* B) {
  return A + std::string_view(B);
}
std::string operator+(const char* A, const RVName& B) {
  return std::string_view(A) + B;
}
std::string operator+(const RVName& A, const std::string& B) {
  return A + std::string_view(B);
}
std::string operator+(const std::string& A, const RVName& B) {
  return std::string_view(A) + B;
}
std::ostream& operator<<(std::ostream& Out, const RVName& A) {
  return Out << A.str();
}

std::string GenericRV::BuildStringName() const {
  return StringName.Value;
}

void GenericRV::NameStale() {
  if (NameBuilding) StringName.Stale = true;
}

// The bound searches' reports are shown, but their result code is not the
// caller's: an eager search's code was overwritten by the end of its Init.
void GenericRV::FindPendingBounds() {
  BoundsPending = false;
  const VDisplay::UCDResultType Result = VDisplay::UCDResult;
  FindStaleBounds();
  VDisplay::UCDResult = Result;
}

// ---- construction ----

GenericRV::GenericRV()
    : InversePrecisP(InversePrecisionP),
      InversePrecisX(InversePrecisionX),
      MyStartStepSize(vsimplex::GlobalStepSize),
      MyMinStepSize(vsimplex::GlobalMinStepSize),
      IntegralPrecisAbs(VFuncObj::IntegralPrecision),
      IntegralPrecisRel(VFuncObj::IntegralPrecision),
      MyMaxSearches(vsimplex::SimplexMaxIteration) {
  KnownFn[IntegralXtoNxPDFFn] = true;
  KnownFn[IntegralX_MutoNxPDFFn] = true;
}

GenericRV::~GenericRV() {
  DeallocateBins();
}

void GenericRV::FatalProblem(const std::string& Message) const {
  // A programming error must be seen even in the middle of a silent search.
  VDisplay::HoldProblemReports = false;
  VDisplay::HiddenSilent = false;
  UCDProblem(VDisplay::ProgrammerError, Message);
  throw ogivex::ProgramExit{1};
}

// ---- legality ----

bool GenericRV::LegalValue(Real X) {
  if (DistType != Continuous) FatalProblem("Function GenericRV.LegalValue not defined.");
  return LowerBound <= X && X <= UpperBound;
}

Real GenericRV::NearestLegal(Real X) {
  if (DistType != Continuous) {
    UCDProblem(VDisplay::ProgrammerError, "Function GenericRV.NearestLegal not defined.");
    return X;
  }
  if (X > UpperBound) return UpperBound;
  if (X < LowerBound) return LowerBound;
  return X;
}

Real GenericRV::IthValue(std::int32_t /*I*/) {
  FatalProblem("Function GenericRV.IthValue not defined.");
}

// ---- random numbers ----

Real GenericRV::Random() {
  switch (DistType) {
    case Continuous:
      if (KnownFn[InverseCDFFn] || KnownFn[CDFFn] || KnownFn[PDFFn]) {
        return InverseCDF(VRandom::CurrentRNG->RealRNG());
      }
      UCDProblem(VDisplay::NotImplemented, "CRandom needs InverseCDF, CDF, or PDF.");
      return 0;
    case Discrete:
      return DiscreteInverseCDF(VRandom::CurrentRNG->RealRNG());
    case Mixed:
      break;
  }
  UCDProblem(VDisplay::NotImplemented, "Cannot compute Random for a Mixed RV.");
  return 0;
}

// ---- density ----

Real GenericRV::PDF(Real X) {
  if (X < LowerBound || X > UpperBound) return 0;
  const bool HasRoute = KnownFn[CDFFn] || KnownFn[InverseCDFFn];
  switch (DistType) {
    case Continuous:
      if (HasRoute) return (CDF(X + PDFDx) - CDF(X)) / PDFDx;
      UCDProblem(VDisplay::NotImplemented, "CPDF needs CDF or InverseCDF.");
      return 0;
    case Discrete:
      if (HasRoute) return CDF(X) - CDF(X - PDFDx);
      UCDProblem(VDisplay::NotImplemented, "DPDF needs CDF or InverseCDF.");
      return 0;
    case Mixed:
      break;
  }
  UCDProblem(VDisplay::NotImplemented, "Cannot compute PDF for a Mixed RV.");
  return 0;
}

// ---- distribution function ----

Real GenericRV::CDF(Real X) {
  switch (DistType) {
    case Continuous:
      if (X >= UpperBound) return 1;
      if (X <= LowerBound) return 0;
      if (KnownFn[PDFFn]) return IntegralXtoNxPDF(LowerBound, X, 0);
      UCDProblem(VDisplay::NotImplemented, "CCDF needs PDF or InverseCDF.");
      return 0;
    case Discrete: {
      if (!KnownFn[PDFFn]) {
        UCDProblem(VDisplay::ProgrammerError, "DCDF needs PDF.");
        return 0;
      }
      // The walk ends at the first value at or above X, and at the last value
      // at the latest: beyond NValues there are no values to add.
      Real Sum = 0;
      for (std::int32_t I = 1; I <= NValues; ++I) {
        const Real V = IthValue(I);
        if (V <= X) Sum += PDF(V);
        if (V >= X) break;
      }
      return Sum;
    }
    case Mixed:
      break;
  }
  UCDProblem(VDisplay::NotImplemented, "Cannot compute CDF for a Mixed RV.");
  return 0;
}

// ---- moment generating function ----

Real GenericRV::MGF(Real Theta) {
  switch (DistType) {
    case Continuous: {
      ExpThetaXxPDF Integrand(Theta, *this);
      Real Result = 0;
      if (!Integrand.Integral(LowerBound, UpperBound, IntegralPrecisAbs, IntegralPrecisRel,
                              IntMinSteps, Result)) {
        UCDProblem(VDisplay::PrecisionProblem, "CMGF(" + RealToStr(Theta) + ") did not converge.");
      }
      return Result;
    }
    case Discrete: {
      Real Sum = 0;
      for (std::int32_t I = 1; I <= NValues; ++I) {
        const Real V = IthValue(I);
        Sum += std::exp(V * Theta) * PDF(V);
      }
      return Sum;
    }
    case Mixed:
      break;
  }
  UCDProblem(VDisplay::NotImplemented, "Cannot compute MGF for a Mixed RV.");
  return 0;
}

// ---- quantile function ----

Real GenericRV::InverseCDF(Real P) {
  switch (DistType) {
    case Continuous:
      return ContinuousInverseCDF(P);
    case Discrete:
      return DiscreteInverseCDF(P);
    case Mixed:
      break;
  }
  UCDProblem(VDisplay::NotImplemented, "Cannot compute InverseCDF for a Mixed RV.");
  return 0;
}

// The first value at which the summed probabilities reach P; the last value
// when rounding keeps the sum below P.
Real GenericRV::DiscreteInverseCDF(Real P) {
  Real Sum = 0;
  Real X = 0;
  std::int32_t I = 0;
  do {
    ++I;
    X = IthValue(I);
    Sum += PDF(X);
  } while (!(Sum >= P || I >= NValues));
  return X;
}

Real GenericRV::ContinuousInverseCDF(Real P) {
  if (!KnownFn[CDFFn] && !KnownFn[PDFFn]) {
    UCDProblem(VDisplay::NotImplemented, "CInverseCDF needs PDF or CDF.");
    return 0;
  }
  Real BelowX = LowerBound;
  Real FLo = CDF(BelowX);
  if (FLo > P) {
    UCDProblem(VDisplay::PrecisionProblem,
               StringName + ".InverseCDF unable to achieve desired low P.");
    return BelowX;
  }
  Real AboveX = UpperBound;
  Real FHi = CDF(AboveX);
  if (FHi < P) {
    UCDProblem(VDisplay::PrecisionProblem,
               StringName + ".InverseCDF unable to achieve desired hi P.");
    return AboveX;
  }
  std::int32_t NTries = 0;
  // A fit out of its processor time ends its quantile searches too (a
  // Kolmogorov distribution of a thousand observations costs milliseconds
  // a value); the fit is not reported.
  const auto TimeUp = [] { return VFuncObj::IntegrandBudget.TimeUp(); };
  while (AboveX - BelowX > InversePrecisX && NTries <= MaxInverseTries && !TimeUp()) {
    ++NTries;
    const Real NextTry = (AboveX + BelowX) / 2;
    const Real FTry = CDF(NextTry);
    if (FTry > P) {
      AboveX = NextTry;
      FHi = FTry;
    } else if (FTry < P) {
      BelowX = NextTry;
      FLo = FTry;
    } else {
      BelowX = AboveX = NextTry;
      FLo = FHi = FTry;
    }
  }
  Real Result;
  if (FLo == P) {
    Result = BelowX;
  } else if (FHi == P) {
    Result = AboveX;
  } else {
    Result = (AboveX + BelowX) / 2;
  }
  if (AboveX - BelowX > InversePrecisX && !VFuncObj::IntegrandBudget.TimePassed) {
    const auto Report = [](const std::string& S) { UCDProblem(VDisplay::PrecisionProblem, S); };
    Report("  Warning: " + StringName + ".InverseCDF(" + RealToStr(P) + ") did not converge.");
    Report(" AboveX-BelowX = " + RealToStr(AboveX - BelowX) + " compared with precision " +
           RealToStr(InversePrecisX));
    Report(" FHi-FLo = " + RealToStr(FHi - FLo) + " compared with precision " +
           RealToStr(InversePrecisP));
    Report(" BelowX = " + RealToStr(BelowX) + ", AboveX = " + RealToStr(AboveX));
    Report("  FLo   =" + RealToStr(FLo) + ", FHi   =" + RealToStr(FHi));
  }
  return Result;
}

// ---- hazard ----

Real GenericRV::Hazard(Real X) {
  VDisplay::UCDResult = VDisplay::OK;
  const Real HiCDF = 1 - CDF(X);
  if (VDisplay::UCDResult != VDisplay::OK) return 0;
  if (HiCDF > 0) return PDF(X) / HiCDF;
  VDisplay::UCDResult = VDisplay::Undefined;
  return 0;
}

// ---- bounds ----

Real GenericRV::Minimum() {
  return LowerBound;
}

Real GenericRV::Maximum() {
  return UpperBound;
}

void GenericRV::SetBounds(Real& BotVal, Real& TopVal) {
  BotVal = InverseCDF(0.01L);
  TopVal = InverseCDF(0.99L);
  if (0.1L * (TopVal - BotVal) > std::fabs(BotVal - LowerBound)) BotVal = LowerBound;
  if (0.1L * (TopVal - BotVal) > std::fabs(UpperBound - TopVal)) TopVal = UpperBound;
  if (DistType != Continuous && BotVal >= TopVal) {
    BotVal = LowerBound;
    TopVal = UpperBound;
  }
}

void GenericRV::SetMGFBounds(Real& BotVal, Real& TopVal) {
  TopVal = 0.01L;
  std::int32_t Steps = 0;
  while (MGF(TopVal) < 50) {
    if (++Steps > MaxMGFBoundSteps) {
      // An MGF that never reaches 50 (no positive values) would grow Theta
      // without end.
      UCDProblem(VDisplay::PrecisionProblem,
                 "SetMGFBounds: MGF stays below 50 up to Theta = " + RealToStr(TopVal) + ".");
      break;
    }
    TopVal *= 1.5L;
  }
  BotVal = -TopVal;
}

// ---- parameters ----

Real GenericRV::IthParm(std::int16_t /*IParm*/) {
  FatalProblem("ithParm function not implemented for " + StringName + " distributions.");
}

void GenericRV::ParmsToList(ParameterSet& /*PList*/) {
  UCDProblem(VDisplay::NotImplemented, "Cannot report parameters for requested distrib.");
}

void GenericRV::ListToParms(ParameterSet& /*PList*/) {
  UCDProblem(VDisplay::NotImplemented, "Cannot set parameters for requested distrib.");
}

void GenericRV::ResetParm(std::int16_t /*IParm*/, Real /*NewVal*/) {
  UCDProblem(VDisplay::NotImplemented, "Cannot set parameters for requested distrib.");
}

void GenericRV::PushParms() {
  MyParmStore.ReInit();
  ParmsToList(MyParmStore);
}

void GenericRV::PopParms() {
  MyParmStore.ReInit();
  ListToParms(MyParmStore);
}

}  // namespace VGenRV
