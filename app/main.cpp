// ogivex: the analysis run. Start-up of the library, then one run; every stop
// ends here with its exit code, after the open files have been closed.

#include <new>

#include "app/run.h"
#include "dists/register_all.h"
#include "units/console.h"
#include "units/program_exit.h"

int main(int ArgC, char* ArgV[]) {
  int ExitCode = 0;
  try {
    ogivex::StartUp(ArgC, ArgV);
    ogivex::AnalysisRun Run;
    Run.Execute();
  } catch (const ogivex::ProgramExit& Exit) {
    ExitCode = Exit.Code;
  } catch (const std::bad_alloc&) {
    Console::MessageLn("Unable to allocate RAM: Structure too large or insufficient RAM.");
    ExitCode = 1;
  }
  Console::Flush();
  return ExitCode;
}
