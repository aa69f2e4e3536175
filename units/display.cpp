/*
 * Writes report lines prefixed by RespCue to the console's message stream and optionally to
 * ReportFile, and tracks numerical problems. Each UCDProblem call records its code, then prints,
 * collects or drops the warning according to HiddenSilent and HoldProblemReports.
 * DumpProblemReports later lists the collected warnings with their counts.
 */
#include "units/display.h"

#include "units/console.h"
#include "units/dat2str.h"

namespace VDisplay {

std::string RespCue = "   ";
bool ReportToScreen = true;
bool ReportToFile = false;
UserIO::OutTextFile ReportFile;
bool HoldProblemReports = false;
bool HiddenSilent = false;
int16_t NProblemsFound = 0;
// Both tables are indexed from 1 to NProblemsFound; slot 0 stays unused.
std::array<std::string, MaxProblemsHeld + 1> ProblemString;
std::array<int32_t, MaxProblemsHeld + 1> ProblemCount{};
UCDResultType UCDResult = OK;
std::string ErrorSignal = "!!!";
std::string SmallErrorSignal = "!! ";

void InitVDisplay() {
  RespCue = "   ";
  ReportToScreen = true;
  ReportToFile = false;
  HoldProblemReports = false;
  HiddenSilent = false;
  NProblemsFound = 0;
  ProblemString.fill({});
  ProblemCount.fill(0);
  UCDResult = OK;
  ErrorSignal = "!!!";
  SmallErrorSignal = "!! ";
}

void OutString(const std::string& S) {
  if (ReportToScreen) Console::MessageLn(RespCue + S);
  if (ReportToFile) ReportFile.WriteLn(RespCue + S);
}

void Pause() {
  if (!ReportToScreen) return;
  OutString("Type enter to continue.");
  Console::WaitForEnter();
}

void UCDProblem(UCDResultType UCDR, const std::string& Warning) {
  // The code is stored even when the message itself is hidden.
  UCDResult = UCDR;
  if (HiddenSilent) return;
  if (!HoldProblemReports) {
    OutString("Warning:  " + Warning);
    return;
  }
  // Identical warnings share one row: a second equal text raises that row's count to 2 instead of
  // taking a new row.
  for (int I = 1; I <= NProblemsFound; ++I) {
    if (ProblemString[I] == Warning) {
      ++ProblemCount[I];
      return;
    }
  }
  // With the table full, the newest message takes the last place.
  if (NProblemsFound < MaxProblemsHeld) ++NProblemsFound;
  ProblemString[NProblemsFound] = Warning;
  ProblemCount[NProblemsFound] = 1;
}

void DumpProblemReports() {
  // The collected rows are left in place, so a second dump repeats them.
  if (NProblemsFound == 0) {
    OutString("No numerical problems encountered :)");
    return;
  }
  OutString(ErrorSignal + " Report of numerical problems encountered:");
  OutString(" N occurrences   Problem");
  for (int I = 1; I <= NProblemsFound; ++I) {
    OutString(UDat2Str::IntToStrWid(ProblemCount[I], 14) + "   " + ProblemString[I]);
  }
}

}  // namespace VDisplay
