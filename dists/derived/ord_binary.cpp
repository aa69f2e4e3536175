// OrdBinary: the i-th smallest of n1 draws from one basis and n2 from
// another, by double binomial sums over the counts of draws at most x.

#include "dists/derived/ord_binary.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "dists/dist_base.h"
#include "dists/derived/order_tail.h"
#include "units/dat2str.h"
#include "units/display.h"
#include "units/misc_fns.h"
#include "units/number_format.h"

namespace VCatalogue {

using UDat2Str::IntToStr;
using VDisplay::UCDProblem;
using VGenRV::Continuous;
using VGenRV::Discrete;

namespace {

// The coefficients ln C(n, k) take 16-bit counts.
constexpr Real MaxCount = 32767;
// Relative precision of a quantile in x.
constexpr Real QuantileTolerance = 1e-12L;
// Terms of the sum short of the order that the upper bound's search takes
// at most (a larger order bisects the CDF).
constexpr Real MaxShortTerms = 10000;

}  // namespace

// Pieces follow the text's order i, n1, Basis1, n2, Basis2; OwnParm's K = 0, 1, 2 read the order
// and the two counts.
OrdBinaryRV::OrdBinaryRV() {
  AddOwnPiece('F');
  AddOwnPiece('F');
  AddBasisPiece();
  AddOwnPiece('F');
  AddBasisPiece();
  KnownFn[VGenRV::CDFFn] = true;
  StringName = "OrdBinary";
}

Real OrdBinaryRV::OwnParm(int K) const {
  return K == 0 ? Order : (K == 1 ? N1 : N2);
}

// Values are rounded; during a search an order above n1 + n2 is pulled down to that sum, so {7, 3,
// 3} becomes order 6, while outside a search Init refuses it.
void OrdBinaryRV::InitOwn(const OwnValues& V) {
  Real NewOrder = std::round(V[0]);
  const Real Sum = std::round(V[1]) + std::round(V[2]);
  if (FromSearch && Sum < NewOrder) NewOrder = Sum;
  Init(NewOrder, V[1], V[2]);
}

// FromSearch holds only while the base class loads the search's values.
void OrdBinaryRV::ListToParms(ParameterSet& PS) {
  FromSearch = true;
  DerivedRV::ListToParms(PS);
  FromSearch = false;
}

void OrdBinaryRV::Init(Real NewOrder, Real NewN1, Real NewN2) {
  // The caches are cleared before any check, so a failed Init keeps no coefficients, merged values
  // or CDF values of the last parameters.
  NCK1.clear();
  NCK2.clear();
  HoldVals.clear();
  KnownCDF.Clear();
  BeginDerivedInit();
  if (!BasesReady()) {
    FailInit("Tried to initialize OrdBinary distrib. before its basis distribs.");
    return;
  }
  const Real I = std::round(NewOrder);
  const Real R1 = std::round(NewN1);
  const Real R2 = std::round(NewN2);
  // The order must lie in 1..n1 + n2 and each count in 1..32767, the range of LnNChooseK's 16-bit
  // arguments.
  if (!(I >= 1 && R1 >= 1 && R2 >= 1 && R1 + R2 >= I && R1 <= MaxCount && R2 <= MaxCount)) {
    FailInit("Illegal for OrdBinary statistic &/or sample size.");
    return;
  }
  JoinParmLists();
  DistType = Basis1().DistType == Basis2().DistType ? Basis1().DistType : VGenRV::Mixed;
  Order = static_cast<std::int32_t>(I);
  N1 = static_cast<std::int32_t>(R1);
  N2 = static_cast<std::int32_t>(R2);
  RN1 = R1;
  RN2 = R2;
  // SetCoefficients must come before SetBounds, whose CDF calls read the coefficient tables.
  MergeValues();
  SetCoefficients();
  SetBounds();
  FinishDerivedInit();
}

// The two ascending value lists merged, a value of both stored once.
void OrdBinaryRV::MergeValues() {
  NValues = 0;
  if (DistType == Continuous) return;
  GenericRV& B1 = Basis1();
  GenericRV& B2 = Basis2();
  // Slot 0 is a placeholder so HoldVals is indexed 1..NValues. Once one list is used up its next
  // value is taken as 1 + the other's upper bound, above every remaining value of the other; equal
  // values advance both lists.
  HoldVals.assign(1, 0);
  std::int32_t I1 = 1;
  std::int32_t I2 = 1;
  while (I1 <= B1.NValues || I2 <= B2.NValues) {
    const Real X1 = I1 <= B1.NValues ? B1.IthValue(I1) : 1 + B2.UpperBound;
    const Real X2 = I2 <= B2.NValues ? B2.IthValue(I2) : 1 + B1.UpperBound;
    HoldVals.push_back(std::min(X1, X2));
    if (X1 <= X2) ++I1;
    if (X2 <= X1) ++I2;
  }
  NValues = static_cast<std::int32_t>(HoldVals.size() - 1);
}

void OrdBinaryRV::SetCoefficients() {
  std::int32_t CountReached = 0;
  // The CDF is P(K1 + K2 >= Order) for the counts of draws at or below x; CountReached tallies,
  // per k1, the k2 from Order - k1 to n2. When under half of the (n1 + 1)(n2 + 1) pairs reach the
  // order they are summed directly (BigOrder). With n1 = n2 = 3 and order 6, one pair reaches it,
  // against 8.
  for (std::int32_t K1 = 0; K1 <= N1; ++K1) CountReached += std::max(0, N2 + K1 - Order + 1);
  BigOrder = (N1 + 1) * (N2 + 1) / 2 > CountReached;
  if (BigOrder) {
    // Since k2 <= n2, a reaching pair needs k1 >= Order - n2, so the tables start there: in the
    // example Need1 = Need2 = 3 and each table holds only ln C(3, 3).
    Need1 = std::max(0, Order - N2);
    Need2 = std::max(0, Order - N1);
    NC1 = N1 - Need1 + 1;
    NC2 = N2 - Need2 + 1;
  } else {
    Need1 = Need2 = 0;
    NC1 = std::min(Order, N1 + 1);
    NC2 = std::min(Order, N2 + 1);
  }
  // NCK[j] holds ln C(n, Need + j - 1), so count k sits at index k - Need + 1.
  const auto Fill = [](VGenRV::RealAr1& NCK, std::int32_t NC, std::int32_t N, std::int32_t Need) {
    NCK.assign(static_cast<std::size_t>(NC) + 1, 0);
    for (std::int32_t J = 1; J <= NC; ++J) {
      NCK[J] = vmiscfns::LnNChooseK(static_cast<std::int16_t>(N),
                                    static_cast<std::int16_t>(Need + J - 1));
    }
  };
  Fill(NCK1, NC1, N1, Need1);
  Fill(NCK2, NC2, N2, Need2);
}

void OrdBinaryRV::SetBounds() {
  GenericRV& B1 = Basis1();
  GenericRV& B2 = Basis2();
  // A count at least the order lets that sample alone supply the i-th smallest; an order above
  // both counts needs draws from both.
  const bool In1 = Order <= N1;
  const bool In2 = Order <= N2;
  if (In1 && In2) {
    LowerBound = std::min(B1.LowerBound, B2.LowerBound);
    UpperBound = std::min(B1.UpperBound, B2.UpperBound);
  } else if (In1) {
    LowerBound = B1.LowerBound;
    UpperBound = B1.UpperBound;
  } else if (In2) {
    LowerBound = B2.LowerBound;
    UpperBound = B2.UpperBound;
  } else {
    LowerBound = std::max(B1.LowerBound, B2.LowerBound);
    UpperBound = std::max(B1.UpperBound, B2.UpperBound);
  }
  // The generic quantile bisects only a continuous distribution.
  if (DistType != Continuous) return;
  // The CDF is 0 at the lower bound itself: where it is above 1e-35 right
  // after it, the bisection would close in on the bound.
  const Real Lo = CDF(std::nextafter(LowerBound, UpperBound)) > VFloats::VeryNearlyZero
                      ? LowerBound
                      : GenericRV::InverseCDF(VFloats::VeryNearlyZero);
  Real Hi = UpperBound;
  // When the CDF just below the upper bound already reaches VeryNearlyOne, the bound is pulled in
  // to where it gets there, by the bases' quantiles where possible, else the generic quantile; new
  // bounds are kept only when finite and in order.
  if (!(CDF(std::nextafter(UpperBound, LowerBound)) < VFloats::VeryNearlyOne)) {
    Hi = WhereCDFReachesOne();
    if (!std::isfinite(Hi)) Hi = GenericRV::InverseCDF(VFloats::VeryNearlyOne);
  }
  if (std::isfinite(Lo) && std::isfinite(Hi) && Lo < Hi) {
    LowerBound = Lo;
    UpperBound = Hi;
  }
}

// Powers with a zero exponent are left out, so a probability of 0 or 1 adds nothing instead of 0
// times an infinite logarithm: with P = 0 and K = 0 the term is ln C + N ln 1.
Real OrdBinaryRV::LnBinomialTerm(Real LnC, std::int32_t K, Real N, Real LnP, Real LnQ) {
  Real Sum = LnC;
  if (K > 0) Sum += K * LnP;
  if (N - K > 0) Sum += (N - K) * LnQ;
  return Sum;
}

void OrdBinaryRV::ShowTerm(std::int32_t K1, std::int32_t K2, Real LnC1, Real LnC2, Real P1, Real P2,
                           Real Term) {
  using NumberFormat::Scientific;
  const auto Reals = [](std::initializer_list<Real> Values) {
    std::string S;
    for (const Real V : Values) S += " " + Scientific(V);
    return S;
  };
  VDisplay::OutString("K1,K2,LnCoeff1,LnCoeff2=" + UDat2Str::IntToStrWid(K1, 6) +
                      UDat2Str::IntToStrWid(K2, 6) + Reals({LnC1, LnC2}));
  VDisplay::OutString("Pr1,Pr2,OMPr1,OMPr2=" + Reals({P1, P2, 1 - P1, 1 - P2}));
  VDisplay::OutString("LnPr1,LnPr2,LnOMPr1,LnOMPr2=" +
                      Reals({std::log(P1), std::log(P2), std::log1p(-P1), std::log1p(-P2)}));
  VDisplay::OutString("PIncr,LnPIncr=" + Reals({Term, std::log(Term)}));
}

Real OrdBinaryRV::CDF(Real X) {
  // Computed values are cached by X in KnownCDF, which each Init clears.
  if (X < LowerBound || (X == LowerBound && DistType == Continuous)) return 0;
  if (X >= UpperBound) return 1;
  return KnownCDF.Get(X, [&] { return BinomialSum(X); });
}

Real OrdBinaryRV::BinomialSum(Real X) {
  // Exact probabilities of 0 and 1 take part as they are: their zero powers
  // drop out of the logarithms.
  const Real P1 = std::clamp<Real>(Basis1().CDF(X), 0, 1);
  const Real P2 = std::clamp<Real>(Basis2().CDF(X), 0, 1);
  const Real LnP1 = std::log(P1), LnQ1 = std::log1p(-P1);
  const Real LnP2 = std::log(P2), LnQ2 = std::log1p(-P2);
  // K1 and K2 are independent binomials, of n1 draws at P1 and n2 at P2. BigOrder sums the pairs
  // with K1 + K2 >= Order, else those below it, returned as 1 minus their sum; in the example the
  // sum is the one term P1^3 P2^3.
  const std::int32_t K1From = BigOrder ? Need1 : 0;
  const std::int32_t K1To = BigOrder ? N1 : std::min(Order - 1, N1);
  Real Sum = 0;
  for (std::int32_t K1 = K1From; K1 <= K1To; ++K1) {
    const std::int32_t K2From = BigOrder ? std::max(0, Order - K1) : 0;
    const std::int32_t K2To = BigOrder ? N2 : std::min(Order - 1 - K1, N2);
    const Real LnC1 = NCK1[K1 - Need1 + 1];
    const Real Ln1 = LnBinomialTerm(LnC1, K1, RN1, LnP1, LnQ1);
    for (std::int32_t K2 = K2From; K2 <= K2To; ++K2) {
      const Real LnC2 = NCK2[K2 - Need2 + 1];
      const Real Term = std::exp(Ln1 + LnBinomialTerm(LnC2, K2, RN2, LnP2, LnQ2));
      if (Term < 0 || Term > 1) ShowTerm(K1, K2, LnC1, LnC2, P1, P2, Term);
      Sum += Term;
    }
  }
  return BigOrder ? Sum : 1 - Sum;
}

// ln P(K1 + K2 < Order), with the largest logarithm taken out before exponentiating so it stays
// finite where that probability underflows; coefficients are computed directly, as the tables may
// cover only the BigOrder range. Order >= 1 makes k1 = k2 = 0 always a term.
Real OrdBinaryRV::LnShortOfOrder(Real X) {
  const Real P1 = std::clamp<Real>(Basis1().CDF(X), 0, 1);
  const Real P2 = std::clamp<Real>(Basis2().CDF(X), 0, 1);
  const Real LnP1 = std::log(P1), LnQ1 = std::log1p(-P1);
  const Real LnP2 = std::log(P2), LnQ2 = std::log1p(-P2);
  std::vector<Real> LnTerms;
  for (std::int32_t K1 = 0; K1 <= std::min(Order - 1, N1); ++K1) {
    const Real Ln1 = LnBinomialTerm(
        vmiscfns::LnNChooseK(static_cast<std::int16_t>(N1), static_cast<std::int16_t>(K1)), K1, RN1,
        LnP1, LnQ1);
    for (std::int32_t K2 = 0; K2 <= std::min(Order - 1 - K1, N2); ++K2) {
      LnTerms.push_back(Ln1 + LnBinomialTerm(vmiscfns::LnNChooseK(static_cast<std::int16_t>(N2),
                                                                  static_cast<std::int16_t>(K2)),
                                             K2, RN2, LnP2, LnQ2));
    }
  }
  const Real Largest = *std::max_element(LnTerms.begin(), LnTerms.end());
  // Every draw certainly at or below X: a chance that no logarithm holds.
  if (!std::isfinite(Largest)) return -VFloats::LargestPos;
  Real Sum = 0;
  for (const Real T : LnTerms) Sum += std::exp(T - Largest);
  return Largest + std::log(Sum);
}

Real OrdBinaryRV::WhereCDFReachesOne() {
  GenericRV& B1 = Basis1();
  GenericRV& B2 = Basis2();
  // Used only with at most 10000 pairs short of the order (Order(Order + 1)/2 bounds them), at
  // most 32767 draws and quantiles known for both bases; otherwise NaN, which SetBounds replaces
  // with the generic quantile.
  const bool FromBases = static_cast<Real>(Order) * (Order + 1) / 2 <= MaxShortTerms &&
                         N1 + N2 <= MaxCount && B1.KnownFn[VGenRV::InverseCDFFn] &&
                         B2.KnownFn[VGenRV::InverseCDFFn];
  if (!FromBases) return std::nan("");
  // The target is a shortfall of 2^-64, so the search runs until -ln shortfall reaches 64 ln 2,
  // between the two bases' quantiles at the probability U taken from TailProbabilities.
  const Real Unresolved = std::ldexp(Real{1}, -64);
  const Real U = TailProbabilities.Get(static_cast<std::int16_t>(Order),
                                       static_cast<std::int16_t>(N1 + N2), 1 - Unresolved);
  const Real Q1 = B1.InverseCDF(U);
  const Real Q2 = B2.InverseCDF(U);
  // -ln P(fewer than Order at or below x) grows with x.
  return OrderStatisticQuantile(
      -std::log(Unresolved), std::min(Q1, Q2), std::max(Q1, Q2),
      [this](Real At) { return -LnShortOfOrder(At); }, QuantileTolerance);
}

Real OrdBinaryRV::InverseCDF(Real P) {
  GenericRV& B1 = Basis1();
  GenericRV& B2 = Basis2();
  // Only a continuous statistic with P strictly inside (0, 1), at most 32767 draws and both bases'
  // quantiles known uses the search; other cases and a non-finite result take the generic
  // quantile.
  const bool FromBases = DistType == Continuous && P > 0 && P < 1 && N1 + N2 <= MaxCount &&
                         B1.KnownFn[VGenRV::InverseCDFFn] && B2.KnownFn[VGenRV::InverseCDFFn];
  if (!FromBases) return GenericRV::InverseCDF(P);
  const Real U = TailProbabilities.Get(static_cast<std::int16_t>(Order),
                                       static_cast<std::int16_t>(N1 + N2), P);
  const Real Q1 = B1.InverseCDF(U);
  const Real Q2 = B2.InverseCDF(U);
  const Real X = OrderStatisticQuantile(
      P, std::min(Q1, Q2), std::max(Q1, Q2), [this](Real At) { return CDF(At); },
      QuantileTolerance);
  return std::isfinite(X) ? X : GenericRV::InverseCDF(P);
}

Real OrdBinaryRV::IthValue(std::int32_t I) {
  if (NValues < 1) return GenericRV::IthValue(I);
  return HoldVals[static_cast<std::size_t>(std::clamp<std::int32_t>(I, 1, NValues))];
}

bool OrdBinaryRV::LegalValue(Real X) {
  return Basis1().LegalValue(X) || Basis2().LegalValue(X);
}

Real OrdBinaryRV::NearestLegal(Real X) {
  const Real L1 = Basis1().NearestLegal(X);
  const Real L2 = Basis2().NearestLegal(X);
  return std::fabs(L1 - X) < std::fabs(L2 - X) ? L1 : L2;
}

std::string OrdBinaryRV::BuildStringName() const {
  return "OrdBinary(" + IntToStr(Order) + "," + IntToStr(N1) + "," + Basis1().StringName.str() +
         "," + IntToStr(N2) + "," + Basis2().StringName.str() + ")";
}

void OrdBinaryCF(std::unique_ptr<GenericRV>& RV) {
  RV = std::make_unique<OrdBinaryRV>();
}

void OrdBinaryDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC) {
  if (PC.NArguments != 5) {
    UCDProblem(VDisplay::WrongNumberParms, "OrdBinary distribution requires 5 parameters.");
    return;
  }
  // The order and the two counts must be numbers; arguments 3 and 5 become the bases in slots 0
  // and 1, and any failure returns with RV as it was.
  for (const int Count : {1, 2, 4}) {
    if (PC.Arguments[Count].ATyp == VParse::StringArg) {
      UCDProblem(VDisplay::UnrecognizedParms, "OrdBinary distribution parameter " +
                                                  IntToStr(Count) +
                                                  " is not a number: " + PC.Arguments[Count].AStr);
      return;
    }
  }
  auto Made = std::make_unique<OrdBinaryRV>();
  for (const int Arg : {3, 5}) {
    std::unique_ptr<GenericRV> B;
    if (!BasisFromArgument(PC, Arg, B, "Error initializing OrdBinary Basis distribution.")) return;
    Made->SetBasis(Arg == 3 ? 0 : 1, std::move(B));
  }
  Made->Init(PC.Arguments[1].AVal, PC.Arguments[2].AVal, PC.Arguments[4].AVal);
  RV = std::move(Made);
}

void StartUpOrdBinary() {
  VInfStru::DistDB.AddOneD("OrdBinary", 3, "i,n1,Basis1(Parms),n2,Basis2(Parms)", "IIIUU",
                           OrdBinaryDF, OrdBinaryCF);
}

}  // namespace VCatalogue
