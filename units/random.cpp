/*
 * Implements the two uniform generators behind CurrentRNG and their seed handling. Each
 * generator's draw methods advance only its own state. WriteSeed, ReadSeed and StringToSeed move
 * that state to and from text through ReadIntegers and ParseInteger. Each seed-file read or write
 * ends by copying the state into buffer 0, which SeedStateChanged compares against. Buffer methods
 * go through CheckBufferAccess, which the generator loosens only while it touches buffer 0 itself.
 * Initialize must run before RandomUniformInt, because CurrentRNG is null until then.
 */
#include "units/random.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <fstream>
#include <istream>
#include <ostream>
#include <random>
#include <sstream>
#include <vector>

#include "units/console.h"
#include "units/display.h"
#include "units/program_exit.h"

namespace VRandom {

// Owned here and replaced as a whole by each Initialize, so a raw CurrentRNG taken earlier no
// longer refers to a live generator.
std::unique_ptr<MersenneTwister> MTRng;
std::unique_ptr<LinearCongruential> LCRng;
RNG* CurrentRNG = nullptr;

namespace {

// The platform generator that turns the clock into starting seeds. A call
// counter is mixed in so that two starts within one clock tick still differ.
class ClockUniforms {
 public:
  ClockUniforms() {
    // The counter is static, so it keeps counting across every ClockUniforms made by either
    // generator in the run.
    static std::uint64_t Calls = 0;
    ++Calls;
    const auto Ticks = static_cast<std::uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count());
    // The multiplied counter is XORed into the clock reading, so two objects made within the same
    // tick get different seeds.
    Engine.seed(Ticks ^ (Calls * 0x9E3779B97F4A7C15ULL));
  }
  // Uniform in [0, 1): 53 random bits scaled by 2^-53, never 1.
  Real Next() { return static_cast<Real>(Engine() >> 11) * 0x1.0p-53L; }

 private:
  std::mt19937_64 Engine;
};

// Whole-token integer conversion with an optional leading sign; false when
// the token is not an integer or lies outside Lo..Hi.
bool ParseInteger(const std::string& Token, std::int64_t Lo, std::int64_t Hi, std::int64_t& Value) {
  // std::from_chars accepts a leading minus but not a plus, so the plus is stripped by hand; "+12"
  // parses as 12, while "+-12" and a lone "+" are rejected.
  std::string_view Text = Token;
  const bool ExplicitPlus = !Text.empty() && Text.front() == '+';
  if (ExplicitPlus) Text.remove_prefix(1);
  if (Text.empty() || (ExplicitPlus && Text.front() == '-')) return false;
  const char* End = Text.data() + Text.size();
  auto [Ptr, Ec] = std::from_chars(Text.data(), End, Value);
  // Ptr == End demands that the whole token is consumed, so "12x" fails instead of reading as 12.
  return Ec == std::errc() && Ptr == End && Value >= Lo && Value <= Hi;
}

// Reads Count whitespace-separated integers, each within its own range.
// With RequireEnd, anything but blanks after them makes the text malformed.
bool ReadIntegers(std::istream& In,
                  const std::vector<std::pair<std::int64_t, std::int64_t>>& Ranges,
                  std::vector<std::int64_t>& Values, bool RequireEnd) {
  // Values is sized up front, so a caller that ignores the result still indexes safely.
  Values.assign(Ranges.size(), 0);
  std::string Token;
  for (std::size_t i = 0; i < Ranges.size(); ++i) {
    if (!(In >> Token)) return false;
    if (!ParseInteger(Token, Ranges[i].first, Ranges[i].second, Values[i])) return false;
  }
  // A single extra token is enough to fail; trailing blanks and newlines are skipped by operator>>
  // and pass.
  if (RequireEnd && In >> Token) return false;
  return true;
}

constexpr std::int64_t MinInt32 = -2147483648LL;
constexpr std::int64_t MaxInt32 = 2147483647LL;

constexpr std::uint32_t UpperMask = 0x80000000U;
constexpr std::uint32_t LowerMask = 0x7FFFFFFFU;
constexpr std::uint32_t MatrixA = 0x9908B0DFU;
constexpr int MTM = 397;

// Ranges of the Mersenne Twister state as text: MTI, then the 624 words.
const std::vector<std::pair<std::int64_t, std::int64_t>>& MTStateRanges() {
  // Built once, on first use. Words are written as signed 32-bit values, so that is the range each
  // word must lie in; MTI may be 0..N, and N makes the next draw regenerate.
  static const std::vector<std::pair<std::int64_t, std::int64_t>> Ranges = [] {
    std::vector<std::pair<std::int64_t, std::int64_t>> R(MersenneTwister::N + 1,
                                                         {MinInt32, MaxInt32});
    R[0] = {0, MersenneTwister::N};
    return R;
  }();
  return Ranges;
}

// Converts parsed MTI and words into a state. The recurrence reads only the
// top bit of the first word, so a state whose other words are zero and whose
// first word has that bit clear regenerates to all zeros: the generator would
// return 0 for ever (whatever it returns first), so such a state is unusable.
bool MTStateFromValues(const std::vector<std::int64_t>& Values, std::int16_t& MTI,
                       MersenneTwister::StateArray& MT) {
  bool Degenerate = true;
  for (int i = 0; i < MersenneTwister::N; ++i) {
    // The signed value read back is converted modulo 2^32, so -1 becomes 0xFFFFFFFF, the word that
    // WriteSeedStuff printed as -1.
    MT[i] = static_cast<std::uint32_t>(Values[i + 1]);
    const std::uint32_t UsedBits = i == 0 ? MT[i] & UpperMask : MT[i];
    Degenerate = Degenerate && UsedBits == 0;
  }
  MTI = static_cast<std::int16_t>(Values[0]);
  return !Degenerate;
}

// Scales a uniform value onto 1..Modulus-1. A zero seed would freeze its
// component of the combined generator, so it is raised to 1.
std::int32_t SeedFromUniform(std::int16_t Modulus, Real U) {
  // Example: Modulus 30269 and U 0.5 give trunc(15134.5) = 15134. U 0 gives 0, which is raised to
  // 1.
  auto Seed = static_cast<std::int32_t>(std::trunc(static_cast<Real>(Modulus) * U));
  // Reached only if U is 1 or above; the clock source never yields that, but NonRandomStart passes
  // fixed fractions.
  if (Seed >= Modulus) Seed = Modulus - 1;
  if (Seed < 1) Seed = 1;
  return Seed;
}

}  // namespace

// ---------------------------------------------------------------- RNG

void RNG::VirtualNotOverridden(const std::string& Name) {
  Console::MessageLn("Program Error: Virtual function " + Name + " should never be called.");
  throw ogivex::ProgramExit{1};
}

Real RNG::RealRNG() {
  // No return statement is needed: VirtualNotOverridden never returns.
  VirtualNotOverridden("RNG.RealRNG");
}
std::int32_t RNG::IntegerRNG() {
  VirtualNotOverridden("RNG.IntegerRNG");
}
void RNG::RandomStart() {
  VirtualNotOverridden("RNG.RandomStart");
}
void RNG::NonRandomStart() {
  VirtualNotOverridden("RNG.NonRandomStart");
}
void RNG::WriteSeedStuff(std::ostream&) {
  VirtualNotOverridden("RNG.WriteSeedStuff");
}
void RNG::ReadSeed(const std::string&) {
  VirtualNotOverridden("RNG.ReadSeed");
}
std::string RNG::SeedToString() {
  VirtualNotOverridden("RNG.SeedToString");
}
void RNG::StringToSeed(const std::string&) {
  VirtualNotOverridden("RNG.StringToSeed");
}
void RNG::BufferSaveState(int) {
  VirtualNotOverridden("RNG.BufferSaveState");
}
void RNG::BufferRetrieveState(int) {
  VirtualNotOverridden("RNG.BufferRetrieveState");
}
bool RNG::BufferMatch(int) {
  VirtualNotOverridden("RNG.BufferMatch");
}

void RNG::CheckBufferNumber(int N) {
  if (N >= 1 && N <= NBuffers) return;
  Console::MessageLn("RNG error: Tried to access illegal buffer number " + std::to_string(N) + ".");
  Console::MessageLn("           Buffer number should be 1.." + std::to_string(NBuffers));
  throw ogivex::ProgramExit{1};
}

void RNG::CheckBufferAccess(int N) {
  // With checking off, only the array bounds 0..NBuffers are enforced, so buffer 0 is reachable.
  // With it on, CheckBufferNumber also rejects 0.
  if (BufferRangeChecking || N < 0 || N > NBuffers) CheckBufferNumber(N);
}

void RNG::SaveStateInBufferZero() {
  const bool Checking = BufferRangeChecking;
  // Switched off only around the single call and restored afterwards, so the caller's setting
  // survives.
  BufferRangeChecking = false;
  BufferSaveState(0);
  BufferRangeChecking = Checking;
}

bool RNG::SeedStateChanged() {
  const bool Checking = BufferRangeChecking;
  BufferRangeChecking = false;
  const bool Matches = BufferMatch(0);
  BufferRangeChecking = Checking;
  return !Matches;
}

void RNG::WriteSeed(const std::string& FileName) {
  std::ofstream F(FileName, std::ios::out | std::ios::trunc);
  bool Written = false;
  if (F.is_open()) {
    WriteSeedStuff(F);
    F.close();
    // Checked after close, so an error while flushing the buffered text also counts as a failed
    // write.
    Written = !F.fail();
  }
  // A seed file that cannot be written does not stop the run; buffer 0 then
  // keeps the state of the last successful read or write.
  if (!Written) {
    Console::MessageLn("ERROR! Unable to write seeds to file " + FileName);
    return;
  }
  SaveStateInBufferZero();
  Console::WriteLn("Wrote seeds to file " + FileName);
}

template <class ParseFn>
void RNG::ReadSeedWith(const std::string& FileName, ParseFn Parse) {
  std::ifstream F(FileName);
  if (!F.is_open()) {
    Console::MessageLn("Warning: Seed file " + FileName + " not found.");
    Console::MessageLn("Continuing on with previous seeds, probably default ones.");
  } else if (!Parse(F)) {
    Console::MessageLn("Warning: Seed file " + FileName + " is malformed or incomplete.");
    Console::MessageLn("Continuing on with previous seeds, probably default ones.");
  } else {
    Console::WriteLn("Read seeds from file " + FileName);
  }
  // Runs even after a missing or malformed file. The unchanged state then becomes the new
  // reference for SeedStateChanged.
  SaveStateInBufferZero();
}

// ---------------------------------------------------------------- MersenneTwister

MersenneTwister::MersenneTwister() {
  SGenRand_MT19937(4357);
  SaveStateInBufferZero();
  // Written as -2147483647 - 1 because the literal 2147483648 does not fit int32 before negation.
  SmallestRandomInteger = -2147483647 - 1;
  LargestRandomInteger = 2147483647;
  RSmallestRandomInteger = SmallestRandomInteger;
  RLargestRandomInteger = LargestRandomInteger;
}

void MersenneTwister::SGenRand_MT19937(std::int32_t SignedSeed) {
  // Only the bit pattern matters, so negative seeds from RandomStart work as well.
  auto Seed = static_cast<std::uint32_t>(SignedSeed);
  for (int i = 0; i < N; ++i) {
    // Each word takes its top half from one step of the multiplier-69069 recurrence and its bottom
    // half from the top 16 bits of the next step, so every word consumes two steps.
    MT[i] = Seed & 0xFFFF0000U;
    Seed = 69069U * Seed + 1U;
    MT[i] |= (Seed & 0xFFFF0000U) >> 16;
    Seed = 69069U * Seed + 1U;
  }
  // MTI = N makes the first IntegerRNG call regenerate before it reads a word.
  MTI = N;
}

void MersenneTwister::Regenerate() {
  static constexpr std::uint32_t Mag01[2] = {0U, MatrixA};
  int kk = 0;
  // The first N-MTM words combine with words MTM ahead that are still unchanged. The second loop
  // wraps round to words this pass has already replaced, and the last word pairs with MT[0].
  for (; kk < N - MTM; ++kk) {
    const std::uint32_t y = (MT[kk] & UpperMask) | (MT[kk + 1] & LowerMask);
    MT[kk] = MT[kk + MTM] ^ (y >> 1) ^ Mag01[y & 1U];
  }
  for (; kk < N - 1; ++kk) {
    const std::uint32_t y = (MT[kk] & UpperMask) | (MT[kk + 1] & LowerMask);
    MT[kk] = MT[kk + (MTM - N)] ^ (y >> 1) ^ Mag01[y & 1U];
  }
  const std::uint32_t y = (MT[N - 1] & UpperMask) | (MT[0] & LowerMask);
  MT[N - 1] = MT[MTM - 1] ^ (y >> 1) ^ Mag01[y & 1U];
  MTI = 0;
}

std::int32_t MersenneTwister::IntegerRNG() {
  if (MTI >= N) Regenerate();
  std::uint32_t y = MT[MTI];
  ++MTI;
  // The four shift-and-mask steps temper the raw word before it is returned; the state itself is
  // left as it was.
  y ^= y >> 11;
  y ^= (y << 7) & 0x9D2C5680U;
  y ^= (y << 15) & 0xEFC60000U;
  y ^= y >> 18;
  return static_cast<std::int32_t>(y);
}

Real MersenneTwister::RealRNG() {
  // Only the single value -2^31 is rejected, so the symmetric scaling below
  // maps onto [0, 1]. The cap on retries only matters for a degenerate state.
  std::int32_t a = IntegerRNG();
  for (int Tries = 1; a < -LargestRandomInteger && Tries < 64; ++Tries) a = IntegerRNG();
  if (a < -LargestRandomInteger) a = -LargestRandomInteger;
  // Example: a = 2147483647 gives 1/2 + 0.5 = 1, and a = -2147483647 gives 0, so both ends of [0,
  // 1] can occur.
  return (static_cast<Real>(a) / 2147483647.0L) / 2.0L + 0.5L;
}

void MersenneTwister::RandomStart() {
  ClockUniforms Platform;
  const Real u1 = Platform.Next();
  const Real u2 = Platform.Next();
  // u1 chooses the sign and u2 the size. Example: u1 0.3 and u2 0.25 give -536870912 as the seed.
  const Real Scaled = u1 < 0.5L ? u2 * -2147483648.0L : u2 * 2147483647.0L;
  SGenRand_MT19937(static_cast<std::int32_t>(std::trunc(Scaled)));
}

void MersenneTwister::NonRandomStart() {
  SGenRand_MT19937(static_cast<std::int32_t>(std::trunc(0.48337L * -2147483648.0L)));
}

void MersenneTwister::WriteSeedStuff(std::ostream& F) {
  F << MTI << '\n';
  // The words are printed as signed values so that the file holds what MTStateRanges accepts back.
  for (const std::uint32_t Word : MT) F << static_cast<std::int32_t>(Word) << '\n';
}

void MersenneTwister::ReadSeed(const std::string& FileName) {
  ReadSeedWith(FileName, [this](std::istream& F) {
    std::vector<std::int64_t> Values;
    // The state is built in locals and assigned only after every check passes, as ReadSeedWith
    // requires.
    if (!ReadIntegers(F, MTStateRanges(), Values, true)) return false;
    std::int16_t NewMTI = 0;
    StateArray NewMT{};
    if (!MTStateFromValues(Values, NewMTI, NewMT)) return false;
    MTI = NewMTI;
    MT = NewMT;
    return true;
  });
}

std::string MersenneTwister::SeedToString() {
  // 625 numbers do not fit a 255-character line; the text is kept whole so
  // that StringToSeed can read it back.
  std::string S = std::to_string(MTI);
  for (const std::uint32_t Word : MT) {
    S += ' ';
    S += std::to_string(static_cast<std::int32_t>(Word));
  }
  return S;
}

void MersenneTwister::StringToSeed(const std::string& S) {
  std::istringstream In(S);
  std::vector<std::int64_t> Values;
  std::int16_t NewMTI = 0;
  StateArray NewMT{};
  // Unlike ReadSeed, RequireEnd is false here, so text after the 625 numbers is ignored.
  if (!ReadIntegers(In, MTStateRanges(), Values, false) ||
      !MTStateFromValues(Values, NewMTI, NewMT)) {
    VDisplay::UCDProblem(VDisplay::ProgrammerError,
                         "Warning: Ignoring unrecognized Mersenne Twister Seed String format.");
    return;
  }
  MTI = NewMTI;
  MT = NewMT;
}

void MersenneTwister::BufferSaveState(int N) {
  CheckBufferAccess(N);
  HoldMTI[N] = MTI;
  HoldMT[N] = MT;
}

void MersenneTwister::BufferRetrieveState(int N) {
  CheckBufferAccess(N);
  // HoldMTI stores int32, so it is narrowed back; it only ever holds values copied from MTI.
  MTI = static_cast<std::int16_t>(HoldMTI[N]);
  MT = HoldMT[N];
}

bool MersenneTwister::BufferMatch(int N) {
  CheckBufferAccess(N);
  return HoldMTI[N] == MTI && HoldMT[N] == MT;
}

// ---------------------------------------------------------------- LinearCongruential

LinearCongruential::LinearCongruential() {
  XMod = 30269;
  YMod = 30307;
  ZMod = 30323;
  // MinMod bounds IntegerRNG's results 0..MinMod-1, as LargestRandomInteger records below.
  MinMod = std::min({XMod, YMod, ZMod});
  CountCriterion = 30000;
  RXMod = XMod;
  RYMod = YMod;
  RZMod = ZMod;
  XSeed = 3112;
  YSeed = 4321;
  ZSeed = 2937;
  XCount = 0;
  YCount = 0;
  SaveStateInBufferZero();
  SmallestRandomInteger = 0;
  LargestRandomInteger = MinMod - 1;
  RSmallestRandomInteger = SmallestRandomInteger;
  RLargestRandomInteger = LargestRandomInteger;
}

void LinearCongruential::AdvanceSeeds() {
  // The largest product, 172 * 30306, is about 5.2 million, well inside int32, so the modulus is
  // taken without overflow.
  XSeed = 171 * XSeed % XMod;
  YSeed = 172 * YSeed % YMod;
  ZSeed = 170 * ZSeed % ZMod;
  ++XCount;
  // Each CountCriterion calls X takes one extra step. Example: call 30000 resets XCount and
  // advances X twice. Each CountCriterion squared calls, Y does the same.
  if (XCount >= CountCriterion) {
    XCount = 0;
    XSeed = 171 * XSeed % XMod;
    ++YCount;
    if (YCount >= CountCriterion) {
      YCount = 0;
      YSeed = 172 * YSeed % YMod;
    }
  }
}

Real LinearCongruential::RealRNG() {
  AdvanceSeeds();
  // Each quotient lies in (0, 1), so the sum lies below 3. Example: 0.4 + 0.5 + 0.3 = 1.2 gives
  // 0.2.
  const Real x = XSeed / RXMod + YSeed / RYMod + ZSeed / RZMod;
  return x - std::trunc(x);
}

std::int32_t LinearCongruential::IntegerRNG() {
  AdvanceSeeds();
  std::int32_t T = 0;
  for (const std::int32_t Seed : {XSeed, YSeed, ZSeed})
    if (Seed <= MinMod) T += Seed;
  // Only seeds no greater than MinMod are summed; the remainder keeps the result within
  // 0..MinMod-1.
  return T % MinMod;
}

void LinearCongruential::RandomStart() {
  ClockUniforms Platform;
  XSeed = SeedFromUniform(XMod, Platform.Next());
  YSeed = SeedFromUniform(YMod, Platform.Next());
  ZSeed = SeedFromUniform(ZMod, Platform.Next());
  // The counters are reset so that the extra steps in AdvanceSeeds start a fresh cycle.
  XCount = 0;
  YCount = 0;
}

void LinearCongruential::NonRandomStart() {
  // The fixed numbers are read as 15-bit fractions (n / 32768), the form of
  // a uniform value that RandomStart scales by the modulus.
  XSeed = SeedFromUniform(XMod, 11384.0L / 32768.0L);
  YSeed = SeedFromUniform(YMod, 587.0L / 32768.0L);
  ZSeed = SeedFromUniform(ZMod, 22988.0L / 32768.0L);
  XCount = 0;
  YCount = 0;
}

void LinearCongruential::WriteSeedStuff(std::ostream& F) {
  // The order is X seed and count, Y seed and count, then Z seed, which is the order of ReadSeed's
  // Ranges.
  F << XSeed << ' ' << XCount << '\n' << YSeed << ' ' << YCount << '\n' << ZSeed << '\n';
}

void LinearCongruential::ReadSeed(const std::string& FileName) {
  ReadSeedWith(FileName, [this](std::istream& F) {
    // Seeds must lie in 1..modulus-1 (0 would freeze a component) and
    // counters below the criterion.
    const std::vector<std::pair<std::int64_t, std::int64_t>> Ranges = {{1, XMod - 1},
                                                                       {0, CountCriterion - 1},
                                                                       {1, YMod - 1},
                                                                       {0, CountCriterion - 1},
                                                                       {1, ZMod - 1}};
    std::vector<std::int64_t> Values;
    if (!ReadIntegers(F, Ranges, Values, true)) return false;
    XSeed = static_cast<std::int32_t>(Values[0]);
    XCount = static_cast<std::int16_t>(Values[1]);
    YSeed = static_cast<std::int32_t>(Values[2]);
    YCount = static_cast<std::int16_t>(Values[3]);
    ZSeed = static_cast<std::int32_t>(Values[4]);
    return true;
  });
}

std::string LinearCongruential::SeedToString() {
  // Only the three seeds go into the string; StringToSeed therefore leaves XCount and YCount as
  // they were.
  return std::to_string(XSeed) + ' ' + std::to_string(YSeed) + ' ' + std::to_string(ZSeed);
}

void LinearCongruential::StringToSeed(const std::string& S) {
  std::istringstream In(S);
  const std::vector<std::pair<std::int64_t, std::int64_t>> Ranges = {
      {1, XMod - 1}, {1, YMod - 1}, {1, ZMod - 1}};
  std::vector<std::int64_t> Values;
  if (!ReadIntegers(In, Ranges, Values, true)) {
    VDisplay::UCDProblem(VDisplay::ProgrammerError,
                         "Warning: Ignoring unrecognized LinearCongruential Seed String format.");
    return;
  }
  XSeed = static_cast<std::int32_t>(Values[0]);
  YSeed = static_cast<std::int32_t>(Values[1]);
  ZSeed = static_cast<std::int32_t>(Values[2]);
}

void LinearCongruential::BufferSaveState(int N) {
  CheckBufferAccess(N);
  HoldXS[N] = XSeed;
  HoldYS[N] = YSeed;
  HoldZS[N] = ZSeed;
  HoldXC[N] = XCount;
  HoldYC[N] = YCount;
}

void LinearCongruential::BufferRetrieveState(int N) {
  CheckBufferAccess(N);
  XSeed = HoldXS[N];
  YSeed = HoldYS[N];
  ZSeed = HoldZS[N];
  XCount = HoldXC[N];
  YCount = HoldYC[N];
}

bool LinearCongruential::BufferMatch(int N) {
  CheckBufferAccess(N);
  return HoldXS[N] == XSeed && HoldYS[N] == YSeed && HoldZS[N] == ZSeed && HoldXC[N] == XCount &&
         HoldYC[N] == YCount;
}

// ---------------------------------------------------------------- module

void Initialize() {
  MTRng = std::make_unique<MersenneTwister>();
  // The constructor has already put the fixed default state into buffer 0. RandomStart does not
  // update it, so buffer 0 keeps that default state, not the clock-started one.
  MTRng->RandomStart();
  LCRng = std::make_unique<LinearCongruential>();
  LCRng->RandomStart();
  // Only the pointer is switched, so LCRng keeps its state for a later switch to it.
  CurrentRNG = MTRng.get();
}

std::int32_t RandomUniformInt(std::int32_t Lo, std::int32_t Hi) {
  // Computed in 64 bits, because Hi - Lo + 1 overflows int32 when the range spans the whole of
  // int32.
  const std::int64_t N = static_cast<std::int64_t>(Hi) - Lo + 1;
  if (N < 1) return Lo;
  const Real u = CurrentRNG->RealRNG();
  // Example: Lo 1, Hi 6 and u 0.5 give N 6 and k = trunc(0.5 * 6) = 3, so the result is 4. Only u
  // = 1 reaches k = N, which the line below maps to Hi.
  const auto k = static_cast<std::int64_t>(std::trunc(u / (1.0L / static_cast<Real>(N))));
  return k < N ? static_cast<std::int32_t>(Lo + k) : Hi;
}

}  // namespace VRandom
