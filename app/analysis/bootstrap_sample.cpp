/*
 * Turns the bootstrap's messages to and from flat byte strings: the case's data, a batch of
 * simulated counts, and the analysed samples sent back. Each Encode function writes fields with a
 * WireWriter in a fixed order, and its Decode partner reads them with a WireReader in exactly that
 * order, so the two must be changed together. Every list goes as its length followed by its
 * elements. Booleans travel as integers and read back true when nonzero.
 */
#include "app/analysis/bootstrap_sample.h"

#include <type_traits>

#include "app/analysis/worker_pool.h"

namespace ogivex {

namespace {

// The count goes first so that TakeTexts can size its vector before it reads the strings.
void PutTexts(WireWriter& W, const std::vector<std::string>& Texts) {
  W.Int(static_cast<std::int64_t>(Texts.size()));
  for (const std::string& T : Texts) W.Text(T);
}

// Mirror of PutTexts: the leading count sizes the vector, then each element is read in order.
std::vector<std::string> TakeTexts(WireReader& R) {
  std::vector<std::string> Texts(static_cast<std::size_t>(R.Int()));
  for (std::string& T : Texts) T = R.Text();
  return Texts;
}

// One template serves both the int and the Real vectors of the case. Integral element types go as
// Int and the others as Float, chosen at compile time.
template <typename T>
void PutValues(WireWriter& W, const std::vector<T>& Values) {
  W.Int(static_cast<std::int64_t>(Values.size()));
  for (const T V : Values) {
    if constexpr (std::is_integral_v<T>) {
      W.Int(V);
    } else {
      W.Float(V);
    }
  }
}

// Resizes the caller's vector to the sent length, dropping whatever it held, and casts each Int
// back to the element type.
template <typename T>
void TakeValues(WireReader& R, std::vector<T>& Values) {
  Values.resize(static_cast<std::size_t>(R.Int()));
  for (T& V : Values) {
    if constexpr (std::is_integral_v<T>) {
      V = static_cast<T>(R.Int());
    } else {
      V = R.Float();
    }
  }
}

// The field order here is not the struct's declaration order: Redo and DrewRandomNumbers follow
// OK. TakeSample reads in this same order. Each SetMeasures sends its two vectors as
// count-prefixed lists, and so do the warnings and the output events.
void PutSample(WireWriter& W, const AnalysedSample& A) {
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
}

// Starts from a default AnalysedSample and overwrites every field that PutSample writes. The
// output kind is cast back from its Int value.
AnalysedSample TakeSample(WireReader& R) {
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
    E.Where = static_cast<OutputEvent::Kind>(R.Int());
    E.Text = R.Text();
  }
  return A;
}

}  // namespace

// Sends the seven Real vectors, then the four int vectors, then two scalars, then twelve Reals,
// six of them the quantile fields. DecodeCase walks the same lists in the same order.
std::string EncodeCase(const CaseData& Case) {
  WireWriter W;
  for (const std::vector<Real>* V :
       {&Case.StimValue, &Case.RawCumProb, &Case.RawProb, &Case.CumProb, &Case.Prob,
        &Case.HoldCumProb, &Case.SamplePctValue}) {
    PutValues(W, *V);
  }
  for (const std::vector<int>* V : {&Case.NTrials, &Case.RawNLess, &Case.NLess, &Case.NGreater}) {
    PutValues(W, *V);
  }
  W.Int(Case.NStimLevels);
  W.Int(Case.Pathological);
  const SKQuantiles& Q = Case.Quantiles;
  for (const Real X : {Case.MeanOfStimLevels, Case.VarOfStimLevels, Case.MinOKMean, Case.MaxOKMean,
                       Case.MaxOKSD, Case.LnLikelihd, Q.Q1, Q.Q2, Q.Q3, Q.Z1, Q.Z5, Q.Z9}) {
    W.Float(X);
  }
  return W.Bytes();
}

// Fills the fields of an existing Case. Fields that EncodeCase does not write keep whatever the
// Case held before.
void DecodeCase(const std::string& Bytes, CaseData& Case) {
  WireReader R(Bytes);
  for (std::vector<Real>* V : {&Case.StimValue, &Case.RawCumProb, &Case.RawProb, &Case.CumProb,
                               &Case.Prob, &Case.HoldCumProb, &Case.SamplePctValue}) {
    TakeValues(R, *V);
  }
  for (std::vector<int>* V : {&Case.NTrials, &Case.RawNLess, &Case.NLess, &Case.NGreater}) {
    TakeValues(R, *V);
  }
  Case.NStimLevels = static_cast<int>(R.Int());
  Case.Pathological = R.Int() != 0;
  SKQuantiles& Q = Case.Quantiles;
  for (Real* X : {&Case.MeanOfStimLevels, &Case.VarOfStimLevels, &Case.MinOKMean, &Case.MaxOKMean,
                  &Case.MaxOKSD, &Case.LnLikelihd, &Q.Q1, &Q.Q2, &Q.Q3, &Q.Z1, &Q.Z5, &Q.Z9}) {
    *X = R.Float();
  }
}

// A batch of {0,3,5} and {0,1} is written as 2, then 3,0,3,5, then 2,0,1. Element 0 of each count
// vector is sent too.
std::string EncodeCounts(const std::vector<SampleCounts>& Batch) {
  WireWriter W;
  W.Int(static_cast<std::int64_t>(Batch.size()));
  for (const SampleCounts& Counts : Batch) {
    W.Int(static_cast<std::int64_t>(Counts.size()));
    for (const int C : Counts) W.Int(C);
  }
  return W.Bytes();
}

// Keeps the batch in the order it was sent, with each vector's element 0 coming back as it went.
std::vector<SampleCounts> DecodeCounts(const std::string& Bytes) {
  WireReader R(Bytes);
  std::vector<SampleCounts> Batch(static_cast<std::size_t>(R.Int()));
  for (SampleCounts& Counts : Batch) {
    Counts.resize(static_cast<std::size_t>(R.Int()));
    for (int& C : Counts) C = static_cast<int>(R.Int());
  }
  return Batch;
}

// One message holds every sample of a batch, prefixed by their count.
std::string EncodeSamples(const std::vector<AnalysedSample>& Samples) {
  WireWriter W;
  W.Int(static_cast<std::int64_t>(Samples.size()));
  for (const AnalysedSample& A : Samples) PutSample(W, A);
  return W.Bytes();
}

std::vector<AnalysedSample> DecodeSamples(const std::string& Bytes) {
  WireReader R(Bytes);
  std::vector<AnalysedSample> Samples(static_cast<std::size_t>(R.Int()));
  for (AnalysedSample& A : Samples) A = TakeSample(R);
  return Samples;
}

}  // namespace ogivex
