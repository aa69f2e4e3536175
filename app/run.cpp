/*
 * Drives one run: Execute performs the start-up steps in a fixed order, loops over the cases and
 * shuts down. The components are constructed with Set, Case, Sets and Fits before any settings are
 * read, and ReadSettings fills Set afterwards. For each case, ProcessCase reads the data and
 * computes the proportions and pathology test. It then fits the parametric sets, optionally runs
 * Spearman-Kaerber and the bootstrap, and writes every requested output. Finished tracks the
 * output files so that an interrupt can cut them back to the last finished case.
 */
#include "app/run.h"

#include <cmath>

#include "app/input/usage.h"
#include "units/console.h"
#include "units/dat2str.h"
#include "units/interrupts.h"
#include "units/number_format.h"
#include "units/program_exit.h"
#include "units/random.h"
#include "units/user_io.h"

namespace ogivex {

// JMod(6, 3) is 3 and JMod(7, 3) is 1.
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
      Html(Set, Case, Sets, Fits, Samples),
      Flags(Set, Case, Sets) {}

void AnalysisRun::Execute() {
  // An answered information request ends the run before the banner, settings or any file.
  if (AnswerInfoRequest()) return;
  Facts = CurrentRunFacts();
  MyBanner(ProgName);
  Sets.LoadParmNames();
  ReadSettings();
  OpenDataFile();
  Initialize();
  OpenReportFiles();
  // Interrupts are caught only after the output files are open, so that Finished can track them
  // all.
  CatchInterrupts();
  CaseLoop();
  ShutDown();
}

void AnalysisRun::MyBanner(const std::string& Name) {
  Console::SetTextColor(11);
  Console::WriteLn(Name + ": psychometric functions by Spearman-Kaerber and probit analysis");
  Console::WriteLn(std::string("Version ") + ProgVersion + ", " + ProgDate);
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
  const std::vector<std::string> Files = FilesWritten();
  std::string List;
  // Names are joined with ", ".
  for (const std::string& File : Files) List += (List.empty() ? "" : ", ") + File;
  Console::WriteLn(Files.empty() ? "No files were written." : "Files written: " + List + ".");
  Console::WriteLn("Please check the data table of every case before you use the results.");
}

std::vector<std::string> AnalysisRun::FilesWritten() const {
  std::vector<std::string> Files;
  for (const UserIO::OutTextFile* F :
       {&Reports.OutFile, &Columns.MtbFile, &Columns.RptFile, &Table.File, &Html.File}) {
    // Only files that got a name are listed.
    if (!F->Name().empty()) Files.push_back(F->Name());
  }
  if (!Html.FigureFilesText().empty()) Files.push_back(Html.FigureFilesText());
  // One curve file is listed by name; several are listed as a count and range, such as "3 curve
  // files" first "to" last.
  if (Columns.NCurvesOut == 1) Files.push_back(Columns.CurveFileName(1));
  if (Columns.NCurvesOut > 1) {
    Files.push_back(UDat2Str::IntToStr(Columns.NCurvesOut) + " curve files " +
                    Columns.CurveFileName(1) + " to " + Columns.CurveFileName(Columns.NCurvesOut));
  }
  for (const std::string& Seed : {Set.SeedSaveStart, Set.SeedSaveEnd}) {
    // A seed file is listed only if it exists on disk.
    if (!Seed.empty() && UserIO::FileExists(Seed)) Files.push_back(Seed);
  }
  return Files;
}

void AnalysisRun::ReadSettings() {
  Set.Defaults();
  Set.ParmProc();
  Set.ReadCtrl();
  // The output root is finished after every settings source has been read.
  Set.FinishOutputRoot();
}

void AnalysisRun::Initialize() {
  Sets.Initialize(Set);
  if (Set.MAlternatives < 2) UserIO::RunAbort("number of alternatives m must be at least two.");
  // Set numbers above NProbit are refused here, before any output file is written.
  if (Set.ParametricBootSet > Sets.NProbit) {
    UserIO::RunAbort("BOOTSTRAP PARAMETRIC " + UDat2Str::IntToStr(Set.ParametricBootSet) +
                     " names a parametric set that does not exist: NPROBIT gives " +
                     UDat2Str::IntToStr(Sets.NProbit) + ".");
  }
  // The distributions are built before the seed is saved: a text that cannot
  // be built stops the run before any output file is written. Building
  // draws no random numbers.
  Fits.BuildSets(Sets);
  Case.Allocate();
  // The shared stimulus line is input like the distribution texts: an error
  // in it stops the run before any output file is touched.
  if (Set.CommonDS && !Set.ReadsCsv() && !InFile.OnlyBlankLinesLeft()) {
    Case.ReadStimValues(InFile);
  }
  VRandom::RNG& Generator = *VRandom::CurrentRNG;
  // An empty SEED START takes the seed from the clock.
  if (Set.SeedStart.empty()) {
    Generator.RandomStart();
  } else {
    // A file that cannot be read leaves the state from the clock as it was.
    const std::string ClockState = Generator.SeedToString();
    Generator.ReadSeed(Set.SeedStart);
    // An unchanged state string after ReadSeed is taken to mean the file was not read. The message
    // then depends on whether the file exists.
    if (Generator.SeedToString() == ClockState) {
      Facts.SeedFileProblem =
          UserIO::FileExists(Set.SeedStart) ? "is malformed or incomplete" : "was not found";
    }
  }
  // The start seed is saved before any case draws numbers.
  if (!Set.SeedSaveStart.empty()) Generator.WriteSeed(Set.SeedSaveStart);
  // Samples is built only for the results table or the HTML page. Boot.Record points at it only
  // then.
  if (WantsSampleRecord()) {
    Samples.Initialize();
    Boot.Record = &Samples;
    WarnAboutFewSamples();
  }
}

void AnalysisRun::WarnAboutFewSamples() const {
  // For example, 500 samples gives the rough-interval warning and 0 gives the no-standard-errors
  // line.
  if (Set.NBootSamples >= MinSamplesForIntervals) return;
  // One line, whatever its length: the library's warnings put a long text
  // on a line of its own, which leaves "WARNING: " alone above it.
  Console::MessageLn(
      "WARNING: " +
      (Set.NBootSamples == 0
           ? std::string("NBOOTSAMPLES is 0: the results have no standard errors and no intervals.")
           : IntervalKindName(Set) + " intervals from " + UDat2Str::IntToStr(Set.NBootSamples) +
                 " bootstrap samples are rough; their limits rest on the few most extreme "
                 "samples. Ask for at least " +
                 UDat2Str::IntToStr(MinSamplesForIntervals) + " (NBOOTSAMPLES)."));
}

void AnalysisRun::OpenDataFile() {
  // A missing data file stops the run before any output file exists.
  if (!InFile.Open(Set.InFileName)) {
    UserIO::RunAbort("Could not find input file " + Set.InFileName);
  }
  // With CSV input the table is read here, so its label and axis names are known before the
  // results table and the page check and set them.
  if (Set.ReadsCsv()) Csv.Read(InFile);
  if (Set.WantResults) Table.CheckBeforeRun(Csv.LabelNames());
  if (Set.WantHtml) Html.CheckBeforeRun();
  if (Set.WantHtml) Html.SetAxisNames(Csv.LevelName(), Csv.LessName());
  if (Set.WantHtml) Html.SetLabelNames(Csv.LabelNames());
}

void AnalysisRun::OpenReportFiles() {
  Reports.OpenReports();
  if (Set.WantOut && Set.WantProvenance) {
    for (const std::string& Line : ProvenanceLines(Set, Facts)) Reports.OutFile.WriteLn(Line);
  }
  // The screen's warning goes into the report, which outlives the screen.
  if (Set.WantOut && !Facts.SeedFileProblem.empty()) {
    Reports.OutFile.WriteLn("WARNING: the seed file " + Set.SeedStart + " named by SEED START " +
                            Facts.SeedFileProblem +
                            "; the run went on with a seed from the clock.");
    Reports.OutFile.WriteLn();
  }
  if (Set.WantMtb) Columns.MtbStart();
  if (Set.WantRpt) Columns.RptStart();
  if (Set.WantResults) Table.Open(Csv.LabelNames());
  if (Set.WantHtml) Html.Open(Facts);
}

void AnalysisRun::CatchInterrupts() {
  // Each output file is tracked; Mark(0) records that no case is finished yet.
  Finished.Track(Reports.OutFile);
  Finished.Track(Columns.MtbFile);
  Finished.Track(Columns.RptFile);
  Finished.Track(Table.File);
  Finished.Track(Html.File);
  Finished.Mark(0);
  Interrupts::SetStopAction([this](int Signal) { StopInterrupted(Signal); });
  Interrupts::CatchInterrupts();
}

void AnalysisRun::StopInterrupted(int Signal) {
  // The files are cut back first, then the report is reopened for appending so the notice follows
  // the last finished case.
  Finished.Rollback();
  const int Last = Finished.LastFinished();
  // The report and the page say so themselves: read later, a report cut
  // short looks like a run of fewer cases.
  const std::string Notice =
      std::string(ProgName) + " was interrupted (" + Interrupts::SignalName(Signal) +
      ") during case " + UDat2Str::IntToStr(ICase) + ", which was abandoned; " +
      (Last > 1    ? "this report holds the finished cases 1 to " + UDat2Str::IntToStr(Last) + "."
       : Last == 1 ? std::string("this report holds the finished case 1.")
                   : std::string("no case was finished."));
  if (!Reports.OutFile.Name().empty()) {
    Reports.OutFile.Append(Reports.OutFile.Name());
    Reports.OutFile.WriteLn(Notice);
    Reports.OutFile.Close();
  }
  Html.CloseInterrupted(Notice);
  Console::MessageLn(std::string(ProgName) + " was interrupted (" + Interrupts::SignalName(Signal) +
                     ") during case " + UDat2Str::IntToStr(ICase) + ", which was abandoned.");
  Console::MessageLn(Last > 0 ? "The last finished case is case " + UDat2Str::IntToStr(Last) +
                                    "; the report files hold the finished cases."
                              : "No case was finished; the report files hold no case.");
  // The exception unwinds to the caller with the signal's exit code.
  throw ProgramExit{Interrupts::ExitCodeFor(Signal)};
}

void AnalysisRun::DivisorMessage(const std::string& Line) {
  Reports.WriteToAll(Line);
  Columns.WriteDivisorMessage(Line);
}

bool AnalysisRun::ShowsProgress() const {
  // With bootstrapping every case shows progress; otherwise only cases 100, 200 and so on.
  return Set.NBootSamples > 0 || ICase % 100 == 0;
}

void AnalysisRun::CaseLoop() {
  // Empty lines after the last case are what editors leave; they hold no case.
  while (!AtEndOfData()) {
    // Interrupts are handled between cases. Mark runs only after ProcessCase returns, so an
    // interrupted case is never counted as finished.
    Interrupts::Poll();
    ProcessCase();
    Finished.Mark(ICase);
  }
}

bool AnalysisRun::AtEndOfData() const {
  return Set.ReadsCsv() ? Csv.AtEnd() : InFile.OnlyBlankLinesLeft();
}

std::vector<std::string> AnalysisRun::ReadCase() {
  if (Set.ReadsCsv()) {
    const CsvCase& Next = Csv.NextCase();
    Case.AcceptStimValues(Next.StimValue, Next.Where);
    Case.AcceptCounts(Next.NLess, Next.NTrials);
    return Next.Labels;
  }
  // With CommonDS the stimulus line was read once in Initialize, so each case holds only response
  // frequencies.
  if (!Set.CommonDS) Case.ReadStimValues(InFile);
  Case.ReadRespFreqs(InFile);
  return {};
}

void AnalysisRun::ProcessCase() {
  // The counter goes up first, so the first case is 1 and every message below uses the new number.
  ++ICase;
  if (ShowsProgress()) {
    // Flushed, so that a pipe or a log shows which case a long run is on.
    Console::Write("Case " + UDat2Str::IntToStrWid(ICase, 3) + " is in progress.");
    Console::Flush();
  }
  // The labels are peeked before ReadCase consumes the case.
  const std::string Labels =
      Set.ReadsCsv() ? LabelText(Csv.LabelNames(), Csv.Peek().Labels) : std::string();
  if (Set.WantOut) Reports.WriteCaseHeader(ICase, Labels);
  if (Set.Verbose) Console::WriteLn("Processing case " + UDat2Str::IntToStr(ICase));

  const std::vector<std::string> CaseLabels = ReadCase();
  // The raw counts are copied, the proportions computed and the pathology test run before fitting,
  // because FitSet and DistParms branch on Case.Pathological.
  Case.CopyRawCounts();
  Case.ComputeProbs();
  Case.PathologyTest();
  Flags.TakeCaseData();

  FitParametricSets();
  if (WantsSampleRecord()) Samples.TakeCaseFit();
  if (Set.WantSpear) {
    // Spearman-Kaerber results go into the slot of SpearSet, after the parametric sets.
    Case.SKParms(Sets.SampleParmValue[Sets.SpearSet()],
                 [this](const std::string& Line) { DivisorMessage(Line); });
    Sets.Model.FromSpearmanKarber(Case, Sets.SampleParmValue[Sets.SpearSet()]);
  }
  if (Set.WritePcts) {
    if (!Set.WantSpear) Case.Monotonize();
    Case.ComputePcts();
  }
  if (Set.WantHtml) Html.TakeCaseCurves();
  if (Set.WantOut) Reports.WriteDataTable(Case);
  // The curve file shows the case's own proportions, which the bootstrap overwrites.
  if (Set.WantCurves) Columns.TakeCurveCopy();
  const bool Bootstrapped = Set.NBootSamples > 0;
  // The bootstrap runs after the data table and curve copy, which need the case's own proportions.
  if (Bootstrapped) Boot.Bootstrap(ICase);
  if (Bootstrapped && Set.Intervals == IntervalMethod::BCa && WantsSampleRecord()) {
    Samples.WarnAboutIntervals(ICase);
  }
  // The flags get the discard count and whether it reached MaxDiscards; without a bootstrap both
  // are zero or false.
  Flags.TakeResults(Bootstrapped ? static_cast<long long>(Boot.Discarded) : 0,
                    Bootstrapped && Boot.Discarded >= Boot.MaxDiscards());
  // With NCasesPerS = 5, cases 1, 6 and 11 start blocks 1, 2 and 3.
  if (Set.WantRpt && JMod(ICase, Set.NCasesPerS) == 1) {
    Columns.WriteBlockLine((ICase - 1) / Set.NCasesPerS + 1);
  }

  // One result block per parametric set, then one for Spearman-Kaerber.
  for (int ISet = 1; ISet <= Sets.NProbit; ++ISet) Report(ISet, Sets.ProbitDistName[ISet]);
  if (Set.WantSpear) Report(Sets.SpearSet(), SpearmanKarberName);
  ReportFlags();
  if (Set.WantResults) Table.WriteCase(ICase, CaseLabels, Flags);
  if (Set.WantHtml) Html.WriteCase(ICase, CaseLabels, Flags.PageText());

  if (ShowsProgress()) {
    Console::WriteLn();
    Console::Flush();
  }
}

void AnalysisRun::WarnAboutLogLevelsBelowBounds() {
  const Interval Tested = TestedRange(Case);
  for (int ISet = 1; ISet <= Sets.NProbit; ++ISet) {
    const Real Bound = Fits.Dist(ISet).LowerBound;
    // Sets with an infinite bound, or whose lowest tested level is at or above the bound, get no
    // warning.
    if (!std::isfinite(Bound) || Tested.Lower >= Bound) continue;
    const std::string Line =
        "WARNING: Case " + UDat2Str::IntToStr(ICase) + ", set " + UDat2Str::IntToStr(ISet) + " (" +
        Set.ProbitDistName[static_cast<std::size_t>(ISet)] +
        "): USELOG fits it to the natural logarithms of the levels, from " +
        NumberFormat::Significant(Tested.Lower, 4) + " to " +
        NumberFormat::Significant(Tested.Upper, 4) + ", but as fitted it lives above " +
        NumberFormat::Significant(Bound, 4) +
        ". Fit a family for positive levels to the levels themselves (without USELOG), or "
        "use a family on the whole line (such as Normal) with USELOG.";
    Console::MessageLn(Line);
    if (Set.WantOut) Reports.OutFile.WriteLn(Line);
  }
}

void AnalysisRun::FitParametricSets() {
  // With no parametric sets, neither the counts nor the warnings are touched.
  if (Sets.NProbit == 0) return;
  Fits.TakeCaseData();
  for (int ISet = 1; ISet <= Sets.NProbit; ++ISet) {
    // Polling before each set lets an interrupt end a long case between fits.
    Interrupts::Poll();
    Fits.FitSet(ISet, Sets.SampleParmValue[ISet]);
    Sets.ProbitDistName[ISet] = Fits.ReportedName(ISet);
  }
  // Pathological cases are not fitted, so their bounds are not checked.
  if (Set.UseLog && !Case.Pathological) WarnAboutLogLevelsBelowBounds();
  Fits.ShowWarnings(ICase, false, Set.WantOut ? &Reports.OutFile : nullptr);
}

void AnalysisRun::ReportFlags() {
  const std::vector<std::string> Lines = Flags.ReportLines(ICase);
  for (const std::string& Line : Lines) {
    Console::MessageLn(Line);
    if (Set.WantOut) Reports.OutFile.WriteLn(Line);
  }
  // A blank line follows the flags only when there were any.
  if (!Lines.empty() && Set.WantOut) Reports.OutFile.WriteLn();
}

void AnalysisRun::Report(int ISet, const std::string& DistName) {
  if (Set.WantOut) Reports.ReportOut(ISet, DistName);
  // The curve report is written once per case, at set 1.
  if (Set.WantCurves && ISet == 1) Columns.ReportCurves();
  if (Set.WantMtb) Columns.ReportMtb(ISet);
  if (Set.WantRpt) Columns.ReportRpt(ISet);
}

void AnalysisRun::ShutDown() {
  Reports.CloseReports();
  Columns.Close();
  Table.Close();
  Html.Close();
  // The end seed is saved after every case has drawn its numbers.
  if (!Set.SeedSaveEnd.empty()) VRandom::CurrentRNG->WriteSeed(Set.SeedSaveEnd);
  // The end screen comes last, after the files are closed and the end seed is written.
  FinalScreen(ProgName);
}

}  // namespace ogivex
