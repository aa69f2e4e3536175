#pragma once
// The bootstrap of a case: simulated repetitions of its experiment (the same
// trials at every level, each a less response with the observed
// probability, or with a parametric bootstrap the probability that a chosen
// set's fit gives the level), every analysis set redone on each, and the spread of each
// measure over the accepted samples as its standard error. A sample is
// accepted or discarded as a whole: every set's refitted measures must pass
// the plausibility check.
//
// Each attempt at a sample goes through three steps: it is drawn (from the
// one generator of the run, in sequence), analysed, and taken in attempt
// order (accepted, or discarded and drawn again). Only the analyses may run
// in worker processes, so the draws, the sums, the dots, the reports of
// discarded samples and every warning are those of the one-process run.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/analysis/analysis_sets.h"
#include "app/analysis/bootstrap_sample.h"
#include "app/input/case_data.h"
#include "app/analysis/parametric_fits.h"
#include "app/analysis/sample_record.h"
#include "app/input/settings.h"
#include "units/user_io.h"

namespace ogivex {

class WorkerPool;

// Discarded samples allowed per requested sample before a case's redraws
// stop: a case no sample of which can pass would otherwise be redrawn for
// ever.
inline constexpr std::int64_t DiscardsPerSample = 100;
// Samples whose fits ran out of their budget allowed per case before the
// redraws stop: each such sample has cost a whole budget, and a set that
// runs out on several samples will mostly go on doing so.
inline constexpr std::int64_t RanOutSamples = 10;
// Attempts of a case that, all discarded by the same set for a reason they
// share, end its redraws: a case whose samples all fail one check in the
// same way (a spread of the levels far below any fit's SD) would otherwise
// be redrawn DiscardsPerSample times per sample.
inline constexpr std::int64_t DiscardsAlike = 200;
// Discarded samples of a case shown in full; the rest are counted in one line.
inline constexpr std::int64_t DiscardsShown = 3;
// Times one divisor line of a case's samples is written; the rest are
// counted in one line after the case's bootstrap. A case whose levels leave
// the Spearman-Kaerber set no spread writes the same lines for every sample.
inline constexpr std::int64_t DivisorLinesShown = 3;
// The most attempts a worker is handed at once.
inline constexpr std::int64_t MaxBatch = 16;

class Bootstrapper {
 public:
  // OutFile is the text report (written to when the settings want it);
  // DivisorMessage receives the divisor messages of the Spearman-Kaerber
  // analysis of the samples.
  Bootstrapper(const Settings& RunSettings, CaseData& Case, AnalysisSets& Sets,
               ParametricFits& Fits, UserIO::OutTextFile& OutFile,
               DivisorMessageSink DivisorMessage);
  // Ends the workers, if any were started.
  ~Bootstrapper();
  Bootstrapper(const Bootstrapper&) = delete;
  Bootstrapper& operator=(const Bootstrapper&) = delete;

  // The whole bootstrap of the current case (ICase names it in warnings).
  // Leaves BootSD of every set holding the standard errors.
  void Bootstrap(int ICase);

  // Draws one simulated set of less counts into the case's NLess: at every
  // level in turn, one uniform deviate per trial, a less response when it
  // lies at or below the level's probability of one (DrawProb).
  void SimulateSession();
  // The probability of a less response at each level that the case's
  // samples are drawn with: the observed proportions, or with a parametric
  // bootstrap the chosen set's fitted ones (the observed proportions, with a
  // warning, when that set has no fit for the case).
  void ChooseDrawProbabilities(int ICase);
  // The jackknife of the case for the acceleration of BCa intervals: every
  // analysis redone with one trial left out, once per level and kind of
  // response (every trial of one kind at one level leaves the same data),
  // each handed to the record with the number of trials it stands for.
  void Jackknife();
  void BootstrapInitialize(int ISet);
  void BootstrapAccumulate(int ISet);
  // Turns the sums into means and standard deviations; Accepted is the
  // number of samples that entered the sums (NBootSamples unless the
  // redraws were stopped).
  void BootstrapSummarize(int ISet, int Accepted);

  // Analyses the sample in the case's NLess: every set redone, each checked,
  // stopping at the first that fails (unless told to go on). Divisor
  // messages go to Sink; console output is written as it comes.
  AnalysedSample AnalyseSample(const DivisorMessageSink& Sink, bool StopAtFailure = true);

  std::int64_t MaxDiscards() const { return DiscardsPerSample * Set.NBootSamples; }
  // Whether the current case's samples go to workers: more than one worker
  // wanted, and nothing in the analysis that workers could not reproduce
  // (a search log, problem reports collected rather than printed, analyses
  // that draw random numbers).
  bool UsesWorkers() const;
  // Samples discarded for the last case, and those of them whose fits ran
  // out of their budget.
  std::int64_t Discarded = 0;
  std::int64_t RanOut = 0;
  // When set, receives every accepted sample (for intervals).
  SampleRecord* Record = nullptr;
  // Set once a worker's analysis drew random numbers (a search from random
  // start points): that attempt and every later one of the run are then
  // analysed in this process, where those draws take their place in the
  // one stream as in the one-process run.
  bool AnalysisDrawsRandomNumbers = false;

 private:
  // Where the bootstrap of the case stands, in attempt order.
  struct Progress {
    int Accepted = 0;
    std::int64_t Discarded = 0;
    std::int64_t RanOut = 0;  // discarded because a fit ran out of its budget
    bool GaveUp = false;
    // While no attempt has been accepted: the set that failed the check in
    // every discarded attempt (0 when they differ), and the reasons
    // (DiscardReason bits) that all of them share.
    int FailingSet = 0;
    unsigned SharedReasons = 0;
    bool SampleOpen = false;  // the current sample's dot is written
    std::int64_t Attempts = 0;
  };
  bool Finished(const Progress& P) const;
  // Attempts that will be taken beyond those already taken, but for a case
  // ended by fits that ran out: the workers are handed no more.
  std::int64_t AttemptsStillNeeded(const Progress& P) const;

  void RunInProcess(Progress& P);
  void RunWithWorkers(Progress& P);
  // Starts the workers when none are running: forks of the run as it
  // stands, kept for the cases that follow (each is sent a case's data with
  // its first job of the case). Whatever else the analysis reads must not
  // change between cases (settings, budgets, the sets' starting values), or
  // must be sent along with the case's data.
  void StartWorkers();
  // The steps of one attempt, in attempt order.
  void OpenAttempt(Progress& P);
  void TakeAttempt(Progress& P, const AnalysedSample& A);
  // Why a discarded attempt failed: the ParametricFits::CheckFailure bits
  // of the set that failed, or RanOutReason.
  unsigned DiscardReason(const AnalysedSample& A) const;
  // Notes a discarded attempt's set and reason among those of the case.
  static void NoteDiscard(Progress& P, int ISet, unsigned Reason);
  // Writes what a worker's analysis wrote, in the order it wrote it.
  void Replay(const AnalysedSample& A);
  // Puts the generator back to the start of the case and draws attempts
  // 1..Attempt again (none for 0): the case's counts and the generator are
  // then where the one-process run has them after drawing that attempt.
  void RedrawAttempt(std::int64_t Attempt);
  // The job of a worker: the analyses of the attempts whose counts it is
  // sent, each with what it wrote recorded.
  std::string AnalyseInWorker(const std::string& Job);
  AnalysedSample AnalyseRecorded();
  // Attempts handed to a worker at once, of Free still to hand out.
  static std::int64_t BatchSize(std::int64_t Free, int NWorkers);

  // With a zero range of tested levels the check admits no spread, which
  // every fitted distribution (and any Spearman-Kaerber set between distinct
  // end points) has: no sample could ever pass.
  bool NoSampleCanPass() const;
  void ReportDiscard(const AnalysedSample& A) const;
  // Writes a divisor line of a sample's analysis, unless it is one already
  // written DivisorLinesShown times for the case.
  void SampleDivisorLine(const std::string& Line);
  // After the case's bootstrap: one line for each divisor line cut.
  void ReportCutDivisorLines();
  void ReportDiscardCount(int ICase) const;
  void ReportGivingUp(int ICase, int Accepted) const;
  void ReportNoSampleCanPass(int ICase) const;
  void WarnOnScreenAndInReport(const std::string& Line) const;
  void SetMissing(int ISet);
  // Takes level J out of the case (its neighbours close up).
  void DropLevel(int J);

  const Settings& Set;
  CaseData& Case;
  AnalysisSets& Sets;
  ParametricFits& Fits;
  UserIO::OutTextFile& OutFile;
  DivisorMessageSink DivisorMessage;
  // The same for the samples' analyses: through SampleDivisorLine.
  DivisorMessageSink SampleDivisorMessage;
  // The divisor lines of the case's samples with the number of times each
  // came, and those that came more often than they are written, in the
  // order they were first cut.
  std::unordered_map<std::string, std::int64_t> DivisorLineCounts;
  std::vector<std::string> CutDivisorLines;
  // Per set (index 1..) and measure (1..NMeasures): whether some accepted
  // sample had the missing value there (a moment its refitted distribution
  // does not have); such a measure has no standard error.
  std::vector<std::vector<bool>> NoValue;
  // Index 1..NStimLevels: the probability of a less response each sample is
  // drawn with.
  std::vector<Real> DrawProb;

  std::unique_ptr<WorkerPool> Pool;
  // Which worker has been sent which case (by CaseSerial, counted up for
  // every case whose samples go to workers; in a worker: the case it holds).
  std::vector<std::int64_t> WorkerCase;
  std::int64_t CaseSerial = 0;
};

}  // namespace ogivex
