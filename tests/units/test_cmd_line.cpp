/*
 * Tests the command-line reader. A switch matches without regard to case by default and takes the
 * next argument as its value. Every argument consumed is marked in the 1-based UsedParm, and
 * leftovers can halt the run. Bad values, a missing value, too many arguments or an overlong
 * argument stop the run with exit code 1 and a message. The reader keeps global state, so each
 * test sets its arguments through Use, and TearDown clears them.
 */
#include <gtest/gtest.h>

#include "units/cmd_line.h"
#include "units/console.h"
#include "units/program_exit.h"

namespace {

class CmdLine : public ::testing::Test {
 protected:
  // Arguments must be set before InitUCmdLine rebuilds the parsed state from them.
  void Use(std::vector<std::string> Args) {
    UCmdLine::SetProgramArguments(std::move(Args));
    UCmdLine::InitUCmdLine();
  }
  void TearDown() override { Use({}); }

  // Runs Action, which must stop the run; returns what it wrote.
  template <typename F>
  std::string Stop(F Action) {
    // Fails the test if Action returns. Otherwise it checks for exit code 1 and returns the
    // captured screen text.
    Console::Capture Screen;
    try {
      Action();
      ADD_FAILURE() << "no stop";
    } catch (const ogivex::ProgramExit& Exit) {
      EXPECT_EQ(Exit.Code, 1);
    }
    return Screen.Output();
  }
};

TEST_F(CmdLine, SwitchesMatchWithoutRegardToCaseAndMarkBothArguments) {
  Use({"-I", "x.dat", "-o", "Res"});
  std::string In, Out;
  EXPECT_TRUE(UCmdLine::SetSFromCmdSwitch("-i", In));
  EXPECT_EQ(In, "x.dat");
  EXPECT_TRUE(UCmdLine::UsedParm[1] && UCmdLine::UsedParm[2]);
  // "-o" and "Res" are still unused at this point.
  EXPECT_TRUE(UCmdLine::ExistsUnrecognizedParm());
  UCmdLine::MaybeSetSFromCmdSwitch("-O", Out);
  EXPECT_EQ(Out, "Res");  // the value keeps the case in which it was written
  EXPECT_FALSE(UCmdLine::ExistsUnrecognizedParm());
  std::string Kept = "kept";
  // An absent switch returns false and leaves the target untouched.
  EXPECT_FALSE(UCmdLine::SetSFromCmdSwitch("-c", Kept));
  EXPECT_EQ(Kept, "kept");
  UCmdLine::HaltIfUnrecognizedParm();  // returns: everything was used
}

TEST_F(CmdLine, CaseSensitiveMatching) {
  Use({"-I", "x"});
  UCmdLine::CmdCaseSensitive = true;
  EXPECT_FALSE(UCmdLine::MatchParm("-i", 1));
  EXPECT_TRUE(UCmdLine::MatchParm("-I", 1));
  // With only two arguments, index 3 is out of range and does not match.
  EXPECT_FALSE(UCmdLine::MatchParm("-I", 3));  // beyond the arguments
}

TEST_F(CmdLine, AValueThatLooksLikeASwitchIsStillTheValue) {
  Use({"-i", "-c"});
  std::string In, Ctrl = "none";
  EXPECT_TRUE(UCmdLine::SetSFromCmdSwitch("-i", In));
  EXPECT_EQ(In, "-c");
}

// Only the first occurrence and its value are consumed. The halt message names the second "-i"
// alone.
TEST_F(CmdLine, ARepeatedSwitchLeavesItsSecondOccurrenceUnrecognized) {
  Use({"-i", "a.dat", "-i", "b.dat"});
  std::string In;
  UCmdLine::SetSFromCmdSwitch("-i", In);
  EXPECT_EQ(In, "a.dat");
  EXPECT_EQ(Stop([] { UCmdLine::HaltIfUnrecognizedParm(); }),
            "Aborting due to command-line error: Unrecognized command line parameter -i\n");
}

// The skipped "root" is exempt from the leftover check. KeyStrPresent marks only the switch, so
// "1" at index 3 stays unused until marked by hand.
TEST_F(CmdLine, SkippedLeadingArgumentsAreExempt) {
  Use({"root", "-x", "1"});
  UCmdLine::NParmsToSkip = 1;
  EXPECT_TRUE(UCmdLine::KeyStrPresent("-X"));
  EXPECT_TRUE(UCmdLine::ExistsUnrecognizedParm());  // "1" is left
  UCmdLine::UsedParm[3] = true;
  EXPECT_FALSE(UCmdLine::ExistsUnrecognizedParm());
}

TEST_F(CmdLine, TypedSwitchesConvertOrStop) {
  Use({"-n", "12", "-r", "2.5e1", "-k", "yes", "-bad", "12x", "-badr", "1..2", "-big", "40000"});
  int16_t N = 0;
  double R = 0;
  char C = ' ';
  EXPECT_TRUE(UCmdLine::SetIFromCmdSwitch("-n", N));
  EXPECT_EQ(N, 12);
  EXPECT_TRUE(UCmdLine::SetRFromCmdSwitch("-r", R));
  EXPECT_EQ(R, 25.0);
  EXPECT_TRUE(UCmdLine::SetCFromCmdSwitch("-k", C));
  // Only the first character of "yes" is kept.
  EXPECT_EQ(C, 'y');
  EXPECT_EQ(
      Stop([&] { UCmdLine::SetIFromCmdSwitch("-bad", N); }),
      "Aborting due to command-line error: Cannot parse expected integer 12x for switch -bad\n");
  EXPECT_EQ(Stop([&] { UCmdLine::SetRFromCmdSwitch("-badr", R); }),
            "Aborting due to command-line error: Cannot parse expected real number 1..2 for switch "
            "-badr\n");
  // 40000 does not fit the 16-bit setting and must not wrap negative.
  EXPECT_EQ(
      Stop([&] { UCmdLine::SetIFromCmdSwitch("-big", N); }),
      "Aborting due to command-line error: Cannot parse expected integer 40000 for switch -big\n");
  // A failed conversion leaves the earlier value in place.
  EXPECT_EQ(N, 12);
}

TEST_F(CmdLine, ASwitchWithoutValueStopsWithoutReadingBeyondTheArguments) {
  Use({"-o", "res", "-i"});
  std::string In = "unchanged";
  EXPECT_EQ(Stop([&] { UCmdLine::SetSFromCmdSwitch("-i", In); }),
            "Aborting due to command-line error: No value follows the switch -i\n");
  EXPECT_EQ(In, "unchanged");
  // The missing value stops the run before anything is marked or assigned.
  EXPECT_FALSE(UCmdLine::UsedParm[3]);
}

// 30 arguments is the limit and 80 characters the longest argument; anything over either limit
// stops the run instead of being cut.
TEST_F(CmdLine, TooManyOrTooLongArgumentsAreRefusedNotCut) {
  std::vector<std::string> Many(31, "a");
  EXPECT_EQ(Stop([&] { Use(Many); }),
            "Aborting due to command-line error: Too many command-line parameters: 31 given, at "
            "most 30 are allowed.\n");
  Many.pop_back();
  Use(Many);
  EXPECT_EQ(UCmdLine::NCmdLineParms, 30);
  const std::string Long = std::string(80, 'd') + ".dat";
  EXPECT_EQ(
      Stop([&] {
        Use({"-i", Long});
      }),
      "Aborting due to command-line error: Command-line parameter longer than 80 characters: " +
          Long + "\n");
  Use({std::string(80, 'e')});
  EXPECT_EQ(UCmdLine::CmdLineParms[1], std::string(80, 'e'));
}

TEST_F(CmdLine, ArgumentsFromMain) {
  const char* Argv[] = {"ogivex", "-s", "START"};
  // argv[0] is dropped, so the two switches become parameters 1 and 2.
  UCmdLine::SetProgramArguments(3, Argv);
  UCmdLine::InitUCmdLine();
  ASSERT_EQ(UCmdLine::NCmdLineParms, 2);
  EXPECT_EQ(UCmdLine::CmdLineParms[2], "START");
}

}  // namespace
