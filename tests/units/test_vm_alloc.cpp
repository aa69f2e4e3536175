// Arrays: allocation, Shell sort, partial Fisher-Yates shuffle, copy, the
// triangular reader and the iterative square root. Expected values are worked
// by hand (the shuffle's draws are scripted through a test generator).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <numeric>
#include <sstream>
#include <string>

#include "stop_capture.h"
#include "units/random.h"
#include "units/vm_alloc.h"

using namespace VMAlloc;

namespace {

// A generator that returns the values it was given, in order.
class ScriptedRNG : public VRandom::RNG {
 public:
  explicit ScriptedRNG(std::deque<Real> Values) : Values_(std::move(Values)) {}
  Real RealRNG() override {
    ++Draws;
    const Real U = Values_.front();
    Values_.pop_front();
    return U;
  }
  int Draws = 0;

 private:
  std::deque<Real> Values_;
};

// Makes a generator current for the lifetime of the object.
class UseRNG {
 public:
  explicit UseRNG(VRandom::RNG& G) : Saved_(VRandom::CurrentRNG) { VRandom::CurrentRNG = &G; }
  ~UseRNG() { VRandom::CurrentRNG = Saved_; }

 private:
  VRandom::RNG* Saved_;
};

using stoptest::Stopped;

RealAr1Ptr Array(std::initializer_list<Real> Data) {
  RealAr1Ptr P{-99};  // element 0 carries a marker that must stay put
  P.insert(P.end(), Data);
  return P;
}

}  // namespace

TEST(VMAlloc, AllocationHoldsElementsZeroToN) {
  RealAr1Ptr R;
  EXPECT_TRUE(RealAr1Alloc(R, 0));
  EXPECT_EQ(R.size(), 1u);
  EXPECT_TRUE(RealAr1Alloc(R, 5));
  EXPECT_EQ(R, RealAr1Ptr(6, 0));
  RealAr1Dealloc(R, 5);
  EXPECT_TRUE(R.empty());

  IntAr1Ptr I;
  LongIntAr1Ptr L;
  BoolAr1Ptr B;
  Str80Ar1Ptr S;
  EXPECT_TRUE(IntAr1Alloc(I, 3) && LongIntAr1Alloc(L, 3) && BoolAr1Alloc(B, 3) &&
              Str80Ar1Alloc(S, 3));
  EXPECT_EQ(I.size() + L.size() + B.size() + S.size(), 16u);

  RealAr2Ptr M;
  EXPECT_TRUE(RealAr2Alloc(M, 3, 4));
  ASSERT_EQ(M.size(), 4u);
  for (int C = 1; C <= 3; ++C) EXPECT_EQ(M[C].size(), 5u);
  RealAr2Dealloc(M, 3, 4);
  EXPECT_TRUE(M.empty());
  IntAr2Ptr IM;
  EXPECT_TRUE(IntAr2Alloc(IM, 2, 0));
  EXPECT_EQ(IM[2].size(), 1u);

  auto [Code, Out] = Stopped([&] { RealAr1Alloc(R, -2); });
  EXPECT_EQ(Code, 1);
  EXPECT_NE(Out.find("Halted by URunAbor because:"), std::string::npos);
}

TEST(VMAlloc, SortOrdersTheFirstLenElements) {
  struct Case {
    RealAr1Ptr In;
    std::int32_t Len;
    RealAr1Ptr Expected;
  };
  const Case Cases[] = {
      {Array({5}), 1, Array({5})},
      {Array({2, 1}), 2, Array({1, 2})},
      {Array({3, -1, 2}), 3, Array({-1, 2, 3})},
      // Len 10 runs the gaps 7, 3, 1.
      {Array({9, 0, 8, 1, 7, 2, 6, 3, 5, 4}), 10, Array({0, 1, 2, 3, 4, 5, 6, 7, 8, 9})},
      {Array({2, 2, 1, 2, 1}), 5, Array({1, 1, 2, 2, 2})},
      // Only P[1..Len] is touched.
      {Array({4, 3, 2, 1}), 3, Array({2, 3, 4, 1})},
      {Array({7, 8}), 0, Array({7, 8})},
  };
  for (const Case& C : Cases) {
    RealAr1Ptr P = C.In;
    RealAr1Sort(P, C.Len);
    EXPECT_EQ(P, C.Expected) << "Len " << C.Len;
  }
  // A long array in reverse order, beyond the 16-bit range of the original.
  RealAr1Ptr Long(40001);
  for (int I = 1; I <= 40000; ++I) Long[I] = 40000 - I;
  RealAr1Sort(Long, 40000);
  for (int I = 1; I <= 40000; ++I) ASSERT_EQ(Long[I], I - 1);

  RealAr1Ptr Short = Array({1, 2});
  EXPECT_EQ(Stopped([&] { RealAr1Sort(Short, 3); }).first, 1);
}

TEST(VMAlloc, ShuffleSwapsWithScriptedDraws) {
  // Draw 1: RandomUniformInt(1, 4) with u = 0 gives 1 (no swap); draw 2:
  // (2, 4) with u = 0.99 gives 4; draw 3: (3, 4) with u = 0.5 gives 4.
  ScriptedRNG G({0, 0.99L, 0.5L});
  UseRNG Use(G);
  RealAr1Ptr P = Array({10, 20, 30, 40});
  RealAr1Shuffle(P, 4);
  EXPECT_EQ(P, Array({10, 40, 20, 30}));
  EXPECT_EQ(G.Draws, 3);  // Len - 1 places

  // Only the first two places are drawn: (1, 4) with u = 0.8 gives 4, then
  // (2, 4) with u = 0.4 gives 3.
  ScriptedRNG H({0.8L, 0.4L});
  UseRNG UseH(H);
  P = Array({10, 20, 30, 40});
  RealAr1ShuffleFirstPart(P, 4, 2);
  EXPECT_EQ(P, Array({40, 30, 20, 10}));
  EXPECT_EQ(H.Draws, 2);
}

TEST(VMAlloc, ShuffleIsAPermutation) {
  VRandom::Initialize();
  RealAr1Ptr P(101);
  std::iota(P.begin(), P.end(), 0);
  RealAr1Shuffle(P, 100);
  EXPECT_EQ(P[0], 0);
  RealAr1Ptr Sorted = P;
  std::sort(Sorted.begin() + 1, Sorted.end());
  for (int I = 1; I <= 100; ++I) EXPECT_EQ(Sorted[I], I);
  EXPECT_FALSE(std::is_sorted(P.begin() + 1, P.end()));
}

TEST(VMAlloc, CopyLeavesRowZero) {
  RealAr2Ptr From, To;
  RealAr2Alloc(From, 2, 2);
  RealAr2Alloc(To, 2, 2);
  for (int C = 1; C <= 2; ++C) {
    for (int R = 0; R <= 2; ++R) From[C][R] = 10 * C + R;
  }
  RealAr2Copy(From, To, 2, 2);
  EXPECT_EQ(To[1], RealAr1Ptr({0, 11, 12}));
  EXPECT_EQ(To[2], RealAr1Ptr({0, 21, 22}));
}

TEST(VMAlloc, ReadTriangReadsTheStrictLowerTriangle) {
  RealAr2Ptr M;
  RealAr2Alloc(M, 4, 4);
  std::istringstream In("0.5 -2 3e2\n7  8\n-1.25\nnot read\n");
  RealAr2ReadTriang(In, M, 4, 4);
  EXPECT_EQ(M[1], RealAr1Ptr({0, 0, 0.5L, -2, 300}));
  EXPECT_EQ(M[2], RealAr1Ptr({0, 0, 0, 7, 8}));
  EXPECT_EQ(M[3], RealAr1Ptr({0, 0, 0, 0, -1.25L}));
  std::string Rest;
  std::getline(In, Rest);
  EXPECT_EQ(Rest, "not read");

  const char* Bad[] = {"1 2 3\n4\n", "1 2 3\n4 x\n5\n", "1 2 3\n"};
  for (const char* Text : Bad) {
    std::istringstream BadIn(Text);
    auto [Code, Out] = Stopped([&] { RealAr2ReadTriang(BadIn, M, 4, 4); });
    EXPECT_EQ(Code, 1) << Text;
    EXPECT_NE(Out.find("column 2"), std::string::npos) << Out;
  }
}

TEST(VMAlloc, SquareRootOfSymmetricMatrices) {
  struct Case {
    std::vector<std::vector<Real>> A, Root;  // rows
  };
  const Case Cases[] = {
      {{{4}}, {{2}}},
      {{{5, 4}, {4, 5}}, {{2, 1}, {1, 2}}},  // hand: [[2,1],[1,2]]^2
      {{{1, 0, 0}, {0, 4, 0}, {0, 0, 9}}, {{1, 0, 0}, {0, 2, 0}, {0, 0, 3}}},
      {{{0, 0}, {0, 0}}, {{0, 0}, {0, 0}}},
  };
  for (const Case& C : Cases) {
    const int N = static_cast<int>(C.A.size());
    RealAr2Ptr A, B;
    RealAr2Alloc(A, N, N);
    RealAr2Alloc(B, N, N);
    for (int R = 1; R <= N; ++R) {
      for (int Col = 1; Col <= N; ++Col) A[Col][R] = C.A[R - 1][Col - 1];
    }
    EXPECT_TRUE(RealAr2Sqrt(A, B, N)) << "N = " << N;
    for (int R = 1; R <= N; ++R) {
      for (int Col = 1; Col <= N; ++Col) EXPECT_NEAR(B[Col][R], C.Root[R - 1][Col - 1], 1e-4L);
    }
  }
}

TEST(VMAlloc, SquareRootDivergesOnANegativeMatrix) {
  RealAr2Ptr A, B;
  RealAr2Alloc(A, 1, 1);
  RealAr2Alloc(B, 1, 1);
  A[1][1] = -4;
  EXPECT_FALSE(RealAr2Sqrt(A, B, 1));
  // hand: c = 0.495 / 2; start 2c(-4) = -1.98; three sweeps x := x + c(-4 - x^2),
  // the third being the first whose change exceeds ten times the first one's.
  const Real C = 0.2475L;
  Real X = -1.98L;
  for (int Sweep = 1; Sweep <= 3; ++Sweep) X += C * (-4 - X * X);
  EXPECT_NEAR(B[1][1], X, 1e-12L);

  A[1][1] = NAN;
  EXPECT_FALSE(RealAr2Sqrt(A, B, 1));
}
