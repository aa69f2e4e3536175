#pragma once
// VRandom: the uniform random numbers of the whole system. Generators are
// objects of the class RNG; CurrentRNG names the one in use, and every
// consumer draws through it. A generator's state can be written to and read
// from a seed file, turned into a line of text, and kept in five numbered
// in-memory buffers (buffer 0 belongs to the generator itself and holds the
// state as of the last construction, seed-file read or seed-file write).

#include <array>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>

#include "units/floats.h"

namespace VRandom {

using VFloats::Real;

// Buffers 1..NBuffers are the caller's; buffer 0 is the generator's own.
inline constexpr int NBuffers = 5;

class RNG {
 public:
  RNG(const RNG&) = delete;
  RNG& operator=(const RNG&) = delete;
  virtual ~RNG() = default;

  bool BufferRangeChecking = true;
  std::int32_t SmallestRandomInteger = 0;
  std::int32_t LargestRandomInteger = 0;
  Real RSmallestRandomInteger = 0;
  Real RLargestRandomInteger = 0;

  // The base versions of the operations a generator must supply stop the
  // program with "Program Error: Virtual function RNG.<name> should never be
  // called." and exit code 1.
  virtual Real RealRNG();
  virtual std::int32_t IntegerRNG();
  virtual void RandomStart();
  virtual void NonRandomStart();
  // Creates or overwrites the file, writes the state, saves it into buffer 0.
  virtual void WriteSeed(const std::string& FileName);
  virtual void WriteSeedStuff(std::ostream& F);
  // A missing, malformed or truncated file leaves the state as it was (with
  // a warning naming the file); in every case the state then goes into
  // buffer 0.
  virtual void ReadSeed(const std::string& FileName);
  // True when numbers were drawn since the state was last constructed, read
  // or written (the state differs from buffer 0).
  virtual bool SeedStateChanged();
  virtual std::string SeedToString();
  virtual void StringToSeed(const std::string& S);
  virtual void BufferSaveState(int N);
  virtual void BufferRetrieveState(int N);
  virtual bool BufferMatch(int N);

  // Stops the program with exit code 1 when N is outside 1..5.
  void CheckBufferNumber(int N);

 protected:
  RNG() = default;

  // Fatal report of an operation that the concrete generator lacks.
  [[noreturn]] static void VirtualNotOverridden(const std::string& Name);
  // Buffer N with range checking on, or any of 0..5 for the generator's
  // internal use; always stops on an index outside the buffer arrays.
  void CheckBufferAccess(int N);
  // Buffer 0 holds the state as of the last construction, read or write.
  void SaveStateInBufferZero();
  // Shared body of the generators' ReadSeed: opens the file, lets Parse read
  // it, reports as documented and saves the state into buffer 0. Parse
  // returns false on malformed or incomplete contents and must not change
  // the state in that case.
  template <class ParseFn>
  void ReadSeedWith(const std::string& FileName, ParseFn Parse);
};

// MT19937 of Matsumoto and Nishimura (1998), initialised as in their 1998
// reference code.
class MersenneTwister : public RNG {
 public:
  static constexpr int N = 624;
  using StateArray = std::array<std::uint32_t, N>;

  // Construct: SGenRand_MT19937(4357), state into buffer 0, full signed
  // 32-bit integer range.
  MersenneTwister();

  std::int16_t MTI = N + 1;
  StateArray MT{};
  std::array<std::int32_t, NBuffers + 1> HoldMTI{};
  std::array<StateArray, NBuffers + 1> HoldMT{};

  Real RealRNG() override;
  std::int32_t IntegerRNG() override;
  void RandomStart() override;
  void NonRandomStart() override;
  void WriteSeedStuff(std::ostream& F) override;
  void ReadSeed(const std::string& FileName) override;
  std::string SeedToString() override;
  void StringToSeed(const std::string& S) override;
  void BufferSaveState(int N) override;
  void BufferRetrieveState(int N) override;
  bool BufferMatch(int N) override;

  void SGenRand_MT19937(std::int32_t Seed);

 private:
  void Regenerate();
};

// Wichmann-Hill: three small multiplicative congruential generators whose
// scaled sum is taken modulo 1, with a periodic extra step of the first two.
class LinearCongruential : public RNG {
 public:
  LinearCongruential();

  std::int16_t XMod = 30269, YMod = 30307, ZMod = 30323;
  std::int16_t MinMod = 30269;
  std::int16_t CountCriterion = 30000;
  Real RXMod = 30269, RYMod = 30307, RZMod = 30323;
  std::int32_t XSeed = 3112, YSeed = 4321, ZSeed = 2937;
  std::int16_t XCount = 0, YCount = 0;
  std::array<std::int32_t, NBuffers + 1> HoldXS{}, HoldYS{}, HoldZS{};
  std::array<std::int16_t, NBuffers + 1> HoldXC{}, HoldYC{};

  Real RealRNG() override;
  std::int32_t IntegerRNG() override;
  void RandomStart() override;
  void NonRandomStart() override;
  void WriteSeedStuff(std::ostream& F) override;
  void ReadSeed(const std::string& FileName) override;
  std::string SeedToString() override;
  void StringToSeed(const std::string& S) override;
  void BufferSaveState(int N) override;
  void BufferRetrieveState(int N) override;
  bool BufferMatch(int N) override;

  void AdvanceSeeds();
};

// One generator of each kind, created by Initialize; CurrentRNG refers to
// the one in use (the Mersenne Twister after Initialize).
extern std::unique_ptr<MersenneTwister> MTRng;
extern std::unique_ptr<LinearCongruential> LCRng;
extern RNG* CurrentRNG;

// Start-up of the module: constructs both generators, starts each from the
// clock and makes the Mersenne Twister current. Calling it again starts over.
void Initialize();

// A uniform integer in Lo..Hi from CurrentRNG (u = 1 gives Hi). With Hi < Lo
// there is no such integer: nothing is drawn and Lo is returned.
std::int32_t RandomUniformInt(std::int32_t Lo, std::int32_t Hi);

}  // namespace VRandom
