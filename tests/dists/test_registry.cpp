/*
 * Tests for the name registries: the distribution families, the function and command tables, and
 * the bare base registry. They cover registration order, lookup by full name or by unique
 * beginning, length and capacity limits, sorting, and the printed usage and list lines. Entries
 * are numbered from 1, and FindMatch returns -1 when no entry or more than one entry fits. Each
 * test starts with the display initialized, and the fixture's capture collects the console text
 * that tests compare against.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "dists/dist_base.h"
#include "dists/fn_fstr.h"
#include "dists/register_all.h"
#include "units/cmd_fstr.h"
#include "units/console.h"
#include "units/display.h"
#include "units/inf_stru.h"

namespace {

using VInfStru::DFCBase;
using VInfStru::DistBase;

// The documented registration order of the distribution families.
const std::vector<std::string> FamilyNames = {
    "Uniform",     "ChiSquare",      "Beta",        "Cauchy",      "Chi",        "Cosine",
    "DblMon",      "Normal",         "Exponential", "ExGaussian",  "ExGaussMn",  "ExGaussRat",
    "ExponenMn",   "ExpoNo",         "ExpSum",      "ExpSumT",     "ExtremeVal", "ExtrVal2",
    "Wald",        "ExWald",         "ExWaldMn",    "ExWaldMSM",   "F",          "Gamma",
    "Geary",       "RNGamma",        "GenErr",      "GenExtrVal",  "HyperTan",   "JohnsonSB",
    "JohnsonSU",   "Kolmog",         "LaPlace",     "Lilliefors",  "Logistic",   "LogNormal",
    "LogNormalMS", "NakaRushton",    "NoncentralF", "Pareto1",     "Quantal",    "Quick",
    "t",           "rPearson",       "Rayleigh",    "Recinormal",  "RNGammaMS",  "Rosin",
    "SkewNor",     "StudRng",        "Triangular",  "TriangularG", "UniGap",     "VonMises",
    "Wald2",       "Weibull",        "ArcsinTrans", "Bounded",     "BoundedP",   "List",
    "Convolution", "ConvolutionIID", "Difference",  "ExpTrans",    "InfMix",     "InverseTrans",
    "LinearTrans", "LnTrans",        "MinBound",    "Mixture",     "OrdBinary",  "Order",
    "OrderIID",    "OrdExp",         "PowerTrans",  "Shifted",     "Truncated",  "TruncatedP"};

// Console output is captured for the life of each test, so ClearOutput before an action isolates
// that action's text.
class Registry : public ::testing::Test {
 protected:
  void SetUp() override { VDisplay::InitVDisplay(); }
  Console::Capture Out;
};

// Reads the names in stored order through the 1-based indices 1..NStored, so tests can compare
// order as well as content.
std::vector<std::string> NamesOf(const DFCBase& R) {
  std::vector<std::string> Names;
  for (std::int16_t I = 1; I <= R.NStored(); ++I) Names.push_back(R.Stored(I).Name);
  return Names;
}

TEST_F(Registry, AcceptsEveryFamilyNameAndFindsByFullNameOrUniqueBeginning) {
  DistBase Families;
  Families.Construct();
  // The longest documented parameter text has 63 characters.
  const std::string LongestParms(63, 'P');
  for (const auto& Name : FamilyNames)
    Families.AddOneD(Name, 2, LongestParms, "RRUUU", nullptr, nullptr);
  // 13 rows of 6 names give 78, so every family was accepted, even with the longest parameter
  // text.
  ASSERT_EQ(Families.NStored(), 78);
  EXPECT_EQ(VDisplay::UCDResult, VDisplay::OK);
  EXPECT_EQ(NamesOf(Families), FamilyNames);  // never sorted: registration order

  struct Lookup {
    std::string Typed;
    std::string Found;  // empty: none
  };
  // Matching ignores case. An exact name wins over longer names that start with it ("Wald" against
  // "Wald2", "t" against "Triangular"). A beginning shared by several names fails: "N" fits
  // Normal, NakaRushton and NoncentralF, "ExGauss" fits three families, "Conv" fits two, and "uni"
  // fits Uniform and UniGap.
  const std::vector<Lookup> Cases = {
      {"Normal", "Normal"},
      {"NORMAL", "Normal"},
      {"normal", "Normal"},
      {"Nor", "Normal"},
      {"norm", "Normal"},
      {"N", ""},
      {"Wald", "Wald"},
      {"t", "t"},
      {"T", "t"},
      {"LogNormal", "LogNormal"},
      {"LogNormalM", "LogNormalMS"},
      {"ExGauss", ""},
      {"Ex", ""},
      {"Nrml", ""},
      {"", ""},
      {"Normal(", ""},
      {"Normals", ""},
      {"Conv", ""},
      {"ConvolutionI", "ConvolutionIID"},
      {"uni", ""},
      {"UniG", "UniGap"},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE("typed: \"" + C.Typed + "\"");
    const std::int16_t Index = Families.FindMatch(C.Typed, false);
    if (C.Found.empty()) {
      EXPECT_EQ(Index, -1);
    } else {
      ASSERT_GE(Index, 1);
      EXPECT_EQ(Families.Stored(Index).Name, C.Found);
    }
  }
  // With true, only a whole name matches, though still without regard to case: "Nor" fails and
  // "WALD2" finds Wald2.
  EXPECT_EQ(Families.FindMatch("Nor", true), -1);
  EXPECT_EQ(Families.Stored(Families.FindMatch("WALD2", true)).Name, "Wald2");
}

// StartUp fills the global VInfStru::DistDB; this checks its order against FamilyNames and that
// each entry can be built.
TEST_F(Registry, StartUpRegistersTheFamiliesInTheDocumentedOrder) {
  static char Program[] = "ogivex";
  static char* Args[] = {Program, nullptr};
  ogivex::StartUp(1, Args);
  const std::vector<std::string> Registered = NamesOf(VInfStru::DistDB);
  // Every registered family is a documented one, each once, in the
  // documented order (the families built so far form a subsequence).
  auto Next = FamilyNames.begin();
  // Each search starts just past the previous hit, so a name found earlier in FamilyNames counts
  // as out of order. With Normal then Uniform, the search for Uniform starts after Normal and
  // fails.
  for (const auto& Name : Registered) {
    Next = std::find(Next, FamilyNames.end(), Name);
    ASSERT_NE(Next, FamilyNames.end()) << Name << " is unknown or out of order";
    ++Next;
  }
  EXPECT_NE(VInfStru::DistDB.FindMatch("Normal", true), -1);
  EXPECT_NE(VInfStru::DistDB.FindMatch("ChiSquare", true), -1);
  // Each registered family must carry both its factory and its constructor; the name from
  // Registered labels any failure.
  for (std::int16_t I = 1; I <= VInfStru::DistDB.NStored(); ++I) {
    EXPECT_NE(VInfStru::DistDB.StoredDist(I).DistFactory, nullptr) << Registered[I - 1];
    EXPECT_NE(VInfStru::DistDB.StoredDist(I).DistCons, nullptr) << Registered[I - 1];
  }
  // The function and command registries are sorted, the alias list empty.
  EXPECT_EQ(VFnFStr::FnDB.Stored(1).Name, "CDF");
  EXPECT_EQ(VCmdFStr::CmdDB.Stored(1).Name, "AliasAdd");
  EXPECT_EQ(VFnFStr::ResultTable.size(), 2001u);
}

// The limits are 50 characters for the name, 100 for the parameter text and 10 for the type codes;
// one more character in any of them is refused.
TEST_F(Registry, RefusesTextsTooLongForTheirFieldsAndPadsTheCodes) {
  DFCBase R;
  const std::string Name50(50, 'n'), Parms100(100, 'p'), Codes10(10, 'R');
  ASSERT_NE(R.AddOne(Name50, 1, Parms100, Codes10), nullptr);

  const struct {
    std::string Name, Parms, Codes;
  } TooLong[] = {{Name50 + "x", "p", "R"}, {"a", Parms100 + "x", "R"}, {"b", "p", Codes10 + "R"}};
  for (const auto& C : TooLong) {
    Out.ClearOutput();
    // Reset before each case so that each refusal is shown to set ProgrammerError itself.
    VDisplay::UCDResult = VDisplay::OK;
    EXPECT_EQ(R.AddOne(C.Name, 1, C.Parms, C.Codes), nullptr);
    EXPECT_EQ(VDisplay::UCDResult, VDisplay::ProgrammerError);
    EXPECT_EQ(Out.Output(), "   Warning:  name or parameter name or type list too long: " + C.Name +
                                " " + C.Parms + " " + C.Codes + "\n");
  }
  // Refused entries are not stored; only the first entry remains.
  EXPECT_EQ(R.NStored(), 1);

  const VInfStru::InfoRecord* Entry = R.AddOne("Normal", 2, "Mu,Sigma", "RR");
  ASSERT_NE(Entry, nullptr);
  // Index 0 is skipped because the codes are read from 1. The given "RR" is padded with 'U' to the
  // full 10 codes.
  EXPECT_EQ(std::string(Entry->ParmTypes.begin() + 1, Entry->ParmTypes.end()), "RRUUUUUUUU");
}

// Fills the registry to MaxStored. The next entry is refused with ProgrammerError and cannot be
// found afterwards.
TEST_F(Registry, RefusesEntriesBeyondItsCapacity) {
  DFCBase R;
  for (int I = 1; I <= VInfStru::MaxStored; ++I) {
    ASSERT_NE(R.AddOne("Name" + std::to_string(I), 0, "", ""), nullptr);
  }
  EXPECT_EQ(R.AddOne("OneTooMany", 0, "", ""), nullptr);
  EXPECT_EQ(VDisplay::UCDResult, VDisplay::ProgrammerError);
  EXPECT_EQ(R.NStored(), VInfStru::MaxStored);
  EXPECT_EQ(R.FindMatch("OneTooMany", false), -1);
}

// The fixed seed makes the names reproducible. Sizes sit around powers of two and include 78, the
// family count.
TEST_F(Registry, ShellSortOrdersAnyNumberOfEntries) {
  std::mt19937 Gen(12345);
  for (const int N : {2, 3, 4, 5, 8, 9, 17, 32, 33, 78, 200}) {
    std::vector<std::string> Names;
    for (int I = 0; I < N; ++I) {
      std::string Name;
      const int Length = 1 + static_cast<int>(Gen() % 6);
      for (int K = 0; K < Length; ++K) Name += "aBcDeF"[Gen() % 6];
      // The index suffix makes every name distinct, so only one sorted order is correct and
      // std::sort's plain byte order is the reference.
      Name += std::to_string(I);  // distinct
      Names.push_back(Name);
    }
    DFCBase R;
    for (const auto& Name : Names) R.AddOne(Name, 0, "", "");
    // true sorts with case counted, which is why the byte comparison of std::sort gives the
    // expected order.
    R.Sort(true);
    std::vector<std::string> Expected = Names;
    std::sort(Expected.begin(), Expected.end());
    EXPECT_EQ(NamesOf(R), Expected) << N << " entries, case-sensitive";
  }
}

// Initialize loads the 32 functions in table order, with PDF first and mAFCProbitLnLikelihood
// last.
TEST_F(Registry, FunctionRegistrySortsWithoutCaseAndFindsUniqueBeginnings) {
  VFnFStr::FnDB.Initialize();
  ASSERT_EQ(VFnFStr::FnDB.NStored(), 32);
  EXPECT_EQ(VFnFStr::FnDB.Stored(1).Name, "PDF");
  EXPECT_EQ(VFnFStr::FnDB.Stored(32).Name, "mAFCProbitLnLikelihood");

  // false sorts without regard to case. mAFC... falls between LnLikelihood and Maximum ('F' comes
  // before 'X' once uppercased), and IntegralX-mutoNxPDF precedes IntegralXtoNxPDF because '-'
  // (45) is below 'T' (84).
  VFnFStr::FnDB.Sort(false);
  // Expected order from Python's sorted(names, key=str.upper).
  const std::vector<std::string> Expected = {"CDF",
                                             "CDFIntegral",
                                             "CenMoment",
                                             "ConditionalCenMoment",
                                             "ConditionalRawMoment",
                                             "CV",
                                             "GofFChiSq",
                                             "Hazard",
                                             "IntegralX-mutoNxPDF",
                                             "IntegralXtoNxPDF",
                                             "InverseCDF",
                                             "Kurtosis",
                                             "LnLikelihood",
                                             "mAFCProbitLnLikelihood",
                                             "Maximum",
                                             "Mean",
                                             "Median",
                                             "MGF",
                                             "Minimum",
                                             "MMMSD",
                                             "PctileSkew",
                                             "PDF",
                                             "PDFBin",
                                             "Random",
                                             "RawMoment",
                                             "RawSkewness",
                                             "RndLnLikelihood",
                                             "SD",
                                             "SIQR",
                                             "Skewness",
                                             "Variance",
                                             "YNProbitLnLikelihood"};
  EXPECT_EQ(NamesOf(VFnFStr::FnDB), Expected);

  // Exchanges moved whole entries: every name still carries its own fields.
  struct Lookup {
    std::string Typed;
    VGenRV::FunctionType Type;  // FirstFunction: not found
    std::int16_t NParms;
  };
  // "Skew" fits only Skewness, whose function type is RelSkewnessFn. "Raw" and "Cond" each fit two
  // names. "CDF" is exact even though CDFIntegral starts with it.
  const std::vector<Lookup> Cases = {
      {"Skew", VGenRV::RelSkewnessFn, 0},
      {"Raw", VGenRV::FirstFunction, 0},
      {"Cond", VGenRV::FirstFunction, 0},
      {"CDF", VGenRV::CDFFn, 1},
      {"cdfi", VGenRV::CDFIntegralFn, 3},
      {"mean", VGenRV::MeanFn, 0},
      {"GofF", VGenRV::GofFChiSqFn, -1},
      {"Random", VGenRV::RandomFn, 0},
      {"IntegralX-mutoNxPDF", VGenRV::IntegralX_MutoNxPDFFn, 4},
      // A command name cut to 20 characters by the parser still finds it.
      {"mAFCProbitLnLikeliho", VGenRV::MAFCProbitLnLikelihoodFn, -1},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Typed);
    const std::int16_t Index = VFnFStr::FnDB.FindMatch(C.Typed, false);
    if (C.Type == VGenRV::FirstFunction) {
      EXPECT_EQ(Index, -1);
      continue;
    }
    ASSERT_GE(Index, 1);
    EXPECT_EQ(VFnFStr::FnDB.StoredFn(Index).FnType, C.Type);
    EXPECT_EQ(VFnFStr::FnDB.StoredFn(Index).NParms, C.NParms);
  }
  // Looked up by whole name; the first parameter code and the parameter name must have moved with
  // the entry during sorting.
  const auto& Rnd = VFnFStr::FnDB.Stored(VFnFStr::FnDB.FindMatch("RndLnLikelihood", true));
  EXPECT_EQ(Rnd.ParmTypes[1], 'I');
  EXPECT_EQ(Rnd.ParmName, "NObservations");
}

TEST_F(Registry, CommandRegistryHoldsTheCommandTable) {
  VCmdFStr::CmdDB.Initialize();
  ASSERT_EQ(VCmdFStr::CmdDB.NStored(), 47);
  for (std::int16_t I = 1; I <= 47; ++I) EXPECT_EQ(VCmdFStr::CmdDB.StoredCmd(I).CmdType, I - 1);
  EXPECT_EQ(VCmdFStr::CmdDB.Stored(4).Name, "AliasAdd");
  EXPECT_EQ(VCmdFStr::CmdDB.Stored(47).Name, "DecPlaces");
  VCmdFStr::CmdDB.Sort(false);
  EXPECT_EQ(VCmdFStr::CmdDB.Stored(1).Name, "AliasAdd");
  EXPECT_EQ(VCmdFStr::CmdDB.Stored(47).Name, "ZExtreme");

  // Whole-name lookup, returning the command record so tests can read its type and parameter
  // fields.
  const auto Command = [](const std::string& Name) -> const VCmdFStr::CmdInfoRecord& {
    return VCmdFStr::CmdDB.StoredCmd(VCmdFStr::CmdDB.FindMatch(Name, true));
  };
  EXPECT_EQ(Command("GraphicsPlotDensity").ParmTypes[1], 'I');
  EXPECT_EQ(Command("DecPlaces").ParmTypes[1], 'I');
  EXPECT_EQ(Command("Help").ParmTypes[1], 'U');
  EXPECT_EQ(Command("Repeat").NParms, 4);
  EXPECT_EQ(Command("Repeat").CmdType, 7);
  EXPECT_EQ(Command("Plot").CmdType, 1);
  // "Est" begins several command names and fails, while "EstFromMu" is unique.
  EXPECT_EQ(VCmdFStr::CmdDB.FindMatch("Est", false), -1);
  EXPECT_EQ(VCmdFStr::CmdDB.StoredCmd(VCmdFStr::CmdDB.FindMatch("EstFromMu", false)).CmdType, 9);

  // Usage lines: the parameter texts are wrapped in "(" and ")".
  Out.ClearOutput();
  // The first argument is printed after the three-space indent. A command without a parameter
  // text, such as Stop, prints its name alone.
  VCmdFStr::CmdDB.InfoOne("", VCmdFStr::CmdDB.FindMatch("OutFile", true));
  VCmdFStr::CmdDB.InfoOne("> ", VCmdFStr::CmdDB.FindMatch("Stop", true));
  EXPECT_EQ(Out.Output(),
            "   OutFile(FileName) to open.   (To close, just type OutFile)\n"
            "   > Stop\n");

  Out.ClearOutput();
  // Takes the command's enumerator, prints the message, and then prints that command's usage line
  // as the correct syntax.
  VCmdFStr::CmdDB.ParseError(VCmdFStr::AliasAddCmd, "Parentheses do not match.");
  EXPECT_EQ(Out.Output(),
            "   Error parsing user input:\n"
            "      Parentheses do not match.\n"
            "      Correct syntax is: AliasAdd(ShortForm,Longform)  (Use ~ for space in "
            "LongForm)\n");
}

// The base class's ParseError takes a 1-based entry index. InfoList prints the entries from the
// first index through the second, inclusive.
TEST_F(Registry, ParseErrorOfTheBaseShowsTheEntryAtTheIndex) {
  DistBase Families;
  Families.AddOneD("Normal", 2, "Mu,Sigma", "RR", nullptr, nullptr);
  Families.AddOneD("Cosine", 0, "", "", nullptr, nullptr);
  Out.ClearOutput();
  Families.ParseError(1, "Illegal number of arguments.");
  Families.InfoList("", 1, 2);
  EXPECT_EQ(Out.Output(),
            "   Error parsing user input:\n"
            "      Illegal number of arguments.\n"
            "      Correct syntax is: Normal(Mu,Sigma)\n"
            "   Normal(Mu,Sigma)\n"
            "   Cosine\n");
}

// Returns how many entries match and prints each one. Matching ignores case ("alias" finds
// AliasAdd), and no match prints nothing.
TEST_F(Registry, ListsMatchingEntries) {
  VCmdFStr::CmdDB.Initialize();
  Out.ClearOutput();
  EXPECT_EQ(VCmdFStr::CmdDB.InfoListMatchingWithoutPause("zz", ""), 0);
  EXPECT_EQ(Out.Output(), "");
  EXPECT_EQ(VCmdFStr::CmdDB.InfoListMatchingWithoutPause("alias", "- "), 3);
  EXPECT_EQ(Out.Output(),
            "   - AliasAdd(ShortForm,Longform)  (Use ~ for space in LongForm)\n"
            "   - AliasFromFile(FileName)   (To clear aliases, just type AliasFromFile)\n"
            "   - AliasToFile(FileName)   (No action if no file name)\n");
  EXPECT_EQ(VCmdFStr::CmdDB.InfoListMatchingWithoutPause("est", ""), 9);
}

// Counts occurrences of Start anywhere in S, not only at line starts. Stepping by one allows
// overlapping hits.
std::size_t CountLines(const std::string& S, const std::string& Start) {
  std::size_t Count = 0;
  for (std::size_t At = S.find(Start); At != std::string::npos; At = S.find(Start, At + 1)) {
    ++Count;
  }
  return Count;
}

// Uses 47 entries, enough for more than two pages of 22.
TEST_F(Registry, ListsAPageAtATimeUnlessInputIsBatchOrRedirected) {
  DFCBase R;
  for (int I = 1; I <= 47; ++I) R.AddOne("Entry" + std::to_string(I), 0, "", "");
  const std::string Prompt = "   Type c<return> to continue or e<return> to end list: ";
  {
    // Answers are available but never read.
    Console::Capture Batch("e\ne\n");
    // Either flag alone lists all 47 without a prompt, so both calls together print 94 entries.
    R.InfoListWithPause("", true, false);
    R.InfoListWithPause("", false, true);
    EXPECT_EQ(CountLines(Batch.Output(), "   Entry"), 94u);
    EXPECT_EQ(CountLines(Batch.Output(), Prompt), 0u);
  }
  // Outside a terminal the window has 24 rows, so a page has 22 entries.
  {
    // Shows page 1 (22 entries), then "c" gives page 2 (up to Entry44), and "e" ends the list
    // after the second prompt.
    Console::Capture Paged("c\ne\n");
    R.InfoListWithPause("", false, false);
    EXPECT_EQ(CountLines(Paged.Output(), "   Entry"), 44u);
    EXPECT_EQ(CountLines(Paged.Output(), Prompt), 2u);
    EXPECT_NE(Paged.Output().find("Entry44\n"), std::string::npos);
  }
  {
    // An answer other than "e" continues the list, so all 47 entries print after two prompts.
    Console::Capture ToTheEnd("c\nx\n");
    R.InfoListWithPause("", false, false);
    EXPECT_EQ(CountLines(ToTheEnd.Output(), "   Entry"), 47u);
    EXPECT_EQ(CountLines(ToTheEnd.Output(), Prompt), 2u);  // none after the last page
  }
  {
    // With no input at all, the list stops after the first page.
    Console::Capture NoAnswer("");
    R.InfoListWithPause("", false, false);
    EXPECT_EQ(CountLines(NoAnswer.Output(), "   Entry"), 22u);
  }
}

}  // namespace
