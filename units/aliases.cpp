/*
 * Keeps the shared alias registry, whose records hold a short form in Name and a long form in
 * ParmName, and rewrites text by replacing whole-word short forms with their long forms. Every
 * definition, whether a line of an alias file or the inside of an AliasAdd(...) command, goes
 * through GetSingleAlias, and AliasDefine sorts the registry afterwards. AliasExpand applies the
 * stored entries one after another, so a later alias can rewrite text inserted by an earlier one.
 */
#include "units/aliases.h"

#include <fstream>

#include "units/cmd_fstr.h"
#include "units/dat2str.h"
#include "units/display.h"
#include "units/string_h.h"
#include "units/user_io.h"

namespace VAliases {

VInfStru::DFCBase Aliases;

namespace {

bool IsLetterOrDigit(char C) {
  return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || (C >= '0' && C <= '9');
}

// Position of the first occurrence of Needle in Text at or after From,
// ASCII letters compared without case; npos when there is none.
std::size_t FindNoCase(const std::string& Text, const std::string& Needle, std::size_t From) {
  // An empty needle finds nothing, so ExpandOne cannot loop on a zero-length match; a needle
  // longer than the rest of Text also finds nothing.
  if (Needle.empty()) return std::string::npos;
  for (std::size_t I = From; I + Needle.size() <= Text.size(); ++I) {
    if (UStringH::CIEq(Text.substr(I, Needle.size()), Needle)) return I;
  }
  return std::string::npos;
}

void AliasFileWarning(const std::string& FName, const std::string& Trouble) {
  VDisplay::OutString("Warning: Alias file \"" + FName + "\" " + Trouble);
}

// Replaces the word occurrences of one alias in S. After a replacement the
// scan resumes behind the inserted long form, so a long form that contains
// its own short form is not expanded again and every expansion ends.
void ExpandOne(std::string& S, const std::string& ShortForm, const std::string& LongForm) {
  std::size_t From = 0;
  for (;;) {
    const std::size_t At = FindNoCase(S, ShortForm, From);
    if (At == std::string::npos) return;
    const std::size_t End = At + ShortForm.size();
    // Whole-word test: with short form mu, "mu+1" and "(mu)" match, while "mux" and "emu" do not.
    const bool WordBefore = At == 0 || !IsLetterOrDigit(S[At - 1]);
    const bool WordAfter = End == S.size() || !IsLetterOrDigit(S[End]);
    if (WordBefore && WordAfter) {
      // The result is cut to the short-string length, so an expansion can lose the tail of S; From
      // may then lie past the end, where the next search finds nothing.
      S = UStringH::Cut(S.substr(0, At) + LongForm + S.substr(End), UStringH::ShortStringLength);
      From = At + LongForm.size();
    } else {
      From = At + 2;
    }
  }
}

}  // namespace

void Initialize() {
  Aliases.Construct();
}

void GetSingleAlias(std::string& S) {
  if (S.empty()) return;
  const std::size_t Comma = S.find(',');
  if (Comma == std::string::npos) {
    VDisplay::OutString("Unable to find comma in alias definition string: " + S);
    return;
  }
  // Splitting at the first comma lets the long form keep its own commas: "a,b,c" defines a as
  // "b,c". An empty part returns without clearing S.
  const std::string ShortForm = UStringH::Cut(S.substr(0, Comma), VInfStru::MaxNameLength);
  const std::string LongForm = UStringH::Cut(S.substr(Comma + 1), VInfStru::MaxParmNameLength);
  if (ShortForm.empty() || LongForm.empty()) return;

  std::int16_t Index = Aliases.FindMatch(ShortForm, true);
  if (Index < 0) {
    if (Aliases.NStored() >= VInfStru::MaxStored) {
      VDisplay::OutString("Warning: Attempting to store more than " +
                          UDat2Str::IntToStr(VInfStru::MaxStored) + " aliases.");
      Index = Aliases.NStored();
    } else {
      Aliases.AddOne(ShortForm, 0, LongForm, "");
      Index = Aliases.NStored();
    }
  }
  // Both fields are written for a new or a matched entry, so redefining a short form replaces its
  // long form and takes the new spelling of its name.
  VInfStru::InfoRecord& Entry = Aliases.Stored(Index);
  Entry.Name = ShortForm;
  Entry.ParmName = LongForm;
  S.clear();
}

void GetAliasesFromFile(const std::string& FName) {
  std::ifstream File(FName);
  if (!File.is_open()) {
    AliasFileWarning(FName, "not found.");
    return;
  }
  std::string Line;
  while (UserIO::ReadLn(File, Line)) GetSingleAlias(Line);
}

void WriteAliasesToFile(const std::string& FName) {
  if (!std::ofstream(FName).is_open()) {
    AliasFileWarning(FName, "could not be opened.");
    return;
  }
  UserIO::OutTextFile File;
  File.Rewrite(FName);
  // Each line has the long form after the first comma, which is the form GetSingleAlias reads
  // back.
  for (std::int16_t I = 1; I <= Aliases.NStored(); ++I) {
    File.WriteLn(Aliases.Stored(I).Name + "," + Aliases.Stored(I).ParmName);
  }
  File.Close();
  VDisplay::OutString(UDat2Str::IntToStr(Aliases.NStored()) + " aliases writen.");
}

bool AliasDefine(std::string& S) {
  static const std::string Command = "AliasAdd";
  if (S.size() < Command.size() || !UStringH::CIEq(S.substr(0, Command.size()), Command)) {
    return false;
  }
  // Example: "aliasadd(mu,Mean)" leaves Rest as "(mu,Mean)" and S becomes "mu,Mean". True is
  // returned even after a parse error, because the text was this command.
  std::string Rest = S.substr(Command.size());
  int Depth = 0;
  for (const char C : Rest) {
    if (C == '(') ++Depth;
    if (C == ')') --Depth;
  }
  if (Depth != 0) {
    VCmdFStr::CmdDB.ParseError(VCmdFStr::AliasAddCmd, "Parentheses do not match.");
    S.clear();
  } else if (Rest.size() >= 2 && Rest.front() == '(' && Rest.back() == ')') {
    S = Rest.substr(1, Rest.size() - 2);
    GetSingleAlias(S);
    Aliases.Sort(false);
    VDisplay::OutString(UDat2Str::IntToStr(Aliases.NStored()) + " aliases available.");
  } else {
    VCmdFStr::CmdDB.ParseError(VCmdFStr::AliasAddCmd,
                               "Cannot find open and close parentheses for command.");
    S.clear();
  }
  return true;
}

void AliasExpand(std::string& S) {
  for (std::int16_t I = 1; I <= Aliases.NStored(); ++I) {
    ExpandOne(S, Aliases.Stored(I).Name, Aliases.Stored(I).ParmName);
  }
}

}  // namespace VAliases
