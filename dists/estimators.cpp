// The estimators and the EstimatesFrom... operations of GenericRV: each
// builds the matching estimator on its stack, starts the search from the
// distribution's current parameters and leaves the distribution at the best
// point found, with the criterion there in GlobalSimplexMinimum.

#include "dists/estimators.h"

#include <cmath>
#include <limits>
#include <type_traits>

#include "units/dat2str.h"
#include "units/display.h"

namespace VGenRV {

// ---- the error protocol ----

RVEstimator::RVEstimator() {
  Silent();
}

Real RVEstimator::Error() {
  const std::int16_t N = NParms;
  for (std::int16_t I = 1; I <= N; ++I) PList.RealList[I] = Parameters[I];
  PList.ReInit();
  ThisRV->ListToParms(PList);
  ListToOwnParms();
  const Real E = ThisRV->Initialized ? Criterion() : IllegalPointError;
  if (!PList.Transform) {
    PList.Transform = true;
    PList.ReInit();
    ThisRV->ParmsToList(PList);
    OwnParmsToList();
    for (std::int16_t I = 1; I <= N; ++I) Parameters[I] = PList.RealList[I];
  }
  return E;
}

MaximumLikelihoodEstimator::MaximumLikelihoodEstimator() {
  AcceptableError = -9.99999e40L;
}

Real MomentEstimator::Criterion() {
  return ThisRV->MomentError(NMoments, *Moments);
}

Real PercentileEstimator::Criterion() {
  return ThisRV->PercentileError(NPercentiles, *XValues, *TargetCDFs);
}

Real BinEstimator::Criterion() {
  return ThisRV->GofFChiSq(NBins, *BinBounds, *BinProbs);
}

Real MaximumLikelihoodEstimator::Criterion() {
  return -ThisRV->LnLikelihood(NObservations, *Observations);
}

Real YNProbitLnLikeEstimator::Criterion() {
  return -ThisRV->YNProbitLnLikelihood(NObservations, *Constants, *NTrials, *NGreater);
}

Real YNProbitChiSqEstimator::Criterion() {
  return ThisRV->YNProbitChiSq(NObservations, *Constants, *NTrials, *NGreater);
}

Real MAFCProbitLnLikeEstimator::Criterion() {
  return -ThisRV->MAFCProbitLnLikelihood(M, NObservations, *Constants, *NTrials, *NGreater);
}

Real MAFCProbitChiSqEstimator::Criterion() {
  return ThisRV->MAFCProbitChiSq(M, NObservations, *Constants, *NTrials, *NGreater);
}

void PsychProbitEstimator::ListToOwnParms() {
  if (Rates->FitLambda) Rates->Lambda = PList.ListToBounded(0, Rates->LambdaMax);
  if (Rates->FitGamma) Rates->Gamma = PList.ListToBounded(0, Rates->GammaMax);
}

void PsychProbitEstimator::OwnParmsToList() {
  if (Rates->FitLambda) PList.BoundedToList(Rates->Lambda, 0, Rates->LambdaMax);
  if (Rates->FitGamma) PList.BoundedToList(Rates->Gamma, 0, Rates->GammaMax);
}

Real PsychProbitLnLikeEstimator::Criterion() {
  return -ThisRV->PsychProbitLnLikelihood(*Rates, NObservations, *Constants, *NTrials, *NGreater);
}

Real PsychProbitChiSqEstimator::Criterion() {
  return ThisRV->PsychProbitChiSq(*Rates, NObservations, *Constants, *NTrials, *NGreater);
}

// ---- the estimation sequence ----

namespace {

// Whose step sizes the search uses: the distribution's own (moments,
// percentiles, bins, observations) or the search module's probit settings.
enum class StepSizes { Distribution, Probit };

void RunEstimation(GenericRV& RV, RVEstimator& Est, const std::string& ParmCodes, StepSizes Steps) {
  Est.PList.Init(ParmCodes);
  RV.ParmsToList(Est.PList);
  const std::int16_t NOwn = Est.NOwnParms();
  Est.OwnParmsToList();
  const auto NFree = static_cast<std::int16_t>(Est.PList.NParmsVary() + NOwn);
  if (NFree > vsimplex::MaxSimplexParms) {
    // The search holds at most MaxSimplexParms free values.
    VDisplay::UCDProblem(VDisplay::LimitsExceeded,
                         "Cannot estimate " + UDat2Str::IntToStr(NFree) +
                             " free parameters; the search allows at most " +
                             UDat2Str::IntToStr(vsimplex::MaxSimplexParms) + ".");
    return;
  }
  Est.NParms = NFree;
  for (std::int16_t I = 1; I <= NFree; ++I) {
    Est.Parameters[I] = Est.PList.RealList[I];
    Est.Rounding[I] = I <= NFree - NOwn && Est.PList.RoundedParm[I];
  }
  Est.ThisRV = &RV;
  const bool SavedHiddenSilent = VDisplay::HiddenSilent;
  if (Steps == StepSizes::Distribution) {
    Est.StartStepSize = RV.MyStartStepSize;
    Est.MinStepSize = RV.MyMinStepSize;
    Est.MaxIteration = RV.MyMaxSearches;
  } else {
    Est.StartStepSize = vsimplex::GlobalStepSize;
    Est.MinStepSize = vsimplex::GlobalMinStepSize;
  }
  Est.Search();
  vsimplex::GlobalSimplexMinimum = Est.BestErr;
  VDisplay::HiddenSilent = SavedHiddenSilent;
}

// The yes/no estimations and those of the psychometric function, whose
// estimator also takes the rates.
template <class Estimator>
void RunYNProbit(GenericRV& RV, std::int16_t NObservations, const RealAr1& Constants,
                 const IntAr1& NTrials, const IntAr1& NGreater, const std::string& ParmCodes,
                 PsychRates* Rates = nullptr) {
  Estimator Est;
  Est.NObservations = NObservations;
  Est.Constants = &Constants;
  Est.NTrials = &NTrials;
  Est.NGreater = &NGreater;
  if constexpr (std::is_base_of_v<PsychProbitEstimator, Estimator>) Est.Rates = Rates;
  RunEstimation(RV, Est, ParmCodes, StepSizes::Probit);
}

template <class Estimator>
void RunMAFCProbit(GenericRV& RV, std::int16_t M, std::int16_t NObservations,
                   const RealAr1& Constants, const IntAr1& NTrials, const IntAr1& NGreater,
                   const std::string& ParmCodes) {
  Estimator Est;
  Est.M = M;
  Est.NObservations = NObservations;
  Est.Constants = &Constants;
  Est.NTrials = &NTrials;
  Est.NGreater = &NGreater;
  RunEstimation(RV, Est, ParmCodes, StepSizes::Probit);
}

}  // namespace

void GenericRV::EstimatesFromPsychProbitLnLike(PsychRates& Rates, std::int16_t NObservations,
                                               const RealAr1& Constants, const IntAr1& NTrials,
                                               const IntAr1& NGreater,
                                               const std::string& ParmCodes) {
  RunYNProbit<PsychProbitLnLikeEstimator>(*this, NObservations, Constants, NTrials, NGreater,
                                          ParmCodes, &Rates);
}

void GenericRV::EstimatesFromPsychProbitChiSq(PsychRates& Rates, std::int16_t NObservations,
                                              const RealAr1& Constants, const IntAr1& NTrials,
                                              const IntAr1& NGreater,
                                              const std::string& ParmCodes) {
  RunYNProbit<PsychProbitChiSqEstimator>(*this, NObservations, Constants, NTrials, NGreater,
                                         ParmCodes, &Rates);
}

ValueRange GenericRV::HeldRange(const std::string& /*ParmCodes*/) {
  constexpr Real Inf = std::numeric_limits<Real>::infinity();
  return {-Inf, Inf};
}

bool GenericRV::MomentsReachable(Real Mean, Real Variance, const std::string& ParmCodes) {
  const ValueRange R = HeldRange(ParmCodes);
  if (std::isinf(R.Lo) && std::isinf(R.Hi)) return true;
  return Mean > R.Lo && Mean < R.Hi && Variance < (R.Hi - Mean) * (Mean - R.Lo);
}

void GenericRV::EstimatesFromMoments(std::int16_t NMoments, const RealAr1& Moments,
                                     const std::string& ParmCodes) {
  MomentEstimator Est;
  Est.AcceptableError = 0;
  Est.NMoments = NMoments;
  Est.Moments = &Moments;
  RunEstimation(*this, Est, ParmCodes, StepSizes::Distribution);
}

void GenericRV::EstimatesFromMuSigma(Real Mu, Real Sigma, const std::string& ParmCodes) {
  const RealAr1 Moments{0, Mu, Sigma * Sigma};
  EstimatesFromMoments(2, Moments, ParmCodes);
}

void GenericRV::EstimatesFromPercentiles(std::int16_t NPercentiles, const RealAr1& XValues,
                                         const RealAr1& TargetCDFs, const std::string& ParmCodes) {
  PercentileEstimator Est;
  Est.NPercentiles = NPercentiles;
  Est.XValues = &XValues;
  Est.TargetCDFs = &TargetCDFs;
  RunEstimation(*this, Est, ParmCodes, StepSizes::Distribution);
}

void GenericRV::EstimatesFromChiSquare(std::int16_t NBins, const RealAr1& BinBounds,
                                       const RealAr1& BinProbs, const std::string& ParmCodes) {
  BinEstimator Est;
  Est.NBins = NBins;
  Est.BinBounds = &BinBounds;
  Est.BinProbs = &BinProbs;
  RunEstimation(*this, Est, ParmCodes, StepSizes::Distribution);
}

void GenericRV::EstimatesFromObservations(std::int16_t NObservations, const RealAr1& Observations,
                                          const std::string& ParmCodes) {
  MaximumLikelihoodEstimator Est;
  Est.NObservations = NObservations;
  Est.Observations = &Observations;
  RunEstimation(*this, Est, ParmCodes, StepSizes::Distribution);
}

void GenericRV::EstimatesFromYNProbitLnLike(std::int16_t NObservations, const RealAr1& Constants,
                                            const IntAr1& NTrials, const IntAr1& NGreater,
                                            const std::string& ParmCodes) {
  RunYNProbit<YNProbitLnLikeEstimator>(*this, NObservations, Constants, NTrials, NGreater,
                                       ParmCodes);
}

void GenericRV::EstimatesFromYNProbitChiSq(std::int16_t NObservations, const RealAr1& Constants,
                                           const IntAr1& NTrials, const IntAr1& NGreater,
                                           const std::string& ParmCodes) {
  RunYNProbit<YNProbitChiSqEstimator>(*this, NObservations, Constants, NTrials, NGreater,
                                      ParmCodes);
}

void GenericRV::EstimatesFromAFCProbitLnLike(std::int16_t M, std::int16_t NObservations,
                                             const RealAr1& Constants, const IntAr1& NTrials,
                                             const IntAr1& NGreater, const std::string& ParmCodes) {
  RunMAFCProbit<MAFCProbitLnLikeEstimator>(*this, M, NObservations, Constants, NTrials, NGreater,
                                           ParmCodes);
}

void GenericRV::EstimatesFromAFCProbitChiSq(std::int16_t M, std::int16_t NObservations,
                                            const RealAr1& Constants, const IntAr1& NTrials,
                                            const IntAr1& NGreater, const std::string& ParmCodes) {
  RunMAFCProbit<MAFCProbitChiSqEstimator>(*this, M, NObservations, Constants, NTrials, NGreater,
                                          ParmCodes);
}

}  // namespace VGenRV
