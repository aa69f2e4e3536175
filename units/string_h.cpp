/*
 * Trims, splits, recases and searches std::string values, mostly in place. The Pop routines
 * consume their input: each takes one blank-separated word or tab field off the front or back of
 * InS into OutS and leaves the rest in InS, so repeated calls walk a line from one end.
 * PopFirstValue and PopFirstBool build on PopFirstWord through PopFirstToken and stop the run
 * through URunAbor::RunAbort on text they cannot read. The case routines change only the ASCII
 * letters a..z and A..Z, and CIEq and CIPos compare upper-cased copies.
 */
#include "units/string_h.h"

#include <algorithm>

#include "units/dat2str.h"
#include "units/run_abort.h"

namespace UStringH {

namespace {

// Splits InS at Pos (the separator's index): OutS gets what is before it,
// InS what is after it.
void SplitAt(std::string& InS, std::string& OutS, std::size_t Pos) {
  // With no separator the whole of InS becomes the word and InS is left empty, which is what ends
  // loops such as the one in NWordsInString.
  if (Pos == std::string::npos) {
    OutS = InS;
    InS.clear();
    return;
  }
  OutS = InS.substr(0, Pos);
  // Pos + 1 drops the separator as well; for InS "ab cd" and Pos 2, OutS is "ab" and InS is "cd".
  InS.erase(0, Pos + 1);
}

// The last-word split shared by PopLastWord and PopLastField.
void PopLastSeparated(std::string& InS, std::string& OutS, char Separator) {
  const std::size_t Pos = InS.rfind(Separator);
  if (Pos == std::string::npos) {
    OutS = InS;
    InS.clear();
  } else if (Pos + 1 == InS.size()) {
    OutS.clear();
    InS.erase(Pos);
  } else {
    OutS = InS.substr(Pos + 1);
    // Here the separator stays at the end of InS: "ab cd" yields OutS "cd" and InS "ab ", so the
    // next call returns an empty word before "ab".
    InS.erase(Pos + 1);
  }
}

// Takes the first blank- or tab-separated word after leading blanks.
std::string PopFirstToken(std::string& InS) {
  // Without this trim, a leading blank would make PopFirstWord return an empty word.
  NoLeadBlanks(InS);
  std::string Word;
  PopFirstWord(InS, Word);
  return Word;
}

}  // namespace

std::string Cut(const std::string& S, std::size_t MaxLength) {
  return S.size() <= MaxLength ? S : S.substr(0, MaxLength);
}

void SetLength(std::string& S, int N) {
  // A negative N counts as zero, so the string is emptied rather than the value wrapping to a huge
  // size_t.
  S.resize(static_cast<std::size_t>(std::max(N, 0)), ' ');
}

void NoLeadBlanks(std::string& InString) {
  // On an all-blank string find_first_not_of gives npos, and min turns that into size() so
  // everything is erased; only ' ' counts, not tabs.
  InString.erase(0, std::min(InString.find_first_not_of(' '), InString.size()));
}

void NoTrailBlanks(std::string& InString) {
  const std::size_t Last = InString.find_last_not_of(' ');
  // An empty or all-blank string has no non-blank character, so the erase starts at 0 and empties
  // it.
  InString.erase(Last == std::string::npos ? 0 : Last + 1);
}

void PopFirstWord(std::string& InS, std::string& OutS) {
  SplitAt(InS, OutS, InS.find_first_of(" \t"));
}

void PopLastWord(std::string& InS, std::string& OutS) {
  PopLastSeparated(InS, OutS, ' ');
}

void PopFirstField(std::string& InS, std::string& OutS) {
  SplitAt(InS, OutS, InS.find('\t'));
}

void PopLastField(std::string& InS, std::string& OutS) {
  PopLastSeparated(InS, OutS, '\t');
}

Real PopFirstValue(std::string& InS) {
  const std::string Word = PopFirstToken(InS);
  Real Value = 0;
  if (!UDat2Str::TryStrToReal(Word, Value))
    URunAbor::RunAbort("PopFirstValue could not parse " + Word);
  return Value;
}

bool PopFirstBool(std::string& InS) {
  const std::string Word = PopFirstToken(InS);
  // Only the first character decides, so "True", "t" and "Tx" are all true; an empty word falls
  // through to RunAbort.
  if (!Word.empty() && (Word[0] == 'T' || Word[0] == 't')) return true;
  if (!Word.empty() && (Word[0] == 'F' || Word[0] == 'f')) return false;
  URunAbor::RunAbort("PopFirstBool could not find T or F as first character of " + Word);
}

int NWordsInString(const std::string& S) {
  // Neighbouring separators give empty pops; only real words are counted.
  std::string Rest = S;
  std::string Word;
  int N = 0;
  while (!Rest.empty()) {
    PopFirstWord(Rest, Word);
    if (!Word.empty()) ++N;
  }
  return N;
}

char UpCase(char C) {
  return (C >= 'a' && C <= 'z') ? static_cast<char>(C - 'a' + 'A') : C;
}

char DnCase(char C) {
  return (C >= 'A' && C <= 'Z') ? static_cast<char>(C - 'A' + 'a') : C;
}

void UpperCase(std::string& S) {
  std::transform(S.begin(), S.end(), S.begin(), UpCase);
}

std::string UpperCaseFunc(std::string S) {
  UpperCase(S);
  return S;
}

void LowerCase(std::string& S) {
  std::transform(S.begin(), S.end(), S.begin(), DnCase);
}

void TabsToSpaces(std::string& S) {
  CharToSpaces('\t', S);
}

void CharToSpaces(char C, std::string& S) {
  std::replace(S.begin(), S.end(), C, ' ');
}

void DeleteIfMatch(std::string& InS, int Position, char BadChar) {
  // Position is 1-based; an out-of-range position or a different character leaves InS unchanged.
  if (Position >= 1 && static_cast<std::size_t>(Position) <= InS.size() &&
      InS[static_cast<std::size_t>(Position) - 1] == BadChar) {
    InS.erase(static_cast<std::size_t>(Position) - 1, 1);
  }
}

void KillTrailComment(std::string& S, const std::string& CommentMarker) {
  // std::string::find reports an empty marker at position 0, which would wipe S, so an empty
  // marker does nothing.
  if (CommentMarker.empty()) return;
  const std::size_t Pos = S.find(CommentMarker);
  if (Pos != std::string::npos) S.erase(Pos);
}

void DeleteTo(std::string& S, char Ch) {
  const std::size_t Pos = S.find(Ch);
  // Deletes up to and including Ch, so "a=b" with '=' leaves "b"; with no Ch the whole string is
  // erased.
  S.erase(0, Pos == std::string::npos ? S.size() : Pos + 1);
}

std::string RightPadded(const std::string& S, int FieldWidth) {
  // The width is clamped to 0..ShortStringLength, and an S that is already longer is returned
  // uncut.
  const std::size_t Width =
      std::min(static_cast<std::size_t>(std::max(FieldWidth, 0)), ShortStringLength);
  if (S.size() >= Width) return S;
  return S + std::string(Width - S.size(), ' ');
}

bool CIEq(const std::string& S1, const std::string& S2) {
  // Comparing sizes first avoids building two upper-cased copies when the lengths differ.
  return S1.size() == S2.size() && UpperCaseFunc(S1) == UpperCaseFunc(S2);
}

int CIPos(const std::string& S1, const std::string& S2) {
  // An empty S1 reports 0, not position 1; otherwise the result is 1-based, so "b" in "ABC" gives
  // 2.
  if (S1.empty()) return 0;
  const std::size_t Pos = UpperCaseFunc(S2).find(UpperCaseFunc(S1));
  return Pos == std::string::npos ? 0 : static_cast<int>(Pos) + 1;
}

}  // namespace UStringH
