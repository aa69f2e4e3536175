// Settings from the command line and the control file.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "app/output/provenance.h"
#include "app/input/settings.h"
#include "app_test_support.h"
#include "units/cmd_line.h"

namespace ogivex {
namespace {

namespace fs = std::filesystem;
using testing::DefaultSettings;
using testing::RunCaptured;

// A fresh folder for the files of one test.
class TempFolder {
 public:
  // Names the folder after the running suite and test, e.g. ogivex_app_ParmProc_X under the system
  // temp folder, so each test gets its own path. remove_all runs first to clear anything left by
  // an earlier run that stopped before the destructor could remove it.
  TempFolder() {
    const auto* Info = ::testing::UnitTest::GetInstance()->current_test_info();
    Path = fs::temp_directory_path() /
           (std::string("ogivex_app_") + Info->test_suite_name() + "_" + Info->name());
    fs::remove_all(Path);
    fs::create_directories(Path);
  }
  // Removes the folder and everything in it, so every path returned by Write or operator/ is only
  // good while this object lives.
  ~TempFolder() { fs::remove_all(Path); }
  // Binary mode writes each "\n" unchanged on every platform. The stream is a temporary that
  // closes at the end of the statement, so the file is complete before its full path is returned.
  std::string Write(const std::string& Name, const std::string& Text) const {
    const std::string Full = (Path / Name).string();
    std::ofstream(Full, std::ios::binary) << Text;
    return Full;
  }
  // Forms a full path inside the folder without creating anything, for names that must not exist
  // or that another step creates.
  std::string operator/(const std::string& Name) const { return (Path / Name).string(); }
  fs::path Path;
};

// The arguments go into UCmdLine's shared state, and ParmProc reads them from there, so they must
// be set before ParmProc runs. A stop inside ParmProc is not captured here, so only command lines
// that parse go through this helper.
Settings FromCommandLine(const std::vector<std::string>& Args) {
  UCmdLine::SetProgramArguments(Args);
  Settings S = DefaultSettings();
  S.ParmProc();
  return S;
}

// Settings after reading Text as the control file.
struct ControlRun {
  // Starts from the defaults, so only the keywords in the text change it.
  Settings S = DefaultSettings();
  // Holds what RunCaptured recorded: whether the run stopped, its exit code, the console output
  // and the messages.
  testing::StopResult Result;
};

// Label plays the part of a start label from the command line. Keys are the answers typed at
// prompts, and AtTerminal says whether anyone can answer them. The folder and test.rsp are removed
// on return, but CtrlFileName still names the file, for checks that quote it.
ControlRun ReadControl(const std::string& Text, const std::string& Label = "",
                       const std::string& Keys = "", bool AtTerminal = false) {
  TempFolder Folder;
  ControlRun Run;
  Run.S.CtrlFileName = Folder.Write("test.rsp", Text);
  Run.S.GoToTarg = Label;
  // Captures by reference so that settings read before a stop stay visible in Run.S afterwards.
  Run.Result = RunCaptured([&] { Run.S.ReadCtrl(); }, Keys, AtTerminal);
  return Run;
}

TEST(ParmProc, TheThreeForms) {
  {
    // With no arguments every name takes the default stem "ogivex": the data file gets ".dat", the
    // control file ".rsp" and the output root none.
    const Settings S = FromCommandLine({});
    EXPECT_EQ(S.InFileName, "ogivex.dat");
    EXPECT_EQ(S.CtrlFileName, "ogivex.rsp");
    EXPECT_EQ(S.OutFileRoot, "ogivex");
    EXPECT_EQ(S.GoToTarg, "");
  }
  {
    // Switch letters are accepted in either case. -I and -c get their extensions appended, while
    // -o is kept as written. Naming the control file with -c marks it as named by the user.
    const Settings S = FromCommandLine({"-s", "Lab1", "-I", "Data/x", "-c", "ctl", "-o", "Res"});
    EXPECT_EQ(S.InFileName, "Data/x.dat");
    EXPECT_EQ(S.CtrlFileName, "ctl.rsp");
    EXPECT_EQ(S.OutFileRoot, "Res");
    EXPECT_EQ(S.GoToTarg, "Lab1");
    EXPECT_TRUE(S.CtrlFileNamedByUser);
  }
  {
    // An extension on -o is kept here; FinishOutputRoot, tested below, decides which extensions to
    // drop. Without -c the control file is not user-named.
    const Settings S = FromCommandLine({"-o", "res.x"});
    EXPECT_EQ(S.InFileName, "ogivex.dat");
    EXPECT_EQ(S.CtrlFileName, "ogivex.rsp");
    EXPECT_EQ(S.OutFileRoot, "res.x");
    EXPECT_FALSE(S.CtrlFileNamedByUser);
  }
  {
    // With one positional name, the data file gets ".Dat" with a capital D, unlike the lower-case
    // ".dat" of the switch form.
    const Settings S = FromCommandLine({"exp"});
    EXPECT_EQ(S.CtrlFileName, "exp.rsp");
    EXPECT_EQ(S.InFileName, "exp.Dat");
    EXPECT_EQ(S.OutFileRoot, "exp");
    EXPECT_EQ(S.GoToTarg, "");
  }
  {
    // With two positional names, the first names only the control file. The second names the data
    // file and the output root and also serves as the start label.
    const Settings S = FromCommandLine({"exp", "exp1"});
    EXPECT_EQ(S.CtrlFileName, "exp.rsp");
    EXPECT_EQ(S.InFileName, "exp1.Dat");
    EXPECT_EQ(S.OutFileRoot, "exp1");
    EXPECT_EQ(S.GoToTarg, "exp1");
  }
  {
    // "!" forces overwriting of the output files and is no part of the input names.
    const Settings S = FromCommandLine({"!exp"});
    // The "!" is removed from the control and data names but stays on the output root.
    EXPECT_EQ(S.CtrlFileName, "exp.rsp");
    EXPECT_EQ(S.InFileName, "exp.Dat");
    EXPECT_EQ(S.OutFileRoot, "!exp");
  }
}

// One worker per processor unless asked otherwise; the switch wins over the
// control file, which is read after it.
TEST(ParmProc, TheWorkersSwitchWinsOverTheKeyword) {
  // Neither -j nor WORKERS is given. hardware_concurrency may return 0, hence the max with 1 in
  // the upper bound.
  Settings S = FromCommandLine({});
  EXPECT_GE(S.WorkerCount(), 1);
  EXPECT_LE(S.WorkerCount(), static_cast<int>(std::max(1u, std::thread::hardware_concurrency())));
  // Setting Workers directly stands for the WORKERS keyword read from the control file; with no
  // switch it is used as is.
  S.Workers = 5;
  EXPECT_EQ(S.WorkerCount(), 5);
  // -w (the HTML report, no value) and -j n sit side by side.
  S = FromCommandLine({"-J", "2", "-w", "-i", "x"});
  // Workers is set after ParmProc here, yet the count stays 2 because the -J switch takes
  // precedence.
  S.Workers = 5;
  EXPECT_EQ(S.WorkerCount(), 2);
  EXPECT_TRUE(S.WantHtml);
  EXPECT_EQ(S.InFileName, "x.dat");
}

// The positional form builds "data.Dat". When no file has that exact spelling but one differing
// only in case exists, the existing spelling is taken.
TEST(ParmProc, DataNameFallsBackToASpellingInAnotherCase) {
  TempFolder Folder;
  Folder.Write("data.dat", "");
  // Folder / "data" is a full path, so the search for a spelling happens inside the temporary
  // folder.
  EXPECT_EQ(FromCommandLine({Folder / "data"}).InFileName, Folder / "data.dat");
  Folder.Write("Other.DAT", "");
  EXPECT_EQ(FromCommandLine({Folder / "Other"}).InFileName, Folder / "Other.DAT");
  // Where no spelling exists the name stays as formed.
  EXPECT_EQ(FromCommandLine({Folder / "none"}).InFileName, Folder / "none.Dat");
}

TEST(ParmProc, RefusedCommandLines) {
  struct Example {
    std::vector<std::string> Args;
    const char* Message;
  };
  // Seventy-eight characters plus ".dat" or ".rsp" make 82, over the limit of 80, in both the
  // switch and the positional form.
  const std::string Long(78, 'a');
  // -j accepts 1 to 256. A value that is not a number gets only the general command-line error
  // prefix, and three positional names are one too many.
  const std::vector<Example> Examples = {
      {{"-i", "x", "extra"},
       "Aborting due to command-line error: Unrecognized command line parameter extra"},
      {{"a", "b", "c"}, "Illegal number of parameters."},
      {{"-i", Long}, "is longer than 80 characters"},  // the extension makes it 82
      {{Long}, "is longer than 80 characters"},
      {{"-j", "0"}, "-j 0: the number of workers must lie between 1 and 256."},
      {{"-j", "257"}, "-j 257: the number of workers must lie between 1 and 256."},
      {{"-j", "two"}, "Aborting due to command-line error: "},
  };
  for (const Example& E : Examples) {
    // Tags any failure with the expected message, so the failing example can be found in the loop.
    SCOPED_TRACE(E.Message);
    // RunCaptured turns the stop into a result, so the loop goes on to the next example.
    const auto Result = RunCaptured([&] { FromCommandLine(E.Args); });
    EXPECT_TRUE(Result.Stopped);
    EXPECT_EQ(Result.Code, 1);
    EXPECT_NE(Result.Output.find(E.Message), std::string::npos) << Result.Output;
  }
}

TEST(ReadCtrl, EveryKeywordSetsItsSetting) {
  // The text shows the accepted syntax: "*" starts a comment anywhere, blank lines and leading
  // tabs are skipped, keywords may be lower case, and multi-word keywords such as FIELD WIDTH and
  // SEED SAVE START are recognised, as is the run of blanks after INTERVALS.
  const ControlRun Run = ReadControl(
      "* a comment line\n"
      "\n"
      "NBOOTSAMPLES 50 * fewer samples\n"
      "\tdecimals 3\n"
      "FIELD WIDTH 10\n"
      "COMMONDS\n"
      "doublesearch\n"
      "VERBOSE\n"
      "CHISQUARE\n"
      "MOMENTSWANTED 2\n"
      "TOTALN\n"
      "FIXEDN 20\n"
      "4AFC\n"
      "EXPANSIONFACTOR 0\n"
      "INTEGRALPRECISION 1e-6\n"
      "INVERSEPRECISIONP 1e-8\n"
      "INVERSEPRECISIONX 1e-4\n"
      "MINSTEPSIZE 1e-9\n"
      "MAXNSTIMLEVELS 50\n"
      "NOMOMENTMATCH\n"
      "NCASES 10\n"
      "NCASESPERS 3\n"
      "NGROUPS 2\n"
      "INFILE Data/MyData.dat\n"
      "outfile Results/Run1\n"
      "TAB DELIM\n"
      "MISSINGVALUE -1\n"
      "SEED START Seeds/Start.sd\n"
      "SEED SAVE START Seeds/Begin.sd\n"
      "SEED SAVE END Seeds/End.sd\n"
      "NOCOMPUTESPEAR\n"
      "NOWRITEOUT\n"
      "WRITEMTAB\n"
      "WRITERPT\n"
      "WRITECURVES\n"
      "USELOG\n"
      "WORKERS 3\n"
      "INTERVALS  bca\n"
      "BOOTSTRAP PARAMETRIC 2\n");
  const Settings& S = Run.S;
  EXPECT_FALSE(Run.Result.Stopped) << Run.Result.Output;
  // No WARNING in the output means every line in the text was recognised.
  EXPECT_EQ(Run.Result.Output.find("WARNING"), std::string::npos) << Run.Result.Output;
  EXPECT_EQ(S.NBootSamples, 50);
  EXPECT_EQ(S.DecPlaces, 3);
  EXPECT_EQ(S.FieldWidth, 10);
  EXPECT_TRUE(S.CommonDS);
  EXPECT_TRUE(S.DoubleSearch);
  EXPECT_TRUE(S.Verbose);
  // CHISQUARE selects minimum chi-square estimation for the probit summaries.
  EXPECT_EQ(S.EstTypeForProbitSummaries, EstimationType::MinimumChiSquare);
  EXPECT_EQ(S.MomentsWanted, 2);
  EXPECT_TRUE(S.ReadTotalN);
  EXPECT_TRUE(S.UseFixedN);
  EXPECT_EQ(S.FixedN, 20);
  // "4AFC" sets both the task kind and the number of alternatives, 4.
  EXPECT_EQ(S.Task, TaskOptions::MAFC);
  EXPECT_EQ(S.MAlternatives, 4);
  EXPECT_EQ(S.ExpansionFactor, 0);
  // EXPANSIONFACTOR 0 turns parameter checking off.
  EXPECT_FALSE(S.ParmChecking());
  // The values are long doubles parsed from text, so they are compared within about 1e-14 of their
  // size, not for exact equality.
  EXPECT_NEAR(S.IntegralPrecision, 1e-6L, 1e-20L);
  EXPECT_NEAR(S.InversePrecisionP, 1e-8L, 1e-22L);
  EXPECT_NEAR(S.InversePrecisionX, 1e-4L, 1e-18L);
  EXPECT_NEAR(S.GlobalMinStepSize, 1e-9L, 1e-23L);
  EXPECT_EQ(S.MaxNStimLevels, 50);
  EXPECT_FALSE(S.MomentMatch);
  EXPECT_EQ(S.NCases, 10);
  EXPECT_EQ(S.NCasesPerS, 3);
  EXPECT_EQ(S.NGroups, 2);
  // File names keep the case in which they were written.
  EXPECT_EQ(S.InFileName, "Data/MyData.dat");
  EXPECT_EQ(S.OutFileRoot, "Results/Run1");
  EXPECT_EQ(S.SeedStart, "Seeds/Start.sd");
  EXPECT_EQ(S.SeedSaveStart, "Seeds/Begin.sd");
  EXPECT_EQ(S.SeedSaveEnd, "Seeds/End.sd");
  // TAB DELIM makes the column separator a tab character.
  EXPECT_EQ(S.Spacer, '\t');
  EXPECT_EQ(S.MissingValue, -1);
  EXPECT_FALSE(S.WantSpear);
  EXPECT_FALSE(S.WantOut);
  EXPECT_TRUE(S.WantMtb);
  EXPECT_TRUE(S.WantRpt);
  EXPECT_TRUE(S.WantCurves);
  EXPECT_TRUE(S.UseLog);
  EXPECT_EQ(S.WorkerCount(), 3);
  EXPECT_EQ(S.Intervals, IntervalMethod::BCa);
  EXPECT_EQ(S.ParametricBootSet, 2);
  // The reader names the file it reads in the console output.
  EXPECT_NE(Run.Result.Output.find("Reading parameters from "), std::string::npos);
}

TEST(ReadCtrl, LaterKeywordsUndoEarlierOnes) {
  // Each keyword simply overwrites its setting. YESNO changes the task but leaves MAlternatives at
  // the 3 from MAFC 3, and BOOTSTRAP OBSERVED sets the parametric set back to 0.
  const ControlRun Run = ReadControl(
      "2AFC\nMAFC 3\nCHISQUARE\nLIKELIHOOD\nCOMMA DELIM\nNOCOMPUTESPEAR\nCOMPUTESPEAR\n"
      "WRITEMTB\nNOWRITEMTB\nWRITEOUT\nNOWRITECURVES\nYESNO\nINTERVALS BCA\n"
      "INTERVALS PERCENTILE\nBOOTSTRAP PARAMETRIC 1\nBOOTSTRAP OBSERVED\n");
  const Settings& S = Run.S;
  EXPECT_EQ(S.MAlternatives, 3);
  EXPECT_EQ(S.Task, TaskOptions::YesNo);
  EXPECT_EQ(S.EstTypeForProbitSummaries, EstimationType::MaximumLikelihood);
  EXPECT_EQ(S.Spacer, ',');
  EXPECT_TRUE(S.WantSpear);
  EXPECT_FALSE(S.WantMtb);
  EXPECT_TRUE(S.WantOut);
  EXPECT_FALSE(S.WantCurves);
  EXPECT_EQ(S.Intervals, IntervalMethod::Percentile);
  EXPECT_EQ(S.ParametricBootSet, 0);
}

TEST(ReadCtrl, FigureKeywordsKeepTheLabelsAsWritten) {
  // Label text is kept with its case and its quotes, %, <, > and &. The blanks after the keyword
  // and the trailing comment are removed.
  const ControlRun Run = ReadControl(
      "PLOTXLABEL  Contrast (%) <log>  * a comment\n"
      "plotylabel Proportion \"seen\" & more\n"
      "PLOTXLOG\n"
      "WRITESVG\n");
  const Settings& S = Run.S;
  EXPECT_FALSE(Run.Result.Stopped) << Run.Result.Output;
  EXPECT_EQ(S.PlotXLabel, "Contrast (%) <log>");
  EXPECT_EQ(S.PlotYLabel, "Proportion \"seen\" & more");
  EXPECT_EQ(S.PlotX, PlotAxis::Log);
  // The figure files come with the page they belong to.
  EXPECT_TRUE(S.WantSvg);
  // WRITESVG also turns the HTML report on. NOWRITESVG turns only the figures off and leaves the
  // report on, as the Off run shows.
  EXPECT_TRUE(S.WantHtml);
  EXPECT_EQ(ReadControl("PLOTXLOG\nPLOTXLINEAR\n").S.PlotX, PlotAxis::Linear);
  const ControlRun Off = ReadControl("WRITESVG\nNOWRITESVG\n");
  EXPECT_FALSE(Off.S.WantSvg);
  EXPECT_TRUE(Off.S.WantHtml);
}

TEST(ReadCtrl, UnrecognizedLinesWarnAtATerminalAndReadingGoesOn) {
  // 1AFC is no task, NCASES needs an argument, and after COMMENT # the
  // asterisk is ordinary text.
  const ControlRun Run = ReadControl(
      "1AFC\nNCASES\nCOMMENT #\nNBOOTSAMPLES 7 # seven\n* no comment now\n", "", "\n\n\n", true);
  // AtTerminal is true, so each of the three unrecognised lines (1AFC, NCASES and the last line)
  // gets a prompt. The three Enter keystrokes answer them and reading continues.
  EXPECT_FALSE(Run.Result.Stopped);
  // The warning is a message; the question stays with the console output.
  EXPECT_NE(Run.Result.Messages.find("WARNING: Ignoring the following unrecognized line from the "
                                     "input file:\n1AFC\n"),
            std::string::npos)
      << Run.Result.Messages;
  EXPECT_EQ(Run.Result.Messages.find("Type enter"), std::string::npos);
  // Once the marker is "#", "# seven" is a comment and 7 is read.
  EXPECT_EQ(Run.S.NBootSamples, 7);
  // The bare NCASES was passed over, so NCases keeps the value it already had, 1.
  EXPECT_EQ(Run.S.NCases, 1);
  EXPECT_EQ(Run.S.CommentMarker, "#");
  const std::string& Out = Run.Result.Output;
  EXPECT_NE(Out.find("WARNING: Ignoring the following unrecognized line from the input file:\n"
                     "1AFC\nType enter to continue, or Q and enter to quit: "),
            std::string::npos)
      << Out;
  // Every line passed over is kept with its place, for the report.
  const std::string Where = Run.S.CtrlFileName + ", line ";
  EXPECT_EQ(Run.S.IgnoredLines, (std::vector<std::string>{Where + "1: 1AFC", Where + "2: NCASES",
                                                          Where + "5: * no comment now"}));
  // Each unrecognised line is echoed to the console before its prompt.
  EXPECT_NE(Out.find("\nNCASES\n"), std::string::npos) << Out;
  EXPECT_NE(Out.find("\n* no comment now\n"), std::string::npos) << Out;
}

TEST(ReadCtrl, QAtTheUnrecognizedLinePromptStopsReading) {
  // A user who sees the mistyped task line can stop before a yes/no
  // analysis of 2AFC data; q and Q both quit, blanks around it are allowed.
  for (const char* Answer : {"q\n", " Q \n"}) {
    const ControlRun Run = ReadControl("NBOOTSAMPLES 7\n2-AFC\nNBOOTSAMPLES 9\n", "", Answer, true);
    EXPECT_TRUE(Run.Result.Stopped);
    EXPECT_EQ(Run.Result.Code, 1);
    EXPECT_NE(
        Run.Result.Output.find(
            "test.rsp, line 2: stopped at the unrecognized line \"2-AFC\"; mend or remove it."),
        std::string::npos)
        << Run.Result.Output;
    EXPECT_EQ(Run.S.NBootSamples, 7);
  }
  // Any other answer passes over the line, as Enter does.
  const ControlRun Run = ReadControl("2-AFC\nNBOOTSAMPLES 9\n", "", "quit later\n", true);
  EXPECT_FALSE(Run.Result.Stopped);
  EXPECT_EQ(Run.S.NBootSamples, 9);
}

TEST(ReadCtrl, UnrecognizedLineStopsWhenNobodyCanAnswer) {
  // A mistyped task line must not quietly turn a 2AFC analysis into yes/no.
  const ControlRun Run = ReadControl("NBOOTSAMPLES 7\n2AFX\nNBOOTSAMPLES 9\n");
  EXPECT_TRUE(Run.Result.Stopped);
  EXPECT_EQ(Run.Result.Code, 1);
  EXPECT_NE(Run.Result.Messages.find("test.rsp, line 2: unrecognized line \"2AFX\""),
            std::string::npos)
      << Run.Result.Messages;
  EXPECT_EQ(Run.S.NBootSamples, 7);
}

TEST(ReadCtrl, DistributionBlockKeepsTheTextsCase) {
  // NPROBIT 2 makes the next two lines distribution lines, each a name and an optional parameter
  // code. Both are stored from index 1, and a line without a code leaves ParmCode empty.
  const ControlRun Run =
      ReadControl("nprobit 2\nLogistic(0,1) RR\n  Weibull(1,2,0)  * default codes\n");
  const Settings& S = Run.S;
  EXPECT_EQ(S.NProbit, 2);
  EXPECT_EQ(S.ProbitDistName[1], "Logistic(0,1)");
  EXPECT_EQ(S.ParmCode[1], "RR");
  EXPECT_EQ(S.ProbitDistName[2], "Weibull(1,2,0)");
  EXPECT_EQ(S.ParmCode[2], "");
}

TEST(ReadCtrl, MeasureAndPercentileBlocks) {
  {
    // WRITEDVS 2 reads the next two lines as measure numbers, ignoring text after the number. Only
    // those entries of WriteThisDV, indexed 1 to NMeasures, are set, and WriteAllDVs is cleared.
    const ControlRun Run = ReadControl("WRITEDVS 2\n1 the mean\n12\n");
    EXPECT_FALSE(Run.S.WriteAllDVs);
    EXPECT_EQ(Run.S.NDVsToWrite, 2);
    for (int P = 1; P <= NMeasures; ++P) EXPECT_EQ(Run.S.WriteThisDV[P], P == 1 || P == 12);
  }
  struct Pcts {
    const char* Text;
    int Count;
  };
  // Each block is low, high and step, and the count is the number of steps from low that stay at
  // or below high. For example, 10 to 90 by 10 gives 9; 5 to 95 by 0.1 gives 901; 10 to 95 by 10
  // stops at 90 and gives 9; 50 to 50 gives 1.
  for (const Pcts& E : {Pcts{"10\n90\n10\n", 9}, Pcts{"5\n95\n0.1\n", 901}, Pcts{"10\n95\n10\n", 9},
                        Pcts{"50\n50\n1\n", 1}}) {
    SCOPED_TRACE(E.Text);
    const ControlRun Run = ReadControl(std::string("WRITEPCTS\n") + E.Text);
    EXPECT_FALSE(Run.Result.Stopped) << Run.Result.Output;
    EXPECT_TRUE(Run.S.WritePcts);
    EXPECT_FALSE(Run.S.WriteAllDVs);
    // WRITEPCTS alone selects percentiles and no measures.
    EXPECT_EQ(Run.S.NDVsToWrite, 0);
    EXPECT_EQ(Run.S.NPctsToWrite, E.Count);
  }
}

TEST(ReadCtrl, EndAndLabels) {
  {
    // END stops reading, so the second NBOOTSAMPLES is never applied.
    const ControlRun Run = ReadControl("NBOOTSAMPLES 1\nEND\nNBOOTSAMPLES 2\n");
    EXPECT_EQ(Run.S.NBootSamples, 1);
  }
  {
    const ControlRun Run =
        ReadControl("NBOOTSAMPLES 1\nGO TO part2\nNBOOTSAMPLES 2\n  Part2 * here\nNCASES 4\n");
    EXPECT_EQ(Run.S.NBootSamples, 1);
    EXPECT_EQ(Run.S.NCases, 4);
  }
  {
    // A start label from the command line: reading begins after its line.
    const ControlRun Run = ReadControl(
        "NBOOTSAMPLES 1\nEND\nexp1\nNBOOTSAMPLES 2\nEND\nexp2\nNBOOTSAMPLES 3\nEND\n", "exp2");
    // Reading starts after the "exp2" line, so the first two blocks, each closed by END, are
    // skipped.
    EXPECT_EQ(Run.S.NBootSamples, 3);
  }
  {
    const ControlRun Run = ReadControl("exp1\nNBOOTSAMPLES 2\nEND\n", "exp9");
    // A label that is not found stops with code 1, and the message shows the label in upper case.
    EXPECT_EQ(Run.Result.Code, 1);
    EXPECT_NE(
        Run.Result.Output.find("test.rsp: Could not find requested label EXP9 in specs file."),
        std::string::npos)
        << Run.Result.Output;
  }
}

TEST(ReadCtrl, RatesAndThresholdLevels) {
  // "lapserate fit" fits the lapse rate up to DefaultRateMax. "GUESSRATE FIT 0.1" fits the guess
  // rate up to 0.1. THRESHOLDS and THRESHOLDSP keep their levels in the order written.
  const ControlRun Run = ReadControl(
      "yesno\nlapserate fit\nGUESSRATE FIT 0.1\nTHRESHOLDS 0.25 0.5 0.75\nTHRESHOLDSP 0.8\n");
  ASSERT_FALSE(Run.Result.Stopped) << Run.Result.Output;
  EXPECT_TRUE(Run.S.Lapse.Given && Run.S.Lapse.Fitted);
  EXPECT_EQ(Run.S.Lapse.Max, DefaultRateMax);
  EXPECT_TRUE(Run.S.Guess.Fitted);
  EXPECT_EQ(Run.S.Guess.Max, 0.1L);
  EXPECT_EQ(Run.S.ThresholdLevelsF, (std::vector<Real>{0.25L, 0.5L, 0.75L}));
  EXPECT_EQ(Run.S.ThresholdLevelsP, std::vector<Real>{0.8L});
  // A fixed lapse rate is not fitted. For 3AFC the guess rate implied by the task is 1/3.
  const ControlRun Held = ReadControl("3AFC\nLAPSERATE 0.01\n");
  ASSERT_FALSE(Held.Result.Stopped) << Held.Result.Output;
  EXPECT_FALSE(Held.S.Lapse.Fitted);
  EXPECT_EQ(Held.S.Lapse.Value, 0.01L);
  EXPECT_EQ(Held.S.TaskGuessRate(), 1 / 3.0L);
}

TEST(ReadCtrl, BadLinesStopWithFileLineAndExitCode1) {
  struct Example {
    std::string Text;
    const char* Where;
    const char* Message;
  };
  // Messages quote the offending text in upper case ("12X" from "12x"). A clash between a rate or
  // level and another line is reported at the LAPSERATE or THRESHOLDSP line even when the other
  // line comes after it. A block cut short by the end of the file is reported at its last line.
  // "NCASES 1" plus 250 blanks and "*" makes 260 characters.
  const std::vector<Example> Examples = {
      {"NCASES 4\nNBOOTSAMPLES 12x\n", "line 2", "Error converting string \"12X\" to integer"},
      {"MISSINGVALUE abc\n", "line 1", "Error converting string \"ABC\" to real"},
      {"NBOOTSAMPLES 40000\n", "line 1", "between 0 and 32767"},
      {"NPROBIT -1\n", "line 1", "between 0 and 32767"},
      {"NPROBIT 30\n", "line 1", "Cannot perform more than 29 Probit analyses."},
      {"NCASESPERS 0\n", "line 1", "between 1 and 32767"},
      {"FIELDWIDTH 0\n", "line 1", "between 1 and 32767"},
      {"DECIMAL -1\n", "line 1", "between 0 and 30"},
      {"FIXEDN 0\n", "line 1", "between 1 and 32767"},
      {"WORKERS 257\n", "line 1", "between 1 and 256"},
      {"INTERVALS BCA2\n", "line 1", "INTERVALS needs PERCENTILE or BCA, not \"BCA2\""},
      {"INTERVALS\n", "line 1", "INTERVALS needs PERCENTILE or BCA"},
      {"BOOTSTRAP PARAMETRIC\n", "line 1", "BOOTSTRAP needs OBSERVED or PARAMETRIC and a set"},
      {"BOOTSTRAP PARAMETRIC 0\n", "line 1", "BOOTSTRAP PARAMETRIC 0 is out of range"},
      {"BOOTSTRAP PARAMETRIC x\n", "line 1", "BOOTSTRAP PARAMETRIC needs a whole number"},
      {"WRITEDVS 2\n1\n1\n", "line 3", "measure number 1 is given twice"},
      {"WRITEDVS 1\n17\n", "line 2", "measure number 17 does not exist"},
      {"WRITEDVS 1\n0\n", "line 2", "measure number 0 does not exist"},
      {"WRITEPCTS\n10\n90\n0\n", "line 4", "the percentile step 0 must be above 0"},
      {"WRITEPCTS\n10\n90\n-5\n", "line 4", "must be above 0"},
      {"WRITEPCTS\n0\n90\n10\n", "line 2", "the low percentile 0 must lie above 0 and at most 100"},
      {"WRITEPCTS\n10\n100.5\n10\n", "line 3", "must lie above 0 and at most 100"},
      {"WRITEPCTS\n60\n40\n10\n", "line 4", "the high percentile lies below the low percentile"},
      {"WRITEPCTS\n10\n", "line 2", "ends inside the WRITEPCTS block"},
      {"NPROBIT 2\nNormal(0,1)\n", "line 2", "ends inside the NPROBIT block"},
      {"INFILE " + std::string(81, 'd') + "\n", "line 1", "longer than 80 characters"},
      {"NPROBIT 1\nNormal(0,1) " + std::string(51, 'R') + "\n", "line 2", "longer than 50"},
      {"NCASES 1 " + std::string(250, ' ') + "*\n", "line 1", "longer than 255 characters"},
      {"LAPSERATE 1\n", "line 1", "LAPSERATE 1 is out of range: a rate must lie in [0, 1)"},
      {"GUESSRATE -0.01\n", "line 1", "a rate must lie in [0, 1)"},
      {"LAPSERATE FIT 1\n", "line 1", "the largest rate must lie above 0 and below 1"},
      {"LAPSERATE FIT 0.1 0.2\n", "line 1", "LAPSERATE needs a rate"},
      {"LAPSERATE x\n", "line 1", "LAPSERATE needs a number"},
      {"LAPSERATE FIT 0.5\n2AFC\n", "line 1", "lambda + gamma must stay below 1"},
      {"GUESSRATE 0.5\nLAPSERATE 0.5\n", "line 2", "lambda + gamma must stay below 1"},
      {"2AFC\nGUESSRATE FIT\n", "line 2", "GUESSRATE FIT applies to yes/no tasks"},
      {"THRESHOLDS 0.5 1\n", "line 1", "THRESHOLDS level 1 is out of range"},
      {"THRESHOLDS\n", "line 1", "THRESHOLDS needs one or more levels"},
      {"THRESHOLDSP 0\n", "line 1", "THRESHOLDSP level 0 is out of range"},
      {"2AFC\nTHRESHOLDSP 0.4\n", "line 2", "THRESHOLDSP level 0.4 is never reached"},
      {"THRESHOLDSP 0.97\nLAPSERATE FIT\n", "line 1", "THRESHOLDSP level 0.97 is never reached"},
      {"NCASES 1\nPLOTXLABEL   * only a comment\n", "line 2", "PLOTXLABEL needs a text after it"},
      {"PLOTYLABEL\n", "line 1", "PLOTYLABEL needs a text after it"},
  };
  for (const Example& E : Examples) {
    SCOPED_TRACE(E.Text);
    const ControlRun Run = ReadControl(E.Text);
    EXPECT_TRUE(Run.Result.Stopped);
    EXPECT_EQ(Run.Result.Code, 1);
    // Every stop names the control file and the line, in the form "test.rsp, line n".
    EXPECT_NE(Run.Result.Output.find(std::string("test.rsp, ") + E.Where), std::string::npos)
        << Run.Result.Output;
    EXPECT_NE(Run.Result.Output.find(E.Message), std::string::npos) << Run.Result.Output;
  }
}

TEST(ReadCtrl, ControlFilesThatCannotBeRead) {
  TempFolder Folder;
  {
    // The default name (or a positional one) that does not exist: silence.
    Settings S = DefaultSettings();
    S.CtrlFileName = Folder / "missing.rsp";
    const auto Result = RunCaptured([&] { S.ReadCtrl(); });
    EXPECT_FALSE(Result.Stopped);
    EXPECT_EQ(Result.Output, "");
    EXPECT_EQ(S.NBootSamples, 200);
  }
  {
    // A name given with -c that does not exist stops the run.
    Settings S = DefaultSettings();
    S.CtrlFileName = Folder / "missing.rsp";
    S.CtrlFileNamedByUser = true;
    const auto Result = RunCaptured([&] { S.ReadCtrl(); });
    EXPECT_TRUE(Result.Stopped);
    EXPECT_EQ(Result.Code, 1);
    EXPECT_NE(Result.Messages.find("Could not find control file " + (Folder / "missing.rsp")),
              std::string::npos)
        << Result.Messages;
  }
  {
    // Something of that name exists but cannot be read as a file.
    fs::create_directory(Folder.Path / "folder.rsp");
    // A directory with the control file's name exists but cannot be read, and this stops with code
    // 1.
    Settings S = DefaultSettings();
    S.CtrlFileName = Folder / "folder.rsp";
    const auto Result = RunCaptured([&] { S.ReadCtrl(); });
    EXPECT_EQ(Result.Code, 1);
    EXPECT_NE(Result.Output.find("folder.rsp exists but cannot be read"), std::string::npos)
        << Result.Output;
  }
}

TEST(ParmProc, ForceAndAppendWorkWithEitherForm) {
  {
    // --force and --append add "!" or "+" to the output root. This happens in FinishOutputRoot,
    // not in ParmProc, and works with either argument form.
    Settings S = FromCommandLine({"--force", "-o", "res"});
    S.FinishOutputRoot();
    EXPECT_EQ(S.OutFileRoot, "!res");
  }
  {
    Settings S = FromCommandLine({"exp", "--append"});
    EXPECT_EQ(S.CtrlFileName, "exp.rsp");
    S.FinishOutputRoot();
    EXPECT_EQ(S.OutFileRoot, "+exp");
  }
  // Arguments are set by hand here so that ParmProc runs inside RunCaptured; FromCommandLine would
  // not capture the stop.
  UCmdLine::SetProgramArguments({"--force", "--append"});
  Settings S = DefaultSettings();
  const auto Result = RunCaptured([&] { S.ParmProc(); });
  EXPECT_EQ(Result.Code, 1);
  EXPECT_EQ(Result.Messages,
            "Aborting due to command-line error: --force and --append exclude each other.\n");
}

TEST(FinishOutputRoot, DropsAReportExtensionAndRefusesANameless) {
  const struct {
    const char* Root;
    const char* Result;  // nullptr: refused
  } Cases[] = {
      {"res.out", "res"},
      {"!res.OUT", "!res"},
      {"+dir/res.mtb", "+dir/res"},
      {"res.rpt", "res"},
      {"res.csv", "res"},
      {"res.x", "res.x"},
      {"dir.out/res", "dir.out/res"},
      {"res", "res"},
      {"", nullptr},
      {"!", nullptr},
      {"+", nullptr},
      {"dir/", nullptr},
      {"!.out", nullptr},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Root);
    Settings S = DefaultSettings();
    S.OutFileRoot = C.Root;
    const auto Result = RunCaptured([&] { S.FinishOutputRoot(); });
    if (C.Result == nullptr) {
      EXPECT_EQ(Result.Code, 1);
      EXPECT_NE(Result.Messages.find("names no file"), std::string::npos) << Result.Messages;
    } else {
      EXPECT_FALSE(Result.Stopped);
      EXPECT_EQ(S.OutFileRoot, C.Result);
    }
  }
}

TEST(Provenance, NamesTheSettingsThatDifferFromTheDefaults) {
  // Settings equal to the defaults give an empty list.
  EXPECT_EQ(NonDefaultSettings(DefaultSettings()), std::vector<std::string>{});
  const ControlRun Run = ReadControl(
      "NBOOTSAMPLES 20\n2AFC\nNOCOMPUTESPEAR\nWRITEMTB\nTAB DELIM\nEXPANSIONFACTOR 0\n"
      "WRITEDVS 2\n12\n1\nBOOTSTRAP PARAMETRIC 1\nINTERVALS BCA\nLAPSERATE FIT\n"
      "GUESSRATE 0.4\nTHRESHOLDS 0.25 0.75\n");
  // Entries follow a fixed order, not the order in the file: 2AFC comes first though written
  // second. WRITEDVS lists its numbers in ascending order, and LAPSERATE FIT shows its largest
  // rate, 0.06.
  EXPECT_EQ(NonDefaultSettings(Run.S),
            (std::vector<std::string>{
                "2AFC", "EXPANSIONFACTOR 0", "NBOOTSAMPLES 20", "TAB DELIM", "NOCOMPUTESPEAR",
                "WRITEMTB", "WRITEDVS 2: 1 12", "INTERVALS BCA", "BOOTSTRAP PARAMETRIC 1",
                "LAPSERATE FIT 0.06", "GUESSRATE 0.4", "THRESHOLDS 0.25 0.75"}));
}

TEST(Provenance, TheBlockOfARun) {
  const ControlRun Run =
      ReadControl("NPROBIT 2\nLogistic(0,1) RR\nWeibull(1,2,0)\nSEED START s.txt\n");
  Settings S = Run.S;
  S.InFileName = "d.dat";
  S.CtrlFileName = "c.rsp";
  RunFacts Facts;
  // Covers an argument with "!", one with a blank and one with a single quote, which the command
  // line shows in shell quoting.
  Facts.Arguments = {"-c", "c", "-o", "!o", "a b", "it's"};
  // The time is fixed, and only the prefix of the date line is checked.
  Facts.StartTime = 0;
  const std::vector<std::string> Lines = ProvenanceLines(S, Facts);
  ASSERT_EQ(Lines.size(), 10u);
  EXPECT_EQ(Lines[0].rfind("Report of ogivex ", 0), 0u);
  EXPECT_EQ(Lines[1].rfind("Date and time: ", 0), 0u);
  EXPECT_EQ(Lines[2], "Command line:  ogivex -c c -o '!o' 'a b' 'it'\\''s'");
  EXPECT_EQ(Lines[3], "Data file:     d.dat");
  EXPECT_EQ(Lines[4], "Control file:  c.rsp");
  // NPROBIT and SEED START count as neither default nor changed settings here; they get lines of
  // their own below.
  EXPECT_EQ(Lines[5], "Settings:      the defaults");
  EXPECT_EQ(Lines[6], "Distributions: 1  Logistic(0,1)  RR");
  // A distribution without a code is shown as using its default codes, and continuation lines are
  // indented under the first value.
  EXPECT_EQ(Lines[7], "               2  Weibull(1,2,0)  (its default codes)");
  EXPECT_EQ(Lines[8], "Random seed:   read from the file s.txt");
  EXPECT_EQ(Lines[9], "");
}

TEST(Provenance, TellsOfIgnoredLinesAndASeedFileNotRead) {
  Settings S = DefaultSettings();
  S.SeedStart = "s.sed";
  S.IgnoredLines = {"c.rsp, line 2: 2-AFC", "c.rsp, line 5: NCASES"};
  RunFacts Facts;
  Facts.SeedFileProblem = "was not found";
  const std::vector<std::string> Lines = ProvenanceLines(S, Facts);
  const auto Has = [&](const std::string& Line) {
    return std::find(Lines.begin(), Lines.end(), Line) != Lines.end();
  };
  EXPECT_TRUE(Has("Ignored lines: c.rsp, line 2: 2-AFC"));
  // Further ignored lines are indented under the first one, which follows the 15-character label.
  EXPECT_TRUE(Has("               c.rsp, line 5: NCASES"));
  // SeedFileProblem is put into the seed line, which says the run fell back to the clock.
  EXPECT_TRUE(
      Has("Random seed:   from the clock: the file s.sed named by SEED START was not "
          "found, so this run cannot be repeated from it"));
}

}  // namespace
}  // namespace ogivex
