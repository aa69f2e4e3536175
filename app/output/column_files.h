#pragma once
// The column files of a run, for statistics packages: the .mtb file (column
// names, then one row of numbers per case) and the .rpt file (one row per
// case in blocks of cases of one subject), and the per-case curve files with
// the observed and working proportions at every tested level. Lines that are
// not data begin with "* ", the files' comment marker.

#include <string>
#include <vector>

#include "app/analysis/analysis_sets.h"
#include "app/input/case_data.h"
#include "app/input/settings.h"
#include "units/user_io.h"

namespace ogivex {

// Longest set name in column names.
inline constexpr std::size_t MaxSetNameLen = 6;

// Tidies a formatted number: leading blanks and trailing zeros after the
// point go, a point left at the end goes, and "-" becomes "0".
std::string Shorten(std::string S);

class ColumnFiles {
 public:
  ColumnFiles(const Settings& RunSettings, const AnalysisSets& Sets, const CaseData& Case);

  // Open the file (asking before an existing one is overwritten) and write
  // its header. MtbStart must run before any case is fitted: the column
  // names use the distribution texts of the control file.
  void MtbStart();
  void RptStart();
  void Close();

  // Append set ISet's columns to the case's row; the last set ends the row.
  void ReportMtb(int ISet);
  void ReportRpt(int ISet);
  // "* S " and the block number, before the first case of a block.
  void WriteBlockLine(int SNo);
  // A divisor message of the Spearman-Kaerber analysis, as a comment line in
  // every open column file.
  void WriteDivisorMessage(const std::string& Line);

  // Keeps the case's levels and proportions for its curve file; called
  // before the bootstrap overwrites the working proportions.
  void TakeCurveCopy();
  // Writes the next curve file (S<block>C<case>.col) from the copy.
  void ReportCurves();
  // Name of the curve file number N (from 1).
  std::string CurveFileName(int N) const;

  // Column names of the .mtb header, in the order of a row's columns.
  std::vector<std::string> ColumnNames() const;
  int NColumnsPerRow() const;

  UserIO::OutTextFile MtbFile;
  UserIO::OutTextFile RptFile;
  int NCurvesOut = 0;

 private:
  struct RowState {
    bool HasValue = false;
  };
  bool Selected(int P) const;
  std::string Number(Real Value, int DP) const;
  void ReportRow(UserIO::OutTextFile& File, RowState& Row, int ISet);
  std::string HeaderLine() const;

  const Settings& Set;
  const AnalysisSets& Sets;
  const CaseData& Case;
  RowState MtbRow;
  RowState RptRow;
  std::vector<Real> CurveStim;
  std::vector<Real> CurveRaw;
  std::vector<Real> CurveWorking;
};

}  // namespace ogivex
