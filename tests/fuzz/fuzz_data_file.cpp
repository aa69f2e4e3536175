// Fuzz target: the data file reader and the analyses that work on the
// proportions alone (the pathology test, monotonization, the
// Spearman-Kaerber set and percentiles), as the case loop runs them. The
// first byte picks the reading settings (shared stimulus line, fixed or total
// numbers of trials, logarithms), the rest is the file.

#include <cstddef>
#include <cstdint>

#include "app/input/case_data.h"
#include "app/input/settings.h"
#include "app/input/text_lines.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  if (Size == 0) return 0;
  ogivex::Settings S;
  S.Defaults();
  const std::uint8_t Choice = Data[0];
  S.CommonDS = (Choice & 1) != 0;
  S.UseFixedN = (Choice & 2) != 0;
  S.FixedN = 20;
  S.ReadTotalN = (Choice & 4) != 0;
  S.UseLog = (Choice & 8) != 0;
  S.MAlternatives = (Choice & 16) != 0 ? 2 : 4;
  S.Task = (Choice & 32) != 0 ? ogivex::TaskOptions::MAFC : ogivex::TaskOptions::YesNo;
  S.MaxNStimLevels = 50;
  S.WritePcts = true;
  S.LoPct = 10;
  S.HiPct = 90;
  S.StepPct = 10;
  S.NPctsToWrite = 9;
  fuzzing::Quietly([&] {
    ogivex::CaseData Case(S);
    Case.Allocate();
    ogivex::TextLineReader File;
    File.OpenText("fuzz.dat", fuzzing::Text(Data + 1, Size - 1));
    if (S.CommonDS && !File.OnlyBlankLinesLeft()) Case.ReadStimValues(File);
    ogivex::MeasureVector Measures(ogivex::NMeasures + 1);
    while (!File.OnlyBlankLinesLeft()) {
      if (!S.CommonDS) Case.ReadStimValues(File);
      Case.ReadRespFreqs(File);
      Case.CopyRawCounts();
      Case.ComputeProbs();
      Case.PathologyTest();
      Case.SKParms(Measures, [](const std::string&) {});
      Case.ComputePcts();
      (void)Case.DataTableLines();
    }
  });
  return 0;
}
