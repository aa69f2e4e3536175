#pragma once
// ParameterSet: the bridge between a distribution's parameters and the flat
// list of free values that the search moves around. A string of codes says,
// parameter by parameter, whether it is fixed ("F") or free ("I" for an
// integer-valued one, anything else for a real one). The distribution walks
// its parameters in order with two cursors, asking ParmVaries at each step
// and storing or fetching free values through one of three transforms that
// keep every point of an unconstrained search legal: none, a square root
// for a lower bound, a logistic for two bounds.

#include <array>
#include <cstdint>
#include <string>

#include "units/floats.h"
#include "units/user_io.h"

namespace vsimplex {

using VFloats::Real;

// Number of slots of the list; slot 0 exists but is never used.
inline constexpr int MaxListSlots = 500;
// Longest code string kept by Init.
inline constexpr std::size_t MaxParmCodes = 255;

// Whether a code fixes its parameter ("F" or "f").
inline bool IsFixedCode(char Code) {
  return Code == 'F' || Code == 'f';
}

// Whether a code frees its parameter over the integers only ("I" or "i").
inline bool IsIntegerCode(char Code) {
  return Code == 'I' || Code == 'i';
}

// Number of characters of S that are not "F" or "f".
std::int16_t NFreeParms(const std::string& S);

class ParameterSet {
 public:
  // Construct: Transform on, then Init with the empty code string.
  ParameterSet();
  virtual ~ParameterSet() = default;

  std::array<Real, MaxListSlots + 1> RealList{};
  std::array<Real, MaxListSlots + 1> Untransformed{};
  std::array<bool, MaxListSlots + 1> RoundedParm{};
  bool Transform = true;
  std::string ParmList;
  std::int16_t ParmPtr = 1;
  std::int16_t RealPtr = 1;

  // Sets the codes (cut to 255 characters), switches Transform on, resets
  // the cursors and marks the integer-valued free parameters.
  void Init(const std::string& ParmCodes);
  // Starts a walk: both cursors back to 1.
  void ReInit();
  // Whether the parameter under the code cursor is free; advances the cursor.
  bool ParmVaries();
  std::int16_t NParmsVary() const;

  // Into the list: each writes slot RealPtr of RealList and Untransformed,
  // then advances RealPtr.
  void RealToList(Real RealToStore);
  // A value below Lower is taken as Lower (stored as 0 when transforming).
  void GTToList(Real RealToStore, Real Lower);
  void BoundedToList(Real RealToStore, Real Lower, Real Upper);

  // Out of the list: each reads slot RealPtr, records the value on the
  // distribution's scale in Untransformed, advances RealPtr and returns it.
  Real ListToReal();
  Real ListToGT(Real Lower);
  Real ListToBounded(Real Lower, Real Upper);

  // Diagnostic listing, one line per code: "Parm i = <value>\t-><list value>".
  void DisplayValues(UserIO::OutTextFile& OutFile) const;

 private:
  // The slot under RealPtr; stops the program when a walk runs past the last
  // slot (a distribution storing more values than the list holds).
  int NextSlot();
  void SlotOverrun() const;
};

// The steps of a walk run at every evaluation of a fit's criterion: defined
// here, so that a distribution's walk does them without a call each.

inline bool ParameterSet::ParmVaries() {
  const bool Varies = ParmPtr >= 1 && static_cast<std::size_t>(ParmPtr) <= ParmList.size() &&
                      !IsFixedCode(ParmList[static_cast<std::size_t>(ParmPtr) - 1]);
  // The cursor stops one past the largest code string, so a walk over more
  // parameters than a 16-bit count can hold keeps answering "fixed".
  if (static_cast<std::size_t>(ParmPtr) <= MaxParmCodes) ++ParmPtr;
  return Varies;
}

inline int ParameterSet::NextSlot() {
  if (RealPtr < 1 || RealPtr > MaxListSlots) SlotOverrun();
  return RealPtr++;
}

inline Real ParameterSet::ListToReal() {
  const int Slot = NextSlot();
  Untransformed[Slot] = RealList[Slot];
  return Untransformed[Slot];
}

inline Real ParameterSet::ListToGT(Real Lower) {
  const int Slot = NextSlot();
  const Real R = RealList[Slot];
  Untransformed[Slot] = Transform ? Lower + R * R : R;
  return Untransformed[Slot];
}

}  // namespace vsimplex
