/*
 * Holds the help text and version line, and AnswerInfoRequest, which prints one of them when the
 * arguments ask for it. The help text lists both argument forms and the switches that ParmProc
 * reads, the default names, and the exit codes.
 */
#include "app/input/usage.h"

#include "app/output/provenance.h"
#include "units/cmd_line.h"
#include "units/console.h"

namespace ogivex {

std::vector<std::string> UsageLines() {
  return {
      "Usage: ogivex [--force | --append] [-i DATA] [-c CONTROL] [-o ROOT]",
      "              [-s LABEL] [-t] [-w] [-j N]",
      "       ogivex [--force | --append] ROOT [LABEL]",
      "       ogivex -h | --help | --version",
      "",
      "Analyses psychometric-function data by the Spearman-Kaerber method and by",
      "probit fits, with bootstrap standard errors, and writes the text report",
      "ROOT.out (and the column files ROOT.mtb and ROOT.rpt when the control file",
      "asks for them).",
      "",
      "  -i DATA      the data file (default ogivex.dat; .dat is added to a name",
      "               without an extension)",
      "  -c CONTROL   the control file (default ogivex.rsp; .rsp is added likewise);",
      "               a control file named here must exist",
      "  -o ROOT      the output root (default ogivex); a report extension such as",
      "               .out at its end is dropped",
      "  -s LABEL     start reading the control file after the line LABEL",
      "  -t           also write the results table ROOT.csv",
      "  -w           also write the HTML report ROOT.html",
      "  -j N         share the bootstrap among N worker processes (default: one",
      "               per processor; the results are the same for every N)",
      "  --force      overwrite existing output files without asking",
      "               (the same as a leading ! on ROOT)",
      "  --append     append to existing output files (a leading + on ROOT)",
      "  -h, --help   show this text",
      "  --version    show the program's name and version",
      "",
      "Without arguments ogivex reads ogivex.rsp and ogivex.dat and writes",
      "ogivex.out. \"ogivex ROOT LABEL\" reads ROOT.rsp from the line LABEL on, the",
      "data file LABEL.dat, and writes LABEL.out.",
      "",
      "Progress goes to standard output; stop messages and warnings go to",
      "standard error. Exit codes: 0 the run finished (or was quit at a",
      "question), 1 an error stopped it, 130 interrupted by Ctrl-C (SIGINT),",
      "143 ended by SIGTERM; the reports then hold every finished case.",
      "",
      "The manual is docs/manual.md in the ogivex sources.",
  };
}

std::string VersionLine() {
  // ProgVersion and ProgDate come from the provenance header, so --version and the report's
  // provenance agree.
  return std::string("ogivex ") + ProgVersion + " (" + ProgDate + ")";
}

// Returns true once it has printed the help text or the version line; with neither request among
// the arguments it prints nothing and returns false.
bool AnswerInfoRequest() {
  const int N = UCmdLine::NCmdLineParms;
  // The first request met wins: "ogivex --version -h" prints only the version line.
  for (int I = 1; I <= N; ++I) {
    const std::string& Arg = UCmdLine::CmdLineParms[static_cast<std::size_t>(I)];
    // The value of a switch is a name, whatever it looks like.
    if (UCmdLine::MatchParm("-i", I) || UCmdLine::MatchParm("-c", I) ||
        UCmdLine::MatchParm("-o", I) || UCmdLine::MatchParm("-s", I)) {
      // Together with the loop's own increment this skips the switch's value, so "-o --help" makes
      // "--help" the output root and is not taken as a request for help.
      ++I;
      continue;
    }
    if (Arg == "-h" || Arg == "--help") {
      for (const std::string& Line : UsageLines()) Console::WriteLn(Line);
      return true;
    }
    if (Arg == "--version") {
      Console::WriteLn(VersionLine());
      return true;
    }
  }
  return false;
}

}  // namespace ogivex
