#pragma once
// The report files of a run and the text report (.out): the case header, the
// data table and one result block per analysis set. The writers only read
// the results they are given.

#include <string>
#include <vector>

#include "app/analysis_sets.h"
#include "app/case_data.h"
#include "app/settings.h"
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
  void WriteCaseHeader(int ICase);
  void WriteDataTable(const CaseData& Case);
  void ReportOut(int ISet, const std::string& DistName);

  // The lines of the text report's result block of one set.
  std::vector<std::string> ResultBlockLines(int ISet, const std::string& DistName) const;
  // One line of two measure cells of set ISet; None gives an empty cell.
  std::string LineOut(int ISet, int LeftParm, int RightParm) const;

  UserIO::OutTextFile OutFile;

 private:
  std::string Cell(int ISet, int P) const;
  std::string Separator() const;

  const Settings& Set;
  const AnalysisSets& Sets;
};

}  // namespace ogivex
