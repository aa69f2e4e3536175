#pragma once
// The report files as they stood after the last finished case. After every
// case the files are flushed (a killed run loses at most the case in
// progress) and their lengths noted; a run that is interrupted cuts them back
// to those lengths, so that every file holds exactly the finished cases.

#include <cstdint>
#include <string>
#include <vector>

#include "units/user_io.h"

namespace ogivex {

class FinishedCases {
 public:
  // Files to keep in step; files that are not open are passed over.
  void Track(UserIO::OutTextFile& File);

  // A case is finished (0: the files are open and their headers written):
  // flushes every tracked file and notes its length.
  void Mark(int ICase);

  // Closes every tracked file and cuts it back to its noted length.
  void Rollback();

  // The last case marked finished (0 when none).
  int LastFinished() const { return LastCase; }

 private:
  struct Tracked {
    UserIO::OutTextFile* File;
    std::string Name;
    std::uintmax_t Length;
  };
  std::vector<Tracked> Files;
  int LastCase = 0;
};

}  // namespace ogivex
