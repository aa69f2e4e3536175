#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "dists/dist_base.h"
#include "dists/dist_from_string.h"
#include "dists/fn_fstr.h"
#include "dists/families/normal.h"
#include "dists/register_all.h"
#include "units/aliases.h"
#include "units/console.h"
#include "units/display.h"
#include "units/floats.h"
#include "units/program_exit.h"

namespace {

using VFloats::Real;
using Dist = std::unique_ptr<VGenRV::GenericRV>;

class FromText : public ::testing::Test {
 protected:
  void SetUp() override {
    static char Program[] = "ogivex";
    static char* Args[] = {Program, nullptr};
    Console::Capture Quiet;
    ogivex::StartUp(1, Args);
  }
  // Runs InitDistFromString on Text, which must stop the run; returns
  // everything written.
  std::string StopOutput(const std::string& Text) {
    Out.ClearOutput();
    Dist D;
    try {
      VDisFStr::InitDistFromString(D, Text);
    } catch (const ogivex::ProgramExit& Stop) {
      EXPECT_EQ(Stop.Code, 1);
      return Out.Output();
    }
    ADD_FAILURE() << "no stop for " << Text;
    return Out.Output();
  }
  Console::Capture Out;
};

TEST_F(FromText, BuildsADistributionFromItsNameInAnyCaseOrAbbreviated) {
  for (const std::string Text :
       {"Normal(0,1)", "normal(0,1)", "NORMAL(0,1)", "Norm(0,1)", " Normal (0, 1) "}) {
    SCOPED_TRACE(Text);
    Dist D;
    VDisFStr::InitDistFromString(D, Text);
    ASSERT_NE(D, nullptr);
    EXPECT_TRUE(D->Initialized);
    EXPECT_EQ(D->StringName.str(), "Normal(0,1)");
    EXPECT_EQ(D->CDF(0), 0.5L);
  }
  Dist C;
  EXPECT_TRUE(VDisFStr::DistributionFromString(C, "chisq(3.5)"));
  EXPECT_EQ(C->StringName.str(), "ChiSquare(3.5)");
  EXPECT_EQ(Out.Output(), "");
}

TEST_F(FromText, ATextThatCannotBeBuiltStopsTheRunAfterTheFamilysMessage) {
  // Two names of this test's own beginning with Ex make that beginning
  // ambiguous whatever else is registered.
  VInfStru::DistDB.AddOneD("ExampleOne", 1, "A", "RUUUU", nullptr, nullptr);
  VInfStru::DistDB.AddOneD("ExampleTwo", 1, "A", "RUUUU", nullptr, nullptr);
  const std::string Halt = "Halted by URunAbor because:\n";
  const struct {
    std::string Text, Output;
  } Cases[] = {
      {"Ex(1)", "   Warning:  Unrecognized distribution family: Ex\n" + Halt +
                    "Unrecognized or improperly specified distribution: Ex(1)\n"},
      {"Nrml(0,1)", "   Warning:  Unrecognized distribution family: Nrml\n" + Halt +
                        "Unrecognized or improperly specified distribution: Nrml(0,1)\n"},
      {"Normal(0)", "   Warning:  Normal distribution requires 2 parameters.\n" + Halt +
                        "Unrecognized or improperly specified distribution: Normal(0)\n"},
      {"Normal(1,2,3)", "   Warning:  Normal distribution requires 2 parameters.\n" + Halt +
                            "Unrecognized or improperly specified distribution: Normal(1,2,3)\n"},
      {"Normal(0,-1)",
       "   Warning:  Trying to initialize Normal distrib. with negative/zero standard "
       "deviation.\n" +
           Halt + "Unrecognized or improperly specified distribution: Normal(0,-1)\n"},
      {"ChiSquare(0)", "   Warning:  Tried to initialize ChiSquare distribution with df <= 0.\n" +
                           Halt +
                           "Unrecognized or improperly specified distribution: ChiSquare(0)\n"},
      {"*Normal(0,1)", "   Warning:  Unrecognized distribution family: ApprFreqPolygon\n" + Halt +
                           "Unrecognized or improperly specified distribution: *Normal(0,1)\n"},
      {"#Normal(0,1)", "   Warning:  Unrecognized distribution family: ApprHistogram\n" + Halt +
                           "Unrecognized or improperly specified distribution: #Normal(0,1)\n"},
      {"(0,1)",
       "      Command Parse Error: Command cannot start with (, _, or space.\n"
       "   Discarding: (0,1)\n" +
           Halt + "Could not parse (0,1)\n"},
      {"Normal(0,1", "   Command Parser Error: Missing ) in argument list.\n   Discarding: 0,1\n" +
                         Halt + "Could not parse Normal(0,1\n"},
      {"", Halt + "Could not parse \n"},
      // A derived family's basis: its own report, the family's line, the stop.
      {"Shifted(Nrml(0,1),5)",
       "   Warning:  Unrecognized distribution family: Nrml\n"
       "   Warning:  Error initializing pretransformed distribution.\n" +
           Halt + "Unrecognized or improperly specified distribution: Shifted(Nrml(0,1),5)\n"},
      {"Shifted(,3)", "   Warning:  Error initializing pretransformed distribution.\n" + Halt +
                          "Unrecognized or improperly specified distribution: Shifted(,3)\n"},
      {"Truncated(Normal(0,-1),0,1)",
       "   Warning:  Trying to initialize Normal distrib. with negative/zero standard "
       "deviation.\n"
       "   Warning:  Error initializing untruncated distribution.\n" +
           Halt +
           "Unrecognized or improperly specified distribution: Truncated(Normal(0,-1),0,1)\n"},
      // One text is one distribution; nothing may follow it.
      {"Normal(0,1))",
       "   Unexpected text after the distribution: )\n" + Halt + "Could not parse Normal(0,1))\n"},
      {"Logistic(0,1)xyz", "   Unexpected text after the distribution: xyz\n" + Halt +
                               "Could not parse Logistic(0,1)xyz\n"},
      {"Normal(0,1)(5,6)", "   Unexpected text after the distribution: (5,6)\n" + Halt +
                               "Could not parse Normal(0,1)(5,6)\n"},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Text);
    EXPECT_EQ(StopOutput(C.Text), C.Output);
  }
}

TEST_F(FromText, TheFamilysMessageIsShownEvenWhileReportsAreHeldOrHidden) {
  for (const bool Hidden : {false, true}) {
    VDisplay::HoldProblemReports = !Hidden;
    VDisplay::HiddenSilent = Hidden;
    EXPECT_EQ(StopOutput("Normal(0)"),
              "   Warning:  Normal distribution requires 2 parameters.\n"
              "Halted by URunAbor because:\n"
              "Unrecognized or improperly specified distribution: Normal(0)\n");
    EXPECT_EQ(VDisplay::HoldProblemReports, !Hidden);  // restored
    EXPECT_EQ(VDisplay::HiddenSilent, Hidden);
  }
  VDisplay::HoldProblemReports = false;
  VDisplay::HiddenSilent = false;
}

TEST_F(FromText, DistributionFromParsedCommandReportsWithoutStopping) {
  std::string Text = "Nrml(1,2,3)";
  VParse::ParsedCommandType PC;
  ASSERT_TRUE(VParse::CommandParser(Text, PC));
  Dist D;
  EXPECT_FALSE(VDisFStr::DistributionFromParsedCommand(D, PC));
  EXPECT_EQ(D, nullptr);
  EXPECT_EQ(VDisplay::UCDResult, VDisplay::UnknownFamily);

  Text = "Normal(2,0)";
  ASSERT_TRUE(VParse::CommandParser(Text, PC));
  EXPECT_FALSE(VDisFStr::DistributionFromParsedCommand(D, PC));
  ASSERT_NE(D, nullptr);  // built, but not initialized
  EXPECT_FALSE(D->Initialized);

  Text = "Normal(2,3)";
  ASSERT_TRUE(VParse::CommandParser(Text, PC));
  EXPECT_TRUE(VDisFStr::DistributionFromParsedCommand(D, PC));
  EXPECT_EQ(D->StringName.str(), "Normal(2,3)");
}

TEST_F(FromText, AutoApproximationShorthand) {
  const struct {
    std::string In, Out;
  } Cases[] = {
      {"*Normal(0,1)", "ApprFreqPolygon(Normal(0,1),2001)"},
      {"#Normal(0,1)", "ApprHistogram(Normal(0,1),50)"},
      {"Normal(0,1)", "Normal(0,1)"},
      {" *Normal(0,1)", " *Normal(0,1)"},
      {"", ""},
  };
  for (const auto& C : Cases) {
    std::string S = C.In;
    VDisFStr::AutoApproxExpand(S);
    EXPECT_EQ(S, C.Out);
  }
}

TEST_F(FromText, FunctionsEvaluatedFromText) {
  VCatalogue::NormalRV N;
  N.Init(1, 2);
  EXPECT_EQ(VFnFStr::FunctionFromString(N, "CDF(1)"), 0.5L);
  EXPECT_EQ(VFnFStr::FunctionFromString(N, "mean"), 1);
  EXPECT_EQ(VFnFStr::FunctionFromString(N, "Var"), 4);
  EXPECT_NEAR(VFnFStr::FunctionFromString(N, "PDF(1)"), 0.3989422804014327L / 2, 1e-16L);
  EXPECT_EQ(VFnFStr::NResults, 1);
  VGenRV::FunctionType Found = VGenRV::FirstFunction;
  std::string Text = "Kurt";
  VParse::ParsedCommandType PC;
  ASSERT_TRUE(VParse::CommandParser(Text, PC));
  EXPECT_EQ(VFnFStr::FunctionFromParsedCommand(N, PC, Found), 3);
  EXPECT_EQ(Found, VGenRV::KurtosisFn);
  EXPECT_EQ(Out.Output(), "");

  const Real First = VFnFStr::FunctionFromString(N, "Random(3)");
  EXPECT_EQ(VFnFStr::NResults, 3);
  EXPECT_EQ(First, VFnFStr::ResultTable[1]);
  EXPECT_NE(VFnFStr::ResultTable[1], VFnFStr::ResultTable[2]);
  EXPECT_NE(VFnFStr::ResultTable[2], VFnFStr::ResultTable[3]);
  for (int I = 1; I <= 3; ++I) {
    EXPECT_GE(VFnFStr::ResultTable[I], N.LowerBound);
    EXPECT_LE(VFnFStr::ResultTable[I], N.UpperBound);
  }
  VFnFStr::FunctionFromString(N, "Random(2000)");
  EXPECT_EQ(VFnFStr::NResults, 2000);
}

TEST_F(FromText, FunctionTextsThatCannotBeEvaluatedGiveUnknown) {
  VCatalogue::NormalRV N;
  N.Init(0, 1);
  const std::string RandomSyntax =
      "   Error parsing user input:\n"
      "      Number of random numbers must be an integer.\n"
      "      Correct syntax is: Random(Number to generate)\n";
  const struct {
    std::string Text, Output;
    VDisplay::UCDResultType Result;  // OK: no problem code expected
  } Cases[] = {
      {"Random(2.5)", RandomSyntax, VDisplay::OK},
      {"Random(x)", RandomSyntax, VDisplay::OK},
      {"Random(0)", RandomSyntax, VDisplay::OK},
      {"Random(2001)", RandomSyntax, VDisplay::OK},
      {"Mean(1)",
       "   Error parsing user input:\n"
       "      Illegal number of arguments.\n"
       "      Correct syntax is: Mean()\n",
       VDisplay::OK},
      {"CDF(1,2)",
       "   Error parsing user input:\n"
       "      Illegal number of arguments.\n"
       "      Correct syntax is: CDF(X)\n",
       VDisplay::OK},
      {"Foo(1)", "   Warning:  Unrecognized Function: Foo\n", VDisplay::UnknownFamily},
      {"Raw(1)", "   Warning:  Unrecognized Function: Raw\n", VDisplay::UnknownFamily},
      {"(1)",
       "      Command Parse Error: Command cannot start with (, _, or space.\n"
       "   Discarding: (1)\n"
       "   Warning:  Could not parse (1)\n",
       VDisplay::ParsingError},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Text);
    Out.ClearOutput();
    VDisplay::UCDResult = VDisplay::OK;
    EXPECT_EQ(VFnFStr::FunctionFromString(N, C.Text), VFloats::Unknown);
    EXPECT_EQ(Out.Output(), C.Output);
    EXPECT_EQ(VDisplay::UCDResult, C.Result);
  }
}

class AliasTest : public FromText {
 protected:
  static std::vector<std::pair<std::string, std::string>> AliasList() {
    std::vector<std::pair<std::string, std::string>> List;
    for (std::int16_t I = 1; I <= VAliases::Aliases.NStored(); ++I) {
      List.emplace_back(VAliases::Aliases.Stored(I).Name, VAliases::Aliases.Stored(I).ParmName);
    }
    return List;
  }
  static void Define(std::string S) { VAliases::GetSingleAlias(S); }
};

TEST_F(AliasTest, DefinesRedefinesAndIgnoresBadDefinitions) {
  std::string S = "n,Normal(0,1)";
  VAliases::GetSingleAlias(S);
  EXPECT_EQ(S, "");
  Define("sd,2.5");
  Define("N,Mixture(Normal(0,1),Normal(2,1),0.5)");  // same short form in another case
  Out.ClearOutput();
  S = "nocomma";
  VAliases::GetSingleAlias(S);
  EXPECT_EQ(Out.Output(), "   Unable to find comma in alias definition string: nocomma\n");
  Define(",long");
  Define("short,");
  Define("");
  using Pairs = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(AliasList(), (Pairs{{"N", "Mixture(Normal(0,1),Normal(2,1),0.5)"}, {"sd", "2.5"}}));

  // Forms longer than their fields are cut to 50 and 100 characters.
  Define(std::string(60, 's') + "," + std::string(120, 'l'));
  EXPECT_EQ(AliasList().back(), std::make_pair(std::string(50, 's'), std::string(100, 'l')));
}

TEST_F(AliasTest, TheFiveHundredAndFirstAliasReplacesTheLast) {
  for (int I = 1; I <= 500; ++I) Define("a" + std::to_string(I) + ",x");
  Out.ClearOutput();
  Define("extra,y");
  EXPECT_EQ(Out.Output(), "   Warning: Attempting to store more than 500 aliases.\n");
  EXPECT_EQ(VAliases::Aliases.NStored(), 500);
  EXPECT_EQ(AliasList().back(), std::make_pair(std::string("extra"), std::string("y")));
  Define("a1,z");  // an existing one is still redefined in place
  EXPECT_EQ(AliasList().front(), std::make_pair(std::string("a1"), std::string("z")));
}

TEST_F(AliasTest, ExpandsWholeWordsOnly) {
  Define("sd,2.5");
  Define("n,Normal");
  const struct {
    std::string In, Out;
  } Cases[] = {
      {"Normal(0,sd)", "Normal(0,2.5)"},
      {"Normal(0,SD)", "Normal(0,2.5)"},
      {"Normal(0,sdx)", "Normal(0,sdx)"},
      {"Normal(0,asd)", "Normal(0,asd)"},
      {"n(sd,sd)", "Normal(2.5,2.5)"},
      {"sd", "2.5"},
      {"Mixture(n(0,1),n(sd,1),0.5)", "Mixture(Normal(0,1),Normal(2.5,1),0.5)"},
  };
  for (const auto& C : Cases) {
    std::string S = C.In;
    VAliases::AliasExpand(S);
    EXPECT_EQ(S, C.Out) << C.In;
  }
}

TEST_F(AliasTest, ExpansionEndsWhenALongFormHoldsItsShortForm) {
  Define("x,x+1");
  Define("y,(y*y)");
  std::string S = "f(x,y)";
  VAliases::AliasExpand(S);
  EXPECT_EQ(S, "f(x+1,(y*y))");
  // Growth stops at the 255 characters of a text.
  Define("w,w w");
  S = std::string(100, 'q') + " w w w";
  VAliases::AliasExpand(S);
  EXPECT_LE(S.size(), 255u);
}

TEST_F(AliasTest, AliasAddCommand) {
  std::string S = "Normal(0,1)";
  EXPECT_FALSE(VAliases::AliasDefine(S));
  EXPECT_EQ(S, "Normal(0,1)");

  S = "aliasadd(sd,2.5)";
  EXPECT_TRUE(VAliases::AliasDefine(S));
  S = "AliasAdd(n,Normal(0,1))";
  EXPECT_TRUE(VAliases::AliasDefine(S));
  EXPECT_NE(Out.Output().find("   1 aliases available.\n   2 aliases available.\n"),
            std::string::npos);
  // Sorted without regard to case after each definition.
  using Pairs = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(AliasList(), (Pairs{{"n", "Normal(0,1)"}, {"sd", "2.5"}}));

  const std::string Syntax =
      "      Correct syntax is: AliasAdd(ShortForm,Longform)  (Use ~ for space in LongForm)\n";
  const struct {
    std::string Text, Message;
  } Bad[] = {{"AliasAdd(a,Normal(0,1)", "Parentheses do not match."},
             {"AliasAdd a,b", "Cannot find open and close parentheses for command."},
             {"AliasAdd (a,b)", "Cannot find open and close parentheses for command."}};
  for (const auto& C : Bad) {
    Out.ClearOutput();
    S = C.Text;
    EXPECT_TRUE(VAliases::AliasDefine(S));
    EXPECT_EQ(S, "");
    EXPECT_EQ(Out.Output(), "   Error parsing user input:\n      " + C.Message + "\n" + Syntax);
  }
  EXPECT_EQ(VAliases::Aliases.NStored(), 2);
}

TEST_F(AliasTest, AliasFilesRoundTrip) {
  const auto Dir = std::filesystem::temp_directory_path() / "ogivex_alias_test";
  std::filesystem::remove_all(Dir);
  std::filesystem::create_directories(Dir);
  const std::string File = (Dir / "aliases.txt").string();
  {
    std::ofstream F(File);
    F << "n,Normal(0,1)\nno comma here\nsd,2.5\r\nmix,Mixture(n(0,1),n(2,1),0.5)\n";
  }
  Out.ClearOutput();
  VAliases::GetAliasesFromFile(File);
  EXPECT_EQ(Out.Output(), "   Unable to find comma in alias definition string: no comma here\n");
  using Pairs = std::vector<std::pair<std::string, std::string>>;
  const Pairs Expected = {
      {"n", "Normal(0,1)"}, {"sd", "2.5"}, {"mix", "Mixture(n(0,1),n(2,1),0.5)"}};
  EXPECT_EQ(AliasList(), Expected);

  const std::string Copy = (Dir / "copy.txt").string();
  Out.ClearOutput();
  VAliases::WriteAliasesToFile(Copy);
  EXPECT_EQ(Out.Output(), "   3 aliases writen.\n");
  VAliases::Initialize();
  VAliases::GetAliasesFromFile(Copy);
  EXPECT_EQ(AliasList(), Expected);

  Out.ClearOutput();
  VAliases::GetAliasesFromFile((Dir / "missing.txt").string());
  VAliases::WriteAliasesToFile((Dir / "no_such_dir" / "x.txt").string());
  EXPECT_EQ(Out.Output(), "   Warning: Alias file \"" + (Dir / "missing.txt").string() +
                              "\" not found.\n   Warning: Alias file \"" +
                              (Dir / "no_such_dir" / "x.txt").string() +
                              "\" could not be opened.\n");
  std::filesystem::remove_all(Dir);
}

}  // namespace
