#pragma once
// URunAbor: the library's fatal stop and its warnings.

#include <string>

namespace URunAbor {

// Writes "Halted by URunAbor because:" and Mess on its own line, then ends
// the program with exit code 1.
[[noreturn]] void RunAbort(const std::string& Mess);

// Writes "WARNING: " and Mess (on the next line when Mess is longer than
// 70 characters); the run goes on.
void RunWarning(const std::string& Mess);

}  // namespace URunAbor
