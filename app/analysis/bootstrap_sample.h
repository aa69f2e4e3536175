#pragma once
// One bootstrap sample as it passes between the steps of the bootstrap:
// drawn (the simulated less counts), analysed (every set redone on it), then
// taken in sample order (accepted or discarded). Whatever the taking step
// needs from the analysis travels in AnalysedSample, because with workers
// the analysis runs in another process: a field added here must also be
// added to its wire form (EncodeSamples and DecodeSamples).

#include <cstdint>
#include <string>
#include <vector>

#include "app/input/case_data.h"
#include "app/analysis/parametric_fits.h"

namespace ogivex {

// The simulated less counts of levels 1..NStimLevels (element 0 unused).
using SampleCounts = std::vector<int>;

// Something the analysis of a sample wrote, in the order it was written.
struct OutputEvent {
  enum Kind : std::int64_t { ConsoleText, ConsoleMessage, DivisorMessage };
  Kind Where = ConsoleText;
  std::string Text;
};

struct SetMeasures {
  int ISet = 0;
  MeasureVector Par;
  // A parametric set's fitted parameters (IthParm 1..NDistParms, from
  // element 0), read before the next fit replaces them.
  std::vector<Real> Parms;
};

struct AnalysedSample {
  // Every analysed set passed the plausibility check.
  bool OK = false;
  // The measure vectors of the sets analysed, in the order analysed; the
  // analysis stops at the first set that fails.
  std::vector<SetMeasures> Measures;
  // A fit ran out of its budget (the sample is then discarded).
  bool RanOut = false;
  // The sample's data table, for the report of a discarded sample.
  std::vector<std::string> DataTable;
  // The warnings of the sample's fits, kept for the case's summary of them.
  std::vector<FitWarning> Warnings;
  // What the analysis wrote, when it ran in a worker (in the run itself it
  // writes at once).
  std::vector<OutputEvent> Output;
  // The worker could not analyse the sample as the run itself would (it
  // stopped, asked for input, drew random numbers, or the worker died): the
  // run redoes it.
  bool Redo = false;
  bool DrewRandomNumbers = false;
};

// The case as a worker needs it to analyse its samples: every value of the
// case's data (the worker, started at an earlier case, holds that case's).
std::string EncodeCase(const CaseData& Case);
void DecodeCase(const std::string& Bytes, CaseData& Case);

// A worker's job is the counts of several attempts, its reply their
// analyses in the same order: one message each way for the lot.
std::string EncodeCounts(const std::vector<SampleCounts>& Batch);
std::vector<SampleCounts> DecodeCounts(const std::string& Bytes);
std::string EncodeSamples(const std::vector<AnalysedSample>& Samples);
std::vector<AnalysedSample> DecodeSamples(const std::string& Bytes);

}  // namespace ogivex
