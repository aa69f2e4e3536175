/*
 * Writes the text report. OpenReports creates the .out file when WantOut is set. The write methods
 * add the case header, the data table and, for each set, a result block of paired measure cells.
 * Each block line is two equal-width cells built by Cell, and Separator is sized to match, so a
 * change to the cell layout must change both.
 */
#include "app/report_files.h"

#include <algorithm>
#include <utility>

#include "units/dat2str.h"
#include "units/number_format.h"
#include "units/string_h.h"

namespace ogivex {

namespace {

// Column width the measure names are padded to in each cell.
constexpr int NameWidth = 20;

}  // namespace

ReportFiles::ReportFiles(const Settings& RunSettings, const AnalysisSets& AllSets)
    : Set(RunSettings), Sets(AllSets) {}

void ReportFiles::OpenReports() {
  if (Set.WantOut) UserIO::CarefulRewrite(OutFile, Set.OutFileRoot + ".out");
}

void ReportFiles::CloseReports() {
  OutFile.Close();
}

void ReportFiles::WriteToAll(const std::string& Line) {
  if (OutFile.IsOpen()) OutFile.WriteLn(Line);
}

void ReportFiles::WriteCaseHeader(int ICase) {
  OutFile.WriteLn("        ---- Case " + UDat2Str::IntToStrWid(ICase, 3) + " ----");
  OutFile.WriteLn();
}

void ReportFiles::WriteDataTable(const CaseData& Case) {
  Case.ShowData(OutFile);
}

std::string ReportFiles::Cell(int ISet, int P) const {
  const int F = Set.FieldWidth;
  // A cell is 20 name + ": " + F value + " (" + F SE + ") ", that is 26 + 2F characters before the
  // bar; with F = 10 an empty cell is 46 spaces and "|".
  if (P == None) return std::string(static_cast<std::size_t>(26 + 2 * F), ' ') + "|";
  // Probabilities get at least 3 decimals, so with DecPlaces 2 a p-value still shows 3.
  const int DP = P == PrChiSquareIndex ? std::max(Set.DecPlaces, 3) : Set.DecPlaces;
  // Blanks of the field's width keep the columns aligned when there are no bootstrap standard
  // deviations.
  const std::string SE = Set.NBootSamples > 0 && Sets.HaveBootSDs
                             ? NumberFormat::FixedWid(Sets.BootSD[ISet][P], F, DP)
                             : std::string(static_cast<std::size_t>(F), ' ');
  return UStringH::RightPadded(Sets.ParmName[P], NameWidth) + ": " +
         NumberFormat::FixedWid(Sets.SampleParmValue[ISet][P], F, DP) + " (" + SE + ") |";
}

std::string ReportFiles::Separator() const {
  const std::string Half =
      std::string(static_cast<std::size_t>(26 + 2 * Set.FieldWidth), '-') + "|";
  return Half + Half;
}

std::string ReportFiles::LineOut(int ISet, int LeftParm, int RightParm) const {
  return Cell(ISet, LeftParm) + Cell(ISet, RightParm);
}

std::vector<std::string> ReportFiles::ResultBlockLines(int ISet,
                                                       const std::string& DistName) const {
  const std::string Sep = Separator();
  // Each block opens with a title line and one blank line.
  std::vector<std::string> Lines = {"**** Report of Analysis Based on " + DistName, ""};
  auto Group = [&](const std::string& Title, std::initializer_list<std::pair<int, int>> Pairs) {
    Lines.push_back(Title);
    Lines.push_back(Sep);
    for (const auto& [Left, Right] : Pairs) Lines.push_back(LineOut(ISet, Left, Right));
    Lines.push_back(Sep);
    Lines.push_back("");
  };
  Group("measures of location", {{MeanIndex, MedianIndex}});
  Group("measures of dispersion", {{SDIndex, DLIndex}});
  Group("measures of skewness", {{RelSkewIndex, QuartileSkewIndex},
                                 {RawSkewIndex, DecileSkewIndex},
                                 {None, MeanMedianSkewIndex}});
  Group("measures of kurtosis", {{RelKurtIndex, DecileKurtIndex}, {RawKurtIndex, None}});
  // A negative chi-square value leaves out the chi-square, df and probability cells.
  if (Sets.SampleParmValue[ISet][ChiSquareIndex] >= 0) {
    Group("measures of fit",
          {{LnLikelihoodIndex, ChiSquareIndex}, {ChiSquareDFIndex, PrChiSquareIndex}});
  } else {
    Group("measures of fit", {{LnLikelihoodIndex, None}});
  }
  return Lines;
}

void ReportFiles::ReportOut(int ISet, const std::string& DistName) {
  for (const std::string& Line : ResultBlockLines(ISet, DistName)) OutFile.WriteLn(Line);
}

}  // namespace ogivex
