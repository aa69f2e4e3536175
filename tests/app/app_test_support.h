#pragma once
// Shared helpers of the analysis-run tests: catching a stop with its message
// and exit code, and reading a case from the text of a data file.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "app/input/case_data.h"
#include "app/input/settings.h"
#include "app/input/text_lines.h"
#include "units/console.h"
#include "units/program_exit.h"

namespace ogivex::testing {

struct StopResult {
  bool Stopped = false;
  int Code = -1;
  std::string Output;    // everything, in the order written
  std::string Messages;  // only what goes to standard error
};

// Runs Body with the console captured (Input as its keyboard; AtTerminal plays
// a user who can answer questions) and reports whether it stopped the
// program, with which code and what it wrote.
template <typename Body>
StopResult RunCaptured(Body&& Body_, const std::string& Input = {}, bool AtTerminal = false) {
  Console::Capture Capture(Input, AtTerminal);
  StopResult Result;
  try {
    std::forward<Body>(Body_)();
  } catch (const ogivex::ProgramExit& Exit) {
    Result.Stopped = true;
    Result.Code = Exit.Code;
  }
  Result.Output = Capture.Output();
  Result.Messages = Capture.Messages();
  return Result;
}

// Settings at their defaults, ready for a case to be read.
inline Settings DefaultSettings() {
  Settings S;
  S.Defaults();
  return S;
}

// A case read from the text of a data file (its first case).
struct ReadCase {
  explicit ReadCase(const Settings& S, const std::string& Text) : Case(S) {
    Case.Allocate();
    File.OpenText("test.dat", Text);
    Case.ReadStimValues(File);
    Case.ReadRespFreqs(File);
    Case.CopyRawCounts();
    Case.ComputeProbs();
  }
  CaseData Case;
  TextLineReader File;
};

}  // namespace ogivex::testing
