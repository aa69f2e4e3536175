// The result block of the text report: cells, separators, groups.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/output/report_files.h"
#include "app_test_support.h"

namespace ogivex {
namespace {

using testing::DefaultSettings;

// Members are built in declaration order, so S and Sets exist before Reports is handed them; the
// parameter names are loaded and the sets initialized only afterwards, in the constructor body.
struct ReportFixture {
  explicit ReportFixture(const Settings& Given) : S(Given), Reports(S, Sets) {
    Sets.LoadParmNames();
    Sets.Initialize(S);
  }
  Settings S;
  AnalysisSets Sets;
  ReportFiles Reports;
};

TEST(ReportOut, LocationGroupWithStandardErrors) {
  ReportFixture F(DefaultSettings());
  F.Sets.SampleParmValue[1][MeanIndex] = 2.5L;
  F.Sets.SampleParmValue[1][MedianIndex] = 2.45L;
  F.Sets.BootSD[1][MeanIndex] = 0.12L;
  F.Sets.BootSD[1][MedianIndex] = 0.15L;
  F.Sets.HaveBootSDs = true;
  // Case 1 with HaveBootSDs set: each cell prints its value and then its BootSD in parentheses,
  // with both in the default width of 8 and two decimals.
  const std::vector<std::string> Lines = F.Reports.ResultBlockLines(1, "Normal(2.5,1)");
  const std::vector<std::string> Expected = {
      "**** Report of Analysis Based on Normal(2.5,1)",
      "",
      "measures of location",
      "------------------------------------------|------------------------------------------|",
      "Mean                :     2.50 (    0.12) |Median              :     2.45 (    0.15) |",
      "------------------------------------------|------------------------------------------|",
      "",
  };
  // This guards the slice below, since Lines.begin() + 7 must not pass the end.
  ASSERT_GE(Lines.size(), Expected.size());
  EXPECT_EQ(std::vector<std::string>(Lines.begin(), Lines.begin() + 7), Expected);
}

// BootSD holds a value, but HaveBootSDs is never set here. With either 0 or 200 bootstrap samples
// in the settings, the parentheses stay empty.
TEST(ReportOut, StandardErrorColumnsStayBlankWithoutABootstrap) {
  const std::string Blank =
      "Mean                :     2.50 (        ) |Median              :     2.45 (        ) |";
  for (int NBoot : {0, 200}) {
    Settings S = DefaultSettings();
    S.NBootSamples = NBoot;
    ReportFixture F(S);
    F.Sets.SampleParmValue[1][MeanIndex] = 2.5L;
    F.Sets.SampleParmValue[1][MedianIndex] = 2.45L;
    F.Sets.BootSD[1][MeanIndex] = 0.12L;  // not a result of this case's bootstrap
    EXPECT_EQ(F.Reports.LineOut(1, MeanIndex, MedianIndex), Blank) << NBoot;
  }
}

// Each cell takes 27 fixed characters plus two fields of FieldWidth. With 10 that makes 47, and
// two cells make 94. An empty cell (None) is 46 spaces and a bar.
TEST(ReportOut, WidthsFollowFieldWidthAndDecimals) {
  Settings S = DefaultSettings();
  S.FieldWidth = 10;
  S.DecPlaces = 4;
  ReportFixture F(S);
  const std::vector<std::string> Lines = F.Reports.ResultBlockLines(1, "x");
  EXPECT_EQ(Lines[3].size(), 94u);
  EXPECT_EQ(Lines[4].size(), 94u);  // two cells of 27 + 2 * 10
  EXPECT_EQ(F.Reports.LineOut(1, None, None),
            std::string(46, ' ') + "|" + std::string(46, ' ') + "|");
}

TEST(ReportOut, ProbabilityOfChiSquareKeepsThreeDecimals) {
  Settings S = DefaultSettings();
  S.DecPlaces = 1;
  ReportFixture F(S);
  F.Sets.SampleParmValue[1][PrChiSquareIndex] = 0.4567L;
  F.Sets.SampleParmValue[1][ChiSquareDFIndex] = 3;
  EXPECT_EQ(
      F.Reports.LineOut(1, ChiSquareDFIndex, PrChiSquareIndex),
      "Chi-square df       :      3.0 (        ) |Pr(Chi-square)      :    0.457 (        ) |");
}

// A chi-square of -1 drops the chi-square cells and leaves Ln(Likelihood) alone with a blank right
// cell. The second half sets the chi-square to 2, and then its df and Pr are shown even at -1.
TEST(ReportOut, FitGroupShowsChiSquareOnlyWhenItIsNotNegative) {
  ReportFixture F(DefaultSettings());
  MeasureVector& P = F.Sets.SampleParmValue[1];
  P[LnLikelihoodIndex] = -16.939L;
  P[ChiSquareIndex] = -1;
  std::vector<std::string> Lines = F.Reports.ResultBlockLines(1, "Spearman-Karber");
  const std::vector<std::string> Tail = {
      "measures of fit",
      "------------------------------------------|------------------------------------------|",
      "Ln(Likelihood)      :   -16.94 (        ) |                                          |",
      "------------------------------------------|------------------------------------------|",
      "",
  };
  // The guard keeps Lines.end() - 5 from passing the start.
  ASSERT_GE(Lines.size(), Tail.size());
  EXPECT_EQ(std::vector<std::string>(Lines.end() - 5, Lines.end()), Tail);

  P[ChiSquareIndex] = 2.0L;
  P[PrChiSquareIndex] = -1;
  P[ChiSquareDFIndex] = -1;
  Lines = F.Reports.ResultBlockLines(1, "Spearman-Karber");
  EXPECT_EQ(
      Lines[Lines.size() - 4],
      "Ln(Likelihood)      :   -16.94 (        ) |Chi-square          :     2.00 (        ) |");
  EXPECT_EQ(
      Lines[Lines.size() - 3],
      "Chi-square df       :    -1.00 (        ) |Pr(Chi-square)      :   -1.000 (        ) |");
}

// With chi-square -1 the block has 30 lines. The groups have one, one, three, two and one cell
// lines, each with four framing lines. Right cells start at offset 43, just after the first cell's
// bar.
TEST(ReportOut, GroupsInTheirOrder) {
  ReportFixture F(DefaultSettings());
  F.Sets.SampleParmValue[1][ChiSquareIndex] = -1;
  const std::vector<std::string> L = F.Reports.ResultBlockLines(1, "x");
  // Title and empty line, then five groups: title, separator, cells, separator, empty line.
  ASSERT_EQ(L.size(), 2u + 5 + 5 + 7 + 6 + 5);
  EXPECT_EQ(L[7], "measures of dispersion");
  EXPECT_EQ(L[9].substr(0, 22), "SD                  : ");
  EXPECT_EQ(L[9].substr(43, 22), "DL                  : ");
  EXPECT_EQ(L[12], "measures of skewness");
  EXPECT_EQ(L[14].substr(0, 20), "E[(x-mean)^3]/SD^3  ");
  EXPECT_EQ(L[14].substr(43, 20), "(q3-2*q2+q1)/(q3-q1)");
  EXPECT_EQ(L[15].substr(0, 20), "E[(x-mean)^3]^(1/3) ");
  EXPECT_EQ(L[15].substr(43, 20), "(z9-2*z5+z1)/(z9-z1)");
  // Skewness has three right measures but only two left ones, so its third line begins with a
  // blank left cell. Kurtosis is the reverse, so its second line ends with a blank right cell.
  EXPECT_EQ(L[16].substr(0, 43), std::string(42, ' ') + "|");
  EXPECT_EQ(L[16].substr(43, 20), "(Mean-Median)/SD    ");
  EXPECT_EQ(L[19], "measures of kurtosis");
  EXPECT_EQ(L[21].substr(0, 20), "E[(x-mean)^4]/SD^4  ");
  EXPECT_EQ(L[21].substr(43, 20), "DL/(z9-z1)          ");
  EXPECT_EQ(L[22].substr(0, 20), "E[(x-mean)^4]^(1/4) ");
  EXPECT_EQ(L[22].substr(43), std::string(42, ' ') + "|");
  EXPECT_EQ(L[25], "measures of fit");
}

// A value wider than its field is printed whole rather than cut, which pushes the parentheses and
// the rest of the line to the right.
TEST(ReportOut, AWideValueShiftsTheRestOfItsLine) {
  ReportFixture F(DefaultSettings());
  F.Sets.SampleParmValue[1][MeanIndex] = 123456789.0L;
  EXPECT_EQ(F.Reports.LineOut(1, MeanIndex, None).substr(0, 42),
            "Mean                : 123456789.00 (      ");
}

// The writers outside the case loop: a block of given values that always
// shows their standard errors, and a typesetting row of eight measures.
TEST(ReportWriters, ParmsOutAlwaysShowsTheGivenStandardErrors) {
  // NBootSamples is 0 and no bootstrap is involved, yet ParmsOutLines prints the given SEs.
  Settings S = DefaultSettings();
  S.NBootSamples = 0;
  ReportFixture F(S);
  MeasureVector Vals(NMeasures + 1, 0);
  MeasureVector SEs(NMeasures + 1, 0);
  Vals[MeanIndex] = 2.5L;
  Vals[MedianIndex] = 2.45L;
  SEs[MeanIndex] = 0.12L;
  SEs[MedianIndex] = 0.15L;
  Vals[ChiSquareIndex] = -1;
  const std::vector<std::string> Lines = F.Reports.ParmsOutLines("Logistic(2,1)", Vals, SEs);
  ASSERT_GE(Lines.size(), 5u);
  EXPECT_EQ(Lines[0], "**** Report of Logistic(2,1)");
  EXPECT_EQ(Lines[1], "");
  EXPECT_EQ(Lines[2], "measures of location");
  EXPECT_EQ(
      Lines[4],
      "Mean                :     2.50 (    0.12) |Median              :     2.45 (    0.15) |");
  // Same groups as the result block: a negative chi-square leaves one fit line.
  EXPECT_EQ(Lines.size(), 2u + 5 + 5 + 7 + 6 + 5);
}

// Every other measure holds 99, so the expected line shows that only these eight, in this order,
// are written. Each is rounded to two decimals (0.674 to 0.67, 0.263 to 0.26). The line ends with
// the row break and a % comment that carries the full name.
TEST(ReportWriters, ParmTexOutWritesEightMeasuresAndTheFullName) {
  ReportFixture F(DefaultSettings());
  MeasureVector Vals(NMeasures + 1, 99);
  Vals[MeanIndex] = 2.5L;
  Vals[MedianIndex] = 2.45L;
  Vals[SDIndex] = 1;
  Vals[DLIndex] = 0.674L;
  Vals[RelSkewIndex] = 0;
  Vals[QuartileSkewIndex] = -0.1L;
  Vals[RelKurtIndex] = 3;
  Vals[DecileKurtIndex] = 0.263L;
  EXPECT_EQ(F.Reports.ParmTexLine("N", "Normal(2.5,1)", Vals),
            "N &     2.50 &     2.45 &     1.00 &     0.67 &     0.00 &    -0.10 &     3.00 &"
            "     0.26 \\\\ % Normal(2.5,1)");
}

}  // namespace
}  // namespace ogivex
