#pragma once
// A data file in the form of a table, as spreadsheets and lab scripts write
// it: a header row naming the columns, then one row per tested level. The
// columns level, trials (or greater) and less are the counts of the
// three-line format, lower and upper the optional end points; every other
// column is a label. Consecutive rows with the same labels form one case.
//
// The whole file is read and checked before the run writes anything, so a
// fault in its last row costs no output file; every message names the file,
// the line and the column.

#include <cstddef>
#include <string>
#include <vector>

#include "app/input/settings.h"
#include "app/input/text_lines.h"
#include "units/floats.h"

namespace ogivex {

// One case of the table, ready for the case data.
struct CsvCase {
  std::vector<std::string> Labels;  // one per label column
  std::vector<Real> StimValue;      // lower end point, the tested levels, upper end point
  std::vector<int> NLess;           // per tested level
  std::vector<int> NTrials;
  std::string Where;  // file and line of the case's first row
};

// A data file is read as a table when its name ends in ".csv" (any case).
bool IsCsvFileName(const std::string& Name);

class CsvDataFile {
 public:
  explicit CsvDataFile(const Settings& RunSettings);

  // Reads and checks every row; stops the run (exit 1) at the first fault.
  void Read(TextLineReader& InFile);

  const std::vector<std::string>& LabelNames() const { return Labels; }
  // The level and less columns' names as the header spells them: the
  // page's figure names its axes with them.
  const std::string& LevelName() const { return Level; }
  const std::string& LessName() const { return Less; }
  const std::vector<CsvCase>& Cases() const { return AllCases; }

  bool AtEnd() const { return Next >= AllCases.size(); }
  // The case that NextCase will return; only when not AtEnd.
  const CsvCase& Peek() const { return AllCases[Next]; }
  const CsvCase& NextCase() { return AllCases[Next++]; }

 private:
  const Settings& Set;
  std::vector<std::string> Labels;
  std::string Level;
  std::string Less;
  std::vector<CsvCase> AllCases;
  std::size_t Next = 0;
};

// Text as one CSV field: quoted (with inner quotes doubled) when it holds a
// comma, a quote or a blank at either end; as it is otherwise.
std::string CsvField(const std::string& Text);

// "name=value, name=value" for a case header, values quoted as CSV fields;
// empty without labels.
std::string LabelText(const std::vector<std::string>& Names,
                      const std::vector<std::string>& Values);

}  // namespace ogivex
