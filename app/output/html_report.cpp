/*
 * Writes the HTML report page in three stages. Open writes the head, the style and the run's
 * provenance. WriteCase, called once per case, adds the case's section: the figure from HtmlFigure
 * beside a table of the numbers read from the SampleRecord, and with WRITESVG also a figure file
 * of its own; it then hands the case to HtmlSummary. Close or CloseInterrupted writes the summary
 * in a nav element and ends the document. The style's order rules put the header and nav above the
 * sections, although the nav is written last.
 */
#include "app/output/html_report.h"

#include <algorithm>

#include "app/input/csv_input.h"
#include "app/output/results_table.h"
#include "units/dat2str.h"
#include "units/number_format.h"

namespace ogivex {

namespace {

// The svg text rule is left open and closed around FigureTextStyle, so figures on the page and in
// their own files share one text style.
std::string Style() {
  return std::string(
             "body{font-family:sans-serif;margin:1em;color:#222}"
             "main{display:flex;flex-direction:column}"
             "header{order:-2}nav{order:-1}"
             // A case's section is laid out and drawn only when it scrolls
             // near the window; until then it holds the room of a typical one.
             "section{content-visibility:auto;contain-intrinsic-size:auto 385px;"
             "border-top:1px solid #ccc;padding:0.5em 0}"
             ".case{display:flex;flex-wrap:wrap;gap:1em;align-items:flex-start}"
             "table{border-collapse:collapse;font-size:0.85em}"
             "td,th{border:1px solid #ddd;padding:2px 6px;text-align:left}"
             ".warn{color:#B00000;font-weight:bold}"
             // The summary's rows are each laid out as a table of their own,
             // in blocks that are laid out only when they scroll near the
             // window; fixed column widths keep the blocks' columns in line.
             ".summary{display:block}.summary thead{display:table}"
             ".summary tbody{display:block;content-visibility:auto;"
             "contain-intrinsic-size:auto 2000px}"
             ".summary tbody tr{display:table}.summary tbody td{border-top:0}"
             ".summary td,.summary th{box-sizing:border-box;width:6em;overflow-wrap:anywhere}"
             ".summary .l{width:9em}.summary td:first-child,.summary .n{width:4em}"
             ".summary td:last-child,.summary .f{width:24em}"
             "svg text{") +
         FigureTextStyle() + "}";
}

}  // namespace

// Set, Sets and Record are held as references, and so are the objects inside CaseFigure and
// Summary, so the caller's objects must outlive the report.
HtmlReport::HtmlReport(const Settings& RunSettings, const CaseData& CaseRef,
                       const AnalysisSets& SetsRef, ParametricFits& FitsRef,
                       const SampleRecord& RecordRef)
    : Set(RunSettings),
      Sets(SetsRef),
      Record(RecordRef),
      CaseFigure(RunSettings, CaseRef, SetsRef, FitsRef, RecordRef),
      Summary(RunSettings, SetsRef, RecordRef) {}

void HtmlReport::SetAxisNames(const std::string& LevelName, const std::string& CountName) {
  CaseFigure.SetAxisNames(LevelName, CountName);
}

void HtmlReport::SetLabelNames(const std::vector<std::string>& Names) {
  LabelNames = Names;
  Summary.SetLabelNames(Names);
}

void HtmlReport::TakeCaseCurves() {
  CaseFigure.TakeCaseCurves();
}

// A field's values share one cell, joined by line breaks: values "a" and "b" give a<br/>b. Every
// label and value is escaped.
std::string HtmlReport::Provenance(const RunFacts& Facts) const {
  std::string H =
      "<header><h1>ogivex report: " + HtmlEscaped(WithoutOverwriteMark(Set.OutFileRoot)) +
      "</h1><p>" + HtmlEscaped(ProvenanceHeading()) + "</p><table>";
  for (const ProvenanceField& Field : ProvenanceFields(Set, Facts)) {
    std::string Values;
    for (const std::string& Value : Field.Values) {
      Values += (Values.empty() ? "" : "<br/>") + HtmlEscaped(Value);
    }
    H += "<tr><th>" + HtmlEscaped(Field.Label) + "</th><td>" + Values + "</td></tr>";
  }
  return H + "</table></header>\n";
}

namespace {

// The same message serves CheckBeforeRun, before the run, and Open, after the user chose to
// append.
std::string NotAppendable(const std::string& Name) {
  return "The HTML page " + Name +
         " cannot be appended to: a page is one document, and a second one after its end "
         "would not be shown. Write the page under another output root, or leave it out "
         "(no -w, NOWRITEHTML) when appending to the other reports.";
}

}  // namespace

// A leading "+" on the output root means appending. Only an existing page is refused; a "+" root
// whose page does not exist yet goes ahead.
void HtmlReport::CheckBeforeRun() const {
  const std::string Name = WithoutOverwriteMark(FileName());
  const bool Appends = !Set.OutFileRoot.empty() && Set.OutFileRoot[0] == '+';
  if (Appends && UserIO::FileExists(Name)) UserIO::RunAbort(NotAppendable(Name));
}

void HtmlReport::Open(const RunFacts& Facts) {
  UserIO::CarefulRewrite(File, FileName());
  // The answer A at the question before an existing page opens it to be
  // appended to, which a page cannot take; the file is left as it was.
  if (OpenedWithContents(File)) {
    File.Close();
    UserIO::RunAbort(NotAppendable(File.Name()));
  }
  File.WriteLn("<!DOCTYPE html>");
  File.WriteLn(
      "<html lang=\"en\" xmlns=\"http://www.w3.org/1999/xhtml\"><head><meta charset=\"utf-8\"/>");
  File.WriteLn("<title>ogivex report: " + HtmlEscaped(WithoutOverwriteMark(Set.OutFileRoot)) +
               "</title>");
  // The main element opened here stays open until WriteEnd, so every case section lands inside the
  // flex column.
  File.WriteLn("<style>" + Style() + "</style></head><body><main>");
  File.Write(Provenance(Facts));
}

// The quantities numbered after NMeasures, up to NQuantities, are the model's; a result is matched
// to them by name only.
bool HtmlReport::IsModelQuantity(const std::string& Name) const {
  for (int P = NMeasures + 1; P <= Sets.NQuantities(); ++P) {
    if (Name == Sets.Model.Name(P)) return true;
  }
  return false;
}

// A cell reads "estimate (s.e.) [lower, upper]", leaving out any part the result lacks. A missing
// estimate shows an en dash instead.
std::string HtmlReport::NumbersTable() const {
  auto Cell = [](const QuantityResult& Q) {
    if (!Q.Estimate) return std::string("&#8211;");
    std::string Text = ShownValue(*Q.Estimate);
    if (Q.SE) Text += " (" + ShownValue(*Q.SE) + ")";
    if (Q.Limits)
      Text += " [" + ShownValue(Q.Limits->Lower) + ", " + ShownValue(Q.Limits->Upper) + "]";
    return Text;
  };
  // With USELOG the analysis runs on the natural logarithms of the levels
  // while the axis shows the levels: the median is shown in the axis's
  // units (the exponential of the log-scale median and of its limits), and
  // the table says in which units the rest are.
  std::string S = "<table>";
  if (Set.UseLog) {
    S += "<caption>Median in the stimulus units of the axis; SD, DL and the parameters in "
         "units of the natural logarithm of the stimulus (USELOG)</caption>";
  }
  S += "<tr><th>set</th><th>quantity</th><th>estimate (s.e.) [" + ShownValue(Set.ConfidenceLevel) +
       " % " + IntervalKindName(Set) + " interval]</th></tr>";
  const std::vector<std::string> Wanted = {"Median", "SD", "DL", "Ln(Likelihood)",
                                           "Pr(Chi-square)"};
  const std::string& MedianName = Sets.ParmName[MedianIndex];
  // Results are listed set by set, in the order the record gives them. A quantity is shown if it
  // is a standard summary, one of the set's parameters, or a model quantity.
  for (int ISet = 1; ISet <= Sets.TotalNSets; ++ISet) {
    const auto& Parms = Record.ParameterNames(ISet);
    const std::vector<QuantityResult> Results = Record.Results(ISet);
    for (const QuantityResult& Q : Results) {
      const bool Shows = std::find(Wanted.begin(), Wanted.end(), Q.Name) != Wanted.end() ||
                         std::find(Parms.begin(), Parms.end(), Q.Name) != Parms.end() ||
                         IsModelQuantity(Q.Name);
      if (!Shows) continue;
      const QuantityResult* Row = &Q;
      // Only the value swaps to the exp(median) row; the quantity column still names the log-scale
      // median. If no such row exists, the log-scale value is shown.
      if (Set.UseLog && Q.Name == MedianName) {
        for (const QuantityResult& R : Results) {
          if (R.Name == "exp(" + MedianName + ")") Row = &R;
        }
      }
      S += "<tr><td>" + HtmlEscaped(SetName(Sets, ISet)) + "</td><td>" + HtmlEscaped(Q.Name) +
           "</td><td>" + Cell(*Row) + "</td></tr>";
    }
  }
  return S + "</table>";
}

void HtmlReport::WriteCase(int ICase, const std::vector<std::string>& Labels,
                           const std::string& Flags) {
  // The leading space separates the flags from the title in the warning marker's tooltip.
  const std::string Warning = Flags.empty() ? "" : " " + Flags;
  const std::string Id = "case" + UDat2Str::IntToStr(ICase);
  const std::string LabelsText = LabelText(LabelNames, Labels);
  const std::string Title =
      "Case " + UDat2Str::IntToStr(ICase) + (LabelsText.empty() ? "" : ": " + LabelsText);
  const std::string Marker = Warning.empty()
                                 ? ""
                                 : " <span class=\"warn\" title=\"" + HtmlEscaped(Warning) +
                                       "\">&#9888;" + HtmlEscaped(Warning) + "</span>";
  // The figure file comes first, so a refusal to append to an existing figure file stops the run
  // before this case's section is written.
  if (Set.WantSvg) WriteFigureFile(ICase, Title, LabelsText);
  // The case number serves as the figure number, which keeps each figure's clip path id unique on
  // the page.
  File.WriteLn("<section id=\"" + Id + "\"><h2>" + HtmlEscaped(Title) + Marker +
               "</h2><div class=\"case\">" + CaseFigure.Svg(ICase) + NumbersTable() +
               "</div></section>");
  Summary.AddCase(ICase, Labels, Flags);
}

void HtmlReport::WriteFigureFile(int ICase, const std::string& Title, const std::string& Labels) {
  UserIO::OutTextFile Svg;
  UserIO::CarefulRewrite(Svg, SvgFileName(Set.OutFileRoot, ICase, Labels));
  // The answer A at the question before an existing file would append a
  // second document to it.
  if (OpenedWithContents(Svg)) {
    Svg.Close();
    UserIO::RunAbort("The figure file " + Svg.Name() +
                     " cannot be appended to: an SVG file is one document. Write the figures "
                     "under another output root.");
  }
  Svg.Write(CaseFigure.StandaloneSvg(ICase, Title));
  Svg.Close();
  // The post-increment records the first file only while the count is still 0. The last name is
  // overwritten each time.
  if (FigureFileCount++ == 0) FirstFigureFile = Svg.Name();
  LastFigureFile = Svg.Name();
}

// Three files give "3 figure files <first> to <last>"; with none, the text is empty.
std::string HtmlReport::FigureFilesText() const {
  if (FigureFileCount == 0) return "";
  if (FigureFileCount == 1) return FirstFigureFile;
  return UDat2Str::IntToStr(FigureFileCount) + " figure files " + FirstFigureFile + " to " +
         LastFigureFile;
}

void HtmlReport::Close() {
  // Does nothing unless the page is open, so the end is written only to an open page.
  if (!File.IsOpen()) return;
  WriteEnd("");
}

void HtmlReport::CloseInterrupted(const std::string& Notice) {
  // An empty name means the page was never opened and there is nothing to finish. Otherwise the
  // page is reopened by name for appending, after its finished cases.
  if (File.Name().empty()) return;
  File.Append(File.Name());
  WriteEnd(Notice);
}

void HtmlReport::WriteEnd(const std::string& Notice) {
  // The nav is written after every section; the style's order rule shows it above them. A Notice
  // becomes a warning paragraph heading the summary.
  std::string Nav = "<nav><h2>Summary of the cases</h2>";
  if (!Notice.empty()) Nav += "<p class=\"warn\">" + HtmlEscaped(Notice) + "</p>";
  File.WriteLn(Nav + Summary.Table() + "</nav>");
  File.WriteLn("</main></body></html>");
  File.Close();
}

}  // namespace ogivex
