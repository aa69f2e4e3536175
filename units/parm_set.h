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
};

}  // namespace vsimplex
