#pragma once
// Costly values of a family (its support bounds, its numerical moments, its
// distribution function at the levels of a fit), kept per parameter set. A
// search over whole-number parameters visits the same few sets again and
// again, and where each value costs many evaluations of an expensive
// distribution function, finding it anew at every visit is most of the
// cost of a fit. A search over real parameters comes back to the points of
// its earlier runs when it is run again from the same start.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "units/floats.h"
#include "units/func_obj.h"

namespace VCatalogue {

// KeyType identifies a parameter set; the limits say how many values are
// kept before all are forgotten.
template <class KeyType, std::size_t MaxKept = 1024, std::size_t MaxKeptCDFs = 16384>
class BasicParmSetMemo {
  using Real = VFloats::Real;

 public:
  using Key = KeyType;
  enum Slot { Lower, Upper, Mean, Variance };

  // Precision is that of the integrals a value was made with (0 for a
  // value that is no integral): a value made at a looser precision (the
  // moments of a fit's moment match) is not the value at a tighter one.
  std::optional<Real> Find(const Key& Set, Slot Which, Real Precision = 0) const {
    const auto It = Kept.find({Set, Which, Precision});
    if (It == Kept.end()) return std::nullopt;
    return It->second;
  }

  void Keep(const Key& Set, Slot Which, Real Value, Real Precision = 0) {
    // A run that walks through ever new sets forgets the old ones rather
    // than growing without limit.
    if (Kept.size() >= MaxKept) Kept.clear();
    Kept[{Set, Which, Precision}] = Value;
  }

  // The value of Which for the parameter set Set: kept, or made by Make.
  // A value made while the integrals' budget was used up is an unfinished
  // estimate and is not kept: a later fit, with a budget of its own, makes
  // it anew.
  Real Get(const Key& Set, Slot Which, const std::function<Real()>& Make, Real Precision = 0) {
    if (const auto Known = Find(Set, Which, Precision)) return *Known;
    const Real Value = Make();
    if (!VFuncObj::IntegrandBudget.Exhausted) Keep(Set, Which, Value, Precision);
    return Value;
  }

  // The distribution function of the parameter set Set at X: kept, or
  // made by Make() (a template, not a std::function, which would allocate
  // for its captures at every call). A fit asks for it at the same few
  // levels at every visit.
  template <class MakeFn>
  Real CDF(const Key& Set, Real X, const MakeFn& Make) {
    const std::pair<Key, Real> At{Set, X};
    if (const auto It = KeptCDFs.find(At); It != KeptCDFs.end()) return It->second;
    const Real Value = Make();
    if (KeptCDFs.size() >= MaxKeptCDFs) KeptCDFs.clear();
    KeptCDFs[At] = Value;
    return Value;
  }

 private:
  std::map<std::pair<Key, Real>, Real> KeptCDFs;
  std::map<std::tuple<Key, Slot, Real>, Real> Kept;
};

// The distribution function at recent points of a family of real
// parameters (Key a std::array of them), where one value costs a
// microsecond or two: a search's steps come back to recent points. Each
// pair (Set, X) has the one place of Places that its hash points to, and a
// new value replaces the one before: a look-up costs a hash and no
// allocation, where an ordered map took as long as the values it saved.
template <class KeyType, std::size_t Places>
class RecentCDFs {
  using Real = VFloats::Real;
  static_assert(Places >= 2 && (Places & (Places - 1)) == 0, "Places is a power of two");

 public:
  using Key = KeyType;

  // The value at (Set, X): kept, or made by Make().
  template <class MakeFn>
  Real CDF(const Key& Set, Real X, const MakeFn& Make) {
    if (Kept.empty()) Kept.resize(Places);
    KeptCDF& Place = Kept[PlaceOf(Set, X)];
    if (Place.Used && Place.X == X && Place.Set == Set) return Place.Value;
    const Real Value = Make();
    Place = {Set, X, Value, true};
    return Value;
  }

 private:
  struct KeptCDF {
    Key Set{};
    Real X = 0;
    Real Value = 0;
    bool Used = false;
  };

  // The significand and the sign and exponent of an x87 extended real
  // (std::hash<long double> takes a frexp and a multiplication in long
  // double, a tenth of a NoncentralF fit); equal reals of another pattern
  // (0 and -0) merely miss.
  static std::size_t HashOf(Real V) {
    static_assert(std::numeric_limits<Real>::digits == 64, "x87 extended real");
    std::uint64_t Significand = 0;
    std::uint16_t SignExponent = 0;
    std::memcpy(&Significand, &V, sizeof Significand);
    std::memcpy(&SignExponent, reinterpret_cast<const unsigned char*>(&V) + sizeof Significand,
                sizeof SignExponent);
    return Significand ^ (static_cast<std::size_t>(SignExponent) << 48);
  }
  // The top bits of the product with 2^64 / golden ratio spread hashes
  // that differ only in their low bits.
  static constexpr std::size_t FibonacciMultiplier = 0x9E3779B97F4A7C15ULL;
  static std::size_t PlaceOf(const Key& Set, Real X) {
    std::size_t H = HashOf(X);
    for (const Real V : Set) H = H * FibonacciMultiplier + HashOf(V);
    H *= FibonacciMultiplier;
    return static_cast<std::size_t>(H >> (64 - std::bit_width(Places - 1)));
  }

  std::vector<KeptCDF> Kept;
};

// The memo of a family whose parameters are whole numbers, packed into one.
using ParmSetMemo = BasicParmSetMemo<std::int64_t>;

}  // namespace VCatalogue
