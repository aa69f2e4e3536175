/*
 * Unit tests pin the Mersenne Twister and the three-seed linear congruential generator to
 * hand-checked outputs, then exercise what both share through VRandom::RNG: seed files, the state
 * buffers 1..5, seed strings and the module's current-generator pointer. Most checks wrap a call
 * in Console::Capture and compare the exact text printed. Stopping paths are observed either by
 * catching ogivex::ProgramExit or through stoptest::Stopped, which returns the exit code and the
 * output. The fixture that replaces VRandom::CurrentRNG puts the previous pointer back in
 * TearDown, so later tests keep whatever generator was current before.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "stop_capture.h"
#include "units/console.h"
#include "units/display.h"
#include "units/program_exit.h"
#include "units/random.h"

namespace {

using VFloats::Real;
using VRandom::LinearCongruential;
using VRandom::MersenneTwister;

// A file name in the temporary folder, removed when the test ends.
class TempFile {
 public:
  // The process id in the name keeps parallel test runs apart, and the leftover file is removed at
  // once so a test expecting a missing file really starts without one.
  explicit TempFile(const std::string& Stem)
      : Path((std::filesystem::temp_directory_path() /
              (Stem + "_" + std::to_string(::getpid()) + ".seed"))
                 .string()) {
    std::filesystem::remove(Path);
  }
  // Runs even when an EXPECT fails; removing a file that no longer exists returns false rather
  // than throwing.
  ~TempFile() { std::filesystem::remove(Path); }
  // The temporary stream is flushed and closed at the end of this statement, so a ReadSeed right
  // after sees the whole text.
  void Write(const std::string& Text) const { std::ofstream(Path) << Text; }
  std::string Read() const {
    std::ifstream In(Path);
    std::stringstream S;
    S << In.rdbuf();
    return S.str();
  }
  const std::string Path;
};

// Calls go through the base class, so one helper serves both generators, and equal vectors mean
// two generators gave the same stream.
std::vector<std::int32_t> Draws(VRandom::RNG& G, int Count) {
  std::vector<std::int32_t> Out;
  for (int i = 0; i < Count; ++i) Out.push_back(G.IntegerRNG());
  return Out;
}

// Expected outputs of the 1998 reference code of MT19937 seeded by
// sgenrand(4357), from its published output table.
TEST(MersenneTwister, MatchesReferenceOutputsOfSeed4357) {
  MersenneTwister G;
  G.SGenRand_MT19937(4357);
  const std::vector<std::uint32_t> First = {2867219139U, 1585203162U, 3113124129U, 2953900839U,
                                            2463794868U};
  std::vector<std::uint32_t> Out;
  // 999 draws, so Out[995] to Out[998] are outputs 996 to 999 of the table.
  for (int i = 1; i <= 999; ++i) Out.push_back(static_cast<std::uint32_t>(G.IntegerRNG()));
  // Index i holds output i + 1 of the table, hence the printed number.
  for (std::size_t i = 0; i < First.size(); ++i) EXPECT_EQ(Out[i], First[i]) << "output " << i + 1;
  EXPECT_EQ(Out[995], 1924448690U);
  EXPECT_EQ(Out[996], 275933853U);
  EXPECT_EQ(Out[997], 3254129074U);
  EXPECT_EQ(Out[998], 1742363440U);
}

TEST(MersenneTwister, ConstructionStartsFromSeed4357) {
  MersenneTwister G;
  // A default-constructed generator gives the same first output as SGenRand_MT19937(4357) in the
  // test above.
  EXPECT_EQ(static_cast<std::uint32_t>(G.IntegerRNG()), 2867219139U);
  // Written as -2147483647 - 1 because the literal 2147483648 does not fit in an int.
  EXPECT_EQ(G.SmallestRandomInteger, -2147483647 - 1);
  EXPECT_EQ(G.LargestRandomInteger, 2147483647);
  // First output read as signed is -1427748157; (a / (2^31 - 1)) / 2 + 1/2
  // = 359867745 / 2147483647 by hand.
  MersenneTwister H;
  EXPECT_NEAR(static_cast<double>(H.RealRNG()), 359867745.0 / 2147483647.0, 1e-15);
}

// Words placed so that tempering yields a chosen output (the untempered
// values were found by inverting the tempering steps by hand).
TEST(MersenneTwister, RealRNGCoversClosedIntervalAndRejectsMostNegative) {
  struct Case {
    std::uint32_t Word0, Word1;
    Real Expected;
  };
  const Case Cases[] = {
      {2462955959U, 0U, 1.0L},  // output 2^31 - 1 gives exactly 1
      {2419222221U, 0U, 0.0L},  // output -(2^31 - 1) gives exactly 0
      {2148540932U, 0U, 0.5L},  // output -2^31 is rejected; next output 0 gives 1/2
  };
  for (const Case& C : Cases) {
    MersenneTwister G;
    G.MT[0] = C.Word0;
    G.MT[1] = C.Word1;
    // MTI = 0 makes the next draw temper MT[0] and the one after MT[1] without regenerating the
    // state, so each placed word is used as it stands.
    G.MTI = 0;
    // Exact equality: the endpoints 0 and 1 must be reached exactly, not only approximately.
    EXPECT_EQ(G.RealRNG(), C.Expected) << C.Word0;
  }
}

TEST(MersenneTwister, NonRandomStartUsesFixedSeed) {
  MersenneTwister A, B;
  // A clock start first shows that NonRandomStart overwrites whatever state was there before.
  A.RandomStart();
  A.NonRandomStart();
  // trunc(0.48337 * -2^31) = trunc(-1038029170.93) by hand.
  B.SGenRand_MT19937(-1038029170);
  EXPECT_EQ(A.MT, B.MT);
  // 624 means the words are freshly seeded, so the next draw regenerates all of them.
  EXPECT_EQ(A.MTI, 624);
}

TEST(LinearCongruential, FirstDrawFromConstructedSeeds) {
  LinearCongruential G;
  const Real u = G.RealRNG();
  // 171*3112 mod 30269, 172*4321 mod 30307, 170*2937 mod 30323 by hand.
  EXPECT_EQ(G.XSeed, 17579);
  EXPECT_EQ(G.YSeed, 15844);
  EXPECT_EQ(G.ZSeed, 14122);
  // frac(17579/30269 + 15844/30307 + 14122/30323), computed exactly.
  EXPECT_NEAR(static_cast<double>(u), 0.5692617990517003, 1e-15);

  // H is fresh, so this is its first draw, made from the same stepped seeds as G.
  LinearCongruential H;
  // (17579 + 15844 + 14122) mod 30269: every seed is at most MinMod.
  EXPECT_EQ(H.IntegerRNG(), 17276);
  EXPECT_EQ(H.SmallestRandomInteger, 0);

  // A seed above MinMod adds nothing: Y = 12158 steps to 30300 > 30269, so
  // the result is (17579 + 14122) mod 30269, not (... + 30300) mod 30269.
  LinearCongruential K;
  // Set before any draw, so the single step takes Y from 12158 to 30300.
  K.YSeed = 12158;
  EXPECT_EQ(K.IntegerRNG(), 1432);
  EXPECT_EQ(K.YSeed, 30300);
  // 30268 is one below the first modulus, the top of a result taken mod 30269.
  EXPECT_EQ(H.LargestRandomInteger, 30268);
}

TEST(LinearCongruential, CounterAddsExtraStepEvery30000Draws) {
  LinearCongruential G;
  for (int i = 0; i < 30000; ++i) G.RealRNG();
  // After the 30000 draws X has had one step more than Y and Z (exponent 30001 against 30000
  // below), and XCount has gone back to 0.
  EXPECT_EQ(G.XCount, 0);
  EXPECT_EQ(G.YCount, 1);
  // 171^30001 * 3112 mod 30269, 172^30000 * 4321 mod 30307 and
  // 170^30000 * 2937 mod 30323, by modular exponentiation.
  EXPECT_EQ(G.XSeed, 6052);
  EXPECT_EQ(G.YSeed, 10369);
  EXPECT_EQ(G.ZSeed, 15528);
}

TEST(LinearCongruential, StartsGiveSeedsInsideTheModuli) {
  for (int Round = 0; Round < 50; ++Round) {
    LinearCongruential G;
    // A draw before RandomStart moves the seeds, so the checks show RandomStart replaces them and
    // clears both counters.
    G.RealRNG();
    G.RandomStart();
    EXPECT_EQ(G.XCount, 0);
    EXPECT_EQ(G.YCount, 0);
    // Each seed must lie in 1 to modulus - 1: a multiplicative step keeps a zero seed at zero for
    // good.
    EXPECT_TRUE(G.XSeed >= 1 && G.XSeed < 30269);
    EXPECT_TRUE(G.YSeed >= 1 && G.YSeed < 30307);
    EXPECT_TRUE(G.ZSeed >= 1 && G.ZSeed < 30323);
  }
  LinearCongruential G;
  G.NonRandomStart();
  // trunc(modulus * n / 32768) for n = 11384, 587, 22988, by hand.
  EXPECT_EQ(G.XSeed, 10515);
  EXPECT_EQ(G.YSeed, 542);
  EXPECT_EQ(G.ZSeed, 21272);
}

// Both generators: a written seed file read back reproduces the draws, and
// the state counts as unchanged right after either.
template <class Generator>
void CheckSeedFileRoundTrip(const std::string& Stem) {
  TempFile File(Stem);
  Generator G;
  G.RandomStart();
  // 700 draws take the state well away from its start, so the file must carry the position as well
  // as the words.
  Draws(G, 700);
  Console::Capture Cap;
  G.WriteSeed(File.Path);
  EXPECT_EQ(Cap.Output(), "Wrote seeds to file " + File.Path + "\n");
  // A successful write counts as saved, and the next draws mark the state changed again.
  EXPECT_FALSE(G.SeedStateChanged());
  const auto Expected = Draws(G, 1000);
  EXPECT_TRUE(G.SeedStateChanged());

  // Other starts from the construction seed, so only the file can give it G's state.
  Generator Other;
  Cap.ClearOutput();
  Other.ReadSeed(File.Path);
  EXPECT_EQ(Cap.Output(), "Read seeds from file " + File.Path + "\n");
  EXPECT_FALSE(Other.SeedStateChanged());
  EXPECT_EQ(Draws(Other, 1000), Expected);
  EXPECT_TRUE(Other.SeedStateChanged());
}

TEST(SeedFiles, RoundTripReproducesDraws) {
  CheckSeedFileRoundTrip<MersenneTwister>("mt_roundtrip");
  CheckSeedFileRoundTrip<LinearCongruential>("lc_roundtrip");
}

TEST(SeedFiles, LayoutOfBothGenerators) {
  TempFile File("layout");
  Console::Capture Cap;
  LinearCongruential L;
  L.WriteSeed(File.Path);
  // Each of X and Y is written with its counter; Z is written alone, giving three lines.
  EXPECT_EQ(File.Read(), "3112 0\n4321 0\n2937\n");

  MersenneTwister M;
  M.SGenRand_MT19937(4357);
  M.WriteSeed(File.Path);
  std::istringstream In(File.Read());
  std::vector<std::string> Lines;
  for (std::string Line; std::getline(In, Line);) Lines.push_back(Line);
  // One line for the position index and one for each of the 624 words.
  ASSERT_EQ(Lines.size(), 625U);
  EXPECT_EQ(Lines[0], "624");
  // First word of sgenrand(4357): the high halves of 4357 and of
  // 69069 * 4357 + 1 = 300933634, i.e. 0x00000000 | 0x11EF = 4591.
  EXPECT_EQ(Lines[1], "4591");
  // Each line is a plain decimal number, with no padding and no leading zero except a lone 0.
  for (const std::string& Line : Lines)
    EXPECT_TRUE(Line == "0" || (!Line.empty() && Line[0] != ' ' && Line[0] != '0')) << Line;
}

TEST(SeedFiles, MissingFileKeepsStateAndWarns) {
  TempFile File("missing");
  MersenneTwister G;
  // One draw moves the state, so the comparison below is against a state that is not the
  // construction state.
  G.IntegerRNG();
  const auto Before = G.MT;
  const auto BeforeMTI = G.MTI;
  Console::Capture Cap;
  // The file is absent because TempFile removed it when it was made.
  G.ReadSeed(File.Path);
  EXPECT_EQ(Cap.Output(), "Warning: Seed file " + File.Path +
                              " not found.\nContinuing on with previous seeds, probably default "
                              "ones.\n");
  EXPECT_EQ(G.MT, Before);
  EXPECT_EQ(G.MTI, BeforeMTI);
  EXPECT_FALSE(G.SeedStateChanged());
}

// Each word is followed by a newline, matching the one-number-per-line layout of a seed file.
std::string Lines(const std::vector<std::string>& Words) {
  std::string S;
  for (const auto& W : Words) S += W + "\n";
  return S;
}

// Builds the seed-file text of the construction state in memory, through the same writer that
// WriteSeed uses, without touching the disk.
std::string ValidMTFile() {
  MersenneTwister G;
  std::ostringstream Out;
  G.WriteSeedStuff(Out);
  return Out.str();
}

TEST(SeedFiles, MalformedFileKeepsStateAndWarnsWithName) {
  const std::string Good = ValidMTFile();
  const std::string Truncated = Good.substr(0, Good.size() / 2);
  std::string BadWord = Good;
  // Replaces the first character of the second line, the first state word, with a letter.
  BadWord.replace(BadWord.find('\n') + 1, 1, "x");
  struct Case {
    const char* Name;
    bool MT;
    std::string Text;
  };
  const std::vector<Case> Cases = {
      {"mt truncated", true, Truncated},
      {"mt empty", true, ""},
      {"mt word not a number", true, BadWord},
      {"mt index out of range", true, "625\n" + Good.substr(Good.find('\n') + 1)},
      {"mt word beyond 32 bits", true, "624\n4294967295\n" + Good.substr(Good.find('\n', 4) + 1)},
      {"mt extra number", true, Good + "17\n"},
      {"mt all zero state", true, "0\n" + Lines(std::vector<std::string>(624, "0"))},
      // Only the top bit of the first word enters the recurrence: with it
      // clear and the other words zero, the state regenerates to all zeros.
      {"mt state that regenerates to zeros", true,
       "624\n2147483647\n" + Lines(std::vector<std::string>(623, "0"))},
      {"lc truncated", false, "3112 0\n4321 0\n"},
      {"lc zero seed", false, "0 0\n4321 0\n2937\n"},
      {"lc seed at modulus", false, "30269 0\n4321 0\n2937\n"},
      {"lc counter at criterion", false, "3112 30000\n4321 0\n2937\n"},
      {"lc negative seed", false, "3112 0\n-5 0\n2937\n"},
      {"lc real number", false, "3112 0\n4321.5 0\n2937\n"},
      {"lc trailing text", false, "3112 0\n4321 0\n2937\nmore\n"},
  };
  for (const Case& C : Cases) {
    TempFile File("malformed");
    File.Write(C.Text);
    std::unique_ptr<VRandom::RNG> G;
    if (C.MT)
      G = std::make_unique<MersenneTwister>();
    else
      G = std::make_unique<LinearCongruential>();
    // Starting from the clock makes Before differ from the construction state, so a read that fell
    // back to defaults would not pass unnoticed.
    G->RandomStart();
    const std::string Before = G->SeedToString();
    Console::Capture Cap;
    G->ReadSeed(File.Path);
    EXPECT_EQ(Cap.Output(), "Warning: Seed file " + File.Path +
                                " is malformed or incomplete.\nContinuing on with previous seeds, "
                                "probably default ones.\n")
        << C.Name;
    EXPECT_EQ(G->SeedToString(), Before) << C.Name;
    EXPECT_FALSE(G->SeedStateChanged()) << C.Name;
  }
}

TEST(SeedFiles, UnwritableFileReportsAndKeepsBufferZero) {
  const std::string Path = "/nonexistent-folder-of-ogivex/seeds.txt";
  LinearCongruential G;
  // One draw marks the state changed; the failed write must leave it marked.
  G.RealRNG();
  Console::Capture Cap;
  G.WriteSeed(Path);
  EXPECT_EQ(Cap.Output(), "ERROR! Unable to write seeds to file " + Path + "\n");
  EXPECT_TRUE(G.SeedStateChanged());
}

template <class Generator>
void CheckBuffers() {
  Generator G;
  G.RandomStart();
  // Buffers 1 and 5 receive the same state, so matching 5 later shows that retrieving buffer 1
  // restored exactly that state.
  G.BufferSaveState(1);
  G.BufferSaveState(5);
  EXPECT_TRUE(G.BufferMatch(1));
  const auto Expected = Draws(G, 700);
  EXPECT_FALSE(G.BufferMatch(1));
  // Buffer 2 holds the state after the 700 draws, which replaying from buffer 1 must reproduce.
  G.BufferSaveState(2);
  G.BufferRetrieveState(1);
  EXPECT_TRUE(G.BufferMatch(5));
  EXPECT_EQ(Draws(G, 700), Expected);
  EXPECT_TRUE(G.BufferMatch(2));
}

TEST(Buffers, SaveRetrieveAndMatch) {
  CheckBuffers<MersenneTwister>();
  CheckBuffers<LinearCongruential>();
}

TEST(Buffers, IllegalNumberStops) {
  // 0 and 6 lie just outside 1..5; -1 is a negative number.
  for (const int N : {0, 6, -1}) {
    MersenneTwister G;
    Console::Capture Cap;
    try {
      G.BufferSaveState(N);
      // Reached only if BufferSaveState returns instead of stopping the program.
      ADD_FAILURE() << "no stop for buffer " << N;
    } catch (const ogivex::ProgramExit& Exit) {
      EXPECT_EQ(Exit.Code, 1);
    }
    EXPECT_EQ(Cap.Output(), "RNG error: Tried to access illegal buffer number " +
                                std::to_string(N) + ".\n           Buffer number should be 1..5\n");
  }
}

TEST(SeedStrings, RoundTripAndLayout) {
  LinearCongruential L;
  // The seed string gives only the three seeds, separated by single spaces; the counters are left
  // out.
  EXPECT_EQ(L.SeedToString(), "3112 4321 2937");
  L.StringToSeed("  100 200   300");
  EXPECT_EQ(L.XSeed, 100);
  EXPECT_EQ(L.YSeed, 200);
  EXPECT_EQ(L.ZSeed, 300);

  MersenneTwister A, B;
  A.RandomStart();
  Draws(A, 10);
  const std::string Text = A.SeedToString();
  // The string begins with the position index, which is 10 after ten draws.
  EXPECT_EQ(Text.substr(0, 3), "10 ");
  B.StringToSeed(Text);
  EXPECT_EQ(Draws(B, 1000), Draws(A, 1000));
}

TEST(SeedStrings, UnrecognizedTextLeavesStateAndReports) {
  VDisplay::InitVDisplay();
  const struct {
    bool MT;
    std::string Text;
  } Cases[] = {
      {false, "1 2"},     {false, "1 2 x"},    {false, "1 2 3 4"},
      {false, "1 2 3.0"}, {true, "624 1 2 3"}, {true, "abc"},
  };
  for (const auto& C : Cases) {
    std::unique_ptr<VRandom::RNG> G;
    if (C.MT)
      G = std::make_unique<MersenneTwister>();
    else
      G = std::make_unique<LinearCongruential>();
    const std::string Before = G->SeedToString();
    // Reset first, so the ProgrammerError checked below comes from this call.
    VDisplay::UCDResult = VDisplay::OK;
    Console::Capture Cap;
    G->StringToSeed(C.Text);
    EXPECT_EQ(G->SeedToString(), Before) << C.Text;
    EXPECT_EQ(VDisplay::UCDResult, VDisplay::ProgrammerError) << C.Text;
    const std::string Kind = C.MT ? "Mersenne Twister" : "LinearCongruential";
    EXPECT_NE(Cap.Output().find("Warning: Ignoring unrecognized " + Kind + " Seed String format."),
              std::string::npos)
        << Cap.Output();
  }
}

// A generator that returns fixed uniform values, to pin RandomUniformInt.
class FixedRNG : public VRandom::RNG {
 public:
  Real Value = 0;
  // Only RealRNG is overridden, so the cases show RandomUniformInt needs nothing else from the
  // current generator.
  Real RealRNG() override { return Value; }
};

class CurrentRNGSwap : public ::testing::Test {
 protected:
  void SetUp() override {
    Saved = VRandom::CurrentRNG;
    VRandom::CurrentRNG = &Fixed;
  }
  void TearDown() override { VRandom::CurrentRNG = Saved; }
  FixedRNG Fixed;
  VRandom::RNG* Saved = nullptr;
};

// The cases fit u spread over Hi - Lo + 1 equal slots: over 1..6, u = 0.5 falls in the fourth slot
// (value 4), u = 0.25 over -2..1 in the second (value -1), and u = 1 gives Hi rather than one past
// it.
TEST_F(CurrentRNGSwap, RandomUniformIntMapsTheUnitInterval) {
  const struct {
    Real u;
    std::int32_t Lo, Hi, Expected;
  } Cases[] = {
      {0.0L, 1, 6, 1},     {1.0L, 1, 6, 6},    {0.5L, 1, 6, 4}, {0.999999L, 1, 6, 6},
      {1.0L / 6, 1, 6, 2}, {0.25L, -2, 1, -1}, {1.0L, 5, 5, 5}, {0.3L, 5, 5, 5},
  };
  for (const auto& C : Cases) {
    Fixed.Value = C.u;
    EXPECT_EQ(VRandom::RandomUniformInt(C.Lo, C.Hi), C.Expected) << static_cast<double>(C.u);
  }
}

TEST(RNGBase, OperationsOfTheBaseStop) {
  // Bare overrides nothing, so IntegerRNG reaches the base version, which stops the program.
  class Bare : public VRandom::RNG {};
  Bare G;
  const auto [Code, Output] = stoptest::Stopped([&] { G.IntegerRNG(); });
  EXPECT_EQ(Code, 1);
  EXPECT_EQ(Output, "Program Error: Virtual function RNG.IntegerRNG should never be called.\n");
}

TEST(VRandomModule, InitializeMakesTheTwisterCurrent) {
  VRandom::Initialize();
  ASSERT_NE(VRandom::MTRng, nullptr);
  ASSERT_NE(VRandom::LCRng, nullptr);
  // Initialize creates both generators and makes the twister, not the congruential one, current.
  EXPECT_EQ(VRandom::CurrentRNG, VRandom::MTRng.get());
  // Started from the clock, not from the construction seed.
  MersenneTwister Constructed;
  EXPECT_NE(VRandom::MTRng->MT, Constructed.MT);
  const Real u = VRandom::CurrentRNG->RealRNG();
  EXPECT_TRUE(u >= 0 && u <= 1);
}

}  // namespace
