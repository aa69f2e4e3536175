#pragma once
// UserIO: the main program's stops, careful opening of output files, file-name
// extensions, single-key and line prompts, text-file reading helpers and the
// number-format routines of reports and axes.

#include <bitset>
#include <cstdint>
#include <fstream>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "units/floats.h"

namespace UserIO {

using VFloats::Real;

// ---------------------------------------------------------------- stops

// Writes Mess on its own line and ends the program with exit code 1: every
// stop of the main program is an error stop.
[[noreturn]] void RunAbort(const std::string& Mess);

// Ends the program at the user's own request (the Quit answer of an
// overwrite question): exit code 0, no message.
[[noreturn]] void QuitProgram();

// ---------------------------------------------------------------- output files

// An output text file whose every write is checked: a file that cannot be
// opened or written stops the run with a message naming it. What was
// written before a stop stays as written.
class OutTextFile {
 public:
  OutTextFile() = default;
  OutTextFile(const OutTextFile&) = delete;
  OutTextFile& operator=(const OutTextFile&) = delete;

  void Rewrite(const std::string& FileName);  // create or truncate
  void Append(const std::string& FileName);   // create or append to its end
  bool IsOpen() const { return Stream.is_open(); }
  const std::string& Name() const { return FileName; }

  void Write(std::string_view S);
  void WriteLn(std::string_view S = {});
  void Flush();
  void Close();  // flushes, checks and closes; nothing happens when not open

 private:
  void Open(const std::string& Name, std::ios::openmode Mode);
  void CheckWrite();
  std::ofstream Stream;
  std::string FileName;
};

// ---------------------------------------------------------------- files and names

// True when the file can be opened for reading.
bool FileExists(const std::string& FName);

// Creates the file empty when it does not exist.
void EnsureFile(const std::string& FName);

// Opens NewFile on FName without overwriting an existing file unasked. A
// leading "+" appends, a leading "!" overwrites. For an existing file the
// user chooses Overwrite, Append, Respecify or Quit; at end of input the run
// stops (exit 1) saying that the file exists and was not overwritten.
void CarefulRewrite(OutTextFile& NewFile, std::string FName);

// Adds "." + Suf when the file part of FName has no extension ("/" and "\"
// both separate folders; a leading "." of Suf is dropped).
void MaybeAddExtension(std::string& FName, std::string Suf);
void AddPostfix(std::string& FName, std::string Suf);

// Removes the extension of the file part of FName, if it has one.
void StripPostfix(std::string& FName);

// A name of the pattern 12345678.123 made of successive capitals that no
// existing file has (for example KLMNOPQR.STU).
void UniqueFileName(std::string& FName);

// ---------------------------------------------------------------- questions

enum KeyType { NormalKey, ExtendedKey };
extern KeyType GetELegitType;  // kind of the key last accepted by GetELegit

// Waits for one key listed in NormalOps (ordinary keys, case-insensitive) or
// ExtendedOps (second codes of extended keys). At end of input the run stops
// (exit 1) naming the unanswered question.
char GetELegit(const std::string& Mess, std::string NormalOps, const std::string& ExtendedOps);
char GetLegit(const std::string& Mess, const std::string& NormalOps);
char GetLegitCS(const std::string& Mess, const std::string& NormalOps);

// Ask for an input file name until an existing file is named; an empty
// answer keeps FName. Postfix " " means: add no extension.
void GetInFileName(std::string& FName, const std::string& FTyp, const std::string& Postfix);

// Ask for an output file name; with OverwriteCheck an existing file needs
// an Overwrite answer (Quit ends the program with exit code 0).
void GetOutFileName(std::string& FName, const std::string& FTyp, const std::string& Postfix,
                    bool OverwriteCheck);

// Ask DStr until an integer is typed (keys up to a blank or Enter).
int32_t InptNm(const std::string& DStr);

// Ask DStr until a real number is typed.
Real RealIn(const std::string& DStr);

// Reads ArLen numbers from FName after its header into IArray[1..ArLen]
// (NTyp = Ints) or RArray[1..ArLen] (NTyp = Reals); the vectors grow to
// ArLen + 1 elements when shorter.
enum NumberType { Ints, Reals };
void ReadTranFile(const std::string& FName, NumberType NTyp, int ArLen,
                  std::vector<int16_t>& IArray, std::vector<Real>& RArray);

// Upper-cases the ASCII letters of S.
void StringUp(std::string& S);

// ---------------------------------------------------------------- text files

// Separators of GetWord: codes 0 to 32 and 127 to 255.
extern std::bitset<256> WhiteSpace;

// Sets the module's state to its start-up values.
void InitUserIO();

// Reads one line of a text file. A trailing carriage return and a final
// end-of-file character (code 26) are not part of the line; a last line
// holding only that character is no line. Returns false when no line is left.
bool ReadLn(std::istream& TF, std::string& Line);

// True when nothing but a final end-of-file character (code 26) is left.
bool TextEof(std::istream& TF);

// The next run of non-WhiteSpace characters; empty at end of file. The
// character that ends the word is consumed.
std::string GetWord(std::istream& TF);

// Reads from TF until the last characters read equal PastString. Returns
// false when the file ended first.
bool SkipPast(std::istream& TF, const std::string& PastString);

// ---------------------------------------------------------------- numbers

// LeadSpaces blanks, then R in FieldWidth columns with DecPlaces decimals
// (the default scientific form when DecPlaces is negative).
void RStr(Real R, std::string& OStr, int LeadSpaces, int FieldWidth, int DecPlaces);

// R in FieldWidth columns with GetRealDecPlaces(R) decimals.
void NicerStr(Real R, std::string& OStr, int FieldWidth);

// Digits before the point and decimals chosen from the magnitude of R.
int GetRealIntPlaces(Real R);
int GetRealDecPlaces(Real R);

// Writes PreString and R with GetRealDecPlaces(R) decimals, without the
// point and decimals when they are all zero; no line end.
void RealOut(OutTextFile& OutFile, const std::string& PreString, Real R);

// "@name": the first line of the file name (".Rsp" added when it has no
// extension), looked for here and in up to four parent folders. Otherwise S.
std::string GetSubList(const std::string& S);

// Len integers of IArray[1..Len], 7 columns each, ten per line.
void PutIntAr(OutTextFile& TF, int Len, const std::vector<int16_t>& IArray);

// Reads what PutIntAr wrote into IArray[1..Len] (grown when shorter).
void GetIntAr(std::istream& TF, int Len, std::vector<int16_t>& IArray);

// A blank, then IArray[1..Len] separated by ",", runs of three or more
// consecutive values written first..last.
void IListEncoder(std::string& S, const std::vector<int16_t>& IArray, int Len);

}  // namespace UserIO
