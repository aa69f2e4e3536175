// The column files: tidy numbers, the .mtb header with its column names, the
// .rpt header, the rows with their separators, divisor messages as comment
// lines, and the curve files (names, content, a file that cannot be written).

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/output/column_files.h"
#include "app_test_support.h"

namespace ogivex {
namespace {

using testing::RunCaptured;

// Reads the whole file as text. A file that cannot be opened gives an empty string.
std::string ReadFile(const std::string& Name) {
  std::ifstream In(Name);
  return {std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
}

// Runs a test body in a fresh temporary folder (curve files go to the
// current folder; "!" on the output root overwrites without asking).
struct InTempFolder {
  // The name joins the process id with a counter, so folders differ between tests in one process
  // and between processes running at once. The current folder is changed so that relative names
  // such as res.mtb land inside it.
  InTempFolder() : Saved(std::filesystem::current_path()) {
    Folder = std::filesystem::temp_directory_path() /
             ("ogivex_columns_" + std::to_string(::getpid()) + "_" + std::to_string(++Count));
    std::filesystem::create_directories(Folder);
    std::filesystem::current_path(Folder);
  }
  ~InTempFolder() {
    // Restores the previous folder before removing this one, so the process is not left inside a
    // deleted folder.
    std::filesystem::current_path(Saved);
    std::filesystem::remove_all(Folder);
  }
  std::filesystem::path Saved, Folder;
  static inline int Count = 0;
};

struct ColumnFixture {
  // Members are built in declaration order, so S exists before Data reads the case text with it
  // and before Columns takes Sets and Data.Case. Sets is loaded and initialised only in the body,
  // after Columns is built.
  explicit ColumnFixture(void (*Adjust)(Settings&), int NProbit = 2)
      : S(Make(Adjust, NProbit)),
        Data(S, "0 1 2 3 4\n2 5 9\n8 5 1\n\n"),
        Columns(S, Sets, Data.Case) {
    Sets.LoadParmNames();
    Sets.Initialize(S);
  }
  static Settings Make(void (*Adjust)(Settings&), int NProbit) {
    Settings Made = testing::DefaultSettings();
    Made.NProbit = NProbit;
    Made.ProbitDistName[1] = "Normal(0,1)";
    Made.ProbitDistName[2] = "Logistic(0,1)";
    Made.InFileName = "exp.dat";
    Made.OutFileRoot = "!res";
    if (Adjust) Adjust(Made);
    return Made;
  }
  Settings S;
  testing::ReadCase Data;
  AnalysisSets Sets;
  ColumnFiles Columns;
};

TEST(ColumnFiles, ShortenTidiesFormattedNumbers) {
  const std::pair<const char*, const char*> Table[] = {
      {"    2.50", "2.5"}, {"    3.00", "3"},    {"    0.00", "0"},        {"     100", "100"},
      {"  100.00", "100"}, {"   -1.20", "-1.2"}, {"-8888.88", "-8888.88"}, {"   10.05", "10.05"},
      {"-", "0"},          {"-.", "0"}};
  // Leading blanks, trailing zeros and a bare trailing point are dropped, but zeros before a point
  // stay (100). A lone "-" or "-." becomes "0".
  for (const auto& [In, Out] : Table) EXPECT_EQ(Shorten(In), Out) << In;
}

TEST(ColumnFiles, MtbHeaderWithTwoFitsSpearmanKaerberAndTheBootstrap) {
  InTempFolder Here;
  ColumnFixture F(nullptr);
  F.Columns.MtbStart();
  F.Columns.Close();
  const std::string Text = ReadFile("res.mtb");
  // Two fits plus Spearman-Kärber make 3 sets; with 16 measures each, an observed and a bootstrap
  // column each: 3 × 16 × 2 = 96.
  EXPECT_EQ(F.Columns.NColumnsPerRow(), 96);
  // 20 characters: the longest measure name, (q3-2*q2+q1)/(q3-q1).
  const std::string Start =
      "* ogivex output file based on exp.dat\n"
      " 1 96\n"
      "Normal_OB_Mean                \n"
      "Normal_SE_Mean                \n"
      "Normal_OB_SD                  \n";
  EXPECT_EQ(Text.substr(0, Start.size()), Start);
  EXPECT_NE(Text.find("\nLogist_SE_Chi-square df       \nSprKar_OB_Mean      "), std::string::npos);
  // Two header lines, then one name line per column.
  EXPECT_EQ(std::count(Text.begin(), Text.end(), '\n'), 2 + 96);
}

TEST(ColumnFiles, SelectedMeasuresWithoutTheBootstrap) {
  InTempFolder Here;
  ColumnFixture F(
      [](Settings& S) {
        S.NBootSamples = 0;
        S.WriteAllDVs = false;
        S.NDVsToWrite = 2;
        S.WriteThisDV[MeanIndex] = true;
        S.WriteThisDV[DLIndex] = true;
      },
      1);
  F.Columns.MtbStart();
  F.Columns.Close();
  // Without the bootstrap only observed columns remain: 2 measures × 2 sets = 4 names, padded to
  // the longest.
  EXPECT_EQ(ReadFile("res.mtb"),
            "* ogivex output file based on exp.dat\n"
            " 1 4\n"
            "Normal_OB_Mean\n"
            "Normal_OB_DL  \n"
            "SprKar_OB_Mean\n"
            "SprKar_OB_DL  \n");
}

TEST(ColumnFiles, RowsBlockLinesAndDivisorMessages) {
  InTempFolder Here;
  ColumnFixture F(
      [](Settings& S) {
        S.Spacer = '\t';
        S.NCasesPerS = 3;
        S.NGroups = 2;
        S.WriteAllDVs = false;
        S.NDVsToWrite = 3;
        S.WriteThisDV[MeanIndex] = true;
        S.WriteThisDV[PrChiSquareIndex] = true;
        S.WriteThisDV[ChiSquareDFIndex] = true;
      },
      1);
  F.Columns.RptStart();
  F.Sets.SampleParmValue[1][MeanIndex] = 2.5L;
  F.Sets.BootSD[1][MeanIndex] = 0.125L;
  F.Sets.SampleParmValue[1][PrChiSquareIndex] = 0.4567L;
  F.Sets.BootSD[1][PrChiSquareIndex] = 0.1L;
  F.Sets.SampleParmValue[1][ChiSquareDFIndex] = 3;
  F.Sets.SampleParmValue[2][MeanIndex] = -1;
  F.Sets.SampleParmValue[2][PrChiSquareIndex] = -1;
  F.Sets.SampleParmValue[2][ChiSquareDFIndex] = -1;
  F.Columns.WriteBlockLine(1);
  F.Columns.WriteDivisorMessage("Divisor error D: 0.0E+00");
  F.Columns.ReportRpt(1);
  F.Columns.ReportRpt(2);
  F.Columns.Close();
  // The block line and the divisor message become "* " comment lines. Each value is followed by
  // its bootstrap SE, shortened (0.125 gives 0.13). The entries set to -1 come out as -1 with SE
  // 0.
  EXPECT_EQ(ReadFile("res.rpt"),
            "* ogivex output file based on exp.dat\n"
            " 2 3 12\n"
            "* S 1\n"
            "* Divisor error D: 0.0E+00\n"
            " 2.5\t0.13\t0.457\t0.1\t3\t0\t-1\t0\t-1\t0\t-1\t0\n");
}

TEST(ColumnFiles, PercentilesStartTheRow) {
  InTempFolder Here;
  ColumnFixture F(
      [](Settings& S) {
        S.NBootSamples = 0;
        S.WriteAllDVs = false;
        S.WritePcts = true;
        S.NDVsToWrite = 0;
        S.NPctsToWrite = 3;
        S.LoPct = 25;
        S.HiPct = 75;
        S.StepPct = 25;
        S.Spacer = ',';
      },
      0);
  // Index 0 is unused, so three percentiles (25, 50, 75) need four entries.
  F.Data.Case.SamplePctValue.assign(4, 0);
  F.Data.Case.SamplePctValue[1] = 1.25L;
  F.Data.Case.SamplePctValue[2] = 2;
  F.Data.Case.SamplePctValue[3] = 2.757L;
  F.Columns.MtbStart();
  F.Columns.ReportMtb(1);
  F.Columns.Close();
  EXPECT_EQ(ReadFile("res.mtb"), "* ogivex output file based on exp.dat\n 1 3\n 1.25,2,2.76\n");
}

TEST(ColumnFiles, CurveFiles) {
  InTempFolder Here;
  ColumnFixture F([](Settings& S) { S.NCasesPerS = 3; });
  // With 3 cases per S, case n goes to S (n-1)/3+1 and C (n-1)%3+1, each padded to three digits.
  // Case 5 gives S002C002; 3001 gives S1001, wider than three digits.
  EXPECT_EQ(F.Columns.CurveFileName(1), "S001C001.col");
  EXPECT_EQ(F.Columns.CurveFileName(3), "S001C003.col");
  EXPECT_EQ(F.Columns.CurveFileName(5), "S002C002.col");
  EXPECT_EQ(F.Columns.CurveFileName(3001), "S1001C001.col");

  // The copy is taken before the working proportions change.
  F.Data.Case.CumProb[2] = 0.6L;
  F.Columns.TakeCurveCopy();
  F.Data.Case.CumProb[2] = 0.1L;
  F.Columns.ReportCurves();
  // The third column holds the copy, 0.60, not the later 0.1.
  EXPECT_EQ(ReadFile("S001C001.col"),
            "      1.00 0.20  0.20\n"
            "      2.00 0.50  0.60\n"
            "      3.00 0.90  0.90\n");

  // A curve file that cannot be written stops the run with its name.
  std::filesystem::create_directory("S001C002.col");
  const auto Result = RunCaptured([&] { F.Columns.ReportCurves(); });
  EXPECT_TRUE(Result.Stopped);
  EXPECT_EQ(Result.Code, 1);
  EXPECT_NE(Result.Output.find("S001C002.col"), std::string::npos);
}

}  // namespace
}  // namespace ogivex
