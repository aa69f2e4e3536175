#pragma once
// The HTML report <root>.html: one self-contained page (inline CSS and SVG,
// nothing loaded from elsewhere) that opens with the run's provenance and
// shows every case as a figure of its data and fitted functions beside a
// table of the numbers a user reports. The summary of all cases is written
// last but shown first (the page is a flex column), so the file is written
// case by case and what was written before a stop stays readable.

#include <string>
#include <vector>

#include "app/analysis/sample_record.h"
#include "app/input/settings.h"
#include "app/output/html_figure.h"
#include "app/output/html_summary.h"
#include "app/output/provenance.h"
#include "units/user_io.h"

namespace ogivex {

class HtmlReport {
 public:
  HtmlReport(const Settings& RunSettings, const CaseData& Case, const AnalysisSets& Sets,
             ParametricFits& Fits, const SampleRecord& Record);

  // Opens the page (asking before an existing file is overwritten) and
  // writes its head and the provenance of the run.
  void Open(const RunFacts& Facts);
  // After the case's fits and Spearman-Kaerber analysis, before the
  // bootstrap changes them: the curves of the case's figure.
  void TakeCaseCurves();
  // After the bootstrap: the case's section, with the values of its labels;
  // Flags is what its warning marker says (empty: no marker).
  void WriteCase(int ICase, const std::vector<std::string>& Labels, const std::string& Flags);
  // The summary of the cases and the end of the page.
  void Close();
  // After an interrupted run has cut the page back to its finished cases:
  // the summary of those cases, headed by Notice, and the end of the page.
  void CloseInterrupted(const std::string& Notice);

  std::string FileName() const { return Set.OutFileRoot + ".html"; }
  // Before anything is written: refuses to append to an existing page (an
  // output root beginning with "+", or --append).
  void CheckBeforeRun() const;
  // The names of the level and count columns of a table data file, which
  // then name the figure's axes (empty: the generic names).
  void SetAxisNames(const std::string& LevelName, const std::string& CountName);
  // The figure files written (WRITESVG) as the run's last screen names
  // them: none, the one, or how many and the first and the last.
  std::string FigureFilesText() const;
  // The names of the label columns of a table data file (none without).
  void SetLabelNames(const std::vector<std::string>& Names);

  UserIO::OutTextFile File;

 private:
  bool IsModelQuantity(const std::string& Name) const;
  std::string NumbersTable() const;
  std::string Provenance(const RunFacts& Facts) const;
  void WriteEnd(const std::string& Notice);
  // Case ICase's figure as a file of its own beside the page.
  void WriteFigureFile(int ICase, const std::string& Title, const std::string& Labels);

  const Settings& Set;
  const AnalysisSets& Sets;
  const SampleRecord& Record;
  HtmlFigure CaseFigure;
  int FigureFileCount = 0;
  std::string FirstFigureFile;
  std::string LastFigureFile;
  std::vector<std::string> LabelNames;
  HtmlSummary Summary;
};

}  // namespace ogivex
