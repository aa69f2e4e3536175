// GenExtrVal(Mu, Sigma, Epsilon): generalized extreme-value distribution.
// Algorithms: closed-form density and distribution function (pow and exp at
// extended precision); the Gumbel case Epsilon = 0 delegates to ExtremeVal.
// The open end of the support is widened by doubling steps from 10 Sigma
// until the CDF one unit inside it reaches 1 (or 1e-35), a capped search
// (see bound_widening.h).

#include "dists/gen_extr_val.h"

#include <cmath>

#include "dists/bound_widening.h"
#include "units/floats.h"

namespace VCatalogue {

GenExtrValRV::GenExtrValRV() {
  SetPrecisions(1e-8L);
  MyStartStepSize = 0.1L;
  MyMinStepSize = 1e-7L;
  MyMaxSearches = 10000;
  ConstructFamily("RRR", {VGenRV::PDFFn, VGenRV::CDFFn});
}

void GenExtrValRV::Init(Real NewMu, Real NewSigma, Real NewEpsilon) {
  BeginInit();
  if (NewSigma <= 0) {
    Reject("Trying to initialize GenExtrVal distrib. with Sigma <= 0.");
    return;
  }
  Mu = NewMu;
  Sigma = NewSigma;
  Epsilon = NewEpsilon;
  UsingTypeI = (Epsilon == 0);
  bool Reached = true;
  if (UsingTypeI) {
    TypeI.Init(Mu, Sigma);
    LowerBound = TypeI.LowerBound;
    UpperBound = TypeI.UpperBound;
  } else {
    EpsOverSigma = Epsilon / Sigma;
    NegOneOverEps = -1 / Epsilon;
    LowerBound = VFloats::LargestNeg;
    UpperBound = VFloats::LargestPos;
    Real Increment = 10 * Sigma;
    // The offsets of 1 are absolute, not multiples of Sigma.
    if (Epsilon > 0) {
      LowerBound = Mu - Sigma / Epsilon;
      Reached = WidenBound(
          UpperBound,
          [&](Real) {
            const Real Next = Mu + Increment;
            Increment *= 2;
            return Next;
          },
          [this](Real B) { return CDF(B - 1); }, WidenTarget::CDFOne, true, FamilyName);
    } else {
      UpperBound = Mu - Sigma / Epsilon;
      Reached = WidenBound(
          LowerBound,
          [&](Real) {
            const Real Next = Mu - Increment;
            Increment *= 2;
            return Next;
          },
          [this](Real B) { return CDF(B + 1); }, WidenTarget::CDFZero, true, FamilyName);
    }
  }
  FinishInit();
  if (!Reached) VDisplay::UCDResult = VDisplay::PrecisionProblem;
}

Real GenExtrValRV::PDF(Real X) {
  if (UsingTypeI) return TypeI.PDF(X);
  if (X < LowerBound || X > UpperBound) return 0;
  const Real T = 1 + (X - Mu) * EpsOverSigma;
  // At the finite end of the support rounding can leave t at or just below 0.
  if (T <= 0) return 0;
  return std::pow(T, NegOneOverEps - 1) * std::exp(-std::pow(T, NegOneOverEps)) / Sigma;
}

Real GenExtrValRV::CDF(Real X) {
  if (UsingTypeI) return TypeI.CDF(X);
  if (X <= LowerBound) return 0;
  if (X >= UpperBound) return 1;
  const Real T = 1 + (X - Mu) * EpsOverSigma;
  if (T <= 0) return Epsilon > 0 ? 0 : 1;
  return std::exp(-std::pow(T, NegOneOverEps));
}

namespace {

// Sums Piece(A, B) over [FromX, ToX] cut at Mu + 10 Sigma, Mu + 100 Sigma, ...
template <class PieceFn>
Real SumByDecades(Real FromX, Real ToX, Real Mu, Real Sigma, PieceFn Piece) {
  Real Sum = 0;
  Real Lower = FromX;
  // The distance grows even where Mu + distance rounds to Mu, and reaches
  // infinity (the last piece then ends at ToX), so the loop always ends.
  for (Real Distance = 10 * Sigma; Lower < ToX; Distance *= 10) {
    const Real Cut = Mu + Distance;
    const Real Upper = std::isfinite(Cut) ? std::fmin(Cut, ToX) : ToX;
    if (Upper > Lower) {
      Sum += Piece(Lower, Upper);
      Lower = Upper;
    }
  }
  return Sum;
}

}  // namespace

// With Epsilon > 0 the upper bound lies where the CDF is 1 at extended
// precision, millions of Sigmas out for Epsilon = 0.3. One integral over the
// whole support samples the peak so coarsely that it misses it (the mean of
// GenExtrVal(1,2,0.3) came out 7e-9 instead of 2.987), so the moments are
// integrated piecewise, each piece a decade of distance from Mu, on which the
// density is smooth.
Real GenExtrValRV::IntegralXtoNxPDF(Real FromX, Real ToX, std::int16_t N) {
  if (UsingTypeI || Epsilon <= 0) return GenericRV::IntegralXtoNxPDF(FromX, ToX, N);
  return SumByDecades(FromX, ToX, Mu, Sigma,
                      [&](Real A, Real B) { return GenericRV::IntegralXtoNxPDF(A, B, N); });
}

Real GenExtrValRV::IntegralX_MutoNxPDF(Real FromX, Real ToX, Real About, std::int16_t N) {
  if (UsingTypeI || Epsilon <= 0) return GenericRV::IntegralX_MutoNxPDF(FromX, ToX, About, N);
  return SumByDecades(FromX, ToX, Mu, Sigma, [&](Real A, Real B) {
    return GenericRV::IntegralX_MutoNxPDF(A, B, About, N);
  });
}

void GenExtrValCF(std::unique_ptr<GenericRV>& RV) {
  CatalogueCF<GenExtrValRV>(RV);
}

void GenExtrValDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC) {
  CatalogueDF<GenExtrValRV>(RV, PC);
}

void StartUpGenExtrVal() {
  RegisterFamily<GenExtrValRV>(GenExtrValDF, GenExtrValCF);
}

}  // namespace VCatalogue
