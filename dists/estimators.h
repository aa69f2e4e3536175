#pragma once
// The estimators: search problems whose error function is one fit criterion
// of a distribution at the search's current point. Each is a short-lived
// object of one EstimatesFrom... operation of GenericRV; it borrows the
// caller's data arrays and the distribution, and copies nothing.

#include <cstdint>

#include "dists/generic_rv.h"
#include "units/simplex.h"

namespace VGenRV {

// The common error protocol: the search's point goes into the distribution
// through its parameter transforms; a point that the distribution rejects
// scores IllegalPointError; a point handed over on the parameters' own scale
// (Transform off) is re-expressed on the transformed scale afterwards.
class RVEstimator : public vsimplex::SimplexObj {
 public:
  RVEstimator();
  Real Error() final;

  RandomVariable ThisRV = nullptr;

 protected:
  // The criterion at the distribution's current (legal) parameters, with
  // log-likelihoods negated so that the search minimises.
  virtual Real Criterion() = 0;
};

class MomentEstimator : public RVEstimator {
 public:
  std::int16_t NMoments = 0;
  const RealAr1* Moments = nullptr;

 protected:
  Real Criterion() override;
};

class PercentileEstimator : public RVEstimator {
 public:
  std::int16_t NPercentiles = 0;
  const RealAr1* XValues = nullptr;
  const RealAr1* TargetCDFs = nullptr;

 protected:
  Real Criterion() override;
};

class BinEstimator : public RVEstimator {
 public:
  std::int16_t NBins = 0;
  const RealAr1* BinBounds = nullptr;
  const RealAr1* BinProbs = nullptr;

 protected:
  Real Criterion() override;
};

class MaximumLikelihoodEstimator : public RVEstimator {
 public:
  // A negative log-likelihood may take any sign, so no error is acceptable
  // enough to stop the search early.
  MaximumLikelihoodEstimator();

  std::int16_t NObservations = 0;
  const RealAr1* Observations = nullptr;

 protected:
  Real Criterion() override;
};

// Yes/no probit data.
class YNProbitEstimator : public RVEstimator {
 public:
  std::int16_t NObservations = 0;
  const RealAr1* Constants = nullptr;
  const IntAr1* NTrials = nullptr;
  const IntAr1* NGreater = nullptr;
};

class YNProbitLnLikeEstimator : public YNProbitEstimator {
 protected:
  Real Criterion() override;
};

class YNProbitChiSqEstimator : public YNProbitEstimator {
 protected:
  Real Criterion() override;
};

// m-alternative forced-choice probit data.
class MAFCProbitEstimator : public RVEstimator {
 public:
  std::int16_t NObservations = 0;
  std::int16_t M = 0;
  const RealAr1* Constants = nullptr;
  const IntAr1* NTrials = nullptr;
  const IntAr1* NGreater = nullptr;
};

class MAFCProbitLnLikeEstimator : public MAFCProbitEstimator {
 protected:
  Real Criterion() override;
};

class MAFCProbitChiSqEstimator : public MAFCProbitEstimator {
 protected:
  Real Criterion() override;
};

}  // namespace VGenRV
