// The general-purpose array families and the four small containers.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

#include "stop_capture.h"
#include "units/um_alloc.h"

using namespace UMAlloc;
using stoptest::Stopped;

TEST(UMAlloc, FamiliesAllocateNPlusOneWithinTheirLimits) {
  RealArPtr R;
  CharArPtr C;
  Str10ArPtr S;
  ExtendedArPtr E;
  EXPECT_TRUE(RealArAlloc(R, 322000));
  // A request for N elements yields N+1, so 322000 gives a size of 322001, and Dealloc empties the
  // vector again.
  EXPECT_EQ(R.size(), 322001u);
  RealArDealloc(R, 322000);
  EXPECT_TRUE(R.empty());
  EXPECT_TRUE(CharArAlloc(C, 0) && Str10ArAlloc(S, 4) && ExtendedArAlloc(E, 2));
  // A count of 0 still yields one element; with 4 giving 5 and 2 giving 3, the sizes sum to 9.
  EXPECT_EQ(C.size() + S.size() + E.size(), 1u + 5u + 3u);

  struct Case {
    std::function<void()> Run;
    std::string Output;
  };
  // Each case must stop with code 1. 322001 is one over the RealAr limit, 400000 exceeds the
  // CharAr limit, and a negative count stops with a different message prefix than the size checks.
  const Case Cases[] = {
      {[&] { RealArAlloc(R, 322001); },
       "Requested 322001 but limit is 322000\nHALTING! -- Structure too big\nRealArAlloc\n"},
      {[&] { CharArAlloc(C, 400000); }, "HALTING! -- Structure too big\nCharArAlloc\n"},
      {[] {
         IntArPtr I;
         IntArAlloc(I, 1000000001);
       },
       "Requested 1000000001 integers but max available is 1000000000\n"
       "HALTING! -- Structure too big\nIntArAlloc\n"},
      {[&] { RealArAlloc(R, -1); },
       "Halting with error-code 1, because:\nRealArAlloc asked for a negative number of "
       "elements.\n"},
  };
  for (const Case& K : Cases) {
    // Stopped runs the callable and returns its exit code together with the captured screen text.
    auto [Code, Out] = Stopped(K.Run);
    EXPECT_EQ(Code, 1);
    EXPECT_EQ(Out, K.Output);
  }
  // IntAr goes beyond the common limit.
  IntArPtr I;
  // 400000 is over the CharAr limit yet within IntAr's limit of 1000000000 from the message above.
  EXPECT_TRUE(IntArAlloc(I, 400000));
  EXPECT_EQ(I.size(), 400001u);
}

TEST(UMAlloc, OneDimensionalTables) {
  ODAIntObj Ints;
  // Elements 1 to 3 are filled below. Zero resets them all, so Max drops from 9 to 0.
  ASSERT_TRUE(Ints.Construct(3));
  Ints.X[1] = -4;
  Ints.X[2] = 9;
  Ints.X[3] = 2;
  EXPECT_EQ(Ints.Max(), 9);
  Ints.Zero();
  EXPECT_EQ(Ints.Max(), 0);

  ODARealObj Reals;
  ASSERT_TRUE(Reals.Construct(2));
  Reals.X[1] = -2.5;
  Reals.X[2] = -1.5;
  // With all values negative the result is -1.5, so Max does not start from zero.
  EXPECT_EQ(Reals.Max(), -1.5);

  // Negative lengths stop in Construct. A zero length is accepted, but calling Max on it stops.
  const std::pair<std::function<void()>, std::string> Stops[] = {
      {[] { ODAIntObj().Construct(-1); },
       "Sought to create ODAIntObj with fewer than zero elements."},
      {[] { ODARealObj().Construct(-1); },
       "Sought to create ODARealObj with fewer than zero elements."},
      {[] {
         ODAIntObj Empty;
         Empty.Construct(0);
         Empty.Max();
       },
       "Sought max of 0-length ODAIntObj."},
      {[] {
         ODARealObj Empty;
         Empty.Construct(0);
         Empty.Max();
       },
       "Sought max of 0-length ODARealObj."},
  };
  for (const auto& [Run, Message] : Stops) {
    auto [Code, Out] = Stopped(Run);
    EXPECT_EQ(Code, 1);
    EXPECT_EQ(Out, "Halting with error-code 1, because:\n" + Message + "\n");
  }
}

TEST(UMAlloc, RectangularTableRoundTripsThroughAColumnFile) {
  TDARealEqObj T;
  ASSERT_TRUE(T.Construct(2, 3));
  // Index 0 of each row is written as 0 but never appears in the file; only elements 1 to 3 are
  // output.
  T.X[1] = {0, 1.5, -2, 1e-20};
  T.X[2] = {0, 3, 0.125, 12345.678};
  std::ostringstream Out;
  T.WriteToRpt(Out);
  // Each value has a 14-digit mantissa and a signed four-digit exponent; values are
  // blank-separated, one row per line.
  EXPECT_EQ(Out.str(),
            "1.50000000000000E+0000 -2.00000000000000E+0000 1.00000000000000E-0020\n"
            "3.00000000000000E+0000 1.25000000000000E-0001 1.23456780000000E+0004\n");

  // Block lines and empty lines are skipped on reading.
  TDARealEqObj Back;
  Back.Construct(2, 3);
  // A "* S 1" line is put in front and an empty line after the first row, and both must be skipped
  // for the values to match.
  std::istringstream In("* S 1\n" + Out.str().insert(Out.str().find('\n') + 1, "\n"));
  Back.ReadFromRpt(In);
  EXPECT_EQ(Back.X[1], T.X[1]);
  EXPECT_EQ(Back.X[2], T.X[2]);

  std::ostringstream Rows;
  T.WriteRowsToRpt(Rows, 2, 9);
  // Only row 2 is written, although the end index 9 lies beyond the 2 rows.
  EXPECT_EQ(Rows.str(), "3.00000000000000E+0000 1.25000000000000E-0001 1.23456780000000E+0004\n");

  std::istringstream Column("7\n8\n");
  // One value per line fills column 2 of rows 1 and 2 in turn.
  Back.ReadOneCol(Column, 2);
  EXPECT_EQ(Back.X[1][2], 7);
  EXPECT_EQ(Back.X[2][2], 8);
  Back.Zero();
  EXPECT_EQ(Back.X[2][3], 0);

  // The bad inputs are: too few rows, a short first row, and a non-numeric value. Each must stop
  // with the standard halting prefix.
  const char* Bad[] = {"1 2 3\n", "1 2\n4 5 6\n", "1 2 3\n4 five 6\n"};
  for (const char* Text : Bad) {
    std::istringstream BadIn(Text);
    auto [Code, Msg] = Stopped([&] { Back.ReadFromRpt(BadIn); });
    EXPECT_EQ(Code, 1) << Text;
    // rfind with start 0 returns 0 only when the message begins with the prefix.
    EXPECT_EQ(Msg.rfind("Halting with error-code 1, because:\n", 0), 0u) << Msg;
  }
}

TEST(UMAlloc, MarkableStringList) {
  MarkableStringList L;
  // Capacity is 4 strings, with marks in use; compare NoMarks below, which passes false.
  ASSERT_TRUE(L.Construct(4, true, false));
  L.AddString("pear");
  L.AddString("Apple");
  L.AddString(std::string(90, 'x'));  // cut to 80 characters
  EXPECT_EQ(L.NStrings, 3);
  EXPECT_EQ(L.IthString(3).size(), 80u);
  // An index past NStrings yields an empty string rather than a stop.
  EXPECT_EQ(L.IthString(4), "");
  EXPECT_EQ(L.CountSelected(), 0);

  L.SetIthMark(2, true);
  L.SetIthMark(3, true);
  EXPECT_EQ(L.CountSelected(), 2);
  EXPECT_EQ(L.NSelected, 2);
  // Only marked strings are counted: the first marked one is "Apple" at position 2, and there is
  // no third.
  EXPECT_EQ(L.IthMarkedString(1), "Apple");
  EXPECT_EQ(L.IthMarkedString(3), "");

  EXPECT_EQ(L.StringLocation("Apple"), 2);
  // Exact lookups match case, while the IC variant ignores it. The partial lookups ignore case
  // too: "PE" is found in "pear" at 1, "app" in "Apple", but "apples" is longer than any stored
  // string.
  EXPECT_FALSE(L.StringPresent("apple"));
  EXPECT_EQ(L.StringLocationIC("APPLE"), 2);
  EXPECT_EQ(L.PartialStringLocation("PE"), 1);
  EXPECT_TRUE(L.PartialStringPresent("app"));
  EXPECT_FALSE(L.PartialStringPresent("apples"));

  L.InsertInList(1, "fig");
  EXPECT_EQ(L.IthString(1), "fig");
  EXPECT_EQ(L.IthString(2), "pear");
  EXPECT_TRUE(L.IthMark(3));  // marks move with their strings
  // The list holds 4 strings, its capacity, so both AddString and InsertInList stop.
  auto [Full, FullOut] = Stopped([&] { L.AddString("plum"); });
  EXPECT_EQ(Full, 1);
  EXPECT_NE(FullOut.find("AddString tried to store too many strings in list."), std::string::npos);
  auto [Full2, FullOut2] = Stopped([&] { L.InsertInList(1, "plum"); });
  EXPECT_EQ(Full2, 1);
  EXPECT_NE(FullOut2.find("InsertInList tried to store too many strings in list."),
            std::string::npos);

  L.DeleteFromList(4);  // the long string
  EXPECT_EQ(L.NStrings, 3);
  auto [Gone, GoneOut] = Stopped([&] { L.DeleteFromList(4); });
  EXPECT_EQ(Gone, 1);
  EXPECT_NE(GoneOut.find("Tried to delete nonexistant string."), std::string::npos);

  L.Sort();  // fig, pear, Apple -> Apple, fig, pear (byte order)
  EXPECT_EQ(L.IthString(1), "Apple");
  // The mark of "Apple" travels with it to position 1.
  EXPECT_TRUE(L.IthMark(1));
  EXPECT_EQ(L.IthString(3), "pear");
  // The third string goes to position 1 and the others shift down one place, carrying their marks
  // along.
  L.MoveToTop(3);
  EXPECT_EQ(L.IthString(1), "pear");
  EXPECT_EQ(L.IthString(2), "Apple");
  EXPECT_TRUE(L.IthMark(2));
  L.AllUpperCase();
  EXPECT_EQ(L.IthString(3), "FIG");

  std::ostringstream All, Marked;
  L.WriteStringsToFile(All, false);
  // true restricts output to marked strings, and only "APPLE" is still marked.
  L.WriteStringsToFile(Marked, true);
  EXPECT_EQ(All.str(), "PEAR\nAPPLE\nFIG\n");
  EXPECT_EQ(Marked.str(), "APPLE\n");

  // Without marks every string counts as selected.
  MarkableStringList NoMarks;
  NoMarks.Construct(2, false, false);
  NoMarks.AddString("a");
  NoMarks.AddString("b");
  EXPECT_EQ(NoMarks.CountSelected(), 2);
  // Without marks the count runs over every string, so the second selected string is simply the
  // second one.
  EXPECT_EQ(NoMarks.IthMarkedString(2), "b");
}
