/*
 * Holds one case at a time: it reads a stimulus line and one or two count lines from the data
 * file, or accepts the same values from another reader, and turns the counts into proportions of
 * less responses at each level. The analysis steps then work on those arrays in place.
 * CopyRawCounts gives the working counts, ComputeProbs the proportions, PathologyTest judges
 * whether they rise at all, Monotonize pools levels that fall, and CorrectForGuessing rescales for
 * m-alternative tasks. Every per-level array is indexed from 0, with the end points at 0 and
 * NStimLevels + 1 and the tested levels between them. DataTableLines prints the raw and the
 * working proportions side by side.
 */
#include "app/input/case_data.h"

#include <cmath>
#include <limits>

#include "app/input/text_lines.h"
#include "units/dat2str.h"
#include "units/number_format.h"

namespace ogivex {

namespace {

// Only blanks and tabs separate words; runs of them count as one separator, and a line of blanks
// gives no words.
std::vector<std::string> SplitWords(const std::string& Line) {
  std::vector<std::string> Words;
  std::size_t Pos = 0;
  while (Pos < Line.size()) {
    while (Pos < Line.size() && (Line[Pos] == ' ' || Line[Pos] == '\t')) ++Pos;
    const std::size_t Start = Pos;
    while (Pos < Line.size() && Line[Pos] != ' ' && Line[Pos] != '\t') ++Pos;
    if (Pos > Start) Words.push_back(Line.substr(Start, Pos - Start));
  }
  return Words;
}

std::string Quoted(const std::string& S) {
  return "\"" + S + "\"";
}

std::string CountText(int N) {
  return UDat2Str::IntToStr(N);
}

}  // namespace

CaseData::CaseData(const Settings& RunSettings) : Set(RunSettings) {}

void CaseData::Allocate() {
  // One entry more than MaxNStimLevels, so that indices 0..MaxNStimLevels all exist; every entry
  // starts at 0.
  const std::size_t N = static_cast<std::size_t>(Set.MaxNStimLevels) + 1;
  StimValue.assign(N, 0);
  NTrials.assign(N, 0);
  RawNLess.assign(N, 0);
  NLess.assign(N, 0);
  NGreater.assign(N, 0);
  RawCumProb.assign(N, 0);
  RawProb.assign(N, 0);
  CumProb.assign(N, 0);
  Prob.assign(N, 0);
  HoldCumProb.assign(N, 0);
  SamplePctValue.assign(static_cast<std::size_t>(Set.NPctsToWrite) + 1, 0);
}

std::string CaseData::NextDataLine(TextLineReader& InFile, const std::string& What) {
  std::string Line;
  // A missing line stops the run, and What names what was expected there in the message.
  if (!InFile.ReadLine(Line)) {
    StopAt(InFile, "the data file ends here, where the " + What + " of a case was expected.");
  }
  return Line;
}

void CaseData::SkipLine(TextLineReader& InFile) {
  // The line after a case (or after a common stimulus line) carries nothing;
  // a file whose last case lacks it has simply ended.
  std::string Ignored;
  InFile.ReadLine(Ignored);
}

std::vector<Real> CaseData::ReadRealLine(TextLineReader& InFile, const std::string& What) {
  const std::vector<std::string> Words = SplitWords(NextDataLine(InFile, What));
  std::vector<Real> Values;
  Values.reserve(Words.size());
  for (const std::string& Word : Words) {
    Real Value = 0;
    // Infinities and NaNs are refused as well as text, so that no later sum over the levels turns
    // infinite.
    if (!UDat2Str::TryStrToReal(Word, Value) || !std::isfinite(Value)) {
      StopAt(InFile, Quoted(Word) + " in the " + What + " is not a number.");
    }
    Values.push_back(Value);
  }
  return Values;
}

std::vector<int> CaseData::ReadCountLine(TextLineReader& InFile, const std::string& What) {
  const std::vector<std::string> Words = SplitWords(NextDataLine(InFile, What));
  std::vector<int> Counts;
  Counts.reserve(Words.size());
  for (const std::string& Word : Words) {
    int32_t Count = 0;
    if (!UDat2Str::TryStrToInt(Word, Count)) {
      StopAt(InFile, Quoted(Word) + " in the " + What + " is not a whole number.");
    }
    // Each count must lie in 0..MaxCount; with at most 32767 per level, the 64-bit sums in
    // Monotonize and DataTableLines cannot overflow.
    if (Count < 0) StopAt(InFile, "the " + What + " holds the negative count " + Word + ".");
    if (Count > MaxCount) {
      StopAt(InFile, "the count " + Word + " in the " + What +
                         " is above the largest count allowed, " + CountText(MaxCount) + ".");
    }
    Counts.push_back(Count);
  }
  // NStimLevels must already be set by the stimulus line, since each count line needs exactly one
  // value per tested level.
  if (static_cast<int>(Counts.size()) != NStimLevels) {
    StopAt(InFile, "the " + What + " holds " + CountText(static_cast<int>(Counts.size())) +
                       " values, but the stimulus line has " + CountText(NStimLevels) +
                       " tested levels.");
  }
  return Counts;
}

void CaseData::ReadStimValues(TextLineReader& InFile) {
  const std::string What = "stimulus line";
  const std::vector<Real> Values = ReadRealLine(InFile, What);
  if (Values.empty()) {
    StopAt(InFile,
           "the stimulus line of a case is empty. A case begins with its stimulus line "
           "directly after the one separator line of the case before; remove the extra "
           "empty line.");
  }
  // Two values are the end points, so three give one tested level; for example, 0 10 20 30 100
  // gives NStimLevels = 3.
  if (Values.size() < 3) {
    StopAt(InFile, "the stimulus line holds " + CountText(static_cast<int>(Values.size())) +
                       " values; it needs at least three (the lower end point, the tested "
                       "levels and the upper end point).");
  }
  // StimValue has MaxNStimLevels + 1 entries, so at most MaxNStimLevels - 1 tested levels fit
  // between the two end points.
  if (Values.size() > StimValue.size()) {
    StopAt(InFile, "the stimulus line holds " + CountText(static_cast<int>(Values.size())) +
                       " values; at most " + CountText(static_cast<int>(StimValue.size())) +
                       " fit (MAXNSTIMLEVELS " + CountText(Set.MaxNStimLevels) +
                       " plus one). Raise MAXNSTIMLEVELS in the control file.");
  }
  // The location is taken before the separator line is skipped, so that stop messages from
  // AcceptStimValues name the stimulus line itself.
  const std::string StimWhere = InFile.Where();
  // With a common stimulus line, the separator line after it is passed over here, since no count
  // lines follow it.
  if (Set.CommonDS) SkipLine(InFile);
  AcceptStimValues(Values, StimWhere);
}

void CaseData::AcceptStimValues(const std::vector<Real>& Values, const std::string& Where) {
  NStimLevels = static_cast<int>(Values.size()) - 2;
  for (int I = 0; I <= NStimLevels + 1; ++I) StimValue[I] = Values[I];
  // The check runs over the end points too and allows equal neighbours: only a decrease stops the
  // run.
  for (int I = 0; I <= NStimLevels; ++I) {
    if (StimValue[I] > StimValue[I + 1]) {
      UserIO::RunAbort(Where + ": Stimulus values must be monotonic.");
    }
  }
  if (Set.UseLog) {
    // Monotonicity makes StimValue[0] the smallest value, so checking it alone keeps every
    // logarithm finite.
    if (StimValue[0] <= 0) {
      UserIO::RunAbort(Where + ": Cannot use log transform with negative stimulus value.");
    }
    for (int I = 0; I <= NStimLevels + 1; ++I) StimValue[I] = std::log(StimValue[I]);
  }
  if (Set.ParmChecking()) {
    // The accepted ranges come from the first and last tested level only, not from the end points;
    // for example, levels 1..5 with ExpansionFactor 2 give Mid 3 and HalfRange 2, so MinOKMean is
    // -1, MaxOKMean is 7 and MaxOKSD is 8.
    const Real Mid = (StimValue[1] + StimValue[NStimLevels]) / 2;
    const Real HalfRange = (StimValue[NStimLevels] - StimValue[1]) / 2;
    MinOKMean = Mid - Set.ExpansionFactor * HalfRange;
    MaxOKMean = Mid + Set.ExpansionFactor * HalfRange;
    MaxOKSD = 2 * Set.ExpansionFactor * HalfRange;
  }
  Real Sum = 0;
  Real SumOfSquares = 0;
  for (int I = 1; I <= NStimLevels; ++I) {
    Sum += StimValue[I];
    SumOfSquares += StimValue[I] * StimValue[I];
  }
  MeanOfStimLevels = Sum / NStimLevels;
  // Population variance (divisor NStimLevels) of the tested levels, taken after any log transform.
  VarOfStimLevels = SumOfSquares / NStimLevels - MeanOfStimLevels * MeanOfStimLevels;
}

void CaseData::ReadRespFreqs(TextLineReader& InFile) {
  const std::vector<int> Less = ReadCountLine(InFile, "first count line (less responses)");
  for (int I = 1; I <= NStimLevels; ++I) RawNLess[I] = Less[I - 1];

  // With FIXEDN only the less line is read, and every level gets FixedN trials.
  if (Set.UseFixedN) {
    for (int I = 1; I <= NStimLevels; ++I) {
      if (RawNLess[I] > Set.FixedN) {
        StopAt(InFile, "at tested level " + CountText(I) + " the less count " +
                           CountText(RawNLess[I]) + " is above the fixed number of trials " +
                           CountText(Set.FixedN) + " (FIXEDN).");
      }
      NTrials[I] = Set.FixedN;
    }
  } else {
    const std::string What = Set.ReadTotalN ? "second count line (total trials)"
                                            : "second count line (greater responses)";
    const std::vector<int> Second = ReadCountLine(InFile, What);
    for (int I = 1; I <= NStimLevels; ++I) {
      const int Value = Second[I - 1];
      if (Set.ReadTotalN) {
        if (RawNLess[I] > Value) {
          StopAt(InFile, "at tested level " + CountText(I) + " the less count " +
                             CountText(RawNLess[I]) + " is above the total number of trials " +
                             CountText(Value) + ".");
        }
        NTrials[I] = Value;
      } else {
        // The sum of two valid counts can reach 65534, so it is checked against MaxCount again
        // before it becomes a trial count.
        const int Total = RawNLess[I] + Value;
        if (Total > MaxCount) {
          StopAt(InFile, "at tested level " + CountText(I) + " the number of trials (" +
                             CountText(RawNLess[I]) + " + " + CountText(Value) + " = " +
                             CountText(Total) + ") is above the largest count allowed, " +
                             CountText(MaxCount) + ".");
        }
        NTrials[I] = Total;
      }
    }
  }
  // Zero trials would divide by zero in ComputeRawProportions, so this check must come before it.
  for (int I = 1; I <= NStimLevels; ++I) {
    if (NTrials[I] == 0) {
      StopAt(InFile, "tested level " + CountText(I) +
                         " has no trials, so its proportion cannot be computed.");
    }
  }
  ComputeRawProportions();
  // The separator after the count lines; with SkipLine, the last case of a file may end without
  // it.
  SkipLine(InFile);
}

void CaseData::AcceptCounts(const std::vector<int>& Less, const std::vector<int>& Trials) {
  for (int I = 1; I <= NStimLevels; ++I) {
    RawNLess[I] = Less[static_cast<std::size_t>(I) - 1];
    NTrials[I] = Trials[static_cast<std::size_t>(I) - 1];
  }
  ComputeRawProportions();
}

void CaseData::ComputeRawProportions() {
  // Fixes the end points at 0 and 1 and makes CumProb start as a copy of the raw proportions;
  // RawProb at NStimLevels + 1 is not set here.
  RawCumProb[0] = 0;
  CumProb[0] = 0;
  for (int I = 1; I <= NStimLevels; ++I) {
    // For example, 3 less responses out of 10 trials give RawCumProb 0.3, and RawProb is its rise
    // over the level below.
    RawCumProb[I] = static_cast<Real>(RawNLess[I]) / NTrials[I];
    RawProb[I] = RawCumProb[I] - RawCumProb[I - 1];
    CumProb[I] = RawCumProb[I];
  }
  RawCumProb[NStimLevels + 1] = 1;
  CumProb[NStimLevels + 1] = 1;
}

void CaseData::CopyRawCounts() {
  for (int I = 1; I <= NStimLevels; ++I) NLess[I] = RawNLess[I];
}

void CaseData::ComputeProbs() {
  Prob[0] = 0;
  Prob[NStimLevels + 1] = 0;
  CumProb[0] = 0;
  CumProb[NStimLevels + 1] = 1;
  for (int I = 1; I <= NStimLevels; ++I) {
    // Works on NLess, the working counts that CopyRawCounts (or another step) set, not on
    // RawNLess; NGreater is the remainder of each level's trials.
    NGreater[I] = NTrials[I] - NLess[I];
    CumProb[I] = static_cast<Real>(NLess[I]) / NTrials[I];
    Prob[I] = CumProb[I] - CumProb[I - 1];
  }
}

void CaseData::ProbFromCumProb() {
  // Includes the last step up to CumProb[NStimLevels + 1]; Prob[0] is left as it is.
  for (int I = 1; I <= NStimLevels + 1; ++I) Prob[I] = CumProb[I] - CumProb[I - 1];
}

void CaseData::PathologyTest() {
  Real PBar = 0;
  // PBar is the mean proportion over the tested levels, and the cross product below is the
  // covariance of proportion with level, times NStimLevels.
  for (int I = 1; I <= NStimLevels; ++I) PBar += CumProb[I];
  PBar /= NStimLevels;
  Real CrossProd = 0;
  for (int I = 1; I <= NStimLevels; ++I) {
    // For example, proportions 0.2, 0.5, 0.8 at levels 1, 2, 3 give (-0.3)(-1) + 0 + (0.3)(1) =
    // 0.6 > 0, so the case is not pathological; flat or falling proportions give a product of 0 or
    // less.
    CrossProd += (CumProb[I] - PBar) * (StimValue[I] - MeanOfStimLevels);
  }
  // Equal tested levels leave no rise to find, but their mean, rounded, need
  // not equal them (three times 1.7, divided by 3): the cross product is then
  // rounding, of either sign.
  Pathological = CrossProd <= 0 || StimValue[1] == StimValue[NStimLevels];
}

// Pools adjacent violators, weighting by trials. Each block's value is its
// pooled count ratio, compared exactly by cross-multiplication, so equal
// proportions are never taken for a violation through rounding and the
// pooling always ends. The result is the non-decreasing sequence closest to
// the proportions in the trial-weighted least-squares sense; levels that
// need no pooling keep their values.
void CaseData::Monotonize() {
  struct Block {
    int First;
    int Last;
    int64_t Num;
    int64_t Den;
  };
  std::vector<Block> Blocks;
  Blocks.reserve(static_cast<std::size_t>(NStimLevels));
  for (int I = 1; I <= NStimLevels; ++I) {
    // Each level starts as its own block holding its count and its trials; the while loop then
    // merges it backwards for as long as the block before it has the larger ratio.
    Blocks.push_back({I, I, NLess[I], NTrials[I]});
    while (Blocks.size() >= 2) {
      Block& Prev = Blocks[Blocks.size() - 2];
      const Block& Cur = Blocks.back();
      // Prev.Num / Prev.Den > Cur.Num / Cur.Den, tested without division; for example, 3/10
      // followed by 2/10 gives 30 > 20, so the two merge into 5/20.
      if (Prev.Num * Cur.Den <= Cur.Num * Prev.Den) break;
      Prev.Last = Cur.Last;
      Prev.Num += Cur.Num;
      Prev.Den += Cur.Den;
      Blocks.pop_back();
    }
  }
  for (const Block& B : Blocks) {
    // A block of a single level leaves CumProb untouched, so CumProb must already hold NLess /
    // NTrials at that level (as ComputeProbs leaves it).
    if (B.First == B.Last) continue;
    const Real Pooled = static_cast<Real>(B.Num) / static_cast<Real>(B.Den);
    // Continuing the example, a later 8/10 gives 5*10 = 50 <= 8*20 = 160 and stays alone, so
    // levels 1 and 2 both become 0.25.
    for (int I = B.First; I <= B.Last; ++I) CumProb[I] = Pooled;
  }
}

void CaseData::CorrectForGuessing() {
  const Real M = Set.MAlternatives;
  // Maps the guess rate 1/M to 0 and leaves 1 at 1; for example, with M = 2 a proportion of 0.75
  // becomes (1.5 - 1) / 1 = 0.5. CumProb[0] is not changed.
  for (int I = 1; I <= NStimLevels + 1; ++I) CumProb[I] = (M * CumProb[I] - 1) / (M - 1);
}

std::vector<std::string> CaseData::DataTableLines() const {
  using NumberFormat::FixedWid;
  std::vector<std::string> Lines;
  Lines.push_back(NumberFormat::PadLeft("Level", 10) +
                  " |   NTrials  |   obs. freq. | monot. freq. |");
  Lines.push_back("-----------|------------|--------------|--------------|");
  int64_t TotalTrials = 0;
  // Rows run over the end points too; those show only the stimulus value and the working
  // proportion, with blanks in the trial and observed columns.
  for (int I = 0; I <= NStimLevels + 1; ++I) {
    std::string Row = FixedWid(StimValue[I], 10, Set.DecPlaces) + " |    ";
    if (I >= 1 && I <= NStimLevels) {
      Row += UDat2Str::IntToStrWid(NTrials[I], 7) + " |     " + FixedWid(RawCumProb[I], 5, 2) + " ";
      TotalTrials += NTrials[I];
    } else {
      Row += "        |           ";
    }
    Row += "   |     " + FixedWid(CumProb[I], 5, 2) + "    |";
    Lines.push_back(Row);
  }
  Lines.push_back(std::string(55, '-'));
  // The total sums the tested levels only and is printed under the NTrials column.
  Lines.push_back(std::string(16, ' ') +
                  UDat2Str::IntToStrWid(static_cast<int32_t>(TotalTrials), 7));
  Lines.push_back("");
  return Lines;
}

void CaseData::ShowData(UserIO::OutTextFile& F) const {
  for (const std::string& Line : DataTableLines()) F.WriteLn(Line);
}

int MissingWhereUncomputable(MeasureVector& Par, Real MissingValue) {
  int Missing = 0;
  // Entry 0 is not a measure (measures are numbered from 1) and is never changed.
  for (std::size_t P = 1; P < Par.size(); ++P) {
    // Computable fails for NaN as well as for infinities, since every comparison with NaN is
    // false.
    if (!Computable(Par[P])) {
      Par[P] = MissingValue;
      ++Missing;
    }
  }
  return Missing;
}

}  // namespace ogivex
