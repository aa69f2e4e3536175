// List: a discrete distribution from a table of values and probabilities.
// Lookups bisect the sorted values; the distribution function is the running
// sum at the largest value not above x.

#include "dists/families/list.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numeric>
#include <sstream>
#include <vector>

#include "dists/dist_base.h"
#include "units/dat2str.h"
#include "units/display.h"
#include "units/user_io.h"

namespace VCatalogue {

using UDat2Str::IntToStr;
using VDisplay::UCDProblem;

// Only PDF, CDF and raw moments are supplied here; every other function falls to the generic code.
ListRV::ListRV() {
  DistType = VGenRV::Discrete;
  KnownFn[VGenRV::PDFFn] = true;
  KnownFn[VGenRV::CDFFn] = true;
  KnownFn[VGenRV::RawMomentFn] = true;
  StringName = "List";
}

void ListRV::Init(std::int32_t MaxNeeded) {
  // Index 0 is a sentinel holding 0, so CDFVal[0] serves as the CDF below the first value and real
  // values start at index 1.
  XVal.assign(1, 0);
  PDFVal.assign(1, 0);
  CDFVal.assign(1, 0);
  // The extra slot is for the sentinel.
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
  // Indices start at 1 to skip the sentinel. The stable sort keeps equal values in the order they
  // were added.
  std::iota(Order.begin(), Order.end(), 1);
  std::stable_sort(Order.begin(), Order.end(),
                   [this](std::size_t A, std::size_t B) { return XVal[A] < XVal[B]; });
  VGenRV::RealAr1 X(1, 0), P(1, 0);
  for (const std::size_t I : Order) {
    // A run of values within Tolerance of its first value is one value.
    if (X.size() > 1 && XVal[I] - X.back() <= Tolerance) {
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
  // The running sum makes CDFVal[NValues] the total probability of the table.
  for (std::int32_t I = 1; I <= NValues; ++I) CDFVal[I] = CDFVal[I - 1] + PDFVal[I];
  // An empty table keeps the LowerBound of 0 set by Init and leaves UpperBound as it was.
  if (NValues > 0) {
    LowerBound = XVal[1];
    UpperBound = XVal[NValues];
  }
  XTolerance = Tolerance;
}

std::int32_t ListRV::NearestBelow(Real X) const {
  if (NValues < 1 || X < XVal[1]) return 0;
  if (X >= XVal[NValues]) return NValues;
  // upper_bound finds the first value above X, and the one before it is the last not above X. For
  // values 1, 2, 3 and X = 2.5, it points at index 3 and the result is 2.
  const auto It = std::upper_bound(XVal.begin() + 1, XVal.begin() + NValues + 1, X);
  return static_cast<std::int32_t>(It - XVal.begin()) - 1;
}

std::int32_t ListRV::Nearest(Real X) const {
  const std::int32_t Below = NearestBelow(X);
  if (Below == 0) return NValues > 0 ? 1 : 0;
  if (Below == NValues) return Below;
  // A point halfway between two values goes to the lower one.
  return (X - XVal[Below] <= XVal[Below + 1] - X) ? Below : Below + 1;
}

bool ListRV::LegalValue(Real X) {
  const std::int32_t I = Nearest(X);
  return I > 0 && std::fabs(XVal[I] - X) <= Tolerance;
}

Real ListRV::NearestLegal(Real X) {
  const std::int32_t I = Nearest(X);
  // With an empty table, X comes back unchanged.
  return I > 0 ? XVal[I] : X;
}

Real ListRV::IthValue(std::int32_t I) {
  // An index outside 1..NValues is clamped to the first or last value.
  return XVal[static_cast<std::size_t>(std::clamp<std::int32_t>(I, 1, NValues))];
}

Real ListRV::PDF(Real X) {
  // Points within Tolerance outside the bounds still count. Inside the bounds, X takes the
  // probability of its nearest stored value.
  if (NValues < 1 || X < LowerBound - Tolerance || X > UpperBound + Tolerance) return 0;
  return PDFVal[Nearest(X)];
}

Real ListRV::CDF(Real X) {
  if (NValues < 1 || X < LowerBound) return 0;
  if (X > UpperBound) return 1;
  // A step function: at a stored value the CDF includes that value's own probability.
  return CDFVal[NearestBelow(X)];
}

Real ListRV::RawMoment(std::int16_t I) {
  Real Sum = 0;
  for (std::int32_t K = 1; K <= NValues; ++K) Sum += std::pow(XVal[K], I) * PDFVal[K];
  return Sum;
}

namespace {

std::string Where(const std::string& FileName, std::int32_t Line) {
  return "Probability file " + FileName + ", line " + IntToStr(Line) + ": ";
}

std::vector<std::string> Words(const std::string& Line) {
  std::istringstream In(Line);
  std::vector<std::string> W;
  for (std::string Word; In >> Word;) W.push_back(Word);
  return W;
}

// Reads the next line into Line; a UTF-8 byte-order mark before the first
// line is dropped.
bool NextLine(std::istream& In, std::string& Line, bool First) {
  if (!UserIO::ReadLn(In, Line)) return false;
  // rfind with position 0 is a starts-with test. Only the first line can carry the mark.
  if (First && Line.rfind("\xEF\xBB\xBF", 0) == 0) Line.erase(0, 3);
  return true;
}

}  // namespace

bool ListRV::ReadProbabilityFile(const std::string& FileName) {
  std::ifstream In(FileName);
  if (!In) {
    UCDProblem(VDisplay::FileNotFound, "Cannot find probability file " + FileName);
    return false;
  }
  std::string Line;
  // The result is not checked. An empty file leaves Line empty, which gives no words and so the
  // count error below.
  NextLine(In, Line, true);
  std::vector<std::string> W = Words(Line);
  std::int32_t N = 0;
  if (W.size() != 1 || !UDat2Str::TryStrToInt(W[0], N) || N < 1 || N > MaxListValues) {
    UCDProblem(VDisplay::LimitsExceeded, Where(FileName, 1) +
                                             "the number of values must be a whole number from "
                                             "1 to " +
                                             IntToStr(MaxListValues) + ".");
    return false;
  }
  // Init must come before any Add, since it resets the tables and their sentinel.
  Init(N);
  const std::string Announced = IntToStr(N) + " values that line 1 announces.";
  Real Sum = 0;
  for (std::int32_t I = 1; I <= N; ++I) {
    const std::int32_t LineNo = I + 1;
    if (!NextLine(In, Line, false)) {
      UCDProblem(VDisplay::ParsingError,
                 Where(FileName, LineNo) + "the file ends before the " + Announced);
      return false;
    }
    W = Words(Line);
    Real X = 0;
    Real P = 0;
    if (W.size() != 2 || !UDat2Str::TryStrToReal(W[0], X) || !UDat2Str::TryStrToReal(W[1], P)) {
      UCDProblem(VDisplay::ParsingError, Where(FileName, LineNo) +
                                             "expected a value and its probability, separated by "
                                             "blanks.");
      return false;
    }
    if (P < 0 || P > 1) {
      UCDProblem(VDisplay::IllegalProbability,
                 Where(FileName, LineNo) + "the probability " + W[1] + " is not from 0 to 1.");
      return false;
    }
    Add(X, P);
    Sum += P;
  }
  // Lines beyond the announced values mean a wrong count: the table would
  // silently lose them.
  for (std::int32_t LineNo = N + 2; NextLine(In, Line, false); ++LineNo) {
    if (!Words(Line).empty()) {
      UCDProblem(VDisplay::ParsingError,
                 Where(FileName, LineNo) + "more lines than the " + Announced);
      return false;
    }
  }
  // The sum is checked before any scaling, so a file far from 1 is refused rather than rescaled.
  if (std::fabs(Sum - 1) > ListSumTolerance) {
    UCDProblem(VDisplay::IllegalProbability, "Probability file " + FileName +
                                                 ": the probabilities sum to " +
                                                 UDat2Str::RealToStr(Sum) + ", not 1.");
    return false;
  }
  // Probabilities written with a few decimals: the distribution function
  // must still reach 1.
  for (Real& P : PDFVal) P /= Sum;
  // Summarize runs after scaling so that the running sums reach 1.
  Summarize();
  StringName = "List(" + FileName + ")";
  return true;
}

void ListCF(std::unique_ptr<GenericRV>& RV) {
  RV = std::make_unique<ListRV>();
}

void ListDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC) {
  if (PC.NArguments != 1) {
    UCDProblem(VDisplay::WrongNumberParms, "Illegal argument list for List");
    return;
  }
  auto Made = std::make_unique<ListRV>();
  // RV is replaced only after a successful read, so a faulty file leaves the previous distribution
  // in place.
  if (!Made->ReadProbabilityFile(VParse::AsWritten(PC.Arguments[1]))) return;
  RV = std::move(Made);
}

void StartUpList() {
  // Registered directly rather than as a catalogue family, because the single argument is a file
  // name and not a searchable parameter.
  VInfStru::DistDB.AddOneD("List", 1, "FileName", "UUUUU", ListDF, ListCF);
}

}  // namespace VCatalogue
