#pragma once
// UMAlloc: general-purpose typed array families with size limits, and four
// small containers (one-dimensional integer and real tables, a rectangular
// real table kept in column files, and a list of strings with marks). An
// array allocated for N holds elements 0..N.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "units/floats.h"

namespace UMAlloc {

using VFloats::Real;

// Largest N any family accepts, except IntAr which accepts up to
// MaxIntArIndex.
inline constexpr std::int32_t MaxArIndex = 322000;
inline constexpr std::int32_t MaxIntArIndex = 1000000000;

using PtrArPtr = std::vector<void*>;  // borrowed pointers only
using CharArPtr = std::vector<char>;
using ByteArPtr = std::vector<std::uint8_t>;
using BoolArPtr = std::vector<bool>;
using Str10ArPtr = std::vector<std::string>;   // at most 10 characters each
using Str80ArPtr = std::vector<std::string>;   // at most 80 characters each
using Str255ArPtr = std::vector<std::string>;  // at most 255 characters each
using IntArPtr = std::vector<std::int16_t>;
using WrdArPtr = std::vector<std::uint16_t>;
using LongIntArPtr = std::vector<std::int32_t>;
using SingleArPtr = std::vector<float>;
using RealArPtr = std::vector<double>;
using DoubleArPtr = std::vector<double>;
using ExtendedArPtr = std::vector<Real>;

// The module's fatal stop: "Halting with error-code 1, because:" and Mess,
// exit code 1.
[[noreturn]] void RunAbort(const std::string& Mess);
// Stop for a request above a family's limit: "HALTING! -- Structure too big"
// and the routine's name, exit code 1.
[[noreturn]] void Overload(const std::string& RoutineName);

// Each ...Alloc makes room for elements 0..N (zero, false or empty) and
// returns true; N above the family's limit stops through Overload, and a
// negative N through RunAbort. Each ...Dealloc releases the array.
bool PtrArAlloc(PtrArPtr& P, std::int32_t N);
void PtrArDealloc(PtrArPtr& P, std::int32_t N);
bool CharArAlloc(CharArPtr& P, std::int32_t N);
void CharArDealloc(CharArPtr& P, std::int32_t N);
bool ByteArAlloc(ByteArPtr& P, std::int32_t N);
void ByteArDealloc(ByteArPtr& P, std::int32_t N);
bool BoolArAlloc(BoolArPtr& P, std::int32_t N);
void BoolArDealloc(BoolArPtr& P, std::int32_t N);
bool Str10ArAlloc(Str10ArPtr& P, std::int32_t N);
void Str10ArDealloc(Str10ArPtr& P, std::int32_t N);
bool Str80ArAlloc(Str80ArPtr& P, std::int32_t N);
void Str80ArDealloc(Str80ArPtr& P, std::int32_t N);
bool Str255ArAlloc(Str255ArPtr& P, std::int32_t N);
void Str255ArDealloc(Str255ArPtr& P, std::int32_t N);
bool IntArAlloc(IntArPtr& P, std::int32_t N);
void IntArDealloc(IntArPtr& P, std::int32_t N);
bool WrdArAlloc(WrdArPtr& P, std::int32_t N);
void WrdArDealloc(WrdArPtr& P, std::int32_t N);
bool LongIntArAlloc(LongIntArPtr& P, std::int32_t N);
void LongIntArDealloc(LongIntArPtr& P, std::int32_t N);
bool SingleArAlloc(SingleArPtr& P, std::int32_t N);
void SingleArDealloc(SingleArPtr& P, std::int32_t N);
bool RealArAlloc(RealArPtr& P, std::int32_t N);
void RealArDealloc(RealArPtr& P, std::int32_t N);
bool DoubleArAlloc(DoubleArPtr& P, std::int32_t N);
void DoubleArDealloc(DoubleArPtr& P, std::int32_t N);
bool ExtendedArAlloc(ExtendedArPtr& P, std::int32_t N);
void ExtendedArDealloc(ExtendedArPtr& P, std::int32_t N);

// A one-dimensional table of 16-bit integers X[1..NRows].
class ODAIntObj {
 public:
  bool Construct(std::int16_t NewNRows);  // negative NRows stops the program
  void Zero();
  std::int16_t Max() const;  // 0 rows stops the program
  void Destruct();

  std::int16_t NRows = 0;
  IntArPtr X;
};

// A one-dimensional table of doubles X[1..NRows].
class ODARealObj {
 public:
  bool Construct(std::int16_t NewNRows);
  void Zero();
  double Max() const;
  void Destruct();

  std::int16_t NRows = 0;
  RealArPtr X;
};

// A rectangular table of doubles, X[Row][Col] with rows 1..NRows and columns
// 1..NCols, read from and written to column files: one row per line, values
// separated by blanks or tabs; lines that are empty or begin with "*" (the
// block lines of a .rpt file) are skipped when reading. Text that is not a
// number, or a file that ends early, stops the program with a message.
class TDARealEqObj {
 public:
  bool Construct(std::int16_t NewNRows, std::int16_t NewNCols);
  void Zero();
  // Reads NRows values, in order and across lines, into column Col.
  void ReadOneCol(std::istream& F, std::int16_t Col);
  // Reads NRows rows of NCols values.
  void ReadFromRpt(std::istream& F);
  // Writes every row: NCols values in the default scientific form, separated
  // by one blank.
  void WriteToRpt(std::ostream& F) const;
  // Writes rows FirstRow..LastRow (limited to 1..NRows) the same way.
  void WriteRowsToRpt(std::ostream& F, std::int16_t FirstRow, std::int16_t LastRow) const;
  void Destruct();

  std::int16_t NRows = 0;
  std::int16_t NCols = 0;
  std::vector<RealArPtr> X;  // the rows (a PtrAr of rows in the original layout)
};

// A list of up to MaxStrings strings of at most 80 characters, each with a
// mark. Positions run 1..NStrings. When UsingMarks is false every string
// counts as marked. New strings get the mark StartBool.
class MarkableStringList {
 public:
  bool Construct(std::int16_t NewMaxStrings, bool NewUsingMarks, bool NewStartBool);
  void Destruct();

  // Appends; beyond capacity the program stops.
  void AddString(const std::string& NewString);
  std::string IthString(std::int16_t I) const;  // empty outside 1..NStrings
  // The I-th marked string, counting marked strings only; empty if there are
  // fewer than I.
  std::string IthMarkedString(std::int16_t I) const;
  bool IthMark(std::int16_t I) const;  // false outside 1..NStrings
  void SetAllMarks(bool Mark);
  void SetIthMark(std::int16_t I, bool Mark);
  // Counts the marked strings, stores the count in NSelected and returns it.
  std::int16_t CountSelected();
  // One string per line; only the marked ones when MarkedOnly.
  void WriteStringsToFile(std::ostream& F, bool MarkedOnly) const;
  // Inserts NewString at position Position (1..NStrings + 1), moving the
  // later strings down; beyond capacity the program stops.
  void InsertInList(std::int16_t Position, const std::string& NewString);
  // Removes the string at Position; a position outside 1..NStrings stops the
  // program.
  void DeleteFromList(std::int16_t Position);
  bool StringPresent(const std::string& S) const;
  std::int16_t StringLocation(const std::string& S) const;  // 0 when absent
  bool StringPresentIC(const std::string& S) const;
  std::int16_t StringLocationIC(const std::string& S) const;
  // Whether (where) a string begins with S, ignoring case.
  bool PartialStringPresent(const std::string& S) const;
  std::int16_t PartialStringLocation(const std::string& S) const;
  void AllUpperCase();
  // Moves the string at position I, with its mark, to position 1.
  void MoveToTop(std::int16_t I);
  // Ascending order; marks move with their strings.
  void Sort();

  std::int16_t NStrings = 0;
  std::int16_t MaxStrings = 0;
  std::int16_t NSelected = 0;
  bool UsingMarks = false;
  bool StartBool = false;
  Str80ArPtr S;
  BoolArPtr B;
};

}  // namespace UMAlloc
