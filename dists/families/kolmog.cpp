// Kolmog(N); see kolmog.h for the algorithms and their accuracy.

#include "dists/families/kolmog.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "units/floats.h"

namespace VCatalogue {

namespace {

// Powers of H are held as a matrix times 10^EQ; this factor and its exponent move magnitude
// between the two so that the entries stay within the range of Real.
constexpr Real Scale = 1e140L;
constexpr int ScaleExponent = 140;
// For x below 1 the theta-function series converges faster; for larger x the alternating series
// does.
constexpr Real ThetaSwitch = 1;  // below this x the theta-function form converges faster
constexpr int SeriesTerms = 100;

using Matrix = std::vector<Real>;  // m x m, row-major

// Skipping zero entries of X saves work, because the exact method's matrix is zero wherever I - J
// + 1 < 0.
Matrix Multiply(const Matrix& X, const Matrix& Y, int M) {
  Matrix Z(static_cast<std::size_t>(M) * M, 0);
  for (int I = 0; I < M; ++I) {
    for (int K = 0; K < M; ++K) {
      const Real XIK = X[I * M + K];
      if (XIK == 0) continue;
      for (int J = 0; J < M; ++J) Z[I * M + J] += XIK * Y[K * M + J];
    }
  }
  return Z;
}

// H^Power with a decimal exponent, by repeated squaring; the centre
// element is kept below 1e140 by moving powers of ten into the exponent.
void MPower(const Matrix& H, int M, std::int32_t Power, Matrix& Q, int& EQ) {
  // Needs Power >= 1, which Init ensures by rejecting N < 1. For example, Power 5 recurses to 2
  // and then to 1, giving H, then H^2, then H^4, and finally H * H^4.
  if (Power == 1) {
    Q = H;
    EQ = 0;
    return;
  }
  MPower(H, M, Power / 2, Q, EQ);
  Q = Multiply(Q, Q, M);
  // Squaring Q times 10^EQ squares the power of ten as well. Multiplying by H leaves EQ unchanged,
  // because H is unscaled.
  EQ *= 2;
  if (Power % 2 == 1) Q = Multiply(H, Q, M);
  if (Q[(M / 2) * M + M / 2] > Scale) {
    for (Real& E : Q) E /= Scale;
    EQ += ScaleExponent;
  }
}

// The order of the exact method's matrix at D.
int ExactOrder(std::int32_t N, Real D) {
  // K is N D rounded up, for N D not an integer. For example, N = 10 and D = 0.274 give N D =
  // 2.74, then nearbyint(2.24) = 2, so K = 3 and the order is 5.
  const Real K = std::nearbyint(N * D - 0.5L) + 1;
  return static_cast<int>(2 * K - 1);
}

}  // namespace

Real KolmogorovExactCDF(std::int32_t N, Real D) {
  const int K = static_cast<int>(std::nearbyint(N * D - 0.5L)) + 1;
  const int M = 2 * K - 1;
  // H lies in [0, 1). In the example above, H = 3 - 2.74 = 0.26.
  const Real H = K - N * D;
  Matrix HM(static_cast<std::size_t>(M) * M);
  for (int I = 0; I < M; ++I) {
    for (int J = 0; J < M; ++J) HM[I * M + J] = I - J + 1 >= 0 ? 1 : 0;
  }
  for (int I = 0; I < M; ++I) {
    HM[I * M] -= std::pow(H, static_cast<Real>(I + 1));
    HM[(M - 1) * M + I] -= std::pow(H, static_cast<Real>(M - I));
  }
  // The corner correction applies only when H > 1/2.
  if (2 * H - 1 > 0) HM[(M - 1) * M] += std::pow(2 * H - 1, static_cast<Real>(M));
  for (int I = 0; I < M; ++I) {
    for (int J = 0; J < M; ++J) {
      // Divides each entry by (I - J + 1)!. Entries where I - J + 1 <= 0 are left as they are.
      for (int G = 1; G <= I - J + 1; ++G) HM[I * M + J] /= G;
    }
  }
  Matrix Q;
  int EQ = 0;
  MPower(HM, M, N, Q, EQ);
  // The result is the centre element of H^N times N!/N^N. K - 1 = M/2 is the same element that
  // MPower checks.
  Real S = Q[(K - 1) * M + K - 1];
  // Multiplying in N!/N^N one factor at a time, and scaling S up whenever it falls below 1e-140,
  // keeps the product from underflowing.
  for (std::int32_t I = 1; I <= N; ++I) {
    S = S * I / N;
    if (S < 1 / Scale) {
      S *= Scale;
      EQ -= ScaleExponent;
    }
  }
  return S * std::pow(Real{10}, static_cast<Real>(EQ));
}

// Kolmogorov's limit 1 - 2 sum (-1)^(k-1) e^(-2 k^2 x^2), with 2 x^2 taken
// as (2.000071 + 0.331/sqrt(N) + 1.409/N) s; for small x its equivalent
// theta-function form sqrt(2 pi)/x sum e^(-(2k-1)^2 pi^2/(8 x^2)).
Real KolmogorovLimitCDF(std::int32_t N, Real S) {
  const Real C = 2.000071L + 0.331L / std::sqrt(static_cast<Real>(N)) + 1.409L / N;
  const Real X2 = C * S / 2;
  // S <= 0 means D = 0, where the CDF is 0.
  if (X2 <= 0) return 0;
  const Real X = std::sqrt(X2);
  Real Sum = 0;
  if (X < ThetaSwitch) {
    const Real Pi2 = std::numbers::pi_v<Real> * std::numbers::pi_v<Real>;
    for (int K = 1; K <= SeriesTerms; ++K) {
      const Real Term = std::exp(-(2 * K - 1) * (2 * K - 1) * Pi2 / (8 * X2));
      Sum += Term;
      // Stops once a term is negligible relative to the sum. The alternating series below instead
      // uses an absolute threshold.
      if (Term < 1e-25L * Sum) break;
    }
    return std::sqrt(2 * std::numbers::pi_v<Real>) / X * Sum;
  }
  for (int K = 1; K <= SeriesTerms; ++K) {
    const Real Term = std::exp(-2 * K * K * X2);
    Sum += K % 2 == 1 ? Term : -Term;
    if (Term < 1e-25L) break;
  }
  return 1 - 2 * Sum;
}

KolmogRV::KolmogRV() {
  SetPrecisions(1e-8L);
  UseApproximation = true;
  ConstructFamily("I", {VGenRV::CDFFn});
}

void KolmogRV::Init(std::int32_t NewN) {
  BeginInit();
  if (NewN < 1) {
    Reject("Tried to initialize Kolmog distribution with N < 1.");
    return;
  }
  N = NewN;
  // A memoized pair is used only when both bounds are present; otherwise both are searched for
  // again and stored.
  const auto Lower = Memo.Find(MemoKey(), ParmSetMemo::Lower);
  const auto Upper = Memo.Find(MemoKey(), ParmSetMemo::Upper);
  if (Lower && Upper) {
    LowerBound = *Lower;
    UpperBound = *Upper;
  } else {
    FindBounds();
    Memo.Keep(MemoKey(), ParmSetMemo::Lower, LowerBound);
    Memo.Keep(MemoKey(), ParmSetMemo::Upper, UpperBound);
  }
  FinishInit();
}

void KolmogRV::FindBounds() {
  // Provisional bounds stop CDF from clipping the search to 0 or 1.
  LowerBound = VFloats::VeryNearlyZero;
  UpperBound = 1;
  Real M = VFloats::NearlyZero;
  while (CDF(M) > VFloats::VeryNearlyZero) M /= 1.2L;
  while (CDF(M) < VFloats::VeryNearlyZero) M *= 1.2L;
  // One 1.2 step below the first point whose CDF reaches VeryNearlyZero.
  LowerBound = M / 1.2L;
  UpperBound = 1;
  M = 0.9L;
  while (CDF(M) < VFloats::VeryNearlyOne) M *= 1.2L;
  do {
    M /= 1.2L;
  } while (CDF(M) > VFloats::VeryNearlyOne);
  // One 1.2 step above the last point whose CDF does not exceed VeryNearlyOne.
  UpperBound = 1.2L * M;
}

ParmSetMemo::Key KolmogRV::MemoKey() const {
  // Gives a distinct key for each pair of N and UseApproximation, so exact and approximate results
  // are never mixed.
  return 2 * static_cast<ParmSetMemo::Key>(N) + (UseApproximation ? 1 : 0);
}

Real KolmogRV::Mean() {
  return Memo.Get(
      MemoKey(), ParmSetMemo::Mean, [this] { return GenericRV::Mean(); }, IntegralPrecisRel);
}

Real KolmogRV::Variance() {
  return Memo.Get(
      MemoKey(), ParmSetMemo::Variance, [this] { return GenericRV::Variance(); },
      IntegralPrecisRel);
}

Real KolmogRV::CDF(Real X) {
  if (X <= LowerBound) return 0;
  // D never exceeds 1, where the exact method's matrix would not apply.
  if (X >= UpperBound || X >= 1) return 1;
  const Real S = X * X * N;
  if (UseApproximation) {
    // In the far upper tail, the leading term of the limiting series alone is used.
    if (S > 7.24L || (S > 3.76L && N > 99)) {
      return 1 -
             2 * std::exp(-(2.000071L + 0.331L / std::sqrt(static_cast<Real>(N)) + 1.409L / N) * S);
    }
    // The exact method is used only when its matrix order stays within MaxExactOrder, or always
    // when UseApproximation is false.
    if (ExactOrder(N, X) > MaxExactOrder) return KolmogorovLimitCDF(N, S);
  }
  return KolmogorovExactCDF(N, X);
}

void KolmogCF(std::unique_ptr<GenericRV>& RV) {
  CatalogueCF<KolmogRV>(RV);
}

void KolmogDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC) {
  CatalogueRoundedDF<KolmogRV>(RV, PC);
}

void StartUpKolmog() {
  RegisterFamily<KolmogRV>(KolmogDF, KolmogCF);
}

}  // namespace VCatalogue
