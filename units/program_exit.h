#pragma once
// The one exception type of the program. The stop routines throw it after
// writing their message; only main() catches it and returns its code.

namespace ogivex {

struct ProgramExit {
  int Code;
};

}  // namespace ogivex
