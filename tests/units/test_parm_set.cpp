/*
 * Checks how a ParameterSet lays a distribution's parameters into the numbered slots a search
 * moves through, and reads them back. Init reads one code per parameter. Each ParmVaries call then
 * steps ParmPtr to the next parameter and says whether that parameter takes a slot. Each ToList or
 * ListTo call uses the slot at RealPtr and steps it on. ReInit puts both pointers back at the
 * start, so each walk begins with it; right after Init they are already there.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "units/console.h"
#include "units/display.h"
#include "units/parm_set.h"
#include "units/program_exit.h"

namespace {

using VFloats::Real;
using vsimplex::ParameterSet;

// A three-parameter "distribution" walking its parameters the way the
// distributions do: a location (any real), a scale (above 0) and a
// probability (between 0 and 1).
struct ThreeParms {
  Real Location = 1.5L, Scale = 4.0L, Prob = 0.5L;
  // The three ParmVaries checks must come in the same order as in ListToParms, since both walks
  // hand out slots in call order; a fixed parameter takes no slot, so the later ones shift down.
  void ParmsToList(ParameterSet& PS) const {
    if (PS.ParmVaries()) PS.RealToList(Location);
    if (PS.ParmVaries()) PS.GTToList(Scale, 0);
    if (PS.ParmVaries()) PS.BoundedToList(Prob, 0, 1);
  }
  void ListToParms(ParameterSet& PS) {
    if (PS.ParmVaries()) Location = PS.ListToReal();
    // With lower bound 0 the read squares the slot, so a slot of -2 gives 4 and -7 gives 49, never
    // a negative scale.
    if (PS.ParmVaries()) Scale = PS.ListToGT(0);
    if (PS.ParmVaries()) Prob = PS.ListToBounded(0, 1);
  }
};

TEST(ParameterSet, CodesDecideWhichParametersTakeSlots) {
  const struct {
    std::string Codes;
    int NVary;
    Real Slots[4];  // transformed values expected in slots 1..NVary
  } Cases[] = {
      // sqrt(4) = 2; the logistic of 0.5 on (0, 1) is 0.
      {"RRR", 3, {0, 1.5L, 2, 0}},
      {"RF", 1, {0, 1.5L}},
      {"fRR", 2, {0, 2, 0}},
      {"FrF", 1, {0, 2}},
      {"R", 1, {0, 1.5L}},  // missing positions count as fixed
      {"", 0, {0}},
  };
  // Upper-case F and lower-case f both fix a parameter, while lower-case r still varies, which is
  // why "FrF" puts only the scale, as 2, in slot 1. After every walk RealPtr sits one past the
  // last slot used and ParmPtr one past the third parameter.
  for (const auto& C : Cases) {
    ParameterSet PS;
    PS.Init(C.Codes);
    EXPECT_EQ(PS.NParmsVary(), C.NVary) << C.Codes;
    ThreeParms D;
    PS.ReInit();
    D.ParmsToList(PS);
    EXPECT_EQ(PS.RealPtr, C.NVary + 1) << C.Codes;
    EXPECT_EQ(PS.ParmPtr, 4) << C.Codes;
    for (int i = 1; i <= C.NVary; ++i) EXPECT_EQ(PS.RealList[i], C.Slots[i]) << C.Codes << i;
  }
}

TEST(ParameterSet, NFreeParmsCountsEveryCodeButF) {
  EXPECT_EQ(vsimplex::NFreeParms("RRUUU"), 5);
  EXPECT_EQ(vsimplex::NFreeParms("FfRI"), 2);
  EXPECT_EQ(vsimplex::NFreeParms(""), 0);
  EXPECT_EQ(vsimplex::NFreeParms("ff"), 0);
}

TEST(ParameterSet, InitMarksIntegerCodesAndCutsLongCodes) {
  ParameterSet PS;
  PS.Init("RIFi");
  EXPECT_FALSE(PS.RoundedParm[1]);
  EXPECT_TRUE(PS.RoundedParm[2]);
  EXPECT_TRUE(PS.RoundedParm[3]);
  // Codes past the 255th are dropped, so the set holds and varies 255 parameters.
  PS.Init(std::string(300, 'R'));
  EXPECT_EQ(PS.ParmList.size(), 255U);
  EXPECT_EQ(PS.NParmsVary(), 255);
}

TEST(ParameterSet, TransformsOfTheDocumentedExamples) {
  ParameterSet PS;
  PS.Init("RR");
  PS.GTToList(4, 0);
  PS.BoundedToList(0.5L, 0, 1);
  EXPECT_EQ(PS.RealList[1], 2);
  EXPECT_EQ(PS.RealList[2], 0);
  // Untransformed keeps each value as it was passed in, beside its transformed slot.
  EXPECT_EQ(PS.Untransformed[1], 4);
  EXPECT_EQ(PS.Untransformed[2], 0.5L);

  PS.ReInit();
  PS.RealList[1] = -2;
  // The slot 2 ln 3 reads back through half its value, so a bounded slot holds twice the logit of
  // its value.
  PS.RealList[2] = 2 * std::log(3.0L);
  EXPECT_EQ(PS.ListToGT(0), 4);
  // 1 / (1 + exp(-ln 3)) = 3/4.
  EXPECT_NEAR(static_cast<double>(PS.ListToBounded(0, 1)), 0.75, 1e-15);
  EXPECT_NEAR(static_cast<double>(PS.Untransformed[2]), 0.75, 1e-15);

  // A bounded value outside its interval is clamped to the bound, and a
  // value below the lower bound of a square root is taken as the bound.
  PS.ReInit();
  PS.BoundedToList(1.5L, 0, 1);
  PS.GTToList(-3, 0);
  EXPECT_EQ(PS.RealList[1], 1);
  EXPECT_EQ(PS.RealList[2], 0);
  // Untransformed keeps the -3 that was passed, even though the slot holds the root of the bound.
  EXPECT_EQ(PS.Untransformed[2], -3);
}

TEST(ParameterSet, WalkOutAndBackRestoresTheParameters) {
  ParameterSet PS;
  PS.Init("RRR");
  ThreeParms D{-0.25L, 2.5L, 0.8L};
  PS.ReInit();
  D.ParmsToList(PS);
  // Back starts from other values, so the checks pass only if the reads fill all three fields.
  ThreeParms Back{0, 1, 0.5L};
  PS.ReInit();
  Back.ListToParms(PS);
  EXPECT_NEAR(static_cast<double>(Back.Location), -0.25, 1e-15);
  EXPECT_NEAR(static_cast<double>(Back.Scale), 2.5, 1e-15);
  EXPECT_NEAR(static_cast<double>(Back.Prob), 0.8, 1e-15);

  // Any point of the search maps to legal values.
  PS.RealList[2] = -7;
  PS.RealList[3] = -40;
  PS.ReInit();
  Back.ListToParms(PS);
  EXPECT_EQ(Back.Scale, 49);
  EXPECT_GT(Back.Prob, 0);
  EXPECT_LT(Back.Prob, 1);
}

TEST(ParameterSet, WithoutTransformEveryConversionIsTheIdentity) {
  ParameterSet PS;
  PS.Init("RRR");
  // Transform is a public switch; with it off, writes and reads copy values unchanged, so a scale
  // can go negative.
  PS.Transform = false;
  ThreeParms D{-0.25L, 2.5L, 0.8L};
  PS.ReInit();
  D.ParmsToList(PS);
  EXPECT_EQ(PS.RealList[1], -0.25L);
  EXPECT_EQ(PS.RealList[2], 2.5L);
  EXPECT_EQ(PS.RealList[3], 0.8L);
  PS.RealList[2] = -1;
  PS.ReInit();
  D.ListToParms(PS);
  EXPECT_EQ(D.Scale, -1);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(PS.Untransformed[i], PS.RealList[i]);
  // Init switches the transforms back on.
  PS.Init("RRR");
  EXPECT_TRUE(PS.Transform);
}

TEST(ParameterSet, LogisticOverflowReportsAndReturnsTheBound) {
  VDisplay::InitVDisplay();
  ParameterSet PS;
  PS.Init("RR");
  PS.RealList[1] = 30000;
  PS.RealList[2] = -30000;
  Console::Capture Cap;
  // UCDResult is reset first so that the check below shows ListToBounded set it.
  VDisplay::UCDResult = VDisplay::OK;
  // A slot of 30000 overflows the logistic, so the read returns the upper bound 5; the next read
  // takes slot 2, whose -30000 returns the lower bound 2.
  EXPECT_EQ(PS.ListToBounded(2, 5), 5);
  EXPECT_EQ(VDisplay::UCDResult, VDisplay::PrecisionProblem);
  EXPECT_EQ(PS.ListToBounded(2, 5), 2);
  EXPECT_NE(Cap.Output().find("Overflow in Logit."), std::string::npos);
}

TEST(ParameterSet, WalkPastTheLastSlotStops) {
  ParameterSet PS;
  PS.Init("R");
  // RealToList fills a slot without asking ParmVaries, so one code is enough to use all
  // MaxListSlots slots.
  for (int i = 1; i <= vsimplex::MaxListSlots; ++i) PS.RealToList(i);
  Console::Capture Cap;
  // One more write goes past the last slot; it prints that slot's number and ends through
  // ProgramExit, which the test catches as an exception.
  EXPECT_THROW(PS.RealToList(1), ogivex::ProgramExit);
  EXPECT_NE(Cap.Output().find("slot 501"), std::string::npos);
}

TEST(ParameterSet, DisplayValuesListsEveryCode) {
  // The process id keeps this temporary name apart from other runs.
  const std::string Path =
      (std::filesystem::temp_directory_path() / ("parmset_" + std::to_string(::getpid()) + ".txt"))
          .string();
  ParameterSet PS;
  PS.Init("RR");
  PS.GTToList(4, 0);
  PS.RealToList(-1.5L);
  {
    // The writer lives in its own block, so the file is closed and the object gone before the file
    // is read back.
    UserIO::OutTextFile Out;
    Out.Rewrite(Path);
    PS.DisplayValues(Out);
    Out.Close();
  }
  std::ifstream In(Path);
  std::stringstream Text;
  Text << In.rdbuf();
  // Each slot gives one line: the untransformed value, a tab, then the slot value after the arrow.
  EXPECT_EQ(Text.str(), "Parm 1 = 4\t->2\nParm 2 = -1.5\t->-1.5\n");
  std::filesystem::remove(Path);
}

}  // namespace
