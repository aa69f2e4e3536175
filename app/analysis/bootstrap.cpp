#include "app/analysis/bootstrap.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <new>
#include <utility>

#include "app/analysis/worker_pool.h"
#include "dists/families/uniform.h"
#include "units/console.h"
#include "units/dat2str.h"
#include "units/display.h"
#include "units/interrupts.h"
#include "units/number_format.h"
#include "units/program_exit.h"
#include "units/random.h"
#include "units/simplex.h"

namespace ogivex {

namespace {

// Stands in for the current generator while a worker analyses a sample and
// notes whether the analysis drew from it: such draws belong between the
// run's own draws, where only the run itself can make them.
class DrawWatch : public VRandom::RNG {
 public:
  DrawWatch() : Inner(*VRandom::CurrentRNG) { VRandom::CurrentRNG = this; }
  ~DrawWatch() override { VRandom::CurrentRNG = &Inner; }
  Real RealRNG() override {
    Drawn = true;
    return Inner.RealRNG();
  }
  std::int32_t IntegerRNG() override {
    Drawn = true;
    return Inner.IntegerRNG();
  }
  bool Drawn = false;

 private:
  VRandom::RNG& Inner;
};

// The generator's buffer that holds its state at the start of a case whose
// samples go to workers, for the rare case that the run must redraw.
constexpr int CaseStartBuffer = VRandom::NBuffers;

// The fits of a bootstrap sample do not name the limits their parameters
// ran toward while the object lives.
class SamplesNameNoLimits {
 public:
  explicit SamplesNameNoLimits(ParametricFits& F) : Fits(F), Saved(F.NameLimits) {
    F.NameLimits = false;
  }
  ~SamplesNameNoLimits() { Fits.NameLimits = Saved; }
  SamplesNameNoLimits(const SamplesNameNoLimits&) = delete;
  SamplesNameNoLimits& operator=(const SamplesNameNoLimits&) = delete;

 private:
  ParametricFits& Fits;
  bool Saved;
};

// A reason for a discard beside the parts of the plausibility check.
constexpr unsigned RanOutReason = 8;

AnalysedSample RedoSample() {
  AnalysedSample A;
  A.Redo = true;
  return A;
}

}  // namespace

Bootstrapper::Bootstrapper(const Settings& RunSettings, CaseData& CaseRef, AnalysisSets& SetsRef,
                           ParametricFits& FitsRef, UserIO::OutTextFile& Out,
                           DivisorMessageSink Sink)
    : Set(RunSettings),
      Case(CaseRef),
      Sets(SetsRef),
      Fits(FitsRef),
      OutFile(Out),
      DivisorMessage(std::move(Sink)),
      SampleDivisorMessage([this](const std::string& Line) { SampleDivisorLine(Line); }) {}

Bootstrapper::~Bootstrapper() = default;

void Bootstrapper::SimulateSession() {
  VGenRV::GenericRV& Uniform = *VCatalogue::Standard_Uniform;
  for (int I = 1; I <= Case.NStimLevels; ++I) {
    const auto L = static_cast<std::size_t>(I);
    const Real P = DrawProb.size() > L ? DrawProb[L] : Case.RawCumProb[L];
    int Count = 0;
    for (int Trial = 1; Trial <= Case.NTrials[L]; ++Trial) {
      const Real U = Uniform.Random();
      // The generator can return exactly 0: a level never observed to give
      // a less response must not get one from it.
      if (P > 0 && P >= U) ++Count;
    }
    Case.NLess[L] = Count;
  }
}

void Bootstrapper::ChooseDrawProbabilities(int ICase) {
  const auto N = static_cast<std::size_t>(Case.NStimLevels);
  DrawProb.assign(Case.RawCumProb.begin(), Case.RawCumProb.begin() + N + 1);
  const int From = Set.ParametricBootSet;
  if (From == 0) return;
  const auto S = static_cast<std::size_t>(From);
  // A fit that ran out of its budget has every measure missing; the median
  // exists for every fitted distribution (a mean may not).
  if (Case.Pathological || Sets.SampleParmValue[S][MedianIndex] == Set.MissingValue) {
    WarnOnScreenAndInReport("WARNING: Case " + UDat2Str::IntToStr(ICase) + ": set " +
                            UDat2Str::IntToStr(From) + " (" + Sets.ProbitDistName[S] +
                            ") has no fit to draw the parametric bootstrap from; this case's "
                            "samples are drawn from the observed proportions.");
    return;
  }
  for (std::size_t L = 1; L <= N; ++L) {
    DrawProb[L] = Fits.ResponseProbability(From, Case.StimValue[L]);
  }
}

void Bootstrapper::BootstrapInitialize(int ISet) {
  const auto S = static_cast<std::size_t>(ISet);
  std::fill(Sets.BootMean[S].begin(), Sets.BootMean[S].end(), Real{0});
  std::fill(Sets.BootSD[S].begin(), Sets.BootSD[S].end(), Real{0});
  if (NoValue.size() <= S) NoValue.resize(S + 1);
  NoValue[S].assign(static_cast<std::size_t>(Sets.NQuantities()) + 1, false);
}

void Bootstrapper::BootstrapAccumulate(int ISet) {
  const auto S = static_cast<std::size_t>(ISet);
  const Real N = Set.NBootSamples;
  const auto NQuantities = static_cast<std::size_t>(Sets.NQuantities());
  for (std::size_t P = 1; P <= NQuantities; ++P) {
    const Real X = Sets.BootSampleParmValue[S][P];
    if (X == Set.MissingValue && ISet <= Sets.NProbit) NoValue[S][P] = true;
    Sets.BootMean[S][P] += X / N;
    Sets.BootSD[S][P] += X * X / N;
  }
}

void Bootstrapper::SetMissing(int ISet) {
  const auto S = static_cast<std::size_t>(ISet);
  const auto NQuantities = static_cast<std::size_t>(Sets.NQuantities());
  for (std::size_t P = 1; P <= NQuantities; ++P) {
    Sets.BootMean[S][P] = Set.MissingValue;
    Sets.BootSD[S][P] = Set.MissingValue;
  }
}

void Bootstrapper::BootstrapSummarize(int ISet, int Accepted) {
  if (Accepted <= 0) {
    SetMissing(ISet);
    return;
  }
  const auto S = static_cast<std::size_t>(ISet);
  // The sums were divided by NBootSamples; fewer accepted samples rescale them.
  const bool Partial = Accepted != Set.NBootSamples;
  const Real Scale = static_cast<Real>(Set.NBootSamples) / Accepted;
  const auto NQuantities = static_cast<std::size_t>(Sets.NQuantities());
  for (std::size_t P = 1; P <= NQuantities; ++P) {
    Real& Mean = Sets.BootMean[S][P];
    Real& SD = Sets.BootSD[S][P];
    // A fitted quantity that the case itself does not have (its fit ran
    // off or out of its budget) has no standard error around it either:
    // the samples that did fit say nothing about an estimate that is not
    // there, and with the plausibility check off they are wild.
    const bool CaseMissing =
        ISet <= Sets.NProbit && Sets.SampleParmValue[S][P] == Set.MissingValue;
    if ((S < NoValue.size() && NoValue[S][P]) || CaseMissing) {
      Mean = Set.MissingValue;
      SD = Set.MissingValue;
      continue;
    }
    if (Partial) {
      Mean *= Scale;
      SD *= Scale;
    }
    const Real SumOfSquares = SD;
    const Real V = SumOfSquares - Mean * Mean;
    if (V >= 0) {
      SD = std::sqrt(V);
    } else {
      SD = 0;
      if (V <= -0.0001L) {
        Console::MessageLn("WARNING: Bootstrap SD computation wanted sqrt of " +
                           NumberFormat::Scientific(V) + " for parameter " +
                           UDat2Str::IntToStr(static_cast<int>(P)) + " in set " +
                           UDat2Str::IntToStr(ISet));
        Console::MessageLn("BootMean & BootSD are " + NumberFormat::Scientific(Mean) + " " +
                           NumberFormat::Scientific(SumOfSquares));
      }
    }
  }
}

AnalysedSample Bootstrapper::AnalyseSample(const DivisorMessageSink& Sink, bool StopAtFailure) {
  AnalysedSample A;
  const SamplesNameNoLimits NoLimits(Fits);
  // Each set's vector starts as the run's: every analysis writes all of it.
  auto Passes = [&](int ISet, auto&& Analyse) {
    MeasureVector Par = Sets.BootSampleParmValue[static_cast<std::size_t>(ISet)];
    const bool Finished = Analyse(Par);
    const bool OK = Finished && Fits.OKParmVals(Par);
    A.Measures.push_back(SetMeasures{ISet, std::move(Par), {}});
    return OK;
  };
  auto Failed = [&] {
    A.DataTable = Case.DataTableLines();
    A.Warnings = Fits.TakeWarnings();
    return A;
  };
  bool AllPassed = true;
  Case.ComputeProbs();
  // A pathological case is not fitted, so its parametric sets can neither
  // pass nor fail; only the Spearman-Kaerber set is checked.
  if (!Case.Pathological) {
    Fits.TakeCaseData();
    for (int ISet = 1; ISet <= Sets.NProbit; ++ISet) {
      // A fit that ran out of its budget has no measures to check.
      bool Finished = true;
      const bool OK = Passes(ISet, [&](MeasureVector& Par) {
        Finished = Fits.FitSet(ISet, Par);
        return Finished;
      });
      VGenRV::GenericRV& D = Fits.Dist(ISet);
      std::vector<Real>& Parms = A.Measures.back().Parms;
      for (std::int16_t I = 1; I <= D.NDistParms; ++I) Parms.push_back(D.IthParm(I));
      A.RanOut = A.RanOut || !Finished;
      AllPassed = AllPassed && OK;
      if (!OK && StopAtFailure) return Failed();
    }
  }
  if (Set.WantSpear && !Passes(Sets.SpearSet(), [&](MeasureVector& Par) {
        Case.SKParms(Par, Sink);
        Sets.Model.FromSpearmanKarber(Case, Par);
        return true;
      })) {
    AllPassed = false;
    if (StopAtFailure) return Failed();
  }
  if (!AllPassed) return Failed();
  A.OK = true;
  A.Warnings = Fits.TakeWarnings();
  return A;
}

void Bootstrapper::ReportDiscard(const AnalysedSample& A) const {
  const int F = Set.FieldWidth;
  const int D = Set.DecPlaces;
  auto MeanAndSD = [&](const std::string& Name, int ISet) {
    const MeasureVector& Par = Sets.BootSampleParmValue[static_cast<std::size_t>(ISet)];
    Console::MessageLn(NumberFormat::PadLeft(Name + ":", 30) + " " +
                       NumberFormat::FixedWid(Par[MeanIndex], F, D) + " " +
                       NumberFormat::FixedWid(Par[SDIndex], F, D));
  };
  Console::MessageLn();
  Console::MessageLn("Discarding pathological bootstrap sample:");
  for (const std::string& Line : A.DataTable) Console::MessageLn(Line);
  Console::MessageLn("Estimated means & sds: ");
  for (int ISet = 1; ISet <= Sets.NProbit; ++ISet) {
    MeanAndSD(Sets.ProbitDistName[static_cast<std::size_t>(ISet)], ISet);
  }
  if (Set.WantSpear) MeanAndSD("Spearman-Kaerber", Sets.SpearSet());
}

void Bootstrapper::SampleDivisorLine(const std::string& Line) {
  const std::int64_t Count = ++DivisorLineCounts[Line];
  if (Count <= DivisorLinesShown) {
    DivisorMessage(Line);
  } else if (Count == DivisorLinesShown + 1) {
    CutDivisorLines.push_back(Line);
  }
}

void Bootstrapper::ReportCutDivisorLines() {
  for (const std::string& Line : CutDivisorLines) {
    const std::int64_t Cut = DivisorLineCounts[Line] - DivisorLinesShown;
    DivisorMessage(Line + " (and " + UDat2Str::IntToStr(static_cast<std::int32_t>(Cut)) +
                   " more times in the bootstrap samples of the case, not written)");
  }
  DivisorLineCounts.clear();
  CutDivisorLines.clear();
}

void Bootstrapper::ReportGivingUp(int ICase, int Accepted) const {
  const std::string Line =
      "WARNING: Case " + UDat2Str::IntToStr(ICase) + ": the bootstrap stopped after " +
      UDat2Str::IntToStr(static_cast<std::int32_t>(Discarded)) + " discarded samples with only " +
      UDat2Str::IntToStr(Accepted) + " of " + UDat2Str::IntToStr(Set.NBootSamples) +
      " samples accepted; " +
      (Accepted > 0 ? "the standard errors rest on the accepted samples only."
                    : "no standard errors can be given (written as the missing value).");
  WarnOnScreenAndInReport(Line);
}

void Bootstrapper::WarnOnScreenAndInReport(const std::string& Line) const {
  Console::MessageLn();
  Console::MessageLn(Line);
  if (Set.WantOut) OutFile.WriteLn(Line);
}

void Bootstrapper::ReportDiscardCount(int ICase) const {
  Console::MessageLn("Case " + UDat2Str::IntToStr(ICase) + ": " +
                     UDat2Str::IntToStr(static_cast<std::int32_t>(Discarded)) +
                     " bootstrap samples were discarded; the first " +
                     UDat2Str::IntToStr(static_cast<std::int32_t>(DiscardsShown)) +
                     " are shown above.");
}

bool Bootstrapper::NoSampleCanPass() const {
  if (!Set.ParmChecking() || Case.MaxOKSD > 0) return false;
  const bool FitsChecked = Sets.NProbit > 0 && !Case.Pathological;
  const bool SpearmanSpread =
      Set.WantSpear &&
      Case.StimValue[0] < Case.StimValue[static_cast<std::size_t>(Case.NStimLevels) + 1];
  return FitsChecked || SpearmanSpread;
}

void Bootstrapper::ReportNoSampleCanPass(int ICase) const {
  WarnOnScreenAndInReport(
      "WARNING: Case " + UDat2Str::IntToStr(ICase) +
      ": no bootstrap sample can pass the plausibility check, because the tested levels span "
      "no range; the bootstrap is skipped and no standard errors can be given (written as the "
      "missing value).");
}

bool Bootstrapper::Finished(const Progress& P) const {
  return P.Accepted >= Set.NBootSamples || P.GaveUp;
}

std::int64_t Bootstrapper::AttemptsStillNeeded(const Progress& P) const {
  // However the attempts in hand turn out, this many more are taken before
  // the case has its samples or reaches the limit of discards (each attempt
  // adds one to either). The limit of samples whose fits ran out is left
  // out: it would keep the workers to a few attempts at a time, and is met
  // so rarely that drawing the generator back then costs nothing.
  return std::min(static_cast<std::int64_t>(Set.NBootSamples - P.Accepted),
                  MaxDiscards() - P.Discarded);
}

void Bootstrapper::OpenAttempt(Progress& P) {
  // Each attempt is a point where an interrupted run can stop cleanly.
  Interrupts::Poll();
  // A sample's dot comes before its first attempt; a redraw writes none.
  if (P.SampleOpen) return;
  const int DotInterval = std::max(Set.NBootSamples / 10, 1);
  if ((P.Accepted + 1) % DotInterval == 0) Console::Write(".");
  P.SampleOpen = true;
}

void Bootstrapper::TakeAttempt(Progress& P, const AnalysedSample& A) {
  ++P.Attempts;
  for (const SetMeasures& M : A.Measures) {
    Sets.BootSampleParmValue[static_cast<std::size_t>(M.ISet)] = M.Par;
  }
  Fits.KeepWarnings(A.Warnings);
  if (A.OK) {
    for (int ISet = 1; ISet <= Sets.TotalNSets; ++ISet) BootstrapAccumulate(ISet);
    if (Record != nullptr) Record->RecordSample(A);
    ++P.Accepted;
    P.SampleOpen = false;
    return;
  }
  if (A.RanOut) ++P.RanOut;
  if (P.Discarded < DiscardsShown) ReportDiscard(A);
  NoteDiscard(P, A.Measures.back().ISet, DiscardReason(A));
  const bool AllAlike = P.Accepted == 0 && P.Discarded >= DiscardsAlike && P.SharedReasons != 0;
  if (P.Discarded >= MaxDiscards() || P.RanOut >= RanOutSamples || AllAlike) P.GaveUp = true;
}

unsigned Bootstrapper::DiscardReason(const AnalysedSample& A) const {
  // The analysis stops at the set that fails: it is the last one analysed.
  return A.RanOut ? RanOutReason : Fits.FailedChecks(A.Measures.back().Par);
}

void Bootstrapper::NoteDiscard(Progress& P, int ISet, unsigned Reason) {
  if (P.Discarded++ == 0) {
    P.FailingSet = ISet;
    P.SharedReasons = Reason;
  } else if (ISet != P.FailingSet) {
    P.SharedReasons = 0;
  } else {
    P.SharedReasons &= Reason;
  }
}

void Bootstrapper::RunInProcess(Progress& P) {
  while (!Finished(P)) {
    OpenAttempt(P);
    SimulateSession();
    TakeAttempt(P, AnalyseSample(SampleDivisorMessage));
  }
}

bool Bootstrapper::UsesWorkers() const {
  // A search log and a table of collected problem reports would be filled
  // by each worker apart. Analyses that draw random numbers are found out
  // by the workers themselves (DrawWatch).
  return Set.WorkerCount() > 1 && Set.NBootSamples > 1 && !AnalysisDrawsRandomNumbers &&
         vsimplex::SimplexOutFileName.empty() && !VDisplay::HoldProblemReports;
}

std::int64_t Bootstrapper::BatchSize(std::int64_t Free, int NWorkers) {
  // Large enough that one message each way costs little beside the
  // analyses, small enough that the workers end a case at about the same
  // time: half a share of what is left, so the jobs shrink towards the end.
  return std::clamp<std::int64_t>(Free / (2 * NWorkers), 1, MaxBatch);
}

void Bootstrapper::StartWorkers() {
  if (Pool) return;
  const int NWorkers = std::min(Set.WorkerCount(), Set.NBootSamples);
  Pool = std::make_unique<WorkerPool>(
      NWorkers, [this](const std::string& Job) { return AnalyseInWorker(Job); });
  WorkerCase.assign(static_cast<std::size_t>(Pool->Size()), 0);
}

void Bootstrapper::RunWithWorkers(Progress& P) {
  VRandom::CurrentRNG->BufferSaveState(CaseStartBuffer);
  StartWorkers();
  ++CaseSerial;
  const std::string CaseBytes = EncodeCase(Case);
  std::int64_t Drawn = 0;
  // Analyses that came back before their turn, by attempt number.
  std::map<std::int64_t, AnalysedSample> Ahead;
  // Attempts that will be taken and are not yet handed out.
  auto Free = [&] { return AttemptsStillNeeded(P) - (Drawn - P.Attempts); };
  std::vector<SampleCounts> Batch;
  bool WorkersFailed = false;
  while (!Finished(P)) {
    Interrupts::Poll();
    for (int W = Pool->IdleWorker(); W >= 0 && Free() > 0; W = Pool->IdleWorker()) {
      const std::int64_t First = Drawn + 1;
      Batch.resize(static_cast<std::size_t>(BatchSize(Free(), Pool->Size())));
      for (SampleCounts& Counts : Batch) {
        SimulateSession();
        ++Drawn;
        Counts.assign(Case.NLess.begin(), Case.NLess.begin() + Case.NStimLevels + 1);
      }
      // A worker is sent the case once, with its first job of the case.
      std::int64_t& Known = WorkerCase[static_cast<std::size_t>(W)];
      WireWriter Job;
      Job.Int(CaseSerial);
      Job.Text(Known == CaseSerial ? std::string() : CaseBytes);
      Job.Text(EncodeCounts(Batch));
      Known = CaseSerial;
      if (!Pool->Submit(W, First, Job.Bytes())) Ahead[First] = RedoSample();
    }
    const auto Next = Ahead.find(P.Attempts + 1);
    if (Next != Ahead.end()) {
      if (Next->second.Redo) {
        AnalysisDrawsRandomNumbers = AnalysisDrawsRandomNumbers || Next->second.DrewRandomNumbers;
        WorkersFailed = true;
        break;
      }
      OpenAttempt(P);
      Replay(Next->second);
      TakeAttempt(P, Next->second);
      Ahead.erase(Next);
      continue;
    }
    // No worker left, and every attempt drawn has been taken.
    if (Pool->Busy() == 0) {
      WorkersFailed = true;
      break;
    }
    WorkerPool::Reply R;
    if (!Pool->Wait(R)) continue;  // a signal came: see whether it stops the run
    if (R.WorkerEnded) {
      Ahead[R.Tag] = RedoSample();
      continue;
    }
    // A reply ends early after a sample to redo: the run never gets past it.
    std::int64_t Attempt = R.Tag;
    for (AnalysedSample& A : DecodeSamples(R.Bytes)) Ahead[Attempt++] = std::move(A);
  }
  // Workers still busy hold attempts that will never be taken (the case
  // ended on fits that ran out, or a worker failed): they are ended rather
  // than waited for, and new ones started for the next case.
  if (Pool->Busy() > 0 || WorkersFailed) Pool.reset();
  if (Finished(P)) {
    // Attempts drawn beyond the end of the case are given back: the
    // generator ends where the one-process run leaves it.
    if (Drawn != P.Attempts) RedrawAttempt(P.Attempts);
    return;
  }
  // What the workers could not do, this process does from here on, exactly
  // as the one-process run: from the attempt that failed, with the
  // generator where that run has it.
  if (Drawn != P.Attempts) {
    OpenAttempt(P);
    RedrawAttempt(P.Attempts + 1);
    TakeAttempt(P, AnalyseSample(SampleDivisorMessage));
  }
  RunInProcess(P);
}

void Bootstrapper::RedrawAttempt(std::int64_t Attempt) {
  VRandom::CurrentRNG->BufferRetrieveState(CaseStartBuffer);
  for (std::int64_t I = 1; I <= Attempt; ++I) SimulateSession();
}

void Bootstrapper::Replay(const AnalysedSample& A) {
  for (const OutputEvent& E : A.Output) {
    switch (E.Where) {
      case OutputEvent::ConsoleText:
        Console::Write(E.Text);
        break;
      case OutputEvent::ConsoleMessage:
        Console::Message(E.Text);
        break;
      case OutputEvent::DivisorMessage:
        SampleDivisorLine(E.Text);
        break;
    }
  }
}

std::string Bootstrapper::AnalyseInWorker(const std::string& Job) {
  WireReader In(Job);
  const std::int64_t Serial = In.Int();
  const std::string CaseBytes = In.Text();
  if (Serial != CaseSerial) {
    DecodeCase(CaseBytes, Case);
    CaseSerial = Serial;
  }
  std::vector<AnalysedSample> Samples;
  for (const SampleCounts& Counts : DecodeCounts(In.Text())) {
    std::copy(Counts.begin() + 1, Counts.end(), Case.NLess.begin() + 1);
    Samples.push_back(AnalyseRecorded());
    // The run redoes this sample and draws the rest again.
    if (Samples.back().Redo) break;
  }
  return EncodeSamples(Samples);
}

AnalysedSample Bootstrapper::AnalyseRecorded() {
  AnalysedSample A;
  std::vector<OutputEvent> Output;
  DrawWatch Watch;
  {
    Console::Recording Recorded;
    auto TakeConsoleText = [&] {
      for (Console::Recording::Piece& Piece : Recorded.Take()) {
        Output.push_back(
            OutputEvent{Piece.IsMessage ? OutputEvent::ConsoleMessage : OutputEvent::ConsoleText,
                        std::move(Piece.Text)});
      }
    };
    auto Sink = [&](const std::string& Line) {
      TakeConsoleText();
      Output.push_back(OutputEvent{OutputEvent::DivisorMessage, Line});
    };
    // A stop is the run's to make, with the console as the run has it.
    try {
      A = AnalyseSample(Sink);
    } catch (const ProgramExit&) {
      A.Redo = true;
    } catch (const std::bad_alloc&) {
      A.Redo = true;
    }
    TakeConsoleText();
    if (Recorded.DependsOnConsole()) A.Redo = true;
  }
  if (Watch.Drawn) {
    A.Redo = true;
    A.DrewRandomNumbers = true;
  }
  A.Output = std::move(Output);
  return A;
}

void Bootstrapper::Bootstrap(int ICase) {
  const int NSets = Sets.TotalNSets;
  for (int ISet = 1; ISet <= NSets; ++ISet) BootstrapInitialize(ISet);
  if (Record != nullptr) Record->StartCase();
  if (Case.Pathological) {
    // Shown in discard reports; the fits of such a case are never made.
    for (int ISet = 1; ISet <= Sets.NProbit; ++ISet) {
      MeasureVector& Par = Sets.BootSampleParmValue[static_cast<std::size_t>(ISet)];
      std::fill(Par.begin() + 1, Par.end(), Set.MissingValue);
    }
  }
  ChooseDrawProbabilities(ICase);
  Progress P;
  P.GaveUp = NoSampleCanPass();
  if (P.GaveUp) {
    ReportNoSampleCanPass(ICase);
  } else if (UsesWorkers()) {
    RunWithWorkers(P);
  } else {
    RunInProcess(P);
  }
  ReportCutDivisorLines();
  Discarded = P.Discarded;
  RanOut = P.RanOut;
  if (Discarded > DiscardsShown) ReportDiscardCount(ICase);
  Fits.ShowWarnings(ICase, true, Set.WantOut ? &OutFile : nullptr);
  // A case that no sample can pass has said so already.
  if (P.GaveUp && Discarded > 0) ReportGivingUp(ICase, P.Accepted);
  for (int ISet = 1; ISet <= NSets; ++ISet) {
    const bool NotFitted = Case.Pathological && ISet <= Sets.NProbit;
    BootstrapSummarize(ISet, NotFitted ? 0 : P.Accepted);
  }
  if (Set.Intervals == IntervalMethod::BCa && Record != nullptr && P.Accepted > 0) Jackknife();
  Sets.HaveBootSDs = true;
  if (Set.WantOut) {
    const std::string Kind = Set.ParametricBootSet > 0
                                 ? " parametric bootstrap samples from the fit of set " +
                                       UDat2Str::IntToStr(Set.ParametricBootSet)
                                 : " bootstrap samples";
    OutFile.WriteLn(" (std. errors based on " + UDat2Str::IntToStr(P.Accepted) + Kind + ")");
    OutFile.WriteLn();
  }
}

void Bootstrapper::DropLevel(int J) {
  for (int I = J; I <= Case.NStimLevels; ++I) {
    const auto L = static_cast<std::size_t>(I);
    Case.StimValue[L] = Case.StimValue[L + 1];
    Case.NTrials[L] = Case.NTrials[L + 1];
    Case.NLess[L] = Case.NLess[L + 1];
  }
  --Case.NStimLevels;
}

void Bootstrapper::Jackknife() {
  Record->StartJackknife();
  const int N = Case.NStimLevels;
  const std::vector<Real> Stim = Case.StimValue;
  const std::vector<int> Trials = Case.NTrials;
  const std::vector<int> Less = Case.NLess;
  // The jackknife's divisor messages and fit warnings would repeat the
  // case's own.
  const DivisorMessageSink Silent = [](const std::string&) {};
  for (int J = 1; J <= N; ++J) {
    const auto L = static_cast<std::size_t>(J);
    for (const bool LessLeftOut : {true, false}) {
      const int Count = LessLeftOut ? Case.RawNLess[L] : Trials[L] - Case.RawNLess[L];
      if (Count == 0) continue;
      std::copy(Case.RawNLess.begin(), Case.RawNLess.begin() + N + 1, Case.NLess.begin());
      if (Trials[L] > 1) {
        Case.NTrials[L] = Trials[L] - 1;
        if (LessLeftOut) --Case.NLess[L];
      } else if (N > 1) {
        // A level's only trial left out leaves no level there.
        DropLevel(J);
      } else {
        Record->RecordJackknife({}, Count);
        continue;
      }
      Record->RecordJackknife(AnalyseSample(Silent, false), Count);
      Case.NStimLevels = N;
      Case.StimValue = Stim;
      Case.NTrials = Trials;
    }
  }
  Fits.TakeWarnings();
  Case.NLess = Less;
  Case.ComputeProbs();
}

}  // namespace ogivex
