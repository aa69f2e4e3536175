#pragma once
// What the fuzz targets share: a stop is an expected outcome of bad input
// (its exit is caught here, as main catches it), and the console is captured
// so that a run of millions of inputs prints nothing.

#include <cstddef>
#include <cstdint>
#include <string>

#include "units/console.h"
#include "units/program_exit.h"

namespace fuzzing {

inline std::string Text(const std::uint8_t* Data, std::size_t Size) {
  return std::string(reinterpret_cast<const char*>(Data), Size);
}

// Runs Body as one run of the program would: quietly, a stop ending it.
template <typename Body>
void Quietly(Body&& Run) {
  Console::Capture Capture;
  try {
    Run();
  } catch (const ogivex::ProgramExit&) {
  }
}

}  // namespace fuzzing
