// MinBound: CDF(x) = min(1, F1(x) + F2(x)) of two racers of one type. The
// continuous upper bound is found by bisection for F1 + F2 = 1; the
// discrete table by one merge of the two value lists.

#include "dists/derived/min_bound.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "dists/dist_base.h"
#include "units/display.h"

namespace VCatalogue {

using VDisplay::UCDProblem;
using VGenRV::Discrete;

MinBoundRV::MinBoundRV() {
  AddBasisPiece();
  AddBasisPiece();
  DistType = VGenRV::Continuous;
  KnownFn[VGenRV::CDFFn] = true;
  StringName = "MinBound";
}

void MinBoundRV::Init() {
  BeginDerivedInit();
  if (!BasesReady()) {
    FailInit("Tried to initialize MinBound distribution before its racers.");
    return;
  }
  if (Basis1().DistType != Basis2().DistType) {
    FailInit("MinBound racers must have the same distribution type.", VDisplay::NotImplemented);
    return;
  }
  JoinParmLists();
  DistType = Basis1().DistType;
  KnownFn[VGenRV::PDFFn] = DistType == Discrete;
  NValues = 0;
  if (DistType == Discrete) {
    BuildValues();
  } else {
    BoundsStale();
  }
  FinishDerivedInit();
}

// The bisection for the upper bound took two thirds of a fit when made at
// every change of parameters; the searches' criteria read only the
// distribution function, which needs the bound only where it may differ
// from min(1, F1 + F2) (see CDF).
void MinBoundRV::FindStaleBounds() {
  if (DistType != Discrete) SetContinuousBounds();
}

void MinBoundRV::SetContinuousBounds() {
  LowerBound = std::min(Basis1().LowerBound, Basis2().LowerBound);
  UpperBound = std::min(Basis1().UpperBound, Basis2().UpperBound);
  // The bound is exactly 1 from where F1 + F2 reaches 1: bisect for that
  // point (a quantile search for probability 1 would stop anywhere on the
  // flat top). Where the racers' cut supports leave the sum just short of 1
  // at the smaller upper bound, that bound stays.
  const auto Sum = [this](Real X) { return Basis1().CDF(X) + Basis2().CDF(X); };
  if (Sum(UpperBound) < 1) return;
  Real Below = LowerBound;
  Real Above = UpperBound;
  for (std::int32_t Try = 0; Above - Below > InversePrecisX && Try < VGenRV::MaxInverseTries;
       ++Try) {
    const Real Mid = (Below + Above) / 2;
    (Sum(Mid) >= 1 ? Above : Below) = Mid;
  }
  UpperBound = Above;
}

void MinBoundRV::BuildValues() {
  GenericRV& B1 = Basis1();
  GenericRV& B2 = Basis2();
  LRV.Init(B1.NValues + B2.NValues);
  std::int32_t I = 1;
  std::int32_t J = 1;
  Real Before = 0;
  while (I <= B1.NValues || J <= B2.NValues) {
    const bool FromFirst = J > B2.NValues || (I <= B1.NValues && B1.IthValue(I) <= B2.IthValue(J));
    const Real X = FromFirst ? B1.IthValue(I) : B2.IthValue(J);
    // A value of both racers is one value of the bound.
    while (I <= B1.NValues && B1.IthValue(I) <= X) ++I;
    while (J <= B2.NValues && B2.IthValue(J) <= X) ++J;
    const Real Bound = std::min<Real>(1, B1.CDF(X) + B2.CDF(X));
    LRV.Add(X, Bound - Before);
    Before = Bound;
    if (Bound >= VFloats::VeryNearlyOne) break;
  }
  LRV.Summarize();
  NValues = LRV.NValues;
  LowerBound = LRV.LowerBound;
  UpperBound = LRV.UpperBound;
  XTolerance = LRV.Tolerance;
}

// A moment match of the bound's own mean and variance over the joined
// parameters has a valley of solutions to wander along, and ends where it
// ends: often with one racer flat over the levels (0 or past 1 at every
// level), where the fit's criterion does not change with that racer and
// the searches cannot bring it back. Matching each racer instead puts both
// where they shape the bound over the levels: the first has the levels'
// mean and variance, the second the same variance two SDs higher, so the
// bound follows the first racer up to where the second takes it to 1.
// The bound's own moments are then near the levels', not at them. Racers
// with no free parameter, or that cannot take these moments, leave the
// search over the joined parameters.
void MinBoundRV::EstimatesFromMoments(std::int16_t NMoments, const VGenRV::RealAr1& Moments,
                                      const std::string& ParmCodes) {
  // Both racers must have a free parameter: FreeBases lists them in order,
  // each with its slice of the codes.
  const std::vector<VGenRV::FreeBasis> Free = FreeBases(ParmCodes);
  const Real Mean = Moments[1];
  const Real Variance = NMoments == 2 ? Moments[2] : 0;
  const bool OwnStart = Initialized && DistType != Discrete && Variance > 0 &&
                        std::isfinite(Variance) && Free.size() == 2;
  const Real Higher = Mean + 2 * std::sqrt(Variance);
  if (!OwnStart || !Basis1().MomentsReachable(Mean, Variance, Free[0].ParmCodes) ||
      !Basis2().MomentsReachable(Higher, Variance, Free[1].ParmCodes)) {
    GenericRV::EstimatesFromMoments(NMoments, Moments, ParmCodes);
    return;
  }
  VGenRV::RealAr1 Matched{0, Mean, Variance};
  Basis1().EstimatesFromMoments(2, Matched, Free[0].ParmCodes);
  Matched[1] = Higher;
  Basis2().EstimatesFromMoments(2, Matched, Free[1].ParmCodes);
  Init();
}

// 1 from the upper bound on. The bisection leaves F1 + F2 >= 1 there, and
// the sum does not fall, so a sum below 1 lies below the bound, unless the
// bound is the smaller of the racers' own (a sum that stops short of 1):
// only there is the bound read, and so found.
Real MinBoundRV::CDF(Real X) {
  if (DistType == Discrete) return LRV.CDF(X);
  const Real Sum = Basis1().CDF(X) + Basis2().CDF(X);
  if (Sum < 1 && X < std::min<Real>(Basis1().UpperBound, Basis2().UpperBound)) return Sum;
  if (X >= UpperBound) return 1;
  return std::min<Real>(1, Sum);
}

Real MinBoundRV::PDF(Real X) {
  if (DistType == Discrete) return LRV.PDF(X);
  return GenericRV::PDF(X);
}

bool MinBoundRV::LegalValue(Real X) {
  if (DistType == Discrete) return LRV.LegalValue(X);
  return X >= LowerBound && X <= UpperBound;
}

Real MinBoundRV::NearestLegal(Real X) {
  if (DistType == Discrete) return LRV.NearestLegal(X);
  UCDProblem(VDisplay::ProgrammerError, "Tried to obtain NearestLegal of continuous distribution.");
  return X;
}

Real MinBoundRV::IthValue(std::int32_t I) {
  if (DistType == Discrete) return LRV.IthValue(I);
  UCDProblem(VDisplay::ProgrammerError, "Tried to obtain ithValue of continuous distribution.");
  return 0;
}

void MinBoundCF(std::unique_ptr<GenericRV>& RV) {
  RV = std::make_unique<MinBoundRV>();
}

void MinBoundDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC) {
  if (PC.NArguments != 2) {
    UCDProblem(VDisplay::WrongNumberParms, "MinBound distribution requires 2 parameters.");
    return;
  }
  std::unique_ptr<GenericRV> X;
  if (!BasisFromArgument(PC, 1, X, "Error initializing MinBound X distribution.")) return;
  std::unique_ptr<GenericRV> Y;
  if (!BasisFromArgument(PC, 2, Y, "Error initializing MinBound Y distribution.")) return;
  auto Made = std::make_unique<MinBoundRV>();
  Made->SetBasis(0, std::move(X));
  Made->SetBasis(1, std::move(Y));
  Made->Init();
  RV = std::move(Made);
}

void StartUpMinBound() {
  VInfStru::DistDB.AddOneD("MinBound", 0, "Basis1(Parms),Basis2(Parms)", "UUUUU", MinBoundDF,
                           MinBoundCF);
}

}  // namespace VCatalogue
