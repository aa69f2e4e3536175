// The Spearman-Kaerber analysis: the monotonized proportions are read as a
// distribution function that is linear between neighbouring stimulus levels,
// so each interval's probability mass is spread uniformly over it.

#include <cmath>

#include "app/analysis/analysis_sets.h"
#include "app/input/case_data.h"
#include "units/misc_fns.h"
#include "units/number_format.h"

namespace ogivex {

using vmiscfns::PowerOf;

Real CaseData::Quantile(Real Q) const {
  int L = 0;
  while (L < NStimLevels && CumProb[L + 1] < Q) ++L;
  return StimValue[L] +
         (Q - CumProb[L]) * (StimValue[L + 1] - StimValue[L]) / (CumProb[L + 1] - CumProb[L]);
}

Real CaseData::MomentAbout(Real Centre, int Order) const {
  const auto Power = [](Real X, int K) {
    Real P = 1;
    for (int I = 0; I < K; ++I) P *= X;
    return P;
  };
  Real Sum = 0;
  for (int L = 1; L <= NStimLevels + 1; ++L) {
    // The moment of the uniform distribution on [A, B], (B^(K+1) -
    // A^(K+1)) / ((K + 1)(B - A)), as the mean of the K + 1 products
    // B^J A^(K-J): no division by a width that may be 0 (a zero-width
    // interval holds its mass at one point, which this gives), and no
    // difference of nearly equal powers in a narrow interval.
    const Real A = StimValue[L - 1] - Centre;
    const Real B = StimValue[L] - Centre;
    Real Products = 0;
    for (int J = 0; J <= Order; ++J) Products += Power(B, J) * Power(A, Order - J);
    Sum += Prob[L] * Products / (Order + 1);
  }
  return Sum;
}

Real CaseData::CentreOfLevels() const {
  return (StimValue[0] + StimValue[NStimLevels + 1]) / 2;
}

void CaseData::SKParms(MeasureVector& Par, const DivisorMessageSink& DivisorMessage) {
  using NumberFormat::Scientific;
  const int N = NStimLevels;

  Real U = -1;
  if (Set.Task == TaskOptions::YesNo) {
    Monotonize();
    ProbFromCumProb();
  } else {
    for (int I = 1; I <= N + 1; ++I) HoldCumProb[I] = CumProb[I];
    CorrectForGuessing();
    ProbFromCumProb();
    U = CentreOfLevels() + MomentAbout(CentreOfLevels(), 1);
    for (int I = 1; I <= N + 1; ++I) CumProb[I] = HoldCumProb[I];
    Monotonize();
    CorrectForGuessing();
    for (int I = 1; I <= N + 1; ++I) {
      if (CumProb[I] < 0) CumProb[I] = 0;
    }
    ProbFromCumProb();
  }

  SKQuantiles& Q = Quantiles;
  Q.Q1 = Quantile(0.25L);
  Q.Q2 = Quantile(0.5L);
  Q.Q3 = Quantile(0.75L);
  Q.Z1 = Quantile(0.1L);
  Q.Z5 = Q.Q2;
  Q.Z9 = Quantile(0.9L);

  // The moments are taken about the centre of the levels' range and then
  // about the mean: an offset common to all levels (1e9 + 10k) cancels
  // exactly in the differences from the centre, where the raw moments
  // about 0 lost every digit of the spread to it. A symmetric case has
  // odd moments of 0 about its centre.
  const Real Centre = CentreOfLevels();
  const Real D = MomentAbout(Centre, 1);
  const Real M2 = MomentAbout(Centre, 2);
  const Real M3 = MomentAbout(Centre, 3);
  const Real M4 = MomentAbout(Centre, 4);

  LnLikelihd = 0;
  for (int I = 1; I <= N; ++I) {
    if (NLess[I] > 0 && NGreater[I] > 0) {
      if (CumProb[I] > 0) LnLikelihd += NLess[I] * std::log(CumProb[I]);
      if (CumProb[I] < 1) LnLikelihd += NGreater[I] * std::log(1 - CumProb[I]);
    }
  }

  Par[MeanIndex] = Centre + D;
  const Real C4 = M4 - 4 * M3 * D + 6 * D * D * M2 - 3 * D * D * D * D;
  Par[RelKurtIndex] = C4;
  Par[RawKurtIndex] = C4 > 0 ? PowerOf(C4, 0.25L) : C4;
  const Real C3 = M3 - 3 * M2 * D + 2 * D * D * D;
  Par[RelSkewIndex] = C3;
  if (C3 != 0) {
    const Real Root = PowerOf(std::fabs(C3), VFloats::OneThird);
    Par[RawSkewIndex] = C3 > 0 ? Root : -Root;
  } else {
    Par[RawSkewIndex] = 0;
  }
  const Real V = M2 - D * D;
  Par[SDIndex] = V > 0 ? std::sqrt(V) : V;
  const Real SD = Par[SDIndex];

  const Real D4 = SD * SD * SD * SD;
  if (D4 != 0) {
    Par[RelKurtIndex] = C4 / D4;
  } else {
    DivisorMessage("Divisor error B: " + Scientific(SD));
    Par[RelKurtIndex] = DivisorErrorValue;
  }
  const Real D3 = SD * SD * SD;
  if (D3 != 0) {
    Par[RelSkewIndex] = C3 / D3;
  } else {
    DivisorMessage("Divisor error C: " + Scientific(SD));
    Par[RelSkewIndex] = DivisorErrorValue;
  }
  Par[MedianIndex] = Q.Q2;
  Par[DLIndex] = (Q.Q3 - Q.Q1) / 2;
  if (SD != 0) {
    Par[MeanMedianSkewIndex] = (Par[MeanIndex] - Q.Q2) / SD;
  } else {
    DivisorMessage("Divisor error D: " + Scientific(SD));
    Par[MeanMedianSkewIndex] = DivisorErrorValue;
  }
  if (Q.Q3 - Q.Q1 != 0) {
    Par[QuartileSkewIndex] = (Q.Q3 - 2 * Q.Q2 + Q.Q1) / (Q.Q3 - Q.Q1);
  } else {
    DivisorMessage("Divisor error E: " + Scientific(Q.Q1) + " " + Scientific(Q.Q3));
    Par[QuartileSkewIndex] = DivisorErrorValue;
  }
  if (Q.Z9 - Q.Z1 != 0) {
    Par[DecileSkewIndex] = (Q.Z9 - 2 * Q.Z5 + Q.Z1) / (Q.Z9 - Q.Z1);
    Par[DecileKurtIndex] = Par[DLIndex] / (Q.Z9 - Q.Z1);
  } else {
    DivisorMessage("Divisor error F: " + Scientific(Q.Z1) + " " + Scientific(Q.Z9));
    Par[DecileSkewIndex] = DivisorErrorValue;
    Par[DecileKurtIndex] = DivisorErrorValue;
  }

  Par[LnLikelihoodIndex] = LnLikelihd;
  Par[ChiSquareIndex] = U;
  Par[PrChiSquareIndex] = -1;
  Par[ChiSquareDFIndex] = -1;
}

void CaseData::ComputePcts() {
  int L = 0;
  for (int I = 1; I <= Set.NPctsToWrite; ++I) {
    // The last target is never allowed past the high percentile by rounding of the step.
    Real Pct = Set.LoPct + (I - 1) * Set.StepPct;
    if (Pct > Set.HiPct) Pct = Set.HiPct;
    const Real T = Pct / 100;
    while (L <= NStimLevels && CumProb[L] < T) ++L;
    --L;
    SamplePctValue[I] = StimValue[L] + (T - CumProb[L]) * (StimValue[L + 1] - StimValue[L]) /
                                           (CumProb[L + 1] - CumProb[L]);
  }
}

}  // namespace ogivex
