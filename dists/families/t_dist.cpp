// t(df); see t_dist.h for the algorithms and their accuracy.

#include "dists/families/t_dist.h"

#include <cmath>
#include <numbers>

#include "dists/closed_moments.h"
#include "units/dat2str.h"
#include "units/display.h"
#include "units/floats.h"
#include "units/misc_fns.h"
#include "units/random.h"

namespace VCatalogue {

namespace {

// Above this many degrees of freedom the t is taken as normal.
constexpr Real NormalApproxDF = 50000;

}  // namespace

TRV::TRV() {
  MyStartStepSize = 1;
  MyMinStepSize = 1;
  ConstructFamily(
      "I", {VGenRV::RandomFn, VGenRV::PDFFn, VGenRV::CDFFn, VGenRV::MeanFn, VGenRV::VarianceFn,
            VGenRV::RawSkewnessFn, VGenRV::KurtosisFn, VGenRV::CenMomentFn});
}

void TRV::Init(Real NewDF) {
  BeginInit();
  if (NewDF < 1) {
    Reject("Tried to initialize t distribution with " + UDat2Str::RealToStr(NewDF) +
           " degrees of freedom.");
    return;
  }
  // The missing-moment message is given once for each df, not once for
  // each step of a search through the same df.
  if (NewDF != RDF) EvenMomentWarned = false;
  RDF = NewDF;
  UsingNormalApprox = RDF > NormalApproxDF;
  if (UsingNormalApprox) {
    InitNormalApprox();
  } else {
    LnGamHalfSum = vmiscfns::LnGammaFn((1 + RDF) / 2);
    LnGamHalf = vmiscfns::LnGammaFn(RDF / 2);
    SqrtPiRDF = std::sqrt(std::numbers::pi_v<Real> * RDF);
    ParentF.Init(1, RDF);
    UpperBound = std::sqrt(ParentF.UpperBound);
    LowerBound = -UpperBound;
  }
  FinishInit();
}

void TRV::InitNormalApprox() {
  if (!NormalConstructed) {
    NormalApprox = std::make_unique<NormalRV>();
    NormalConstructed = true;
  }
  NormalApprox->Init(0, std::sqrt(RDF / (RDF - 2)));
  LowerBound = NormalApprox->LowerBound;
  UpperBound = NormalApprox->UpperBound;
}

Real TRV::Random() {
  if (UsingNormalApprox) return NormalApprox->Random();
  const Real X = ParentF.Random();
  const Real U = VRandom::CurrentRNG->RealRNG();
  return U <= 0.5L ? -std::sqrt(X) : std::sqrt(X);
}

Real TRV::PDF(Real X) {
  if (UsingNormalApprox) return NormalApprox->PDF(X);
  return std::exp(LnGamHalfSum - LnGamHalf - ((1 + RDF) / 2) * std::log1p(X * X / RDF)) / SqrtPiRDF;
}

Real TRV::CDF(Real X) {
  if (UsingNormalApprox) return NormalApprox->CDF(X);
  const Real C = ParentF.CDF(X * X);
  return X < 0 ? 0.5L - C / 2 : C / 2 + 0.5L;
}

// A moment of order k exists only for df > k: below, the t's tails make its
// integral infinite (df = 1 is the Cauchy, without a mean).
Real TRV::Mean() {
  return RDF > 1 ? 0 : ClosedMoments::NoMoment();
}
Real TRV::RawSkewness() {
  return RDF > 3 ? 0 : ClosedMoments::NoMoment();
}

// Odd central moments are 0; the even ones df^(k/2) G((k + 1)/2)
// G((df - k)/2)/(sqrt(pi) G(df/2)) (G the gamma function), which is
// df/(df - 2) and 3 df^2/((df - 2)(df - 4)) for k = 2 and 4.
Real TRV::CenMoment(std::int16_t I) {
  if (I == 0) return 1;
  if (RDF <= I) {
    if (I % 2 == 1) return ClosedMoments::NoMoment();
    return MissingEvenMoment(I == 2 ? "2nd & higher even moments do not exist for t distribution "
                                      "with 2 or fewer df."
                                    : "4th & higher even moments do not exist for t distribution "
                                      "with 4 or fewer df.");
  }
  if (I % 2 == 1) return 0;
  const Real K = I;
  return std::exp(K / 2 * std::log(RDF) + std::lgamma((K + 1) / 2) + std::lgamma((RDF - K) / 2) -
                  std::lgamma(RDF / 2)) /
         std::sqrt(std::numbers::pi_v<Real>);
}

Real TRV::Variance() {
  if (RDF > 2) return RDF / (RDF - 2);
  return MissingEvenMoment(
      "2nd & higher even moments do not exist for t distribution with 2 or "
      "fewer df.");
}

Real TRV::Kurtosis() {
  if (RDF > 4) return 6 / (RDF - 4) + 3;
  return MissingEvenMoment(
      "4th & higher even moments do not exist for t distribution with 4 or "
      "fewer df.");
}

Real TRV::MissingEvenMoment(const char* Message) {
  if (!EvenMomentWarned) {
    VDisplay::UCDProblem(VDisplay::NoSuchNumber, Message);
    EvenMomentWarned = true;
  }
  return VFloats::Unknown;
}

void TCF(std::unique_ptr<GenericRV>& RV) {
  CatalogueCF<TRV>(RV);
}

void TDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC) {
  CatalogueRoundedDF<TRV>(RV, PC);
}

void StartUpT() {
  RegisterFamily<TRV>(TDF, TCF);
}

}  // namespace VCatalogue
