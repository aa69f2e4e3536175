// The data file as a table: columns found by name, cases by their labels,
// end points given or placed a level step beyond, the spellings of CSV that
// spreadsheets write, and a message with file, line and column for every
// kind of bad input. Expected values are worked by hand from each table.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/input/csv_input.h"
#include "app_test_support.h"

namespace ogivex {
namespace {

using testing::DefaultSettings;
using testing::RunCaptured;

struct ReadTable {
  // Reading the whole table in the constructor lets RunCaptured catch a stop raised anywhere in
  // it. File is declared before Csv, so it exists when the body opens it.
  ReadTable(const Settings& S, const std::string& Text) : Csv(S) {
    File.OpenText("t.csv", Text);
    Csv.Read(File);
  }
  TextLineReader File;
  CsvDataFile Csv;
};

TEST(CsvInput, ColumnsInAnyOrderAndCaseAndLabelsFormCases) {
  const Settings S = DefaultSettings();
  // Column names are matched regardless of case. The columns other than level, trials, less and
  // greater become label columns, in header order. Each run of rows with the same labels forms one
  // case, whose Where is its first row.
  ReadTable T(S,
              "Less,Cond,LEVEL,Trials,obs\n"
              "1,low,1,10,A\n3,low,2,10,A\n8,low,4,10,A\n"
              "2,high,1,20,A\n15,high,3,20,A\n");
  ASSERT_EQ(T.Csv.LabelNames(), (std::vector<std::string>{"Cond", "obs"}));
  ASSERT_EQ(T.Csv.Cases().size(), 2U);
  const CsvCase& First = T.Csv.Cases()[0];
  EXPECT_EQ(First.Labels, (std::vector<std::string>{"low", "A"}));
  // One level step beyond each extreme level: 1 - (2 - 1) and 4 + (4 - 2).
  EXPECT_EQ(First.StimValue, (std::vector<Real>{0, 1, 2, 4, 6}));
  EXPECT_EQ(First.NLess, (std::vector<int>{1, 3, 8}));
  EXPECT_EQ(First.NTrials, (std::vector<int>{10, 10, 10}));
  EXPECT_EQ(First.Where, "t.csv, line 2");
  const CsvCase& Second = T.Csv.Cases()[1];
  // Levels 1 and 3 are a step of 2 apart, so the end points are -1 and 5.
  EXPECT_EQ(Second.StimValue, (std::vector<Real>{-1, 1, 3, 5}));
  EXPECT_EQ(Second.Where, "t.csv, line 5");
}

TEST(CsvInput, SpreadsheetSpellingsReadAlike) {
  // Byte-order mark, CRLF, semicolons, quoted fields with separators and
  // doubled quotes, blank lines and a row of empty fields.
  const Settings S = DefaultSettings();
  // The byte-order mark is dropped and the semicolon separator is taken from the header. The blank
  // line and the row of empty fields are skipped, the blanks around 1.5 are trimmed, and doubled
  // quotes in a quoted field read as one quote.
  ReadTable T(S,
              "\xEF\xBB\xBF"
              "name;level;trials;less\r\n"
              "\r\n"
              "\"Smith; J. \"\"Jo\"\"\";0.5;10;2\r\n"
              ";;;\r\n"
              "\"Smith; J. \"\"Jo\"\"\"; 1.5 ;10;7\r\n");
  ASSERT_EQ(T.Csv.Cases().size(), 1U);
  EXPECT_EQ(T.Csv.LabelNames(), (std::vector<std::string>{"name"}));
  EXPECT_EQ(T.Csv.Cases()[0].Labels, (std::vector<std::string>{"Smith; J. \"Jo\""}));
  EXPECT_EQ(T.Csv.Cases()[0].StimValue, (std::vector<Real>{-0.5L, 0.5L, 1.5L, 2.5L}));

  // Tabs separate the fields, and with a greater column the trials are less + greater: 2 + 8 and 6
  // + 4.
  ReadTable Tabs(S, "level\tless\tgreater\n1\t2\t8\n2\t6\t4\n");
  EXPECT_EQ(Tabs.Csv.Cases()[0].NTrials, (std::vector<int>{10, 10}));
}

TEST(CsvInput, EndPointsFromColumnsOrFromTheLogScale) {
  Settings S = DefaultSettings();
  // lower and upper given once in a case; later rows may leave them empty.
  ReadTable Given(S, "level,trials,less,lower,upper\n2,10,1,0,9\n3,10,5,,\n5,10,9,0,\n");
  EXPECT_EQ(Given.Csv.Cases()[0].StimValue, (std::vector<Real>{0, 2, 3, 5, 9}));
  // With USELOG the step beyond is a ratio: 1 / (2 / 1) and 8 * (8 / 4).
  S.UseLog = true;
  ReadTable Log(S, "level,trials,less\n1,10,1\n2,10,3\n4,10,6\n8,10,9\n");
  EXPECT_EQ(Log.Csv.Cases()[0].StimValue, (std::vector<Real>{0.5L, 1, 2, 4, 8, 16}));
}

TEST(CsvInput, FixedNGivesTheTrialsAndChecksAGivenColumn) {
  Settings S = DefaultSettings();
  S.UseFixedN = true;
  S.FixedN = 20;
  // Without a trials column, FIXEDN supplies 20 trials for each row.
  ReadTable T(S, "level,less\n1,4\n2,12\n");
  EXPECT_EQ(T.Csv.Cases()[0].NTrials, (std::vector<int>{20, 20}));
  // A trials column is still read, and a row that disagrees with FIXEDN stops the run on that row.
  const auto R = RunCaptured([&] { ReadTable Bad(S, "level,less,trials\n1,4,20\n2,12,25\n"); });
  EXPECT_TRUE(R.Stopped);
  EXPECT_NE(R.Output.find("t.csv, line 3, column 3 (trials): the row has 25 trials, but FIXEDN"),
            std::string::npos)
      << R.Output;
}

TEST(CsvInput, AHeaderWithoutRowsHasNoCases) {
  const Settings S = DefaultSettings();
  // Both a header followed by only a blank line and an empty text leave no case to read.
  ReadTable T(S, "level,trials,less\n\n");
  EXPECT_TRUE(T.Csv.AtEnd());
  ReadTable Empty(S, "");
  EXPECT_TRUE(Empty.Csv.AtEnd());
}

struct BadTable {
  const char* Text;
  const char* Message;  // must appear in the stop message
};

TEST(CsvInput, EveryBadInputStopsWithFileLineAndColumn) {
  const std::vector<BadTable> Cases = {
      {"level,trials\n1,10\n", "t.csv, line 1: the header has no column \"less\""},
      {"level,less\n1,2\n", "t.csv, line 1: the header has no column \"trials\""},
      {"less,trials\n1,10\n", "t.csv, line 1: the header has no column \"level\""},
      {"level,trials,greater,less\n1,10,2,2\n", "has both a \"trials\" and a \"greater\""},
      {"level,trials,less,,x\n1,10,2,,a\n", "t.csv, line 1: column 4 of the header has no name"},
      {"level,Trials,less,trials\n", "names column 2 and column 4 alike"},
      {"level,trials,less\n1,10,2\n2,10\n",
       "t.csv, line 3: the row has 2 fields, but the header has 3"},
      {"level,trials,less\nabc,10,2\n2,10,3\n",
       "t.csv, line 2, column 1 (level): \"abc\" is not a number."},
      {"level;trials;less\n0,5;10;2\n2;10;3\n",
       "\"0,5\" is not a number (write decimals with a point"},
      {"level,trials,less\n1,10,\n2,10,3\n", "line 2, column 3 (less): the field is empty"},
      {"level,trials,less\n1,10,2.5\n2,10,3\n",
       "line 2, column 3 (less): \"2.5\" is not a whole number."},
      {"level,trials,less\n1,10,-2\n2,10,3\n",
       "line 2, column 3 (less): the count -2 is negative."},
      {"level,trials,less\n1,40000,2\n2,10,3\n",
       "column 2 (trials): the count 40000 is above the largest"},
      {"level,less,greater\n1,30000,2770\n2,1,3\n",
       "column 3 (greater): the number of trials (less + greater = 32770)"},
      {"level,trials,less\n1,10,12\n2,10,3\n",
       "line 2, column 3 (less): the less count 12 is above the number of trials 10."},
      {"level,trials,less\n1,0,0\n2,10,3\n", "line 2, column 2 (trials): the level has no trials"},
      {"level,trials,less\n1,10,2\n1,10,3\n",
       "line 3, column 1 (level): the level 1 is not above the level of line 2"},
      {"s,level,trials,less\na,1,10,2\na,2,10,3\nb,1,10,2\nb,2,10,2\na,3,10,9\n",
       "t.csv, line 6: the rows of the case s=a began on line 2 and continue here"},
      {"level,trials,less\n1,10,2\n", "t.csv, line 2: the case has a single level"},
      {"level,trials,less,lower\n1,10,2,2\n2,10,3,\n",
       "line 2, column 4 (lower): the lower end point lies above"},
      {"level,trials,less,upper\n1,10,2,\n2,10,3,1.5\n",
       "line 3, column 4 (upper): the upper end point lies below"},
      {"level,trials,less,lower\n1,10,2,0\n2,10,3,-1\n",
       "line 3, column 4 (lower): the case's lower end point was given as \"0\" on line 2"},
      {"level,trials,less\n\"1,10,2\n",
       "t.csv, line 2: field 1 opens a quote that the line does not close"},
      {"name,level,trials,less\n\"a\"b,1,10,2\n",
       "t.csv, line 2: field 1 has text after its closing quote"},
  };
  const Settings S = DefaultSettings();
  for (const BadTable& C : Cases) {
    const auto R = RunCaptured([&] { ReadTable T(S, C.Text); });
    EXPECT_TRUE(R.Stopped) << C.Text;
    EXPECT_EQ(R.Code, 1) << C.Text;
    EXPECT_NE(R.Output.find(C.Message), std::string::npos) << C.Text << "\n" << R.Output;
  }
}

TEST(CsvInput, SettingsOfTheRunApplyToTheTable) {
  Settings Log = DefaultSettings();
  Log.UseLog = true;
  Settings Common = DefaultSettings();
  Common.CommonDS = true;
  Settings Small = DefaultSettings();
  Small.MaxNStimLevels = 3;
  // Under USELOG a lower end point of 0, or a level of 0, is refused with the negative-value
  // message. Under COMMONDS a second case with other levels stops at its first row. With
  // MaxNStimLevels = 3 the third row of a case is refused.
  const std::vector<std::pair<const Settings*, BadTable>> Cases = {
      {&Log,
       {"level,trials,less,lower\n1,10,2,0\n2,10,3,\n",
        "line 2, column 4 (lower): Cannot use log transform with negative stimulus value."}},
      {&Log,
       {"level,trials,less\n0,10,2\n2,10,3\n",
        "line 2, column 1 (level): Cannot use log transform with negative stimulus value."}},
      {&Common,
       {"s,level,trials,less\na,1,10,2\na,2,10,3\nb,1,10,2\nb,3,10,3\n",
        "t.csv, line 4: with COMMONDS every case has the levels and end points of the "
        "first case (t.csv, line 2), but the case s=b beginning here has others."}},
      {&Small,
       {"level,trials,less\n1,10,2\n2,10,3\n3,10,4\n",
        "t.csv, line 4: the case has more than 2 levels"}},
  };
  for (const auto& [S, C] : Cases) {
    const auto R = RunCaptured([&] { ReadTable T(*S, C.Text); });
    EXPECT_TRUE(R.Stopped) << C.Text;
    EXPECT_EQ(R.Code, 1) << C.Text;
    EXPECT_NE(R.Output.find(C.Message), std::string::npos) << C.Text << "\n" << R.Output;
  }
}

TEST(CsvInput, NamesAndFieldsOfTheFormat) {
  // The extension is matched regardless of case and needs a name before it, so "csv" alone is not
  // a CSV file name.
  EXPECT_TRUE(IsCsvFileName("data/Exp1.CSV"));
  EXPECT_FALSE(IsCsvFileName("exp.dat"));
  EXPECT_FALSE(IsCsvFileName("csv"));
  // A field holding a comma or a quote is quoted and its quotes are doubled. LabelText joins
  // name=value pairs with ", " and quotes a value that holds a comma.
  EXPECT_EQ(CsvField("Normal(0.5,1.2)"), "\"Normal(0.5,1.2)\"");
  EXPECT_EQ(CsvField("say \"hi\""), "\"say \"\"hi\"\"\"");
  EXPECT_EQ(CsvField("plain"), "plain");
  EXPECT_EQ(LabelText({"obs", "cond"}, {"A", "high, masked"}), "obs=A, cond=\"high, masked\"");
}

}  // namespace
}  // namespace ogivex
