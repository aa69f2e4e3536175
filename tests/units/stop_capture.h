#pragma once
// Runs a piece of a test that is meant to stop the program, the way main
// would see it: the stop's exit code and everything written to the screen.

#include <string>
#include <utility>

#include "units/console.h"
#include "units/program_exit.h"

namespace stoptest {

// Returns the exit code Body stopped with (-1 when it returned instead) and
// its screen output.
template <class Body>
std::pair<int, std::string> Stopped(Body Run) {
  Console::Capture Cap;
  int Code = -1;
  try {
    Run();
  } catch (const ogivex::ProgramExit& Exit) {
    Code = Exit.Code;
  }
  return {Code, Cap.Output()};
}

}  // namespace stoptest
