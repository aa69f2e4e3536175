// Mixture(p1, D1, ..., DK): probability-weighted sums of the components'
// density, distribution function, generating function and moments; the
// quantile by bisection between the components' quantiles (to 1e-5); a
// discrete mixture keeps its values in a table.

#include "dists/derived/mixture.h"

#include <algorithm>

#include "dists/dist_base.h"
#include "units/dat2str.h"
#include "units/display.h"
#include "units/random.h"

namespace VCatalogue {

using UDat2Str::RealToStr;
using VDisplay::UCDProblem;

// Each component but the last gets an own piece for its probability ahead of its basis piece, so
// the joined parameters run p1, D1's, p2, D2's, ..., DK's.
MixtureRV::MixtureRV(int K) {
  NDistributions = static_cast<std::int16_t>(K);
  for (int I = 1; I <= K; ++I) {
    if (I < K) AddOwnPiece(SimplexAdjustsMixtureProbs ? 'R' : 'F');
    AddBasisPiece();
  }
  MixtureProbabilities.assign(static_cast<std::size_t>(K) + 1, 0);
  MixtureCumProbs.assign(static_cast<std::size_t>(K) + 1, 0);
  for (const auto F :
       {VGenRV::RandomFn, VGenRV::PDFFn, VGenRV::CDFFn, VGenRV::MGFFn, VGenRV::RawMomentFn}) {
    KnownFn[F] = true;
  }
  StringName = "Mixture";
}

// Only the first K - 1 own values are taken, since Init recomputes pK from them; std::max keeps
// the count at 0 when K is 0.
void MixtureRV::InitOwn(const OwnValues& V) {
  std::vector<Real> P(V.begin(), V.begin() + std::max(0, NDistributions - 1));
  Init(P);
}

// Prints each probability with its running sum up to Upto, so the entry that broke the check can
// be seen; nothing is printed while display is silent or problem reports are held.
void MixtureRV::ListProbabilities(int Upto) const {
  if (VDisplay::HiddenSilent || VDisplay::HoldProblemReports) return;
  Real Sum = 0;
  for (int J = 1; J <= Upto; ++J) {
    Sum += MixtureProbabilities[J];
    VDisplay::OutString("J, MixP, MixSum = " + UDat2Str::IntToStr(J) + " " +
                        RealToStr(MixtureProbabilities[J]) + " " + RealToStr(Sum));
  }
}

void MixtureRV::Init(const std::vector<Real>& P) {
  BeginDerivedInit();
  // Cleared first so that Random rebuilds the cumulative table from the new probabilities, even
  // when Init fails below.
  CumProbsOK = false;
  if (NDistributions < 1 || !BasesReady()) {
    FailInit("Trying to initialize Mixture distrib. with uninitialized component.");
    return;
  }
  bool AllContinuous = true;
  bool AllDiscrete = true;
  for (int I = 1; I <= NDistributions; ++I) {
    AllContinuous = AllContinuous && Component(I).DistType == VGenRV::Continuous;
    AllDiscrete = AllDiscrete && Component(I).DistType == VGenRV::Discrete;
  }
  if (!AllContinuous && !AllDiscrete) {
    FailInit("Cannot initialize this type of Mixture distrib.");
    return;
  }
  // On an illegal probability the previous values are put back, so a failed Init leaves the old
  // mixture's weights in place.
  VGenRV::RealAr1 Saved = MixtureProbabilities;
  Real Sum = 0;
  // A last probability given in the text counts in the check and is then
  // replaced by 1 minus the others.
  const int NGiven = std::min<int>(NDistributions, static_cast<int>(P.size()));
  // The loop runs to K - 1 even when fewer were given, storing 0 for each missing one, and to K
  // when pK was given: with K = 3 and P = {0.2}, p2 becomes 0 and p3 0.8; with P = {0.5, 0.6} the
  // sum reaches 1.1 at I = 2 and Init fails.
  for (int I = 1; I <= std::max(NGiven, NDistributions - 1); ++I) {
    const Real Pi =
        static_cast<std::size_t>(I) <= P.size() ? P[static_cast<std::size_t>(I - 1)] : 0;
    MixtureProbabilities[I] = Pi;
    Sum += Pi;
    if (Sum > 1 || Pi < 0) {
      FailInit("Trying to initialize Mixture distrib. with illegal probabilities.");
      ListProbabilities(I);
      MixtureProbabilities = Saved;
      return;
    }
  }
  // pK is always 1 minus the first K - 1, even when the text gave it: P = {0.3, 0.3, 0.1} passes
  // the check with sum 0.7 and then sets p3 to 0.4.
  Sum = 0;
  for (int I = 1; I < NDistributions; ++I) Sum += MixtureProbabilities[I];
  MixtureProbabilities[NDistributions] = 1 - Sum;
  JoinParmLists();
  DistType = AllContinuous ? VGenRV::Continuous : VGenRV::Discrete;
  // Only components with positive weight set the bounds, the lowest lower and highest upper among
  // them, so a zero-weight component does not widen the range.
  bool First = true;
  for (int I = 1; I <= NDistributions; ++I) {
    if (MixtureProbabilities[I] <= 0) continue;
    const GenericRV& C = Component(I);
    LowerBound = First ? C.LowerBound : std::min(LowerBound, C.LowerBound);
    UpperBound = First ? C.UpperBound : std::max(UpperBound, C.UpperBound);
    First = false;
  }
  NValues = 0;
  // The discrete table takes every value of each weighted component with its probability scaled by
  // that weight, and is summarized only after the last component is added.
  if (DistType == VGenRV::Discrete) {
    LRV.Init(0);
    for (int I = 1; I <= NDistributions; ++I) {
      if (MixtureProbabilities[I] <= 0) continue;
      GenericRV& C = Component(I);
      for (std::int32_t V = 1; V <= C.NValues; ++V) {
        const Real X = C.IthValue(V);
        LRV.Add(X, MixtureProbabilities[I] * C.PDF(X));
      }
    }
    LRV.Summarize();
    NValues = LRV.NValues;
  }
  FinishDerivedInit();
}

// Pieces are added whole until the next one, with its comma and the closing parenthesis, would
// pass 255 characters; a cut name keeps 252 of them and ends in ..), 255 in all.
std::string MixtureRV::BuildStringName() const {
  std::string Name = "Mixture(";
  bool Cut = false;
  for (int I = 1; I <= NDistributions && !Cut; ++I) {
    const std::string Piece =
        RealToStr(MixtureProbabilities[I]) + "," + Component(I).StringName.str();
    if (Name.size() + Piece.size() + 2 > 255) {
      Cut = true;
      break;
    }
    if (I > 1) Name += ',';
    Name += Piece;
  }
  if (Cut) return Name.substr(0, 252) + "..)";
  return Name + ")";
}

// A total off 1 is reported, but the table is still marked ready, so the report comes once until
// the next Init clears CumProbsOK.
void MixtureRV::CheckMixProbs() {
  Real Sum = 0;
  for (int I = 1; I <= NDistributions; ++I) {
    Sum += MixtureProbabilities[I];
    MixtureCumProbs[I] = Sum;
  }
  if (Sum < VFloats::NearlyOne) {
    UCDProblem(VDisplay::IllegalParms, "1 > Sum of Mixture probabilities = " + RealToStr(Sum));
  } else if (Sum > 1 + VFloats::NearlyZero) {
    UCDProblem(VDisplay::IllegalParms, "1 < Sum of Mixture probabilities = " + RealToStr(Sum));
  }
  CumProbsOK = true;
}

Real MixtureRV::Random() {
  if (!CumProbsOK) CheckMixProbs();
  const Real U = VRandom::CurrentRNG->RealRNG();
  for (int I = 1; I <= NDistributions; ++I) {
    if (MixtureCumProbs[I] >= U) return Component(I).Random();
  }
  UCDProblem(VDisplay::IllegalParms, "Mixture probabilities do not sum to 1.0.");
  return Component(NDistributions).Random();
}

Real MixtureRV::PDF(Real X) {
  if (DistType == VGenRV::Discrete) return LRV.PDF(X);
  Real Sum = 0;
  for (int I = 1; I <= NDistributions; ++I) {
    if (MixtureProbabilities[I] > 0) Sum += MixtureProbabilities[I] * Component(I).PDF(X);
  }
  return Sum;
}

Real MixtureRV::CDF(Real X) {
  if (DistType == VGenRV::Discrete) return LRV.CDF(X);
  Real Sum = 0;
  for (int I = 1; I <= NDistributions; ++I) {
    if (MixtureProbabilities[I] > 0) Sum += MixtureProbabilities[I] * Component(I).CDF(X);
  }
  return Sum;
}

Real MixtureRV::MGF(Real Theta) {
  Real Sum = 0;
  for (int I = 1; I <= NDistributions; ++I) {
    if (MixtureProbabilities[I] > 0) Sum += MixtureProbabilities[I] * Component(I).MGF(Theta);
  }
  return Sum;
}

// One weighted component with an unknown moment makes the mixture's moment unknown; zero-weight
// components are not asked.
Real MixtureRV::RawMoment(std::int16_t K) {
  Real Sum = 0;
  for (int I = 1; I <= NDistributions; ++I) {
    if (MixtureProbabilities[I] <= 0) continue;
    const Real M = Component(I).RawMoment(K);
    if (M == VFloats::Unknown) return VFloats::Unknown;
    Sum += MixtureProbabilities[I] * M;
  }
  return Sum;
}

Real MixtureRV::IntegralXtoNxPDF(Real FromX, Real ToX, std::int16_t N) {
  if (DistType == VGenRV::Discrete) return GenericRV::IntegralXtoNxPDF(FromX, ToX, N);
  Real Sum = 0;
  for (int I = 1; I <= NDistributions; ++I) {
    if (MixtureProbabilities[I] > 0) {
      Sum += MixtureProbabilities[I] * Component(I).IntegralXtoNxPDF(FromX, ToX, N);
    }
  }
  return Sum;
}

Real MixtureRV::IntegralX_MutoNxPDF(Real FromX, Real ToX, Real Mu, std::int16_t N) {
  if (DistType == VGenRV::Discrete) return GenericRV::IntegralX_MutoNxPDF(FromX, ToX, Mu, N);
  Real Sum = 0;
  for (int I = 1; I <= NDistributions; ++I) {
    if (MixtureProbabilities[I] > 0) {
      Sum += MixtureProbabilities[I] * Component(I).IntegralX_MutoNxPDF(FromX, ToX, Mu, N);
    }
  }
  return Sum;
}

Real MixtureRV::InverseCDF(Real P) {
  if (DistType == VGenRV::Discrete) return GenericRV::InverseCDF(P);
  // The bracket starts at the bounds with probabilities 0 and 1, and each component's P-quantile
  // may narrow it: Lo keeps the highest mixture CDF not above P, Hi the lowest not below it. For
  // 0.5 Normal(0,1) + 0.5 Normal(4,1) at P = 0.5, quantiles 0 and 4 have CDFs near 0.25 and 0.75.
  Real Lo = LowerBound, PLo = 0;
  Real Hi = UpperBound, PHi = 1;
  // The components' quantiles bracket the mixture's.
  for (int I = 1; I <= NDistributions; ++I) {
    if (MixtureProbabilities[I] <= 0) continue;
    const Real X = Component(I).InverseCDF(P);
    const Real Q = CDF(X);
    if (Q <= P && Q > PLo) {
      Lo = X;
      PLo = Q;
    }
    if (Q >= P && Q < PHi) {
      Hi = X;
      PHi = Q;
    }
  }
  // Halves the bracket until it is no wider than the tolerance, 1e-5 by default; a midpoint whose
  // CDF equals P closes it. In the example the first midpoint, 2, has CDF 0.5 up to rounding.
  while (Hi - Lo > MixtureRVInverseCDFTolerance) {
    const Real Mid = (Lo + Hi) / 2;
    const Real Q = CDF(Mid);
    if (Q == P) {
      Lo = Hi = Mid;
    } else if (Q < P) {
      Lo = Mid;
    } else {
      Hi = Mid;
    }
  }
  return (Lo + Hi) / 2;
}

bool MixtureRV::LegalValue(Real X) {
  if (DistType == VGenRV::Discrete) return LRV.LegalValue(X);
  return X >= LowerBound && X <= UpperBound;
}

Real MixtureRV::NearestLegal(Real X) {
  if (DistType == VGenRV::Discrete) return LRV.NearestLegal(X);
  return std::clamp<Real>(X, LowerBound, UpperBound);
}

Real MixtureRV::IthValue(std::int32_t I) {
  if (DistType == VGenRV::Discrete) return LRV.IthValue(I);
  UCDProblem(VDisplay::ProgrammerError, "Unable to compute Mixture distribution ithValue.");
  return 0;
}

void MixtureCF(std::unique_ptr<GenericRV>& RV) {
  RV = std::make_unique<MixtureRV>();
}

void MixtureDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC) {
  if (PC.NArguments < 1) {
    UCDProblem(VDisplay::WrongNumberParms, "Mixture distribution requires at least 1 component.");
    return;
  }
  // Arguments alternate p, D, so K = (NArguments + 1) / 2: for 0.95,Normal(0,1),Uniform(-5,5), K =
  // 2 and the second component's text sits at argument 3, where its probability would be; with 4
  // arguments p2 is argument 3 and D2 argument 4.
  const int K = (PC.NArguments + 1) / 2;
  auto Made = std::make_unique<MixtureRV>(K);
  std::vector<Real> P;
  for (int I = 1; I <= K; ++I) {
    const int TextArg = 2 * I;
    const int ProbArg = 2 * I - 1;
    // With an odd count the last probability is left out: the last
    // argument is the last component's text.
    const bool LastWithoutP = I == K && PC.NArguments % 2 == 1;
    if (!LastWithoutP) {
      if (PC.Arguments[ProbArg].ATyp == VParse::StringArg) {
        UCDProblem(VDisplay::IllegalParms, "Mixture probabilities must be real numbers.");
        return;
      }
      P.push_back(PC.Arguments[ProbArg].AVal);
    }
    std::unique_ptr<GenericRV> Component;
    if (!BasisFromArgument(PC, LastWithoutP ? ProbArg : TextArg, Component,
                           "Error initializing basis distribution " + UDat2Str::IntToStr(I))) {
      return;
    }
    Made->SetBasis(static_cast<std::size_t>(I - 1), std::move(Component));
  }
  Made->Init(P);
  RV = std::move(Made);
}

void StartUpMixture() {
  VInfStru::DistDB.AddOneD("Mixture", 0,
                           "p1,BasisDist1(Parms),p2,BasisDist2(Parms),...,BasisDistK(Parms)",
                           "UUUUU", MixtureDF, MixtureCF);
}

}  // namespace VCatalogue
