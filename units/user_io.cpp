/*
 * Console questions, file naming, and small readers and writers for text files. Single-key
 * questions go through AskKey and line questions through AskLine; when console input ends, the run
 * stops through RunAbort, which throws ogivex::ProgramExit with code 1, while QuitProgram throws
 * it with code 0. OutTextFile wraps an output stream and checks its state after every write, so a
 * failed write stops the run at once. The shared state is WhiteSpace, the byte set GetWord splits
 * on, and GetELegitType, which AskKey sets for each accepted key; InitUserIO resets both.
 */
#include "units/user_io.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <istream>
#include <limits>
#include <optional>
#include <random>

#include "units/console.h"
#include "units/dat2str.h"
#include "units/number_format.h"
#include "units/program_exit.h"
#include "units/run_abort.h"
#include "units/string_h.h"

namespace UserIO {

namespace {

constexpr char EndOfFileChar = 26;

std::bitset<256> MakeWhiteSpace() {
  std::bitset<256> Set;
  // Bytes 0..32 (control bytes and the blank) and 127..255 all count as white space, so any
  // non-ASCII byte separates words in GetWord.
  for (int C = 0; C <= 32; ++C) Set.set(static_cast<std::size_t>(C));
  for (int C = 127; C <= 255; ++C) Set.set(static_cast<std::size_t>(C));
  return Set;
}

bool IsWhite(int C) {
  // The cast keeps any int in 0..255, so bitset::test never throws out_of_range.
  return WhiteSpace.test(static_cast<unsigned char>(C));
}

// Where the file part of a name begins: after the last "/" or "\".
std::size_t FilePartStart(const std::string& FName) {
  const std::size_t Separator = FName.find_last_of("/\\");
  return Separator == std::string::npos ? 0 : Separator + 1;
}

bool FilePartHasDot(const std::string& FName) {
  // Only the part after the last separator counts, so "dir.v1/name" has no dot.
  return FName.find('.', FilePartStart(FName)) != std::string::npos;
}

bool IsPrinterDevice(const std::string& FName) {
  // Matches exactly "LPT1" to "LPT4", in any case.
  return FName.size() == 4 && UStringH::CIEq(FName.substr(0, 3), "LPT") && FName[3] >= '1' &&
         FName[3] <= '4';
}

[[noreturn]] void StopNotOverwritten(const std::string& FName) {
  RunAbort("File " + FName +
           " already exists and was not overwritten: no answer was given (end of input).");
}

// The question of GetELegit and GetLegitCS; an empty result means that the
// input ended before an accepted key came.
std::optional<char> AskKey(const std::string& Mess, const std::string& NormalOps,
                           const std::string& ExtendedOps, bool CaseSensitive) {
  if (!Mess.empty()) {
    // A yes/no question ends in " ? " and any other in " : "; "NY" counts as yes/no only when case
    // is ignored.
    const bool YesNo = NormalOps == "YN" || (!CaseSensitive && NormalOps == "NY");
    Console::Write(Mess + (YesNo ? " ? " : " : "));
  }
  for (;;) {
    const Console::Key K = Console::ReadKey();
    if (K.EndOfInput) {
      // With no message there was no prompt, so there is no line to close.
      if (!Mess.empty()) Console::WriteLn();
      return std::nullopt;
    }
    char Answer = 0;
    bool Found = false;
    if (K.Extended) {
      // Extended keys can match only when case is ignored; in case-sensitive mode they are never
      // accepted.
      Found = !CaseSensitive && ExtendedOps.find(K.Code) != std::string::npos;
      Answer = K.Code;
    } else if (CaseSensitive && NormalOps.find(K.Code) != std::string::npos) {
      Found = true;
      Answer = K.Code;
    } else {
      // The key is upper-cased before the search, so NormalOps must hold upper-case letters here;
      // GetELegit upper-cases it for that reason.
      Answer = UStringH::UpCase(K.Code);
      Found = NormalOps.find(Answer) != std::string::npos;
    }
    // Keys that are not listed are ignored without a message, and the loop waits for the next key.
    if (!Found) continue;
    if (!Mess.empty()) {
      // Only printable normal keys are echoed.
      if (!K.Extended && Answer >= ' ' && Answer <= '~') Console::Write(std::string(1, Answer));
      Console::WriteLn();
    }
    // Set only when a key is accepted, so callers can tell an extended answer from a normal one.
    GetELegitType = K.Extended ? ExtendedKey : NormalKey;
    Console::SkipLineEndAfterKey();
    return Answer;
  }
}

[[noreturn]] void StopUnanswered(const std::string& Mess) {
  RunAbort(Mess.empty() ? "No key was typed before the end of input."
                        : "No answer to \"" + Mess + "\" before the end of input.");
}

// A line typed at the console; the run stops with Why at end of input.
std::string AskLine(const std::string& Prompt, const std::string& Why) {
  Console::Write(Prompt);
  std::string Line;
  if (!Console::ReadLine(Line)) RunAbort(Why);
  return Line;
}

void GrowTo(std::vector<int16_t>& Array, int Len) {
  // Only ever grows, to Len + 1 elements so that index Len is valid.
  if (Array.size() < static_cast<std::size_t>(Len) + 1)
    Array.resize(static_cast<std::size_t>(Len) + 1);
}

bool ToInt16(const std::string& Word, int16_t& Value) {
  int32_t I = 0;
  // Values outside int16_t are refused instead of wrapping.
  if (!UDat2Str::TryStrToInt(Word, I) || I < std::numeric_limits<int16_t>::min() ||
      I > std::numeric_limits<int16_t>::max()) {
    return false;
  }
  Value = static_cast<int16_t>(I);
  return true;
}

void SkipRestOfLine(std::istream& TF) {
  TF.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
}

}  // namespace

std::bitset<256> WhiteSpace = MakeWhiteSpace();
KeyType GetELegitType = NormalKey;

void InitUserIO() {
  WhiteSpace = MakeWhiteSpace();
  GetELegitType = NormalKey;
}

// ------------------------------------------------------------------ stops

void RunAbort(const std::string& Mess) {
  Console::MessageLn(Mess);
  throw ogivex::ProgramExit{1};
}

void QuitProgram() {
  Console::Flush();
  throw ogivex::ProgramExit{0};
}

// ------------------------------------------------------------------ OutTextFile

void OutTextFile::Open(const std::string& Name, std::ios::openmode Mode) {
  if (Stream.is_open()) Close();
  FileName = Name;
  // errno is cleared first so a stale value is not reported; a reason is added only when the
  // failed open set errno.
  errno = 0;
  // clear() drops flags left by an earlier failure, so later state checks reflect this file only.
  Stream.clear();
  Stream.open(Name, Mode);
  if (!Stream.is_open()) {
    const std::string Reason =
        errno != 0 ? std::string(": ") + std::strerror(errno) : std::string();
    RunAbort("Could not open output file " + Name + Reason + ".");
  }
}

void OutTextFile::Rewrite(const std::string& Name) {
  Open(Name, std::ios::out | std::ios::trunc);
}

void OutTextFile::Append(const std::string& Name) {
  Open(Name, std::ios::out | std::ios::app);
}

void OutTextFile::CheckWrite() {
  if (!Stream) RunAbort("Could not write to output file " + FileName + ".");
}

void OutTextFile::Write(std::string_view S) {
  Stream << S;
  CheckWrite();
}

void OutTextFile::WriteLn(std::string_view S) {
  Stream << S << '\n';
  CheckWrite();
}

void OutTextFile::Flush() {
  Stream.flush();
  CheckWrite();
}

void OutTextFile::Close() {
  if (!Stream.is_open()) return;
  Stream.flush();
  // The state is taken before close, because close can fail as well; either failure stops the run.
  const bool Written = static_cast<bool>(Stream);
  Stream.close();
  if (!Written || !Stream) RunAbort("Could not write to output file " + FileName + ".");
}

// ------------------------------------------------------------------ files and names

bool FileExists(const std::string& FName) {
  std::ifstream F(FName);
  return F.is_open();
}

void EnsureFile(const std::string& FName) {
  if (FileExists(FName)) return;
  OutTextFile F;
  F.Rewrite(FName);
  F.Close();
}

void CarefulRewrite(OutTextFile& NewFile, std::string FName) {
  bool Appending = false;
  bool Overwrite = false;
  // The prefixes are checked in this order, so "+!name" sets both, while "!+name" keeps the '+' in
  // the name.
  if (!FName.empty() && FName[0] == '+') {
    FName.erase(0, 1);
    Appending = true;
  }
  if (!FName.empty() && FName[0] == '!') {
    FName.erase(0, 1);
    Overwrite = true;
  }
  // Either prefix skips the existence check and the question.
  bool Accepted = Appending || Overwrite || !FileExists(FName);
  while (!Accepted) {
    Console::WriteLn("File " + FName + " already exists.");
    const std::optional<char> Answer =
        AskKey("Overwrite it, Append to it, Respecify name, or Quit program", "AORQ", "", false);
    if (!Answer) StopNotOverwritten(FName);
    switch (*Answer) {
      case 'A':
        Accepted = true;
        Appending = true;
        break;
      case 'O':
        Accepted = true;
        break;
      case 'Q':
        // QuitProgram throws, so no break is needed.
        QuitProgram();
      default: {  // 'R'
        std::string NewName;
        // An empty answer names no file; ask again rather than open "".
        while (NewName.empty()) {
          NewName = AskLine("Enter new output file name, including extension: ",
                            "No new output file name was given (end of input); file " + FName +
                                " was not overwritten.");
        }
        FName = NewName;
        // A new name that also exists leads to the same question again.
        Accepted = !FileExists(FName);
      }
    }
  }
  if (Appending) {
    NewFile.Append(FName);
  } else {
    NewFile.Rewrite(FName);
  }
}

void MaybeAddExtension(std::string& FName, std::string Suf) {
  // Suf may be given with or without its dot.
  if (!Suf.empty() && Suf[0] == '.') Suf.erase(0, 1);
  const std::size_t Dot = FName.find('.', FilePartStart(FName));
  // "data" with "txt" becomes "data.txt", "data." becomes "data.txt", and "data.csv" is left
  // unchanged.
  if (Dot == std::string::npos) {
    FName += "." + Suf;
  } else if (Dot + 1 == FName.size()) {
    FName += Suf;
  }
}

void AddPostfix(std::string& FName, std::string Suf) {
  MaybeAddExtension(FName, std::move(Suf));
}

void StripPostfix(std::string& FName) {
  // rfind is enough here: when the file part has a dot, the last dot of the whole name lies in it.
  if (FilePartHasDot(FName)) FName.erase(FName.rfind('.'));
}

void UniqueFileName(std::string& FName) {
  // Names need not be reproducible, so they do not draw on the run's
  // generator and leave its random sequence untouched.
  static std::mt19937 Generator{std::random_device{}()};
  std::uniform_int_distribution<int> Letter(0, 24);
  do {
    // The template fixes the shape: eight letters, a dot, then three letters.
    FName = "12345678.123";
    int Next = Letter(Generator);
    for (char& C : FName) {
      if (C == '.') continue;
      C = static_cast<char>('A' + Next);
      // Letters follow one another from a random start and wrap after 'Z'; a start of 3 gives
      // "DEFGHIJK.LMN".
      Next = (Next + 1) % 26;
    }
  } while (FileExists(FName));
}

// ------------------------------------------------------------------ questions

char GetELegit(const std::string& Mess, std::string NormalOps, const std::string& ExtendedOps) {
  // Upper-cased so that letters typed in either case match.
  UStringH::UpperCase(NormalOps);
  const std::optional<char> Answer = AskKey(Mess, NormalOps, ExtendedOps, false);
  if (!Answer) StopUnanswered(Mess);
  return *Answer;
}

char GetLegit(const std::string& Mess, const std::string& NormalOps) {
  return GetELegit(Mess, NormalOps, "");
}

char GetLegitCS(const std::string& Mess, const std::string& NormalOps) {
  const std::optional<char> Answer = AskKey(Mess, NormalOps, "", true);
  if (!Answer) StopUnanswered(Mess);
  return *Answer;
}

void GetInFileName(std::string& FName, const std::string& FTyp, const std::string& Postfix) {
  for (;;) {
    const std::string Answer = AskLine("Enter name of " + FTyp + " file: ",
                                       "No " + FTyp + " file name was given (end of input).");
    // An empty answer keeps the FName passed in, which works as a default.
    if (!Answer.empty()) FName = Answer;
    // A Postfix of a single blank means no extension is added.
    if (Postfix != " ") AddPostfix(FName, Postfix);
    if (FileExists(FName)) return;
    Console::WriteLn("File " + FName + " does not exist. Try again.");
  }
}

void GetOutFileName(std::string& FName, const std::string& FTyp, const std::string& Postfix,
                    bool OverwriteCheck) {
  for (;;) {
    const std::string Answer = AskLine("Enter name of " + FTyp + " file: ",
                                       "No " + FTyp + " file name was given (end of input).");
    if (!Answer.empty()) FName = Answer;
    // Printer device names are returned as typed, with no extension and no overwrite check.
    if (IsPrinterDevice(FName)) return;
    // No extension is added when Postfix is empty or when the typed name ends in a dot, which
    // MaybeAddExtension would otherwise extend.
    if (!(Postfix.empty() || (!Answer.empty() && Answer.back() == '.'))) AddPostfix(FName, Postfix);
    if (!OverwriteCheck || !FileExists(FName)) return;
    Console::WriteLn("A file " + FName + " already exists.");
    const std::optional<char> Choice =
        AskKey("Overwrite it, Respecify name, or Quit program", "ORQ", "", false);
    if (!Choice) StopNotOverwritten(FName);
    // Choice 'R' falls through to the loop and asks for a name again.
    if (*Choice == 'O') return;
    if (*Choice == 'Q') QuitProgram();
  }
}

int32_t InptNm(const std::string& DStr) {
  for (;;) {
    Console::Write(DStr + " : ");
    std::string Typed;
    for (;;) {
      const Console::Key K = Console::ReadKey();
      if (K.EndOfInput) {
        Console::WriteLn();
        RunAbort("No integer was given for \"" + DStr + "\" (end of input).");
      }
      if (K.Extended) continue;
      // A blank, carriage return or line feed ends the entry; SkipLineEndAfterKey is called only
      // when the key was not itself '\n'.
      if (K.Code == ' ' || K.Code == '\r' || K.Code == '\n') {
        if (K.Code == ' ') Console::Write(" ");
        Console::WriteLn();
        if (K.Code != '\n') Console::SkipLineEndAfterKey();
        break;
      }
      // Backspace or DEL removes the last typed character and erases it on screen with "\b \b".
      if ((K.Code == '\b' || K.Code == 127) && !Typed.empty()) {
        Typed.pop_back();
        Console::Write("\b \b");
        continue;
      }
      Typed += K.Code;
      Console::Write(std::string(1, K.Code));
    }
    int32_t Value = 0;
    // Anything TryStrToInt refuses brings the question back.
    if (UDat2Str::TryStrToInt(Typed, Value)) return Value;
    Console::WriteLn("Illegal Integer; Try again.");
  }
}

Real RealIn(const std::string& DStr) {
  for (;;) {
    std::string Answer =
        AskLine(DStr + " : ", "No real number was given for \"" + DStr + "\" (end of input).");
    // Tabs and surrounding blanks are removed before parsing.
    UStringH::TabsToSpaces(Answer);
    UStringH::NoLeadBlanks(Answer);
    UStringH::NoTrailBlanks(Answer);
    Real Value = 0;
    if (UDat2Str::TryStrToReal(Answer, Value)) return Value;
    Console::WriteLn("Illegal real, try again.");
  }
}

void ReadTranFile(const std::string& FName, NumberType NTyp, int ArLen,
                  std::vector<int16_t>& IArray, std::vector<Real>& RArray) {
  std::ifstream F(FName);
  if (!F.is_open()) {
    Console::WriteLn("Cannot find file " + FName);
    // Only a pause: at end of input there is nothing to wait for.
    AskKey("Type space to continue", " ", "", false);
    return;
  }
  const std::string NoValues = "ReadTranFile found no values after the header of " + FName;
  // Header scan: lines starting with '*' are skipped whole; the first blank anywhere else ends the
  // header, and values are read from just after it.
  bool AtLineStart = true;
  for (;;) {
    const int C = F.get();
    if (C == std::char_traits<char>::eof()) URunAbor::RunAbort(NoValues);
    if (C == ' ') break;
    if (C == '*' && AtLineStart) {
      SkipRestOfLine(F);
      continue;
    }
    AtLineStart = C == '\n';
  }
  // The array only grows, to hold indices 1..ArLen; elements already beyond ArLen are kept.
  if (NTyp == Ints) {
    GrowTo(IArray, ArLen);
  } else if (RArray.size() < static_cast<std::size_t>(ArLen) + 1) {
    RArray.resize(static_cast<std::size_t>(ArLen) + 1);
  }
  for (int I = 1; I <= ArLen; ++I) {
    std::string Word;
    bool Read = static_cast<bool>(F >> Word);
    if (Read && NTyp == Ints) {
      // Integer values must fit int16_t.
      Read = ToInt16(Word, IArray[static_cast<std::size_t>(I)]);
    } else if (Read) {
      Read = UDat2Str::TryStrToReal(Word, RArray[static_cast<std::size_t>(I)]);
    }
    if (!Read) {
      URunAbor::RunAbort("ReadTranFile could not read value " + UDat2Str::IntToStr(I) + " of " +
                         UDat2Str::IntToStr(ArLen) + " from " + FName);
    }
  }
}

void StringUp(std::string& S) {
  UStringH::UpperCase(S);
}

// ------------------------------------------------------------------ text files

bool ReadLn(std::istream& TF, std::string& Line) {
  if (!std::getline(TF, Line)) {
    Line.clear();
    return false;
  }
  if (!Line.empty() && Line.back() == '\r') Line.pop_back();
  // Peeking shows whether this was the last line, the only place an EndOfFileChar is removed.
  const bool LastLine = TF.peek() == std::char_traits<char>::eof();
  if (LastLine && !Line.empty() && Line.back() == EndOfFileChar) {
    Line.pop_back();
    if (!Line.empty() && Line.back() == '\r') Line.pop_back();
    // A last line holding only EndOfFileChar, with or without a carriage return, counts as no
    // line.
    if (Line.empty()) return false;
  }
  return true;
}

bool TextEof(std::istream& TF) {
  const int C = TF.peek();
  if (C == std::char_traits<char>::eof()) return true;
  if (C != EndOfFileChar) return false;
  // Reads past EndOfFileChar and then seeks back, so the stream is left where it was.
  const std::istream::pos_type Start = TF.tellg();
  TF.get();
  std::string Rest;
  // At most three more bytes are read; EndOfFileChar followed by nothing or only a line end counts
  // as the end of the text.
  for (int Next = TF.get(); Next != std::char_traits<char>::eof() && Rest.size() < 3;
       Next = TF.get()) {
    Rest += static_cast<char>(Next);
  }
  // clear() is needed because reading to the end set eofbit, which would make seekg fail.
  TF.clear();
  // tellg gives -1 on a stream that cannot seek, and then the bytes read stay consumed.
  if (Start != std::istream::pos_type(-1)) {
    TF.seekg(Start);
  }
  return Rest.empty() || Rest == "\n" || Rest == "\r\n" || Rest == "\r";
}

std::string GetWord(std::istream& TF) {
  int C = TF.get();
  while (C != std::char_traits<char>::eof() && IsWhite(C)) C = TF.get();
  std::string Word;
  // The white byte that ends the word is consumed; an empty result means the stream ran out first.
  while (C != std::char_traits<char>::eof() && !IsWhite(C)) {
    Word += static_cast<char>(C);
    C = TF.get();
  }
  return Word;
}

bool SkipPast(std::istream& TF, const std::string& PastString) {
  if (PastString.empty()) return true;
  std::string Last;
  for (int C = TF.get(); C != std::char_traits<char>::eof(); C = TF.get()) {
    Last += static_cast<char>(C);
    // Keeps a window of the last PastString.size() bytes; on true, the stream stands just past the
    // match.
    if (Last.size() > PastString.size()) Last.erase(0, 1);
    if (Last == PastString) return true;
  }
  return false;
}

// ------------------------------------------------------------------ numbers

void RStr(Real R, std::string& OStr, int LeadSpaces, int FieldWidth, int DecPlaces) {
  // A negative DecPlaces selects scientific form.
  OStr = std::string(static_cast<std::size_t>(std::max(LeadSpaces, 0)), ' ') +
         (DecPlaces < 0 ? NumberFormat::ScientificWid(R, FieldWidth)
                        : NumberFormat::FixedWid(R, FieldWidth, DecPlaces));
}

void NicerStr(Real R, std::string& OStr, int FieldWidth) {
  OStr = NumberFormat::FixedWid(R, FieldWidth, GetRealDecPlaces(R));
}

int GetRealIntPlaces(Real R) {
  const Real A = std::fabs(R);
  Real Limit = 10;
  // Counts the digits before the point: 5 gives 1, 42.7 gives 2 and 999999999 gives 9; 10^9 and
  // above give 20.
  for (int Places = 1; Places <= 9; ++Places, Limit *= 10) {
    if (A < Limit) return Places;
  }
  return 20;
}

int GetRealDecPlaces(Real R) {
  const Real A = std::fabs(R);
  // Larger magnitudes get fewer decimals: 0.05 gives 4, 3.2 gives 2 and 150 gives 0, while zero
  // gets 1.
  if (A == 0) return 1;
  if (A < 0.0001L) return 7;
  if (A < 0.001L) return 6;
  if (A < 0.01L) return 5;
  if (A < 0.1L) return 4;
  if (A < 1) return 3;
  if (A < 10) return 2;
  if (A < 100) return 1;
  return 0;
}

void RealOut(OutTextFile& OutFile, const std::string& PreString, Real R) {
  std::string S = NumberFormat::Fixed(R, GetRealDecPlaces(R));
  const std::size_t Point = S.find('.');
  // A point followed only by zeros is removed with them, so "3.00" becomes "3" while "3.50" keeps
  // its zero.
  if (Point != std::string::npos && S.find_first_not_of('0', Point + 1) == std::string::npos) {
    S.erase(Point);
  }
  OutFile.Write(PreString + S);
}

std::string GetSubList(const std::string& S) {
  // Only an argument that begins with '@' names a response file; any other is returned as it is.
  if (S.empty() || S[0] != '@') return S;
  std::string Name = S.substr(1);
  if (!FilePartHasDot(Name)) Name += ".Rsp";
  std::string Folder;
  // Looks in the current folder and then up to four parent folders: "", "../", "../../" and so on.
  for (int Attempt = 1; Attempt <= 5; ++Attempt, Folder = "../" + Folder) {
    std::ifstream F(Folder + Name);
    if (F.is_open()) {
      std::string Line;
      // Only the first line of the file is returned.
      ReadLn(F, Line);
      return Line;
    }
  }
  RunAbort("Could not locate file " + Name);
}

void PutIntAr(OutTextFile& TF, int Len, const std::vector<int16_t>& IArray) {
  for (int I = 1; I <= Len; ++I) {
    TF.Write(UDat2Str::IntToStrWid(IArray[static_cast<std::size_t>(I)], 7));
    // Writes ten values per line, seven characters each, and ends the last line even when it is
    // short.
    if (I % 10 == 0 || I == Len) TF.WriteLn();
  }
}

void GetIntAr(std::istream& TF, int Len, std::vector<int16_t>& IArray) {
  if (TF.peek() != ' ') RunAbort("STRING DECODER NOT YET IMPLEMENTED.");
  GrowTo(IArray, Len);
  for (int I = 1; I <= Len; ++I) {
    std::string Word;
    if (!(TF >> Word) || !ToInt16(Word, IArray[static_cast<std::size_t>(I)])) {
      URunAbor::RunAbort("GetIntAr could not read integer " + UDat2Str::IntToStr(I) + " of " +
                         UDat2Str::IntToStr(Len));
    }
    // Matches PutIntAr's layout: after every tenth value and after the last, the rest of the line
    // is skipped.
    if (I % 10 == 0 || I == Len) SkipRestOfLine(TF);
  }
}

void IListEncoder(std::string& S, const std::vector<int16_t>& IArray, int Len) {
  S = " ";
  int I = 1;
  while (I <= Len) {
    int RunEnd = I;
    // The run grows while each next value is exactly one more than the one before.
    while (RunEnd < Len && IArray[static_cast<std::size_t>(RunEnd) + 1] ==
                               IArray[static_cast<std::size_t>(RunEnd)] + 1) {
      ++RunEnd;
    }
    if (I > 1) S += ",";
    // Runs of three or more become "a..b" and shorter runs are listed one by one, so 1,2,3,5,6
    // gives " 1..3,5,6".
    if (RunEnd - I >= 2) {
      S += UDat2Str::IntToStr(IArray[static_cast<std::size_t>(I)]) + ".." +
           UDat2Str::IntToStr(IArray[static_cast<std::size_t>(RunEnd)]);
      I = RunEnd + 1;
    } else {
      S += UDat2Str::IntToStr(IArray[static_cast<std::size_t>(I)]);
      ++I;
    }
  }
}

}  // namespace UserIO
