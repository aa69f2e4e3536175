#pragma once
// The flags of a case: what a reader must know before trusting its numbers,
// shown beside them in the text report, the results table and the HTML page.
// A case is flagged when it was not fitted (pathological), when its bootstrap
// discarded samples or gave up, when its proportions never leave chance (a
// flat observer still gets estimates with narrow intervals), and per set
// when the fit is poor (Pr(Chi-square) below 0.05) or the median lies outside
// the tested levels (an estimate the data do not bracket).

#include <string>
#include <vector>

#include "app/analysis/analysis_sets.h"
#include "app/input/case_data.h"
#include "app/analysis/sample_record.h"
#include "app/input/settings.h"
#include "dists/families/chi_square.h"

namespace ogivex {

// The level below which a probability flags a poor fit or a departure from
// chance.
inline constexpr Real FlagSignificance = 0.05L;

// The lowest and the highest tested level of a case (its end points aside).
Interval TestedRange(const CaseData& Case);

struct SetFlags {
  bool PoorFit = false;
  bool OutsideLevels = false;
};

struct CaseFlags {
  bool Pathological = false;
  long long Discarded = 0;
  bool GaveUp = false;
  // The Pearson chi-square test that every level shares one proportion
  // (the guess rate 1/m of an m-alternative task; the pooled proportion of a
  // yes/no task) does not reject it at FlagSignificance.
  bool AtChance = false;
  Real ChanceProbability = 1;  // the test's Pr(Chi-square)
  std::vector<SetFlags> Sets;  // index 1..TotalNSets
};

class CaseFlagger {
 public:
  CaseFlagger(const Settings& RunSettings, const CaseData& Case, const AnalysisSets& Sets);

  // Once the case's proportions are known, before the bootstrap draws its
  // samples: the chance test of the observed counts.
  void TakeCaseData();
  // Once the case's results and their bootstrap are known: the set flags.
  void TakeResults(long long Discarded, bool GaveUp);

  const CaseFlags& Flags() const { return Current; }
  // The flags of set ISet as the results table's flags field: the case's
  // own flags and the set's, as words joined by ";", empty when none.
  std::string TableField(int ISet) const;
  // The warning lines of the case for the text report and the screen, one
  // per flag (none when nothing is flagged); a set is named by its number
  // and its text in the control file.
  std::vector<std::string> ReportLines(int ICase) const;
  // The flags of the case in a few words for the page, "; " between them.
  std::string PageText() const;

 private:
  bool IsKnown(Real V) const;

  const Settings& Set;
  const CaseData& Case;
  const AnalysisSets& Sets;
  VCatalogue::ChiSquareRV ChiSq;
  CaseFlags Current;
};

}  // namespace ogivex
