// Services that every distribution inherits beside its functions: bins over
// its range, checks of its random numbers against its bounds and its
// distribution function, evaluation of a function requested by type, and a
// character plot of one of its functions.

#include <algorithm>
#include <cmath>
#include <string>

#include "dists/generic_rv.h"
#include "units/dat2str.h"
#include "units/display.h"
#include "units/run_abort.h"

namespace VGenRV {

using UDat2Str::RealToStr;
using VDisplay::UCDProblem;

namespace {

// Counts, powers and trial numbers are taken from a request by rounding to
// the nearest integer, halves to the even neighbour.
std::int16_t RoundArg(Real X) {
  return static_cast<std::int16_t>(std::nearbyint(X));
}

std::string PadLeft(const std::string& S, std::size_t Width) {
  return S.size() >= Width ? S : std::string(Width - S.size(), ' ') + S;
}

// Finishes the sums of a generator check: mean and standard deviation, the
// latter 0 when fewer than two draws or when rounding leaves a negative sum.
void FinishMeanSD(std::int32_t NSamples, Real& ObsMn, Real& ObsSD) {
  if (NSamples < 1) {
    ObsMn = 0;
    ObsSD = 0;
    return;
  }
  ObsMn /= NSamples;
  const Real SS = ObsSD - NSamples * ObsMn * ObsMn;
  ObsSD = (NSamples > 1 && SS > 0) ? std::sqrt(SS / (NSamples - 1)) : 0;
}

// Where a draw of a generator check fell against the distribution's bounds.
enum class DrawPlace { Below, Within, Above };

// The part every generator check shares: draws NSamples values, counts those
// outside the bounds, and leaves their mean and standard deviation in ObsMn
// and ObsSD. OnDraw(X, Place) sees each draw in turn, for what the check
// adds of its own.
template <class Visit>
void DrawAndTally(GenericRV& RV, std::int32_t NSamples, Real& ObsMn, Real& ObsSD,
                  std::int32_t& NTooLow, std::int32_t& NTooHi, Visit OnDraw) {
  NTooLow = 0;
  NTooHi = 0;
  ObsMn = 0;
  ObsSD = 0;
  for (std::int32_t S = 0; S < NSamples; ++S) {
    const Real X = RV.Random();
    ObsMn += X;
    ObsSD += X * X;
    DrawPlace Place = DrawPlace::Within;
    if (X < RV.LowerBound) {
      ++NTooLow;
      Place = DrawPlace::Below;
    } else if (X > RV.UpperBound) {
      ++NTooHi;
      Place = DrawPlace::Above;
    }
    OnDraw(X, Place);
  }
  FinishMeanSD(NSamples, ObsMn, ObsSD);
}

}  // namespace

// ---- bins ----

void GenericRV::DeallocateBins() {
  if (!BinsAllocated) return;
  BinMax.clear();
  BinMax.shrink_to_fit();
  BinsAllocated = false;
}

void GenericRV::MakeBinSet(std::int16_t TargetNBins, std::int16_t BinTypeCode) {
  DeallocateBins();
  const std::int16_t N = TargetNBins < 1 ? 1 : TargetNBins;
  NStoredBins = N;
  if (DistType != Discrete) {
    BinMax.assign(static_cast<std::size_t>(N) + 1, 0);
    BinMax[0] = LowerBound;
    BinMax[N] = UpperBound;
    if (BinTypeCode & BinsEqualInP) {
      for (std::int16_t I = 1; I < N; ++I) BinMax[I] = InverseCDF(I * (1 / static_cast<Real>(N)));
    } else {
      Real NearLower = 0, NearUpper = 0;
      SetBounds(NearLower, NearUpper);
      const Real BinWidth = (NearUpper - NearLower) / N;
      for (std::int16_t I = 1; I < N; ++I) BinMax[I] = I * BinWidth + NearLower;
    }
    BinsAllocated = true;
    return;
  }
  const std::int16_t TryNBins =
      static_cast<std::int16_t>(std::min<std::int32_t>(N, std::max<std::int32_t>(NValues, 1)));
  RealAr1 Kept;  // the kept inner edges, in order
  if (BinTypeCode & BinsEqualInP) {
    const Real PropPerBin = 1 / static_cast<Real>(TryNBins);
    Real Last = LowerBound - MyNearlyZero;
    for (std::int16_t I = 1; I < TryNBins; ++I) {
      const Real Cand = InverseCDF(I * PropPerBin);
      if (Cand > Last) Kept.push_back(Cand);
      Last = Cand;
    }
  } else {
    Real NearLower = 0, NearUpper = 0;
    SetBounds(NearLower, NearUpper);
    const Real BinWidth = (NearUpper - NearLower) / TryNBins;
    Real MarkerCDF = 0;
    for (std::int16_t I = 1; I < TryNBins; ++I) {
      const Real Cand = CDF(I * BinWidth + NearLower);
      if (Cand > MarkerCDF + 0.005L) {
        Kept.push_back(I * BinWidth + NearLower);
        MarkerCDF = Cand;
      }
    }
  }
  NStoredBins = static_cast<std::int16_t>(Kept.size() + 1);
  BinMax.assign(static_cast<std::size_t>(NStoredBins) + 1, 0);
  std::copy(Kept.begin(), Kept.end(), BinMax.begin() + 1);
  BinMax[0] = LowerBound - MyNearlyZero;
  Real SmallIncrement = 0.005L;
  if (BinTypeCode & (BinsAtExactXs | SplitXs)) {
    SmallIncrement = 0;
    std::int32_t T = 1;
    for (std::int16_t I = 1; I < NStoredBins; ++I) {
      // Bounded by NValues: an edge at or above the last value stays on it.
      while (T <= NValues && BinMax[I] >= IthValue(T)) ++T;
      const Real Below = IthValue(std::max<std::int32_t>(T - 1, 1));
      if (BinTypeCode & BinsAtExactXs) {
        BinMax[I] = Below;
      } else {
        BinMax[I] = T <= NValues ? (Below + IthValue(T)) / 2 : Below;
      }
    }
  }
  BinMax[NStoredBins] = (SmallIncrement + UpperBound) + XTolerance;
  BinsAllocated = true;
}

void GenericRV::BinsWrite(const std::string& /*FName*/) {
  UCDProblem(VDisplay::ProgrammerError, "BinsWrite only defined for bin-type approximations.");
}

// ---- generator checks ----

void GenericRV::RNGBinsCheck(std::int32_t NSamples, Real& ObsMn, Real& ObsSD, Real& ObsChiSq,
                             std::int32_t& NTooLow, std::int32_t& NTooHi, bool Display) {
  if (!BinsAllocated) MakeBinSet(DefaultTargetNBins, DefaultBinType);
  const std::int16_t N = NStoredBins;
  RealAr1 BinCounts(static_cast<std::size_t>(N) + 1, 0);
  RealAr1 ExpectedFreq(static_cast<std::size_t>(N) + 1, 0);
  DrawAndTally(*this, NSamples, ObsMn, ObsSD, NTooLow, NTooHi, [&](Real X, DrawPlace Place) {
    switch (Place) {
      case DrawPlace::Below:
        URunAbor::RunWarning("RNGBinCheck generated value " + RealToStr(X) + " below lower bound " +
                             RealToStr(LowerBound));
        return;
      case DrawPlace::Above:
        URunAbor::RunWarning("RNGBinCheck generated value " + RealToStr(X) + " above upper bound " +
                             RealToStr(UpperBound));
        return;
      case DrawPlace::Within:
        break;
    }
    std::int16_t Bin = 0;
    while (Bin < N && BinMax[Bin] < X) ++Bin;
    BinCounts[Bin] += 1;
  });
  BinCounts[1] += BinCounts[0];
  ObsChiSq = 0;
  Real LastCDF = 0;
  for (std::int16_t I = 1; I <= N; ++I) {
    const Real ThisCDF = CDF(BinMax[I]);
    ExpectedFreq[I] = NSamples * (ThisCDF - LastCDF);
    if (ExpectedFreq[I] > 0) {
      const Real D = BinCounts[I] - ExpectedFreq[I];
      ObsChiSq += D * D / ExpectedFreq[I];
    } else {
      ObsChiSq += BinCounts[I] * BinCounts[I] * 1000;
    }
    LastCDF = ThisCDF;
  }
  if (Display) {
    VDisplay::OutString("    BinMax    Expected N    Observed N");
    for (std::int16_t I = 1; I <= N; ++I) {
      VDisplay::OutString(PadLeft(RealToStr(BinMax[I]), 10) +
                          PadLeft(RealToStr(ExpectedFreq[I]), 13) +
                          PadLeft(RealToStr(BinCounts[I]), 14));
    }
  }
}

void GenericRV::RNGBoundsCheck(std::int32_t NSamples, Real& ObsMn, Real& ObsSD, Real& ObsMin,
                               Real& ObsMax, std::int32_t& NTooLow, std::int32_t& NTooHi) {
  ObsMin = VFloats::LargePositive;
  ObsMax = VFloats::VeryLargeNegative;
  DrawAndTally(*this, NSamples, ObsMn, ObsSD, NTooLow, NTooHi, [&](Real X, DrawPlace) {
    ObsMin = std::min(ObsMin, X);
    ObsMax = std::max(ObsMax, X);
  });
}

// ---- functions requested by type ----

Real GenericRV::ResultFromFuncType(FunctionType FuncWanted, ParmArray& Parm) {
  const Real X1 = Parm[1], X2 = Parm[2], X3 = Parm[3];
  const std::int16_t A = RoundArg(Parm[0]);
  switch (FuncWanted) {
    case PDFFn:
      return PDF(X1);
    case CDFFn:
      return CDF(X1);
    case InverseCDFFn:
      return InverseCDF(X1);
    case MeanFn:
      return Mean();
    case VarianceFn:
      return Variance();
    case SDFn:
      return SD();
    case CVFn:
      return CV();
    case RawMomentFn:
      return RawMoment(RoundArg(X1));
    case CenMomentFn:
      return CenMoment(RoundArg(X1));
    case RawSkewnessFn:
      return RawSkewness();
    case RelSkewnessFn:
      return RelSkewness();
    case KurtosisFn:
      return Kurtosis();
    case RandomFn:
      return Random();
    case HazardFn:
      return Hazard(X1);
    case MGFFn:
      return MGF(X1);
    case MedianFn:
      return Median();
    case IntegralXtoNxPDFFn:
      return IntegralXtoNxPDF(X1, X2, RoundArg(X3));
    case IntegralX_MutoNxPDFFn:
      return IntegralX_MutoNxPDF(X1, X2, X3, RoundArg(Parm[4]));
    case CDFIntegralFn:
      return CDFIntegral(X1, X2, RoundArg(X3));
    case ConditionalRawMomentFn:
      return ConditionalRawMoment(X1, X2, RoundArg(X3));
    case LnLikelihoodFn: {
      const std::int16_t NObs = std::clamp<std::int16_t>(A, 0, 500);
      const RealAr1 Observations(Parm.begin(), Parm.begin() + NObs + 1);
      return LnLikelihood(NObs, Observations);
    }
    case RandomLnLikelihoodFn:
      return RandomLnLikelihood(RoundArg(X1));
    case GofFChiSqFn: {
      const std::int16_t NBins =
          static_cast<std::int16_t>(std::clamp<std::int16_t>(A, 1, 499) - 1) / 2;
      RealAr1 BinBounds(static_cast<std::size_t>(NBins) + 1, 0);
      RealAr1 BinProbs(static_cast<std::size_t>(NBins) + 1, 0);
      BinBounds[0] = X1;
      for (std::int16_t I = 1; I <= NBins; ++I) {
        BinProbs[I] = Parm[2 * I];
        BinBounds[I] = Parm[2 * I + 1];
      }
      return GofFChiSq(NBins, BinBounds, BinProbs);
    }
    case MinimumFn:
      return Minimum();
    case MaximumFn:
      return Maximum();
    case SIQRFn:
      return SIQR();
    case MMMSDFn:
      return MMMSD();
    case PctileSkewFn:
      return PctileSkew(X1);
    case PDFBinFn:
      return PDFBin(X1, X2);
    case YNProbitLnLikelihoodFn: {
      // The levels must fit in the argument list: 1 + 3N <= 500.
      const std::int16_t N = std::clamp<std::int16_t>(RoundArg(X1), 0, 166);
      RealAr1 Constants(static_cast<std::size_t>(N) + 1, 0);
      IntAr1 NTrials(static_cast<std::size_t>(N) + 1, 0);
      IntAr1 NGreater(static_cast<std::size_t>(N) + 1, 0);
      for (std::int16_t I = 1; I <= N; ++I) {
        Constants[I] = Parm[1 + I];
        NTrials[I] = RoundArg(Parm[1 + N + I]);
        NGreater[I] = RoundArg(Parm[1 + 2 * N + I]);
      }
      return YNProbitLnLikelihood(N, Constants, NTrials, NGreater);
    }
    case FirstFunction:
    case ConditionalCenMomentFn:
    case MAFCProbitLnLikelihoodFn:
    case LastFunction:
      break;
  }
  UCDProblem(VDisplay::NotImplemented,
             "GenericRV.ResultFromFuncType cannot located requested function.");
  return VFloats::Unknown;
}

// ---- plots ----

void GenericRV::PlotFunction(FunctionType FuncToPlot, Real UseLower, Real UseUpper) {
  if (UseLower >= UseUpper) {
    UCDProblem(VDisplay::IllegalParms, "Upper bound fails to exceed lower bound.");
    return;
  }
  switch (CurrentPlotType) {
    case AsciiPlots:
      AsciiPlotFunction(FuncToPlot, UseLower, UseUpper);
      return;
    case KivGraphPlots:
      KivGraphPlotFunction(FuncToPlot, UseLower, UseUpper);
      return;
  }
  UCDProblem(VDisplay::ProgrammerError, "Undefined plot type in PlotFunction");
}

namespace {

// Overwrites S from the label's start with RS (right-justified to end at
// AtPos, or left-justified from AtPos); positions count from 1.
void AxLabel(std::string& S, std::int16_t AtPos, const std::string& RS, bool RightJustify) {
  const auto RSL = static_cast<std::int16_t>(RS.size());
  if (RSL > AtPos) AtPos = RSL;
  const std::size_t Start = static_cast<std::size_t>(RightJustify ? AtPos - RSL + 1 : AtPos) - 1;
  if (Start <= S.size()) {
    S.erase(Start, RS.size());
    S.insert(Start, RS);
  } else {
    S.append(Start - S.size(), ' ');
    S.append(RS);
  }
  if (S.size() > 255) S.resize(255);
}

}  // namespace

void GenericRV::AsciiPlotFunction(FunctionType FuncToPlot, Real UseLower, Real UseUpper) {
  constexpr int NPoints = 60;
  std::array<std::string, 20> Lines;  // lines 1..19
  for (int L = 1; L <= 19; ++L) {
    Lines[L] = std::string(70, ' ');
    if (L >= 2) Lines[L][9] = '|';
  }
  for (int C = 11; C <= 70; ++C) Lines[2][C - 1] = '_';
  const Real Step = (UseUpper - UseLower) / (NPoints - 1);
  std::array<Real, NPoints + 1> Y{};
  Real X = UseLower;
  for (int J = 1; J <= NPoints; ++J) {
    // One argument, counted in element 0 so that a function that reads the
    // count (a likelihood of observations) sees the single point.
    ParmArray Arg{};
    Arg[0] = 1;
    Arg[1] = (DistType == Discrete && FuncToPlot != MGFFn) ? NearestLegal(X) : X;
    Y[J] = ResultFromFuncType(FuncToPlot, Arg);
    X += Step;
  }
  const Real MinY = *std::min_element(Y.begin() + 1, Y.end());
  const Real MaxY = *std::max_element(Y.begin() + 1, Y.end());
  const bool NoRange = (MaxY - MinY) == 0;
  for (int J = 1; J <= NPoints; ++J) {
    const Real Row = NoRange ? 16 : (Y[J] - MinY) / ((MaxY - MinY) / 16);
    if (!std::isfinite(Row)) continue;  // a point without a value has no star
    Lines[std::clamp(static_cast<int>(std::lround(Row)), 0, 16) + 3][9 + J] = '*';
  }
  AxLabel(Lines[19], 9, RealToStr(MaxY), true);
  if (!NoRange) AxLabel(Lines[3], 9, RealToStr(MinY), true);
  AxLabel(Lines[1], 11, RealToStr(UseLower), false);
  AxLabel(Lines[1], 70, RealToStr(UseUpper), true);
  for (int L = 19; L >= 1; --L) VDisplay::OutString(Lines[L]);
}

void GenericRV::KivGraphPlotFunction(FunctionType FuncToPlot, Real UseLower, Real UseUpper) {
  // This build has no graphics window; the character plot is the one
  // drawing surface, so a graph request draws it there.
  AsciiPlotFunction(FuncToPlot, UseLower, UseUpper);
}

}  // namespace VGenRV
