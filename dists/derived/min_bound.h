#pragma once
// MinBound(X, Y): the race-model bound on the minimum of two racers, the
// distribution whose distribution function is min(1, F1(x) + F2(x)): the
// fastest a race of two detectors can be when their times are as negatively
// dependent as possible (Miller's inequality). MinBound(Normal(0,1),
// Normal(0,1)) has CDF(0) = 1 and CDF(-1) = 2 Phi(-1). Its parameters are
// the two racers', joined. Two continuous racers give a continuous bound
// (its density the numerical derivative); two discrete racers a table of
// the bound's increases at their merged values.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "dists/derived/derived.h"
#include "dists/families/list.h"
#include "units/parse.h"

namespace VCatalogue {

class MinBoundRV : public DerivedRV {
 public:
  MinBoundRV();
  void Init();

  std::string_view FamilyText() const override { return "MinBound"; }
  Real OwnParm(int /*K*/) const override { return 0; }
  void InitOwn(const OwnValues& /*V*/) override { Init(); }

  // The start of a fit: the first racer alone matched to the levels' mean
  // and variance, the second to the same variance two SDs higher.
  void EstimatesFromMoments(std::int16_t NMoments, const VGenRV::RealAr1& Moments,
                            const std::string& ParmCodes) override;
  bool LegalValue(Real X) override;
  Real NearestLegal(Real X) override;
  Real IthValue(std::int32_t I) override;
  Real PDF(Real X) override;
  Real CDF(Real X) override;
  // The bound reaches 1 where F1 + F2 does, a corner that moves with the
  // racers.
  bool CDFHasMovingKinks() const override { return DistType != VGenRV::Discrete; }

  ListRV LRV;

 private:
  GenericRV& Basis1() const { return *Bases[0]; }
  GenericRV& Basis2() const { return *Bases[1]; }
  // The table of a discrete bound over the racers' merged values.
  void BuildValues();
  // Bounds of a continuous bound: the upper one where F1 + F2 reaches 1.
  // Found when first read after Init (GenericRV::BoundsStale).
  void SetContinuousBounds();
  void FindStaleBounds() override;
};

void MinBoundCF(std::unique_ptr<GenericRV>& RV);
void MinBoundDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC);
void StartUpMinBound();

}  // namespace VCatalogue
