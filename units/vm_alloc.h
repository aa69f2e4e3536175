#pragma once
// VMAlloc: the variable-length arrays passed between modules. An array
// allocated for N holds elements 0..N and carries its data in 1..N (element 0
// exists and is sometimes used). Two-dimensional arrays are arrays of column
// arrays, M[Col][Row] with columns 1..NCols and rows 0..NRows. Also an
// in-place sort, a random shuffle, a copy, a reader of triangular matrices
// and an iterative symmetric matrix square root.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "units/floats.h"

namespace VMAlloc {

using VFloats::Real;

// Declared index bounds of the array types. The storage itself is sized by
// the allocation, so these only document the intended use.
inline constexpr std::int32_t MaxAr1Index = 6550;
inline constexpr std::int32_t MaxStr80Index = 790;
inline constexpr std::int32_t MaxAr2Cols = 6550;

// The owning handle of each array: a vector of N + 1 elements. Code that
// only borrows an array takes it by reference.
using IntAr1Ptr = std::vector<std::int16_t>;
using LongIntAr1Ptr = std::vector<std::int32_t>;
using RealAr1Ptr = std::vector<Real>;
using BoolAr1Ptr = std::vector<bool>;
using String80 = std::string;  // at most 80 characters, cut by UStringH::Cut
using Str80Ar1Ptr = std::vector<String80>;
// Element 0 of the column array is an empty column; columns are 1..NCols.
using IntAr2Ptr = std::vector<IntAr1Ptr>;
using RealAr2Ptr = std::vector<RealAr1Ptr>;

// Allocation: room for elements 0..N, all zero (empty strings, false). The
// result is always true; exhaustion of memory ends the program. A negative N
// is a programming error and stops the program.
bool IntAr1Alloc(IntAr1Ptr& P, std::int32_t N);
void IntAr1Dealloc(IntAr1Ptr& P, std::int32_t N);
bool LongIntAr1Alloc(LongIntAr1Ptr& P, std::int32_t N);
void LongIntAr1Dealloc(LongIntAr1Ptr& P, std::int32_t N);
bool RealAr1Alloc(RealAr1Ptr& P, std::int32_t N);
void RealAr1Dealloc(RealAr1Ptr& P, std::int32_t N);
bool BoolAr1Alloc(BoolAr1Ptr& P, std::int32_t N);
void BoolAr1Dealloc(BoolAr1Ptr& P, std::int32_t N);
bool Str80Ar1Alloc(Str80Ar1Ptr& P, std::int32_t N);
void Str80Ar1Dealloc(Str80Ar1Ptr& P, std::int32_t N);

// NCols columns, each with rows 0..NRows; release frees the columns from the
// last to the first, then the column array.
bool RealAr2Alloc(RealAr2Ptr& P, std::int16_t NCols, std::int16_t NRows);
void RealAr2Dealloc(RealAr2Ptr& P, std::int16_t NCols, std::int16_t NRows);
bool IntAr2Alloc(IntAr2Ptr& P, std::int16_t NCols, std::int16_t NRows);
void IntAr2Dealloc(IntAr2Ptr& P, std::int16_t NCols, std::int16_t NRows);

// To[c][r] := From[c][r] for c = 1..NCols, r = 1..NRows (row 0 is not copied).
void RealAr2Copy(const RealAr2Ptr& From, RealAr2Ptr& To, std::int16_t NCols, std::int16_t NRows);

// Reads the strictly lower triangle: for c = 1..NCols - 1 the values
// M[c][c + 1..NRows] from one line of InFile. A line that ends early or holds
// text that is not a number stops the program with a message naming the
// column.
void RealAr2ReadTriang(std::istream& InFile, RealAr2Ptr& M, std::int16_t NCols, std::int16_t NRows);

// Sorts P[1..Len] ascending in place (Shell sort with gaps 2^k - 1; equal
// elements are never swapped).
void RealAr1Sort(RealAr1Ptr& P, std::int32_t Len);

// A random permutation of P[1..Len] drawn through CurrentRNG.
void RealAr1Shuffle(RealAr1Ptr& P, std::int32_t Len);
// Partial Fisher-Yates: afterwards P[1..min(ShuffleFirstN, Len - 1)] is a
// uniformly random selection, in random order, of the values of P[1..Len].
void RealAr1ShuffleFirstPart(RealAr1Ptr& P, std::int32_t Len, std::int32_t ShuffleFirstN);

// B := a symmetric square root of the symmetric N x N matrix A, by the
// fixed-point iteration X := X + c (A - X^2). True when it settled; on
// divergence B holds the last iterate. B must be allocated N x N.
bool RealAr2Sqrt(const RealAr2Ptr& A, RealAr2Ptr& B, std::int16_t N);

// Bounds of the iteration of RealAr2Sqrt.
inline constexpr Real Ar2SqrtTolerance = 1e-5L;
inline constexpr std::int32_t Ar2SqrtMaxSweeps = 10000;

}  // namespace VMAlloc
