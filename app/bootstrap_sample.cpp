/*
 * Turns a bootstrap sample's counts and its analysed results into byte strings and back, using
 * WireWriter and WireReader. Each decoder reads fields in exactly the order its encoder writes
 * them. Every vector is written after its length, so a change to one side must be made on the
 * other too, or every later field is read from the wrong bytes. Flags travel as integers and come
 * back true for any nonzero value.
 */
#include "app/bootstrap_sample.h"

#include "app/worker_pool.h"

namespace ogivex {

namespace {

// Writes the length first so that TakeTexts knows how many texts follow; an empty vector writes
// only the 0.
void PutTexts(WireWriter& W, const std::vector<std::string>& Texts) {
  W.Int(static_cast<std::int64_t>(Texts.size()));
  for (const std::string& T : Texts) W.Text(T);
}

std::vector<std::string> TakeTexts(WireReader& R) {
  // Sizing the vector from the length that PutTexts wrote, then filling each slot, reads exactly
  // as many texts as were put.
  std::vector<std::string> Texts(static_cast<std::size_t>(R.Int()));
  for (std::string& T : Texts) T = R.Text();
  return Texts;
}

}  // namespace

std::string EncodeCounts(const SampleCounts& Counts) {
  WireWriter W;
  W.Int(static_cast<std::int64_t>(Counts.size()));
  for (const int C : Counts) W.Int(C);
  return W.Bytes();
}

SampleCounts DecodeCounts(const std::string& Bytes) {
  WireReader R(Bytes);
  SampleCounts Counts(static_cast<std::size_t>(R.Int()));
  for (int& C : Counts) C = static_cast<int>(R.Int());
  return Counts;
}

// Field order: the four flags, then for each set its ISet and its length-prefixed Par and Parms,
// then the data table, the warnings and the output events; DecodeSample reads them back in this
// order.
std::string EncodeSample(const AnalysedSample& A) {
  WireWriter W;
  W.Int(A.OK);
  W.Int(A.Redo);
  W.Int(A.DrewRandomNumbers);
  W.Int(A.RanOut);
  W.Int(static_cast<std::int64_t>(A.Measures.size()));
  for (const SetMeasures& M : A.Measures) {
    W.Int(M.ISet);
    W.Int(static_cast<std::int64_t>(M.Par.size()));
    for (const Real X : M.Par) W.Float(X);
    W.Int(static_cast<std::int64_t>(M.Parms.size()));
    for (const Real X : M.Parms) W.Float(X);
  }
  PutTexts(W, A.DataTable);
  W.Int(static_cast<std::int64_t>(A.Warnings.size()));
  for (const FitWarning& F : A.Warnings) {
    W.Int(F.ISet);
    W.Text(F.Text);
    W.Int(F.Count);
    W.Int(F.RanOut);
  }
  W.Int(static_cast<std::int64_t>(A.Output.size()));
  for (const OutputEvent& E : A.Output) {
    W.Int(E.Where);
    W.Text(E.Text);
  }
  return W.Bytes();
}

AnalysedSample DecodeSample(const std::string& Bytes) {
  WireReader R(Bytes);
  AnalysedSample A;
  A.OK = R.Int() != 0;
  A.Redo = R.Int() != 0;
  A.DrewRandomNumbers = R.Int() != 0;
  A.RanOut = R.Int() != 0;
  A.Measures.resize(static_cast<std::size_t>(R.Int()));
  for (SetMeasures& M : A.Measures) {
    M.ISet = static_cast<int>(R.Int());
    M.Par.resize(static_cast<std::size_t>(R.Int()));
    for (Real& X : M.Par) X = R.Float();
    M.Parms.resize(static_cast<std::size_t>(R.Int()));
    for (Real& X : M.Parms) X = R.Float();
  }
  A.DataTable = TakeTexts(R);
  A.Warnings.resize(static_cast<std::size_t>(R.Int()));
  for (FitWarning& F : A.Warnings) {
    F.ISet = static_cast<int>(R.Int());
    F.Text = R.Text();
    F.Count = static_cast<int>(R.Int());
    F.RanOut = R.Int() != 0;
  }
  A.Output.resize(static_cast<std::size_t>(R.Int()));
  for (OutputEvent& E : A.Output) {
    // The kind travels as its integer value and is cast back, so both ends must share the same
    // OutputEvent::Kind enumerators.
    E.Where = static_cast<OutputEvent::Kind>(R.Int());
    E.Text = R.Text();
  }
  return A;
}

}  // namespace ogivex
