// StudRng(df, NSamples); see stud_rng.h for the algorithms and their
// accuracy.

#include "dists/families/stud_rng.h"

#include <array>
#include <cmath>

#include "dists/families/normal.h"
#include "units/dat2str.h"
#include "units/floats.h"

namespace VCatalogue {

namespace {

// The constants of AS 190 under their published names.
constexpr Real PCUTJ = 0.00003L;  // truncation of the inner (scale) sum
constexpr Real PCUTK = 0.0001L;   // truncation of the outer (range) sum
constexpr Real STEP = 0.45L;      // node spacing
constexpr Real VMAX = 120;        // above this many df, the infinite-df form
constexpr Real CV1 = 0.193064705L;
constexpr Real CV2 = 0.293525326L;
constexpr Real CVMAX = 0.39894228L;
constexpr std::array<Real, 4> CCV = {0.318309886L, -0.00268132716L, 0.00347222222L, 0.0833333333L};
// A small term ends the inner sum only after JMIN inner steps and KMIN
// outer rows: the rows near the centre, which carry most of the
// probability, always take all their nodes.
constexpr int JMIN = 3;
constexpr int JMAX = 15;  // most inner steps on each side
constexpr int KMIN = 7;   // outer steps before a small term may end the outer sum
constexpr int KMAX = 15;  // most outer steps

// Phi(GK) - Phi(GK - Q): the normal probability of an interval, with
// PZ = Phi(GK) computed once per row.
Real NormalBetween(Real PZ, Real GK, Real Q) {
  return PZ - Standard_Normal->CDF(GK - Q);
}

// The nodes of the inner sum: for the scale node j on either side (Index
// 1..JMAX for +h, JMAX+1..2 JMAX for -h), the range Q e^(hj) and the
// weight e^(V (hj + 1/2 - e^(2hj)/2)), each computed once per CDF
// evaluation.
struct ScaleNodes {
  std::array<Real, 2 * JMAX + 1> QW{};
  std::array<Real, 2 * JMAX + 1> Weight{};
  std::array<bool, 2 * JMAX + 1> Made{};
};

// X^Power for the whole Power (the number of means less one) by repeated
// squaring: the term of each node is a product of weights and this power,
// instead of the exponential of a sum of logarithms, which took most of the
// time of the double sum. Another Power goes to pow.
Real PowerOfMeans(Real X, Real Power) {
  if (Power != std::trunc(Power) || Power < 0 || Power > 64) return std::pow(X, Power);
  Real Result = 1;
  for (auto N = static_cast<unsigned>(Power); N != 0; N >>= 1) {
    if ((N & 1U) != 0) Result *= X;
    X *= X;
  }
  return Result;
}

}  // namespace

Real StudentizedRangeCDF(Real Q, Real V, Real R) {
  if (Q <= 0) return 0;
  const Real G = STEP * std::pow(R, -0.2L);
  const Real GMid = 0.5L * std::log(R);
  const Real R1 = R - 1;
  Real C = std::log(R * G * CVMAX);
  Real H = 0;
  const bool FiniteDF = V <= VMAX;
  if (FiniteDF) {
    H = STEP / std::sqrt(V);
    const Real V2 = V / 2;
    if (V == 1) {
      C = CV1;
    } else if (V == 2) {
      C = CV2;
    } else {
      C = std::sqrt(V2) * CCV[0] / (1 + ((CCV[1] / V2 + CCV[2]) / V2 + CCV[3]) / V2);
    }
    C = std::log(C * R * G * H);
  }

  ScaleNodes Nodes;
  Real Result = 0;
  Real PK1 = 1;
  Real PK2 = 1;
  Real GStep = G;
  // Rows of the range grid, from the midpoint outwards in pairs: k = 1 is
  // the unpaired centre row, each later k a row above and one below.
  for (int K = 1; K <= KMAX; ++K) {
    GStep -= G;
    do {
      GStep = -GStep;
      const Real GK = GMid + GStep;
      Real PK = 0;
      if (!(PK2 <= PCUTK && K > KMIN)) {
        const Real RowWeight = std::exp(C - GK * GK / 2);
        const Real PZ = Standard_Normal->CDF(GK);
        const Real X = PZ - Standard_Normal->CDF(GK - Q);
        if (X > 0) PK = RowWeight * PowerOfMeans(X, R1);
        if (FiniteDF) {
          // The scale nodes on each side of the midpoint, outwards.
          for (int Side = 0; Side < 2; ++Side) {
            const Real HSide = Side == 0 ? H : -H;
            for (int J = 1; J <= JMAX; ++J) {
              const int JJ = J + Side * JMAX;
              if (!Nodes.Made[JJ]) {
                const Real HJ = HSide * J;
                const Real EHJ = std::exp(HJ);
                Nodes.QW[JJ] = Q * EHJ;
                Nodes.Weight[JJ] = std::exp(V * (HJ + 0.5L - EHJ * EHJ / 2));
                Nodes.Made[JJ] = true;
              }
              Real PJ = 0;
              const Real XJ = NormalBetween(PZ, GK, Nodes.QW[JJ]);
              if (XJ > 0) PJ = RowWeight * Nodes.Weight[JJ] * PowerOfMeans(XJ, R1);
              PK += PJ;
              if (PJ <= PCUTJ && JJ > JMIN && K > KMIN) break;
            }
          }
        }
      }
      Result += PK;
      if (K > KMIN && PK <= PCUTK && PK1 <= PCUTK) return Result;
      PK2 = PK1;
      PK1 = PK;
    } while (GStep > 0);
  }
  return Result;
}

StudRngRV::StudRngRV() {
  MyStartStepSize = 1;
  MyMinStepSize = 1;
  MyNearlyZero = 0.001L;
  MyNearlyOne = 1 - MyNearlyZero;
  ConstructFamily("II", {VGenRV::CDFFn});
}

void StudRngRV::Init(std::int16_t NewDF, std::int16_t NewNSamples) {
  BeginInit();
  if (NewDF < 1 || NewNSamples < 2) {
    Reject("Cannot initialize studentized range with df, nsamples = " + UDat2Str::IntToStr(NewDF) +
           ", " + UDat2Str::IntToStr(NewNSamples));
    return;
  }
  DF = NewDF;
  NSamples = NewNSamples;
  LowerBound = 0;
  UpperBound = Memo.Get(MemoKey(), ParmSetMemo::Upper, [this] { return FindUpperBound(); });
  FinishInit();
}

// The quantile MyNearlyOne, bracketed by doubling from 1 (the range of a
// few means is a few units) up to the end of the range where it was always
// sought, and found as every quantile is; beyond that end the generic
// inverse reports it and keeps the end.
Real StudRngRV::FindUpperBound() {
  BracketEnd Below{0, -MyNearlyOne};
  BracketEnd Above{1, CDF(1) - MyNearlyOne};
  while (Above.G < 0 && Above.X < UpperSearchEnd) {
    Below = Above;
    Above.X = std::fmin(2 * Above.X, UpperSearchEnd);
    Above.G = CDF(Above.X) - MyNearlyOne;
  }
  UpperBound = UpperSearchEnd;
  return QuantileIn(MyNearlyOne, Below, Above);
}

// The generic inverse bisects to InversePrecisX, one double sum per bit;
// the Illinois rule on the same bracket takes a third of the sums.
Real StudRngRV::InverseCDF(Real P) {
  if (!(P > 0 && P < 1)) return GenericRV::InverseCDF(P);
  const BracketEnd Below{LowerBound, CDF(LowerBound) - P};
  const BracketEnd Above{UpperBound, CDF(UpperBound) - P};
  return QuantileIn(P, Below, Above);
}

Real StudRngRV::QuantileIn(Real P, const BracketEnd& Below, const BracketEnd& Above) {
  if (Below.G > 0 || Above.G < 0) return GenericRV::InverseCDF(P);
  return BracketedZero([this, P](Real X) { return CDF(X) - P; }, Below, Above,
                       InversePrecisX / 100);
}

ParmSetMemo::Key StudRngRV::MemoKey() const {
  return (static_cast<ParmSetMemo::Key>(DF) << 16) + NSamples;
}

Real StudRngRV::Mean() {
  return Memo.Get(
      MemoKey(), ParmSetMemo::Mean, [this] { return GenericRV::Mean(); }, IntegralPrecisRel);
}

Real StudRngRV::Variance() {
  return Memo.Get(
      MemoKey(), ParmSetMemo::Variance, [this] { return GenericRV::Variance(); },
      IntegralPrecisRel);
}

Real StudRngRV::CDF(Real X) {
  return Memo.CDF(MemoKey(), X, [this, X] { return StudentizedRangeCDF(X, DF, NSamples); });
}

void StudRngCF(std::unique_ptr<GenericRV>& RV) {
  CatalogueCF<StudRngRV>(RV);
}

void StudRngDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC) {
  CatalogueRoundedDF<StudRngRV>(RV, PC);
}

void StartUpStudRng() {
  RegisterFamily<StudRngRV>(StudRngDF, StudRngCF);
}

}  // namespace VCatalogue
