#pragma once
// List(FileName): a discrete distribution given by a table of values and
// their probabilities. The same class keeps the value tables of the
// combined distributions with discrete components (a discrete mixture, the
// sums of a discrete convolution): values are added in any order, then
// Summarize sorts them, merges values within Tolerance of each other
// (adding their probabilities) and builds the running sums.

#include <cstdint>
#include <memory>
#include <string>

#include "dists/generic_rv.h"
#include "units/parse.h"

namespace VCatalogue {

using VFloats::Real;
using VGenRV::GenericRV;

class ListRV : public GenericRV {
 public:
  ListRV();
  // Empties the table for up to MaxNeeded values.
  void Init(std::int32_t MaxNeeded);
  void Add(Real X, Real P);
  // Sorts, merges and sums the values added; sets bounds and NValues.
  void Summarize();

  bool LegalValue(Real X) override;
  Real NearestLegal(Real X) override;
  Real IthValue(std::int32_t I) override;
  Real PDF(Real X) override;
  Real CDF(Real X) override;
  Real RawMoment(std::int16_t I) override;

  Real Tolerance = 1e-8L;
  VGenRV::RealAr1 XVal;
  VGenRV::RealAr1 PDFVal;
  VGenRV::RealAr1 CDFVal;

 private:
  // The largest index with XVal <= X (0 below the first value).
  std::int32_t NearestBelow(Real X) const;
  std::int32_t Nearest(Real X) const;
};

}  // namespace VCatalogue
