// GenExtrVal(Mu, Sigma, Epsilon): generalized extreme-value distribution.
// Algorithms: closed-form density and distribution function (pow and exp at
// extended precision); the Gumbel case Epsilon = 0 delegates to ExtremeVal.
// Mean and central moments up to the fourth in closed form, Mu + Sigma
// (Gamma(1 - Epsilon) - 1)/Epsilon and Sigma^k times the central moments of
// W^(-Epsilon)/Epsilon (Johnson, Kotz and Balakrishnan, vol. 2, 2nd ed.,
// 22.3; see ClosedMoments): the k-th exists only for Epsilon < 1/k, and is
// the missing-value marker otherwise.
// The open end of the support is widened by doubling steps from 10 Sigma
// until the CDF one unit inside it reaches 1 (or 1e-35), a capped search
// (see bound_widening.h).

#include "dists/families/gen_extr_val.h"

#include <cmath>

#include "dists/bound_widening.h"
#include "dists/closed_moments.h"
#include "units/floats.h"
#include "units/misc_fns.h"

namespace VCatalogue {

GenExtrValRV::GenExtrValRV() {
  SetPrecisions(1e-8L);
  MyStartStepSize = 0.1L;
  MyMinStepSize = 1e-7L;
  MyMaxSearches = 10000;
  ConstructFamily("RRR", {VGenRV::PDFFn, VGenRV::CDFFn, VGenRV::MeanFn, VGenRV::CenMomentFn});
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
  return vmiscfns::PowerOfPositive(T, NegOneOverEps - 1) *
         std::exp(-vmiscfns::PowerOfPositive(T, NegOneOverEps)) / Sigma;
}

Real GenExtrValRV::CDF(Real X) {
  if (UsingTypeI) return TypeI.CDF(X);
  if (X <= LowerBound) return 0;
  if (X >= UpperBound) return 1;
  const Real T = 1 + (X - Mu) * EpsOverSigma;
  if (T <= 0) return Epsilon > 0 ? 0 : 1;
  return std::exp(-vmiscfns::PowerOfPositive(T, NegOneOverEps));
}

Real GenExtrValRV::Mean() {
  if (UsingTypeI) return TypeI.Mean();
  const Real M = ClosedMoments::ExtremeValueMean(Epsilon);
  if (ClosedMoments::IsUnknown(M)) return M;
  return Mu + Sigma * M;
}

Real GenExtrValRV::CenMoment(std::int16_t I) {
  if (UsingTypeI) return TypeI.CenMoment(I);
  if (I > 4) return GenericRV::CenMoment(I);
  const Real C = ClosedMoments::ExtremeValueCentral(Epsilon, I);
  if (ClosedMoments::IsUnknown(C)) return C;
  return C * std::pow(Sigma, static_cast<Real>(I));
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
