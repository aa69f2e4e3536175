// The generic moments, integrals and summary measures of GenericRV, with the
// cache of known integrals that they share. Continuous distributions are
// integrated numerically from their density or distribution function,
// discrete ones summed over their values.

#include <cmath>
#include <vector>

#include "dists/closed_moments.h"
#include "dists/generic_rv.h"
#include "dists/rv_integrands.h"
#include "units/dat2str.h"
#include "units/display.h"
#include "units/misc_fns.h"
#include "units/program_exit.h"

namespace VGenRV {

using ClosedMoments::IsUnknown;
using UDat2Str::IntToStr;
using UDat2Str::RealToStr;
using VDisplay::UCDProblem;
using vmiscfns::PowerOf;

// ---- the cache of known integrals ----

void GenericRV::KnownNew() {
  // Zeroing the counts forgets every cached integral, and clearing QuantilesKnown makes
  // IntegralPoints find its quantiles again, so nothing from the old parameters is reused.
  QuantilesKnown = false;
  KnownXtoN.Count = 0;
  KnownX_MutoN.Count = 0;
  KnownCDFIntegral.Count = 0;
  // A renaming left pending must be settled before the parameters change
  // when this Init will not rename (the text then keeps the old values).
  if (!NameBuilding && StringName.Pending()) StringName.str();
}

void GenericRV::KnownStore(KnownIntArray& Cache, Real FromX, Real ToX, std::int16_t N,
                           Real Result) {
  // Once Count reaches KnownIntCapacity, new results are simply not cached. Entries fill slots 1
  // to Count, leaving 0 as KnownFind's "not found".
  if (Cache.Count >= KnownIntCapacity) return;
  ++Cache.Count;
  Cache.Store[Cache.Count] = KnownIntRec{FromX, ToX, Result, N};
}

std::int16_t GenericRV::KnownFind(const KnownIntArray& Cache, Real FromX, Real ToX,
                                  std::int16_t N) const {
  // Exact equality on both limits and N: a result is reused only for the very same call.
  for (std::int16_t I = 1; I <= Cache.Count; ++I) {
    const KnownIntRec& Rec = Cache.Store[I];
    if (Rec.HFrom == FromX && Rec.HTo == ToX && Rec.HN == N) return I;
  }
  return 0;
}

// ---- integrals ----

namespace {

std::string LimitsText(Real FromX, Real ToX, std::int16_t N) {
  return RealToStr(FromX) + "," + RealToStr(ToX) + "," + IntToStr(N);
}

}  // namespace

namespace {

// The probability of the value X of a discrete distribution: 0 where X is
// no value (a table's density gives its nearest value's probability there).
Real MassAt(GenericRV& D, Real X) {
  return D.LegalValue(X) ? D.PDF(X) : 0;
}

}  // namespace

// With the values ascending, this is the index of the first value at or above X, or NValues + 1
// when all lie below it.
std::int32_t GenericRV::FirstIndexAtOrAbove(Real X) {
  // Bounded by NValues: past the last value there is nothing to find.
  std::int32_t I = 1;
  while (I <= NValues && IthValue(I) < X) ++I;
  return I;
}

// Sum over the values in [FromX, ToX] of X^N PDF(X) (Central: (X - Mu)^N).
Real GenericRV::DiscreteIntegral(Real FromX, Real ToX, Real Mu, std::int16_t N, bool Central) {
  Real Sum = 0;
  Real SumPr = 0;
  for (std::int32_t I = FirstIndexAtOrAbove(FromX); I <= NValues; ++I) {
    const Real X = IthValue(I);
    if (X > ToX) break;
    const Real Pr = PDF(X);
    SumPr += Pr;
    Sum += PowerOf(Central ? X - Mu : X, N) * Pr;
  }
  // Only the raw sum is checked. Probabilities totalling more than 1 by over VeryNearlyZero are
  // reported, and the sum is still returned.
  if (!Central && SumPr > 1 + VFloats::VeryNearlyZero) {
    UCDProblem(VDisplay::PrecisionProblem,
               "DIntegralXToNxPDF computed probability sum > 1 = " + RealToStr(SumPr));
  }
  return Sum;
}

std::vector<Real> GenericRV::IntegralPoints(Real FromX, Real ToX) {
  // The quantiles are found once per Init, since KnownNew clears the flag, and reused for every
  // range.
  if (!QuantilesKnown) {
    // The quartiles and the 1 % points show where the mass lies. Only a
    // distribution function of the class's own can give them: the generic
    // one is itself an integral of the density.
    SplitQuantiles.clear();
    if (KnownFn[InverseCDFFn] || KnownFn[CDFFn]) {
      for (const Real P : {0.01L, 0.25L, 0.5L, 0.75L, 0.99L}) {
        const Real Q = InverseCDF(P);
        // Keeping only finite quantiles inside the bounds and above the previous one drops
        // repeats, such as those from a flat stretch of the distribution function.
        if (std::isfinite(Q) && Q >= LowerBound && Q <= UpperBound &&
            (SplitQuantiles.empty() || Q > SplitQuantiles.back())) {
          SplitQuantiles.push_back(Q);
        }
      }
    }
    QuantilesKnown = true;
  }
  std::vector<Real> Inside;
  for (const Real Q : SplitQuantiles) {
    // Only quantiles strictly inside the range become break points, so no panel is empty.
    if (Q > FromX && Q < ToX) Inside.push_back(Q);
  }
  std::vector<Real> Points{FromX};
  if (Inside.empty()) {
    for (int I = 1; I < EqualPanels; ++I) Points.push_back(FromX + (ToX - FromX) * I / EqualPanels);
    Points.push_back(ToX);
    return Points;
  }
  // The width of the first tail panel is the span of the inner quantiles over EqualPanels, or the
  // whole range over EqualPanels when only one quantile lies inside.
  const Real Width = Inside.size() >= 2 ? (Inside.back() - Inside.front()) / EqualPanels
                                        : (ToX - FromX) / EqualPanels;
  // The tails beyond the outer quantiles in panels of doubling width, so
  // that a long or heavy tail is covered with few panels and a short one
  // is not missed.
  std::vector<Real> Lower;
  Real Step = Width;
  // Points go outward at steps W, 2W, 4W, and so on. With the lowest inner quantile at 0 and W = 1
  // they are -1, -3, -7, -15, until FromX is reached or MaxTailPanels points are placed. They are
  // reversed below so the list stays ascending.
  for (Real X = Inside.front() - Step; X > FromX && Lower.size() < MaxTailPanels; X -= Step) {
    Lower.push_back(X);
    Step *= 2;
  }
  Points.insert(Points.end(), Lower.rbegin(), Lower.rend());
  Points.insert(Points.end(), Inside.begin(), Inside.end());
  Step = Width;
  std::size_t Upper = 0;
  // The upper tail mirrors the lower one: a top quantile of 10 and W = 1 give 11, 13, 17 and so
  // on.
  for (Real X = Inside.back() + Step; X < ToX && Upper < MaxTailPanels; X += Step) {
    Points.push_back(X);
    Step *= 2;
    ++Upper;
  }
  Points.push_back(ToX);
  return Points;
}

// This is the shared body of the raw and central integrals; Mu matters only when Central.
Real GenericRV::PowerPDFIntegral(KnownIntArray& Cache, Real FromX, Real ToX, Real Mu,
                                 std::int16_t N, bool Central, const char* Name) {
  // A discrete distribution may put its mass on a single point.
  if (DistType == Discrete ? FromX > ToX : FromX >= ToX) return 0;
  if (const std::int16_t K = KnownFind(Cache, FromX, ToX, N)) return Cache.Store[K].HResult;
  Real Result = 0;
  if (DistType == Discrete) {
    Result = DiscreteIntegral(FromX, ToX, Mu, N, Central);
  } else {
    XtoNxPDF Raw(N, *this);
    X_MutoNxPDF Centred(N, Mu, *this);
    VFuncObj::RealFunctionObject& Integrand =
        Central ? static_cast<VFuncObj::RealFunctionObject&>(Centred) : Raw;
    // Gauss-Kronrod runs over the panels between the IntegralPoints. On failure the problem is
    // reported, and the last estimate is still cached and returned.
    if (!Integrand.GaussKronrodIntegral(IntegralPoints(FromX, ToX), IntegralPrecisAbs,
                                        IntegralPrecisRel, MaxIntegralEvaluations, Result)) {
      UCDProblem(VDisplay::PrecisionProblem,
                 std::string(Name) + "(" + LimitsText(FromX, ToX, N) + ") did not converge.");
    }
  }
  KnownStore(Cache, FromX, ToX, N, Result);
  return Result;
}

Real GenericRV::IntegralXtoNxPDF(Real FromX, Real ToX, std::int16_t N) {
  // Clamping comes before the cache lookup, so calls that differ only beyond the bounds share one
  // entry.
  if (FromX < LowerBound) FromX = LowerBound;
  if (ToX > UpperBound) ToX = UpperBound;
  if (DistType != Mixed) {
    return PowerPDFIntegral(KnownXtoN, FromX, ToX, 0, N, false, "CIntegralXToNxPDF");
  }
  UCDProblem(VDisplay::NotImplemented, "Cannot compute IntegralXToNxPDF for a Mixed RV.");
  // For N = 0 the integral is the range's probability, which the distribution function gives even
  // here.
  if (N == 0) return CDF(ToX) - CDF(FromX);
  return VFloats::Unknown;
}

Real GenericRV::IntegralX_MutoNxPDF(Real FromX, Real ToX, Real Mu, std::int16_t N) {
  if (FromX < LowerBound) FromX = LowerBound;
  if (ToX > UpperBound) ToX = UpperBound;
  if (DistType != Mixed) {
    return PowerPDFIntegral(KnownX_MutoN, FromX, ToX, Mu, N, true, "CIntegralX_muToNxPDF");
  }
  UCDProblem(VDisplay::NotImplemented, "Cannot compute IntegralX_muToNxPDF for a Mixed RV.");
  return VFloats::Unknown;
}

Real GenericRV::CDFIntegral(Real FromX, Real ToX, std::int16_t N) {
  if (FromX >= ToX) return 0;
  if (const std::int16_t K = KnownFind(KnownCDFIntegral, FromX, ToX, N)) {
    return KnownCDFIntegral.Store[K].HResult;
  }
  Real Result = 0;
  if (DistType == Discrete) {
    for (std::int32_t I = 1; I <= NValues; ++I) {
      const Real V = IthValue(I);
      Result += PowerOf(V, N) * CDF(V);
    }
  } else {
    const auto Integrate = [&](Real Lo, Real Hi, bool Upper, const std::string& Label) {
      CDFIntegrator Integrand(N, Upper, *this);
      Real Part = 0;
      if (!Integrand.GaussKronrodIntegral(IntegralPoints(Lo, Hi), IntegralPrecisAbs,
                                          IntegralPrecisRel, MaxIntegralEvaluations, Part)) {
        UCDProblem(VDisplay::PrecisionProblem, "CDFIntegral(" + Label + ") did not converge.");
      }
      return Part;
    };
    Real SSP = 0;
    Real SSN = 0;
    const std::string Both = LimitsText(FromX, ToX, N);
    // Integration by parts splits the range at 0: E[X^N] is the integral from 0 up of N x^(N-1)(1
    // - F) minus the integral up to 0 of N x^(N-1) F, hence SSP - SSN. For N = 1 and Uniform(0,
    // 1), SSP is the integral from 0 to 1 of (1 - x), which is 0.5.
    if (FromX >= 0) {
      SSP = Integrate(FromX, ToX, true, Both);
    } else if (ToX <= 0) {
      SSN = Integrate(FromX, ToX, false, Both);
    } else {
      SSP = Integrate(0, ToX, true, "0," + RealToStr(ToX) + "," + IntToStr(N));
      SSN = Integrate(FromX, 0, false, RealToStr(FromX) + ",0," + IntToStr(N));
    }
    Result = SSP - SSN;
  }
  KnownStore(KnownCDFIntegral, FromX, ToX, N, Result);
  return Result;
}

// ---- moments ----

Real GenericRV::RawMoment(std::int16_t I) {
  if (DistType == Discrete && KnownFn[PDFFn]) {
    Real Sum = 0;
    for (std::int32_t IVal = 1; IVal <= NValues; ++IVal) {
      const Real V = IthValue(IVal);
      Sum += IntPower(V, I) * PDF(V);
    }
    return Sum;
  }
  // Each value's probability is the rise of the distribution function at that value. Because
  // LastCDF starts at 0, the first value gets all of CDF(first).
  if (DistType == Discrete && KnownFn[CDFFn]) {
    Real Sum = 0;
    Real LastCDF = 0;
    for (std::int32_t IVal = 1; IVal <= NValues; ++IVal) {
      const Real V = IthValue(IVal);
      const Real ThisCDF = CDF(V);
      Sum += (ThisCDF - LastCDF) * IntPower(V, I);
      LastCDF = ThisCDF;
    }
    return Sum;
  }
  if (DistType == Continuous && KnownFn[CDFFn] && !KnownFn[PDFFn]) {
    if (I == 0) return IntegralXtoNxPDF(LowerBound, UpperBound, 0);
    Real Result = CDFIntegral(LowerBound, UpperBound, I);
    // Integrating by parts over the bounds misses the stretch from 0 to the nearer bound, where 1
    // - F or F is 1; that stretch adds the bound to the N. For Uniform(1, 2) and N = 1, the
    // integral from 1 to 2 of (2 - x) is 0.5, plus 1 gives 1.5.
    if (LowerBound > 0) {
      Result += PowerOf(LowerBound, I);
    } else if (UpperBound < 0) {
      Result += PowerOf(UpperBound, I);
    }
    return Result;
  }
  if (KnownFn[PDFFn]) return IntegralXtoNxPDF(LowerBound, UpperBound, I);
  if (I == 1 && KnownFn[MeanFn]) return Mean();
  // E[X^2] is mean^2 + variance, taken from the class's own closed forms.
  if (I == 2 && KnownFn[MeanFn] && KnownFn[VarianceFn]) {
    const Real M = Mean();
    return M * M + Variance();
  }
  FatalProblem("Unable to compute GenericRV.RawMoment " + IntToStr(I) + " for " + StringName);
}

Real GenericRV::CenMoment(std::int16_t I) {
  if (KnownFn[RawMomentFn]) {
    const Real Mu = Mean();
    if (IsUnknown(Mu)) return Mu;
    Real Sum = 0;
    // This is the binomial expansion in raw moments: I = 2 gives E[X^2] - 2 Mu E[X] + Mu^2 =
    // E[X^2] - Mu^2. An Unknown moment is returned at once.
    for (std::int16_t K = 0; K <= I; ++K) {
      const Real Sign = (K % 2 == 0) ? 1 : -1;
      const Real Raw = RawMoment(static_cast<std::int16_t>(I - K));
      if (IsUnknown(Raw)) return Raw;
      Sum += Sign * vmiscfns::NChooseK(I, K) * PowerOf(Mu, K) * Raw;
    }
    return Sum;
  }
  if (KnownFn[IntegralX_MutoNxPDFFn]) {
    const Real Mu = Mean();
    if (IsUnknown(Mu)) return Mu;
    return IntegralX_MutoNxPDF(LowerBound, UpperBound, Mu, I);
  }
  if (I == 2 && KnownFn[VarianceFn]) return Variance();
  FatalProblem("Cannot compute GenericRV.CenMoment " + IntToStr(I));
}

Real GenericRV::ConditionalRawMoment(Real FromX, Real ToX, std::int16_t I) {
  if (DistType == Discrete) {
    // The limits move out by MyNearlyZero so that values lying on them count, then are clamped to
    // the bounds.
    if (LowerBound < FromX) FromX -= MyNearlyZero;
    if (FromX < LowerBound) FromX = LowerBound;
    if (UpperBound > ToX) ToX += MyNearlyZero;
    if (ToX > UpperBound) ToX = UpperBound;
  }
  Real CP = CDF(ToX) - CDF(FromX);
  // The difference of CDFs leaves out the mass at FromX, so it is added back. A zero total returns
  // 0 rather than dividing.
  if (DistType == Discrete) CP += MassAt(*this, FromX);
  if (CP == 0) return 0;
  return IntegralXtoNxPDF(FromX, ToX, I) / CP;
}

Real GenericRV::ConditionalCenMoment(Real FromX, Real ToX, std::int16_t I) {
  Real CP;
  if (DistType == Discrete) {
    CP = CDF(ToX + MyNearlyZero) - CDF(FromX - MyNearlyZero) + MassAt(*this, FromX);
  } else {
    CP = CDF(ToX) - CDF(FromX);
  }
  if (CP == 0) return 0;
  // The moment is centred on the conditional mean of the same range, not the overall mean.
  const Real CMu = ConditionalRawMoment(FromX, ToX, 1);
  return IntegralX_MutoNxPDF(FromX, ToX, CMu, I) / CP;
}

// ---- summary measures ----

Real GenericRV::Median() {
  VDisplay::UCDResult = VDisplay::OK;
  return InverseCDF(0.5L);
}

Real GenericRV::Mean() {
  // Resetting the status first lets a problem reported during the computation stand as this call's
  // result.
  VDisplay::UCDResult = VDisplay::OK;
  return RawMoment(1);
}

Real GenericRV::Variance() {
  VDisplay::UCDResult = VDisplay::OK;
  // A class's own central moment is preferred; otherwise the variance is E[X^2] - E[X]^2.
  if (KnownFn[CenMomentFn]) return CenMoment(2);
  const Real M1 = KnownFn[MeanFn] ? Mean() : RawMoment(1);
  if (IsUnknown(M1)) return M1;
  const Real M2 = RawMoment(2);
  if (IsUnknown(M2)) return M2;
  return M2 - M1 * M1;
}

Real GenericRV::SD() {
  const Real V = Variance();
  if (IsUnknown(V)) return V;
  // Rounding can leave a tiny negative variance; it is reported and the SD is taken as 0.
  if (V < 0) {
    UCDProblem(VDisplay::PrecisionProblem,
               "Found negative variance of " + RealToStr(V) + " when computing SD.");
    return 0;
  }
  return std::sqrt(V);
}

Real GenericRV::CV() {
  const Real S = SD();
  const Real M = Mean();
  if (IsUnknown(S) || IsUnknown(M)) return VFloats::Unknown;
  if (M == 0) {
    UCDProblem(VDisplay::DivideByZero, "Cannot compute CV of distribution with mean = 0.");
    return 0;
  }
  return S / M;
}

Real GenericRV::RawSkewness() {
  Real C3;
  // The order of preference is the class's central moment, then its relative skewness times
  // V^(3/2), then raw moments, then the generic central moment.
  if (KnownFn[CenMomentFn]) {
    C3 = CenMoment(3);
  } else if (KnownFn[RelSkewnessFn]) {
    const Real V = Variance();
    const Real R = RelSkewness();
    C3 = IsUnknown(V) || IsUnknown(R) ? VFloats::Unknown : R * V * std::sqrt(V);
  } else if (KnownFn[RawMomentFn]) {
    const Real M1 = RawMoment(1);
    const Real M2 = RawMoment(2);
    const Real M3 = RawMoment(3);
    // For raw moments 1, 2, 6 (the unit exponential) this gives 6 - 6 + 2 = 2.
    C3 = IsUnknown(M1) || IsUnknown(M2) || IsUnknown(M3) ? VFloats::Unknown
                                                         : M3 - 3 * M1 * M2 + 2 * M1 * M1 * M1;
  } else {
    C3 = CenMoment(3);
  }
  if (IsUnknown(C3)) return C3;
  // The cube root is taken of a positive number and the sign is restored afterwards.
  if (C3 > 0) return PowerOf(C3, VFloats::OneThird);
  if (C3 < 0) return -PowerOf(-C3, VFloats::OneThird);
  return 0;
}

Real GenericRV::RelSkewness() {
  VDisplay::UCDResult = VDisplay::OK;
  const Real S = SD();
  if (IsUnknown(S)) return S;
  if (S == 0) return 0;
  const Real R = RawSkewness();
  if (IsUnknown(R)) return R;
  // R^3 / S^3 is C3 / SD^3: the unit exponential's C3 = 2 and SD = 1 give 2.
  return (R * R * R) / (S * S * S);
}

Real GenericRV::Kurtosis() {
  const Real V = Variance();
  if (IsUnknown(V)) return V;
  if (V == 0) {
    UCDProblem(VDisplay::PrecisionProblem, "Cannot compute Kurtosis because variance is zero.");
    return 0;
  }
  const Real C4 = CenMoment(4);
  if (IsUnknown(C4)) return C4;
  // The value is not reduced by 3, so a normal distribution gives 3.
  return C4 / (V * V);
}

Real GenericRV::SIQR() {
  return (InverseCDF(0.75L) - InverseCDF(0.25L)) / 2;
}

Real GenericRV::MMMSD() {
  const Real S = SD();
  if (IsUnknown(S)) return S;
  if (S == 0) return 0;
  const Real M = Mean();
  if (IsUnknown(M)) return M;
  return (M - Median()) / S;
}

Real GenericRV::PctileSkew(Real P) {
  const Real M = Median();
  const Real A = InverseCDF(P);
  const Real B = InverseCDF(1 - P);
  if (A == B) {
    UCDProblem(VDisplay::DivideByZero, "Tried to divide by zero in PctileSkew.");
    return 0;
  }
  // With A the P quantile and B the 1 - P quantile, a symmetric distribution gives B + A = 2M and
  // so 0. P = 0.5 makes A = B, which is reported and returns 0.
  return (B + A - 2 * M) / (A - B);
}

Real GenericRV::PDFBin(Real X, Real BinWidth) {
  // This is the probability of (X, X + BinWidth], not a density.
  return CDF(X + BinWidth) - CDF(X);
}

}  // namespace VGenRV
