#pragma once
// VFnFStr: the registry of the functions that can be evaluated on a
// distribution by name (CDF(1.5), Mean, Random(100), ...), and the routines
// that evaluate such a text on a distribution. The analysis run does not
// evaluate functions from text; the routines are a library service.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dists/generic_rv.h"
#include "units/floats.h"
#include "units/inf_stru.h"
#include "units/parse.h"

namespace VFnFStr {

using VFloats::Real;

struct FnInfoRecord : VInfStru::InfoRecord {
  VGenRV::FunctionType FnType = VGenRV::FirstFunction;
};

class FnBase : public VInfStru::DFCBase {
 public:
  void AddOneF(const std::string& ThisName, std::int16_t ThisNParms,
               const std::string& ThisParmName, const std::string& ThisParmTypes,
               VGenRV::FunctionType ThisType);
  // Empties the registry and registers the function table.
  void Initialize();
  // Index is a FunctionType; the third line shows that function's syntax.
  void ParseError(std::int16_t Index, const std::string& ErrorDescrip) const override;

  FnInfoRecord& StoredFn(std::int16_t I) { return static_cast<FnInfoRecord&>(Stored(I)); }
  const FnInfoRecord& StoredFn(std::int16_t I) const {
    return static_cast<const FnInfoRecord&>(Stored(I));
  }

 protected:
  std::unique_ptr<VInfStru::InfoRecord> NewRecord() const override;
};

extern FnBase FnDB;

// Values of the last function evaluation from text: ResultTable[1..NResults]
// (element 0 unused). Allocated by Initialize.
inline constexpr std::int16_t ResultTableSize = 2000;
extern std::vector<Real> ResultTable;
extern std::int16_t NResults;

// Start-up of the module: allocates ResultTable and fills the registry.
void Initialize();

// Value of the function call S (such as "CDF(1.5)") on D, or VFloats::Unknown
// when S cannot be parsed or evaluated (a problem is reported).
Real FunctionFromString(VGenRV::GenericRV& D, const std::string& S);
// The same from a parsed call; ThisFn receives the function found.
Real FunctionFromParsedCommand(VGenRV::GenericRV& D, VParse::ParsedCommandType& PC,
                               VGenRV::FunctionType& ThisFn);

}  // namespace VFnFStr
