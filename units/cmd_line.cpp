/*
 * Holds a 1-based copy of the program's arguments and lets start-up code read switches written as
 * a key followed by a value. It marks every argument it consumes, so that a final check can halt
 * on any argument left unused. SetProgramArguments stores the raw arguments; ParamInit, called
 * through InitUCmdLine, validates and copies them and clears the marks, so it must run before any
 * lookup. Every error goes through RunAbort.
 */
#include "units/cmd_line.h"

#include <cmath>
#include <limits>

#include "units/console.h"
#include "units/dat2str.h"
#include "units/program_exit.h"
#include "units/string_h.h"

namespace UCmdLine {

std::vector<std::string> CmdLineParms;
int16_t NCmdLineParms = 0;
// Index 0 is unused. Because ParamInit allows at most MaxCmdLineParms arguments, the I + 1 that
// FindSwitch marks stays within the array.
std::array<bool, MaxCmdLineParms + 1> UsedParm{};
int16_t NParmsToSkip = 0;
bool CmdCaseSensitive = false;

namespace {

// The program's arguments as main received them.
std::vector<std::string> ProgramArguments;

// The index of the first argument that matches Key, 0 when none does. A
// match must have a value after it; the lookup never reads beyond the
// arguments nor marks one that does not exist.
int FindSwitch(const std::string& Key) {
  // Only the first match is used: in "-n 3 -n 4", the second -n and its 4 stay unmarked, so
  // HaltIfUnrecognizedParm stops the run.
  for (int I = 1; I <= NCmdLineParms; ++I) {
    if (!MatchParm(Key, I)) continue;
    // A key as the last argument has nothing after it, so the run aborts instead of reading past
    // CmdLineParms.
    if (I == NCmdLineParms)
      RunAbort("No value follows the switch " + CmdLineParms[static_cast<std::size_t>(I)]);
    UsedParm[static_cast<std::size_t>(I)] = true;
    UsedParm[static_cast<std::size_t>(I) + 1] = true;
    return I;
  }
  return 0;
}

const std::string& ValueAfter(int I) {
  return CmdLineParms[static_cast<std::size_t>(I) + 1];
}

}  // namespace

void SetProgramArguments(int ArgC, const char* const* ArgV) {
  std::vector<std::string> Args;
  for (int I = 1; I < ArgC; ++I) Args.emplace_back(ArgV[I]);
  SetProgramArguments(std::move(Args));
}

void SetProgramArguments(std::vector<std::string> Args) {
  ProgramArguments = std::move(Args);
}

void InitUCmdLine() {
  CmdCaseSensitive = false;
  ParamInit();
  NParmsToSkip = 0;
}

void ParamInit() {
  if (ProgramArguments.size() > static_cast<std::size_t>(MaxCmdLineParms)) {
    RunAbort("Too many command-line parameters: " +
             UDat2Str::IntToStr(static_cast<int32_t>(ProgramArguments.size())) +
             " given, at most " + UDat2Str::IntToStr(MaxCmdLineParms) + " are allowed.");
  }
  for (const std::string& Arg : ProgramArguments) {
    if (!UStringH::FitsField(Arg, CmdLineParmLength)) {
      RunAbort("Command-line parameter longer than " + UDat2Str::IntToStr(CmdLineParmLength) +
               " characters: " + Arg);
    }
  }
  CmdLineParms.assign(1, std::string());
  CmdLineParms.insert(CmdLineParms.end(), ProgramArguments.begin(), ProgramArguments.end());
  NCmdLineParms = static_cast<int16_t>(ProgramArguments.size());
  UsedParm.fill(false);
}

bool MatchParm(const std::string& Key, int I) {
  if (I < 1 || I > NCmdLineParms) return false;
  const std::string& Parm = CmdLineParms[static_cast<std::size_t>(I)];
  if (Parm == Key) return true;
  // The exact comparison comes first and alone decides a match when CmdCaseSensitive is set.
  return !CmdCaseSensitive && UStringH::CIEq(Parm, Key);
}

// Marks only the first matching argument and consumes no value, unlike FindSwitch.
bool KeyStrPresent(const std::string& Key) {
  for (int I = 1; I <= NCmdLineParms; ++I) {
    if (MatchParm(Key, I)) {
      UsedParm[static_cast<std::size_t>(I)] = true;
      return true;
    }
  }
  return false;
}

bool SetIFromCmdSwitch(const std::string& Key, int16_t& I) {
  const int At = FindSwitch(Key);
  if (At == 0) return false;
  int32_t Value = 0;
  // The value is read as a 32-bit integer and then held to the int16_t range, so "40000" aborts
  // rather than wrapping.
  if (!UDat2Str::TryStrToInt(ValueAfter(At), Value) ||
      Value < std::numeric_limits<int16_t>::min() || Value > std::numeric_limits<int16_t>::max()) {
    RunAbort("Cannot parse expected integer " + ValueAfter(At) + " for switch " +
             CmdLineParms[static_cast<std::size_t>(At)]);
  }
  I = static_cast<int16_t>(Value);
  return true;
}

bool SetRFromCmdSwitch(const std::string& Key, double& R) {
  const int At = FindSwitch(Key);
  if (At == 0) return false;
  VFloats::Real Value = 0;
  if (!UDat2Str::TryStrToReal(ValueAfter(At), Value) ||
      std::fabs(Value) > std::numeric_limits<double>::max()) {
    RunAbort("Cannot parse expected real number " + ValueAfter(At) + " for switch " +
             CmdLineParms[static_cast<std::size_t>(At)]);
  }
  R = static_cast<double>(Value);
  return true;
}

bool SetSFromCmdSwitch(const std::string& Key, std::string& S) {
  const int At = FindSwitch(Key);
  if (At == 0) return false;
  S = ValueAfter(At);
  return true;
}

bool SetCFromCmdSwitch(const std::string& Key, char& C) {
  const int At = FindSwitch(Key);
  if (At == 0) return false;
  if (ValueAfter(At).empty())
    RunAbort("No value follows the switch " + CmdLineParms[static_cast<std::size_t>(At)]);
  // Only the first character is kept: the value "xyz" stores 'x'.
  C = ValueAfter(At)[0];
  return true;
}

void MaybeSetIFromCmdSwitch(const std::string& Key, int16_t& I) {
  SetIFromCmdSwitch(Key, I);
}
void MaybeSetRFromCmdSwitch(const std::string& Key, double& R) {
  SetRFromCmdSwitch(Key, R);
}
void MaybeSetSFromCmdSwitch(const std::string& Key, std::string& S) {
  SetSFromCmdSwitch(Key, S);
}
void MaybeSetCFromCmdSwitch(const std::string& Key, char& C) {
  SetCFromCmdSwitch(Key, C);
}

bool ExistsUnrecognizedParm() {
  // Arguments 1 to NParmsToSkip are never checked, so leading arguments need not be marked.
  for (int I = NParmsToSkip + 1; I <= NCmdLineParms; ++I) {
    if (!UsedParm[static_cast<std::size_t>(I)]) return true;
  }
  return false;
}

void HaltIfUnrecognizedParm() {
  for (int I = NParmsToSkip + 1; I <= NCmdLineParms; ++I) {
    if (!UsedParm[static_cast<std::size_t>(I)]) {
      RunAbort("Unrecognized command line parameter " + CmdLineParms[static_cast<std::size_t>(I)]);
    }
  }
}

void RunAbort(const std::string& Mess) {
  Console::MessageLn("Aborting due to command-line error: " + Mess);
  // The flush puts the message out before the exception unwinds the run.
  Console::Flush();
  throw ogivex::ProgramExit{1};
}

}  // namespace UCmdLine
