// The Spearman-Kaerber analysis: the monotonized proportions are read as a
// distribution function that is linear between neighbouring stimulus levels,
// so each interval's probability mass is spread uniformly over it.

#include <cmath>

#include "app/analysis_sets.h"
#include "app/case_data.h"
#include "units/misc_fns.h"
#include "units/number_format.h"

namespace ogivex {

using vmiscfns::PowerOf;

// Finds the first interval whose upper cumulative probability reaches Q and interpolates linearly
// within it. With CumProb 0, 0.2, 0.6 at levels 0, 1, 2 and Q = 0.5, L stops at 1 and the result
// is 1 + 0.3/0.4 = 1.75.
Real CaseData::Quantile(Real Q) const {
  int L = 0;
  while (L < NStimLevels && CumProb[L + 1] < Q) ++L;
  return StimValue[L] +
         (Q - CumProb[L]) * (StimValue[L + 1] - StimValue[L]) / (CumProb[L + 1] - CumProb[L]);
}

// Adds, for each of the N + 1 intervals, its mass times the uniform moment (b^(k+1) - a^(k+1)) /
// ((k+1)(b - a)). For k = 1, a mass of 0.5 on [1, 3] adds 0.5 times the midpoint 2.
Real CaseData::RawMoment(int Order) const {
  const Real K = Order;
  Real Sum = 0;
  for (int L = 1; L <= NStimLevels + 1; ++L) {
    const Real Width = StimValue[L] - StimValue[L - 1];
    if (Width == 0) {
      // A zero-width interval holds its mass at one point: the limit of the
      // uniform moment as the width shrinks.
      Sum += Prob[L] * PowerOf(StimValue[L], K);
    } else {
      Sum += Prob[L] * (PowerOf(StimValue[L], K + 1) - PowerOf(StimValue[L - 1], K + 1)) /
             ((K + 1) * Width);
    }
  }
  return Sum;
}

void CaseData::SKParms(MeasureVector& Par, const DivisorMessageSink& DivisorMessage) {
  using NumberFormat::Scientific;
  const int N = NStimLevels;

  // U stays -1 for yes/no data. For other tasks it is the mean of the guessing-corrected
  // proportions before monotonizing; the raw cumulative proportions are then restored, monotonized
  // and corrected again, and any value the correction pushes below zero is clamped to 0.
  Real U = -1;
  if (Set.Task == TaskOptions::YesNo) {
    Monotonize();
    ProbFromCumProb();
  } else {
    for (int I = 1; I <= N + 1; ++I) HoldCumProb[I] = CumProb[I];
    CorrectForGuessing();
    ProbFromCumProb();
    U = RawMoment(1);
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

  const Real M1 = RawMoment(1);
  const Real M2 = RawMoment(2);
  const Real M3 = RawMoment(3);
  const Real M4 = RawMoment(4);

  // Only levels with responses on both sides contribute, and a proportion of 0 or 1 skips the term
  // whose logarithm would be undefined.
  LnLikelihd = 0;
  for (int I = 1; I <= N; ++I) {
    if (NLess[I] > 0 && NGreater[I] > 0) {
      if (CumProb[I] > 0) LnLikelihd += NLess[I] * std::log(CumProb[I]);
      if (CumProb[I] < 1) LnLikelihd += NGreater[I] * std::log(1 - CumProb[I]);
    }
  }

  Par[MeanIndex] = M1;
  // Central moments are built from the raw ones; the relative slots hold them until the divisions
  // below.
  const Real C4 = M4 - 4 * M3 * M1 + 6 * M1 * M1 * M2 - 3 * M1 * M1 * M1 * M1;
  Par[RelKurtIndex] = C4;
  // A positive fourth central moment gets its fourth root, and otherwise is kept as it is; a
  // non-positive variance is likewise stored unchanged as the SD.
  Par[RawKurtIndex] = C4 > 0 ? PowerOf(C4, 0.25L) : C4;
  const Real C3 = M3 - 3 * M2 * M1 + 2 * M1 * M1 * M1;
  Par[RelSkewIndex] = C3;
  if (C3 != 0) {
    const Real Root = PowerOf(std::fabs(C3), VFloats::OneThird);
    Par[RawSkewIndex] = C3 > 0 ? Root : -Root;
  } else {
    Par[RawSkewIndex] = 0;
  }
  const Real V = M2 - M1 * M1;
  Par[SDIndex] = V > 0 ? std::sqrt(V) : V;
  const Real SD = Par[SDIndex];

  const Real D4 = SD * SD * SD * SD;
  // A zero divisor is reported and its result set to DivisorErrorValue, which SampleRecord treats
  // as missing.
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
  // The chi-square slot carries U; the probability and degrees-of-freedom slots are -1.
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
