// The estimations: each must leave the distribution at the parameters that
// minimise its criterion, with the criterion there in GlobalSimplexMinimum.
// The data are noiseless, made from known parameters (logistic CDF
// 1/(1 + exp(-(x - mu)/s)), mean mu, variance s^2 pi^2 / 3; exponential
// maximum-likelihood rate 1/mean), so the recovered values are known.

#include <cmath>
#include <cstdlib>
#include <new>
#include <numbers>

#include "dists/estimators.h"
#include "dists/generic_rv.h"
#include "rv_test_support.h"

// Counts the allocations made while a test asks for it.
namespace {
bool CountAllocations = false;
long NAllocations = 0;
}  // namespace

void* operator new(std::size_t Size) {
  if (CountAllocations) ++NAllocations;
  if (void* P = std::malloc(Size == 0 ? 1 : Size)) return P;
  throw std::bad_alloc();
}
// The library's temporary buffers (std::stable_sort) come from the nothrow
// form; it must allocate as the replaced delete frees.
void* operator new(std::size_t Size, const std::nothrow_t&) noexcept {
  if (CountAllocations) ++NAllocations;
  return std::malloc(Size == 0 ? 1 : Size);
}
void operator delete(void* P) noexcept {
  std::free(P);
}
void operator delete(void* P, std::size_t) noexcept {
  std::free(P);
}

namespace rvtest {
namespace {

using VGenRV::IntAr1;
using VGenRV::RealAr1;

// Logistic(Mu, S), known only by its CDF; its name is built lazily.
class Logistic : public GenericRV {
 public:
  Logistic() {
    DistType = VGenRV::Continuous;
    NDistParms = 2;
    DefaultParmCodes = "RR";
    MyParmStore.Init(DefaultParmCodes);
    KnownFn[VGenRV::CDFFn] = true;
    StringName = "Logistic";
  }
  void Init(Real NewMu, Real NewS) {
    KnownNew();
    Initialized = false;
    if (NewS <= 0) {
      VDisplay::UCDProblem(VDisplay::IllegalParms, "Logistic scale must be positive.");
      return;
    }
    Mu = NewMu;
    S = NewS;
    LowerBound = Mu - 40 * S;
    UpperBound = Mu + 40 * S;
    NameStale();
    Initialized = true;
    VDisplay::UCDResult = VDisplay::OK;
  }
  std::string BuildStringName() const override {
    return "Logistic(" + UDat2Str::RealToStr(Mu) + "," + UDat2Str::RealToStr(S) + ")";
  }
  Real CDF(Real X) override {
    if (X <= LowerBound) return 0;
    if (X >= UpperBound) return 1;
    return 1 / (1 + std::exp(-(X - Mu) / S));
  }
  Real IthParm(std::int16_t I) override { return I == 1 ? Mu : S; }
  void ParmsToList(vsimplex::ParameterSet& PS) override {
    if (PS.ParmVaries()) PS.RealToList(Mu);
    if (PS.ParmVaries()) PS.GTToList(S, 0);
  }
  void ListToParms(vsimplex::ParameterSet& PS) override {
    Real NewMu = Mu, NewS = S;
    if (PS.ParmVaries()) NewMu = PS.ListToReal();
    if (PS.ParmVaries()) NewS = PS.ListToGT(0);
    Init(NewMu, NewS);
  }
  Real Mu = 0, S = 1;
};

// Exponential with rate Lambda on [0, 60 / Lambda], by density and CDF.
class ExpRate : public GenericRV {
 public:
  ExpRate() {
    DistType = VGenRV::Continuous;
    NDistParms = 1;
    KnownFn[VGenRV::PDFFn] = true;
    KnownFn[VGenRV::CDFFn] = true;
  }
  void Init(Real NewLambda) {
    KnownNew();
    Initialized = false;
    if (NewLambda <= 0) return;
    Lambda = NewLambda;
    UpperBound = 60 / Lambda;
    Initialized = true;
  }
  Real PDF(Real X) override {
    return (X < LowerBound || X > UpperBound) ? 0 : Lambda * std::exp(-Lambda * X);
  }
  Real CDF(Real X) override { return X <= 0 ? 0 : X >= UpperBound ? 1 : -std::expm1(-Lambda * X); }
  void ParmsToList(vsimplex::ParameterSet& PS) override {
    if (PS.ParmVaries()) PS.GTToList(Lambda, 0);
  }
  void ListToParms(vsimplex::ParameterSet& PS) override {
    Real NewLambda = Lambda;
    if (PS.ParmVaries()) NewLambda = PS.ListToGT(0);
    Init(NewLambda);
  }
  Real Lambda = 1;
};

Real LogisticCDF(Real X, Real Mu, Real S) {
  return 1 / (1 + std::exp(-(X - Mu) / S));
}

// Noiseless probit data at levels -2..2 for a logistic psychometric function
// (with guessing rate G), 10000 trials per level.
struct ProbitData {
  std::int16_t N = 5;
  RealAr1 Constants{0, -2, -1, 0, 1, 2};
  IntAr1 NTrials{0, 10000, 10000, 10000, 10000, 10000};
  IntAr1 NGreater = IntAr1(6, 0);
  ProbitData(Real Mu, Real S, Real G) {
    for (int I = 1; I <= N; ++I) {
      const Real P = G + (1 - G) * LogisticCDF(Constants[I], Mu, S);
      NGreater[I] = static_cast<std::int16_t>(std::lround(10000 * (1 - P)));
    }
  }
};

// Sets up a probit estimator by hand, as an estimation would, searching both
// parameters of RV.
void AttachProbitData(VGenRV::YNProbitEstimator& Est, const ProbitData& D, GenericRV& RV) {
  Est.NObservations = D.N;
  Est.Constants = &D.Constants;
  Est.NTrials = &D.NTrials;
  Est.NGreater = &D.NGreater;
  Est.ThisRV = &RV;
  Est.PList.Init("RR");
  Est.NParms = 2;
}

class EstimatorsTest : public RVTest {};

TEST_F(EstimatorsTest, YesNoLikelihoodRecoversTheParameters) {
  const ProbitData D(0.3L, 0.8L, 0);
  Logistic RV;
  RV.Init(0, 1);
  RV.EstimatesFromYNProbitLnLike(D.N, D.Constants, D.NTrials, D.NGreater, "RR");
  EXPECT_NEAR(RV.Mu, 0.3, 2e-3);
  EXPECT_NEAR(RV.S, 0.8, 2e-3);
  // The minimum is minus the log-likelihood at the returned parameters.
  EXPECT_NEAR(vsimplex::GlobalSimplexMinimum,
              -RV.YNProbitLnLikelihood(D.N, D.Constants, D.NTrials, D.NGreater), 1e-9);
  EXPECT_EQ(RV.StringName.str(),
            "Logistic(" + UDat2Str::RealToStr(RV.Mu) + "," + UDat2Str::RealToStr(RV.S) + ")");
}

TEST_F(EstimatorsTest, YesNoChiSquareRecoversTheParameters) {
  const ProbitData D(-0.5L, 1.2L, 0);
  Logistic RV;
  RV.Init(0, 1);
  RV.EstimatesFromYNProbitChiSq(D.N, D.Constants, D.NTrials, D.NGreater, "RR");
  EXPECT_NEAR(RV.Mu, -0.5, 2e-3);
  EXPECT_NEAR(RV.S, 1.2, 2e-3);
  EXPECT_NEAR(vsimplex::GlobalSimplexMinimum,
              RV.YNProbitChiSq(D.N, D.Constants, D.NTrials, D.NGreater), 1e-12);
  EXPECT_LT(vsimplex::GlobalSimplexMinimum, 0.05);
}

TEST_F(EstimatorsTest, ForcedChoiceFitsAllowForGuessing) {
  const ProbitData D(0.2L, 0.6L, 0.5L);
  for (const bool Likelihood : {true, false}) {
    Logistic RV;
    RV.Init(0, 1);
    if (Likelihood) {
      RV.EstimatesFromAFCProbitLnLike(2, D.N, D.Constants, D.NTrials, D.NGreater, "RR");
      EXPECT_NEAR(vsimplex::GlobalSimplexMinimum,
                  -RV.MAFCProbitLnLikelihood(2, D.N, D.Constants, D.NTrials, D.NGreater), 1e-9);
    } else {
      RV.EstimatesFromAFCProbitChiSq(2, D.N, D.Constants, D.NTrials, D.NGreater, "RR");
      EXPECT_NEAR(vsimplex::GlobalSimplexMinimum,
                  RV.MAFCProbitChiSq(2, D.N, D.Constants, D.NTrials, D.NGreater), 1e-12);
    }
    EXPECT_NEAR(RV.Mu, 0.2, 5e-3) << Likelihood;
    EXPECT_NEAR(RV.S, 0.6, 5e-3) << Likelihood;
  }
}

TEST_F(EstimatorsTest, FixedParameterKeepsItsValue) {
  const ProbitData D(0.3L, 0.8L, 0);
  Logistic RV;
  RV.Init(0, 0.8L);
  RV.EstimatesFromYNProbitLnLike(D.N, D.Constants, D.NTrials, D.NGreater, "RF");
  EXPECT_EQ(RV.S, 0.8L);
  EXPECT_NEAR(RV.Mu, 0.3, 2e-3);
}

TEST_F(EstimatorsTest, AsManyFreeParametersAsLevelsFitsExactly) {
  // Two levels and two free parameters: nothing is left for a chi-square test
  // (degrees of freedom 0), and the fit passes through both proportions.
  Logistic RV;
  RV.Init(0, 1);
  const RealAr1 Constants{0, -1, 1};
  const IntAr1 NTrials{0, 100, 100};
  const IntAr1 NGreater{0, 80, 30};
  RV.EstimatesFromYNProbitChiSq(2, Constants, NTrials, NGreater, "RR");
  EXPECT_LT(vsimplex::GlobalSimplexMinimum, 1e-8);
  EXPECT_NEAR(RV.CDF(-1), 0.2, 1e-4);
  EXPECT_NEAR(RV.CDF(1), 0.7, 1e-4);
}

TEST_F(EstimatorsTest, SearchRestartsFromTheFirstResult) {
  const ProbitData D(0.3L, 0.8L, 0);
  Logistic RV;
  RV.Init(0, 1);
  RV.EstimatesFromYNProbitLnLike(D.N, D.Constants, D.NTrials, D.NGreater, "RR");
  const Real First = vsimplex::GlobalSimplexMinimum;
  RV.EstimatesFromYNProbitLnLike(D.N, D.Constants, D.NTrials, D.NGreater, "RR");
  EXPECT_LE(vsimplex::GlobalSimplexMinimum, First);
}

// The logistic with its mean and variance in closed form, so that a moment
// search need not integrate at every point.
class LogisticMoments : public Logistic {
 public:
  LogisticMoments() {
    KnownFn[VGenRV::MeanFn] = true;
    KnownFn[VGenRV::VarianceFn] = true;
  }
  Real Mean() override { return Mu; }
  Real Variance() override {
    return S * S * std::numbers::pi_v<Real> * std::numbers::pi_v<Real> / 3;
  }
};

TEST_F(EstimatorsTest, MomentsAndMuSigmaMatchMeanAndVariance) {
  // Mean 1.5 and variance 4: Mu = 1.5, S = 2 sqrt(3) / pi.
  const Real ExpectedS = 2 * std::sqrt(3.0L) / std::numbers::pi_v<Real>;
  LogisticMoments ByMoments;
  ByMoments.Init(0, 1);
  const RealAr1 Moments{0, 1.5, 4};
  ByMoments.EstimatesFromMoments(2, Moments, "RR");
  EXPECT_NEAR(ByMoments.Mu, 1.5, 1e-4);
  EXPECT_NEAR(ByMoments.S, ExpectedS, 1e-4);
  EXPECT_LT(vsimplex::GlobalSimplexMinimum, 1e-8);
  EXPECT_NEAR(vsimplex::GlobalSimplexMinimum, ByMoments.MomentError(2, Moments), 1e-18);
  LogisticMoments ByMuSigma;
  ByMuSigma.Init(0, 1);
  ByMuSigma.EstimatesFromMuSigma(1.5, 2, "RR");
  EXPECT_NEAR(ByMuSigma.Mu, 1.5, 1e-4);
  EXPECT_NEAR(ByMuSigma.S, ExpectedS, 1e-4);
}

TEST_F(EstimatorsTest, MomentSearchThroughTheGenericIntegrals) {
  // The mean alone, from the numerical integral of a CDF-only class.
  Logistic RV;
  RV.Init(0, 1);
  const RealAr1 Moments{0, 0.75};
  RV.EstimatesFromMoments(1, Moments, "RF");
  EXPECT_NEAR(RV.Mu, 0.75, 1e-4);
  EXPECT_EQ(RV.S, 1);
}

TEST_F(EstimatorsTest, PercentilesAndBinsRecoverTheParameters) {
  const Real Mu = 1, S = 0.5;
  RealAr1 X{0, 0, 0.5, 1, 1.5, 2};
  RealAr1 T(6, 0);
  for (int I = 1; I <= 5; ++I) T[I] = LogisticCDF(X[I], Mu, S);
  Logistic ByPercentiles;
  ByPercentiles.Init(0, 1);
  ByPercentiles.EstimatesFromPercentiles(5, X, T, "RR");
  EXPECT_NEAR(ByPercentiles.Mu, Mu, 2e-3);
  EXPECT_NEAR(ByPercentiles.S, S, 2e-3);
  EXPECT_NEAR(vsimplex::GlobalSimplexMinimum, ByPercentiles.PercentileError(5, X, T), 1e-15);

  RealAr1 Props(6, 0);
  Real Last = 0;  // CDF(Bounds[0]) where Bounds[0] is the lower bound
  for (int I = 1; I <= 5; ++I) {
    Props[I] = T[I] - Last;
    Last = T[I];
  }
  RealAr1 Bounds = X;
  Bounds[0] = -100;  // below every lower bound the search visits
  Logistic ByBins;
  ByBins.Init(0, 1);
  ByBins.EstimatesFromChiSquare(5, Bounds, Props, "RR");
  EXPECT_NEAR(ByBins.Mu, Mu, 5e-3);
  EXPECT_NEAR(ByBins.S, S, 5e-3);
}

TEST_F(EstimatorsTest, ProbitSearchesUseTheSearchModuleSettingsOthersTheDistributions) {
  // With the distribution's own iteration limit at 0, a moment search stops
  // after its first trial, while a probit search, which uses the search
  // module's settings, is not affected.
  const RealAr1 Moments{0, 1.5, 4};
  LogisticMoments Limited;
  Limited.Init(0, 1);
  Limited.MyMaxSearches = 0;
  Limited.EstimatesFromMoments(2, Moments, "RR");
  EXPECT_LT(std::fabs(Limited.Mu), 0.05);
  const ProbitData D(0.3L, 0.8L, 0);
  Logistic Probit;
  Probit.Init(0, 1);
  Probit.MyMaxSearches = 0;
  Probit.MyStartStepSize = 1e30L;
  Probit.EstimatesFromYNProbitLnLike(D.N, D.Constants, D.NTrials, D.NGreater, "RR");
  EXPECT_NEAR(Probit.Mu, 0.3, 2e-3);
}

TEST_F(EstimatorsTest, DensityOnlyClassIsFittedThroughTheGenericCDF) {
  // Exponential with rate 1.5 known only by its density: every error
  // evaluation integrates the CDF at each level afresh (the cache is emptied
  // by each Init).
  class ExpRatePDFOnly : public ExpRate {
   public:
    ExpRatePDFOnly() { KnownFn[VGenRV::CDFFn] = false; }
    Real CDF(Real X) override { return GenericRV::CDF(X); }
  } RV;
  RV.Init(1);
  const RealAr1 Levels{0, 0.25, 0.5, 1, 2};
  const IntAr1 NTrials{0, 10000, 10000, 10000, 10000};
  IntAr1 NGreater(5, 0);
  for (int I = 1; I <= 4; ++I) {
    NGreater[I] = static_cast<std::int16_t>(std::lround(10000 * std::exp(-1.5L * Levels[I])));
  }
  RV.EstimatesFromYNProbitLnLike(4, Levels, NTrials, NGreater, "R");
  EXPECT_NEAR(RV.Lambda, 1.5, 2e-3);
}

TEST_F(EstimatorsTest, ObservationsGiveTheMaximumLikelihoodRate) {
  ExpRate RV;
  RV.Init(1);
  const RealAr1 Obs{0, 0.5, 1, 1.5, 3};  // mean 1.5, so the rate is 2/3
  RV.EstimatesFromObservations(4, Obs, "R");
  EXPECT_NEAR(RV.Lambda, 2.0L / 3, 1e-4);
  EXPECT_NEAR(vsimplex::GlobalSimplexMinimum, -RV.LnLikelihood(4, Obs), 1e-12);
}

TEST_F(EstimatorsTest, ErrorScoresARejectedPointAndReexpressesAnUntransformedOne) {
  Logistic RV;
  RV.Init(0.5, 4);
  const ProbitData D(0, 1, 0);
  VGenRV::YNProbitChiSqEstimator Est;
  AttachProbitData(Est, D, RV);
  // A point on the distribution's own scale with an illegal scale.
  Est.PList.Transform = false;
  Est.Parameters[1] = 0.25;
  Est.Parameters[2] = -1;
  EXPECT_EQ(Est.Error(), VGenRV::IllegalPointError);
  EXPECT_TRUE(Est.PList.Transform);
  EXPECT_EQ(Est.Parameters[1], 0.5);  // the kept parameters, transformed
  EXPECT_EQ(Est.Parameters[2], 2);    // sqrt(4)
  // A legal point on the transformed scale.
  Est.Parameters[2] = 3;  // S = 9
  const Real E = Est.Error();
  EXPECT_EQ(RV.S, 9);
  EXPECT_EQ(E, RV.YNProbitChiSq(D.N, D.Constants, D.NTrials, D.NGreater));
}

TEST_F(EstimatorsTest, ErrorFunctionNeitherAllocatesNorFormats) {
  const ProbitData D(0, 1, 0);
  Logistic RV;
  RV.Init(0, 1);
  VGenRV::YNProbitLnLikeEstimator Est;
  AttachProbitData(Est, D, RV);
  Est.Parameters[1] = 0.1;
  Est.Parameters[2] = 1.1;
  NAllocations = 0;
  CountAllocations = true;
  for (int K = 0; K < 10; ++K) {
    Est.Parameters[1] += 0.01;
    Est.Error();
  }
  CountAllocations = false;
  EXPECT_EQ(NAllocations, 0);
  EXPECT_TRUE(RV.StringName.Pending());
}

TEST_F(EstimatorsTest, HiddenSilentIsRestoredAfterTheSearch) {
  const ProbitData D(0, 1, 0);
  Logistic RV;
  RV.Init(0, 1);
  VDisplay::HiddenSilent = true;
  RV.EstimatesFromYNProbitChiSq(D.N, D.Constants, D.NTrials, D.NGreater, "RR");
  EXPECT_TRUE(VDisplay::HiddenSilent);
  VDisplay::HiddenSilent = false;
}

TEST_F(EstimatorsTest, LikelihoodEstimatorNeverStopsForAnAcceptableError) {
  VGenRV::MaximumLikelihoodEstimator ML;
  EXPECT_EQ(ML.AcceptableError, -9.99999e40L);
  EXPECT_FALSE(ML.ReportNewBest);  // silent
}

}  // namespace
}  // namespace rvtest
