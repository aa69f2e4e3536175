#pragma once
// Mixture(p1, D1, p2, D2, ..., DK): with probability pi a draw from Di,
// pK = 1 - (p1 + ... + pK-1). The components are all continuous or all
// discrete. Its parameters are p1, D1's, p2, D2's, ..., DK's; the
// probabilities are fixed by default and travel through a search inside
// [0, 1] (Init refuses probabilities that sum above 1). A lapse-rate model
// is Mixture(0.95,Normal(0,1),Uniform(-5,5)).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dists/derived/derived.h"
#include "dists/families/list.h"
#include "units/parse.h"

namespace VCatalogue {

class MixtureRV : public DerivedRV {
 public:
  explicit MixtureRV(int K = 0);
  // P holds p1..pK-1 (pK follows), or p1..pK when the text gave pK: all
  // count in the check that they sum to at most 1.
  void Init(const std::vector<Real>& P);

  std::string_view FamilyText() const override { return "Mixture"; }
  Real OwnParm(int K) const override { return MixtureProbabilities[K + 1]; }
  void InitOwn(const OwnValues& V) override;
  ParmTransform OwnTransform(int /*K*/) const override { return BoundedBy(0, 1); }
  std::string BuildStringName() const override;

  bool LegalValue(Real X) override;
  Real NearestLegal(Real X) override;
  Real IthValue(std::int32_t I) override;
  Real Random() override;
  Real PDF(Real X) override;
  Real CDF(Real X) override;
  Real MGF(Real Theta) override;
  Real InverseCDF(Real P) override;
  Real IntegralXtoNxPDF(Real FromX, Real ToX, std::int16_t N) override;
  Real IntegralX_MutoNxPDF(Real FromX, Real ToX, Real Mu, std::int16_t N) override;
  Real RawMoment(std::int16_t I) override;

  std::int16_t NDistributions = 0;
  ListRV LRV;
  bool SimplexAdjustsMixtureProbs = false;
  Real MixtureRVInverseCDFTolerance = 1e-5L;
  VGenRV::RealAr1 MixtureProbabilities;  // 1..K
  VGenRV::RealAr1 MixtureCumProbs;       // 1..K, valid when CumProbsOK
  bool CumProbsOK = false;

 private:
  GenericRV& Component(int I) const { return *Bases[static_cast<std::size_t>(I - 1)]; }
  void CheckMixProbs();
  // Prints the probabilities so far after an illegal one.
  void ListProbabilities(int Upto) const;
};

void MixtureCF(std::unique_ptr<GenericRV>& RV);
void MixtureDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC);
void StartUpMixture();

}  // namespace VCatalogue
