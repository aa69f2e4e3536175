#pragma once
// The settings of one analysis run: built-in defaults, then the command line,
// then the control file. Once ReadCtrl returns they do not change.

#include <array>
#include <string>
#include <vector>

#include "units/floats.h"

namespace ogivex {

using VFloats::Real;

class TextLineReader;

enum class EstimationType { MaximumLikelihood, MinimumChiSquare };
enum class TaskOptions { YesNo, MAFC };
// How the results table's intervals are read off the bootstrap samples:
// percentiles as they stand, or bias-corrected and accelerated (BCa).
enum class IntervalMethod { Percentile, BCa };
// The x axis of the figures: chosen per case, or the user's choice.
enum class PlotAxis { Chosen, Log, Linear };

inline constexpr int NMeasures = 16;      // entries of every measure vector
inline constexpr int MaxProbitSets = 29;  // parametric sets; one more slot for Spearman-Kaerber
inline constexpr int MaxSets = 30;
inline constexpr int MaxNameLength = 80;      // file names, the output root, labels
inline constexpr int MaxParmCodeLength = 50;  // parameter code strings
inline constexpr int MaxLineLength = 255;     // control-file lines and distribution texts

// A rate of the psychometric function P(x) = gamma + (1 - gamma - lambda)
// F(x) as the control file sets it: held at Value, or fitted within
// [0, Max]. Where names the control line, for messages given once the
// whole file is read.
struct RateSetting {
  bool Given = false;
  bool Fitted = false;
  Real Value = 0;
  Real Max = 0;
  std::string Where;
  int Line = 0;
};

// The default upper bound of a fitted lapse or guess rate.
inline constexpr Real DefaultRateMax = 0.06L;

struct Settings {
  std::string CommentMarker;
  bool CommonDS = false;
  int DecPlaces = 0;
  int FieldWidth = 0;
  int MaxNStimLevels = 0;
  int NBootSamples = 0;
  int NCases = 0;
  int NProbit = 0;
  // Distribution text and parameter codes of each parametric set as the
  // control file gives them (index 1..MaxSets; an empty code means the
  // distribution's own default codes).
  std::vector<std::string> ProbitDistName;
  std::vector<std::string> ParmCode;
  // Where each distribution line stood ("ctl.rsp, line 3"; empty when the
  // text came from elsewhere), for the messages of a text that cannot be
  // built.
  std::vector<std::string> ProbitDistWhere;
  std::string SeedStart;
  std::string SeedSaveStart;
  std::string SeedSaveEnd;
  char Spacer = ' ';
  Real MissingValue = 0;
  bool WantSpear = false;
  bool WantOut = false;
  bool WantMtb = false;
  bool WantRpt = false;
  bool WantCurves = false;
  int NCurvesOut = 0;
  EstimationType EstTypeForProbitSummaries = EstimationType::MaximumLikelihood;
  Real ExpansionFactor = 0;
  bool DoubleSearch = false;
  bool Verbose = false;
  bool MomentMatch = false;
  TaskOptions Task = TaskOptions::YesNo;
  int MAlternatives = 0;
  bool ReadTotalN = false;
  bool UseFixedN = false;
  int FixedN = 0;
  bool UseLog = false;
  bool WriteAllDVs = false;
  bool WritePcts = false;
  int NGroups = 0;
  int NCasesPerS = 0;
  int NDVsToWrite = 0;
  int NPctsToWrite = 0;
  int MomentsWanted = 0;
  std::string InFileName;
  std::string CtrlFileName;
  std::string OutFileRoot;
  std::string GoToTarg;
  Real LoPct = 0;
  Real HiPct = 0;
  Real StepPct = 0;
  std::array<bool, NMeasures + 1> WriteThisDV{};  // index 1..16

  // Run-wide numerical settings of the library that the control file can
  // change; they are handed to the distributions and the search when the
  // parametric sets are built.
  Real IntegralPrecision = 0;
  Real InversePrecisionP = 0;
  Real InversePrecisionX = 0;
  Real GlobalMinStepSize = 0;

  // Our own additions to the run. CsvInput reads the data file as a table
  // whatever its name (a name ending in ".csv" does so anyway); WantResults
  // writes the results table <root>.csv; ConfidenceLevel (in percent) is the
  // level of its bootstrap percentile intervals.
  bool CsvInput = false;
  bool WantResults = false;
  Real ConfidenceLevel = 95;
  // INTERVALS: the kind of interval of the results table and the HTML report.
  IntervalMethod Intervals = IntervalMethod::Percentile;
  // BOOTSTRAP PARAMETRIC n: the bootstrap draws its samples from the fitted
  // response probabilities of parametric set n instead of the observed
  // proportions (0: the observed proportions).
  int ParametricBootSet = 0;
  // WantHtml writes the HTML report <root>.html.
  bool WantHtml = false;
  // The figures' x axis: PLOTXLOG, PLOTXLINEAR, or chosen per case (a log
  // axis for positive levels spaced by ratios, and with USELOG).
  PlotAxis PlotX = PlotAxis::Chosen;
  // PLOTXLABEL, PLOTYLABEL: the figures' axis labels (empty: named from the
  // task and the data).
  std::string PlotXLabel;
  std::string PlotYLabel;
  // WRITESVG: each case's figure also as a standalone SVG file beside the
  // page (which it implies).
  bool WantSvg = false;
  // Worker processes for the bootstrap's analyses (WORKERS; the machine's
  // processors by default); 1 analyses every sample in the run itself. The
  // -w switch, when given, wins over the control file: the worker count
  // belongs to the machine a run is made on, not to its analysis.
  int Workers = 1;
  int CmdLineWorkers = 0;  // 0: no -w switch
  int WorkerCount() const { return CmdLineWorkers > 0 ? CmdLineWorkers : Workers; }

  // The control file was named by the user (-c), so failing to open it is
  // worth a warning; the default and the positional names stay silent.
  bool CtrlFileNamedByUser = false;
  // The control file was found and read (the report says which settings came
  // from where).
  bool CtrlFileFound = false;
  // The text report opens with the provenance of the run (NOPROVENANCE: off,
  // for readers that expect the report to begin with its first case).
  bool WantProvenance = true;
  // The control lines that matched no keyword and were passed over at the
  // user's word, each with its file and line (the provenance lists them).
  std::vector<std::string> IgnoredLines;

  // --force and --append: the same as a leading "!" or "+" on the output
  // root, without the shell's history expansion getting in the way.
  bool ForceOverwrite = false;
  bool AppendReports = false;

  // The psychometric function (LAPSERATE, GUESSRATE) and the levels at
  // which thresholds and slopes are wanted, on the scale of F (THRESHOLDS)
  // and of P (THRESHOLDSP). Without these keywords the fits use P = F in
  // yes/no and P = 1/m + (1 - 1/m) F in m-AFC, and nothing is reported
  // beyond the measures.
  RateSetting Lapse;
  RateSetting Guess;
  std::vector<Real> ThresholdLevelsF;
  std::vector<Real> ThresholdLevelsP;
  std::string ThresholdsPWhere;
  // Whether the rates are part of the model the user asked for.
  bool ModelsRates() const { return Lapse.Given || Guess.Given; }
  // The guess rate of the task and the GUESSRATE keyword: 1/m in m-AFC
  // unless fixed, 0 in yes/no unless fixed or fitted (the start of a fit).
  Real TaskGuessRate() const;
  // The largest guess and lapse rates the fits may take.
  Real HighestGuessRate() const;
  Real HighestLapseRate() const;

  // Sets every setting to its built-in default.
  void Defaults();

  // Reads the program's arguments as the command-line module holds them:
  // none, the switches -i -c -o -s, or a root name with an optional label.
  void ParmProc();

  // The -w switch of the switch form: the number of workers.
  void ReadWorkersSwitch();

  // Reads the control file CtrlFileName line by line through ExtractParm.
  void ReadCtrl();
  // The lines of an open control file, from the start label (GoToTarg) on.
  void ReadCtrlLines(TextLineReader& InFile);
  // Once the whole control file is read: refuses rates that leave P no
  // room (gamma + lambda must stay below 1), a fitted guess rate in an
  // m-AFC task and P levels that P never reaches; the message names the
  // control line.
  void CheckPsychModel() const;

  // Once the control file is read: drops a report extension that ends the
  // output root (res.out gives res.out, not res.out.out; likewise .mtb, .rpt
  // and the results table's .csv), refuses a root
  // that names no file, and turns --force and --append into the root's
  // overwrite prefix.
  void FinishOutputRoot();

  // Interprets one control line; may read further lines of InFile (label
  // search and the NPROBIT, WRITEDVS and WRITEPCTS blocks). Returns false
  // when the line asks to stop reading (END).
  bool ExtractParm(TextLineReader& InFile, const std::string& InS);

  // Derived from ExpansionFactor: fitted parameters are checked for plausibility.
  bool ParmChecking() const { return ExpansionFactor > 0; }
  // The data file is a table with a header row.
  bool ReadsCsv() const;
};

// Refuses (stops the run) a name longer than its field rather than cutting it
// into the name of some other file. What names the value in the message.
void RefuseLongName(const std::string& Name, std::size_t MaxLength, const std::string& What);

// Where Name does not exist but a file in the same folder does whose name
// differs only in letter case, that file's name; otherwise Name itself.
std::string NameIgnoringCase(const std::string& Name);

}  // namespace ogivex
