#pragma once
// Costly values of a family with whole-number parameters (its support
// bounds, its numerical moments, its distribution function at the levels
// of a fit), kept per parameter set. A search over
// such parameters visits the same few sets again and again, and where each
// value costs many evaluations of an expensive distribution function,
// finding it anew at every visit is most of the cost of a fit.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <utility>

#include "units/floats.h"
#include "units/func_obj.h"

namespace VCatalogue {

class ParmSetMemo {
  using Real = VFloats::Real;

 public:
  using Key = std::int64_t;
  enum Slot { Lower, Upper, Mean, Variance };

  std::optional<Real> Find(Key Set, Slot Which) const {
    const auto It = Kept.find({Set, Which});
    if (It == Kept.end()) return std::nullopt;
    return It->second;
  }

  void Keep(Key Set, Slot Which, Real Value) {
    // A run that walks through ever new sets forgets the old ones rather
    // than growing without limit.
    if (Kept.size() >= MaxKept) Kept.clear();
    Kept[{Set, Which}] = Value;
  }

  // The value of Which for the parameter set Set: kept, or made by Make.
  // A value made while the integrals' budget was used up is an unfinished
  // estimate and is not kept: a later fit, with a budget of its own, makes
  // it anew.
  Real Get(Key Set, Slot Which, const std::function<Real()>& Make) {
    if (const auto Known = Find(Set, Which)) return *Known;
    const Real Value = Make();
    if (!VFuncObj::IntegrandBudget.Exhausted) Keep(Set, Which, Value);
    return Value;
  }

  // The distribution function of the parameter set Set at X: kept, or
  // made by Make. A fit asks for it at the same few levels at every visit.
  Real CDF(Key Set, Real X, const std::function<Real()>& Make) {
    const std::pair<Key, Real> At{Set, X};
    if (const auto It = KeptCDFs.find(At); It != KeptCDFs.end()) return It->second;
    const Real Value = Make();
    if (KeptCDFs.size() >= MaxKeptCDFs) KeptCDFs.clear();
    KeptCDFs[At] = Value;
    return Value;
  }

 private:
  static constexpr std::size_t MaxKept = 1024;
  static constexpr std::size_t MaxKeptCDFs = 16384;
  std::map<std::pair<Key, Real>, Real> KeptCDFs;
  std::map<std::pair<Key, Slot>, Real> Kept;
};

}  // namespace VCatalogue
