#include "app/run.h"

#include "units/console.h"
#include "units/dat2str.h"
#include "units/random.h"
#include "units/run_abort.h"
#include "units/user_io.h"

namespace ogivex {

int JMod(int I, int J) {
  const int Remainder = I % J;
  return Remainder == 0 ? J : Remainder;
}

AnalysisRun::AnalysisRun()
    : Case(Set),
      Reports(Set, Sets),
      Fits(Set, Case),
      Columns(Set, Sets, Case),
      Boot(Set, Case, Sets, Fits, Reports.OutFile,
           [this](const std::string& Line) { DivisorMessage(Line); }),
      Csv(Set),
      Samples(Set, Case, Sets, Fits),
      Table(Set, Sets, Samples),
      Html(Set, Case, Sets, Fits, Samples) {}

void AnalysisRun::Execute() {
  MyBanner(ProgName);
  Sets.LoadParmNames();
  ReadSettings();
  OpenDataFile();
  Initialize();
  OpenReportFiles();
  CaseLoop();
  ShutDown();
}

void AnalysisRun::MyBanner(const std::string& Name) {
  Console::SetTextColor(11);
  Console::WriteLn(Name + ": psychometric functions by Spearman-Kaerber and probit analysis");
  Console::WriteLn(ProgVersion);
  Console::WriteLn("Written by the ogivex developers");
  Console::WriteLn("for laboratories that measure psychometric functions;");
  Console::WriteLn("its source, tests and examples are kept in one repository.");
  Console::WriteLn("See README.md and docs/manual.md for how to use it.");
  Console::WriteLn();
  Console::WriteLn(Name + " comes with ABSOLUTELY NO WARRANTY. It is free software:");
  Console::WriteLn("you may redistribute it under the conditions stated in its");
  Console::WriteLn("documentation (README.md).");
  Console::SetTextColor(15);
}

void AnalysisRun::FinalScreen(const std::string& Name) {
  Console::WriteLn();
  Console::WriteLn(Name + " terminated normally.");
  Console::WriteLn();
  Console::WriteLn("The results are in the report files of this run.");
  Console::WriteLn("Please check the data table of every case before you use them.");
}

void AnalysisRun::ReadSettings() {
  Set.Defaults();
  Set.ParmProc();
  Set.ReadCtrl();
}

void AnalysisRun::Initialize() {
  Sets.Initialize(Set);
  if (Set.MAlternatives < 2) UserIO::RunAbort("number of alternatives m must be at least two.");
  // The distributions are built before the seed is saved: a text that cannot
  // be built stops the run before any output file is written. Building
  // draws no random numbers.
  Fits.BuildSets(Sets);
  VRandom::RNG& Generator = *VRandom::CurrentRNG;
  if (Set.SeedStart.empty()) {
    Generator.RandomStart();
  } else {
    Generator.ReadSeed(Set.SeedStart);
  }
  if (!Set.SeedSaveStart.empty()) Generator.WriteSeed(Set.SeedSaveStart);
  Case.Allocate();
  if (WantsSampleRecord()) {
    Samples.Initialize();
    Boot.Record = &Samples;
    WarnAboutFewSamples();
  }
}

void AnalysisRun::WarnAboutFewSamples() const {
  if (Set.NBootSamples >= MinSamplesForIntervals) return;
  URunAbor::RunWarning(
      Set.NBootSamples == 0
          ? "NBOOTSAMPLES is 0: the results have no standard errors and no intervals."
          : "percentile intervals from " + UDat2Str::IntToStr(Set.NBootSamples) +
                " bootstrap samples are rough; their limits rest on the few most extreme "
                "samples. Ask for at least " +
                UDat2Str::IntToStr(MinSamplesForIntervals) + " (NBOOTSAMPLES).");
}

void AnalysisRun::OpenDataFile() {
  if (!InFile.Open(Set.InFileName)) {
    UserIO::RunAbort("Could not find input file " + Set.InFileName);
  }
  if (Set.ReadsCsv()) Csv.Read(InFile);
  if (Set.WantResults) Table.CheckBeforeRun(Csv.LabelNames());
}

void AnalysisRun::OpenReportFiles() {
  Reports.OpenReports();
  if (Set.WantMtb) Columns.MtbStart();
  if (Set.WantRpt) Columns.RptStart();
  if (Set.WantResults) Table.Open(Csv.LabelNames());
  if (Set.WantHtml) Html.Open(ProgVersion, SeedText());
}

std::string AnalysisRun::SeedText() const {
  if (!Set.SeedStart.empty()) return "read from " + Set.SeedStart;
  return "from the clock" + (Set.SeedSaveStart.empty() ? std::string(" (SEED SAVE START keeps it)")
                                                       : " (saved in " + Set.SeedSaveStart + ")");
}

void AnalysisRun::DivisorMessage(const std::string& Line) {
  Reports.WriteToAll(Line);
  Columns.WriteDivisorMessage(Line);
}

bool AnalysisRun::ShowsProgress() const {
  return Set.NBootSamples > 0 || ICase % 100 == 0;
}

void AnalysisRun::CaseLoop() {
  if (Set.CommonDS && !Set.ReadsCsv() && !InFile.AtEnd()) Case.ReadStimValues(InFile);
  while (!AtEndOfData()) ProcessCase();
}

bool AnalysisRun::AtEndOfData() const {
  return Set.ReadsCsv() ? Csv.AtEnd() : InFile.AtEnd();
}

std::vector<std::string> AnalysisRun::ReadCase() {
  if (Set.ReadsCsv()) {
    const CsvCase& Next = Csv.NextCase();
    Case.AcceptStimValues(Next.StimValue, Next.Where);
    Case.AcceptCounts(Next.NLess, Next.NTrials);
    return Next.Labels;
  }
  if (!Set.CommonDS) Case.ReadStimValues(InFile);
  Case.ReadRespFreqs(InFile);
  return {};
}

void AnalysisRun::ProcessCase() {
  ++ICase;
  if (ShowsProgress())
    Console::Write("Case " + UDat2Str::IntToStrWid(ICase, 3) + " is in progress.");
  const std::string Labels =
      Set.ReadsCsv() ? LabelText(Csv.LabelNames(), Csv.Peek().Labels) : std::string();
  if (Set.WantOut) Reports.WriteCaseHeader(ICase, Labels);
  if (Set.Verbose) Console::WriteLn("Processing case " + UDat2Str::IntToStr(ICase));

  const std::vector<std::string> CaseLabels = ReadCase();
  Case.CopyRawCounts();
  Case.ComputeProbs();
  Case.PathologyTest();

  FitParametricSets();
  if (WantsSampleRecord()) Samples.TakeCaseFit();
  if (Set.WantSpear) {
    Case.SKParms(Sets.SampleParmValue[Sets.SpearSet()],
                 [this](const std::string& Line) { DivisorMessage(Line); });
  }
  if (Set.WritePcts) {
    if (!Set.WantSpear) Case.Monotonize();
    Case.ComputePcts();
  }
  if (Set.WantHtml) Html.TakeCaseCurves();
  if (Set.WantOut) Reports.WriteDataTable(Case);
  // The curve file shows the case's own proportions, which the bootstrap overwrites.
  if (Set.WantCurves) Columns.TakeCurveCopy();
  if (Set.NBootSamples > 0) Boot.Bootstrap(ICase);
  if (Set.WantRpt && JMod(ICase, Set.NCasesPerS) == 1) {
    Columns.WriteBlockLine((ICase - 1) / Set.NCasesPerS + 1);
  }

  for (int ISet = 1; ISet <= Sets.NProbit; ++ISet) Report(ISet, Sets.ProbitDistName[ISet]);
  if (Set.WantSpear) Report(Sets.SpearSet(), SpearmanKarberName);
  if (Set.WantResults) Table.WriteCase(ICase, CaseLabels);
  if (Set.WantHtml) {
    const bool Bootstrapped = Set.NBootSamples > 0;
    Html.WriteCase(ICase, Labels,
                   {Case.Pathological, Bootstrapped ? static_cast<long long>(Boot.Discarded) : 0,
                    Bootstrapped && Boot.Discarded >= Boot.MaxDiscards()});
  }

  if (ShowsProgress()) Console::WriteLn();
}

void AnalysisRun::FitParametricSets() {
  if (Sets.NProbit == 0) return;
  Fits.TakeCaseData();
  for (int ISet = 1; ISet <= Sets.NProbit; ++ISet) {
    Fits.FitSet(ISet, Sets.SampleParmValue[ISet]);
    Sets.ProbitDistName[ISet] = Fits.Dist(ISet).StringName.str();
  }
  Fits.ShowWarnings(ICase, false, Set.WantOut ? &Reports.OutFile : nullptr);
}

void AnalysisRun::Report(int ISet, const std::string& DistName) {
  if (Set.WantOut) Reports.ReportOut(ISet, DistName);
  if (Set.WantCurves && ISet == 1) Columns.ReportCurves();
  if (Set.WantMtb) Columns.ReportMtb(ISet);
  if (Set.WantRpt) Columns.ReportRpt(ISet);
}

void AnalysisRun::ShutDown() {
  Reports.CloseReports();
  Columns.Close();
  Table.Close();
  Html.Close();
  if (!Set.SeedSaveEnd.empty()) VRandom::CurrentRNG->WriteSeed(Set.SeedSaveEnd);
  FinalScreen(ProgName);
}

}  // namespace ogivex
