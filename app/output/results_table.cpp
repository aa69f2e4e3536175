/*
 * Writes the results CSV. CheckBeforeRun runs before anything is written; it stops the run on a
 * table that is the data file, on a label named like a table column, or on an append target with
 * another header. Open writes the header unless the rows are appended to a file that has it
 * already, WriteCase writes one row per set and quantity from the SampleRecord, and Close ends the
 * file. A leading "!" or "+" of the output root only marks how the file is opened, so it is
 * stripped before paths are compared or read.
 */
#include "app/output/results_table.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "units/dat2str.h"
#include "units/number_format.h"
#include "units/string_h.h"

namespace ogivex {

namespace {

// Significant digits of the table's numbers: more than any report shows,
// few enough that binary noise stays out.
constexpr int TableDigits = 10;

bool SameFile(const std::string& A, const std::string& B) {
  namespace fs = std::filesystem;
  std::error_code Error;
  // Files that exist are compared through the filesystem; when that fails, e.g. because the table
  // does not exist yet, the normalised absolute paths are compared instead.
  if (fs::equivalent(A, B, Error)) return true;
  return fs::absolute(A, Error).lexically_normal() == fs::absolute(B, Error).lexically_normal();
}

// The first line of a file without its line end; empty for a file that is
// empty or cannot be read.
std::string FirstLine(const std::string& Name) {
  // Binary mode keeps a trailing CR, which is then removed, so a table with CRLF line ends still
  // matches the header.
  std::ifstream In(Name, std::ios::binary);
  std::string Line;
  std::getline(In, Line);
  if (!Line.empty() && Line.back() == '\r') Line.pop_back();
  return Line;
}

}  // namespace

bool OpenedWithContents(const UserIO::OutTextFile& File) {
  std::error_code Error;
  const std::uintmax_t Size = std::filesystem::file_size(File.Name(), Error);
  // A missing file, or one whose size cannot be read, counts as empty.
  return !Error && Size > 0;
}

std::string WithoutOverwriteMark(std::string Name) {
  // Only one leading mark is removed, e.g. "+run" gives "run".
  if (!Name.empty() && (Name[0] == '!' || Name[0] == '+')) Name.erase(0, 1);
  return Name;
}

ResultsTable::ResultsTable(const Settings& RunSettings, const AnalysisSets& SetsRef,
                           const SampleRecord& RecordRef)
    : Set(RunSettings), Sets(SetsRef), Record(RecordRef) {}

const std::vector<std::string>& ResultsTable::OwnColumns() {
  // This order is the order of the fields in every row WriteCase writes.
  static const std::vector<std::string> Columns = {
      "set_number", "set_control", "set",        "quantity", "estimate", "se",
      "lower",      "upper",       "confidence", "samples",  "interval", "flags"};
  return Columns;
}

std::string ResultsTable::FileName() const {
  return Set.OutFileRoot + ".csv";
}

void ResultsTable::CheckBeforeRun(const std::vector<std::string>& LabelNames) const {
  // Compared without the mark: the root "+data" gives "+data.csv", which is the file data.csv.
  if (SameFile(WithoutOverwriteMark(FileName()), Set.InFileName)) {
    UserIO::RunAbort("The results table " + WithoutOverwriteMark(FileName()) +
                     " would replace the data file; please give another output root (-o or "
                     "OUTFILE).");
  }
  for (const std::string& Label : LabelNames) {
    // Matching ignores case, so a label "Estimate" collides with "estimate"; "case" is checked too
    // because it heads every row.
    bool Taken = UStringH::CIEq(Label, "case");
    for (const std::string& Own : OwnColumns()) Taken = Taken || UStringH::CIEq(Label, Own);
    if (Taken) {
      UserIO::RunAbort(Set.InFileName + ", line 1: the results table has a column \"" + Label +
                       "\" of its own; please rename that label column of the data file.");
    }
  }
  // Only an appending run checks the existing table here, so a header mismatch stops the run
  // before any row is written.
  const bool Appends = !Set.OutFileRoot.empty() && Set.OutFileRoot[0] == '+';
  if (Appends) CheckAppendTo(WithoutOverwriteMark(FileName()), HeaderRow(LabelNames));
}

std::string ResultsTable::HeaderRow(const std::vector<std::string>& LabelNames) {
  std::string Header = "case";
  for (const std::string& Label : LabelNames) Header += "," + CsvField(Label);
  for (const std::string& Own : OwnColumns()) Header += "," + Own;
  return Header;
}

bool ResultsTable::CheckAppendTo(const std::string& Name, const std::string& Header) {
  const std::string Existing = FirstLine(Name);
  // An empty or unreadable file has no header to match, so the header still has to be written.
  if (Existing.empty()) return false;
  if (Existing != Header) {
    UserIO::RunAbort("The results table " + Name +
                     " has other columns than this run's, so rows cannot be appended to it (its "
                     "header: " +
                     Existing + "; this run's: " + Header +
                     "). Write the table under another output root, or let it be overwritten.");
  }
  return true;
}

void ResultsTable::Open(const std::vector<std::string>& LabelNames) {
  const std::string Header = HeaderRow(LabelNames);
  // Appended rows go under the table's one header: a second header row in
  // the middle would turn every column into text for R and pandas.
  UserIO::CarefulRewrite(File, FileName());
  // Open tells from the file itself whether CarefulRewrite appended: a file with contents and a
  // matching header gets no second header.
  if (OpenedWithContents(File) && CheckAppendTo(File.Name(), Header)) return;
  File.WriteLn(Header);
}

std::string ResultsTable::Number(const std::optional<Real>& Value) const {
  // An absent value becomes an empty field, the table's mark for an unknown value.
  return Value ? NumberFormat::Significant(*Value, TableDigits) : "";
}

void ResultsTable::WriteCase(int ICase, const std::vector<std::string>& Labels,
                             const CaseFlagger& Flags) {
  std::string Front = UDat2Str::IntToStr(ICase);
  for (const std::string& Label : Labels) Front += "," + CsvField(Label);
  // The confidence level and interval kind are the same on every row of the run.
  const std::string Level = NumberFormat::Significant(Set.ConfidenceLevel, TableDigits);
  const std::string Kind = IntervalKindName(Set);
  for (int ISet = 1; ISet <= Sets.TotalNSets; ++ISet) {
    const auto S = static_cast<std::size_t>(ISet);
    // Sets up to NProbit are fitted distributions; the others carry SpearmanKarberName in both
    // name columns.
    const bool Parametric = ISet <= Sets.NProbit;
    const std::string SetName =
        Parametric ? Sets.ProbitDistName[S] : std::string(SpearmanKarberName);
    // The set as the control file names it stays the same over the cases,
    // where the fitted name changes: rows group by it.
    const std::string SetFront = UDat2Str::IntToStr(ISet) + "," +
                                 CsvField(Parametric ? Set.ProbitDistName[S] : SetName) + "," +
                                 CsvField(SetName);
    const std::string FlagField = CsvField(Flags.TableField(ISet));
    for (const QuantityResult& Q : Record.Results(ISet)) {
      // A quantity without limits leaves both lower and upper empty.
      const std::optional<Real> Lower =
          Q.Limits ? std::optional<Real>(Q.Limits->Lower) : std::nullopt;
      const std::optional<Real> Upper =
          Q.Limits ? std::optional<Real>(Q.Limits->Upper) : std::nullopt;
      // A quantity with 0 samples still writes 0 in the samples column, but its interval kind is
      // left empty.
      File.WriteLn(Front + "," + SetFront + "," + CsvField(Q.Name) + "," + Number(Q.Estimate) +
                   "," + Number(Q.SE) + "," + Number(Lower) + "," + Number(Upper) + "," + Level +
                   "," + UDat2Str::IntToStr(Q.Samples) + "," + (Q.Samples > 0 ? Kind : "") + "," +
                   FlagField);
    }
  }
}

void ResultsTable::Close() {
  File.Close();
}

}  // namespace ogivex
