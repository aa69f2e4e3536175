#pragma once
// VInfStru, distribution part: DistBase, the registry of distribution
// families. Every family registers its name, parameter count and names,
// default parameter codes, a factory that builds an object from a parsed
// command (its DF routine) and a constructor that builds one in its default
// state (its CF routine). The registry is never sorted: it keeps the order of
// registration. It lives beside the distributions because its entries hold
// routines that make them.

#include <cstdint>
#include <memory>
#include <string>

#include "dists/generic_rv.h"
#include "units/inf_stru.h"
#include "units/parse.h"

namespace VInfStru {

// Builds a distribution of the family from parsed arguments into RV. On bad
// arguments it reports the problem through UCDProblem and leaves RV unset.
using FactoryProc = void (*)(std::unique_ptr<VGenRV::GenericRV>& RV, VParse::ParsedCommandType& PC);
// Allocates and constructs a distribution of the family without parameters.
using ConstructorProc = void (*)(std::unique_ptr<VGenRV::GenericRV>& RV);

struct DistInfoRecord : InfoRecord {
  FactoryProc DistFactory = nullptr;
  ConstructorProc DistCons = nullptr;
};

class DistBase : public DFCBase {
 public:
  void AddOneD(const std::string& ThisName, std::int16_t ThisNParms,
               const std::string& ThisParmName, const std::string& ThisParmTypes,
               FactoryProc ThisFactory, ConstructorProc ThisConstructor);

  DistInfoRecord& StoredDist(std::int16_t I) { return static_cast<DistInfoRecord&>(Stored(I)); }
  const DistInfoRecord& StoredDist(std::int16_t I) const {
    return static_cast<const DistInfoRecord&>(Stored(I));
  }

 protected:
  std::unique_ptr<InfoRecord> NewRecord() const override;
};

extern DistBase DistDB;

}  // namespace VInfStru
