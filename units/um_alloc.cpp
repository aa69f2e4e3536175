/*
 * Implements UMAlloc's size-checked array families and the four containers built on them. Every
 * Alloc routine goes through Allocate, which checks N against the family's limit and fills N + 1
 * value-initialised slots so callers can index 1..N, and every Dealloc routine releases storage
 * through Release. The containers keep that 1-based layout: each must be Constructed before its
 * other calls, TDARealEqObj reads column files through ColumnReader, and MarkableStringList keeps
 * S and B in step position by position. Errors print to the console and stop the run by throwing
 * ogivex::ProgramExit.
 */
#include "units/um_alloc.h"

#include <algorithm>
#include <istream>
#include <numeric>
#include <ostream>
#include <sstream>
#include <utility>

#include "units/console.h"
#include "units/dat2str.h"
#include "units/number_format.h"
#include "units/program_exit.h"
#include "units/string_h.h"

namespace UMAlloc {

namespace {

// Strings stored in MarkableStringList are cut to this length, to match its Str80 element type.
constexpr std::size_t ListStringLength = 80;

template <class Vector>
bool Allocate(Vector& P, std::int32_t N, std::int32_t Limit, const char* Routine) {
  // Negative N is refused here, before the cast to size_t below would turn it into a huge size.
  if (N < 0) RunAbort(std::string(Routine) + " asked for a negative number of elements.");
  if (N > Limit) Overload(Routine);
  // assign replaces any earlier contents, so N = 3 gives four value-initialised elements, indices
  // 0..3.
  P.assign(static_cast<std::size_t>(N) + 1, typename Vector::value_type{});
  return true;
}

template <class Vector>
void Release(Vector& P) {
  // Swapping with a temporary also gives back the capacity, which clear() would keep.
  Vector().swap(P);
}

// Reads numbers from a column file, skipping empty lines and the lines that
// begin with "*".
class ColumnReader {
 public:
  explicit ColumnReader(std::istream& F) : F_(F) {}

  // The next line with data; false at the end of the file.
  bool NextLine() {
    std::string Line;
    while (std::getline(F_, Line)) {
      // Drops the carriage return left by CRLF line ends so it does not stick to the last word.
      if (!Line.empty() && Line.back() == '\r') Line.pop_back();
      const auto First = Line.find_first_not_of(" \t");
      // Skips lines that are blank or whose first non-blank character is '*'.
      if (First == std::string::npos || Line[First] == '*') continue;
      // clear() resets the fail and eof flags left by the previous line before str() loads the new
      // one.
      Words_.clear();
      Words_.str(Line);
      return true;
    }
    return false;
  }

  // The next number of the current line; false when the line has no more.
  bool NextInLine(double& Value, std::string& Word) {
    // operator>> splits on whitespace; false means the current line is used up, or that no line
    // has been loaded yet.
    if (!(Words_ >> Word)) return false;
    Real R = 0;
    if (!UDat2Str::TryStrToReal(Word, R))
      RunAbort("Could not read a number from \"" + Word + "\".");
    Value = static_cast<double>(R);
    return true;
  }

  // The next number, moving on to further lines as needed.
  bool Next(double& Value) {
    std::string Word;
    // A new reader starts with no line, so its first NextInLine fails and loads the first data
    // line; values then flow across line breaks.
    while (!NextInLine(Value, Word)) {
      if (!NextLine()) return false;
    }
    return true;
  }

 private:
  std::istream& F_;
  std::istringstream Words_;
};

void CheckWritten(const std::ostream& F) {
  // Checked once after all the writes, so a failure anywhere in the table is reported a single
  // time.
  if (!F) RunAbort("Could not write the table to its column file.");
}

}  // namespace

void RunAbort(const std::string& Mess) {
  Console::MessageLn("Halting with error-code 1, because:");
  Console::MessageLn(Mess);
  Console::Flush();
  // Throws instead of returning, so nothing after a call to RunAbort runs.
  throw ogivex::ProgramExit{1};
}

void Overload(const std::string& RoutineName) {
  Console::MessageLn("HALTING! -- Structure too big");
  Console::MessageLn(RoutineName);
  Console::Flush();
  throw ogivex::ProgramExit{1};
}

bool PtrArAlloc(PtrArPtr& P, std::int32_t N) {
  return Allocate(P, N, MaxArIndex, "PtrArAlloc");
}
// N is ignored, because the vector knows its own size.
void PtrArDealloc(PtrArPtr& P, std::int32_t /*N*/) {
  Release(P);
}
bool CharArAlloc(CharArPtr& P, std::int32_t N) {
  return Allocate(P, N, MaxArIndex, "CharArAlloc");
}
void CharArDealloc(CharArPtr& P, std::int32_t /*N*/) {
  Release(P);
}
bool ByteArAlloc(ByteArPtr& P, std::int32_t N) {
  return Allocate(P, N, MaxArIndex, "ByteArAlloc");
}
void ByteArDealloc(ByteArPtr& P, std::int32_t /*N*/) {
  Release(P);
}
bool BoolArAlloc(BoolArPtr& P, std::int32_t N) {
  return Allocate(P, N, MaxArIndex, "BoolArAlloc");
}
void BoolArDealloc(BoolArPtr& P, std::int32_t /*N*/) {
  Release(P);
}
bool Str10ArAlloc(Str10ArPtr& P, std::int32_t N) {
  return Allocate(P, N, MaxArIndex, "Str10ArAlloc");
}
void Str10ArDealloc(Str10ArPtr& P, std::int32_t /*N*/) {
  Release(P);
}
bool Str80ArAlloc(Str80ArPtr& P, std::int32_t N) {
  return Allocate(P, N, MaxArIndex, "Str80ArAlloc");
}
void Str80ArDealloc(Str80ArPtr& P, std::int32_t /*N*/) {
  Release(P);
}
bool Str255ArAlloc(Str255ArPtr& P, std::int32_t N) {
  return Allocate(P, N, MaxArIndex, "Str255ArAlloc");
}
void Str255ArDealloc(Str255ArPtr& P, std::int32_t /*N*/) {
  Release(P);
}

bool IntArAlloc(IntArPtr& P, std::int32_t N) {
  // Printed before Allocate reaches Overload for the same N, so the user sees both the requested
  // count and the limit.
  if (N > MaxIntArIndex) {
    Console::MessageLn("Requested " + UDat2Str::IntToStr(N) + " integers but max available is " +
                     UDat2Str::IntToStr(MaxIntArIndex));
  }
  return Allocate(P, N, MaxIntArIndex, "IntArAlloc");
}
void IntArDealloc(IntArPtr& P, std::int32_t /*N*/) {
  Release(P);
}
bool WrdArAlloc(WrdArPtr& P, std::int32_t N) {
  return Allocate(P, N, MaxArIndex, "WrdArAlloc");
}
void WrdArDealloc(WrdArPtr& P, std::int32_t /*N*/) {
  Release(P);
}
bool LongIntArAlloc(LongIntArPtr& P, std::int32_t N) {
  return Allocate(P, N, MaxArIndex, "LongIntArAlloc");
}
void LongIntArDealloc(LongIntArPtr& P, std::int32_t /*N*/) {
  Release(P);
}
bool SingleArAlloc(SingleArPtr& P, std::int32_t N) {
  return Allocate(P, N, MaxArIndex, "SingleArAlloc");
}
void SingleArDealloc(SingleArPtr& P, std::int32_t /*N*/) {
  Release(P);
}

bool RealArAlloc(RealArPtr& P, std::int32_t N) {
  // Same warning as in IntArAlloc, shown before Overload stops the run.
  if (N > MaxArIndex) {
    Console::MessageLn("Requested " + UDat2Str::IntToStr(N) + " but limit is " +
                     UDat2Str::IntToStr(MaxArIndex));
  }
  return Allocate(P, N, MaxArIndex, "RealArAlloc");
}
void RealArDealloc(RealArPtr& P, std::int32_t /*N*/) {
  Release(P);
}
bool DoubleArAlloc(DoubleArPtr& P, std::int32_t N) {
  return Allocate(P, N, MaxArIndex, "DoubleArAlloc");
}
void DoubleArDealloc(DoubleArPtr& P, std::int32_t /*N*/) {
  Release(P);
}
bool ExtendedArAlloc(ExtendedArPtr& P, std::int32_t N) {
  return Allocate(P, N, MaxArIndex, "ExtendedArAlloc");
}
void ExtendedArDealloc(ExtendedArPtr& P, std::int32_t /*N*/) {
  Release(P);
}

// ---- ODAIntObj and ODARealObj ----

bool ODAIntObj::Construct(std::int16_t NewNRows) {
  if (NewNRows < 0) RunAbort("Sought to create ODAIntObj with fewer than zero elements.");
  NRows = NewNRows;
  return IntArAlloc(X, NRows);
}

void ODAIntObj::Zero() {
  // Fills only 1..NRows and leaves X[0] as it is.
  std::fill(X.begin() + 1, X.begin() + NRows + 1, std::int16_t{0});
}

std::int16_t ODAIntObj::Max() const {
  if (NRows == 0) RunAbort("Sought max of 0-length ODAIntObj.");
  // Searches 1..NRows only, so X[0] never counts.
  return *std::max_element(X.begin() + 1, X.begin() + NRows + 1);
}

void ODAIntObj::Destruct() {
  IntArDealloc(X, NRows);
  // Setting NRows to 0 makes a later Max stop the program instead of reading freed storage.
  NRows = 0;
}

bool ODARealObj::Construct(std::int16_t NewNRows) {
  if (NewNRows < 0) RunAbort("Sought to create ODARealObj with fewer than zero elements.");
  NRows = NewNRows;
  return RealArAlloc(X, NRows);
}

void ODARealObj::Zero() {
  std::fill(X.begin() + 1, X.begin() + NRows + 1, 0.0);
}

double ODARealObj::Max() const {
  if (NRows == 0) RunAbort("Sought max of 0-length ODARealObj.");
  return *std::max_element(X.begin() + 1, X.begin() + NRows + 1);
}

void ODARealObj::Destruct() {
  RealArDealloc(X, NRows);
  NRows = 0;
}

// ---- TDARealEqObj ----

bool TDARealEqObj::Construct(std::int16_t NewNRows, std::int16_t NewNCols) {
  if (NewNRows < 0 || NewNCols < 0) {
    RunAbort("Sought to create TDARealEqObj with fewer than zero rows or columns.");
  }
  NRows = NewNRows;
  NCols = NewNCols;
  // One RealArPtr per row plus row 0, which stays empty; each real row then gets NCols + 1
  // doubles.
  X.assign(static_cast<std::size_t>(NRows) + 1, RealArPtr{});
  // RealArAlloc's result is not checked, because it either returns true or stops the run.
  for (int R = 1; R <= NRows; ++R) RealArAlloc(X[R], NCols);
  return true;
}

void TDARealEqObj::Zero() {
  // Unlike ODARealObj::Zero, this fills whole rows, column 0 included.
  for (int R = 1; R <= NRows; ++R) std::fill(X[R].begin(), X[R].end(), 0.0);
}

void TDARealEqObj::ReadOneCol(std::istream& F, std::int16_t Col) {
  // The column is checked before any input is read.
  if (Col < 1 || Col > NCols) {
    RunAbort("ReadOneCol was asked for column " + UDat2Str::IntToStr(Col) + " of a table with " +
             UDat2Str::IntToStr(NCols) + " columns.");
  }
  ColumnReader Reader(F);
  for (int R = 1; R <= NRows; ++R) {
    // Values are taken in order across lines, so the lines "1 2" and "3" fill rows 1..3 of a
    // three-row table.
    if (!Reader.Next(X[R][Col])) {
      RunAbort("ReadOneCol found only " + UDat2Str::IntToStr(R - 1) + " of " +
               UDat2Str::IntToStr(NRows) + " values.");
    }
  }
}

void TDARealEqObj::ReadFromRpt(std::istream& F) {
  ColumnReader Reader(F);
  for (int R = 1; R <= NRows; ++R) {
    // Each row begins on a new data line.
    if (!Reader.NextLine()) {
      RunAbort("ReadFromRpt found only " + UDat2Str::IntToStr(R - 1) + " of " +
               UDat2Str::IntToStr(NRows) + " rows.");
    }
    std::string Word;
    for (int C = 1; C <= NCols; ++C) {
      // Extra values after NCols on a line are ignored, because the next row loads a new line.
      if (!Reader.NextInLine(X[R][C], Word)) {
        RunAbort("ReadFromRpt found fewer than " + UDat2Str::IntToStr(NCols) + " values in row " +
                 UDat2Str::IntToStr(R) + ".");
      }
    }
  }
}

void TDARealEqObj::WriteToRpt(std::ostream& F) const {
  WriteRowsToRpt(F, 1, NRows);
}

void TDARealEqObj::WriteRowsToRpt(std::ostream& F, std::int16_t FirstRow,
                                  std::int16_t LastRow) const {
  // The row range is clipped to 1..NRows, and a FirstRow above LastRow writes nothing.
  const int First = std::max<int>(FirstRow, 1);
  const int Last = std::min<int>(LastRow, NRows);
  for (int R = First; R <= Last; ++R) {
    for (int C = 1; C <= NCols; ++C) {
      if (C > 1) F << ' ';
      F << NumberFormat::Scientific(X[R][C]);
    }
    F << '\n';
  }
  CheckWritten(F);
}

void TDARealEqObj::Destruct() {
  // Swapping the outer vector frees all rows at once.
  std::vector<RealArPtr>().swap(X);
  NRows = 0;
  NCols = 0;
}

// ---- MarkableStringList ----

bool MarkableStringList::Construct(std::int16_t NewMaxStrings, bool NewUsingMarks,
                                   bool NewStartBool) {
  if (NewMaxStrings < 0)
    RunAbort("Sought to create MarkableStringList with fewer than zero strings.");
  MaxStrings = NewMaxStrings;
  UsingMarks = NewUsingMarks;
  StartBool = NewStartBool;
  NStrings = 0;
  NSelected = 0;
  // Both arrays get MaxStrings + 1 slots; because of &&, BoolArAlloc runs only if Str80ArAlloc
  // returned true.
  return Str80ArAlloc(S, MaxStrings) && BoolArAlloc(B, MaxStrings);
}

void MarkableStringList::Destruct() {
  Str80ArDealloc(S, MaxStrings);
  BoolArDealloc(B, MaxStrings);
  NStrings = MaxStrings = NSelected = 0;
}

void MarkableStringList::AddString(const std::string& NewString) {
  // Capacity is checked before the count goes up, so index NStrings stays within S and B.
  if (NStrings >= MaxStrings) RunAbort("AddString tried to store too many strings in list.");
  ++NStrings;
  // Longer strings are shortened to ListStringLength without warning.
  S[NStrings] = UStringH::Cut(NewString, ListStringLength);
  B[NStrings] = StartBool;
}

std::string MarkableStringList::IthString(std::int16_t I) const {
  return I >= 1 && I <= NStrings ? S[I] : std::string();
}

std::string MarkableStringList::IthMarkedString(std::int16_t I) const {
  int Seen = 0;
  for (std::int16_t J = 1; J <= NStrings; ++J) {
    // Seen counts only marked entries, so I = 2 returns the second marked string; with UsingMarks
    // false that is simply S[2].
    if (IthMark(J) && ++Seen == I) return S[J];
  }
  return {};
}

bool MarkableStringList::IthMark(std::int16_t I) const {
  if (I < 1 || I > NStrings) return false;
  // With UsingMarks false, every valid position reports true whatever B holds.
  return !UsingMarks || B[I];
}

void MarkableStringList::SetAllMarks(bool Mark) {
  for (int I = 1; I <= NStrings; ++I) B[I] = Mark;
}

void MarkableStringList::SetIthMark(std::int16_t I, bool Mark) {
  if (I >= 1 && I <= NStrings) B[I] = Mark;
}

std::int16_t MarkableStringList::CountSelected() {
  NSelected = 0;
  for (std::int16_t I = 1; I <= NStrings; ++I) {
    if (IthMark(I)) ++NSelected;
  }
  return NSelected;
}

void MarkableStringList::WriteStringsToFile(std::ostream& F, bool MarkedOnly) const {
  for (std::int16_t I = 1; I <= NStrings; ++I) {
    if (!MarkedOnly || IthMark(I)) F << S[I] << '\n';
  }
  if (!F) RunAbort("Could not write the list of strings to its file.");
}

void MarkableStringList::InsertInList(std::int16_t Position, const std::string& NewString) {
  if (NStrings >= MaxStrings) RunAbort("InsertInList tried to store too many strings in list.");
  // Clamped, so a position of 0 or below inserts at the front and one past NStrings + 1 appends.
  const int At = std::clamp<int>(Position, 1, NStrings + 1);
  ++NStrings;
  // Shifts from the end backwards so no string is overwritten before it moves; each mark moves
  // with its string.
  for (int I = NStrings; I > At; --I) {
    S[I] = std::move(S[I - 1]);
    B[I] = B[I - 1];
  }
  S[At] = UStringH::Cut(NewString, ListStringLength);
  B[At] = StartBool;
}

void MarkableStringList::DeleteFromList(std::int16_t Position) {
  if (Position < 1 || Position > NStrings) RunAbort("Tried to delete nonexistant string.");
  for (int I = Position; I < NStrings; ++I) {
    S[I] = std::move(S[I + 1]);
    B[I] = B[I + 1];
  }
  // The freed last slot is reset before the count drops, leaving no stale string past NStrings.
  S[NStrings].clear();
  B[NStrings] = false;
  --NStrings;
}

bool MarkableStringList::StringPresent(const std::string& Wanted) const {
  return StringLocation(Wanted) != 0;
}

std::int16_t MarkableStringList::StringLocation(const std::string& Wanted) const {
  for (std::int16_t I = 1; I <= NStrings; ++I) {
    if (S[I] == Wanted) return I;
  }
  return 0;
}

bool MarkableStringList::StringPresentIC(const std::string& Wanted) const {
  return StringLocationIC(Wanted) != 0;
}

std::int16_t MarkableStringList::StringLocationIC(const std::string& Wanted) const {
  for (std::int16_t I = 1; I <= NStrings; ++I) {
    if (UStringH::CIEq(S[I], Wanted)) return I;
  }
  return 0;
}

bool MarkableStringList::PartialStringPresent(const std::string& Start) const {
  return PartialStringLocation(Start) != 0;
}

std::int16_t MarkableStringList::PartialStringLocation(const std::string& Start) const {
  for (std::int16_t I = 1; I <= NStrings; ++I) {
    // The length check keeps substr from matching a shorter string; an empty Start matches
    // position 1 whenever the list is non-empty.
    if (S[I].size() >= Start.size() && UStringH::CIEq(S[I].substr(0, Start.size()), Start)) {
      return I;
    }
  }
  return 0;
}

void MarkableStringList::AllUpperCase() {
  for (int I = 1; I <= NStrings; ++I) UStringH::UpperCase(S[I]);
}

void MarkableStringList::MoveToTop(std::int16_t I) {
  // Position 1 is already at the top, and an invalid position is ignored.
  if (I <= 1 || I > NStrings) return;
  std::string Moved = std::move(S[I]);
  const bool Mark = B[I];
  for (int J = I; J > 1; --J) {
    S[J] = std::move(S[J - 1]);
    B[J] = B[J - 1];
  }
  S[1] = std::move(Moved);
  B[1] = Mark;
}

void MarkableStringList::Sort() {
  // Sorts the positions 1..NStrings rather than the strings, so S and B can both be rebuilt in the
  // same order.
  std::vector<int> Order(static_cast<std::size_t>(NStrings));
  std::iota(Order.begin(), Order.end(), 1);
  // stable_sort keeps equal strings in their old order; the comparison is std::string's byte
  // order, so it is case-sensitive.
  std::stable_sort(Order.begin(), Order.end(), [&](int L, int R) { return S[L] < S[R]; });
  // The new arrays have the old sizes, so slots past NStrings come out empty and false.
  Str80ArPtr SortedS(S.size());
  BoolArPtr SortedB(B.size());
  for (int I = 1; I <= NStrings; ++I) {
    SortedS[I] = S[Order[I - 1]];
    SortedB[I] = B[Order[I - 1]];
  }
  S = std::move(SortedS);
  B = std::move(SortedB);
}

}  // namespace UMAlloc
