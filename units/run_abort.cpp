#include "units/run_abort.h"

#include "units/console.h"
#include "units/program_exit.h"

namespace URunAbor {

namespace {
constexpr std::size_t LongestWarningOnOneLine = 70;
}

void RunAbort(const std::string& Mess) {
  // The header gets its own line even when a progress line is still open.
  if (Console::WhereX() != 1) Console::WriteLn();
  Console::WriteLn("Halted by URunAbor because:");
  Console::WriteLn(Mess);
  Console::Flush();
  throw ogivex::ProgramExit{1};
}

void RunWarning(const std::string& Mess) {
  Console::Write("WARNING: ");
  if (Mess.size() > LongestWarningOnOneLine) Console::WriteLn();
  Console::WriteLn(Mess);
}

}  // namespace URunAbor
