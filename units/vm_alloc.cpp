/*
 * Every array kind here is a vector of N + 1 value-initialised elements, built by the Allocate
 * templates and released by swapping with an empty vector. A two-dimensional array is a vector of
 * column vectors whose element 0 stays an empty column. The sort and shuffle first check Len
 * against the vector's size and stop the run when it is too large. RealAr2Sqrt scales its step by
 * the largest absolute column sum of A, then sweeps until the change settles, grows, turns
 * non-finite or hits the sweep limit.
 */
#include "units/vm_alloc.h"

#include <algorithm>
#include <cmath>
#include <istream>
#include <sstream>
#include <utility>

#include "units/dat2str.h"
#include "units/random.h"
#include "units/run_abort.h"

namespace VMAlloc {

namespace {

// Makes room for elements 0..N, each with the value-initialised element.
template <class Vector>
bool Allocate(Vector& P, std::int32_t N, const char* Routine) {
  if (N < 0) {
    URunAbor::RunAbort(std::string(Routine) +
                       " asked for a negative number of elements: " + UDat2Str::IntToStr(N));
  }
  // The cast comes before the + 1, so a large N cannot overflow a signed int. Calling assign on an
  // array that is already allocated replaces its contents, so every element is reset to zero.
  P.assign(static_cast<std::size_t>(N) + 1, typename Vector::value_type{});
  return true;
}

template <class Vector>
void Release(Vector& P) {
  // Swapping with a temporary gives the storage back; clear would keep the capacity.
  Vector().swap(P);
}

template <class Column>
bool Allocate2(std::vector<Column>& P, std::int16_t NCols, std::int16_t NRows,
               const char* Routine) {
  if (NCols < 0 || NRows < 0) {
    URunAbor::RunAbort(std::string(Routine) + " asked for a negative number of columns or rows.");
  }
  // Column 0 stays empty; only columns 1..NCols get NRows + 1 rows.
  P.assign(static_cast<std::size_t>(NCols) + 1, Column{});
  for (int C = 1; C <= NCols; ++C) P[C].assign(static_cast<std::size_t>(NRows) + 1, {});
  return true;
}

template <class Column>
void Release2(std::vector<Column>& P, std::int16_t NCols) {
  // Clamping to P.size() - 1 keeps an NCols larger than the allocation, or an empty P (Last = -1),
  // from indexing out of range.
  const int Last = std::min<int>(NCols, static_cast<int>(P.size()) - 1);
  for (int C = Last; C >= 1; --C) Release(P[C]);
  Release(P);
}

// A routine's request for elements beyond the array is a programming error.
void CheckLength(const RealAr1Ptr& P, std::int32_t Len, const char* Routine) {
  // The data lives in 1..Len, so Len may be at most size - 1. For example, an array allocated for
  // 10 has size 11, and a Len of 11 stops the run.
  if (Len >= static_cast<std::int32_t>(P.size())) {
    URunAbor::RunAbort(std::string(Routine) + " was given a length of " + UDat2Str::IntToStr(Len) +
                       " for an array of " +
                       UDat2Str::IntToStr(static_cast<std::int32_t>(P.size()) - 1) + " elements.");
  }
}

}  // namespace

bool IntAr1Alloc(IntAr1Ptr& P, std::int32_t N) {
  return Allocate(P, N, "IntAr1Alloc");
}
void IntAr1Dealloc(IntAr1Ptr& P, std::int32_t /*N*/) {
  Release(P);
}
bool LongIntAr1Alloc(LongIntAr1Ptr& P, std::int32_t N) {
  return Allocate(P, N, "LongIntAr1Alloc");
}
void LongIntAr1Dealloc(LongIntAr1Ptr& P, std::int32_t /*N*/) {
  Release(P);
}
bool RealAr1Alloc(RealAr1Ptr& P, std::int32_t N) {
  return Allocate(P, N, "RealAr1Alloc");
}
void RealAr1Dealloc(RealAr1Ptr& P, std::int32_t /*N*/) {
  Release(P);
}
bool BoolAr1Alloc(BoolAr1Ptr& P, std::int32_t N) {
  return Allocate(P, N, "BoolAr1Alloc");
}
void BoolAr1Dealloc(BoolAr1Ptr& P, std::int32_t /*N*/) {
  Release(P);
}
bool Str80Ar1Alloc(Str80Ar1Ptr& P, std::int32_t N) {
  return Allocate(P, N, "Str80Ar1Alloc");
}
void Str80Ar1Dealloc(Str80Ar1Ptr& P, std::int32_t /*N*/) {
  Release(P);
}

bool RealAr2Alloc(RealAr2Ptr& P, std::int16_t NCols, std::int16_t NRows) {
  return Allocate2(P, NCols, NRows, "RealAr2Alloc");
}
void RealAr2Dealloc(RealAr2Ptr& P, std::int16_t NCols, std::int16_t /*NRows*/) {
  Release2(P, NCols);
}
bool IntAr2Alloc(IntAr2Ptr& P, std::int16_t NCols, std::int16_t NRows) {
  return Allocate2(P, NCols, NRows, "IntAr2Alloc");
}
void IntAr2Dealloc(IntAr2Ptr& P, std::int16_t NCols, std::int16_t /*NRows*/) {
  Release2(P, NCols);
}

void RealAr2Copy(const RealAr2Ptr& From, RealAr2Ptr& To, std::int16_t NCols, std::int16_t NRows) {
  for (int C = 1; C <= NCols; ++C) {
    for (int R = 1; R <= NRows; ++R) To[C][R] = From[C][R];
  }
}

void RealAr2ReadTriang(std::istream& InFile, RealAr2Ptr& M, std::int16_t NCols,
                       std::int16_t NRows) {
  // The last column has no entries below its diagonal, so NCols - 1 lines are read. Extra words on
  // a line are ignored.
  for (int C = 1; C <= NCols - 1; ++C) {
    std::string Line;
    if (!std::getline(InFile, Line)) {
      URunAbor::RunAbort("RealAr2ReadTriang found no line for column " + UDat2Str::IntToStr(C) +
                         ".");
    }
    std::istringstream Words(Line);
    for (int R = C + 1; R <= NRows; ++R) {
      std::string Word;
      Real Value = 0;
      if (!(Words >> Word) || !UDat2Str::TryStrToReal(Word, Value)) {
        URunAbor::RunAbort("RealAr2ReadTriang could not read row " + UDat2Str::IntToStr(R) +
                           " of column " + UDat2Str::IntToStr(C) + " from \"" + Line + "\".");
      }
      M[C][R] = Value;
    }
  }
}

void RealAr1Sort(RealAr1Ptr& P, std::int32_t Len) {
  CheckLength(P, Len, "RealAr1Sort");
  // The gap becomes the largest 2^k - 1 with 2^(k-1) not below Len. For Len = 10, D goes 2 → 4 →
  // 8, then becomes 7, and the sweeps use gaps 7, 3, 1. For Len 0 or 1, D = 1 and no pass moves
  // anything.
  std::int32_t D = 2;
  while (2 * D < Len) D *= 2;
  D -= 1;
  do {
    for (std::int32_t I = 1; I <= Len - D; ++I) {
      // Gapped insertion; the strict < leaves equal values where they are.
      for (std::int32_t J = I; J >= 1 && P[J + D] < P[J]; J -= D) std::swap(P[J], P[J + D]);
    }
    D /= 2;
  } while (D != 0);
}

void RealAr1Shuffle(RealAr1Ptr& P, std::int32_t Len) {
  RealAr1ShuffleFirstPart(P, Len, Len);
}

void RealAr1ShuffleFirstPart(RealAr1Ptr& P, std::int32_t Len, std::int32_t ShuffleFirstN) {
  CheckLength(P, Len, "RealAr1ShuffleFirstPart");
  // When ShuffleFirstN >= Len, the loop stops at Len - 1, because the last place could only swap
  // with itself. For example, with Len = 5 it runs over places 1..4.
  const std::int32_t MaxPlace = ShuffleFirstN < Len ? ShuffleFirstN : Len - 1;
  for (std::int32_t IPlace = 1; IPlace <= MaxPlace; ++IPlace) {
    const std::int32_t RandomPlace = VRandom::RandomUniformInt(IPlace, Len);
    if (RandomPlace != IPlace) std::swap(P[IPlace], P[RandomPlace]);
  }
}

bool RealAr2Sqrt(const RealAr2Ptr& A, RealAr2Ptr& B, std::int16_t N) {
  Real Norm = 0;
  for (int C = 1; C <= N; ++C) {
    Real ColumnSum = 0;
    for (int R = 1; R <= N; ++R) ColumnSum += std::fabs(A[C][R]);
    // NaN or infinite entries leave nothing to iterate on.
    if (!std::isfinite(ColumnSum)) return false;
    Norm = std::max(Norm, ColumnSum);
  }
  if (Norm == 0) {
    // The zero matrix is its own root (the step size below would be infinite).
    for (int C = 1; C <= N; ++C) {
      for (int R = 1; R <= N; ++R) B[C][R] = 0;
    }
    return true;
  }
  RealAr1Ptr W;
  if (!RealAr1Alloc(W, N)) {
    URunAbor::RunAbort("Unable to allocate RAM: Structure too large or insufficient RAM.");
  }
  // Norm bounds the size of A's eigenvalues. For Norm = 4, Step = 0.2475 and the first iterate is
  // 0.495 A.
  const Real Step = 0.495L / std::sqrt(Norm);
  for (int C = 1; C <= N; ++C) {
    // Only A[R][C] with R >= C is read, and it is mirrored into both triangles, so the start is
    // symmetric.
    for (int R = C; R <= N; ++R) B[R][C] = B[C][R] = 2 * Step * A[R][C];
  }

  Real Delta = 0;
  Real MinDelta = 0;
  for (std::int32_t Sweep = 1;; ++Sweep) {
    Delta = 0;
    for (int I = 1; I <= N; ++I) {
      for (int J = I; J <= N; ++J) {
        Real Square = 0;
        for (int K = 1; K <= N; ++K) Square += B[K][I] * B[J][K];
        W[J] = B[J][I] + Step * (A[J][I] - Square);
      }
      for (int J = I; J <= N; ++J) {
        const Real Change = std::fabs(W[J] - B[J][I]);
        // Written so that a NaN change (an iterate that overflowed) is kept.
        if (!std::isnan(Delta) && !(Change <= Delta)) Delta = Change;
        B[J][I] = W[J];
      }
    }
    // The lower triangle is copied into the upper one so the next sweep's products see a symmetric
    // B.
    for (int I = 1; I <= N; ++I) {
      for (int J = I + 1; J <= N; ++J) B[I][J] = B[J][I];
    }
    // A change more than ten times the best so far counts as divergence.
    MinDelta = Sweep == 1 ? Delta : std::min(MinDelta, Delta);
    // Divergence includes a NaN or infinite step; the sweep count bounds an
    // iteration that neither settles nor runs away.
    if (Delta <= Ar2SqrtTolerance || !(Delta <= 10 * MinDelta) || !std::isfinite(Delta) ||
        Sweep >= Ar2SqrtMaxSweeps) {
      break;
    }
  }
  RealAr1Dealloc(W, N);
  return Delta <= Ar2SqrtTolerance;
}

}  // namespace VMAlloc
