#pragma once
// The summary at the top of the HTML report: one row per case with its
// labels, each set's median (and the thresholds the control file asks for)
// with its interval, each fit's Pr(Chi-square) and the case's flags, the
// case's number linking to its section. It is a plain table of one value
// per cell, so that a selection of it pastes into a spreadsheet as columns.

#include <string>
#include <vector>

#include "app/analysis/analysis_sets.h"
#include "app/analysis/sample_record.h"
#include "app/input/settings.h"

namespace ogivex {

class HtmlSummary {
 public:
  HtmlSummary(const Settings& RunSettings, const AnalysisSets& Sets, const SampleRecord& Record);

  // The names of the label columns of a table data file (none: no label
  // columns).
  void SetLabelNames(const std::vector<std::string>& Names) { LabelNames = Names; }
  // After the case's results are known: its row, with the values of its
  // labels and its flags as the page words them.
  void AddCase(int ICase, const std::vector<std::string>& Labels, const std::string& Flags);
  // The table of the cases added so far (empty when none was).
  std::string Table() const;

 private:
  // The quantities of every set in the summary, in their column order.
  std::vector<std::string> Quantities() const;
  bool HasIntervals() const { return Set.NBootSamples > 0; }
  std::string Head() const;

  const Settings& Set;
  const AnalysisSets& Sets;
  const SampleRecord& Record;
  std::vector<std::string> LabelNames;
  std::vector<std::string> Rows;
};

}  // namespace ogivex
