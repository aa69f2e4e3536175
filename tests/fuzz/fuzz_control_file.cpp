// Fuzz target: the control file reader (keywords, labels, the distribution,
// measure and percentile blocks) and the final check of the output root. No
// user can answer here, so an unrecognized line stops as it does in a pipe.

#include <cstddef>
#include <cstdint>

#include "app/input/settings.h"
#include "app/input/text_lines.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  ogivex::Settings S;
  S.Defaults();
  fuzzing::Quietly([&] {
    ogivex::TextLineReader File;
    File.OpenText("fuzz.rsp", fuzzing::Text(Data, Size));
    S.ReadCtrlLines(File);
    S.FinishOutputRoot();
  });
  return 0;
}
