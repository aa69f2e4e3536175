#include "app/output/finished_cases.h"

#include <filesystem>
#include <system_error>

namespace ogivex {

void FinishedCases::Track(UserIO::OutTextFile& File) {
  Files.push_back({&File, "", 0});
}

void FinishedCases::Mark(int ICase) {
  for (Tracked& T : Files) {
    if (!T.File->IsOpen()) continue;
    T.File->Flush();
    T.Name = T.File->Name();
    std::error_code Error;
    const std::uintmax_t Length = std::filesystem::file_size(T.Name, Error);
    if (!Error) T.Length = Length;
  }
  LastCase = ICase;
}

void FinishedCases::Rollback() {
  for (Tracked& T : Files) {
    if (!T.File->IsOpen() || T.Name.empty()) continue;
    T.File->Close();
    // A file that cannot be cut back keeps the lines of the unfinished case;
    // the stop message still says which cases are complete.
    std::error_code Error;
    std::filesystem::resize_file(T.Name, T.Length, Error);
  }
}

}  // namespace ogivex
