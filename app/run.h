#pragma once
// One analysis run: start-up (banner, settings, initialization, files), the
// case loop over the data file, and shut-down (files closed, end screen).

#include <string>

#include "app/analysis/analysis_sets.h"
#include "app/analysis/bootstrap.h"
#include "app/input/case_data.h"
#include "app/output/case_flags.h"
#include "app/output/column_files.h"
#include "app/input/csv_input.h"
#include "app/output/finished_cases.h"
#include "app/output/html_report.h"
#include "app/analysis/parametric_fits.h"
#include "app/output/provenance.h"
#include "app/output/report_files.h"
#include "app/output/results_table.h"
#include "app/analysis/sample_record.h"
#include "app/input/settings.h"
#include "app/input/text_lines.h"

namespace ogivex {

inline constexpr const char* ProgName = "ogivex";
// Below this many bootstrap samples percentile intervals are announced as rough.
inline constexpr int MinSamplesForIntervals = 1000;

// I mod J, but J where the remainder is 0, so the result runs 1..J.
int JMod(int I, int J);

class AnalysisRun {
 public:
  AnalysisRun();
  AnalysisRun(const AnalysisRun&) = delete;
  AnalysisRun& operator=(const AnalysisRun&) = delete;

  // The whole run. Returns when every case is done; stops throw ProgramExit.
  void Execute();

  void MyBanner(const std::string& Name);
  void FinalScreen(const std::string& Name);
  // Settings from their three sources: defaults, command line, control file.
  void ReadSettings();
  void Initialize();
  // The data file is opened before any output file (seed or report), so a
  // mistyped data name costs no earlier results.
  void OpenDataFile();
  void CaseLoop();
  void ProcessCase();
  void Report(int ISet, const std::string& DistName);
  void ShutDown();

  Settings Set;
  CaseData Case;
  AnalysisSets Sets;
  ReportFiles Reports;
  ParametricFits Fits;
  ColumnFiles Columns;
  Bootstrapper Boot;
  // Optional components: the table form of the data file, the record of the
  // bootstrap samples and the results table.
  CsvDataFile Csv;
  SampleRecord Samples;
  ResultsTable Table;
  HtmlReport Html;
  CaseFlagger Flags;
  TextLineReader InFile;
  RunFacts Facts;
  FinishedCases Finished;
  int ICase = 0;

 private:
  bool ShowsProgress() const;
  bool WantsSampleRecord() const { return Set.WantResults || Set.WantHtml; }
  bool AtEndOfData() const;
  void WarnAboutFewSamples() const;
  // Reads the current case from the data file in its form; returns its labels.
  std::vector<std::string> ReadCase();
  void OpenReportFiles();
  // From the first case on, SIGINT and SIGTERM end the run between steps
  // through StopInterrupted.
  void CatchInterrupts();
  // Abandons the case in progress: the report files are cut back to the
  // finished cases, a message names the last of them, and the run ends with
  // the signal's exit code.
  [[noreturn]] void StopInterrupted(int Signal);
  // The files this run wrote, for the end screen.
  std::vector<std::string> FilesWritten() const;
  void FitParametricSets();
  // With USELOG, after the case's fits: a warning for every set whose
  // fitted distribution lives above a bound that the case's log levels go
  // below (a Weibull with its origin held at 0 fitted to the logarithms of
  // contrasts under 1).
  void WarnAboutLogLevelsBelowBounds();
  // After a case's result blocks: its flags in the text report and on the
  // screen.
  void ReportFlags();
  // The divisor messages of the Spearman-Kaerber analysis go to every open report file.
  void DivisorMessage(const std::string& Line);
};

}  // namespace ogivex
