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

  // Values of the search's point beyond the distribution's own: how many,
  // and their passage to and from the parameter set, after the
  // distribution's walk.
  virtual std::int16_t NOwnParms() const { return 0; }
  virtual void ListToOwnParms() {}
  virtual void OwnParmsToList() {}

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

// The psychometric function's probit data: the rates that the search
// frees follow the distribution's free parameters in the search's point,
// each through the bounded transform onto [0, its Max], so that every
// point the search tries is a legal rate and none stalls at a clamp.
class PsychProbitEstimator : public YNProbitEstimator {
 public:
  PsychRates* Rates = nullptr;

  std::int16_t NOwnParms() const override { return Rates->NFree(); }
  void ListToOwnParms() override;
  void OwnParmsToList() override;
};

class PsychProbitLnLikeEstimator : public PsychProbitEstimator {
 protected:
  Real Criterion() override;
};

class PsychProbitChiSqEstimator : public PsychProbitEstimator {
 protected:
  Real Criterion() override;
};

}  // namespace VGenRV
