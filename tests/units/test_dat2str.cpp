#include <gtest/gtest.h>

#include <limits>

#include "units/console.h"
#include "units/dat2str.h"
#include "units/program_exit.h"

namespace {

using namespace UDat2Str;

class Dat2Str : public ::testing::Test {
 protected:
  void SetUp() override { InitUDat2Str(); }
  void TearDown() override { InitUDat2Str(); }
};

TEST_F(Dat2Str, RealToStrChoosesDecimalsFromTheMagnitude) {
  const struct {
    Real Value;
    const char* Expected;
  } Cases[] = {
      {0.5L, "0.5"},       {1.0L, "1"},          {-2.5L, "-2.5"},
      {123.456L, "123.5"}, {1.23456L, "1.235"},  {0.00001234L, "0.00001234"},
      {1e-9L, "0"},        {-1e-9L, "0"},        {12345.6L, "12346"},
      {100.0L, "100"},     {1000.0L, "1000"},    {0.0L, "0"},
      {1.0625L, "1.063"},  {-1.0625L, "-1.063"}, {0.099999L, "0.1"},
  };
  for (const auto& C : Cases) {
    EXPECT_EQ(RealToStr(C.Value), C.Expected) << static_cast<double>(C.Value);
  }
  EXPECT_EQ(RealToStrWid(2.5L, 6), "   2.5");
}

// Messages show parameter values through these: a value that is not a
// finite number reads as a word, whatever the decimals.
TEST_F(Dat2Str, NonFiniteValuesAreWords) {
  constexpr Real Inf = std::numeric_limits<Real>::infinity();
  constexpr Real NaN = std::numeric_limits<Real>::quiet_NaN();
  const struct {
    Real Value;
    const char* Expected;
    const char* InTwelve;
  } Cases[] = {{Inf, "infinity", "    infinity"},
               {-Inf, "-infinity", "   -infinity"},
               {NaN, "not a number", "not a number"},
               {-NaN, "not a number", "not a number"}};
  for (const int Decimals : {-1, 2}) {
    RealDecPlaces = static_cast<int16_t>(Decimals);
    for (const auto& C : Cases) {
      EXPECT_EQ(RealToStr(C.Value), C.Expected) << Decimals;
      EXPECT_EQ(RealToStrWid(C.Value, 12), C.InTwelve) << Decimals;
      EXPECT_EQ(RealToStrWidDP(C.Value, 12, 2), C.InTwelve) << Decimals;
    }
  }
}

TEST_F(Dat2Str, FixedDecimalPlacesKeepTrailingZeros) {
  RealDecPlaces = 2;
  EXPECT_EQ(RealToStr(0.5L), "0.50");
  EXPECT_EQ(RealToStr(100.0L), "100.00");
  RealDecPlaces = 0;
  EXPECT_EQ(RealToStr(2.5L), "3");
  EXPECT_EQ(RealToStrWidDP(0.125L, 7, 2), "   0.13");
}

TEST_F(Dat2Str, DecimalsTableBoundaries) {
  const struct {
    Real Value;
    int Decimals;
  } Cases[] = {{0, 0}, {0.00009L, 8}, {0.0001L, 7}, {0.001L, 6}, {0.01L, 5}, {0.1L, 4}, {-0.5L, 4},
               {1, 3}, {10, 2},       {99.9L, 2},   {100, 1},    {1000, 0},  {-5e6L, 0}};
  for (const auto& C : Cases) {
    EXPECT_EQ(GetRealDecPlaces(C.Value), C.Decimals) << static_cast<double>(C.Value);
  }
}

TEST_F(Dat2Str, IntegersAndBooleansToText) {
  EXPECT_EQ(IntToStr(-42), "-42");
  EXPECT_EQ(IntToStrWid(42, 5), "   42");
  EXPECT_EQ(IntToStrWid(123456, 3), "123456");
  EXPECT_EQ(BoolToStr(true), "True");
  EXPECT_EQ(BoolToStr(false), "False");
  EXPECT_TRUE(StrToBool("it is True"));
  EXPECT_FALSE(StrToBool("T"));
  EXPECT_TRUE(UCStrToBool("TRUE"));
  EXPECT_FALSE(UCStrToBool("true"));
}

TEST_F(Dat2Str, TextToNumbersAcceptsTheUsualNotationOnly) {
  int32_t I = 0;
  Real R = 0;
  const struct {
    const char* Text;
    bool IsInt;
    bool IsReal;
    Real Value;
  } Cases[] = {
      {"42", true, true, 42},         {"  -7", true, true, -7},
      {"+3", true, true, 3},          {"1.5e3", false, true, 1500},
      {".5", false, true, 0.5L},      {"5.", false, true, 5},
      {"-2E-2", false, true, -0.02L}, {"", false, false, 0},
      {"4 ", false, false, 0},        {"12x", false, false, 0},
      {"e5", false, false, 0},        {"1e", false, false, 0},
      {"nan", false, false, 0},       {"inf", false, false, 0},
      {"0x10", false, false, 0},      {"2147483648", false, true, 2147483648.0L},
      {"-", false, false, 0},
  };
  for (const auto& C : Cases) {
    EXPECT_EQ(TryStrToInt(C.Text, I), C.IsInt) << C.Text;
    if (C.IsInt) {
      EXPECT_EQ(I, static_cast<int32_t>(C.Value)) << C.Text;
    }
    EXPECT_EQ(TryStrToReal(C.Text, R), C.IsReal) << C.Text;
    if (C.IsReal) {
      EXPECT_EQ(R, C.Value) << C.Text;
    }
  }
  EXPECT_EQ(StrToInt("-2147483648"), INT32_MIN);
  EXPECT_DOUBLE_EQ(StrToReal("0.1"), 0.1);
}

TEST_F(Dat2Str, FailedConversionsStopWithExitCodeOne) {
  const struct {
    bool Integer;
    const char* Text;
    const char* Message;
  } Cases[] = {
      {true, "12x",
       "Halted by URunAbor because:\n"
       "Error converting string \"12x\" to integer in UDat2Str.StrToInt: 12x\n"},
      {false, "1,5",
       "Halted by URunAbor because:\n"
       "Error converting string \"1,5\" to real in UDat2Str.StrToReal: 1,5\n"},
      {false, "1e400",
       "Halted by URunAbor because:\n"
       "Error converting string \"1e400\" to real in UDat2Str.StrToReal: 1e400\n"},
  };
  for (const auto& C : Cases) {
    Console::Capture Screen;
    try {
      if (C.Integer) {
        StrToInt(C.Text);
      } else {
        StrToReal(C.Text);
      }
      ADD_FAILURE() << "no stop for " << C.Text;
    } catch (const ogivex::ProgramExit& Exit) {
      EXPECT_EQ(Exit.Code, 1);
    }
    EXPECT_EQ(Screen.Output(), C.Message);
  }
}

}  // namespace
