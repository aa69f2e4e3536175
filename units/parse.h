#pragma once
// VParse: splits one command of the form Name(argument,argument,...) off the
// front of a text and classifies each argument as a 16-bit integer, a 32-bit
// integer, a real number or a string. It is the one reader of every text form
// of the distribution library (distribution texts, nested basis
// distributions, function calls on a distribution). It knows nothing of
// names: looking them up and checking argument counts is left to the
// registries and the build routines.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "units/floats.h"

namespace VParse {

using VFloats::Real;

enum ArgumentType { IntegerArg, LongIntArg, RealArg, StringArg };

struct ArgumentRecord {
  std::string AStr;  // argument text, blanks and underscores removed, nesting kept
  // The argument as written, with blanks removed but underscores kept: the
  // name of a file (my_probs.txt) must reach the file system as the user
  // wrote it, also from inside a nested text.
  std::string ARaw;
  Real AVal = 0;  // numeric value; 0 for a StringArg
  ArgumentType ATyp = IntegerArg;
};

inline constexpr int MaxCommandNameLength = 20;
inline constexpr int MaxArguments = 20;

struct ParsedCommandType {
  std::string CommandName;  // at most MaxCommandNameLength characters
  std::int16_t NArguments = 0;
  // Entries 1..NArguments are in use; element 0 is unused so that indices
  // run from 1. Entries above NArguments are left as they were.
  std::array<ArgumentRecord, MaxArguments + 1> Arguments{};
};

// Characters treated as spacing around a command, and those that end a name.
inline constexpr std::string_view SpacerSet = " _";
inline constexpr std::string_view NameEndSet = " _(";

// Module start-up; the parser keeps no state, so this only exists to keep the
// documented start-up order explicit.
void Initialize();

// Parses the first command of S. On success fills PC, removes the command
// (and the spacers after it) from the front of S and returns true. On failure
// prints a message (except for an S of spacers only), empties S and returns
// false. A list of more than MaxArguments top-level arguments is a failure.
bool CommandParser(std::string& S, ParsedCommandType& PC);

// The argument as written (ARaw), or AStr for an argument made by the
// program rather than read from a text.
inline const std::string& AsWritten(const ArgumentRecord& Arg) {
  return Arg.ARaw.empty() ? Arg.AStr : Arg.ARaw;
}

// Diagnostic listing of a parsed command through VDisplay::OutString.
void OutParsedCommand(const ParsedCommandType& PC);

}  // namespace VParse
