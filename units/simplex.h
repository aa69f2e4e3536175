#pragma once
// vsimplex: derivative-free minimisation of an error function of up to 100
// free values. Although the library calls it the simplex search, the method
// is Rosenbrock's (1960) rotating coordinates: probe along orthonormal
// directions, triple the step after a success, reverse and halve it after a
// failure, and once every direction has had a success followed by a failure,
// turn the first direction towards the stage's total progress and rebuild
// the others by Gram-Schmidt. Every estimation problem is a subclass that
// overrides Error. A table of search descriptors, selected by the object's
// SearchType, adds optional penalties on parameter values and multi-start
// modes (grid or random starting points).

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "units/floats.h"
#include "units/parm_set.h"
#include "units/user_io.h"

namespace vsimplex {

using VFloats::Real;

inline constexpr int MaxSimplexParms = 100;
inline constexpr int MaxSearchTypes = 100;
inline constexpr int MaxPenalties = 200;

enum class TSearchMode { OneSimplex, GridPoints, RandomPoints };
enum class TRelation { Larger, Smaller };

struct TPenaltyRecord {
  std::int16_t JParm = 0;
  TRelation Relation = TRelation::Larger;
  Real Boundary = 0;
  Real PenaltyFactor = 0;
};

// Arrays indexed 1..100 (1..200 for the penalties); element 0 is unused.
using SimplexRealArray = std::array<Real, MaxSimplexParms + 1>;

struct TSearchDescriptor {
  TSearchMode SearchMode = TSearchMode::OneSimplex;
  std::array<std::int16_t, MaxSimplexParms + 1> NGridPoints{};
  SimplexRealArray ParmMin{};
  SimplexRealArray ParmMax{};
  std::array<TPenaltyRecord, MaxPenalties + 1> PenaltyRec{};
  std::int16_t SDNParms = 0;
  std::int16_t NParmPenalties = 0;
  std::int32_t NRandomPoints = 0;
  Real SimplexFromEveryPointCode = 0;
  Real SimplexSearchErrorFactor = 0;
  std::int32_t LocalNSimplexSearches = 0;
  std::int32_t LocalNNewBestsFound = 0;
  std::int32_t LocalMaxObtainedStepsBetweenImprovements = 0;
  Real LocalStartingBestError = 0;
  Real LocalFinalBestError = 0;
  Real LocalPctGridGain = 0;
  SimplexRealArray LocalSumParm{};
  SimplexRealArray LocalSumSqParm{};
  SimplexRealArray LocalParmVariance{};
  Real LocalSumBestError = 0;
  Real LocalSumSqBestError = 0;
  Real LocalBestErrorVariance = 0;
  std::int32_t GlobalNSearchCalls = 0;
  std::int32_t GlobalNSimplexSearches = 0;
  std::int32_t GlobalNNewBestsFound = 0;
  std::int32_t GlobalMaxObtainedStepsBetweenImprovements = 0;
  Real GlobalTotalErrorImprovement = 0;
  Real GlobalTotalPctGridGain = 0;
  SimplexRealArray GlobalParmVariance{};
  Real GlobalBestErrorVariance = 0;

  // The start-up state: one search from the starting point, no penalties,
  // 100 random points, 4 grid points per value, unset ranges (min 0 > max
  // -1), zero statistics.
  void SetStartUpValues();
  // Clears the counts and sums of the current Search call.
  void LocalReset();
};

// Indexed by search type 1..100 (element 0 unused); filled by Initialize.
extern std::vector<TSearchDescriptor> SearchDescriptor;

// Module settings; every search object copies the Simplex... values when it
// is constructed.
extern std::int32_t SimplexMaxIteration;
// Two values (numbered from 1) whose starting directions are turned in
// their plane by Angle (radians); 0, 0 (the start-up value): the
// coordinate axes. A search stalled on a crease of its error, where only a
// slant of two values improves and no axis does, moves on along it.
struct TurnedPair {
  int First = 0;
  int Second = 0;
  Real Angle = 0;
};
extern TurnedPair SimplexTurnedPair;
extern std::int32_t SimplexMaxIterNoImprove;
extern std::int32_t SimplexMaxIterSmallImprove;
extern Real SimplexMinStepSize;
extern Real SimplexStartStepSize;
extern Real SimplexAcceptableError;
extern Real SimplexMinImprovement;
extern Real SimplexSmallImprove;
extern std::int16_t SimplexPWid;
extern std::int16_t SimplexPDec;
extern char SimplexCommentChar;
extern std::string SimplexOutFileName;
extern bool SimplexPrintDebug;
extern bool SimplexReportAll;
extern bool SimplexReportNewBest;
extern bool SimplexReportFinal;
extern bool SimplexReportControl;
extern bool SimplexLogToFile;
extern bool SimplexFlushLog;
extern bool SimplexRounding;
extern bool SimplexSilent;
extern std::int16_t GlobalSearchType;
// Step sizes of the probit fits; the minimum is the control file's setting.
extern Real GlobalStepSize;
extern Real GlobalMinStepSize;
extern bool GridProgressDots;
// Where the estimators leave the final BestErr for the analysis run.
extern Real GlobalSimplexMinimum;
// Copy of the stopping rule that ended the last SimplexSearch.
extern std::string SimplexCritSatisfied;
// Error evaluations of every search since start-up: a caller that bounds
// the work of its searches reads the difference over a search.
extern std::int64_t SimplexEvaluations;
// Of those, the trials that a search skipped because they could not move
// its point (SimplexObj::SkipNoOpTrials): counted as made, never computed.
extern std::int64_t SimplexSkippedTrials;
// The stopping rule of a search that used up its MaxIteration evaluations.
inline const std::string ReachedMaxEvaluations = "Reached max number of function evaluations.";

// A bound on the processor time of searches, for a caller that must finish
// in bounded time whatever one evaluation of its error costs (a fit of the
// analysis run, whose families may compute for milliseconds per value).
// None unless a caller sets it. A search that passes it ends as if its
// evaluations were used up, and Passed stays set for the caller to read.
struct TimeLimit {
  static constexpr Real None = -1;
  Real Seconds = None;  // of processor time after Start
  Real Start = 0;
  bool Passed = false;
};
extern TimeLimit SearchTimeLimit;
// The processor time of the calling thread, in seconds.
Real ProcessorSeconds();
// Whether SearchTimeLimit has been passed. The clock is read only at every
// 16th evaluation: reading it costs as much as the error of a fast family.
bool PastTimeLimit();

// Start-up of the module: the settings take their start-up values and the
// 100 descriptors are (re)built.
void Initialize();

class SimplexObj {
 public:
  // Construct: builds PList and copies the module settings.
  SimplexObj();
  SimplexObj(const SimplexObj&) = delete;
  SimplexObj& operator=(const SimplexObj&) = delete;
  virtual ~SimplexObj();

  std::int16_t NParms = 0;
  SimplexRealArray Parameters{};
  Real StartStepSize = 0;
  std::int16_t PWid = 0, PDec = 0;
  std::int32_t MaxIteration = 0;
  TurnedPair Turned;
  std::int32_t MaxIterNoImprove = 0;
  std::int32_t MaxIterSmallImprove = 0;
  bool PrintDebug = false;
  bool ReportAll = false, ReportNewBest = false, ReportFinal = false, ReportControl = false;
  bool LogToFile = false, FlushLog = false;
  Real MinStepSize = 0;
  Real AcceptableError = 0;
  Real MinImprovement = 0;
  Real SmallImprove = 0;
  char CommentChar = '!';
  std::string OutFileName;
  std::array<bool, MaxSimplexParms + 1> Rounding{};
  std::int16_t SearchType = 1;
  ParameterSet PList;
  Real CurrentErr = 0;
  Real BestErr = 0;
  std::string CritSatisfied;
  std::int16_t MaxStepsBetweenImprovementInOneSimplex = 0;
  SimplexRealArray BestParms{};
  bool BestTransform = true;
  bool Con = false;
  std::int32_t R = 0;
  std::int32_t LastImprove = 0, LastSmall = 0;
  Real LastSmallValue = 0;
  Real CurStepSize = 0;

  // Virtual operations in their documented order. The base GetStartingValues
  // and Error stop the program with exit code 1.
  virtual void GetStartingValues();
  virtual Real Error();
  // Error plus the penalties of this object's search descriptor.
  virtual Real PenalizedError();
  // Hooks of the progress display, called with the search log.
  virtual void DataDisplay(UserIO::OutTextFile& OutFile);
  virtual void HeaderDisplay(UserIO::OutTextFile& OutFile);

  // Turns off every display and the log when SimplexSilent is set.
  void Silent();
  // Runs the search from Parameters as the descriptor says; the result is in
  // Parameters and BestErr, and the distribution behind Error is left there.
  void Search();
  // One rotating-coordinates search from Parameters.
  void SimplexSearch();
  // Ends a search whose steps can no longer move its point at the trial
  // where a stopping rule would fire; false when none would.
  bool SkipNoOpTrials();
  // CommentChar, two blanks and S as one screen line (after ending a started
  // line); also to the log when ToDisk.
  void LineOut(const std::string& S, bool ToDisk);

 private:
  UserIO::OutTextFile LogFile;

  // The best point of the current Search call over all its start points.
  Real CallBestErr = 0;
  SimplexRealArray CallBestParms{};
  bool CallBestTransform = true;

  // The descriptor of SearchType. Inline: it is read at every evaluation;
  // the rare cases (no table yet, a type out of range) are CheckedDescriptor.
  TSearchDescriptor& Descriptor() {
    if (SearchDescriptor.size() == MaxSearchTypes + 1 && SearchType >= 1 &&
        SearchType <= MaxSearchTypes) {
      return SearchDescriptor[static_cast<std::size_t>(SearchType)];
    }
    return CheckedDescriptor();
  }
  TSearchDescriptor& CheckedDescriptor();
  void CheckNParms() const;
  void RememberCallBest(Real ThisError, TSearchDescriptor& D);
  void RunMultiStart(TSearchDescriptor& D);
  // A progress line: to the screen (and log) when ToScreen, else only to
  // the log when there is one.
  void Report(const std::string& S, bool ToScreen);
  void WriteToLog(const std::string& Line);
  void CloseLog();
  std::string ParametersText() const;
};

}  // namespace vsimplex
