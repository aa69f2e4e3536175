/*
 * Builds the run's settings in three stages: Defaults fills every field, ParmProc overlays the
 * command line, and FinishOutputRoot tidies the output root once the control file has been read.
 * ParmProc picks one of three argument forms and sets the data, control and output names and the
 * start label from it. The -j value is kept apart from the control file's worker count, and
 * --force and --append become the "!" or "+" prefix of the output root. The two free functions
 * guard file names: one refuses an overlong name, the other finds an existing file whose name
 * differs only in letter case.
 */
#include "app/input/settings.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "app/input/csv_input.h"
#include "app/analysis/worker_pool.h"
#include "units/cmd_line.h"
#include "units/string_h.h"
#include "units/user_io.h"

namespace ogivex {

namespace {

constexpr const char* DefaultRoot = "ogivex";

void RemoveLeadingBang(std::string& Name) {
  if (!Name.empty() && Name[0] == '!') Name.erase(0, 1);
}

// Where the file part of a name begins: after the last "/" or "\".
std::size_t FilePartStart(const std::string& Name) {
  const std::size_t Separator = Name.find_last_of("/\\");
  return Separator == std::string::npos ? 0 : Separator + 1;
}

}  // namespace

void Settings::Defaults() {
  CommentMarker = "*";
  CommonDS = false;
  DecPlaces = 2;
  FieldWidth = 8;
  MaxNStimLevels = 200;
  NBootSamples = 200;
  NCases = 1;
  NProbit = 1;
  // Slot 0 of these per-set vectors is unused, since sets count from 1; only set 1 gets a
  // distribution and codes by default.
  ProbitDistName.assign(MaxSets + 1, "");
  ParmCode.assign(MaxSets + 1, "");
  ProbitDistWhere.assign(MaxSets + 1, "");
  ProbitDistName[1] = "Normal(0,1)";
  ParmCode[1] = "RR";
  SeedStart.clear();
  SeedSaveStart.clear();
  SeedSaveEnd.clear();
  Spacer = ' ';
  MissingValue = -9999;
  WantSpear = true;
  WantOut = true;
  WantMtb = false;
  WantRpt = false;
  WantCurves = false;
  NCurvesOut = 0;
  EstTypeForProbitSummaries = EstimationType::MaximumLikelihood;
  ExpansionFactor = 100;
  DoubleSearch = false;
  Verbose = false;
  MomentMatch = true;
  Task = TaskOptions::YesNo;
  MAlternatives = 2;
  ReadTotalN = false;
  UseFixedN = false;
  FixedN = -1;
  UseLog = false;
  WriteAllDVs = true;
  WritePcts = false;
  NGroups = 1;
  NCasesPerS = 1;
  NDVsToWrite = NMeasures;
  NPctsToWrite = 0;
  MomentsWanted = 4;
  InFileName = std::string(DefaultRoot) + ".dat";
  CtrlFileName = std::string(DefaultRoot) + ".rsp";
  OutFileRoot = DefaultRoot;
  GoToTarg.clear();
  LoPct = 0;
  HiPct = 0;
  StepPct = 0;
  WriteThisDV.fill(false);
  Lapse = RateSetting{};
  Guess = RateSetting{};
  ThresholdLevelsF.clear();
  ThresholdLevelsP.clear();
  ThresholdsPWhere.clear();
  IntegralPrecision = 1e-7L;
  InversePrecisionP = 1e-7L;
  InversePrecisionX = 1e-5L;
  GlobalMinStepSize = 1e-8L;
  CsvInput = false;
  WantResults = false;
  ConfidenceLevel = 95;
  Intervals = IntervalMethod::Percentile;
  ParametricBootSet = 0;
  WantHtml = false;
  PlotX = PlotAxis::Chosen;
  PlotXLabel.clear();
  PlotYLabel.clear();
  WantSvg = false;
  CtrlFileNamedByUser = false;
  ForceOverwrite = false;
  AppendReports = false;
  CtrlFileFound = false;
  IgnoredLines.clear();
  WantProvenance = true;
  Workers = std::min(MachineCores(), MaxWorkers);
  CmdLineWorkers = 0;
}

bool Settings::ReadsCsv() const {
  return CsvInput || IsCsvFileName(InFileName);
}

void Settings::ParmProc() {
  UCmdLine::ParamInit();
  // The two overwrite switches may come with either form; the form is chosen
  // by the other arguments.
  ForceOverwrite = UCmdLine::KeyStrPresent("--force");
  AppendReports = UCmdLine::KeyStrPresent("--append");
  if (ForceOverwrite && AppendReports) {
    UCmdLine::RunAbort("--force and --append exclude each other.");
  }
  std::vector<std::string> Args;
  // Arguments already taken as switches (such as --force) are marked used and left out, so Args
  // holds only what decides the form.
  for (int I = 1; I <= UCmdLine::NCmdLineParms; ++I) {
    if (!UCmdLine::UsedParm[static_cast<std::size_t>(I)]) Args.push_back(UCmdLine::CmdLineParms[I]);
  }
  const int NArgs = static_cast<int>(Args.size());
  if (NArgs == 0) {
    InFileName = std::string(DefaultRoot) + ".dat";
    CtrlFileName = std::string(DefaultRoot) + ".rsp";
    OutFileRoot = DefaultRoot;
    GoToTarg.clear();
  } else if (!Args[0].empty() && Args[0][0] == '-') {
    InFileName = DefaultRoot;
    CtrlFileName = DefaultRoot;
    OutFileRoot = DefaultRoot;
    GoToTarg.clear();
    UCmdLine::MaybeSetSFromCmdSwitch("-i", InFileName);
    // Only a control file given with -c counts as named by the user; its return value records
    // whether -c was present.
    CtrlFileNamedByUser = UCmdLine::SetSFromCmdSwitch("-c", CtrlFileName);
    UCmdLine::MaybeSetSFromCmdSwitch("-o", OutFileRoot);
    UCmdLine::MaybeSetSFromCmdSwitch("-s", GoToTarg);
    if (UCmdLine::KeyStrPresent("-t")) WantResults = true;
    if (UCmdLine::KeyStrPresent("-w")) WantHtml = true;
    ReadWorkersSwitch();
    UCmdLine::HaltIfUnrecognizedParm();
    UserIO::MaybeAddExtension(InFileName, "dat");
    UserIO::MaybeAddExtension(CtrlFileName, "rsp");
  } else {
    if (NArgs > 2) UserIO::RunAbort("Illegal number of parameters.");
    std::string Root = Args[0];
    CtrlFileName = Root + ".rsp";
    if (NArgs == 2) {
      GoToTarg = Args[1];
      Root = GoToTarg;
    } else {
      GoToTarg.clear();
    }
    InFileName = Root + ".Dat";
    OutFileRoot = Root;
    // A leading "!" comes off the input names only; the output root keeps it as its overwrite
    // prefix for FinishOutputRoot.
    RemoveLeadingBang(InFileName);
    RemoveLeadingBang(CtrlFileName);
    // The data name is built with ".Dat", so on a case-sensitive file system an existing
    // "run2.dat" is found this way.
    InFileName = NameIgnoringCase(InFileName);
  }
  // Every form is checked, including names left at their defaults.
  RefuseLongName(InFileName, MaxNameLength, "The data file name");
  RefuseLongName(CtrlFileName, MaxNameLength, "The control file name");
  RefuseLongName(OutFileRoot, MaxNameLength, "The output root name");
  RefuseLongName(GoToTarg, MaxNameLength, "The start label");
}

void Settings::FinishOutputRoot() {
  std::string Prefix;
  std::string Name = OutFileRoot;
  // "+" is tested before "!", so "+!res" yields the prefix "+!" and the name "res".
  for (const char Mark : {'+', '!'}) {
    if (!Name.empty() && Name[0] == Mark) {
      Prefix += Mark;
      Name.erase(0, 1);
    }
  }
  const std::size_t Dot = Name.rfind('.');
  // The dot must lie in the file part: "dir.out/res" keeps its name, while "!res.out" becomes
  // prefix "!" and name "res".
  if (Dot != std::string::npos && Dot >= FilePartStart(Name)) {
    const std::string Extension = Name.substr(Dot + 1);
    for (const char* Report : {"out", "mtb", "rpt", "csv"}) {
      if (UStringH::CIEq(Extension, Report)) Name.erase(Dot);
    }
  }
  // True when nothing is left after the last separator, as with ".out" (emptied to "") or "out/".
  if (Name.size() == FilePartStart(Name)) {
    UserIO::RunAbort("The output root \"" + OutFileRoot +
                     "\" names no file: the reports would be hidden files such as \"" + Name +
                     ".out\". Give a name, for example -o results.");
  }
  // A prefix written on the root wins over the switches; ParmProc has already refused both
  // switches together.
  if (Prefix.empty() && ForceOverwrite) Prefix = "!";
  if (Prefix.empty() && AppendReports) Prefix = "+";
  OutFileRoot = Prefix + Name;
}

void Settings::ReadWorkersSwitch() {
  std::int16_t N = 0;
  if (!UCmdLine::SetIFromCmdSwitch("-j", N)) return;
  if (N < 1 || N > MaxWorkers) {
    UCmdLine::RunAbort("-j " + std::to_string(N) +
                       ": the number of workers must lie between 1 and " +
                       std::to_string(MaxWorkers) + ".");
  }
  // Stored apart from Workers so that WorkerCount prefers it over the control file's WORKERS.
  CmdLineWorkers = N;
}

void RefuseLongName(const std::string& Name, std::size_t MaxLength, const std::string& What) {
  if (UStringH::FitsField(Name, MaxLength)) return;
  UserIO::RunAbort(What + " \"" + Name + "\" is longer than " + std::to_string(MaxLength) +
                   " characters; please use a shorter name.");
}

std::string NameIgnoringCase(const std::string& Name) {
  namespace fs = std::filesystem;
  // An existing file, or an empty name, is returned unchanged without listing the folder.
  if (Name.empty() || UserIO::FileExists(Name)) return Name;
  const std::size_t Slash = Name.find_last_of("/\\");
  // Folder keeps its trailing separator, so Folder + match below rebuilds a full path.
  const std::string Folder = Slash == std::string::npos ? "" : Name.substr(0, Slash + 1);
  const std::string FilePart = Slash == std::string::npos ? Name : Name.substr(Slash + 1);
  std::error_code Error;
  fs::directory_iterator Entries(Folder.empty() ? fs::path(".") : fs::path(Folder), Error);
  // A folder that cannot be listed leaves the name as given; opening it then fails in the usual
  // way.
  if (Error) return Name;
  std::vector<std::string> Matches;
  for (const fs::directory_entry& Entry : Entries) {
    const std::string Candidate = Entry.path().filename().string();
    // Directories that match the name are skipped, so only a readable file can replace it.
    if (UStringH::CIEq(Candidate, FilePart) && Entry.is_regular_file(Error)) {
      Matches.push_back(Candidate);
    }
  }
  if (Matches.empty()) return Name;
  // Several spellings of one name: take the first in a fixed order so that
  // a run does not depend on the order in which the folder lists them.
  return Folder + *std::min_element(Matches.begin(), Matches.end());
}

}  // namespace ogivex
