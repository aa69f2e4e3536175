#include "units/simplex.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>

#include "units/console.h"
#include "units/dat2str.h"
#include "units/misc_fns.h"
#include "units/program_exit.h"
#include "units/random.h"
#include "units/run_abort.h"

namespace vsimplex {

using UDat2Str::IntToStr;
using UDat2Str::RealToStr;

std::vector<TSearchDescriptor> SearchDescriptor;

std::int32_t SimplexMaxIteration = 1000000;
TurnedPair SimplexTurnedPair;
std::int32_t SimplexMaxIterNoImprove = 500;
std::int32_t SimplexMaxIterSmallImprove = 10000;
Real SimplexMinStepSize = 1e-5L;
Real SimplexStartStepSize = 1.0L;
Real SimplexAcceptableError = 1e-10L;
Real SimplexMinImprovement = 1e-5L;
Real SimplexSmallImprove = 0.0L;
std::int16_t SimplexPWid = 10;
std::int16_t SimplexPDec = 4;
char SimplexCommentChar = '!';
std::string SimplexOutFileName;
bool SimplexPrintDebug = false;
bool SimplexReportAll = false;
bool SimplexReportNewBest = true;
bool SimplexReportFinal = true;
bool SimplexReportControl = true;
bool SimplexLogToFile = false;
bool SimplexFlushLog = false;
bool SimplexRounding = false;
bool SimplexSilent = true;
std::int16_t GlobalSearchType = 1;
Real GlobalStepSize = 0.02L;
Real GlobalMinStepSize = 1e-8L;
bool GridProgressDots = true;
Real GlobalSimplexMinimum = 0.0L;
std::string SimplexCritSatisfied;

namespace {

void BuildDescriptors() {
  SearchDescriptor.assign(MaxSearchTypes + 1, TSearchDescriptor{});
  for (TSearchDescriptor& D : SearchDescriptor) D.SetStartUpValues();
}

[[noreturn]] void BaseOperationCalled(const std::string& Name) {
  Console::WriteLn("Error: SimplexObj." + Name + " should not be called.");
  throw ogivex::ProgramExit{1};
}

// A count of evaluations kept in a 16-bit field saturates instead of wrapping.
std::int16_t Saturated16(std::int32_t Value) {
  return static_cast<std::int16_t>(std::min<std::int32_t>(Value, 32767));
}

// Whether two points are the same to the last bit (a zero's sign included).
bool SamePoint(const SimplexRealArray& X, const SimplexRealArray& Y, int N) {
  for (int j = 1; j <= N; ++j) {
    if (!(X[j] == Y[j]) || std::signbit(X[j]) != std::signbit(Y[j])) return false;
  }
  return true;
}

}  // namespace

void TSearchDescriptor::SetStartUpValues() {
  *this = TSearchDescriptor{};
  SearchMode = TSearchMode::OneSimplex;
  NRandomPoints = 100;
  NGridPoints.fill(4);
  ParmMin.fill(0.0L);
  ParmMax.fill(-1.0L);
  SimplexFromEveryPointCode = 0.5L;
  SimplexSearchErrorFactor = 1.1L;
  NParmPenalties = 0;
}

void TSearchDescriptor::LocalReset() {
  LocalNSimplexSearches = 0;
  LocalNNewBestsFound = 0;
  LocalMaxObtainedStepsBetweenImprovements = 0;
  LocalStartingBestError = 0;
  LocalFinalBestError = 0;
  LocalPctGridGain = 0;
  LocalSumParm.fill(0.0L);
  LocalSumSqParm.fill(0.0L);
  LocalParmVariance.fill(0.0L);
  LocalSumBestError = 0;
  LocalSumSqBestError = 0;
  LocalBestErrorVariance = 0;
}

void Initialize() {
  SimplexMaxIteration = 1000000;
  SimplexTurnedPair = TurnedPair{};
  SimplexMaxIterNoImprove = 500;
  SimplexMaxIterSmallImprove = 10000;
  SimplexMinStepSize = 1e-5L;
  SimplexStartStepSize = 1.0L;
  SimplexAcceptableError = 1e-10L;
  SimplexMinImprovement = 1e-5L;
  SimplexSmallImprove = 0.0L;
  SimplexPWid = 10;
  SimplexPDec = 4;
  SimplexCommentChar = '!';
  SimplexOutFileName.clear();
  SimplexPrintDebug = false;
  SimplexReportAll = false;
  SimplexReportNewBest = true;
  SimplexReportFinal = true;
  SimplexReportControl = true;
  SimplexLogToFile = false;
  SimplexFlushLog = false;
  SimplexRounding = false;
  SimplexSilent = true;
  GlobalSearchType = 1;
  GlobalStepSize = 0.02L;
  GlobalMinStepSize = 1e-8L;
  GridProgressDots = true;
  GlobalSimplexMinimum = 0.0L;
  SimplexCritSatisfied.clear();
  BuildDescriptors();
}

// ---------------------------------------------------------------- SimplexObj

SimplexObj::SimplexObj() {
  MaxIteration = SimplexMaxIteration;
  Turned = SimplexTurnedPair;
  MaxIterNoImprove = SimplexMaxIterNoImprove;
  MaxIterSmallImprove = SimplexMaxIterSmallImprove;
  MinStepSize = SimplexMinStepSize;
  StartStepSize = SimplexStartStepSize;
  AcceptableError = SimplexAcceptableError;
  MinImprovement = SimplexMinImprovement;
  SmallImprove = SimplexSmallImprove;
  PWid = SimplexPWid;
  PDec = SimplexPDec;
  CommentChar = SimplexCommentChar;
  OutFileName = SimplexOutFileName;
  PrintDebug = SimplexPrintDebug;
  ReportAll = SimplexReportAll;
  ReportNewBest = SimplexReportNewBest;
  ReportFinal = SimplexReportFinal;
  ReportControl = SimplexReportControl;
  LogToFile = SimplexLogToFile;
  FlushLog = SimplexFlushLog;
  Rounding.fill(SimplexRounding);
  SearchType = GlobalSearchType;
}

SimplexObj::~SimplexObj() = default;

void SimplexObj::GetStartingValues() {
  BaseOperationCalled("GetStartingValues");
}

Real SimplexObj::Error() {
  BaseOperationCalled("Error");
}

TSearchDescriptor& SimplexObj::CheckedDescriptor() {
  // The table is built at start-up; a search made before that (a test, a
  // tool) gets the start-up descriptors without its settings being reset.
  if (SearchDescriptor.size() != MaxSearchTypes + 1) BuildDescriptors();
  if (SearchType < 1 || SearchType > MaxSearchTypes)
    URunAbor::RunAbort("Search type " + IntToStr(SearchType) + " is outside 1.." +
                       IntToStr(MaxSearchTypes) + ".");
  return SearchDescriptor[SearchType];
}

std::int64_t SimplexEvaluations = 0;
std::int64_t SimplexSkippedTrials = 0;
TimeLimit SearchTimeLimit;

Real ProcessorSeconds() {
  timespec Now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &Now);
  return static_cast<Real>(Now.tv_sec) + static_cast<Real>(Now.tv_nsec) * 1e-9L;
}

bool PastTimeLimit() {
  TimeLimit& L = SearchTimeLimit;
  if (L.Passed) return true;
  if (L.Seconds < 0 || SimplexEvaluations % 16 != 0) return false;
  L.Passed = ProcessorSeconds() - L.Start > L.Seconds;
  return L.Passed;
}

Real SimplexObj::PenalizedError() {
  ++SimplexEvaluations;
  const Real RawError = Error();
  const TSearchDescriptor& D = Descriptor();
  Real Total = 0.0L;
  const int NPenalties = std::clamp<int>(D.NParmPenalties, 0, MaxPenalties);
  for (int k = 1; k <= NPenalties; ++k) {
    const TPenaltyRecord& P = D.PenaltyRec[k];
    if (P.JParm < 1 || P.JParm > MaxListSlots) continue;
    const Real X = PList.Untransformed[P.JParm];
    if (P.Relation == TRelation::Larger && X > P.Boundary)
      Total += (X - P.Boundary) * P.PenaltyFactor;
    else if (P.Relation == TRelation::Smaller && X < P.Boundary)
      Total += (P.Boundary - X) * P.PenaltyFactor;
  }
  return RawError + Total;
}

void SimplexObj::DataDisplay(UserIO::OutTextFile&) {}

void SimplexObj::HeaderDisplay(UserIO::OutTextFile&) {}

void SimplexObj::Silent() {
  if (!SimplexSilent) return;
  ReportAll = false;
  ReportNewBest = false;
  ReportFinal = false;
  ReportControl = false;
  OutFileName.clear();
}

void SimplexObj::LineOut(const std::string& S, bool ToDisk) {
  if (Console::WhereX() != 1) Console::WriteLn();
  const std::string Line = std::string(1, CommentChar) + "  " + S;
  Console::WriteLn(Line);
  if (ToDisk) WriteToLog(Line);
}

void SimplexObj::WriteToLog(const std::string& Line) {
  if (!LogFile.IsOpen()) return;
  LogFile.WriteLn(Line);
  LogFile.Flush();
}

void SimplexObj::CloseLog() {
  LogFile.Close();
}

void SimplexObj::Report(const std::string& S, bool ToScreen) {
  if (ToScreen)
    LineOut(S, LogToFile);
  else if (LogToFile)
    WriteToLog(std::string(1, CommentChar) + "  " + S);
}

std::string SimplexObj::ParametersText() const {
  std::string Text;
  for (int i = 1; i <= NParms; ++i)
    Text += ' ' + UDat2Str::RealToStrWidDP(Parameters[i], PWid, PDec);
  return Text;
}

void SimplexObj::CheckNParms() const {
  if (NParms > MaxSimplexParms)
    URunAbor::RunAbort("SimplexObj: " + IntToStr(NParms) +
                       " free values, but a search handles at most " + IntToStr(MaxSimplexParms) +
                       ".");
}

// Once each direction, in turn and since the last turn of the directions,
// has given a trial point equal to the best point to the last bit, every
// later trial does too: while no trial succeeds the steps only halve and
// change sign, and a step that rounds away on one side of a value rounds
// away at half its length on the other side (the spacing of the numbers
// changes at most twofold across a value) and at any shorter length on
// the same side; and the same point has the same error, which is no
// success. Such a search only counts failures until a stopping rule fires
// (500 trials after its last gain, with the start-up settings): the search
// goes straight to the trial where the first of them fires and ends as it
// would have there, with the trials counted as made. A search that shows
// every trial makes them all.
bool SimplexObj::SkipNoOpTrials() {
  if (ReportAll) return false;
  std::int64_t Stop = std::min(std::int64_t{LastImprove} + MaxIterNoImprove + 1,
                               std::int64_t{LastSmall} + MaxIterSmallImprove + 1);
  if (MaxIteration > R) Stop = std::min<std::int64_t>(Stop, MaxIteration);
  if (Stop <= R || Stop > std::numeric_limits<std::int32_t>::max()) return false;
  SimplexEvaluations += Stop - R;
  SimplexSkippedTrials += Stop - R;
  R = static_cast<std::int32_t>(Stop);
  Con = true;
  return true;
}

void SimplexObj::SimplexSearch() {
  CheckNParms();
  const int n = NParms;
  if (n <= 0) {
    BestErr = PenalizedError();
    CritSatisfied = "Estimation is not needed, because there are no free parameters.";
    SimplexCritSatisfied = CritSatisfied;
    LineOut(CritSatisfied, LogToFile);
    return;
  }

  // Directions V[i] (row i of an n-by-n matrix), the rotation's work matrix
  // Alpha, step lengths E, stage moves D and the success/failure flags A
  // (2: untried, 1: had a success, 0: a success and then a failure).
  std::vector<Real> V(static_cast<std::size_t>(n + 1) * (n + 1), 0.0L);
  std::vector<Real> Alpha(V.size(), 0.0L);
  std::vector<Real> E(n + 1, StartStepSize), D(n + 1, 0.0L);
  std::vector<int> A(n + 1, 2);
  const auto At = [n](std::vector<Real>& M, int Row, int Col) -> Real& {
    return M[static_cast<std::size_t>(Row) * (n + 1) + Col];
  };
  for (int i = 1; i <= n; ++i) At(V, i, i) = 1.0L;
  const int P = Turned.First;
  const int Q = Turned.Second;
  if (P >= 1 && P < Q && Q <= n) {
    const Real C = std::cos(Turned.Angle);
    const Real S = std::sin(Turned.Angle);
    At(V, P, P) = C;
    At(V, P, Q) = S;
    At(V, Q, P) = -S;
    At(V, Q, Q) = C;
  }

  CritSatisfied = "None";
  Con = false;
  R = 0;
  LastImprove = 1;
  LastSmall = 1;
  MaxStepsBetweenImprovementInOneSimplex = 0;
  CurStepSize = 100000;

  BestErr = PenalizedError();
  LastSmallValue = BestErr;
  BestParms = Parameters;
  BestTransform = PList.Transform;

  const auto Acceptable = [this] { return AcceptableError >= 0 && BestErr <= AcceptableError; };
  const auto Stalled = [this] {
    return R - LastImprove > MaxIterNoImprove || R - LastSmall > MaxIterSmallImprove;
  };

  // Whether the search ended right after evaluating a trial point (the
  // point is in Parameters and the distribution behind Error is at it).
  bool EndedOnTrial = false;
  bool ZeroStageMove = false;
  // Trials in a row, since the last turn of the directions, whose point
  // was the best point to the last bit.
  int NoOpTrials = 0;
  Real OldError = 0.0L;

  if (Acceptable()) Con = true;
  if (!Con) {
    OldError = 2 * std::fabs(BestErr) + 10000;
    Con = R >= MaxIteration || CurStepSize < MinStepSize || Stalled() || PastTimeLimit();
    for (;;) {
      std::fill(A.begin(), A.end(), 2);
      std::fill(D.begin(), D.end(), 0.0L);
      bool StageDone = false;
      while (!StageDone && !EndedOnTrial) {
        for (int i = 1; i <= n; ++i) {
          for (int j = 1; j <= n; ++j) Parameters[j] += E[i] * At(V, i, j);
          ++R;
          CurrentErr = PenalizedError();
          if (ReportAll)
            LineOut("Evaluation " + IntToStr(R) + ": error " + RealToStr(CurrentErr) + " at" +
                        ParametersText(),
                    LogToFile);
          Con = Con || R == MaxIteration || CurStepSize < MinStepSize || Acceptable() || Stalled() ||
                PastTimeLimit();
          if (Con) {
            EndedOnTrial = true;
            break;
          }
          if (CurrentErr < BestErr) {
            NoOpTrials = 0;
            if (LastSmallValue - CurrentErr > SmallImprove) {
              LastSmall = R;
              LastSmallValue = CurrentErr;
            }
            BestParms = Parameters;
            BestTransform = PList.Transform;
            D[i] += E[i];
            E[i] *= 3;
            BestErr = CurrentErr;
            MaxStepsBetweenImprovementInOneSimplex =
                std::max(MaxStepsBetweenImprovementInOneSimplex, Saturated16(R - LastImprove));
            LastImprove = R;
            if (A[i] > 1) A[i] = 1;
            if (ReportNewBest)
              LineOut("New best error " + RealToStr(BestErr) + " at evaluation " + IntToStr(R),
                      LogToFile);
          } else {
            NoOpTrials = SamePoint(Parameters, BestParms, n) ? NoOpTrials + 1 : 0;
            // Back to the point before the trial: it is the best point, so
            // it is restored exactly rather than by subtracting the step.
            for (int j = 1; j <= n; ++j) Parameters[j] = BestParms[j];
            E[i] *= -0.5L;
            if (A[i] < 2) A[i] = 0;
          }
          if (std::all_of(A.begin() + 1, A.end(), [](int Flag) { return Flag == 0; })) {
            StageDone = true;
            break;
          }
          if (NoOpTrials >= n && SkipNoOpTrials()) {
            EndedOnTrial = true;
            break;
          }
        }
      }
      if (EndedOnTrial) break;
      // The turned directions have not been tried at these step lengths.
      NoOpTrials = 0;

      // Rotation: Alpha[i] is the stage's move along directions i..n.
      for (int i = n; i >= 1; --i)
        for (int j = 1; j <= n; ++j)
          At(Alpha, i, j) = D[i] * At(V, i, j) + (i < n ? At(Alpha, i + 1, j) : 0.0L);
      Real Length = 0.0L;
      for (int j = 1; j <= n; ++j) Length += At(Alpha, 1, j) * At(Alpha, 1, j);
      CurStepSize = std::sqrt(Length);
      if (CurStepSize > 0) {
        for (int j = 1; j <= n; ++j) At(V, 1, j) = At(Alpha, 1, j) / CurStepSize;
        std::vector<Real> B(n + 1);
        for (int p = 2; p <= n; ++p) {
          for (int j = 1; j <= n; ++j) B[j] = At(Alpha, p, j);
          for (int k = 1; k < p; ++k) {
            Real Dot = 0.0L;
            for (int j = 1; j <= n; ++j) Dot += At(Alpha, p, j) * At(V, k, j);
            for (int j = 1; j <= n; ++j) B[j] -= Dot * At(V, k, j);
          }
          Real BLength = 0.0L;
          for (int j = 1; j <= n; ++j) BLength += B[j] * B[j];
          BLength = std::sqrt(BLength);
          if (BLength > 0)
            for (int j = 1; j <= n; ++j) At(V, p, j) = B[j] / BLength;
        }
      } else {
        // A stage whose moves cancel leaves no direction to turn to.
        ZeroStageMove = true;
        Con = true;
      }
      if (PrintDebug)
        LineOut("Stage ended after evaluation " + IntToStr(R) + ": step size " +
                    RealToStr(CurStepSize) + ", best error " + RealToStr(BestErr),
                LogToFile);

      Con = Con || R == MaxIteration || CurStepSize < MinStepSize || Acceptable() ||
            OldError - BestErr < MinImprovement * OldError || Stalled() || PastTimeLimit();
      if (Con) break;
    }
  }

  // The result is the last point evaluated when that was a trial point no
  // worse than the best; then the best error is its error, so that BestErr
  // is always the criterion at the returned parameters. Otherwise the best
  // point is evaluated once more, which leaves the distribution there.
  if (R > 0) {
    if (EndedOnTrial && CurrentErr <= BestErr) {
      BestErr = CurrentErr;
      BestParms = Parameters;
      BestTransform = PList.Transform;
    } else {
      Parameters = BestParms;
      PList.Transform = BestTransform;
      CurrentErr = PenalizedError();
      if (CurrentErr > BestErr) {
        URunAbor::RunWarning("Best error did not replicate: " + RealToStr(CurrentErr) + " vs " +
                             RealToStr(BestErr));
        for (int i = 1; i <= n; ++i)
          URunAbor::RunWarning("Parameters[" + IntToStr(i) + "] = " + RealToStr(Parameters[i]));
      }
    }
  }

  if (R == MaxIteration || SearchTimeLimit.Passed)
    CritSatisfied = ReachedMaxEvaluations;
  else if (CurStepSize < MinStepSize || ZeroStageMove)
    CritSatisfied = "Step size below minimum.";
  else if (Acceptable())
    CritSatisfied = "Reached acceptable error level.";
  else if (OldError - BestErr < MinImprovement * OldError)
    CritSatisfied = "Tiny error improvement.";
  else if (R - LastImprove > MaxIterNoImprove)
    CritSatisfied = "Too many iterations since last improvement.";
  else if (R - LastSmall > MaxIterSmallImprove)
    CritSatisfied = "Too many iterations since last big improvement.";
  else
    CritSatisfied = "Unknown convergence.";
  SimplexCritSatisfied = CritSatisfied;

  // The text is built only where it goes somewhere: a fit runs many
  // silent searches.
  if (ReportFinal || LogToFile) {
    Report(CritSatisfied + " Best error " + RealToStr(BestErr) + " after " + IntToStr(R) +
               " evaluations at" + ParametersText(),
           ReportFinal);
  }

  TSearchDescriptor& Desc = Descriptor();
  ++Desc.LocalNSimplexSearches;
  Desc.LocalMaxObtainedStepsBetweenImprovements = std::max<std::int32_t>(
      Desc.LocalMaxObtainedStepsBetweenImprovements, MaxStepsBetweenImprovementInOneSimplex);
  for (int i = 1; i <= n; ++i) {
    Desc.LocalSumParm[i] += PList.Untransformed[i];
    Desc.LocalSumSqParm[i] += PList.Untransformed[i] * PList.Untransformed[i];
  }
  Desc.LocalSumBestError += BestErr;
  Desc.LocalSumSqBestError += BestErr * BestErr;
}

void SimplexObj::Search() {
  CheckNParms();
  LogToFile = !OutFileName.empty();
  if (LogToFile) {
    LogFile.Rewrite(OutFileName);
    HeaderDisplay(LogFile);
  }
  if (ReportControl || LogToFile) {
    Report("Search settings: type " + IntToStr(SearchType) + ", start step " +
               RealToStr(StartStepSize) + ", min step " + RealToStr(MinStepSize) +
               ", max evaluations " + IntToStr(MaxIteration) + ", max without improvement " +
               IntToStr(MaxIterNoImprove) + ", acceptable error " + RealToStr(AcceptableError),
           ReportControl);
  }

  TSearchDescriptor& D = Descriptor();
  const int n = NParms;

  // The best point of this call, over every start point.
  CallBestErr = PenalizedError();
  CallBestParms = Parameters;
  CallBestTransform = PList.Transform;

  D.LocalReset();
  SimplexSearch();
  D.LocalStartingBestError = BestErr;
  RememberCallBest(BestErr, D);

  if (D.SearchMode == TSearchMode::OneSimplex) {
    D.LocalFinalBestError = BestErr;
  } else {
    RunMultiStart(D);
    Parameters = CallBestParms;
    PList.Transform = CallBestTransform;
    BestErr = PenalizedError();
    D.LocalFinalBestError = BestErr;
  }

  const std::int32_t N = D.LocalNSimplexSearches;
  for (int i = 1; i <= n; ++i)
    D.LocalParmVariance[i] =
        N < 2 ? 0.0L : vmiscfns::VarianceFromSums(N, D.LocalSumParm[i], D.LocalSumSqParm[i]);
  D.LocalBestErrorVariance =
      N < 2 ? 0.0L : vmiscfns::VarianceFromSums(N, D.LocalSumBestError, D.LocalSumSqBestError);
  D.LocalPctGridGain =
      D.LocalStartingBestError > 0
          ? 100 * (D.LocalStartingBestError - D.LocalFinalBestError) / D.LocalStartingBestError
          : 100;
  ++D.GlobalNSearchCalls;
  D.GlobalNSimplexSearches += D.LocalNSimplexSearches;
  D.GlobalNNewBestsFound += D.LocalNNewBestsFound;
  D.GlobalMaxObtainedStepsBetweenImprovements = std::max(
      D.GlobalMaxObtainedStepsBetweenImprovements, D.LocalMaxObtainedStepsBetweenImprovements);
  D.GlobalTotalErrorImprovement += D.LocalStartingBestError - D.LocalFinalBestError;
  D.GlobalTotalPctGridGain += D.LocalPctGridGain;
  for (int i = 1; i <= n; ++i) D.GlobalParmVariance[i] += D.LocalParmVariance[i];
  D.GlobalBestErrorVariance += D.LocalBestErrorVariance;

  if (LogToFile) {
    WriteToLog(std::string(1, CommentChar) + "  Searches " + IntToStr(D.LocalNSimplexSearches) +
               ", new bests " + IntToStr(D.LocalNNewBestsFound) + ", first best error " +
               RealToStr(D.LocalStartingBestError) + ", final best error " +
               RealToStr(D.LocalFinalBestError) + ", gain " + RealToStr(D.LocalPctGridGain) +
               "%, best error variance " + RealToStr(D.LocalBestErrorVariance));
    DataDisplay(LogFile);
    if (!FlushLog) CloseLog();
  }
}

void SimplexObj::RememberCallBest(Real ThisError, TSearchDescriptor& D) {
  CallBestErr = ThisError;
  CallBestParms = Parameters;
  CallBestTransform = PList.Transform;
  ++D.LocalNNewBestsFound;
}

void SimplexObj::RunMultiStart(TSearchDescriptor& D) {
  const int n = NParms;
  for (int i = 1; i <= n; ++i)
    if (D.ParmMin[i] > D.ParmMax[i])
      UserIO::RunAbort("Parameter min and/or max not initialized properly for this search mode.");

  const bool Grid = D.SearchMode == TSearchMode::GridPoints;
  std::int64_t NPoints = D.NRandomPoints;
  std::array<std::int32_t, MaxSimplexParms + 1> Counter{};
  if (Grid) {
    // The count must fit a 32-bit integer; a product that does not is
    // refused rather than left to wrap around.
    NPoints = 1;
    for (int i = 1; i <= n; ++i) {
      NPoints *= D.NGridPoints[i];
      if (NPoints < 0 || NPoints > std::numeric_limits<std::int32_t>::max())
        UserIO::RunAbort("Cannot check that many grid points: Reduce numbers of steps.");
      Counter[i] = 1;
    }
  }

  for (std::int64_t Point = 1; Point <= NPoints; ++Point) {
    for (int i = 1; i <= n; ++i) {
      const Real Width = D.ParmMax[i] - D.ParmMin[i];
      if (Grid)
        Parameters[i] = D.NGridPoints[i] <= 1
                            ? D.ParmMin[i]
                            : D.ParmMin[i] + Width * (Counter[i] - 1) / (D.NGridPoints[i] - 1);
      else
        Parameters[i] = D.ParmMin[i] + Width * VRandom::CurrentRNG->RealRNG();
    }
    // The start point is on the distribution's scale; the estimator's Error
    // re-expresses it in the search's coordinates.
    PList.Transform = false;
    Real ThisError = PenalizedError();
    PList.Transform = true;
    if (ThisError < CallBestErr) RememberCallBest(ThisError, D);

    const Real Code = D.SimplexFromEveryPointCode;
    if (Code >= 1 || (Code > 0 && ThisError < D.SimplexSearchErrorFactor * CallBestErr)) {
      SimplexSearch();
      ThisError = BestErr;
      if (LogToFile) WriteToLog(std::string(1, CommentChar) + "  " + CritSatisfied);
      if (GridProgressDots) Console::Write(".");
      if (ThisError < CallBestErr) RememberCallBest(ThisError, D);
    }

    if (Grid) {
      int i = n;
      while (i >= 1 && Counter[i] >= D.NGridPoints[i]) --i;
      if (i >= 1) {
        ++Counter[i];
        for (int j = i + 1; j <= n; ++j) Counter[j] = 1;
      }
    }
  }
}

}  // namespace vsimplex
