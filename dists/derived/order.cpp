// Order: the i-th smallest of independent draws from n bases, by sums over
// the subsets of the bases that are at most x.

#include "dists/derived/order.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "dists/dist_base.h"
#include "dists/derived/order_tail.h"
#include "units/display.h"
#include "units/samples.h"
#include "units/vm_alloc.h"

namespace VCatalogue {

using VDisplay::UCDProblem;
using VGenRV::Continuous;
using VGenRV::Discrete;

namespace {

// Relative precision of a quantile in x.
constexpr Real QuantileTolerance = 1e-12L;

}  // namespace

// One own piece for the order, then one basis piece per base, so SampleSize is the count of bases;
// OrderCF builds one with none.
OrderRV::OrderRV(int NBases) {
  AddOwnPiece('F');
  for (int J = 0; J < NBases; ++J) AddBasisPiece();
  SampleSize = static_cast<std::int16_t>(NBases);
  for (const auto F : {VGenRV::RandomFn, VGenRV::CDFFn}) KnownFn[F] = true;
  StringName = "Order";
}

// Clears the CDF memo first, since the bases may have changed since the last Init. DistType,
// CDFLoop1 and CDFLoop2 must be set before BuildDiscreteList, because it calls CDF.
void OrderRV::Init(Real NewOrder) {
  BeginDerivedInit();
  KnownCDF.Clear();
  DLCreated = false;
  if (!BasesReady()) {
    FailInit("Tried to initialize Order distrib. before its basis distribs.");
    return;
  }
  // A NaN order fails this check too, since every comparison with NaN is false.
  const Real I = std::round(NewOrder);
  if (!(I >= 1 && I <= SampleSize)) {
    FailInit("Illegal order statistic &/or sample size.");
    return;
  }
  JoinParmLists();
  Order = static_cast<std::int16_t>(I);
  // Sums whichever range of subset sizes is shorter. For n = 5 and i = 3, (5+1)/2 = 3, so BigOrder
  // holds and sizes 3..5 are summed. For i = 2 it is false, and sizes 0..1 are summed for 1 minus
  // the sum.
  BigOrder = Order >= (SampleSize + 1) / 2;
  CDFLoop1 = BigOrder ? Order : std::int16_t{0};
  CDFLoop2 = BigOrder ? SampleSize : static_cast<std::int16_t>(Order - 1);
  const bool AllContinuous = std::all_of(Bases.begin(), Bases.end(),
                                         [](const auto& B) { return B->DistType == Continuous; });
  const bool AllDiscrete = std::all_of(Bases.begin(), Bases.end(),
                                       [](const auto& B) { return B->DistType == Discrete; });
  // Bases of mixed kinds, or any that are neither all continuous nor all discrete, make the result
  // Mixed.
  DistType = AllContinuous ? Continuous : (AllDiscrete ? Discrete : VGenRV::Mixed);
  SetBounds();
  NValues = 0;
  if (DistType == Discrete) BuildDiscreteList();
  FinishDerivedInit();
}

// nth_element leaves the Order-th smallest at index Order-1. For example, lower bounds {0, 2, 1}
// with Order 2 give 1.
void OrderRV::SetBounds() {
  std::vector<Real> Lower, Upper;
  for (const auto& B : Bases) {
    Lower.push_back(B->LowerBound);
    Upper.push_back(B->UpperBound);
  }
  std::nth_element(Lower.begin(), Lower.begin() + (Order - 1), Lower.end());
  std::nth_element(Upper.begin(), Upper.begin() + (Order - 1), Upper.end());
  LowerBound = Lower[Order - 1];
  UpperBound = Upper[Order - 1];
}

// Every distinct value of the bases, with the growth of the CDF from the
// value before it.
void OrderRV::BuildDiscreteList() {
  // Values start with zero weight and are used only for their merged x positions.
  ListRV Values;
  Values.Init(0);
  for (const auto& B : Bases) {
    for (std::int32_t V = 1; V <= B->NValues; ++V) Values.Add(B->IthValue(V), 0);
  }
  Values.Summarize();
  DiscreteList.Init(Values.NValues);
  Real Before = 0;
  for (std::int32_t V = 1; V <= Values.NValues; ++V) {
    const Real X = Values.XVal[V];
    // The first value's mass is its whole CDF, because Before starts at 0.
    const Real AtX = CDF(X);
    DiscreteList.Add(X, AtX - Before);
    Before = AtX;
  }
  DiscreteList.Summarize();
  NValues = DiscreteList.NValues;
  XTolerance = DiscreteList.Tolerance;
  DLCreated = true;
}

Real OrderRV::CDF(Real X) {
  return KnownCDF.Get(X, [&] { return SubsetSum(X); });
}

Real OrderRV::SubsetSum(Real X) {
  // BasisCDFs is indexed from 1, so entry 0 is unused. The clamp keeps each 1 - F within [0, 1].
  BasisCDFs.resize(static_cast<std::size_t>(SampleSize) + 1);
  for (std::int16_t J = 1; J <= SampleSize; ++J) {
    BasisCDFs[J] = std::clamp<Real>(Bases[J - 1]->CDF(X), 0, 1);
  }
  Real Sum = 0;
  VSamples::BooleanArray In{};
  // For each size S, FirstSample and NextSample step In through every subset of that size. Term is
  // the chance that exactly the marked bases are at most X.
  for (std::int16_t S = CDFLoop1; S <= CDFLoop2; ++S) {
    VSamples::FirstSample(In, SampleSize, S);
    do {
      Real Term = 1;
      for (std::int16_t J = 1; J <= SampleSize; ++J)
        Term *= In[J] ? BasisCDFs[J] : 1 - BasisCDFs[J];
      Sum += Term;
    } while (VSamples::NextSample(In, SampleSize, S));
  }
  // Without BigOrder, Sum is the chance that fewer than Order draws are at most X, so the CDF is
  // its complement.
  return BigOrder ? Sum : 1 - Sum;
}

Real OrderRV::InverseCDF(Real P) {
  const bool FromBases = DistType == Continuous && P > 0 && P < 1 &&
                         std::all_of(Bases.begin(), Bases.end(), [](const auto& B) {
                           return B->KnownFn[VGenRV::InverseCDFFn];
                         });
  if (!FromBases) return GenericRV::InverseCDF(P);
  // U is the probability where the binomial tail of Order of SampleSize reaches P. At the smallest
  // basis quantile at U, every Fj <= U, so CDF <= P. At the largest, every Fj >= U, so CDF >= P.
  // This brackets the root.
  const Real U = TailProbabilities.Get(Order, SampleSize, P);
  Real Lo = std::numeric_limits<Real>::infinity();
  Real Hi = -Lo;
  for (const auto& B : Bases) {
    const Real Q = B->InverseCDF(U);
    Lo = std::min(Lo, Q);
    Hi = std::max(Hi, Q);
  }
  const Real X = OrderStatisticQuantile(
      P, Lo, Hi, [this](Real At) { return CDF(At); }, QuantileTolerance);
  // A search that finds no finite root falls back to the generic bisection.
  return std::isfinite(X) ? X : GenericRV::InverseCDF(P);
}

Real OrderRV::PDF(Real X) {
  if (DistType == Discrete) return DiscreteList.PDF(X);
  return GenericRV::PDF(X);
}

bool OrderRV::LegalValue(Real X) {
  if (DistType == Discrete) return DiscreteList.LegalValue(X);
  return X >= LowerBound && X <= UpperBound;
}

Real OrderRV::NearestLegal(Real X) {
  if (DistType == Discrete) return DiscreteList.NearestLegal(X);
  return std::clamp<Real>(X, LowerBound, UpperBound);
}

Real OrderRV::IthValue(std::int32_t I) {
  if (DistType == Discrete) return DiscreteList.IthValue(I);
  return GenericRV::IthValue(I);
}

Real OrderRV::Random() {
  // RandX is indexed from 1, so after sorting RandX[Order] is the Order-th smallest draw.
  RandX.resize(static_cast<std::size_t>(SampleSize) + 1);
  for (std::int16_t J = 1; J <= SampleSize; ++J) RandX[J] = Bases[J - 1]->Random();
  VMAlloc::RealAr1Sort(RandX, SampleSize);
  return RandX[Order];
}

void OrderCF(std::unique_ptr<GenericRV>& RV) {
  RV = std::make_unique<OrderRV>();
}

void OrderDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC) {
  if (PC.NArguments < 2) {
    UCDProblem(VDisplay::WrongNumberParms,
               "Order distribution requires an order and at least 1 basis distribution.");
    return;
  }
  // Only argument 1, the order, is checked as numeric. The rest are basis texts.
  VParse::ParsedCommandType First = PC;
  First.NArguments = 1;
  if (!NumericArguments("Order", First)) return;
  auto Made = std::make_unique<OrderRV>(PC.NArguments - 1);
  for (int J = 2; J <= PC.NArguments; ++J) {
    std::unique_ptr<GenericRV> B;
    if (!BasisFromArgument(PC, J, B, "Error initializing Order Basis distribution.")) return;
    // Argument J fills basis J-2, so the bases keep the order they were written in.
    Made->SetBasis(static_cast<std::size_t>(J - 2), std::move(B));
  }
  // Init runs only after every basis is set, since it fails when the bases are not ready.
  Made->Init(PC.Arguments[1].AVal);
  RV = std::move(Made);
}

void StartUpOrder() {
  VInfStru::DistDB.AddOneD("Order", 1, "i,BasisDist1(Parms),...,BasisDistN(Parms)", "IUUUU",
                           OrderDF, OrderCF);
}

}  // namespace VCatalogue
