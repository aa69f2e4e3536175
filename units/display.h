#pragma once
// VDisplay: message output with a prefix and the reports of numerical
// problems of the library.

#include <array>
#include <cstdint>
#include <string>

#include "units/user_io.h"

namespace VDisplay {

// Codes of numerical problems, in this order.
enum UCDResultType {
  OK,
  UnknownFamily,
  WrongNumberParms,
  UnrecognizedParms,
  IllegalParms,
  IllegalProbability,
  DivideByZero,
  NoSuchNumber,
  PrecisionProblem,
  Undefined,
  RVOutOfRange,
  ProgrammerError,
  LimitsExceeded,
  ParsingError,
  FileNotFound,
  NotImplemented
};

inline constexpr int MaxProblemsHeld = 50;

extern std::string RespCue;  // prefix of every OutString line, "   "
extern bool ReportToScreen;  // OutString writes to the console
extern bool ReportToFile;    // OutString also writes to ReportFile
extern UserIO::OutTextFile ReportFile;
extern bool HoldProblemReports;  // collect problem messages instead of printing
extern bool HiddenSilent;        // suppress problem messages entirely
extern int16_t NProblemsFound;   // distinct collected messages
extern std::array<std::string, MaxProblemsHeld + 1> ProblemString;  // 1..50
extern std::array<int32_t, MaxProblemsHeld + 1> ProblemCount;       // 1..50
extern UCDResultType UCDResult;       // code of the last reported problem
extern std::string ErrorSignal;       // "!!!"
extern std::string SmallErrorSignal;  // "!! "

// Sets the module's state to its start-up values (no problems collected).
void InitVDisplay();

// RespCue + S as one line to the console and/or ReportFile.
void OutString(const std::string& S);

// When reporting to the screen: "Type enter to continue." and wait for a line
// (at end of input it goes on).
void Pause();

// Records UCDR as the last result and prints, collects or hides Warning.
void UCDProblem(UCDResultType UCDR, const std::string& Warning);

// Summary of the collected problem messages through OutString.
void DumpProblemReports();

// While it lives, problem reports are hidden; afterwards HiddenSilent and
// UCDResult are as before, so that work done on the caller's behalf (a
// basis moved through trial values) leaves no trace in what the caller sees.
class SilentProblemsScope {
 public:
  SilentProblemsScope() : WasSilent(HiddenSilent), WasResult(UCDResult) { HiddenSilent = true; }
  ~SilentProblemsScope() {
    HiddenSilent = WasSilent;
    UCDResult = WasResult;
  }
  SilentProblemsScope(const SilentProblemsScope&) = delete;
  SilentProblemsScope& operator=(const SilentProblemsScope&) = delete;

 private:
  bool WasSilent;
  UCDResultType WasResult;
};

}  // namespace VDisplay
