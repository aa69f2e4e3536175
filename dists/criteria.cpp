// The fit criteria of GenericRV: how badly a distribution fits observations,
// yes/no or m-alternative forced-choice response counts at fixed stimulus
// levels, binned proportions, moments or percentiles. They are the error
// functions of the estimations, so they allocate nothing and format no text
// on their normal path.

#include <cmath>

#include "dists/generic_rv.h"
#include "units/dat2str.h"
#include "units/floats.h"
#include "units/run_abort.h"

namespace VGenRV {

namespace {

// The model probability of a success at one level, from its CDF clamped to
// [NearlyZero, NearlyOne], with the guessing rate G (1/m in an m-AFC task,
// 0 for yes/no unless a floor is modelled) and the lapse rate L: every
// logarithm stays finite and every denominator positive.
Real ModelP(Real F, Real G, Real L) {
  if (F <= VFloats::NearlyZero) F = VFloats::NearlyZero;
  if (F >= VFloats::NearlyOne) F = VFloats::NearlyOne;
  return G + (1 - G - L) * F;
}

Real ProbitLnLikelihood(GenericRV& RV, Real G, Real L, std::int16_t NObservations,
                        const RealAr1& Constants, const IntAr1& NTrials, const IntAr1& NGreater) {
  Real Sum = 0;
  for (std::int16_t I = 1; I <= NObservations; ++I) {
    const Real P = ModelP(RV.CDF(Constants[I]), G, L);
    const Real Q = 1 - P;
    // A count of 0 contributes exactly nothing (P and Q lie inside (0, 1)),
    // so its logarithm, the costliest step of a fit, is not taken.
    const int NLessI = NTrials[I] - NGreater[I];
    if (NLessI == 0) {
      Sum += NGreater[I] * std::log(Q);
    } else if (NGreater[I] == 0) {
      Sum += NLessI * std::log(P);
    } else {
      Sum += NLessI * std::log(P) + NGreater[I] * std::log(Q);
    }
  }
  return Sum;
}

Real ProbitChiSq(GenericRV& RV, Real G, Real L, std::int16_t NObservations,
                 const RealAr1& Constants, const IntAr1& NTrials, const IntAr1& NGreater) {
  Real Sum = 0;
  for (std::int16_t I = 1; I <= NObservations; ++I) {
    // A level without trials has no observed proportion; it adds nothing
    // (rather than a division by zero that would poison the whole sum).
    if (NTrials[I] <= 0) continue;
    const Real P = ModelP(RV.CDF(Constants[I]), G, L);
    const Real Q = 1 - P;
    const Real O = 1 - static_cast<Real>(NGreater[I]) / NTrials[I];
    Sum += NTrials[I] * (P - O) * (P - O) / (Q * P);
  }
  return Sum;
}

// Guessing rate 1/M of an m-alternative task. With fewer than two
// alternatives there is no guessing to allow for (a rate of 1 would make
// every level a certain success and every criterion infinite), so the task
// is scored as yes/no.
Real GuessRate(std::int16_t M) {
  return M >= 2 ? 1 / static_cast<Real>(M) : 0;
}

// The contribution of one bin to a chi-square on proportions.
Real BinTerm(Real O, Real E) {
  if (E > 0) return (O - E) * (O - E) / E;
  if (O > 0) return (1000 * O) * (1000 * O);
  return 0;
}

}  // namespace

Real GenericRV::LnLikelihood(std::int16_t NObservations, const RealAr1& Observations) {
  if (!Initialized) return VFloats::LnSmallestPos;
  Real Sum = 0;
  for (std::int16_t I = 1; I <= NObservations; ++I) {
    const Real X = Observations[I];
    Real L = PDF(X);
    if (L < 0) {
      URunAbor::RunAbort("Negative PDF(" + UDat2Str::RealToStr(X) +
                         ") obtained in LnLikelihood with " + StringName);
    }
    if (L == 0) {
      // Outside the support the likelihood shrinks with the distance, so
      // that the search is led back towards covering every observation.
      Real D = 1;
      if (X < LowerBound) {
        D = (LowerBound - X + 1) * 10;
      } else if (X > UpperBound) {
        D = (X - UpperBound + 1) * 10;
      }
      L = VFloats::Max(VFloats::VeryNearlyZero / D, VFloats::SmallestPos);
    }
    Sum += std::log(L);
  }
  return Sum;
}

Real GenericRV::RandomLnLikelihood(std::int16_t NObservations) {
  RealAr1 Sample(static_cast<std::size_t>(NObservations > 0 ? NObservations : 0) + 1);
  for (std::int16_t I = 1; I <= NObservations; ++I) Sample[I] = Random();
  return LnLikelihood(NObservations, Sample);
}

Real GenericRV::YNProbitLnLikelihood(std::int16_t NObservations, const RealAr1& Constants,
                                     const IntAr1& NTrials, const IntAr1& NGreater) {
  return ProbitLnLikelihood(*this, 0, 0, NObservations, Constants, NTrials, NGreater);
}

Real GenericRV::YNProbitChiSq(std::int16_t NObservations, const RealAr1& Constants,
                              const IntAr1& NTrials, const IntAr1& NGreater) {
  return ProbitChiSq(*this, 0, 0, NObservations, Constants, NTrials, NGreater);
}

Real GenericRV::MAFCProbitLnLikelihood(std::int16_t M, std::int16_t NObservations,
                                       const RealAr1& Constants, const IntAr1& NTrials,
                                       const IntAr1& NGreater) {
  return ProbitLnLikelihood(*this, GuessRate(M), 0, NObservations, Constants, NTrials, NGreater);
}

Real GenericRV::MAFCProbitChiSq(std::int16_t M, std::int16_t NObservations,
                                const RealAr1& Constants, const IntAr1& NTrials,
                                const IntAr1& NGreater) {
  return ProbitChiSq(*this, GuessRate(M), 0, NObservations, Constants, NTrials, NGreater);
}

Real GenericRV::PsychProbitLnLikelihood(const PsychRates& Rates, std::int16_t NObservations,
                                        const RealAr1& Constants, const IntAr1& NTrials,
                                        const IntAr1& NGreater) {
  return ProbitLnLikelihood(*this, Rates.Gamma, Rates.Lambda, NObservations, Constants, NTrials,
                            NGreater);
}

Real GenericRV::PsychProbitChiSq(const PsychRates& Rates, std::int16_t NObservations,
                                 const RealAr1& Constants, const IntAr1& NTrials,
                                 const IntAr1& NGreater) {
  return ProbitChiSq(*this, Rates.Gamma, Rates.Lambda, NObservations, Constants, NTrials, NGreater);
}

Real GenericRV::GofFChiSq(std::int16_t NBins, const RealAr1& BinBounds, const RealAr1& BinProbs) {
  Real LastCDF = DistType == Continuous ? CDF(BinBounds[0]) : 0;
  Real SumObs = 0;
  Real Sum = 0;
  for (std::int16_t I = 1; I <= NBins; ++I) {
    const Real O = BinProbs[I];
    SumObs += O;
    const Real NextCDF = CDF(BinBounds[I]);
    Sum += BinTerm(O, NextCDF - LastCDF);
    LastCDF = NextCDF;
  }
  if (SumObs < 1) Sum += BinTerm(1 - SumObs, 1 - LastCDF);
  return Sum;
}

Real GenericRV::MomentError(std::int16_t NToFit, const RealAr1& ToFit) {
  Real Sum = 0;
  for (std::int16_t K = 1; K <= NToFit; ++K) {
    Real M;
    if (K == 1) {
      M = Mean();
    } else if (K == 2) {
      M = Variance();
    } else {
      M = CenMoment(K);
    }
    Sum += (M - ToFit[K]) * (M - ToFit[K]);
  }
  return Sum;
}

Real GenericRV::PercentileError(std::int16_t NToFit, const RealAr1& XValues,
                                const RealAr1& TargetCDFs) {
  Real Sum = 0;
  for (std::int16_t I = 1; I <= NToFit; ++I) {
    const Real X = XValues[I];
    const Real T = TargetCDFs[I];
    if (X < LowerBound && T > 0) {
      Sum += (LowerBound - X) * (LowerBound - X);
    } else if (X > UpperBound && T < 1) {
      Sum += (X - UpperBound) * (X - UpperBound);
    } else {
      const Real C = CDF(X);
      if ((C <= VFloats::VeryNearlyZero && T > VFloats::NearlyZero) ||
          (C >= VFloats::VeryNearlyOne && T < VFloats::NearlyOne)) {
        // The CDF is flat in this tail: measure the distance in X instead.
        const Real D = X - InverseCDF(T);
        Sum += 100 * D * D;
      } else {
        Sum += (C - T) * (C - T);
      }
    }
  }
  return Sum;
}

}  // namespace VGenRV
