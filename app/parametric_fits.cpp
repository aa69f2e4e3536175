/*
 * Fits each parametric set's distribution to the current counts and turns the fitted distribution
 * into summary measures. BuildSets must run first: it builds every distribution, completes the
 * sets' parameter codes and stores the starting values in HoldParms. For each case or bootstrap
 * sample, TakeCaseData copies the counts into Constants, Trials and Greater. FitSet then restores
 * the starting values, runs the chi-square and likelihood searches through DoEstimates and fills
 * the measure vector through DistParms. ChiSqRV and Quantiles persist between calls, so the
 * chi-square distribution is rebuilt only when the degrees of freedom change.
 */
#include "app/parametric_fits.h"

#include <cmath>

#include "dists/dist_from_string.h"
#include "units/console.h"
#include "units/dat2str.h"
#include "units/func_obj.h"
#include "units/misc_fns.h"
#include "units/number_format.h"
#include "units/simplex.h"
#include "units/user_io.h"

namespace ogivex {

ParametricFits::ParametricFits(const Settings& RunSettings, const CaseData& CaseRef)
    : Set(RunSettings), Case(CaseRef), StimMoments(NMoments + 1, 0) {}

void ParametricFits::BuildSets(AnalysisSets& Sets) {
  // Sets are numbered 1..NSets, so every per-set vector below gets NSets + 1 slots and slot 0 is
  // never used.
  NSets = Set.NProbit;
  // The run-wide numerical settings also reach whatever a distribution
  // builds inside itself (the bases of derived distributions) and the search.
  VFuncObj::IntegralPrecision = Set.IntegralPrecision;
  VGenRV::InversePrecisionP = Set.InversePrecisionP;
  VGenRV::InversePrecisionX = Set.InversePrecisionX;
  vsimplex::GlobalMinStepSize = Set.GlobalMinStepSize;

  ProbitDist.clear();
  // Resizing a vector of unique_ptr leaves every slot null, including slot 0; only slots 1..NSets
  // are filled below.
  ProbitDist.resize(static_cast<std::size_t>(NSets) + 1);
  HoldParms.clear();
  HoldParms.resize(static_cast<std::size_t>(NSets) + 1);
  ParmCode.assign(static_cast<std::size_t>(NSets) + 1, "");
  for (int ISet = 1; ISet <= NSets; ++ISet) {
    const auto I = static_cast<std::size_t>(ISet);
    VDisFStr::InitDistFromString(ProbitDist[I], Sets.ProbitDistName[I]);
    VGenRV::GenericRV& D = *ProbitDist[I];
    std::string& Codes = Sets.ParmCode[I];
    // Writing through the reference stores the completed codes back into Sets, so later readers of
    // Sets.ParmCode see the defaults. For example, a 5-character default with MaxParmCodeLength 3
    // keeps its first 3 characters.
    if (Codes.empty()) Codes = D.DefaultParmCodes.substr(0, MaxParmCodeLength);
    // Codes beyond the distribution's parameters would add search
    // dimensions that move nothing and lower the degrees of freedom.
    if (static_cast<int>(Codes.size()) > D.NDistParms) {
      UserIO::RunAbort("Distribution " + UDat2Str::IntToStr(ISet) + " (" + Sets.ProbitDistName[I] +
                       "): the parameter codes " + Codes + " name " +
                       UDat2Str::IntToStr(static_cast<int>(Codes.size())) +
                       " parameters, but the distribution has " + UDat2Str::IntToStr(D.NDistParms) +
                       ".");
    }
    // The copy in ParmCode is what DoEstimates hands to every search, so the fits do not depend on
    // Sets afterwards.
    ParmCode[I] = Codes;
    // HoldParms[I] is set up from the codes and then filled by the freshly built distribution, so
    // the stored starting values are those parsed from the set's text. RestoreStart hands them
    // back through ListToParms.
    HoldParms[I].Init(Codes);
    D.ParmsToList(HoldParms[I]);
    // One run-wide setting serves as both the absolute and the relative integral precision.
    D.IntegralPrecisAbs = Set.IntegralPrecision;
    D.IntegralPrecisRel = Set.IntegralPrecision;
    D.InversePrecisP = Set.InversePrecisionP;
    D.InversePrecisX = Set.InversePrecisionX;
  }
}

void ParametricFits::TakeCaseData() {
  // Arrays are sized levels + 1 and filled from index 1 to match the case's 1-based levels. The
  // counts are narrowed to std::int16_t for the criteria's integer arrays.
  const auto N = static_cast<std::size_t>(Case.NStimLevels);
  Constants.resize(N + 1);
  Trials.resize(N + 1);
  Greater.resize(N + 1);
  for (std::size_t I = 1; I <= N; ++I) {
    Constants[I] = Case.StimValue[I];
    Trials[I] = static_cast<std::int16_t>(Case.NTrials[I]);
    Greater[I] = static_cast<std::int16_t>(Case.NGreater[I]);
  }
}

void ParametricFits::RestoreStart(int ISet) {
  vsimplex::ParameterSet& Start = HoldParms[static_cast<std::size_t>(ISet)];
  // Start is reinitialized before ListToParms copies it into the distribution. Each fit therefore
  // begins from the values taken in BuildSets and not from the previous fit's estimates.
  Start.ReInit();
  Dist(ISet).ListToParms(Start);
}

void ParametricFits::DoEstimates(int ISet, MeasureVector& Par) {
  VGenRV::GenericRV& D = Dist(ISet);
  const std::string& Codes = ParmCode[static_cast<std::size_t>(ISet)];
  RestoreStart(ISet);
  // With moment matching, the searches start from estimates matched to the mean and variance of
  // the tested levels; index 0 of StimMoments is unused.
  if (Set.MomentMatch) {
    StimMoments[1] = Case.MeanOfStimLevels;
    StimMoments[2] = Case.VarOfStimLevels;
    D.EstimatesFromMoments(NMoments, StimMoments, Codes);
  }

  const auto N = static_cast<std::int16_t>(Case.NStimLevels);
  const auto M = static_cast<std::int16_t>(Set.MAlternatives);
  const bool YesNo = Set.Task == TaskOptions::YesNo;
  auto LnLikeSearch = [&] {
    if (YesNo) {
      D.EstimatesFromYNProbitLnLike(N, Constants, Trials, Greater, Codes);
    } else {
      D.EstimatesFromAFCProbitLnLike(M, N, Constants, Trials, Greater, Codes);
    }
    // The search minimizes the negative log likelihood, so the log likelihood is the negated
    // minimum.
    Par[LnLikelihoodIndex] = -vsimplex::GlobalSimplexMinimum;
  };
  auto ChiSqSearch = [&] {
    if (YesNo) {
      D.EstimatesFromYNProbitChiSq(N, Constants, Trials, Greater, Codes);
    } else {
      D.EstimatesFromAFCProbitChiSq(M, N, Constants, Trials, Greater, Codes);
    }
    Par[ChiSquareIndex] = vsimplex::GlobalSimplexMinimum;
  };
  // The criterion named by the settings runs last, so that the distribution
  // keeps its estimates.
  const int Runs = Set.DoubleSearch ? 2 : 1;
  if (Set.EstTypeForProbitSummaries == EstimationType::MaximumLikelihood) {
    for (int R = 0; R < Runs; ++R) ChiSqSearch();
    for (int R = 0; R < Runs; ++R) LnLikeSearch();
  } else {
    for (int R = 0; R < Runs; ++R) LnLikeSearch();
    for (int R = 0; R < Runs; ++R) ChiSqSearch();
  }

  // For example, 6 levels and 2 free parameters give 4 degrees of freedom.
  const int DF = Case.NStimLevels - vsimplex::NFreeParms(Codes);
  Par[ChiSquareDFIndex] = DF;
  if (DF >= 1) {
    // Init narrows the bounds by two quantile searches; the same df gives
    // the same object, so it is initialized only when df changes.
    if (!ChiSqRV.Initialized || ChiSqRV.DF != DF) ChiSqRV.Init(DF);
    // The upper-tail probability of the fitted chi-square value.
    Par[PrChiSquareIndex] = 1 - ChiSqRV.CDF(Par[ChiSquareIndex]);
  } else {
    // With no degrees of freedom left there is no chi-square test, and the probability is set to
    // 1.
    Par[PrChiSquareIndex] = 1;
  }
}

void ParametricFits::MomentMeasures(VGenRV::GenericRV& D, MeasureVector& Par) {
  const int Wanted = Set.MomentsWanted;
  // Moments beyond MomentsWanted are not computed and their measures are set to 1. With Wanted =
  // 2, for example, the mean and SD are computed and both skewness and kurtosis pairs are 1.
  Par[MeanIndex] = Wanted >= 1 ? D.Mean() : 1;
  const Real V = Wanted >= 2 ? D.Variance() : 1;
  // A variance of 0, negative by rounding or Unknown has no square root.
  Par[SDIndex] = V > 0 ? std::sqrt(V) : V;
  if (Wanted >= 3) {
    Par[RawSkewIndex] = D.RawSkewness();
    Par[RelSkewIndex] = D.RelSkewness();
  } else {
    Par[RawSkewIndex] = 1;
    Par[RelSkewIndex] = 1;
  }
  if (Wanted >= 4) {
    const Real K = D.CenMoment(4);
    if (V != 0) {
      // Relative kurtosis is the fourth central moment over the squared variance; V is a real
      // variance here because Wanted >= 4.
      Par[RelKurtIndex] = K / (V * V);
    } else {
      Console::WriteLn("Divisor error B: " + NumberFormat::Scientific(Par[SDIndex]));
      Par[RelKurtIndex] = DivisorErrorValue;
    }
    // Raw kurtosis is the fourth root of the fourth central moment, so 16 gives 2; a non-positive
    // K passes through unchanged.
    Par[RawKurtIndex] = K > 0 ? vmiscfns::PowerOf(K, 0.25L) : K;
  } else {
    Par[RawKurtIndex] = 1;
    Par[RelKurtIndex] = 1;
  }
}

void ParametricFits::DistParms(int ISet, MeasureVector& Par) {
  // A pathological case gets no quantiles, so Quantiles keeps the previous case's values.
  if (Case.Pathological) {
    for (int P = 1; P <= NMeasures; ++P) Par[static_cast<std::size_t>(P)] = Set.MissingValue;
    return;
  }
  VGenRV::GenericRV& D = Dist(ISet);
  FitQuantiles& Q = Quantiles;
  Q.Q1 = D.InverseCDF(0.25L);
  Q.Q2 = D.InverseCDF(0.5L);
  Q.Q3 = D.InverseCDF(0.75L);
  Q.Z1 = D.InverseCDF(0.1L);
  // The median is the 0.5 quantile already found, which saves one inverse search.
  Q.Z5 = Q.Q2;
  Q.Z9 = D.InverseCDF(0.9L);

  // MomentMeasures must run first: the skewness below reads the mean and SD it stores.
  MomentMeasures(D, Par);
  Par[MedianIndex] = Q.Q2;
  // Half the interquartile range, for example (5 - 2) / 2 = 1.5.
  Par[DLIndex] = (Q.Q3 - Q.Q1) / 2;
  if (Par[SDIndex] != 0) {
    Par[MeanMedianSkewIndex] = (Par[MeanIndex] - Q.Q2) / Par[SDIndex];
  } else {
    Console::WriteLn("Divisor error D: " + NumberFormat::Scientific(Par[SDIndex]));
    Par[MeanMedianSkewIndex] = DivisorErrorValue;
  }
  if (Q.Q3 - Q.Q1 != 0) {
    // Quartile skewness, for example Q1 = 2, Q2 = 3, Q3 = 5 gives (5 - 6 + 2) / 3 = 1/3.
    Par[QuartileSkewIndex] = (Q.Q3 - 2 * Q.Q2 + Q.Q1) / (Q.Q3 - Q.Q1);
  } else {
    Console::WriteLn("Divisor error E: " + NumberFormat::Scientific(Q.Q1) + " " +
                     NumberFormat::Scientific(Q.Q3));
    Par[QuartileSkewIndex] = DivisorErrorValue;
  }
  if (Q.Z9 - Q.Z1 != 0) {
    Par[DecileSkewIndex] = (Q.Z9 - 2 * Q.Z5 + Q.Z1) / (Q.Z9 - Q.Z1);
    // Decile kurtosis is the semi-interquartile range over the 10-to-90 decile range.
    Par[DecileKurtIndex] = Par[DLIndex] / (Q.Z9 - Q.Z1);
  } else {
    Console::WriteLn("Divisor error F: " + NumberFormat::Scientific(Q.Z1) + " " +
                     NumberFormat::Scientific(Q.Z9));
    Par[DecileSkewIndex] = DivisorErrorValue;
    Par[DecileKurtIndex] = DivisorErrorValue;
  }
}

bool ParametricFits::OKParmVals(const MeasureVector& Par) const {
  if (!Set.ParmChecking()) return true;
  // Both mean bounds and the SD bound are inclusive; there is no lower bound on the SD.
  return Case.MinOKMean <= Par[MeanIndex] && Par[MeanIndex] <= Case.MaxOKMean &&
         Par[SDIndex] <= Case.MaxOKSD;
}

void ParametricFits::FitSet(int ISet, MeasureVector& Par) {
  // DistParms runs in both branches and writes MissingValue throughout for a pathological case.
  if (Case.Pathological) {
    // Not fitted: the name written for the set shows its starting values,
    // not whatever the previous case's last refit left behind.
    RestoreStart(ISet);
  } else {
    DoEstimates(ISet, Par);
  }
  DistParms(ISet, Par);
}

}  // namespace ogivex
