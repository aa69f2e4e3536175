#pragma once
// The results table <root>.csv: one plain CSV file with one header row and
// one row per case, set and quantity, for R, pandas and spreadsheets. Its
// columns: the case number, the case's labels, the set's number and its
// distribution as the control file names it, the set as fitted, the
// quantity, its estimate, bootstrap standard error, the limits of its
// bootstrap interval, the interval's confidence level, the number of
// samples the interval rests on, the kind of interval ("percentile", "BCa",
// "parametric percentile" or "parametric BCa"; empty where there are no
// samples) and the case's and set's flags (words joined by ";"). An unknown
// value is an empty field.

#include <string>
#include <vector>

#include "app/analysis/analysis_sets.h"
#include "app/output/case_flags.h"
#include "app/input/csv_input.h"
#include "app/analysis/sample_record.h"
#include "app/input/settings.h"
#include "units/user_io.h"

namespace ogivex {

// An output root without the leading "!" or "+" that only says how to open
// its files.
std::string WithoutOverwriteMark(std::string Name);

// Whether a report file just opened holds something already: it was opened
// to be appended to (a file opened to be written anew is empty).
bool OpenedWithContents(const UserIO::OutTextFile& File);

class ResultsTable {
 public:
  ResultsTable(const Settings& RunSettings, const AnalysisSets& Sets, const SampleRecord& Record);

  // Before anything is written: refuses a table that would replace the
  // data file, label columns whose names the table uses itself, and rows
  // to be appended (an output root beginning with "+") to a table with
  // other columns.
  void CheckBeforeRun(const std::vector<std::string>& LabelNames) const;
  // Opens the table (asking before an existing file is overwritten) and
  // writes its header row, unless the rows are appended to a table that has
  // it already.
  void Open(const std::vector<std::string>& LabelNames);
  // The rows of one case; Labels as many as the header's label columns.
  void WriteCase(int ICase, const std::vector<std::string>& Labels, const CaseFlagger& Flags);
  void Close();

  std::string FileName() const;
  // The table's own columns after the labels.
  static const std::vector<std::string>& OwnColumns();

  UserIO::OutTextFile File;

 private:
  std::string Number(const std::optional<Real>& Value) const;
  static std::string HeaderRow(const std::vector<std::string>& LabelNames);
  // For rows to be appended to the table Name: false when it is empty (the
  // header is still to be written), true when its header is Header; stops
  // the run when the header differs.
  static bool CheckAppendTo(const std::string& Name, const std::string& Header);

  const Settings& Set;
  const AnalysisSets& Sets;
  const SampleRecord& Record;
};

}  // namespace ogivex
