// The List family: a discrete distribution read from a probability file.
// Expected values are exact sums over the small fixture files in
// tests/dists/data, worked by hand in the comments; then the file name as
// the user wrote it (case and underscores, also inside another text), and
// the faults of a probability file, each refused with the file and line.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>

#include "dists/dist_base.h"
#include "dists/dist_from_string.h"
#include "dists/families/list.h"
#include "families_test_support.h"
#include "units/display.h"

namespace {

namespace fs = std::filesystem;
using familytest::FamilyTest;
using VFloats::Real;
using VGenRV::GenericRV;

const std::string DataDir = OGIVEX_DISTS_DATA;

class ListFamily : public FamilyTest {
 protected:
  // A folder of this test's own, for files written by the test.
  void SetUp() override {
    FamilyTest::SetUp();
    Folder = fs::temp_directory_path() /
             ("ogivex_list_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
              "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(Folder);
  }
  void TearDown() override {
    fs::remove_all(Folder);
    FamilyTest::TearDown();
  }
  std::string Write(const std::string& Name, const std::string& Content) const {
    const fs::path P = Folder / Name;
    std::ofstream(P, std::ios::binary) << Content;
    return P.string();
  }
  fs::path Folder;
};

TEST_F(ListFamily, SumsTheProbabilitiesOfASmallFileExactly) {
  // five_lines.txt: 3 0.1, 1 0.2, 2.5 0.3, 1.000000001 0.15, -1 0.25. The
  // value 1.000000001 lies within 1e-8 of 1 and merges with it: the table is
  // -1 0.25, 1 0.35, 2.5 0.3, 3 0.1.
  auto D = Make("List(" + DataDir + "/five_lines.txt)");
  ASSERT_TRUE(D);
  EXPECT_EQ(D->StringName.str(), "List(" + DataDir + "/five_lines.txt)");
  EXPECT_EQ(D->DistType, VGenRV::Discrete);
  EXPECT_EQ(D->NDistParms, 0);
  ASSERT_EQ(D->NValues, 4);
  EXPECT_EQ(D->LowerBound, -1);
  EXPECT_EQ(D->UpperBound, 3);
  const struct {
    Real X, PDF, CDF;
  } Rows[] = {
      {-2, 0, 0},         {-1, 0.25L, 0.25L},   {0, 0.25L, 0.25L},  // PDF: nearest value -1
      {1, 0.35L, 0.6L},   {1.75L, 0.35L, 0.6L},                     // a tie goes to the lower
      {1.8L, 0.3L, 0.6L}, {2.5L, 0.3L, 0.9L},   {3, 0.1L, 1},      {4, 0, 1},
  };
  for (const auto& R : Rows) {
    EXPECT_NEAR(static_cast<double>(D->PDF(R.X)), static_cast<double>(R.PDF), 1e-15) << R.X;
    EXPECT_NEAR(static_cast<double>(D->CDF(R.X)), static_cast<double>(R.CDF), 1e-15) << R.X;
  }
  // Mean -0.25 + 0.35 + 0.75 + 0.3 = 1.15; E[X^2] = 0.25 + 0.35 + 1.875 +
  // 0.9 = 3.375, variance 3.375 - 1.3225 = 2.0525.
  EXPECT_NEAR(static_cast<double>(D->Mean()), 1.15, 1e-15);
  EXPECT_NEAR(static_cast<double>(D->Variance()), 2.0525, 1e-14);
  // The smallest value whose distribution function reaches p.
  for (const auto& [P, Q] : {std::pair<Real, Real>{0.1L, -1}, {0.25L, -1}, {0.5L, 1}, {0.95L, 3}}) {
    EXPECT_EQ(D->InverseCDF(P), Q) << static_cast<double>(P);
  }
  EXPECT_TRUE(D->LegalValue(2.5L));
  EXPECT_FALSE(D->LegalValue(2.4L));
  EXPECT_EQ(D->NearestLegal(2.4L), 2.5L);
}

TEST_F(ListFamily, OpensTheFileAsTheUserWroteItsName) {
  // The parser drops underscores from the words of a text; the file opened
  // must still be My_Probs.txt, not MyProbs.txt, and not my_probs.txt.
  const std::string Wanted = Write("My_Probs.txt", "2\n1 0.5\n2 0.5\n");
  Write("MyProbs.txt", "1\n7 1\n");
  Write("my_probs.txt", "1\n8 1\n");
  for (const std::string& Text :
       {"List(" + Wanted + ")", "List( " + Wanted + " )",
        // inside another distribution's text, nested twice
        "Mixture(0.5,List(" + Wanted + "),List(" + Wanted + "))",
        "Convolution(List(" + Wanted + "),List(" + Wanted + "),List(" + Wanted + "))"}) {
    SCOPED_TRACE(Text);
    auto D = Make(Text);
    ASSERT_TRUE(D);
    EXPECT_EQ(D->LowerBound, Text.rfind("Conv", 0) == 0 ? 3 : 1);
  }
  EXPECT_EQ(Make("List(" + Wanted + ")")->StringName.str(), "List(" + Wanted + ")");
}

TEST_F(ListFamily, ScalesProbabilitiesWrittenWithFewDecimalsToSumToOne) {
  // 0.333 three times sums to 0.999: each value gets 1/3, so the
  // distribution function reaches 1. Windows line ends and a blank line
  // after the values are accepted.
  auto D = Make("List(" + Write("thirds.txt", "3\r\n1 0.333\r\n2 0.333\r\n3 0.333\r\n\r\n") + ")");
  ASSERT_TRUE(D);
  EXPECT_NEAR(static_cast<double>(D->PDF(2)), 1.0 / 3, 1e-15);
  EXPECT_NEAR(static_cast<double>(D->CDF(3)), 1, 1e-15);
  EXPECT_EQ(D->InverseCDF(0.999999L), 3);
}

TEST_F(ListFamily, RefusesABadFileNamingItAndTheLine) {
  const std::string Missing = (Folder / "none.txt").string();
  ExpectTextFails("List(" + Missing + ")", "Cannot find probability file " + Missing);
  ExpectTextFails("List()", "Illegal argument list for List");
  ExpectTextFails("List(a.txt,b.txt)", "Illegal argument list for List");
  const std::pair<const char*, const char*> Files[] = {
      {"", ", line 1: the number of values must be a whole number from 1 to 32767."},
      {"0\n", ", line 1: the number of values must be a whole number from 1 to 32767."},
      {"-2\n1 1\n", ", line 1: the number of values must be a whole number from 1 to 32767."},
      {"32768\n1 1\n", ", line 1: the number of values must be a whole number from 1 to 32767."},
      {"2.5\n1 1\n", ", line 1: the number of values must be a whole number from 1 to 32767."},
      {"3\n1 0.5\n2 0.5\n", ", line 4: the file ends before the 3 values that line 1 announces."},
      {"2\n1 0.5\n\n2 0.5\n",
       ", line 3: expected a value and its probability, separated by blanks."},
      {"2\n1 0.5\nx 0.5\n", ", line 3: expected a value and its probability, separated by blanks."},
      {"2\n1 0.5\n2\n", ", line 3: expected a value and its probability, separated by blanks."},
      {"2\n1 0.5\n2 0.5 7\n",
       ", line 3: expected a value and its probability, separated by blanks."},
      {"2\n1 -0.5\n2 1.5\n", ", line 2: the probability -0.5 is not from 0 to 1."},
      {"2\n1 0.5\n2 0.5\n3 0\n", ", line 4: more lines than the 2 values that line 1 announces."},
      {"2\n1 0.5\n2 0.3\n", ": the probabilities sum to 0.8, not 1."},
  };
  int I = 0;
  for (const auto& [Content, Message] : Files) {
    const std::string Name = Write("bad" + std::to_string(++I) + ".txt", Content);
    ExpectTextFails("List(" + Name + ")", "Probability file " + Name + Message);
  }
  // A failed List inside another text fails that text too.
  const std::string Short = Write("short.txt", "3\n1 0.5\n2 0.5\n");
  ExpectTextFails("Mixture(0.5,List(" + Short + "),Normal(0,1))",
                  "Error initializing basis distribution 1");
}

TEST_F(ListFamily, UnderAContinuousBasisSumsOverItsValues) {
  // X1 from five_lines.txt (-1 0.25, 1 0.35, 2.5 0.3, 3 0.1) as the first
  // basis. X1 + Z: sum p Phi(x - v); X1 - X2 with X2 ~ Normal(0.5,1):
  // sum p P(X2 >= v - x). SciPy 1.10.1, tests/dists/derived/race_mix_reference.py.
  const std::string T = "List(" + DataDir + "/five_lines.txt)";
  const struct {
    std::string Text;
    Real X, PDF, CDF;
  } Rows[] = {
      {"Convolution(" + T + ",Normal(0,1))", -1.5L, 0.094192984305664015L, 0.079317608685380778L},
      {"Convolution(" + T + ",Normal(0,1))", 0.5L, 0.17355238328729103L, 0.3487323443539122L},
      {"Convolution(" + T + ",Normal(0,1))", 2.8L, 0.18122615617246368L, 0.81485375701227014L},
      {"Difference(" + T + ",Normal(0.5,1))", -1.5L, 0.11890759621106421L, 0.13303550202975667L},
      {"Difference(" + T + ",Normal(0.5,1))", 0.5L, 0.19738191511988476L, 0.44162964058843057L},
      {"Difference(" + T + ",Normal(0.5,1))", 2.8L, 0.1349703443832432L, 0.8944789491599219L},
  };
  for (const auto& R : Rows) {
    SCOPED_TRACE(R.Text);
    auto D = Make(R.Text);
    ASSERT_TRUE(D);
    // The normal's distribution function is good to about 1e-11.
    EXPECT_NEAR(static_cast<double>(D->PDF(R.X)), static_cast<double>(R.PDF), 1e-10) << R.X;
    EXPECT_NEAR(static_cast<double>(D->CDF(R.X)), static_cast<double>(R.CDF), 1e-10) << R.X;
  }
}

}  // namespace
