/*
 * Writes the .mtb and .rpt rows a piece at a time. Each ReportMtb or ReportRpt call appends one
 * set's columns to the current case's line. Set 1 opens the line with the percentile values and
 * the last set ends it, so sets must be reported in order 1..TotalNSets for every case. Each
 * selected measure gives its observed value and, when there are bootstrap samples, its standard
 * error. Curve files come from the copy TakeCurveCopy keeps; ReportCurves writes one file per
 * call, named by a running count.
 */
#include "app/output/column_files.h"

#include <algorithm>

#include "app/run.h"
#include "units/dat2str.h"
#include "units/number_format.h"
#include "units/string_h.h"

namespace ogivex {

namespace {

// N in decimal, padded on the left with zeros to at least three digits.
std::string ThreeDigits(int N) {
  std::string S = UDat2Str::IntToStr(N);
  // 7 gives "007"; 1234 keeps all four digits.
  if (S.size() < 3) S.insert(0, 3 - S.size(), '0');
  return S;
}

}  // namespace

std::string Shorten(std::string S) {
  const std::size_t First = S.find_first_not_of(' ');
  S.erase(0, First == std::string::npos ? S.size() : First);
  // Zeros go only while a point remains, so "100" stays and "12.500" becomes "12.5". "3.000" loses
  // its zeros and then its point to give "3". The size check leaves at least one character.
  while (S.size() > 1 && S.find('.') != std::string::npos && (S.back() == '0' || S.back() == '.')) {
    S.pop_back();
  }
  if (S == "-") S = "0";
  return S;
}

ColumnFiles::ColumnFiles(const Settings& RunSettings, const AnalysisSets& AllSets,
                         const CaseData& CaseRef)
    : Set(RunSettings), Sets(AllSets), Case(CaseRef) {}

bool ColumnFiles::Selected(int P) const {
  return Set.WriteAllDVs || Set.WriteThisDV[static_cast<std::size_t>(P)];
}

// Two columns per measure (OB and SE) with bootstrap samples, else one. For example, 2 sets, 3
// measures, bootstrapping and 4 percentiles give 2*2*3+4 = 16.
int ColumnFiles::NColumnsPerRow() const {
  const int K = Set.NBootSamples > 0 ? 2 : 1;
  return Sets.TotalNSets * K * Set.NDVsToWrite + Set.NPctsToWrite;
}

std::vector<std::string> ColumnFiles::ColumnNames() const {
  int Width = 0;
  for (int P = 1; P <= NMeasures; ++P) {
    // Measure names are padded to the widest selected name, so names of equal width line up.
    if (Selected(P)) Width = std::max(Width, static_cast<int>(Sets.ParmName[P].size()));
  }
  std::vector<std::string> Names;
  for (int ISet = 1; ISet <= Sets.TotalNSets; ++ISet) {
    const std::string Full =
        ISet <= Sets.NProbit ? Sets.ProbitDistName[static_cast<std::size_t>(ISet)] : "SprKar";
    // Set names are cut to MaxSetNameLen characters; the Spearman-Kaerber set uses "SprKar".
    const std::string SetName = Full.substr(0, MaxSetNameLen);
    for (int P = 1; P <= NMeasures; ++P) {
      if (!Selected(P)) continue;
      const std::string Measure = UStringH::RightPadded(Sets.ParmName[P], Width);
      Names.push_back(SetName + "_OB_" + Measure);
      if (Set.NBootSamples > 0) Names.push_back(SetName + "_SE_" + Measure);
    }
  }
  return Names;
}

std::string ColumnFiles::HeaderLine() const {
  return "* ogivex output file based on " + Set.InFileName;
}

void ColumnFiles::MtbStart() {
  UserIO::CarefulRewrite(MtbFile, Set.OutFileRoot + ".mtb");
  MtbFile.WriteLn(HeaderLine());
  // Second header line: the number of cases, then the number of columns per row.
  MtbFile.WriteLn(" " + UDat2Str::IntToStr(Set.NCases) + " " +
                  UDat2Str::IntToStr(NColumnsPerRow()));
  for (const std::string& Name : ColumnNames()) MtbFile.WriteLn(Name);
}

void ColumnFiles::RptStart() {
  UserIO::CarefulRewrite(RptFile, Set.OutFileRoot + ".rpt");
  RptFile.WriteLn(HeaderLine());
  // Second header line: groups, cases per subject, then columns per row.
  RptFile.WriteLn(" " + UDat2Str::IntToStr(Set.NGroups) + " " + UDat2Str::IntToStr(Set.NCasesPerS) +
                  " " + UDat2Str::IntToStr(NColumnsPerRow()));
}

void ColumnFiles::Close() {
  MtbFile.Close();
  RptFile.Close();
}

std::string ColumnFiles::Number(Real Value, int DP) const {
  return Shorten(NumberFormat::FixedWid(Value, Set.FieldWidth, DP));
}

void ColumnFiles::ReportRow(UserIO::OutTextFile& File, RowState& Row, int ISet) {
  std::string Text;
  auto Put = [&](Real Value, int DP) {
    // HasValue lives in the file's RowState, so the spacer keeps separating values across the
    // calls for sets 2 onward of the same row.
    if (Row.HasValue) Text += Set.Spacer;
    Text += Number(Value, DP);
    Row.HasValue = true;
  };
  // Set 1 starts a fresh row: a leading blank and no spacer before its first value.
  if (ISet == 1) {
    Text += ' ';
    Row.HasValue = false;
    if (Set.WritePcts) {
      for (int I = 1; I <= Set.NPctsToWrite; ++I) {
        Put(Case.SamplePctValue[static_cast<std::size_t>(I)], Set.DecPlaces);
      }
    }
  }
  const auto S = static_cast<std::size_t>(ISet);
  for (int P = 1; P <= NMeasures; ++P) {
    if (!Selected(P)) continue;
    // Pr(Chi-square) gets at least three decimals. With one decimal, 0.012 would print as "0.0"
    // and Shorten would make it "0".
    const int DP = P == PrChiSquareIndex ? std::max(Set.DecPlaces, 3) : Set.DecPlaces;
    const auto I = static_cast<std::size_t>(P);
    Put(Sets.SampleParmValue[S][I], DP);
    if (Set.NBootSamples > 0) Put(Sets.BootSD[S][I], DP);
  }
  File.Write(Text);
  if (ISet == Sets.TotalNSets) File.WriteLn();
}

void ColumnFiles::ReportMtb(int ISet) {
  ReportRow(MtbFile, MtbRow, ISet);
}

void ColumnFiles::ReportRpt(int ISet) {
  ReportRow(RptFile, RptRow, ISet);
}

void ColumnFiles::WriteBlockLine(int SNo) {
  RptFile.WriteLn("* S " + UDat2Str::IntToStr(SNo));
}

void ColumnFiles::WriteDivisorMessage(const std::string& Line) {
  // Among the rows of a column file a message must not read as data.
  if (MtbFile.IsOpen()) MtbFile.WriteLn("* " + Line);
  if (RptFile.IsOpen()) RptFile.WriteLn("* " + Line);
}

void ColumnFiles::TakeCurveCopy() {
  const auto N = static_cast<std::size_t>(Case.NStimLevels);
  // Copies levels 1..N only, dropping the end points at 0 and N+1.
  CurveStim.assign(Case.StimValue.begin() + 1, Case.StimValue.begin() + 1 + N);
  CurveRaw.assign(Case.RawCumProb.begin() + 1, Case.RawCumProb.begin() + 1 + N);
  CurveWorking.assign(Case.CumProb.begin() + 1, Case.CumProb.begin() + 1 + N);
}

std::string ColumnFiles::CurveFileName(int N) const {
  // Cases are numbered across blocks of NCasesPerS: with 5 per block, case 7 is in block 2.
  const int Block = (N - 1) / Set.NCasesPerS + 1;
  const int Within = JMod(N, Set.NCasesPerS);
  return "S" + ThreeDigits(Block) + "C" + ThreeDigits(Within) + ".col";
}

void ColumnFiles::ReportCurves() {
  // The count rises first, so the first curve file is number 1.
  ++NCurvesOut;
  UserIO::OutTextFile Curve;
  Curve.Rewrite(CurveFileName(NCurvesOut));
  for (std::size_t I = 0; I < CurveStim.size(); ++I) {
    // Each line: the level in 10 columns, then the raw and working proportions in 5 columns with 2
    // decimals.
    Curve.WriteLn(NumberFormat::FixedWid(CurveStim[I], 10, Set.DecPlaces) +
                  NumberFormat::FixedWid(CurveRaw[I], 5, 2) + " " +
                  NumberFormat::FixedWid(CurveWorking[I], 5, 2));
  }
  Curve.Close();
}

}  // namespace ogivex
