/*
 * Stores and fetches the free parameter values of a ParameterSet. When Transform is on, bounded
 * values go through a square root or logistic transform, so that any list value the search tries
 * maps back to a legal parameter. Init cuts the codes, resets both cursors and marks the
 * integer-valued free parameters. Each list call takes slot RealPtr through NextSlot and records
 * the distribution-scale value in Untransformed, so ReInit must start every walk.
 */
#include "units/parm_set.h"

#include <algorithm>
#include <cmath>

#include "units/dat2str.h"
#include "units/misc_fns.h"
#include "units/run_abort.h"
#include "units/string_h.h"

namespace vsimplex {

namespace {

// The logistic transform's slope: list values are twice the log-odds.
constexpr Real LogitSlope = 0.5L;

}  // namespace

std::int16_t NFreeParms(const std::string& S) {
  std::int16_t Count = 0;
  for (const char Code : S)
    if (!IsFixedCode(Code)) ++Count;
  return Count;
}

ParameterSet::ParameterSet() {
  Transform = true;
  Init("");
}

void ParameterSet::Init(const std::string& ParmCodes) {
  ParmList = UStringH::Cut(ParmCodes, MaxParmCodes);
  Transform = true;
  ReInit();
  // Clearing first drops the marks left by an earlier code string.
  RoundedParm.fill(false);
  // j counts free codes only, so RoundedParm is indexed by list slot from 1: codes "FIR" mark slot
  // 1 true and slot 2 false.
  int j = 0;
  for (const char Code : ParmList)
    if (!IsFixedCode(Code)) RoundedParm[++j] = IsIntegerCode(Code);
}

void ParameterSet::ReInit() {
  ParmPtr = 1;
  RealPtr = 1;
}

std::int16_t ParameterSet::NParmsVary() const {
  return NFreeParms(ParmList);
}

void ParameterSet::SlotOverrun() const {
  URunAbor::RunAbort("ParameterSet: no room for a parameter value in slot " +
                     UDat2Str::IntToStr(RealPtr) + "; the list holds " +
                     UDat2Str::IntToStr(MaxListSlots) + " values.");
}

void ParameterSet::RealToList(Real RealToStore) {
  const int Slot = NextSlot();
  RealList[Slot] = RealToStore;
  Untransformed[Slot] = RealToStore;
}

void ParameterSet::GTToList(Real RealToStore, Real Lower) {
  const int Slot = NextSlot();
  // A value below its bound has no square root; it is taken as the bound,
  // where the transform's image of every list value begins.
  const Real Above = RealToStore > Lower ? RealToStore - Lower : 0.0L;
  // Inverse of ListToGT's Lower + R * R: Lower 1 and value 5 store 2, read back as 1 + 4 = 5.
  RealList[Slot] = Transform ? std::sqrt(Above) : RealToStore;
  Untransformed[Slot] = RealToStore;
}

void ParameterSet::BoundedToList(Real RealToStore, Real Lower, Real Upper) {
  const int Slot = NextSlot();
  RealList[Slot] =
      Transform ? vmiscfns::InvLogit(Lower, Upper, LogitSlope, RealToStore) : RealToStore;
  Untransformed[Slot] = RealToStore;
}

Real ParameterSet::ListToBounded(Real Lower, Real Upper) {
  const int Slot = NextSlot();
  const Real R = RealList[Slot];
  // Logit with the same bounds and slope as BoundedToList's InvLogit.
  Untransformed[Slot] = Transform ? vmiscfns::Logit(Lower, Upper, LogitSlope, R) : R;
  return Untransformed[Slot];
}

void ParameterSet::DisplayValues(UserIO::OutTextFile& OutFile) const {
  // One line per code, capped at MaxListSlots.
  const auto Count = std::min<std::size_t>(ParmList.size(), MaxListSlots);
  for (std::size_t i = 1; i <= Count; ++i)
    OutFile.WriteLn("Parm " + UDat2Str::IntToStr(static_cast<std::int32_t>(i)) + " = " +
                    UDat2Str::RealToStr(Untransformed[i]) + "\t->" +
                    UDat2Str::RealToStr(RealList[i]));
}

}  // namespace vsimplex
