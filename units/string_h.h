#pragma once
// UStringH: small routines on strings: trimming, words and tab-separated
// fields, case, comments. Positions are 1-based, 0 meaning "not found".

#include <cstddef>
#include <string>

#include "units/floats.h"

namespace UStringH {

using VFloats::Real;

// Longest text a short string holds.
inline constexpr std::size_t ShortStringLength = 255;

// The one helper that cuts a text to the maximum length of its field.
std::string Cut(const std::string& S, std::size_t MaxLength);

// True when S fits a field of MaxLength characters (callers refuse what
// does not fit instead of cutting it into another name).
inline bool FitsField(const std::string& S, std::size_t MaxLength) {
  return S.size() <= MaxLength;
}

void SetLength(std::string& S, int N);  // new characters are blanks
void NoLeadBlanks(std::string& InString);
void NoTrailBlanks(std::string& InString);
void PopFirstWord(std::string& InS, std::string& OutS);
void PopLastWord(std::string& InS, std::string& OutS);
void PopFirstField(std::string& InS, std::string& OutS);
void PopLastField(std::string& InS, std::string& OutS);
Real PopFirstValue(std::string& InS);
bool PopFirstBool(std::string& InS);
int NWordsInString(const std::string& S);
void UpperCase(std::string& S);
std::string UpperCaseFunc(std::string S);
void LowerCase(std::string& S);
char DnCase(char C);
char UpCase(char C);
void TabsToSpaces(std::string& S);
void CharToSpaces(char C, std::string& S);
void DeleteIfMatch(std::string& InS, int Position, char BadChar);
void KillTrailComment(std::string& S, const std::string& CommentMarker);
void DeleteTo(std::string& S, char Ch);
std::string RightPadded(const std::string& S, int FieldWidth);
bool CIEq(const std::string& S1, const std::string& S2);
int CIPos(const std::string& S1, const std::string& S2);

}  // namespace UStringH
