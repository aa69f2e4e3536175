// List: a discrete distribution from a table of values and probabilities.
// Lookups bisect the sorted values; the distribution function is the running
// sum at the largest value not above x.

#include "dists/list.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace VCatalogue {

// PDF, CDF and RawMoment are computed from the table; the base class derives the other operations
// from them.
ListRV::ListRV() {
  DistType = VGenRV::Discrete;
  KnownFn[VGenRV::PDFFn] = true;
  KnownFn[VGenRV::CDFFn] = true;
  KnownFn[VGenRV::RawMomentFn] = true;
  StringName = "List";
}

// Element 0 of each table is a placeholder, so values sit at 1..N. NValues stays 0 until Summarize
// runs.
void ListRV::Init(std::int32_t MaxNeeded) {
  XVal.assign(1, 0);
  PDFVal.assign(1, 0);
  CDFVal.assign(1, 0);
  XVal.reserve(static_cast<std::size_t>(MaxNeeded) + 1);
  PDFVal.reserve(static_cast<std::size_t>(MaxNeeded) + 1);
  NValues = 0;
  LowerBound = 0;
  Initialized = true;
}

void ListRV::Add(Real X, Real P) {
  XVal.push_back(X);
  PDFVal.push_back(P);
}

void ListRV::Summarize() {
  const std::size_t N = XVal.size() - 1;
  std::vector<std::size_t> Order(N);
  std::iota(Order.begin(), Order.end(), 1);
  // Indices rather than values are sorted so that each value keeps its probability, and the stable
  // sort leaves equal values in the order they were added.
  std::stable_sort(Order.begin(), Order.end(),
                   [this](std::size_t A, std::size_t B) { return XVal[A] < XVal[B]; });
  VGenRV::RealAr1 X(1, 0), P(1, 0);
  for (const std::size_t I : Order) {
    // A run of values within Tolerance of its first value is one value.
    if (X.size() > 1 && XVal[I] - X.back() <= Tolerance) {
      // X.back() never moves during a merge. With Tolerance 1e-8, the values 0, 0.6e-8 and 1.2e-8
      // give two values: the second joins 0 and the third starts a new one.
      P.back() += PDFVal[I];
    } else {
      X.push_back(XVal[I]);
      P.push_back(PDFVal[I]);
    }
  }
  XVal = std::move(X);
  PDFVal = std::move(P);
  NValues = static_cast<std::int32_t>(XVal.size() - 1);
  CDFVal.assign(XVal.size(), 0);
  for (std::int32_t I = 1; I <= NValues; ++I) CDFVal[I] = CDFVal[I - 1] + PDFVal[I];
  if (NValues > 0) {
    LowerBound = XVal[1];
    UpperBound = XVal[NValues];
  }
  XTolerance = Tolerance;
}

std::int32_t ListRV::NearestBelow(Real X) const {
  if (NValues < 1 || X < XVal[1]) return 0;
  if (X >= XVal[NValues]) return NValues;
  const auto It = std::upper_bound(XVal.begin() + 1, XVal.begin() + NValues + 1, X);
  // upper_bound over 1..NValues finds the first value above X. For values 1, 2, 4 and X = 3 it
  // points at index 3, so 2 is returned.
  return static_cast<std::int32_t>(It - XVal.begin()) - 1;
}

std::int32_t ListRV::Nearest(Real X) const {
  const std::int32_t Below = NearestBelow(X);
  if (Below == 0) return NValues > 0 ? 1 : 0;
  if (Below == NValues) return Below;
  // A tie goes to the lower value: X = 3 between 2 and 4 gives the index of 2.
  return (X - XVal[Below] <= XVal[Below + 1] - X) ? Below : Below + 1;
}

bool ListRV::LegalValue(Real X) {
  const std::int32_t I = Nearest(X);
  return I > 0 && std::fabs(XVal[I] - X) <= Tolerance;
}

Real ListRV::NearestLegal(Real X) {
  const std::int32_t I = Nearest(X);
  return I > 0 ? XVal[I] : X;
}

Real ListRV::IthValue(std::int32_t I) {
  return XVal[static_cast<std::size_t>(std::clamp<std::int32_t>(I, 1, NValues))];
}

Real ListRV::PDF(Real X) {
  // Within the bounds, widened by Tolerance, any X takes the probability of its nearest tabled
  // value.
  if (NValues < 1 || X < LowerBound - Tolerance || X > UpperBound + Tolerance) return 0;
  return PDFVal[Nearest(X)];
}

Real ListRV::CDF(Real X) {
  if (NValues < 1 || X < LowerBound) return 0;
  if (X > UpperBound) return 1;
  // Between values the step stays at the running sum of the value below: with values 1, 2, 4,
  // CDF(3) is CDFVal[2].
  return CDFVal[NearestBelow(X)];
}

Real ListRV::RawMoment(std::int16_t I) {
  Real Sum = 0;
  for (std::int32_t K = 1; K <= NValues; ++K) Sum += std::pow(XVal[K], I) * PDFVal[K];
  return Sum;
}

}  // namespace VCatalogue
