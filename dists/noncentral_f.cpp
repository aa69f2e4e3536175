// NoncentralF(dfnum, dfdenom, noncen); see noncentral_f.h for the
// algorithms and their accuracy.

#include "dists/noncentral_f.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "units/dat2str.h"
#include "units/display.h"
#include "units/floats.h"
#include "units/misc_fns.h"

namespace VCatalogue {

namespace {

// Below this noncentrality, Init hands every CDF to the central F member with the same degrees of
// freedom.
constexpr Real CentralLimit = 1e-10L;  // a smaller noncentrality is the central F
// A running sum below this counts as converged in the series stopping test.
constexpr Real NegligibleSum = 1e-20L;

const std::array<const char*, 3> ParmLabels = {"dfnum", "dfdenom", "noncen"};

}  // namespace

NoncentralFRV::NoncentralFRV() {
  IntMinSteps = 6;
  Tolerance = 1e-8L;
  NonCenMax = 2500;
  DFSearchMax = 5000;
  ConstructFamily("RRR", {VGenRV::CDFFn, VGenRV::MeanFn, VGenRV::VarianceFn});
}

void NoncentralFRV::Init(Real NewDFNum, Real NewDFDenom, Real NewNonc) {
  BeginInit();
  const std::string Start = "Trying to initialize NonCentralF distribution with ";
  if (NewDFNum < 1) {
    Reject(Start + "dfnum=" + UDat2Str::RealToStr(NewDFNum));
    return;
  }
  if (NewDFDenom < 1) {
    Reject(Start + "dfdenom=" + UDat2Str::RealToStr(NewDFDenom));
    return;
  }
  if (NewNonc < 0) {
    Reject(Start + "noncentrality parameter=" + UDat2Str::RealToStr(NewNonc));
    return;
  }
  // A rejected argument returns before any parameter field is written.
  DFNum = NewDFNum;
  DFDenom = NewDFDenom;
  PNonc = NewNonc;
  SqrtPNonc = std::sqrt(PNonc);
  // For example, noncen 1e-12 takes the central branch and copies that distribution's bounds.
  UseCentral = PNonc < CentralLimit;
  if (UseCentral) {
    CentralF.Init(DFNum, DFDenom);
    LowerBound = CentralF.LowerBound;
    UpperBound = CentralF.UpperBound;
  } else {
    SetNoncentralBounds();
  }
  FinishInit();
}

void NoncentralFRV::SetNoncentralBounds() {
  LowerBound = VFloats::VeryNearlyZero;
  // The upper bound is set before InverseCDF is called for the lower one. The lower bound rises
  // only where CDF(VeryNearlyZero) is below NearlyZero.
  FindUpperBound();
  if (CDF(LowerBound) < VFloats::NearlyZero) LowerBound = InverseCDF(VFloats::NearlyZero);
}

// Doubles the bound until the CDF reaches NearlyOne or stops rising. Where
// it stops rising (the series loses its accuracy far out, or underflows
// for a large noncentrality) the bound is set where the CDF last rose. Both
// searches are capped so that a CDF that is flat everywhere cannot hold
// the search.
void NoncentralFRV::FindUpperBound() {
  // With This = -0.5 the first point tried is 1, and its CDF always passes the rising test, so the
  // points tried are 1, 2, 4 and so on.
  UpperBound = 0.5L;
  Real This = -0.5L;
  Real Previous = -1;
  int Steps = 0;
  do {
    UpperBound *= 2;
    Previous = This;
    This = CDF(UpperBound);
  } while (This < VFloats::NearlyOne && This > Previous && ++Steps < MaxBoundSteps);
  if (This > Previous && This >= VFloats::NearlyOne) {
    UpperBound = InverseCDF(VFloats::NearlyOne);
    return;
  }
  VDisplay::UCDProblem(VDisplay::OK, "CDF of NoncentralF asymptoted below NearlyOne.");
  // Steps back to the previous point, whose CDF was at least This, then shrinks it by 1% while the
  // CDF stays at or above This.
  UpperBound /= 2;
  for (Steps = 0; CDF(UpperBound) >= This; ++Steps) {
    if (Steps >= MaxBoundSteps) {
      VDisplay::UCDProblem(VDisplay::PrecisionProblem,
                           "Upper bound search of NoncentralF did not end; bound kept at " +
                               UDat2Str::RealToStr(UpperBound) + ".");
      return;
    }
    UpperBound *= 0.99L;
  }
  // Undoes the last shrink, leaving the smallest point tried whose CDF is still at least This.
  UpperBound /= 0.99L;
}

// A starting value outside the open interval of a bounded transform has
// no image inside it (the list would hold the bound itself, which the
// search reads back as another value): it is moved just inside, with a
// warning.
void NoncentralFRV::ParmsToList(ParameterSet& PS) {
  const ParmVector Values = Parms();
  const TransformVector Kinds = Transforms();
  for (std::size_t I = 0; I < Values.size(); ++I) {
    if (!PS.ParmVaries()) continue;
    // The margin is a millionth of the transform's range: a range of width 2500 gives 0.0025.
    const Real Margin = 1e-6L * (Kinds[I].High - Kinds[I].Low);
    const Real Inside = std::clamp(Values[I], Kinds[I].Low + Margin, Kinds[I].High - Margin);
    if (Inside != Values[I]) {
      VDisplay::UCDProblem(
          VDisplay::LimitsExceeded,
          "NoncentralF " + std::string(ParmLabels[I]) + " = " + UDat2Str::RealToStr(Values[I]) +
              " is outside its search range (" + UDat2Str::RealToStr(Kinds[I].Low) + ", " +
              UDat2Str::RealToStr(Kinds[I].High) + ") and is moved just inside it.");
    }
    StoreParm(PS, Kinds[I], Inside);
  }
}

Real NoncentralFRV::CDF(Real X) {
  if (UseCentral) return CentralF.CDF(X);
  // The support starts at 0, so the series is taken only for positive X.
  if (X <= 0) return 0;
  return SeriesCDF(X);
}

Real NoncentralFRV::SeriesCDF(Real X) {
  using vmiscfns::LnGammaFn;
  const auto Small = [this](Real Term, Real Sum) {
    return Sum < NegligibleSum || Term < Tolerance * Sum;
  };
  // Sums Poisson(noncen/2) weights times the regularized incomplete betas I_x(dfnum/2 + i,
  // dfdenom/2). The sum starts at i near noncen/2, where the weight is largest, and walks down and
  // up from there.
  const Real XNonc = PNonc / 2;
  Real ICent = std::round(XNonc);
  // A noncen/2 below 0.5 rounds to 0 and is moved to 1: noncen 0.6 gives XNonc 0.3 and ICent 1.
  if (ICent == 0) ICent = 1;
  // The Poisson weight is built in logs so that a large noncentrality does not overflow the power
  // or the factorial.
  const Real CentWt = std::exp(ICent * std::log(XNonc) - XNonc - LnGammaFn(ICent + 1));

  const Real Prod = X * DFNum;
  const Real DSum = Prod + DFDenom;
  Real YY = DFDenom / DSum;
  Real XX = 0;
  // The smaller of XX and YY is found by division and the larger as 1 minus it, so the small one
  // keeps its precision.
  if (YY > 0.5L) {
    XX = Prod / DSum;
    YY = 1 - XX;
  } else {
    XX = 1 - YY;
  }
  const Real B = DFDenom / 2;
  const Real ACent = DFNum / 2 + ICent;
  const Real BetCent = vmiscfns::BetaI(ACent, B, XX);
  Real Sum = CentWt * BetCent;

  // Downwards from the central term.
  Real XMult = CentWt;
  Real I = ICent;
  Real ADn = ACent;
  Real BetDn = BetCent;
  Real DnTerm = std::exp(LnGammaFn(ADn + B) - LnGammaFn(ADn + 1) - LnGammaFn(B) +
                         ADn * std::log(XX) + B * std::log(YY));
  Real Added = Sum;
  while (I > 0 && !Small(Added, Sum)) {
    // Turns the weight of i into that of i - 1 and adds the term that takes I_x(a, b) to I_x(a -
    // 1, b).
    XMult *= I / XNonc;
    I -= 1;
    ADn -= 1;
    DnTerm = (ADn + 1) / ((ADn + B) * XX) * DnTerm;
    BetDn += DnTerm;
    Added = XMult * BetDn;
    Sum += Added;
  }

  // Upwards from the central term.
  XMult = CentWt;
  I = ICent + 1;
  Real AUp = ACent;
  Real BetUp = BetCent;
  const Real LnFirst = (AUp - 1 + B == 0 ? 0 : LnGammaFn(AUp - 1 + B)) - LnGammaFn(AUp) -
                       LnGammaFn(B) + (AUp - 1) * std::log(XX) + B * std::log(YY);
  Real UpTerm = std::exp(LnFirst);
  for (int Terms = 1;; ++Terms) {
    // Turns the weight of i into that of i + 1 and subtracts the term that takes I_x(a, b) to
    // I_x(a + 1, b). At MaxSeriesTerms the partial sum is returned with a warning.
    XMult *= XNonc / I;
    I += 1;
    AUp += 1;
    UpTerm = (AUp + B - 2) * XX / (AUp - 1) * UpTerm;
    BetUp -= UpTerm;
    Added = XMult * BetUp;
    Sum += Added;
    if (Small(Added, Sum)) break;
    if (Terms >= MaxSeriesTerms) {
      VDisplay::UCDProblem(VDisplay::PrecisionProblem,
                           "CDF series of NoncentralF did not converge.");
      break;
    }
  }
  return Sum;
}

Real NoncentralFRV::Mean() {
  if (DFDenom <= 2) {
    VDisplay::UCDProblem(VDisplay::NoSuchNumber,
                         "Requested infinite mean of NoncentralF distribution.");
    return VFloats::Unknown;
  }
  // For dfnum 2, dfdenom 6 and noncen 4 this gives (4 + 2) * 6 / (4 * 2) = 4.5.
  return (PNonc + DFNum) * DFDenom / ((DFDenom - 2) * DFNum);
}

Real NoncentralFRV::Variance() {
  if (DFDenom <= 4) {
    VDisplay::UCDProblem(VDisplay::NoSuchNumber,
                         "Requested infinite variance of NoncentralF distribution.");
    return VFloats::Unknown;
  }
  const Real Ratio = DFDenom / DFNum;
  const Real NumPlusNonc = DFNum + PNonc;
  return 2 * Ratio * Ratio * (NumPlusNonc * NumPlusNonc + (DFNum + 2 * PNonc) * (DFDenom - 2)) /
         ((DFDenom - 2) * (DFDenom - 2) * (DFDenom - 4));
}

// Both entry points pass the work to the catalogue templates with NoncentralFRV as the type, and
// StartUpNoncentralF registers them.
void NoncentralFCF(std::unique_ptr<GenericRV>& RV) {
  CatalogueCF<NoncentralFRV>(RV);
}

void NoncentralFDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC) {
  CatalogueDF<NoncentralFRV>(RV, PC);
}

void StartUpNoncentralF() {
  RegisterFamily<NoncentralFRV>(NoncentralFDF, NoncentralFCF);
}

}  // namespace VCatalogue
