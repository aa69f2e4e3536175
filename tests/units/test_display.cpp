#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "units/console.h"
#include "units/display.h"
#include "units/program_exit.h"
#include "units/run_abort.h"

namespace {

class Display : public ::testing::Test {
 protected:
  void SetUp() override { VDisplay::InitVDisplay(); }
  void TearDown() override {
    VDisplay::ReportFile.Close();
    VDisplay::InitVDisplay();
  }
};

TEST(URunAborStops, LibraryStopWritesItsHeaderAndExitsWithOne) {
  Console::Capture Screen;
  try {
    URunAbor::RunAbort("Could not parse Normal(1");
    FAIL() << "RunAbort returned";
  } catch (const ogivex::ProgramExit& Exit) {
    EXPECT_EQ(Exit.Code, 1);
  }
  EXPECT_EQ(Screen.Output(), "Halted by URunAbor because:\nCould not parse Normal(1\n");
}

TEST(URunAborStops, LibraryStopHeaderStartsANewLineAfterAnOpenProgressLine) {
  Console::Capture Screen;
  Console::Write("Case   2 is in progress.");
  EXPECT_THROW(URunAbor::RunAbort("Could not parse Normal(1"), ogivex::ProgramExit);
  EXPECT_EQ(Screen.Output(),
            "Case   2 is in progress.\nHalted by URunAbor because:\nCould not parse Normal(1\n");
}

TEST(URunAborStops, WarningsLongerThanSeventyCharactersStartOnTheirOwnLine) {
  Console::Capture Screen;
  const std::string Seventy(70, 'x');
  URunAbor::RunWarning(Seventy);
  EXPECT_EQ(Screen.Output(), "WARNING: " + Seventy + "\n");
  Screen.ClearOutput();
  URunAbor::RunWarning(Seventy + "y");
  EXPECT_EQ(Screen.Output(), "WARNING: \n" + Seventy + "y\n");
}

TEST_F(Display, OutStringGoesToScreenAndFileWithThePrefix) {
  const std::filesystem::path Path = std::filesystem::temp_directory_path() /
                                     ("ogivex_display_" + std::to_string(getpid()) + ".txt");
  Console::Capture Screen;
  VDisplay::OutString("one");
  VDisplay::ReportFile.Rewrite(Path.string());
  VDisplay::ReportToFile = true;
  VDisplay::ReportToScreen = false;
  VDisplay::RespCue = ">";
  VDisplay::OutString("two");
  VDisplay::ReportFile.Close();
  EXPECT_EQ(Screen.Output(), "   one\n");
  std::ifstream In(Path);
  std::stringstream Text;
  Text << In.rdbuf();
  EXPECT_EQ(Text.str(), ">two\n");
  std::filesystem::remove(Path);
}

TEST_F(Display, ProblemsArePrintedOrHidden) {
  Console::Capture Screen;
  VDisplay::UCDProblem(VDisplay::IllegalParms,
                       "Tried to initialize Normal distrib. with Sigma <= 0");
  EXPECT_EQ(VDisplay::UCDResult, VDisplay::IllegalParms);
  VDisplay::HiddenSilent = true;
  VDisplay::UCDProblem(VDisplay::PrecisionProblem, "hidden");
  EXPECT_EQ(VDisplay::UCDResult, VDisplay::PrecisionProblem);
  EXPECT_EQ(VDisplay::NProblemsFound, 0);
  EXPECT_EQ(Screen.Output(), "   Warning:  Tried to initialize Normal distrib. with Sigma <= 0\n");
}

TEST_F(Display, HeldProblemsAreCountedAndSummarized) {
  Console::Capture Screen;
  VDisplay::DumpProblemReports();
  EXPECT_EQ(Screen.Output(), "   No numerical problems encountered :)\n");
  Screen.ClearOutput();
  VDisplay::HoldProblemReports = true;
  for (int I = 0; I < 3; ++I) VDisplay::UCDProblem(VDisplay::PrecisionProblem, "did not converge.");
  VDisplay::UCDProblem(VDisplay::DivideByZero, "zero");
  EXPECT_EQ(Screen.Output(), "");
  VDisplay::DumpProblemReports();
  EXPECT_EQ(Screen.Output(),
            "   !!! Report of numerical problems encountered:\n"
            "    N occurrences   Problem\n"
            "                3   did not converge.\n"
            "                1   zero\n");
}

TEST_F(Display, FiftyHeldMessagesAtMostTheNewestTakesTheLastPlace) {
  Console::Capture Screen;
  VDisplay::HoldProblemReports = true;
  for (int I = 1; I <= 52; ++I) VDisplay::UCDProblem(VDisplay::Undefined, "m" + std::to_string(I));
  EXPECT_EQ(VDisplay::NProblemsFound, 50);
  EXPECT_EQ(VDisplay::ProblemString[49], "m49");
  EXPECT_EQ(VDisplay::ProblemString[50], "m52");
  EXPECT_EQ(VDisplay::ProblemCount[50], 1);
}

TEST_F(Display, PauseWaitsForALineButNeverAtEndOfInput) {
  {
    Console::Capture Screen("\nafter\n");
    VDisplay::Pause();
    std::string Rest;
    ASSERT_TRUE(Console::ReadLine(Rest));
    EXPECT_EQ(Rest, "after");  // exactly one line was consumed
  }
  {
    Console::Capture Screen("");
    VDisplay::Pause();
    EXPECT_EQ(Screen.Output(), "   Type enter to continue.\n");
  }
  {
    Console::Capture Screen("x\n");
    VDisplay::ReportToScreen = false;
    VDisplay::Pause();
    EXPECT_EQ(Screen.Output(), "");
  }
}

}  // namespace
