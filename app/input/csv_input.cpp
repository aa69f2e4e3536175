/*
 * Reads a delimited table of stimulus levels and response counts into CsvCase records, and stops
 * the run with a message naming the line and cell at the first problem. CsvDataFile::Read clears
 * its outputs and passes them by reference to a TableReader. Its ReadAll takes the first non-blank
 * line as the header, which fixes the separator and the column of each role, and every later line
 * as a row. Consecutive rows with equal label cells form one case. A change of labels finishes the
 * open case, which gains an end point below and above its levels and is appended to the output.
 * CsvField and LabelText quote cell text for messages.
 */
#include "app/input/csv_input.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "app/input/case_data.h"
#include "units/dat2str.h"
#include "units/string_h.h"
#include "units/user_io.h"

namespace ogivex {

namespace {

constexpr const char* ByteOrderMark = "\xEF\xBB\xBF";

// Quoted records whether the cell was written in quotes, so ReadRow can tell a quoted empty cell
// ("") from an absent one.
struct Field {
  std::string Text;
  bool Quoted = false;
};

bool IsBlank(char C) {
  return C == ' ' || C == '\t';
}

// Strips spaces from both ends, and tabs too unless tab is the separator; ReadAll passes '\0' so
// that there a tab always counts as blank.
std::string Trimmed(const std::string& S, char Separator) {
  // A tab that separates fields is not a blank around one.
  auto Space = [Separator](char C) { return C == ' ' || (C == '\t' && Separator != '\t'); };
  std::size_t First = 0;
  std::size_t Last = S.size();
  while (First < Last && Space(S[First])) ++First;
  while (Last > First && Space(S[Last - 1])) --Last;
  return S.substr(First, Last - First);
}

// Counts a character outside quoted text.
std::size_t CountUnquoted(const std::string& Line, char C) {
  std::size_t N = 0;
  bool InQuotes = false;
  // Each quote flips the state, so a doubled quote inside quoted text flips it twice and leaves it
  // unchanged.
  for (char Ch : Line) {
    if (Ch == '"') InQuotes = !InQuotes;
    if (!InQuotes && Ch == C) ++N;
  }
  return N;
}

// The separator is the one of comma, semicolon and tab that the header uses
// most; a header of one column has none, and the comma serves.
char DetectSeparator(const std::string& Header) {
  char Best = ',';
  std::size_t Most = CountUnquoted(Header, ',');
  // A tie keeps the earlier candidate, comma before semicolon before tab; for "a;b,c;d" the
  // semicolon wins, 2 to 1.
  for (char C : {';', '\t'}) {
    const std::size_t N = CountUnquoted(Header, C);
    if (N > Most) {
      Best = C;
      Most = N;
    }
  }
  return Best;
}

std::string Quoted(const std::string& S) {
  return "\"" + S + "\"";
}

std::string Num(std::size_t N) {
  return UDat2Str::IntToStr(static_cast<int32_t>(N));
}

// The order of Role must match RoleNames, since ReadHeader turns a position in RoleNames into a
// Role index into RoleColumn; NRoles is the length of both.
enum Role { LevelColumn, LessColumn, TrialsColumn, GreaterColumn, LowerColumn, UpperColumn };
constexpr const char* RoleNames[] = {"level", "less", "trials", "greater", "lower", "upper"};
constexpr int NRoles = 6;

// One row of a case, as read.
struct Row {
  // Line is the file line of the row, quoted by later messages about it.
  int Line = 0;
  Real Level = 0;
  int Less = 0;
  int Trials = 0;
};

// An end point given in a row, with where it was given.
struct EndPoint {
  // Line is where the value was first given, named when a later row disagrees with it.
  Real Value = 0;
  int Line = 0;
};

// Holds header state (separator, names, role and label columns) for the whole file and per-case
// state (Current, Rows, Lower, Upper) that StartCase resets; results go straight into the vectors
// and strings given to the constructor, which must outlive the reader.
class TableReader {
 public:
  TableReader(const Settings& S, TextLineReader& In, std::vector<std::string>& LabelNames,
              std::string& LevelName, std::string& LessName, std::vector<CsvCase>& Cases)
      : Set(S), InFile(In), Labels(LabelNames), LevelHeading(LevelName), LessHeading(LessName), Out(Cases) {}

  void ReadAll() {
    std::string Line;
    bool HaveHeader = false;
    while (InFile.ReadLine(Line)) {
      if (InFile.LineNumber() == 1 && Line.rfind(ByteOrderMark, 0) == 0) Line.erase(0, 3);
      // Blank lines are skipped before and after the header alike, yet still count in LineNumber,
      // so messages give the true line.
      if (Trimmed(Line, '\0').empty()) continue;
      if (!HaveHeader) {
        ReadHeader(Line);
        HaveHeader = true;
        continue;
      }
      ReadRow(Line);
    }
    // The last case has no later label change to close it; an empty file or a header alone leaves
    // InCase false and adds no case.
    FinishCase();
  }

 private:
  [[noreturn]] void StopAtLine(int Line, const std::string& Message) const {
    UserIO::RunAbort(InFile.FileName() + ", line " + UDat2Str::IntToStr(Line) + ": " + Message);
  }

  // Column is zero-based and indexes Names; the message shows it one-based together with the
  // header's name.
  [[noreturn]] void StopAtCell(int Line, std::size_t Column, const std::string& Message) const {
    UserIO::RunAbort(InFile.FileName() + ", line " + UDat2Str::IntToStr(Line) + ", column " +
                     Num(Column + 1) + " (" + Names[Column] + "): " + Message);
  }

  // The fields of one line: quoted fields may hold separators and doubled
  // quotes; a field cannot reach over a line end.
  std::vector<Field> Split(const std::string& Line) const {
    std::vector<Field> Fields;
    std::size_t Pos = 0;
    const int LineNo = InFile.LineNumber();
    for (;;) {
      Field F;
      // Leading blanks are skipped only to look for an opening quote; an unquoted field is cut
      // from Pos and trimmed as a whole.
      std::size_t Start = Pos;
      while (Start < Line.size() && IsBlank(Line[Start]) && Line[Start] != Separator) ++Start;
      if (Start < Line.size() && Line[Start] == '"') {
        F.Quoted = true;
        std::size_t I = Start + 1;
        for (;;) {
          if (I >= Line.size()) {
            StopAtLine(LineNo, "field " + Num(Fields.size() + 1) +
                                   " opens a quote that the line does not close; a field "
                                   "cannot continue on the next line.");
          }
          if (Line[I] == '"') {
            // Two quotes in a row inside a quoted field stand for one quote, so "x""y" reads as
            // x"y.
            if (I + 1 < Line.size() && Line[I + 1] == '"') {
              F.Text += '"';
              I += 2;
              continue;
            }
            ++I;
            break;
          }
          F.Text += Line[I++];
        }
        while (I < Line.size() && IsBlank(Line[I]) && Line[I] != Separator) ++I;
        if (I < Line.size() && Line[I] != Separator) {
          StopAtLine(LineNo, "field " + Num(Fields.size() + 1) +
                                 " has text after its closing quote; a quote inside a quoted "
                                 "field is written twice (\"\").");
        }
        Pos = I;
      } else {
        const std::size_t End = Line.find(Separator, Pos);
        const std::size_t Stop = End == std::string::npos ? Line.size() : End;
        // Unquoted text keeps any quotes inside it as written.
        F.Text = Trimmed(Line.substr(Pos, Stop - Pos), Separator);
        Pos = Stop;
      }
      Fields.push_back(F);
      // For "a,b," the loop yields a, b and an empty third field: the final separator leaves Pos
      // at the line's size, and one more pass finds no text.
      if (Pos >= Line.size()) break;
      ++Pos;  // the separator
    }
    return Fields;
  }

  void ReadHeader(const std::string& Line) {
    // The separator must be known before Split runs, and stays fixed for every row.
    Separator = DetectSeparator(Line);
    const int LineNo = InFile.LineNumber();
    for (const Field& F : Split(Line)) Names.push_back(F.Text);
    // Seen maps each upper-cased name to its column, so "Level" and "LEVEL" count as the same name
    // and stop the run.
    std::map<std::string, std::size_t> Seen;
    for (std::size_t C = 0; C < Names.size(); ++C) {
      if (Names[C].empty()) {
        StopAtLine(LineNo, "column " + Num(C + 1) + " of the header has no name.");
      }
      const std::string Upper = UStringH::UpperCaseFunc(Names[C]);
      const auto [It, New] = Seen.emplace(Upper, C);
      if (!New) {
        StopAtLine(LineNo, "the header names column " + Num(It->second + 1) + " and column " +
                               Num(C + 1) + " alike (" + Quoted(Names[C]) +
                               "); every column needs a name of its own.");
      }
      // Role names match case-insensitively; every other column becomes a label column, kept in
      // header order in both LabelColumns and Labels.
      const auto* Found = std::find_if(std::begin(RoleNames), std::end(RoleNames),
                                       [&](const char* R) { return UStringH::CIEq(R, Upper); });
      if (Found != std::end(RoleNames)) {
        RoleColumn[Found - std::begin(RoleNames)] = C;
      } else {
        LabelColumns.push_back(C);
        Labels.push_back(Names[C]);
      }
    }
    CheckRoles(LineNo);
    // CheckRoles has already stopped the run unless both these optionals hold a column.
    LevelHeading = Names[*RoleColumn[LevelColumn]];
    LessHeading = Names[*RoleColumn[LessColumn]];
  }

  // Level and less are required; trials and greater exclude each other; without FIXEDN one of them
  // must exist, while with FIXEDN and neither, TrialsOf gives every row FixedN.
  void CheckRoles(int LineNo) const {
    auto Require = [&](Role R, const std::string& Why) {
      if (!RoleColumn[R]) {
        StopAtLine(LineNo, "the header has no column " + Quoted(RoleNames[R]) + " (" + Why +
                               "); the columns are " + ColumnList() + ".");
      }
    };
    Require(LevelColumn, "the stimulus level of each row");
    Require(LessColumn, "the number of less responses");
    if (RoleColumn[TrialsColumn] && RoleColumn[GreaterColumn]) {
      StopAtLine(LineNo,
                 "the header has both a \"trials\" and a \"greater\" column; give one of them.");
    }
    if (!Set.UseFixedN && !RoleColumn[TrialsColumn] && !RoleColumn[GreaterColumn]) {
      Require(TrialsColumn, "the number of trials; or a column \"greater\", or FIXEDN");
    }
  }

  std::string ColumnList() const {
    std::string List;
    for (const std::string& N : Names) List += (List.empty() ? "" : ", ") + Quoted(N);
    return List;
  }

  Real RealCell(const std::vector<Field>& Fields, std::size_t C, int LineNo) const {
    const std::string& Text = Fields[C].Text;
    Real Value = 0;
    if (Text.empty()) StopAtCell(LineNo, C, "the field is empty; a number is needed.");
    // A failed parse and an infinite or NaN value both stop; a comma in the text, possible under a
    // semicolon separator or in quotes, adds the decimal-point hint.
    if (!UDat2Str::TryStrToReal(Text, Value) || !std::isfinite(Value)) {
      const bool DecimalComma = Text.find(',') != std::string::npos;
      StopAtCell(LineNo, C,
                 Quoted(Text) + " is not a number" +
                     (DecimalComma ? " (write decimals with a point, such as 0.5)." : "."));
    }
    return Value;
  }

  int CountCell(const std::vector<Field>& Fields, std::size_t C, int LineNo) const {
    const std::string& Text = Fields[C].Text;
    int32_t Count = 0;
    if (Text.empty()) StopAtCell(LineNo, C, "the field is empty; a count is needed.");
    if (!UDat2Str::TryStrToInt(Text, Count)) {
      StopAtCell(LineNo, C, Quoted(Text) + " is not a whole number.");
    }
    if (Count < 0) StopAtCell(LineNo, C, "the count " + Text + " is negative.");
    // Accepted counts run from 0 to MaxCount inclusive.
    if (Count > MaxCount) {
      StopAtCell(LineNo, C,
                 "the count " + Text + " is above the largest count allowed, " +
                     UDat2Str::IntToStr(MaxCount) + ".");
    }
    return Count;
  }

  // The trials of a row from whichever column gives them, checked against
  // the less count and FIXEDN.
  int TrialsOf(const std::vector<Field>& Fields, int Less, int LineNo) const {
    // With a greater column the trials are less plus greater, so less 3 and greater 7 give 10;
    // with neither column, Column falls back to the less column only so that a later stop has a
    // cell to name.
    std::optional<std::size_t> Column = RoleColumn[TrialsColumn];
    int Trials = 0;
    if (Column) {
      Trials = CountCell(Fields, *Column, LineNo);
      if (Less > Trials) {
        StopAtCell(LineNo, *RoleColumn[LessColumn],
                   "the less count " + UDat2Str::IntToStr(Less) +
                       " is above the number of trials " + UDat2Str::IntToStr(Trials) + ".");
      }
    } else if (RoleColumn[GreaterColumn]) {
      Column = RoleColumn[GreaterColumn];
      Trials = Less + CountCell(Fields, *Column, LineNo);
      if (Trials > MaxCount) {
        StopAtCell(LineNo, *Column,
                   "the number of trials (less + greater = " + UDat2Str::IntToStr(Trials) +
                       ") is above the largest count allowed, " + UDat2Str::IntToStr(MaxCount) +
                       ".");
      }
    } else {
      Column = RoleColumn[LessColumn];
      Trials = Set.FixedN;
    }
    // The FIXEDN test applies to trials read or derived, so a trials cell of 12 under FIXEDN 10
    // stops.
    if (Set.UseFixedN && Trials != Set.FixedN) {
      StopAtCell(LineNo, *Column,
                 "the row has " + UDat2Str::IntToStr(Trials) +
                     " trials, but FIXEDN gives every level " + UDat2Str::IntToStr(Set.FixedN) +
                     ".");
    }
    // Zero trials would make the proportion less over trials a division by zero.
    if (Trials == 0) {
      StopAtCell(LineNo, *Column, "the level has no trials, so its proportion cannot be computed.");
    }
    return Trials;
  }

  // An end point given in a row: the first row that gives it fixes it, later
  // rows may leave it empty or repeat it.
  void TakeEndPoint(const std::vector<Field>& Fields, Role R, int LineNo,
                    std::optional<EndPoint>& Point) const {
    // An absent column or empty cell leaves Point as it is; values compare after parsing, so 0.5
    // and 0.50 agree but 0.5 and 0.51 stop.
    if (!RoleColumn[R]) return;
    const std::size_t C = *RoleColumn[R];
    if (Fields[C].Text.empty()) return;
    const Real Value = RealCell(Fields, C, LineNo);
    if (!Point) {
      Point = EndPoint{Value, LineNo};
    } else if (Point->Value != Value) {
      StopAtCell(LineNo, C,
                 "the case's " + std::string(RoleNames[R]) + " end point was given as " +
                     Quoted(UDat2Str::RealToStr(Point->Value)) + " on line " +
                     UDat2Str::IntToStr(Point->Line) + "; a case has one " + RoleNames[R] +
                     " end point.");
    }
  }

  void ReadRow(const std::string& Line) {
    const int LineNo = InFile.LineNumber();
    const std::vector<Field> Fields = Split(Line);
    // Only unquoted empty fields count, so a row of ",," is skipped, while a row holding "" is
    // read and then stops on its empty number.
    const bool AllEmpty = std::all_of(Fields.begin(), Fields.end(),
                                      [](const Field& F) { return F.Text.empty() && !F.Quoted; });
    if (AllEmpty) return;  // a spreadsheet's empty row
    if (Fields.size() != Names.size()) {
      StopAtLine(LineNo, "the row has " + Num(Fields.size()) + " fields, but the header has " +
                             Num(Names.size()) + " columns (separator " + SeparatorName() + ").");
    }
    std::vector<std::string> RowLabels;
    for (std::size_t C : LabelColumns) RowLabels.push_back(Fields[C].Text);
    // The first row always starts a case; with no label columns RowLabels is always empty, so the
    // whole file forms one case. The case starts, possibly finishing the previous one, before this
    // row's cells are parsed.
    if (!InCase || RowLabels != Current.Labels) StartCase(RowLabels, LineNo);

    Row R;
    R.Line = LineNo;
    R.Level = RealCell(Fields, *RoleColumn[LevelColumn], LineNo);
    // Levels must rise strictly; a level equal to the one before also stops.
    if (!Rows.empty() && R.Level <= Rows.back().Level) {
      StopAtCell(LineNo, *RoleColumn[LevelColumn],
                 "the level " + Fields[*RoleColumn[LevelColumn]].Text +
                     " is not above the level of line " + UDat2Str::IntToStr(Rows.back().Line) +
                     "; within a case the levels must rise (rows of another case need other "
                     "labels).");
    }
    // With MAXNSTIMLEVELS 10, nine rows are accepted and the tenth stops, before its counts are
    // read.
    if (static_cast<int>(Rows.size()) + 1 > Set.MaxNStimLevels - 1) {
      StopAtLine(LineNo, "the case has more than " + UDat2Str::IntToStr(Set.MaxNStimLevels - 1) +
                             " levels, which with its two end points is more than fit "
                             "(MAXNSTIMLEVELS " +
                             UDat2Str::IntToStr(Set.MaxNStimLevels) +
                             "). Raise MAXNSTIMLEVELS in the control file.");
    }
    R.Less = CountCell(Fields, *RoleColumn[LessColumn], LineNo);
    R.Trials = TrialsOf(Fields, R.Less, LineNo);
    // End points are read after the counts, so a bad count is reported first.
    TakeEndPoint(Fields, LowerColumn, LineNo, Lower);
    TakeEndPoint(Fields, UpperColumn, LineNo, Upper);
    Rows.push_back(R);
  }

  std::string SeparatorName() const {
    if (Separator == ';') return "semicolon";
    if (Separator == '\t') return "tab";
    return "comma";
  }

  // The names of the label columns whose cells are blank in RowLabels ("",
  // when none is).
  std::string BlankLabelNames(const std::vector<std::string>& RowLabels) const {
    std::string Blank;
    for (std::size_t I = 0; I < RowLabels.size(); ++I) {
      // A label counts as blank when empty or made only of spaces and tabs, which quotes can keep.
      if (RowLabels[I].find_first_not_of(" \t") != std::string::npos) continue;
      Blank += (Blank.empty() ? "" : ", ") + Names[LabelColumns[I]];
    }
    return Blank;
  }

  void StartCase(const std::vector<std::string>& RowLabels, int LineNo) {
    // Merged spreadsheet cells export their value on the first row only: the
    // rows below get blank labels and fall into a case of their own, leaving
    // a case of one level above or seeming to come back to an earlier case.
    // Those stops name the blank labels, the cause.
    const std::string Blank = BlankLabelNames(RowLabels);
    // SingleLevelAbove foresees the single-level stop FinishCase would give the open case;
    // SeenBefore means these labels already began a case. Either stop is taken here only when some
    // label is blank, so the message can name the blank cells as the cause.
    const bool SingleLevelAbove = InCase && Rows.size() < 2 && (!Lower || !Upper);
    const bool SeenBefore = FirstLineOf.count(RowLabels) > 0;
    if (!Blank.empty() && (SingleLevelAbove || SeenBefore)) {
      StopAtLine(LineNo, "the label cells of this row (" + Blank +
                             ") are blank, so it does not belong to the case above; give every "
                             "row its case's labels (a spreadsheet exports merged cells on their "
                             "first row only: fill them down).");
    }
    // FinishCase runs before the FirstLineOf test, so the open case is checked and output first; a
    // label set seen before then stops as a case split by other rows.
    FinishCase();
    const auto [It, New] = FirstLineOf.emplace(RowLabels, LineNo);
    if (!New) {
      StopAtLine(LineNo, "the rows of the case " + LabelText(Labels, RowLabels) +
                             " began on line " + UDat2Str::IntToStr(It->second) +
                             " and continue here after other rows; keep the rows of one case "
                             "together.");
    }
    InCase = true;
    Current = CsvCase{};
    Current.Labels = RowLabels;
    // Where names the case's first row, quoted by CheckCommonLevels for the first case.
    Current.Where = InFile.FileName() + ", line " + UDat2Str::IntToStr(LineNo);
    Rows.clear();
    Lower.reset();
    Upper.reset();
  }

  // One level step beyond each extreme level; with USELOG the step is a
  // ratio, so that the end points are a step apart on the analysed scale.
  Real StepBeyond(Real Edge, Real Inner, int LineNo) const {
    // Linear steps: levels 1, 2, …, 4, 5 give lower 1+(1-2)=0 and upper 5+(5-4)=6. With USELOG,
    // levels 2, 4, 8 give lower 2*(2/4)=1 and upper 8*(8/4)=16.
    if (!Set.UseLog) return Edge + (Edge - Inner);
    // Both values must be positive under USELOG; the stop comes before the division and the ratio.
    if (Edge <= 0 || Inner <= 0) {
      StopAtCell(LineNo, *RoleColumn[LevelColumn],
                 "Cannot use log transform with negative stimulus value.");
    }
    return Edge * (Edge / Inner);
  }

  void FinishCase() {
    if (!InCase) return;
    InCase = false;
    const Row& First = Rows.front();
    const Row& Last = Rows.back();
    // This test must come before Rows[1] is read: a case of one row needs both lower and upper
    // given.
    if (Rows.size() < 2 && (!Lower || !Upper)) {
      StopAtLine(First.Line,
                 "the case has a single level; without the columns \"lower\" and \"upper\" "
                 "its end points cannot be placed a level step beyond it.");
    }
    // A given end point is used as it is; only a missing one is stepped from the two outermost
    // levels.
    const Real LowerValue =
        Lower ? Lower->Value : StepBeyond(First.Level, Rows[1].Level, First.Line);
    const Real UpperValue =
        Upper ? Upper->Value : StepBeyond(Last.Level, Rows[Rows.size() - 2].Level, Last.Line);
    // An end point equal to the first or last level is allowed.
    if (Lower && LowerValue > First.Level) {
      StopAtCell(Lower->Line, *RoleColumn[LowerColumn],
                 "the lower end point lies above the case's first level; Stimulus values must "
                 "be monotonic.");
    }
    if (Upper && UpperValue < Last.Level) {
      StopAtCell(Upper->Line, *RoleColumn[UpperColumn],
                 "the upper end point lies below the case's last level; Stimulus values must "
                 "be monotonic.");
    }
    // Only the lower point needs this test: lower ≤ first level < … < last level ≤ upper, so a
    // positive lower point makes every value positive, and a stepped upper point has already
    // passed StepBeyond's check.
    if (Set.UseLog && LowerValue <= 0) {
      const int LineNo = Lower ? Lower->Line : First.Line;
      StopAtCell(LineNo, Lower ? *RoleColumn[LowerColumn] : *RoleColumn[LevelColumn],
                 "Cannot use log transform with negative stimulus value.");
    }
    // StimValue holds the lower end point, one level per row, then the upper end point, so it has
    // two entries more than NLess and NTrials.
    Current.StimValue.push_back(LowerValue);
    for (const Row& R : Rows) {
      Current.StimValue.push_back(R.Level);
      Current.NLess.push_back(R.Less);
      Current.NTrials.push_back(R.Trials);
    }
    Current.StimValue.push_back(UpperValue);
    // The check runs before the push, so the first case has nothing to match and sets the levels
    // for the rest.
    CheckCommonLevels(First.Line);
    Out.push_back(Current);
  }

  void CheckCommonLevels(int LineNo) const {
    // The comparison is exact and covers the end points, so computed end points must come out
    // equal as well.
    if (!Set.CommonDS || Out.empty()) return;
    if (Current.StimValue != Out.front().StimValue) {
      StopAtLine(LineNo,
                 "with COMMONDS every case has the levels and end points of the first "
                 "case (" +
                     Out.front().Where + "), but the case " + LabelText(Labels, Current.Labels) +
                     " beginning here has others.");
    }
  }

  const Settings& Set;
  TextLineReader& InFile;
  std::vector<std::string>& Labels;
  std::string& LevelHeading;
  std::string& LessHeading;
  std::vector<CsvCase>& Out;

  char Separator = ',';
  std::vector<std::string> Names;
  // Indexed by Role; empty where the header lacks that column.
  std::optional<std::size_t> RoleColumn[NRoles];
  std::vector<std::size_t> LabelColumns;
  // Kept across cases for the whole file, mapping each label set to the line its case began on.
  std::map<std::vector<std::string>, int> FirstLineOf;

  bool InCase = false;
  CsvCase Current;
  std::vector<Row> Rows;
  std::optional<EndPoint> Lower;
  std::optional<EndPoint> Upper;
};

}  // namespace

std::string CsvField(const std::string& Text) {
  // Quotes are added only for a comma, quote, line break or a space at either end; a semicolon or
  // tab alone stays bare. Each quote is doubled, so He said "hi" becomes "He said ""hi""".
  const bool NeedsQuotes = Text.find_first_of(",\"\n\r") != std::string::npos ||
                           (!Text.empty() && (Text.front() == ' ' || Text.back() == ' '));
  if (!NeedsQuotes) return Text;
  std::string Out = "\"";
  for (char C : Text) {
    if (C == '"') Out += '"';
    Out += C;
  }
  return Out + "\"";
}

bool IsCsvFileName(const std::string& Name) {
  // Compares the last four characters case-insensitively: "data.CSV" passes, and so does ".csv"
  // itself.
  return Name.size() >= 4 && UStringH::CIEq(Name.substr(Name.size() - 4), ".csv");
}

std::string LabelText(const std::vector<std::string>& Names,
                      const std::vector<std::string>& Values) {
  std::string Text;
  // Pairs stop at the shorter vector; names {group, site} with values {A, x,y} give group=A,
  // site="x,y".
  for (std::size_t I = 0; I < Names.size() && I < Values.size(); ++I) {
    Text += (I == 0 ? "" : ", ") + Names[I] + "=" + CsvField(Values[I]);
  }
  return Text;
}

CsvDataFile::CsvDataFile(const Settings& RunSettings) : Set(RunSettings) {}

void CsvDataFile::Read(TextLineReader& InFile) {
  // The outputs are cleared first because TableReader only appends to them, so a second Read does
  // not mix in the earlier file's cases.
  Labels.clear();
  AllCases.clear();
  Next = 0;
  Level.clear();
  Less.clear();
  TableReader(Set, InFile, Labels, Level, Less, AllCases).ReadAll();
}

}  // namespace ogivex
