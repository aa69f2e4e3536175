/*
 * Checks CommandParser, which takes the first command off the front of a text, reads its name,
 * splits its parenthesized list into typed arguments and leaves the rest in the string it was
 * given. ExpectParsed drives the passing cases and checks the type and text of each argument, the
 * value of each numeric one, and that nothing was printed. Empty texts fail silently, while
 * malformed ones print a message, empty the text and leave the ParsedCommandType untouched.
 * OutParsedCommand prints a parsed command back, one argument per line.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "units/console.h"
#include "units/parse.h"

namespace {

using VParse::ArgumentType;
using VParse::CommandParser;
using VParse::ParsedCommandType;

// One expected argument; Value is not compared when Type is StringArg.
struct ExpectedArg {
  ArgumentType Type;
  std::string Text;   // AStr
  long double Value;  // AVal for numeric arguments
};

struct ParseCase {
  std::string Text;
  std::string Name;
  std::vector<ExpectedArg> Args;
  std::string Rest;
};

// Console output is captured so that a successful parse must print nothing; arguments are read
// from index 1 to match NArguments.
void ExpectParsed(const ParseCase& C) {
  SCOPED_TRACE("text: \"" + C.Text + "\"");
  Console::Capture Quiet;
  std::string S = C.Text;
  ParsedCommandType PC;
  // ASSERT stops the case on a failed parse, since the fields checked below would then be stale.
  ASSERT_TRUE(CommandParser(S, PC));
  EXPECT_EQ(PC.CommandName, C.Name);
  ASSERT_EQ(PC.NArguments, static_cast<int>(C.Args.size()));
  for (std::size_t I = 0; I < C.Args.size(); ++I) {
    const auto& Got = PC.Arguments[I + 1];
    EXPECT_EQ(Got.ATyp, C.Args[I].Type) << "argument " << I + 1;
    EXPECT_EQ(Got.AStr, C.Args[I].Text) << "argument " << I + 1;
    if (C.Args[I].Type != VParse::StringArg) {
      EXPECT_EQ(Got.AVal, C.Args[I].Value) << "argument " << I + 1;
    }
  }
  // S must hold exactly the text after the command, with its leading blanks and underscores gone.
  EXPECT_EQ(S, C.Rest);
  EXPECT_EQ(Quiet.Output(), "");
}

TEST(CommandParser, WorkedExamples) {
  // Text after a name with no "(" stays as the remainder and is not read as arguments. An empty
  // last argument is dropped, while an empty first one stays as an empty string. A name longer
  // than 20 characters is cut to 20.
  const std::vector<ParseCase> Cases = {
      {"Normal(0,1)", "Normal", {{VParse::IntegerArg, "0", 0}, {VParse::IntegerArg, "1", 1}}, ""},
      {" normal ( 0.5 , 2e3 )",
       "normal",
       {{VParse::RealArg, "0.5", 0.5L}, {VParse::RealArg, "2e3", 2000}},
       ""},
      {"Shifted(Normal(0,1),5)",
       "Shifted",
       {{VParse::StringArg, "Normal(0,1)", 0}, {VParse::IntegerArg, "5", 5}},
       ""},
      {"Weibull(1,40000,2.5) rest",
       "Weibull",
       {{VParse::IntegerArg, "1", 1},
        {VParse::LongIntArg, "40000", 40000},
        {VParse::RealArg, "2.5", 2.5L}},
       "rest"},
      {"Normal", "Normal", {}, ""},
      {"Normal 0,1", "Normal", {}, "0,1"},
      {"f(1,)", "f", {{VParse::IntegerArg, "1", 1}}, ""},
      {"f(,1)", "f", {{VParse::StringArg, "", 0}, {VParse::IntegerArg, "1", 1}}, ""},
      {"f()", "f", {}, ""},
      {"LongNameOfTwentyFiveChars(1)", "LongNameOfTwentyFive", {{VParse::IntegerArg, "1", 1}}, ""},
  };
  for (const auto& C : Cases) ExpectParsed(C);
}

TEST(CommandParser, SpacersAndNesting) {
  const std::vector<ParseCase> Cases = {
      // Blanks and underscores around the name and inside the list vanish.
      {"__ Normal _(0, 1)",
       "Normal",
       {{VParse::IntegerArg, "0", 0}, {VParse::IntegerArg, "1", 1}},
       ""},
      {"g(a_b, c d)", "g", {{VParse::StringArg, "ab", 0}, {VParse::StringArg, "cd", 0}}, ""},
      // Commas inside nested parentheses do not split; nesting is kept.
      {"Mixture(Normal(0,1),Normal( 2 ,1),0.5)",
       "Mixture",
       {{VParse::StringArg, "Normal(0,1)", 0},
        {VParse::StringArg, "Normal(2,1)", 0},
        {VParse::RealArg, "0.5", 0.5L}},
       ""},
      {"Shifted(Shifted(Normal(0,1),2),3) _ tail",
       "Shifted",
       {{VParse::StringArg, "Shifted(Normal(0,1),2)", 0}, {VParse::IntegerArg, "3", 3}},
       "tail"},
      // A name holds any character but blank, underscore and "(".
      {"IntegralX-mutoNxPDF(0,1,2,3)",
       "IntegralX-mutoNxPDF",
       {{VParse::IntegerArg, "0", 0},
        {VParse::IntegerArg, "1", 1},
        {VParse::IntegerArg, "2", 2},
        {VParse::IntegerArg, "3", 3}},
       ""},
  };
  for (const auto& C : Cases) ExpectParsed(C);
}

TEST(CommandParser, ClassifiesNumbersAtTheirLimits) {
  // IntegerArg covers -32767 to 32767, so -32768 is already LongIntArg; LongIntArg covers
  // -2147483648 to 2147483647, and a decimal integer beyond that becomes RealArg. A leading + is
  // accepted and stays in AStr.
  const std::vector<ParseCase> Cases = {
      {"f(32767,-32767,32768,-32768)",
       "f",
       {{VParse::IntegerArg, "32767", 32767},
        {VParse::IntegerArg, "-32767", -32767},
        {VParse::LongIntArg, "32768", 32768},
        {VParse::LongIntArg, "-32768", -32768}},
       ""},
      {"f(2147483647,-2147483648,2147483648,3000000000)",
       "f",
       {{VParse::LongIntArg, "2147483647", 2147483647.0L},
        {VParse::LongIntArg, "-2147483648", -2147483648.0L},
        {VParse::RealArg, "2147483648", 2147483648.0L},
        {VParse::RealArg, "3000000000", 3e9L}},
       ""},
      {"f(-2e-3,1E10,.5,5.,+7)",
       "f",
       {{VParse::RealArg, "-2e-3", -2e-3L},
        {VParse::RealArg, "1E10", 1e10L},
        {VParse::RealArg, ".5", 0.5L},
        {VParse::RealArg, "5.", 5},
        {VParse::IntegerArg, "+7", 7}},
       ""},
      // Only decimal forms are numbers; the rest are strings for the user
      // of the argument to judge.
      {"f(1e,e5,.,-,inf,nan,0x10,1e99999,1.2.3)",
       "f",
       {{VParse::StringArg, "1e", 0},
        {VParse::StringArg, "e5", 0},
        {VParse::StringArg, ".", 0},
        {VParse::StringArg, "-", 0},
        {VParse::StringArg, "inf", 0},
        {VParse::StringArg, "nan", 0},
        {VParse::StringArg, "0x10", 0},
        {VParse::StringArg, "1e99999", 0},
        {VParse::StringArg, "1.2.3", 0}},
       ""},
  };
  for (const auto& C : Cases) ExpectParsed(C);
}

TEST(CommandParser, ParsesSuccessiveCommandsOffOneText) {
  Console::Capture Quiet;
  // Each call takes one command and strips the blanks and underscores after it, so the next call
  // starts on the next name.
  std::string S = "CDF(1.5) Mean _ Normal(0,1)";
  ParsedCommandType PC;
  ASSERT_TRUE(CommandParser(S, PC));
  EXPECT_EQ(PC.CommandName, "CDF");
  EXPECT_EQ(S, "Mean _ Normal(0,1)");
  ASSERT_TRUE(CommandParser(S, PC));
  EXPECT_EQ(PC.CommandName, "Mean");
  EXPECT_EQ(PC.NArguments, 0);
  ASSERT_TRUE(CommandParser(S, PC));
  EXPECT_EQ(PC.CommandName, "Normal");
  EXPECT_EQ(PC.NArguments, 2);
  EXPECT_EQ(S, "");
  // Once the text is used up, the call fails and PC keeps the last command parsed.
  EXPECT_FALSE(CommandParser(S, PC));
  EXPECT_EQ(PC.CommandName, "Normal");  // unchanged by the empty text
}

TEST(CommandParser, EmptyTextFailsWithoutMessageAndLeavesTheCommandAlone) {
  // Text of nothing but blanks and underscores counts as empty: it is consumed and nothing is
  // printed.
  for (const std::string Text : {"", "   ", " _ __ "}) {
    Console::Capture Out;
    ParsedCommandType PC;
    PC.CommandName = "Before";
    PC.NArguments = 3;
    std::string S = Text;
    EXPECT_FALSE(CommandParser(S, PC));
    EXPECT_EQ(S, "");
    EXPECT_EQ(PC.CommandName, "Before");
    EXPECT_EQ(PC.NArguments, 3);
    EXPECT_EQ(Out.Output(), "");
  }
}

struct FailureCase {
  std::string Text;
  std::string Output;
};

TEST(CommandParser, ReportsAndDiscardsTextsItCannotParse) {
  // When the first character after the spacers is "(", the text is discarded from that "(" on. A
  // missing ")" discards what follows the first "(": nothing for "Normal(" and one blank for
  // "Normal( ".
  const std::vector<FailureCase> Cases = {
      {"(0,1)",
       "      Command Parse Error: Command cannot start with (, _, or space.\n"
       "   Discarding: (0,1)\n"},
      {" _(0,1)",
       "      Command Parse Error: Command cannot start with (, _, or space.\n"
       "   Discarding: (0,1)\n"},
      {"Normal(",
       "   Command Parser Error: Missing ) in argument list.\n"
       "   Discarding: \n"},
      {"Normal( ",
       "   Command Parser Error: Missing ) in argument list.\n"
       "   Discarding:  \n"},
      {"Normal((0,1) x",
       "   Command Parser Error: Missing ) in argument list.\n"
       "   Discarding: (0,1) x\n"},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Text);
    Console::Capture Out;
    std::string S = C.Text;
    ParsedCommandType PC;
    // NArguments is preset so that the check shows a failed parse leaves it alone.
    PC.NArguments = 7;
    EXPECT_FALSE(CommandParser(S, PC));
    EXPECT_EQ(S, "");
    EXPECT_EQ(PC.NArguments, 7);
    EXPECT_EQ(Out.Output(), C.Output);
  }
}

TEST(CommandParser, MoreArgumentsThanTheArrayHoldsFail) {
  // Builds the list "f(1,2,...,20" so that closing it gives exactly twenty arguments, the most the
  // array holds.
  std::string Twenty = "f(1";
  for (int I = 2; I <= 20; ++I) Twenty += "," + std::to_string(I);
  {
    Console::Capture Quiet;
    std::string S = Twenty + ")";
    ParsedCommandType PC;
    ASSERT_TRUE(CommandParser(S, PC));
    EXPECT_EQ(PC.NArguments, 20);
    EXPECT_EQ(PC.Arguments[20].AVal, 20);
  }
  Console::Capture Out;
  // The twenty-first argument makes the parse fail and discards the whole text, including the "
  // rest" after the list.
  std::string S = Twenty + ",21) rest";
  ParsedCommandType PC;
  PC.NArguments = 5;
  EXPECT_FALSE(CommandParser(S, PC));
  EXPECT_EQ(S, "");
  EXPECT_EQ(PC.NArguments, 5);
  EXPECT_NE(Out.Output().find("Command Parser Error: More than 20 arguments"), std::string::npos);
}

TEST(OutParsedCommand, ListsEveryArgumentByType) {
  Console::Capture Quiet;
  std::string S = "Mix(Normal(0,1),40000,-3,2.25)";
  ParsedCommandType PC;
  ASSERT_TRUE(CommandParser(S, PC));
  // A second capture starts after parsing, so only the listing is compared.
  Console::Capture Out;
  VParse::OutParsedCommand(PC);
  // Each argument prints with its type name: 40000 is LongInt and -3 is Integer, as the number
  // ranges tested above require.
  EXPECT_EQ(Out.Output(),
            "   Parsed Command name: Mix with 4 arguments.\n"
            "   Parameter 1: String = Normal(0,1)\n"
            "   Parameter 2: LongInt = 40000\n"
            "   Parameter 3: Integer = -3\n"
            "   Parameter 4: Real = 2.25\n");
}

}  // namespace
