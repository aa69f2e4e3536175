// NoncentralF(dfnum, dfdenom, noncen); see noncentral_f.h for the
// algorithms and their accuracy.

#include "dists/families/noncentral_f.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "dists/closed_moments.h"
#include "units/dat2str.h"
#include "units/display.h"
#include "units/floats.h"
#include "units/misc_fns.h"

namespace VCatalogue {

namespace {

constexpr Real CentralLimit = 1e-10L;  // a smaller noncentrality is the central F
constexpr Real NegligibleSum = 1e-20L;
// The bounds' precision, relative: far below the quantile bisection's.
constexpr Real QuantileTolerance = 1e-9L;

const std::array<const char*, 3> ParmLabels = {"dfnum", "dfdenom", "noncen"};

}  // namespace

NoncentralFRV::NoncentralFRV() {
  IntMinSteps = 6;
  Tolerance = 1e-8L;
  NonCenMax = 2500;
  DFSearchMax = 5000;
  ConstructFamily("RRR", {VGenRV::CDFFn, VGenRV::MeanFn, VGenRV::VarianceFn, VGenRV::CenMomentFn});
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
  DFNum = NewDFNum;
  DFDenom = NewDFDenom;
  PNonc = NewNonc;
  SqrtPNonc = std::sqrt(PNonc);
  UseCentral = PNonc < CentralLimit;
  if (UseCentral) {
    CentralF.Init(DFNum, DFDenom);
  } else {
    SetSeriesConstants();
  }
  BoundsStale();
  FinishInit();
}

void NoncentralFRV::FindStaleBounds() {
  if (UseCentral) {
    LowerBound = CentralF.LowerBound;
    UpperBound = CentralF.UpperBound;
    return;
  }
  const BoundsMemo::Key Set{DFNum, DFDenom, PNonc};
  const auto Lower = Memo.Find(Set, BoundsMemo::Lower);
  const auto Upper = Memo.Find(Set, BoundsMemo::Upper);
  if (Lower && Upper) {
    LowerBound = *Lower;
    UpperBound = *Upper;
    return;
  }
  SetNoncentralBounds();
  Memo.Keep(Set, BoundsMemo::Lower, LowerBound);
  Memo.Keep(Set, BoundsMemo::Upper, UpperBound);
}

void NoncentralFRV::SetNoncentralBounds() {
  LowerBound = VFloats::VeryNearlyZero;
  const std::vector<BracketEnd> Doublings = FindUpperBound();
  if (CDF(LowerBound) < VFloats::NearlyZero) LowerBound = LowerQuantile(Doublings);
}

// Doubles the bound until the CDF reaches NearlyOne or stops rising. Where
// it stops rising (the series loses its accuracy far out, or underflows
// for a large noncentrality) the bound is set where the CDF last rose. Both
// searches are capped so that a CDF that is flat everywhere cannot hold
// the search. Returns the doublings and their CDFs.
std::vector<BracketEnd> NoncentralFRV::FindUpperBound() {
  std::vector<BracketEnd> Doublings;
  UpperBound = 0.5L;
  Real This = -0.5L;
  Real Previous = -1;
  int Steps = 0;
  do {
    UpperBound *= 2;
    Previous = This;
    This = CDF(UpperBound);
    Doublings.push_back({UpperBound, This});
  } while (This < VFloats::NearlyOne && This > Previous && ++Steps < MaxBoundSteps);
  if (This > Previous && This >= VFloats::NearlyOne) {
    UpperBound = UpperQuantile(Doublings);
    return Doublings;
  }
  VDisplay::UCDProblem(VDisplay::OK, "CDF of NoncentralF asymptoted below NearlyOne.");
  UpperBound /= 2;
  for (Steps = 0; CDF(UpperBound) >= This; ++Steps) {
    if (Steps >= MaxBoundSteps) {
      VDisplay::UCDProblem(VDisplay::PrecisionProblem,
                           "Upper bound search of NoncentralF did not end; bound kept at " +
                               UDat2Str::RealToStr(UpperBound) + ".");
      return Doublings;
    }
    UpperBound *= 0.99L;
  }
  UpperBound /= 0.99L;
  return Doublings;
}

// The bounds are the quantiles NearlyOne and NearlyZero, found on the log
// of the bound (both tails are close to powers of X there) by the Illinois
// rule from a bracket that the doublings (and, for the lower one, the
// density's power law near 0) give: about 13 evaluations of the series
// where two bisections to 1e-5 took 70, at every step of a search.
Real NoncentralFRV::UpperQuantile(const std::vector<BracketEnd>& Doublings) {
  const Real LnTail = std::log(1 - VFloats::NearlyOne);
  const auto G = [this, LnTail](Real LnX) {
    return LnTail - std::log(std::fmax(1 - CDF(std::exp(LnX)), VFloats::SmallestPos));
  };
  BracketEnd Above{std::log(Doublings.back().X), 0};
  Above.G = LnTail - std::log(std::fmax(1 - Doublings.back().G, VFloats::SmallestPos));
  BracketEnd Below{};
  if (Doublings.size() >= 2) {
    const BracketEnd& Last = Doublings[Doublings.size() - 2];
    Below = {std::log(Last.X), LnTail - std::log(1 - Last.G)};
  } else {
    Below = Above;
    for (int Steps = 0; Below.G >= 0 && Steps < MaxBoundSteps; ++Steps) {
      Below.X -= VFloats::LnTwo;
      Below.G = G(Below.X);
    }
  }
  if (Below.G > 0) return InverseCDF(VFloats::NearlyOne);
  return std::exp(BracketedZero(G, Below, Above, QuantileTolerance));
}

Real NoncentralFRV::LowerQuantile(const std::vector<BracketEnd>& Doublings) {
  const Real LnP = std::log(VFloats::NearlyZero);
  const auto G = [this, LnP](Real LnX) {
    return std::log(std::fmax(CDF(std::exp(LnX)), VFloats::SmallestPos)) - LnP;
  };
  const auto At = [this, LnP](const BracketEnd& Point) {
    return BracketEnd{std::log(Point.X), std::log(std::fmax(Point.G, VFloats::SmallestPos)) - LnP};
  };
  BracketEnd Below{};
  BracketEnd Above{};
  const auto Reached = std::find_if(Doublings.begin(), Doublings.end(),
                                    [](const BracketEnd& D) { return D.G >= VFloats::NearlyZero; });
  if (Reached == Doublings.end()) return InverseCDF(VFloats::NearlyZero);
  if (Reached != Doublings.begin()) {
    Below = At(*(Reached - 1));
    Above = At(*Reached);
  } else {
    // Near 0 the CDF grows as X^(DFNum/2): its first doubling points to the
    // quantile, and steps by factors of 2 from there bracket it.
    Above = At(*Reached);
    const Real Guess = Above.X - Above.G * 2 / DFNum;
    Below = {Guess, G(Guess)};
    int Steps = 0;
    for (; Below.G >= 0 && Steps < MaxBoundSteps; ++Steps) {
      Above = Below;
      Below.X -= VFloats::LnTwo;
      Below.G = G(Below.X);
    }
    for (; Below.G < 0 && Below.X + VFloats::LnTwo < Above.X && Steps < MaxBoundSteps; ++Steps) {
      const BracketEnd Next{Below.X + VFloats::LnTwo, G(Below.X + VFloats::LnTwo)};
      if (Next.G >= 0) {
        Above = Next;
        break;
      }
      Below = Next;
    }
    if (Below.G > 0) return InverseCDF(VFloats::NearlyZero);
  }
  return std::exp(BracketedZero(G, Below, Above, QuantileTolerance));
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
  if (X <= 0) return 0;
  return KeptCDFs.CDF({DFNum, DFDenom, PNonc}, X, [this, X] { return SeriesCDF(X); });
}

// The parts of every term of the series that do not depend on X.
void NoncentralFRV::SetSeriesConstants() {
  using vmiscfns::LnGammaFn;
  XNonc = PNonc / 2;
  ICent = std::round(XNonc);
  if (ICent == 0) ICent = 1;
  CentWt = std::exp(ICent * std::log(XNonc) - XNonc - LnGammaFn(ICent + 1));
  HalfDenom = DFDenom / 2;
  ACent = DFNum / 2 + ICent;
  LnGammaB = LnGammaFn(HalfDenom);
  LnDnFront = LnGammaFn(ACent + HalfDenom) - LnGammaFn(ACent + 1) - LnGammaB;
  LnUpFront = (ACent - 1 + HalfDenom == 0 ? 0 : LnGammaFn(ACent - 1 + HalfDenom)) -
              LnGammaFn(ACent) - LnGammaB;
}

Real NoncentralFRV::SeriesCDF(Real X) {
  const auto Small = [this](Real Term, Real Sum) {
    return Sum < NegligibleSum || Term < Tolerance * Sum;
  };
  const Real Prod = X * DFNum;
  const Real DSum = Prod + DFDenom;
  Real YY = DFDenom / DSum;
  Real XX = 0;
  if (YY > 0.5L) {
    XX = Prod / DSum;
    YY = 1 - XX;
  } else {
    XX = 1 - YY;
  }
  const Real B = HalfDenom;
  const Real LnXX = std::log(XX);
  const Real BLnYY = B * std::log(YY);
  const Real BetCent = vmiscfns::BetaI(ACent, B, XX);
  Real Sum = CentWt * BetCent;

  // Downwards from the central term.
  Real XMult = CentWt;
  Real I = ICent;
  Real ADn = ACent;
  Real BetDn = BetCent;
  Real DnTerm = std::exp(LnDnFront + ADn * LnXX + BLnYY);
  // Towards the lower tail the terms below the central one carry the sum
  // (the beta ratios fall as X^(i + dfnum/2)), so a central sum below
  // NegligibleSum does not end this direction, which has only ICent terms.
  Real Added = Sum;
  while (I > 0 && !(Added < Tolerance * Sum)) {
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
  Real UpTerm = std::exp(LnUpFront + (AUp - 1) * LnXX + BLnYY);
  for (int Terms = 1;; ++Terms) {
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

Real NoncentralFRV::CenMoment(std::int16_t I) {
  if (I < 0 || I > 4) return GenericRV::CenMoment(I);
  if (DFDenom <= 2 * I) return ClosedMoments::NoMoment();
  // Cumulants 2^(r-1) (r-1)! (dfnum + r Nonc) of the noncentral chi-square,
  // then its raw moments.
  constexpr Real CumulantScale[5] = {0, 1, 2, 8, 48};
  Real K[5];
  for (int R = 1; R <= 4; ++R) K[R] = CumulantScale[R] * (DFNum + R * PNonc);
  const Real C[5] = {1, K[1], K[2] + K[1] * K[1], K[3] + 3 * K[2] * K[1] + K[1] * K[1] * K[1],
                     K[4] + 4 * K[3] * K[1] + 3 * K[2] * K[2] + 6 * K[2] * K[1] * K[1] +
                         K[1] * K[1] * K[1] * K[1]};
  Real Raw[5];
  Real Factor = 1;
  for (int J = 0; J <= I; ++J) {
    if (J > 0) Factor *= DFDenom / (DFNum * (DFDenom - 2 * J));
    Raw[J] = C[J] * Factor;
  }
  return ClosedMoments::CentralFromRaw(Raw, I);
}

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
