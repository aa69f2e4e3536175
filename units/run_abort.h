#pragma once
// URunAbor: the library's fatal stop and its warnings.

#include <string>

namespace URunAbor {

// Writes "Halted by URunAbor because:" and Mess on its own line, then ends
// the program with exit code 1.
[[noreturn]] void RunAbort(const std::string& Mess);

// While an object of this class lives, a stop names where the input being
// worked on came from (such as "ctl.rsp, line 3: the distribution of set 2")
// on a line of its own after its message: a library that reads a text knows
// nothing of the file that held it. Scopes nest; the innermost one is named.
class StopContext {
 public:
  explicit StopContext(std::string Where);
  ~StopContext();
  StopContext(const StopContext&) = delete;
  StopContext& operator=(const StopContext&) = delete;

 private:
  std::string Saved;
};

// Writes "WARNING: " and Mess (on the next line when Mess is longer than
// 70 characters); the run goes on.
void RunWarning(const std::string& Mess);

}  // namespace URunAbor
