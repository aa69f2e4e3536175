#pragma once
// The report files of a run and the text report (.out): the case header, the
// data table and one result block per analysis set. The writers only read
// the results they are given.

#include <string>
#include <vector>

#include "app/analysis/analysis_sets.h"
#include "app/input/case_data.h"
#include "app/input/settings.h"
#include "units/user_io.h"

namespace ogivex {

// LineOut's empty cell.
inline constexpr int None = -1;

class ReportFiles {
 public:
  ReportFiles(const Settings& RunSettings, const AnalysisSets& Sets);

  // Opens the report files the settings ask for (asking before an existing
  // file is overwritten).
  void OpenReports();
  void CloseReports();

  // A line for every open report file (divisor messages land among the lines
  // of each).
  void WriteToAll(const std::string& Line);

  // The text report.
  // The case's labels (when it has any) follow its number.
  void WriteCaseHeader(int ICase, const std::string& Labels = "");
  void WriteDataTable(const CaseData& Case);
  void ReportOut(int ISet, const std::string& DistName);

  // The lines of the text report's result block of one set.
  std::vector<std::string> ResultBlockLines(int ISet, const std::string& DistName) const;
  // One line of two measure cells of set ISet; None gives an empty cell.
  std::string LineOut(int ISet, int LeftParm, int RightParm) const;

  // Two writers the case loop does not call. ParmsOut: the result block of
  // the given values and standard errors (always shown), headed
  // "**** Report of " + DistName. ParmTexOut: one table row for a
  // typesetting system with the location, dispersion, skewness and kurtosis
  // measures of Vals.
  void ParmsOut(UserIO::OutTextFile& F, const std::string& DistName, const MeasureVector& Vals,
                const MeasureVector& SEs) const;
  void ParmTexOut(UserIO::OutTextFile& F, const std::string& ShortName, const std::string& FullName,
                  const MeasureVector& Vals) const;
  std::vector<std::string> ParmsOutLines(const std::string& DistName, const MeasureVector& Vals,
                                         const MeasureVector& SEs) const;
  std::string ParmTexLine(const std::string& ShortName, const std::string& FullName,
                          const MeasureVector& Vals) const;

  UserIO::OutTextFile OutFile;

 private:
  std::string Cell(int ISet, int P) const;
  // A cell of measure P of Vals; without SEs its standard error is blank.
  std::string MeasureCell(const MeasureVector& Vals, const MeasureVector* SEs, int P) const;
  std::vector<std::string> BlockLines(const std::string& Header, const MeasureVector& Vals,
                                      const MeasureVector* SEs) const;
  std::string Separator() const;
  // The block of the psychometric function after the measures: which rates
  // the set used or fitted, then the rates and the thresholds and slopes.
  std::vector<std::string> ModelLines(int ISet, const MeasureVector& Vals,
                                      const MeasureVector* SEs) const;
  std::string RatesText(int ISet) const;

  const Settings& Set;
  const AnalysisSets& Sets;
};

}  // namespace ogivex
