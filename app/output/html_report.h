#pragma once
// The HTML report <root>.html: one self-contained page (inline CSS and SVG,
// nothing loaded from elsewhere) that opens with the run's provenance and
// shows every case as a figure of its data and fitted functions beside a
// table of the numbers a user reports. The index of cases is written last
// but shown first (the page is a flex column), so the file is written case
// by case and what was written before a stop stays readable.

#include <string>
#include <vector>

#include "app/analysis/analysis_sets.h"
#include "app/input/case_data.h"
#include "app/analysis/parametric_fits.h"
#include "app/output/provenance.h"
#include "app/analysis/sample_record.h"
#include "app/input/settings.h"
#include "units/user_io.h"

namespace ogivex {

// The Wilson score interval of Successes in Trials at 95 %.
Interval WilsonInterval(int Successes, int Trials);

// About five round tick values (1, 2 or 5 times a power of ten apart)
// covering Lo..Hi.
std::vector<Real> NiceTicks(Real Lo, Real Hi);

// Text with &, <, > and " escaped for HTML and XML.
std::string HtmlEscaped(const std::string& Text);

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
  // After the bootstrap: the case's section; Flags is what its warning
  // marker says (empty: no marker).
  void WriteCase(int ICase, const std::string& Labels, const std::string& Flags);
  // The index of cases and the end of the page.
  void Close();
  // After an interrupted run has cut the page back to its finished cases:
  // the index of those cases, headed by Notice, and the end of the page.
  void CloseInterrupted(const std::string& Notice);

  std::string FileName() const { return Set.OutFileRoot + ".html"; }
  // Before anything is written: refuses to append to an existing page (an
  // output root beginning with "+", or --append).
  void CheckBeforeRun() const;
  // The names of the level and count columns of a table data file, which
  // then name the figure's axes (empty: the generic names).
  void SetAxisNames(const std::string& LevelName, const std::string& CountName);
  // The figure of the current case (an SVG element).
  std::string Figure() const;

  UserIO::OutTextFile File;

 private:
  struct Curve {
    std::string Name;
    std::string Colour;
    std::string Points;  // SVG polyline points
    bool Dashed = false;
  };
  Real PixelX(Real X) const;
  Real PixelY(Real P) const;
  Real ResponseScale(Real P) const;
  // P(x) of set ISet at F(x) = F, with the set's fitted or fixed rates.
  Real ModelP(int ISet, Real F) const;
  std::string SetName(int ISet) const;
  std::string XAxis() const;
  std::string YAxis() const;
  std::string Observations() const;
  std::string Thresholds() const;
  // The thresholds at the levels the control file asks for (none without).
  std::string LevelThresholds() const;
  bool IsModelQuantity(const std::string& Name) const;
  std::string Legend() const;
  int MostTrials() const;  // the most trials at one level of the case
  std::string NumbersTable() const;
  std::string Provenance(const RunFacts& Facts) const;
  void WriteEnd(const std::string& Notice);

  const Settings& Set;
  const CaseData& Case;
  const AnalysisSets& Sets;
  ParametricFits& Fits;
  const SampleRecord& Record;
  std::string LevelAxisName;
  std::string CountAxisName;
  int FigureNumber = 0;  // names the figure's clip path, unique in the page
  Real X0 = 0;
  Real X1 = 1;
  std::vector<Curve> Curves;
  std::vector<std::string> IndexEntries;
};

}  // namespace ogivex
