#pragma once
// The provenance of a run: the program and its version, when it ran, how it
// was called, the files it read, the settings that differ from the defaults,
// the distribution texts and where the random seed came from. It opens the
// text report so that a report can be read on its own long after the run; any
// other report may show the same lines.

#include <ctime>
#include <string>
#include <vector>

#include "app/input/settings.h"

namespace ogivex {

inline constexpr const char* ProgVersion = "0.1";
inline constexpr const char* ProgDate = "December 2026";

// The first line of the provenance block; the block ends with an empty line.
inline constexpr const char* ProvenanceTitle = "Report of ogivex";

// What a run knows of itself beyond its settings.
struct RunFacts {
  std::vector<std::string> Arguments;  // the program's arguments, without its name
  std::time_t StartTime = 0;
  // The seed file of SEED START when it could not be read (the seed then
  // came from the clock), and what was wrong with it.
  std::string SeedFileProblem;
};

// The facts of this run: the arguments as the command-line module holds them
// and the time now.
RunFacts CurrentRunFacts();

// The program name and Args as one line that a shell would read back the same
// (arguments holding blanks or shell characters are quoted).
std::string CommandLineText(const std::vector<std::string>& Args);

// The settings of S that differ from the defaults, one control-file line each
// (in the keywords' order), such as "NBOOTSAMPLES 20" or "2AFC".
std::vector<std::string> NonDefaultSettings(const Settings& S);

// One labelled entry of the provenance, such as "Data file" and its name; a
// label may hold several values (one setting or distribution each).
struct ProvenanceField {
  std::string Label;
  std::vector<std::string> Values;
};

// The title of the provenance: program, version and date.
std::string ProvenanceHeading();

// The entries of the provenance in their order, for any report to lay out.
std::vector<ProvenanceField> ProvenanceFields(const Settings& S, const RunFacts& Facts);

// The lines of the provenance block of the text report, the empty line that
// ends it included.
std::vector<std::string> ProvenanceLines(const Settings& S, const RunFacts& Facts);

}  // namespace ogivex
