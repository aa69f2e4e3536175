/*
 * Checks the word, field, number, editing, case and length helpers of UStringH against small
 * literal strings. Most tests use a table that pairs an input with the expected result and the
 * text that must remain. The pop functions shorten their first argument in place, so each case
 * copies its input into a fresh std::string first. Parse failures are checked by capturing the
 * console, catching the ogivex::ProgramExit a stop throws, and comparing its code and exact screen
 * text.
 */
#include <gtest/gtest.h>

#include "units/console.h"
#include "units/program_exit.h"
#include "units/string_h.h"

namespace {

using namespace UStringH;

// One split expectation: the input, the word popped off it, and what must remain of the input
// afterwards.
struct SplitCase {
  const char* In;
  const char* Word;
  const char* Rest;
};

TEST(StringHWords, PopFirstWordSplitsAtTheFirstBlankOrTab) {
  const SplitCase Cases[] = {
      {"NCASES 4", "NCASES", "4"},
      {"A\tB C", "A", "B C"},   // the tab comes first
      {"A B\tC", "A", "B\tC"},  // the blank comes first
      {"A  B", "A", " B"},      // only one separator is removed
      {" A", "", "A"},
      {"WORD", "WORD", ""},
  };
  for (const SplitCase& C : Cases) {
    std::string In = C.In, Word;
    // The separator is consumed and kept by neither side: "A  B" loses one blank and leaves " B",
    // and " A" yields an empty word.
    PopFirstWord(In, Word);
    // Streaming the input after each check makes a failure name the row that broke.
    EXPECT_EQ(Word, C.Word) << C.In;
    EXPECT_EQ(In, C.Rest) << C.In;
  }
}

TEST(StringHWords, PopLastWordKeepsTheBlankSoTheLineCanBeRebuilt) {
  const SplitCase Cases[] = {
      {"NBOOTSAMPLES 50", "50", "NBOOTSAMPLES "},
      {"A B C", "C", "A B "},
      {"A B ", "", "A B"},  // a trailing blank gives an empty word and is removed
      {"WORD", "WORD", ""},
      {"A\tB", "A\tB", ""},  // a tab does not separate words here
  };
  for (const SplitCase& C : Cases) {
    std::string In = C.In, Word;
    PopLastWord(In, Word);
    EXPECT_EQ(Word, C.Word) << C.In;
    EXPECT_EQ(In, C.Rest) << C.In;
  }
  // Because the blank stays on the remainder, concatenating remainder and word restores the
  // original line exactly.
  std::string Line = "NBOOTSAMPLES 50", Word;
  PopLastWord(Line, Word);
  EXPECT_EQ(Line + Word, "NBOOTSAMPLES 50");
}

TEST(StringHWords, FieldsAreSeparatedByTabsOnly) {
  std::string In = "a b\tc d\te", Field;
  // "a b" keeps its blank because only tabs split fields, and PopLastField leaves the tab on the
  // remainder just as PopLastWord leaves its blank.
  PopFirstField(In, Field);
  EXPECT_EQ(Field, "a b");
  EXPECT_EQ(In, "c d\te");
  PopLastField(In, Field);
  EXPECT_EQ(Field, "e");
  EXPECT_EQ(In, "c d\t");
}

TEST(StringHWords, CountsWordsNotEmptyPops) {
  EXPECT_EQ(NWordsInString("one two\tthree"), 3);
  // Leading, trailing and repeated blanks add no words here, unlike PopFirstWord, which yields an
  // empty word for a leading blank.
  EXPECT_EQ(NWordsInString("  a   b  "), 2);
  EXPECT_EQ(NWordsInString(""), 0);
}

TEST(StringHValues, PopFirstValueAndBool) {
  // Blanks and tabs both separate values, and -3e2 checks the exponent (-3 × 10² = -300). The
  // lower-case "false" is accepted, so the first-character test of PopFirstBool ignores case.
  std::string In = "  2.5 -3e2\tT false";
  EXPECT_EQ(PopFirstValue(In), 2.5L);
  EXPECT_EQ(PopFirstValue(In), -300.0L);
  EXPECT_TRUE(PopFirstBool(In));
  EXPECT_FALSE(PopFirstBool(In));
  EXPECT_EQ(In, "");
}

TEST(StringHValues, BadValuesStopWithTheirMessage) {
  const struct {
    const char* In;
    bool Bool;
    const char* Message;
  } Cases[] = {
      {"12x 3", false, "Halted by URunAbor because:\nPopFirstValue could not parse 12x\n"},
      {"yes", true,
       "Halted by URunAbor because:\nPopFirstBool could not find T or F as first "
       "character of yes\n"},
  };
  for (const auto& C : Cases) {
    // The capture must exist before the call so it collects everything written up to the stop.
    Console::Capture Screen;
    std::string In = C.In;
    try {
      if (C.Bool) {
        PopFirstBool(In);
      } else {
        PopFirstValue(In);
      }
      // Reached only when the call returned normally instead of stopping.
      ADD_FAILURE() << "no stop for " << C.In;
    } catch (const ogivex::ProgramExit& Exit) {
      EXPECT_EQ(Exit.Code, 1);
    }
    EXPECT_EQ(Screen.Output(), C.Message);
  }
}

TEST(StringHEdits, TrimCommentsAndDeletions) {
  std::string S = "NCASES 4 * four cases";
  // Text from the marker on is cut, but the blank before it stays; an empty marker leaves the
  // string untouched.
  KillTrailComment(S, "*");
  EXPECT_EQ(S, "NCASES 4 ");
  S = "A * B";
  KillTrailComment(S, "");
  EXPECT_EQ(S, "A * B");
  S = "  a b  ";
  NoLeadBlanks(S);
  EXPECT_EQ(S, "a b  ");
  NoTrailBlanks(S);
  EXPECT_EQ(S, "a b");
  S = "\tx";
  NoLeadBlanks(S);  // a tab is not a blank
  EXPECT_EQ(S, "\tx");
  S = "a\tb\tc";
  TabsToSpaces(S);
  EXPECT_EQ(S, "a b c");
  S = "a,b,c";
  CharToSpaces(',', S);
  EXPECT_EQ(S, "a b c");
  S = "key=value=x";
  // The first '=' and everything before it are removed; when the character is absent, the whole
  // string goes.
  DeleteTo(S, '=');
  EXPECT_EQ(S, "value=x");
  DeleteTo(S, '#');
  EXPECT_EQ(S, "");
  S = "!name";
  // The position is 1-based: index 1 of "!name" is '!'. The later calls change nothing, since
  // index 1 is then 'n' and 9 lies past the 4 characters.
  DeleteIfMatch(S, 1, '!');
  EXPECT_EQ(S, "name");
  DeleteIfMatch(S, 1, '!');
  DeleteIfMatch(S, 9, 'e');
  EXPECT_EQ(S, "name");
  // Shorter lengths truncate and longer ones pad with blanks: 2 gives "na", then 4 adds two
  // blanks.
  SetLength(S, 2);
  EXPECT_EQ(S, "na");
  SetLength(S, 4);
  EXPECT_EQ(S, "na  ");
}

TEST(StringHCase, OnlyAsciiLettersChange) {
  // Digits, punctuation and the non-ASCII byte pass through both conversions unchanged.
  std::string S = "aZ1-\xe9q";
  UpperCase(S);
  EXPECT_EQ(S, "AZ1-\xe9Q");
  LowerCase(S);
  EXPECT_EQ(S, "az1-\xe9q");
  EXPECT_EQ(UpperCaseFunc("mixed Case"), "MIXED CASE");
  EXPECT_EQ(DnCase('Q'), 'q');
  // '[' follows 'Z' in ASCII, which checks the upper end of the letter range.
  EXPECT_EQ(DnCase('['), '[');
  EXPECT_TRUE(CIEq("Normal", "nORMAL"));
  EXPECT_FALSE(CIEq("Normal", "Normal2"));
  // The position is 1-based: "MAL" starts at character 4 of "normal". Zero means not found, and an
  // empty pattern also gives 0.
  EXPECT_EQ(CIPos("MAL", "normal"), 4);
  EXPECT_EQ(CIPos("x", "normal"), 0);
  EXPECT_EQ(CIPos("", "normal"), 0);
}

TEST(StringHLengths, PaddingAndTheFieldHelpers) {
  EXPECT_EQ(RightPadded("Mean", 8), "Mean    ");
  EXPECT_EQ(RightPadded("Too long", 3), "Too long");
  // A requested width of 300 is capped at ShortStringLength.
  EXPECT_EQ(RightPadded("x", 300).size(), ShortStringLength);
  EXPECT_EQ(Cut("abcdef", 4), "abcd");
  EXPECT_EQ(Cut("ab", 4), "ab");
  // A length equal to the width still fits, so 80 fits 80 and 81 does not.
  EXPECT_TRUE(FitsField(std::string(80, 'a'), 80));
  EXPECT_FALSE(FitsField(std::string(81, 'a'), 80));
}

}  // namespace
