#include "units/parse.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "units/dat2str.h"
#include "units/display.h"
#include "units/string_h.h"

namespace VParse {

namespace {

bool IsDigit(char C) {
  return C >= '0' && C <= '9';
}

void DeleteLeadingSpacers(std::string& S) {
  const auto First = S.find_first_not_of(SpacerSet);
  S.erase(0, First == std::string::npos ? S.size() : First);
}

// Index of the character at which a depth counter that starts at 0 (+1 at
// "(", -1 at ")") first reaches -1, or npos when the text ends before.
std::size_t ClosingParenthesis(std::string_view Text) {
  int Depth = 0;
  for (std::size_t I = 0; I < Text.size(); ++I) {
    if (Text[I] == '(') {
      ++Depth;
    } else if (Text[I] == ')' && --Depth < 0) {
      return I;
    }
  }
  return std::string_view::npos;
}

// Length of the first top-level argument of List: up to the first comma met
// at depth 0, or the whole list.
std::size_t ArgumentLength(std::string_view List) {
  int Depth = 0;
  for (std::size_t I = 0; I < List.size(); ++I) {
    if (List[I] == '(') {
      ++Depth;
    } else if (List[I] == ')') {
      --Depth;
    } else if (List[I] == ',' && Depth == 0) {
      return I;
    }
  }
  return List.size();
}

// Calls Visit(argument text) for each top-level argument of List, in order,
// and returns how many there were.
template <typename Visitor>
int ForEachArgument(std::string_view List, Visitor&& Visit) {
  int Count = 0;
  while (!List.empty()) {
    const std::size_t Length = ArgumentLength(List);
    ++Count;
    Visit(List.substr(0, Length));
    List.remove_prefix(Length < List.size() ? Length + 1 : Length);
  }
  return Count;
}

// Optional sign followed by one or more decimal digits.
bool IsIntegerText(std::string_view Text) {
  if (!Text.empty() && (Text[0] == '+' || Text[0] == '-')) Text.remove_prefix(1);
  if (Text.empty()) return false;
  for (const char C : Text) {
    if (!IsDigit(C)) return false;
  }
  return true;
}

std::size_t SkipDigits(std::string_view Text, std::size_t I) {
  while (I < Text.size() && IsDigit(Text[I])) ++I;
  return I;
}

// Decimal real syntax only: [sign] digits [. digits] [e|E [sign] digits],
// with at least one digit in the mantissa (".5" and "5." are reals). Words
// such as "inf" or "nan" and hexadecimal forms are strings.
bool IsRealText(std::string_view Text) {
  std::size_t I = 0;
  if (I < Text.size() && (Text[I] == '+' || Text[I] == '-')) ++I;
  const std::size_t IntStart = I;
  I = SkipDigits(Text, I);
  std::size_t MantissaDigits = I - IntStart;
  if (I < Text.size() && Text[I] == '.') {
    const std::size_t FracStart = ++I;
    I = SkipDigits(Text, I);
    MantissaDigits += I - FracStart;
  }
  if (MantissaDigits == 0) return false;
  if (I < Text.size() && (Text[I] == 'e' || Text[I] == 'E')) {
    ++I;
    if (I < Text.size() && (Text[I] == '+' || Text[I] == '-')) ++I;
    const std::size_t ExpStart = I;
    I = SkipDigits(Text, I);
    if (I == ExpStart) return false;
  }
  return I == Text.size();
}

ArgumentRecord ClassifyArgument(std::string_view Text) {
  ArgumentRecord Arg;
  Arg.AStr = std::string(Text);
  Arg.ATyp = StringArg;
  Arg.AVal = 0;
  if (Text.empty()) return Arg;
  // One conversion serves both number forms; the syntax checks decide which
  // form the text is, so strtold's extra forms (hex, inf, nan) never count.
  const bool Integer = IsIntegerText(Text);
  if (!Integer && !IsRealText(Text)) return Arg;
  errno = 0;
  const Real Value = std::strtold(Arg.AStr.c_str(), nullptr);
  if (errno == ERANGE && std::isinf(Value)) return Arg;  // beyond the extended range
  Arg.AVal = Value;
  if (Integer && Value >= std::numeric_limits<std::int32_t>::min() &&
      Value <= std::numeric_limits<std::int32_t>::max()) {
    Arg.ATyp = std::fabs(Value) <= 32767 ? IntegerArg : LongIntArg;
  } else {
    Arg.ATyp = RealArg;
  }
  return Arg;
}

bool ParseFailure(std::string& S, const std::string& Message, const std::string& Discarded) {
  VDisplay::OutString(Message);
  VDisplay::OutString("Discarding: " + Discarded);
  S.clear();
  return false;
}

}  // namespace

void Initialize() {}

bool CommandParser(std::string& S, ParsedCommandType& PC) {
  DeleteLeadingSpacers(S);
  if (S.empty()) return false;

  const std::size_t NameEnd = S.find_first_of(NameEndSet);
  const std::size_t NameLength = NameEnd == std::string::npos ? S.size() : NameEnd;
  if (NameLength == 0) {
    return ParseFailure(
        S, VDisplay::RespCue + "Command Parse Error: Command cannot start with (, _, or space.", S);
  }
  PC.CommandName = UStringH::Cut(S.substr(0, NameLength), MaxCommandNameLength);
  S.erase(0, NameLength);
  DeleteLeadingSpacers(S);

  if (!S.empty() && S.front() == '(') {
    S.erase(0, 1);
    const std::size_t Close = ClosingParenthesis(S);
    if (Close == std::string::npos) {
      return ParseFailure(S, "Command Parser Error: Missing ) in argument list.", S);
    }
    std::string List = S.substr(0, Close);
    S.erase(0, Close + 1);
    std::string Raw = List;
    std::erase(Raw, ' ');
    std::erase_if(List, [](char C) { return SpacerSet.find(C) != std::string_view::npos; });

    const int Count = ForEachArgument(List, [](std::string_view) {});
    if (Count > MaxArguments) {
      return ParseFailure(S,
                          "Command Parser Error: More than " + std::to_string(MaxArguments) +
                              " arguments in argument list.",
                          List);
    }
    PC.NArguments = 0;
    ForEachArgument(List, [&PC](std::string_view Text) {
      PC.Arguments[++PC.NArguments] = ClassifyArgument(Text);
    });
    // Blanks and underscores never open or close an argument, so the raw
    // list splits into the same arguments (and, where the list ends in a
    // comma followed by underscores only, one more, which is dropped).
    int IRaw = 0;
    ForEachArgument(Raw, [&PC, &IRaw](std::string_view Text) {
      if (IRaw < PC.NArguments) PC.Arguments[++IRaw].ARaw = Text;
    });
  } else {
    PC.NArguments = 0;
  }
  DeleteLeadingSpacers(S);
  return true;
}

void OutParsedCommand(const ParsedCommandType& PC) {
  VDisplay::OutString("Parsed Command name: " + PC.CommandName + " with " +
                      UDat2Str::IntToStr(PC.NArguments) + " arguments.");
  for (int I = 1; I <= PC.NArguments; ++I) {
    const ArgumentRecord& Arg = PC.Arguments[I];
    std::string Line = "Parameter " + UDat2Str::IntToStr(I) + ": ";
    switch (Arg.ATyp) {
      case IntegerArg:
        Line +=
            "Integer = " + UDat2Str::IntToStr(static_cast<std::int32_t>(std::llround(Arg.AVal)));
        break;
      case LongIntArg:
        Line +=
            "LongInt = " + UDat2Str::IntToStr(static_cast<std::int32_t>(std::llround(Arg.AVal)));
        break;
      case RealArg:
        Line += "Real = " + UDat2Str::RealToStr(Arg.AVal);
        break;
      case StringArg:
        Line += "String = " + Arg.AStr;
        break;
    }
    VDisplay::OutString(Line);
  }
}

}  // namespace VParse
