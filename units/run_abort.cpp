/*
 * Stops the run with a message and the innermost StopContext description, or prints a warning and
 * continues. The StopContext scopes share one context string.
 */
#include "units/run_abort.h"

#include <utility>

#include "units/console.h"
#include "units/program_exit.h"

namespace URunAbor {

namespace {
constexpr std::size_t LongestWarningOnOneLine = 70;
std::string CurrentContext;
}  // namespace

// The previous context is kept in Saved and the new one installed; the destructor restores it, so
// nested scopes unwind in order.
StopContext::StopContext(std::string Where)
    : Saved(std::exchange(CurrentContext, std::move(Where))) {}

StopContext::~StopContext() {
  CurrentContext = std::move(Saved);
}

void RunAbort(const std::string& Mess) {
  Console::MessageLn("Halted by URunAbor because:");
  Console::MessageLn(Mess);
  if (!CurrentContext.empty()) Console::MessageLn("(" + CurrentContext + ")");
  throw ogivex::ProgramExit{1};
}

void RunWarning(const std::string& Mess) {
  Console::Message("WARNING: ");
  // Longer messages begin on their own line after "WARNING: ".
  if (Mess.size() > LongestWarningOnOneLine) Console::MessageLn();
  Console::MessageLn(Mess);
}

}  // namespace URunAbor
