#pragma once
// Starts the library as main does, once per test binary, so that the
// analysis tests can build their sets from registered distributions.

#include "dists/dist_base.h"
#include "dists/register_all.h"

namespace ogivex::testing {

// A registered Normal shows that the start-up has already run.
inline void StartLibrary() {
  if (VInfStru::DistDB.FindMatch("Normal", true) < 0) {
    static char Name[] = "test_app";
    static char* Args[] = {Name, nullptr};
    StartUp(1, Args);
  }
}

}  // namespace ogivex::testing
