#pragma once
// -h, --help and --version: answered before anything else happens (no
// banner, no file read or written), with exit code 0.

#include <string>
#include <vector>

namespace ogivex {

// The usage text: the command-line forms, the switches, the exit codes and
// where the manual is.
std::vector<std::string> UsageLines();

// "ogivex" and its version.
std::string VersionLine();

// Looks for -h, --help or --version among the program's arguments (not as the
// value of a switch) and writes the answer. True when it answered: the run is
// then over.
bool AnswerInfoRequest();

}  // namespace ogivex
