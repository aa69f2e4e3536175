#include "dists/dist_base.h"

namespace VInfStru {

DistBase DistDB;

std::unique_ptr<InfoRecord> DistBase::NewRecord() const {
  return std::make_unique<DistInfoRecord>();
}

void DistBase::AddOneD(const std::string& ThisName, std::int16_t ThisNParms,
                       const std::string& ThisParmName, const std::string& ThisParmTypes,
                       FactoryProc ThisFactory, ConstructorProc ThisConstructor) {
  if (auto* Entry = AddOne(ThisName, ThisNParms, ThisParmName, ThisParmTypes)) {
    auto* Dist = static_cast<DistInfoRecord*>(Entry);
    Dist->DistFactory = ThisFactory;
    Dist->DistCons = ThisConstructor;
  }
}

}  // namespace VInfStru
