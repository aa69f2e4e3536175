#pragma once
// List(FileName): a discrete distribution given by a table of values and
// their probabilities, read from a probability file: the first line holds
// the number of values N (1 to 32767), each of the next N lines a value and
// its probability, separated by blanks. The same class keeps the value
// tables of the combined distributions with discrete components (a discrete
// mixture, the sums of a discrete convolution): values are added in any
// order, then Summarize sorts them, merges values within Tolerance of each
// other (adding their probabilities) and builds the running sums.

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
  // No parameters: nothing travels through a search.
  void ParmsToList(VGenRV::ParameterSet& /*PS*/) override {}
  void ListToParms(VGenRV::ParameterSet& /*PS*/) override {}

  // Fills the table from a probability file; false after a report that
  // names the file (and the line) of the first fault.
  bool ReadProbabilityFile(const std::string& FileName);

  Real Tolerance = 1e-8L;
  VGenRV::RealAr1 XVal;
  VGenRV::RealAr1 PDFVal;
  VGenRV::RealAr1 CDFVal;

 private:
  // The largest index with XVal <= X (0 below the first value).
  std::int32_t NearestBelow(Real X) const;
  std::int32_t Nearest(Real X) const;
};

// Most values of a probability file.
inline constexpr std::int32_t MaxListValues = 32767;
// How far the probabilities of a file may sum from 1: ten values written
// with three decimals (such as 0.333 three times) are off by at most 0.005.
// Within it they are scaled to sum to 1; beyond it the file is refused (a
// value left out, a probability mistyped).
inline constexpr Real ListSumTolerance = 5e-3L;

void ListCF(std::unique_ptr<GenericRV>& RV);
void ListDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC);
void StartUpList();

}  // namespace VCatalogue
