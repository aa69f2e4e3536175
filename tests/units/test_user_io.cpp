/*
 * Exercises UserIO's console questions, output-file creation with its overwrite prompt, file-name
 * handling, text-file reading and number formatting. The UserIOFiles fixture initialises UserIO,
 * moves into a new temporary folder named after the process id and the test, and removes it
 * afterwards, so relative names touch only that folder. Its Run helper feeds scripted keyboard
 * input through Console::Capture, turns a thrown ogivex::ProgramExit into its exit code, and keeps
 * the screen text for the checks that follow. Tests that need no files or input use plain TEST.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "units/console.h"
#include "units/program_exit.h"
#include "units/user_io.h"

namespace {

namespace fs = std::filesystem;
using UserIO::Real;

// Each test runs in a fresh empty folder of its own.
class UserIOFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // The starting folder is saved so that TearDown can return there before remove_all deletes the
    // test folder.
    UserIO::InitUserIO();
    Home = fs::current_path();
    // The process id plus the test name keeps concurrent runs and separate tests apart. remove_all
    // first clears anything left by an earlier run with the same name.
    Folder = fs::temp_directory_path() /
             ("ogivex_user_io_" + std::to_string(getpid()) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(Folder);
    fs::create_directories(Folder);
    fs::current_path(Folder);
  }
  void TearDown() override {
    fs::current_path(Home);
    fs::remove_all(Folder);
  }

  static void WriteFile(const std::string& Name, const std::string& Text) {
    // Binary mode lets "\r\n" and other bytes reach the file unchanged on every platform.
    std::ofstream(Name, std::ios::binary) << Text;
  }
  static std::string ReadFile(const std::string& Name) {
    std::ifstream In(Name, std::ios::binary);
    std::stringstream S;
    S << In.rdbuf();
    return S.str();
  }

  // Runs Action with the console input Input; returns its exit code (-1 when
  // it did not stop) and leaves the screen text in Screen.
  int Run(const std::string& Input, const std::function<void()>& Action) {
    Console::Capture Capture(Input);
    int Code = -1;
    try {
      Action();
    } catch (const ogivex::ProgramExit& Exit) {
      // -1 cannot be confused with the 0 of a quit or the 1 of an error stop, both of which appear
      // below.
      Code = Exit.Code;
    }
    // The output is read after the catch, so text written just before a stop is kept.
    Screen = Capture.Output();
    return Code;
  }

  fs::path Home, Folder;
  std::string Screen;
};

// A stop ends the run with its message alone on a line, also when a progress
// line such as "Case   1 is in progress." is still open.
TEST_F(UserIOFiles, StopMessageStandsOnItsOwnLine) {
  EXPECT_EQ(Run("", [] { UserIO::RunAbort("Stimulus values must be monotonic."); }), 1);
  EXPECT_EQ(Screen, "Stimulus values must be monotonic.\n");
  EXPECT_EQ(Run("",
                [] {
                  Console::Write("Case   1 is in progress...");
                  UserIO::RunAbort("Stimulus values must be monotonic.");
                }),
            1);
  // The open progress line, written without a newline, is closed before the message.
  EXPECT_EQ(Screen, "Case   1 is in progress...\nStimulus values must be monotonic.\n");
}

// ----------------------------------------------------------- CarefulRewrite

TEST_F(UserIOFiles, CarefulRewriteCreatesANewFileWithoutAsking) {
  UserIO::OutTextFile F;
  // The file is absent, so there is no prompt: the run does not stop and the screen stays empty.
  EXPECT_EQ(Run("", [&] { UserIO::CarefulRewrite(F, "new.out"); }), -1);
  F.WriteLn("line");
  F.Close();
  EXPECT_EQ(ReadFile("new.out"), "line\n");
  EXPECT_EQ(Screen, "");
}

TEST_F(UserIOFiles, CarefulRewritePrefixesAppendOrOverwriteWithoutAsking) {
  WriteFile("res.out", "old\n");
  UserIO::OutTextFile F;
  // '+' appends and '!' overwrites, both without a prompt, and the prefix is not part of the name,
  // since res.out is the file that changes.
  EXPECT_EQ(Run("", [&] { UserIO::CarefulRewrite(F, "+res.out"); }), -1);
  F.WriteLn("more");
  F.Close();
  EXPECT_EQ(ReadFile("res.out"), "old\nmore\n");
  EXPECT_EQ(Run("", [&] { UserIO::CarefulRewrite(F, "!res.out"); }), -1);
  F.WriteLn("fresh");
  F.Close();
  EXPECT_EQ(ReadFile("res.out"), "fresh\n");
  EXPECT_EQ(Screen, "");
}

TEST_F(UserIOFiles, CarefulRewriteAsksForAnExistingFile) {
  const struct {
    const char* Input;
    const char* File;
    const char* Expected;
  } Cases[] = {
      // B and Enter are ignored, a lower-case a appends.
      {"b\na", "res.out", "old\nnew\n"},
      {"O\n", "res.out", "new\n"},
      // Respecify: a name that exists asks again, a new one is taken.
      {"r\nres.out\nR\nother.out\n", "other.out", "new\n"},
  };
  for (const auto& C : Cases) {
    // Each case restores res.out and removes other.out, so every run starts with exactly one
    // existing file.
    WriteFile("res.out", "old\n");
    fs::remove("other.out");
    UserIO::OutTextFile F;
    // Screen keeps only the last run, which is why the expected text further down is the respecify
    // dialogue. The lower-case "r" is echoed as "R".
    EXPECT_EQ(Run(C.Input, [&] { UserIO::CarefulRewrite(F, "res.out"); }), -1) << C.Input;
    F.WriteLn("new");
    F.Close();
    EXPECT_EQ(ReadFile(C.File), C.Expected) << C.Input;
  }
  EXPECT_EQ(ReadFile("res.out"), "old\n");  // the respecified run left it alone
  EXPECT_EQ(Screen,
            "File res.out already exists.\n"
            "Overwrite it, Append to it, Respecify name, or Quit program : R\n"
            "Enter new output file name, including extension: res.out\n"
            "File res.out already exists.\n"
            "Overwrite it, Append to it, Respecify name, or Quit program : R\n"
            "Enter new output file name, including extension: other.out\n");
}

TEST_F(UserIOFiles, CarefulRewriteQuitEndsTheRunSilentlyWithZero) {
  WriteFile("res.out", "old\n");
  UserIO::OutTextFile F;
  // Q is echoed, and the run ends with code 0 and no further message.
  EXPECT_EQ(Run("q", [&] { UserIO::CarefulRewrite(F, "res.out"); }), 0);
  EXPECT_EQ(Screen,
            "File res.out already exists.\n"
            "Overwrite it, Append to it, Respecify name, or Quit program : Q\n");
  EXPECT_EQ(ReadFile("res.out"), "old\n");
}

TEST_F(UserIOFiles, CarefulRewriteAtEndOfInputStopsAndKeepsTheFile) {
  WriteFile("res.out", "old\n");
  UserIO::OutTextFile F;
  // "x" is not a valid answer, so input runs out: an empty echo is shown and the stop leaves the
  // file untouched.
  EXPECT_EQ(Run("x\n", [&] { UserIO::CarefulRewrite(F, "res.out"); }), 1);
  EXPECT_EQ(Screen,
            "File res.out already exists.\n"
            "Overwrite it, Append to it, Respecify name, or Quit program : \n"
            "File res.out already exists and was not overwritten: no answer was given (end of "
            "input).\n");
  EXPECT_EQ(ReadFile("res.out"), "old\n");
  // Here R is accepted, but no new name follows before the input ends.
  EXPECT_EQ(Run("R\n", [&] { UserIO::CarefulRewrite(F, "res.out"); }), 1);
  EXPECT_NE(Screen.find("file res.out was not overwritten"), std::string::npos) << Screen;
  EXPECT_EQ(ReadFile("res.out"), "old\n");
}

TEST_F(UserIOFiles, OutputFilesThatCannotBeOpenedOrWrittenStopTheRun) {
  UserIO::OutTextFile F;
  EXPECT_EQ(Run("", [&] { UserIO::CarefulRewrite(F, "no/such/folder/res.out"); }), 1);
  // The system's error text is appended to the file name.
  EXPECT_EQ(Screen,
            "Could not open output file no/such/folder/res.out: No such file or directory.\n");
  // Opening /dev/full succeeds but writing fails, so the stop comes from the write or the close.
  // The check runs only where the device exists.
  if (fs::exists("/dev/full")) {
    EXPECT_EQ(Run("",
                  [&] {
                    UserIO::OutTextFile Full;
                    Full.Rewrite("/dev/full");
                    Full.WriteLn("x");
                    Full.Close();
                  }),
              1);
    EXPECT_EQ(Screen, "Could not write to output file /dev/full.\n");
  }
}

TEST_F(UserIOFiles, FileExistsAndEnsureFile) {
  EXPECT_FALSE(UserIO::FileExists("a.txt"));
  UserIO::EnsureFile("a.txt");
  EXPECT_TRUE(UserIO::FileExists("a.txt"));
  WriteFile("b.txt", "keep");
  // An existing file keeps its content.
  UserIO::EnsureFile("b.txt");
  EXPECT_EQ(ReadFile("b.txt"), "keep");
}

TEST_F(UserIOFiles, UniqueFileNameIsAFreshRunOfSuccessiveCapitals) {
  std::string Name;
  UserIO::UniqueFileName(Name);
  // The name is 8 letters, a dot and 3 letters. Each letter follows the one before it, skipping
  // the dot and wrapping Z to A. Starting at 'X' this gives "XYZABCDE.FGH".
  ASSERT_EQ(Name.size(), 12u);
  EXPECT_EQ(Name[8], '.');
  EXPECT_GE(Name[0], 'A');
  EXPECT_LE(Name[0], 'Y');
  char Expected = Name[0];
  for (std::size_t I = 0; I < Name.size(); ++I) {
    if (I == 8) continue;
    EXPECT_EQ(Name[I], Expected) << Name;
    Expected = Expected == 'Z' ? 'A' : static_cast<char>(Expected + 1);
  }
  EXPECT_FALSE(UserIO::FileExists(Name));
}

// ----------------------------------------------------------- names

TEST(UserIONames, ExtensionsAreAddedOnlyWhereTheFilePartHasNone) {
  const struct {
    const char* Name;
    const char* Suf;
    const char* Expected;
  } Cases[] = {
      {"data", "dat", "data.dat"},
      {"data.", "dat", "data.dat"},
      {"data.txt", "dat", "data.txt"},
      {"dir.x\\data", "dat", "dir.x\\data.dat"},
      {"dir.x/data", "dat", "dir.x/data.dat"},
      {"../data", "dat", "../data.dat"},
      {"ctrl", ".rsp", "ctrl.rsp"},
      {"ctrl", "rsp", "ctrl.rsp"},
      {"a.b/c.d", "rsp", "a.b/c.d"},
  };
  for (const auto& C : Cases) {
    std::string Name = C.Name;
    UserIO::MaybeAddExtension(Name, C.Suf);
    EXPECT_EQ(Name, C.Expected) << C.Name << " + " << C.Suf;
    Name = C.Name;
    UserIO::AddPostfix(Name, C.Suf);
    EXPECT_EQ(Name, C.Expected) << C.Name << " + " << C.Suf;
  }
}

TEST(UserIONames, StripPostfixLooksOnlyAtTheFilePart) {
  const std::pair<const char*, const char*> Cases[] = {
      {"data.txt", "data"},           {"a.b.c", "a.b"},           {"dir.x/data", "dir.x/data"},
      {"dir.x\\data", "dir.x\\data"}, {"../data.rsp", "../data"}, {"plain", "plain"},
  };
  for (const auto& [In, Expected] : Cases) {
    std::string Name = In;
    // Text from the last dot of the file part on is removed, so "a.b.c" becomes "a.b", while dots
    // in folder names stay.
    UserIO::StripPostfix(Name);
    EXPECT_EQ(Name, Expected) << In;
  }
}

// ----------------------------------------------------------- questions

TEST_F(UserIOFiles, GetLegitIgnoresOtherKeysAndAnswersInCapitals) {
  char Answer = 0;
  // B, CR and LF are not among the choices and are ignored; the lower-case a is returned and
  // echoed as 'A' after " : ".
  EXPECT_EQ(Run("B\r\na", [&] { Answer = UserIO::GetLegit("Choose", "aorq"); }), -1);
  EXPECT_EQ(Answer, 'A');
  EXPECT_EQ(Screen, "Choose : A\n");
  EXPECT_EQ(Run("n", [&] { Answer = UserIO::GetLegit("Continue", "yn"); }), -1);
  // For the choices yn the prompt ends in " ? " instead of " : ".
  EXPECT_EQ(Screen, "Continue ? N\n");
  // The type records that the last answer was a plain key.
  EXPECT_EQ(UserIO::GetELegitType, UserIO::NormalKey);
  EXPECT_EQ(Run("x", [&] { Answer = UserIO::GetLegit("", "X"); }), -1);
  // An empty message prints nothing and echoes nothing.
  EXPECT_EQ(Screen, "");  // no message, no echo
}

TEST_F(UserIOFiles, GetELegitAcceptsListedExtendedKeys) {
  char Answer = 0;
  // Each extended key arrives as a zero byte followed by its code; only the listed code is taken.
  const std::string Input = std::string("\0K\0H", 4);  // left arrow (not listed), up arrow
  EXPECT_EQ(
      Run(Input, [&] { Answer = UserIO::GetELegit("Move", "q", std::string(1, Console::KeyUp)); }),
      -1);
  EXPECT_EQ(Answer, Console::KeyUp);
  EXPECT_EQ(UserIO::GetELegitType, UserIO::ExtendedKey);
  EXPECT_EQ(Screen, "Move : \n");  // an extended key is not echoed
}

TEST_F(UserIOFiles, GetLegitCSPrefersTheKeyAsTyped) {
  char Answer = 0;
  // The key is matched as typed: 'y' is listed in lower case and comes back unchanged.
  EXPECT_EQ(Run("y", [&] { Answer = UserIO::GetLegitCS("Go", "yN"); }), -1);
  EXPECT_EQ(Answer, 'y');
  EXPECT_EQ(Screen, "Go : y\n");  // " ? " only for exactly YN
  EXPECT_EQ(Run("Yn", [&] { Answer = UserIO::GetLegitCS("", "yN"); }), -1);
  EXPECT_EQ(Answer, 'N');  // Y is neither listed nor listed in capitals; n is listed as N
  EXPECT_EQ(Run("n", [&] { Answer = UserIO::GetLegitCS("Go", "YN"); }), -1);
  EXPECT_EQ(Screen, "Go ? N\n");
}

TEST_F(UserIOFiles, QuestionsStopAtEndOfInput) {
  // "zz" holds no valid key, so input ends and the stop message quotes the prompt. Each question
  // below also stops with code 1 on empty input.
  EXPECT_EQ(Run("zz", [] { UserIO::GetLegit("Overwrite it", "OQ"); }), 1);
  EXPECT_EQ(Screen, "Overwrite it : \nNo answer to \"Overwrite it\" before the end of input.\n");
  EXPECT_EQ(Run("", [] { UserIO::GetLegitCS("", "y"); }), 1);
  EXPECT_EQ(Run("", [] { UserIO::InptNm("Count"); }), 1);
  EXPECT_EQ(Run("", [] { UserIO::RealIn("Value"); }), 1);
  std::string Name = "x";
  EXPECT_EQ(Run("", [&] { UserIO::GetInFileName(Name, "data", "dat"); }), 1);
  EXPECT_EQ(Run("", [&] { UserIO::GetOutFileName(Name, "output", "out", true); }), 1);
}

TEST_F(UserIOFiles, GetInFileNameAsksUntilTheFileExists) {
  WriteFile("run.dat", "1\n");
  std::string Name = "default";
  // An empty line tries the default name, and typed names get ".dat" added. The question repeats
  // until a file exists, and Name receives the full name with its extension.
  EXPECT_EQ(Run("\nmissing\nrun\n", [&] { UserIO::GetInFileName(Name, "data", "dat"); }), -1);
  EXPECT_EQ(Name, "run.dat");
  EXPECT_EQ(Screen,
            "Enter name of data file: \n"
            "File default.dat does not exist. Try again.\n"
            "Enter name of data file: missing\n"
            "File missing.dat does not exist. Try again.\n"
            "Enter name of data file: run\n");
  WriteFile("raw", "");
  // An extension of " " adds nothing, so "raw" is taken as typed.
  EXPECT_EQ(Run("raw\n", [&] { UserIO::GetInFileName(Name, "data", " "); }), -1);
  EXPECT_EQ(Name, "raw");
}

TEST_F(UserIOFiles, GetOutFileNameChecksOverwriting) {
  WriteFile("res.out", "old");
  std::string Name;
  // A typed name ending in "." gets no extension.
  EXPECT_EQ(Run("res\nR\nres.\n", [&] { UserIO::GetOutFileName(Name, "output", "out", true); }),
            -1);
  EXPECT_EQ(Name, "res.");
  // This overwrite question offers no Append choice, unlike CarefulRewrite.
  EXPECT_EQ(Screen,
            "Enter name of output file: res\n"
            "A file res.out already exists.\n"
            "Overwrite it, Respecify name, or Quit program : R\n"
            "Enter name of output file: res.\n");
  // A lower-case o overwrites, and Name becomes the name with its extension.
  EXPECT_EQ(Run("res\no", [&] { UserIO::GetOutFileName(Name, "output", "out", true); }), -1);
  EXPECT_EQ(Name, "res.out");
  // Q quits with code 0.
  EXPECT_EQ(Run("res\nQ", [&] { UserIO::GetOutFileName(Name, "output", "out", true); }), 0);
  EXPECT_EQ(Run("LpT2\n", [&] { UserIO::GetOutFileName(Name, "output", "out", true); }), -1);
  EXPECT_EQ(Name, "LpT2");  // a printer device takes no extension
  // With false the existing res.out is taken without a question; a question would have run out of
  // input and stopped.
  EXPECT_EQ(Run("res\n", [&] { UserIO::GetOutFileName(Name, "output", "out", false); }), -1);
  EXPECT_EQ(Name, "res.out");
  // An empty extension adds nothing.
  EXPECT_EQ(Run("plain\n", [&] { UserIO::GetOutFileName(Name, "output", "", true); }), -1);
  EXPECT_EQ(Name, "plain");
}

TEST_F(UserIOFiles, NumbersTypedAtTheConsole) {
  int32_t N = 0;
  // A blank ends an entry, so "12x " is rejected as a whole and the next entry gives 34.
  EXPECT_EQ(Run("12x 34\n", [&] { N = UserIO::InptNm("Count"); }), -1);
  EXPECT_EQ(N, 34);
  EXPECT_EQ(Screen, "Count : 12x \nIllegal Integer; Try again.\nCount : 34\n");
  // -5 is complete at the blank, and the "7" is never read.
  EXPECT_EQ(Run("-5 \n7\n", [&] { N = UserIO::InptNm("A"); }), -1);
  EXPECT_EQ(N, -5);
  Real R = 0;
  // Blanks around a real are accepted: 2.5e-1 = 0.25.
  EXPECT_EQ(Run("abc\n  2.5e-1 \n", [&] { R = UserIO::RealIn("Value"); }), -1);
  EXPECT_EQ(R, 0.25L);
  EXPECT_EQ(Screen, "Value : abc\nIllegal real, try again.\nValue :   2.5e-1 \n");
}

// ----------------------------------------------------------- text files

TEST_F(UserIOFiles, LinesLoseCarriageReturnsAndAFinalEndOfFileCharacter) {
  const struct {
    std::string Text;
    std::vector<std::string> Lines;
  } Cases[] = {
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\nb", {"a", "b"}},
      {"a\r\nb\r\n\x1a", {"a", "b"}},
      {"a\nb\x1a", {"a", "b"}},
      {"a\n\x1a\r\n", {"a"}},
      {"a\x1a\nb\n", {"a\x1a", "b"}},  // only a final one is dropped
      {"\n\n", {"", ""}},
      {"", {}},
  };
  for (const auto& C : Cases) {
    // Each text is read twice: once collecting all lines, once checking that TextEof is false
    // before each expected line and true after the last.
    std::istringstream In(C.Text);
    std::vector<std::string> Lines;
    std::string Line;
    while (UserIO::ReadLn(In, Line)) Lines.push_back(Line);
    EXPECT_EQ(Lines, C.Lines);
    std::istringstream AtEnd(C.Text);
    for (std::size_t I = 0; I < C.Lines.size(); ++I) {
      EXPECT_FALSE(UserIO::TextEof(AtEnd));
      UserIO::ReadLn(AtEnd, Line);
    }
    EXPECT_TRUE(UserIO::TextEof(AtEnd));
  }
}

TEST_F(UserIOFiles, WordsAndSkipping) {
  // GetWord skips blanks, tabs, line ends and the control byte, stops before the final end-of-file
  // byte, and returns an empty string once nothing is left.
  std::istringstream In("  alpha\tbeta\r\n\x01gamma\x1a");
  EXPECT_EQ(UserIO::GetWord(In), "alpha");
  EXPECT_EQ(UserIO::GetWord(In), "beta");
  EXPECT_EQ(UserIO::GetWord(In), "gamma");
  EXPECT_EQ(UserIO::GetWord(In), "");
  std::istringstream Text("header ### data here");
  // SkipPast consumes through the marker, so the next word is "data"; a second search from there
  // fails.
  EXPECT_TRUE(UserIO::SkipPast(Text, "###"));
  EXPECT_EQ(UserIO::GetWord(Text), "data");
  EXPECT_FALSE(UserIO::SkipPast(Text, "###"));
}

TEST_F(UserIOFiles, ReadTranFileSkipsTheHeaderAndReadsAcrossLines) {
  // The '*' line and the leading word "VALUES" are skipped. Values are read across line ends, and
  // element 0 stays 0.
  WriteFile("ints.txt", "* a comment line\nVALUES 5\n  -2 7\r\n100\n");
  std::vector<int16_t> I;
  std::vector<Real> R;
  EXPECT_EQ(Run("", [&] { UserIO::ReadTranFile("ints.txt", UserIO::Ints, 4, I, R); }), -1);
  EXPECT_EQ(I, (std::vector<int16_t>{0, 5, -2, 7, 100}));
  WriteFile("reals.txt", "X 0.5 1e-3\n-2\n");
  EXPECT_EQ(Run("", [&] { UserIO::ReadTranFile("reals.txt", UserIO::Reals, 3, I, R); }), -1);
  EXPECT_EQ(R, (std::vector<Real>{0, 0.5L, 0.001L, -2}));
  // Asking for 4 values from a file holding 3 stops and names both numbers.
  EXPECT_EQ(Run("", [&] { UserIO::ReadTranFile("reals.txt", UserIO::Reals, 4, I, R); }), 1);
  EXPECT_EQ(
      Screen,
      "Halted by URunAbor because:\nReadTranFile could not read value 4 of 4 from reals.txt\n");
  // For a missing file the run waits for a space: "x" is ignored and the space continues without a
  // stop. With no input at all, the call also returns normally.
  EXPECT_EQ(Run("x ", [&] { UserIO::ReadTranFile("none.txt", UserIO::Ints, 4, I, R); }), -1);
  EXPECT_EQ(Screen, "Cannot find file none.txt\nType space to continue :  \n");
  EXPECT_EQ(Run("", [&] { UserIO::ReadTranFile("none.txt", UserIO::Ints, 4, I, R); }), -1);
}

TEST_F(UserIOFiles, SubListsAreFoundInUpToFourParentFolders) {
  WriteFile("list.Rsp", "Normal(0,1) Logistic(0,1)\nsecond line\n");
  fs::create_directories("1/2/3/4/5");
  EXPECT_EQ(UserIO::GetSubList("plain text"), "plain text");
  // "@list" returns the first line of list.Rsp, with the extension added; text without '@' is
  // returned unchanged.
  EXPECT_EQ(UserIO::GetSubList("@list"), "Normal(0,1) Logistic(0,1)");
  fs::current_path("1/2/3/4");
  // From 1/2/3/4 the file is found four folders up; from 1/2/3/4/5, five levels down, it is not
  // found and the run stops.
  EXPECT_EQ(UserIO::GetSubList("@list"), "Normal(0,1) Logistic(0,1)");
  fs::current_path("5");
  EXPECT_EQ(Run("", [] { UserIO::GetSubList("@list"); }), 1);
  EXPECT_EQ(Screen, "Could not locate file list.Rsp\n");
}

TEST_F(UserIOFiles, IntegerArraysRoundTrip) {
  std::vector<int16_t> Out{0};
  // I*I-50 gives -49 for 1 up to 71 for 11, and -32768 replaces the last value to test the widest
  // number. Each value is right-aligned in 7 columns, ten per line.
  for (int I = 1; I <= 12; ++I) Out.push_back(static_cast<int16_t>(I * I - 50));
  Out[12] = -32768;
  UserIO::OutTextFile F;
  F.Rewrite("ints.txt");
  UserIO::PutIntAr(F, 12, Out);
  F.Close();
  EXPECT_EQ(ReadFile("ints.txt"),
            "    -49    -46    -41    -34    -25    -14     -1     14     31     50\n"
            "     71 -32768\n");
  std::ifstream In("ints.txt");
  std::vector<int16_t> Back;
  UserIO::GetIntAr(In, 12, Back);
  // The 12 values read back match, as does the 0 at index 0.
  EXPECT_EQ(Back, Out);
  std::istringstream Coded("1..4,7");
  EXPECT_EQ(Run("", [&] { UserIO::GetIntAr(Coded, 3, Back); }), 1);
  EXPECT_EQ(Screen, "STRING DECODER NOT YET IMPLEMENTED.\n");
}

TEST(UserIOLists, RunsOfThreeOrMoreAreWrittenAsRanges) {
  const struct {
    std::vector<int16_t> Values;
    const char* Expected;
  } Cases[] = {
      {{0, 1, 2, 3, 4, 7}, " 1..4,7"},
      {{0, 1, 3}, " 1,3"},
      {{0, 1, 2}, " 1,2"},
      {{0, 5, 6, 7, 9, 10, 11, 12}, " 5..7,9..12"},
      {{0, -1, 0, 1, 5}, " -1..1,5"},
      {{0}, " "},
  };
  for (const auto& C : Cases) {
    std::string S;
    // Index 0 is not part of the list, so the count is size-1. Runs of three or more become
    // "a..b", pairs stay comma-separated, and the text begins with a blank, which is all an empty
    // list gives.
    UserIO::IListEncoder(S, C.Values, static_cast<int>(C.Values.size()) - 1);
    EXPECT_EQ(S, C.Expected);
  }
}

// ----------------------------------------------------------- number formats

TEST(UserIONumbers, PlacesFromTheMagnitude) {
  const struct {
    Real Value;
    int Decimals;
    int IntPlaces;
  } Cases[] = {
      {0, 1, 1},     {0.00005L, 7, 1}, {0.0005L, 6, 1},   {0.005L, 5, 1},
      {0.05L, 4, 1}, {0.5L, 3, 1},     {-5, 2, 1},        {50, 1, 2},
      {500, 0, 3},   {5000, 0, 4},     {99999, 0, 5},     {999999, 0, 6},
      {-1e7L, 0, 8}, {1e8L, 0, 9},     {999999999, 0, 9}, {1e9L, 0, 20},
  };
  for (const auto& C : Cases) {
    // Each tenfold drop below 1 adds a decimal: 0.5 gets 3, 0.00005 gets 7. From 500 up there are
    // none. Integer places equal the digit count up to 999999999 (9), but 1e9 gives 20.
    EXPECT_EQ(UserIO::GetRealDecPlaces(C.Value), C.Decimals) << static_cast<double>(C.Value);
    EXPECT_EQ(UserIO::GetRealIntPlaces(C.Value), C.IntPlaces) << static_cast<double>(C.Value);
  }
}

TEST(UserIONumbers, RStrAndNicerStr) {
  std::string S;
  UserIO::RStr(2.5L, S, 2, 8, 2);
  EXPECT_EQ(S, "      2.50");
  // -0.125 rounds to -0.13 at two decimals.
  UserIO::RStr(-0.125L, S, 0, 6, 2);
  EXPECT_EQ(S, " -0.13");
  // A decimals argument of -1 gives the exponent form used in the column files.
  UserIO::RStr(-1234.5L, S, 1, 0, -1);
  EXPECT_EQ(S, " -1.23450000000000E+0003");
  // The decimals follow GetRealDecPlaces: 0.05 gets 4 in width 8, and 1234.5 gets none and rounds
  // to 1235.
  UserIO::NicerStr(0.05L, S, 8);
  EXPECT_EQ(S, "  0.0500");
  UserIO::NicerStr(1234.5L, S, 6);
  EXPECT_EQ(S, "  1235");
}

TEST_F(UserIOFiles, RealOutDropsAllZeroDecimals) {
  UserIO::OutTextFile F;
  F.Rewrite("r.txt");
  // Label and value are written with no padding. Whole values such as 2 and 0 lose their decimals,
  // while 2.5 and -0.0001 get the places GetRealDecPlaces gives for their magnitudes.
  UserIO::RealOut(F, "a=", 2.0L);
  UserIO::RealOut(F, " b=", 2.5L);
  UserIO::RealOut(F, " c=", 0);
  UserIO::RealOut(F, " d=", -0.0001L);
  F.Close();
  EXPECT_EQ(ReadFile("r.txt"), "a=2 b=2.50 c=0 d=-0.000100");
}

}  // namespace
