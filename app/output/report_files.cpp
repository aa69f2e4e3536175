/*
 * Writes the text report. OpenReports opens the .out file when WRITEOUT is on, the case loop
 * writes each case's header, data table and one result block per set, and CloseReports closes the
 * file. Result blocks are first built as lines: BlockLines for the distribution's measures and
 * ModelLines for rates, thresholds and slopes. Only then are they written, so the same lines can
 * serve another writer. Every line holds two cells and a bar each, and empty cells and separators
 * use the same width, 26 + 2 × FieldWidth, so columns and rules line up.
 */
#include "app/output/report_files.h"

#include <algorithm>
#include <utility>

#include "units/dat2str.h"
#include "units/number_format.h"
#include "units/string_h.h"

namespace ogivex {

namespace {

// With ": ", " (" and ") " around the two numbers, a padded name of 20 makes the text before a
// cell's bar 26 + 2 × FieldWidth wide, as long as name and numbers fit their widths.
constexpr int NameWidth = 20;

}  // namespace

ReportFiles::ReportFiles(const Settings& RunSettings, const AnalysisSets& AllSets)
    : Set(RunSettings), Sets(AllSets) {}

void ReportFiles::OpenReports() {
  // Only the .out file is opened here; WriteToAll skips it while it is closed.
  if (Set.WantOut) UserIO::CarefulRewrite(OutFile, Set.OutFileRoot + ".out");
}

void ReportFiles::CloseReports() {
  OutFile.Close();
}

void ReportFiles::WriteToAll(const std::string& Line) {
  if (OutFile.IsOpen()) OutFile.WriteLn(Line);
}

void ReportFiles::WriteCaseHeader(int ICase, const std::string& Labels) {
  OutFile.WriteLn("        ---- Case " + UDat2Str::IntToStrWid(ICase, 3) + " ----" +
                  (Labels.empty() ? "" : " " + Labels));
  OutFile.WriteLn();
}

void ReportFiles::WriteDataTable(const CaseData& Case) {
  Case.ShowData(OutFile);
}

std::string ReportFiles::Cell(int ISet, int P) const {
  // Standard errors are shown only when there were bootstrap samples and their SDs were computed;
  // otherwise the SE slot is blank.
  const bool WithSEs = Set.NBootSamples > 0 && Sets.HaveBootSDs;
  return MeasureCell(Sets.SampleParmValue[ISet], WithSEs ? &Sets.BootSD[ISet] : nullptr, P);
}

std::string ReportFiles::MeasureCell(const MeasureVector& Vals, const MeasureVector* SEs,
                                     int P) const {
  const int F = Set.FieldWidth;
  // None gives blanks of the full cell width, so the cell to its right stays aligned.
  if (P == None) return std::string(static_cast<std::size_t>(26 + 2 * F), ' ') + "|";
  // Pr(Chi-square) gets at least 3 decimals, so with DECIMALS 2 a probability of 0.004 prints as
  // 0.004 rather than 0.00.
  const int DP = P == PrChiSquareIndex ? std::max(Set.DecPlaces, 3) : Set.DecPlaces;
  const auto I = static_cast<std::size_t>(P);
  const std::string SE = SEs != nullptr ? NumberFormat::FixedWid((*SEs)[I], F, DP)
                                        : std::string(static_cast<std::size_t>(F), ' ');
  // Indices up to NMeasures name distribution measures; higher ones are the model's rates,
  // thresholds and slopes, named by Sets.Model.
  const std::string Name = P <= NMeasures ? Sets.ParmName[I] : Sets.Model.Name(P);
  return UStringH::RightPadded(Name, NameWidth) + ": " + NumberFormat::FixedWid(Vals[I], F, DP) +
         " (" + SE + ") |";
}

std::string ReportFiles::Separator() const {
  // Each half is the cell width in dashes plus a bar, e.g. 46 dashes per half with FIELDWIDTH 10.
  const std::string Half =
      std::string(static_cast<std::size_t>(26 + 2 * Set.FieldWidth), '-') + "|";
  return Half + Half;
}

std::string ReportFiles::LineOut(int ISet, int LeftParm, int RightParm) const {
  return Cell(ISet, LeftParm) + Cell(ISet, RightParm);
}

std::vector<std::string> ReportFiles::ResultBlockLines(int ISet,
                                                       const std::string& DistName) const {
  const bool WithSEs = Set.NBootSamples > 0 && Sets.HaveBootSDs;
  const MeasureVector* SEs = WithSEs ? &Sets.BootSD[ISet] : nullptr;
  std::vector<std::string> Lines =
      BlockLines("**** Report of Analysis Based on " + DistName, Sets.SampleParmValue[ISet], SEs);
  // The model section is appended only when the sets carry model quantities.
  if (!Sets.Model.Empty()) {
    for (std::string& Line : ModelLines(ISet, Sets.SampleParmValue[ISet], SEs)) {
      Lines.push_back(std::move(Line));
    }
  }
  return Lines;
}

std::string ReportFiles::RatesText(int ISet) const {
  const auto Rate = [](const std::string& Name, const RateSetting& R, Real Held) {
    if (R.Fitted) return Name + " fitted within [0, " + UDat2Str::RealToStr(R.Max) + "]";
    return Name + " held at " + UDat2Str::RealToStr(Held);
  };
  // Sets after the NProbit fitted distributions get this fixed text instead of the control file's
  // rates.
  if (ISet > Sets.NProbit) {
    return "lambda 0 and gamma the task's guessing rate, as the correction for guessing has them";
  }
  RateSetting Guess = Set.Guess;
  // Under an MAFC task, gamma is reported as held at the task's guessing rate even when GUESSRATE
  // FIT was given.
  if (Set.Task == TaskOptions::MAFC) Guess.Fitted = false;
  return Rate("lambda", Set.Lapse, Set.HighestLapseRate()) + ", " +
         Rate("gamma", Guess, Set.TaskGuessRate());
}

std::vector<std::string> ReportFiles::ModelLines(int ISet, const MeasureVector& Vals,
                                                 const MeasureVector* SEs) const {
  const ModelQuantities& M = Sets.Model;
  const std::string Sep = Separator();
  std::vector<std::string> Lines = {
      "psychometric function P(x) = gamma + (1 - gamma - lambda) "
      "F(x); the measures above describe F",
      RatesText(ISet)};
  // The units line appears only when there are threshold levels, since it describes only their
  // rows.
  if (!M.Levels().empty()) {
    Lines.push_back(Set.UseLog ? "thresholds in units of ln(stimulus) (USELOG), slopes dP/d ln(x)"
                               : "thresholds in stimulus units, slopes dP/dx");
  }
  Lines.push_back(Sep);
  // Lambda and gamma share one line; then each level gets a line with its threshold beside its
  // slope.
  Lines.push_back(MeasureCell(Vals, SEs, ModelQuantities::LambdaIndex) +
                  MeasureCell(Vals, SEs, ModelQuantities::GammaIndex));
  for (std::size_t K = 0; K < M.Levels().size(); ++K) {
    Lines.push_back(MeasureCell(Vals, SEs, M.ThresholdIndex(K)) +
                    MeasureCell(Vals, SEs, M.SlopeIndex(K)));
  }
  Lines.push_back(Sep);
  Lines.push_back("");
  return Lines;
}

std::vector<std::string> ReportFiles::BlockLines(const std::string& Header,
                                                 const MeasureVector& Vals,
                                                 const MeasureVector* SEs) const {
  const std::string Sep = Separator();
  std::vector<std::string> Lines = {Header, ""};
  // Group appends to Lines by reference: a title, a rule, one line per pair of measures, a rule
  // and a blank line.
  auto Group = [&](const std::string& Title, std::initializer_list<std::pair<int, int>> Pairs) {
    Lines.push_back(Title);
    Lines.push_back(Sep);
    for (const auto& [Left, Right] : Pairs) {
      Lines.push_back(MeasureCell(Vals, SEs, Left) + MeasureCell(Vals, SEs, Right));
    }
    Lines.push_back(Sep);
    Lines.push_back("");
  };
  Group("measures of location", {{MeanIndex, MedianIndex}});
  Group("measures of dispersion", {{SDIndex, DLIndex}});
  Group("measures of skewness", {{RelSkewIndex, QuartileSkewIndex},
                                 {RawSkewIndex, DecileSkewIndex},
                                 {None, MeanMedianSkewIndex}});
  Group("measures of kurtosis", {{RelKurtIndex, DecileKurtIndex}, {RawKurtIndex, None}});
  // When the chi-square is negative, only the log-likelihood is shown, with no chi-square, degrees
  // of freedom or Pr(Chi-square).
  if (Vals[ChiSquareIndex] >= 0) {
    Group("measures of fit",
          {{LnLikelihoodIndex, ChiSquareIndex}, {ChiSquareDFIndex, PrChiSquareIndex}});
  } else {
    Group("measures of fit", {{LnLikelihoodIndex, None}});
  }
  return Lines;
}

std::vector<std::string> ReportFiles::ParmsOutLines(const std::string& DistName,
                                                    const MeasureVector& Vals,
                                                    const MeasureVector& SEs) const {
  // SEs is always passed here, so this block always shows standard errors.
  return BlockLines("**** Report of " + DistName, Vals, &SEs);
}

void ReportFiles::ParmsOut(UserIO::OutTextFile& F, const std::string& DistName,
                           const MeasureVector& Vals, const MeasureVector& SEs) const {
  for (const std::string& Line : ParmsOutLines(DistName, Vals, SEs)) F.WriteLn(Line);
}

std::string ReportFiles::ParmTexLine(const std::string& ShortName, const std::string& FullName,
                                     const MeasureVector& Vals) const {
  std::string Line = ShortName;
  for (int P : {MeanIndex, MedianIndex, SDIndex, DLIndex, RelSkewIndex, QuartileSkewIndex,
                RelKurtIndex, DecileKurtIndex}) {
    Line += " & " + NumberFormat::FixedWid(Vals[static_cast<std::size_t>(P)], Set.FieldWidth,
                                           Set.DecPlaces);
  }
  return Line + " \\\\ % " + FullName;
}

void ReportFiles::ParmTexOut(UserIO::OutTextFile& F, const std::string& ShortName,
                             const std::string& FullName, const MeasureVector& Vals) const {
  F.WriteLn(ParmTexLine(ShortName, FullName, Vals));
}

void ReportFiles::ReportOut(int ISet, const std::string& DistName) {
  for (const std::string& Line : ResultBlockLines(ISet, DistName)) OutFile.WriteLn(Line);
}

}  // namespace ogivex
