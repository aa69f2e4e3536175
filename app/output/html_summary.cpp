#include "app/output/html_summary.h"

#include <algorithm>

#include "app/output/html_figure.h"
#include "units/dat2str.h"

namespace ogivex {

namespace {

// Rows per block of the table's body. The page's style lays a block out
// only when it scrolls into view: a thousand rows laid out at once cost a
// browser as much as all the figures of the page.
constexpr std::size_t RowsPerBlock = 100;

// Every value column is this wide (in em) so that the blocks' columns line
// up; the page's style says the same.
constexpr int ValueColumnWidth = 6;

std::string Cell(const std::optional<Real>& Value) {
  return "<td>" + (Value ? ShownValue(*Value) : std::string()) + "</td>";
}

}  // namespace

HtmlSummary::HtmlSummary(const Settings& RunSettings, const AnalysisSets& SetsRef,
                         const SampleRecord& RecordRef)
    : Set(RunSettings), Sets(SetsRef), Record(RecordRef) {}

std::vector<std::string> HtmlSummary::Quantities() const {
  // With USELOG the thresholds are shown in the stimulus units, as on the
  // figure's axis.
  auto OnAxis = [this](const std::string& Name) { return Set.UseLog ? "exp(" + Name + ")" : Name; };
  std::vector<std::string> Names{OnAxis(Sets.ParmName[MedianIndex])};
  const ModelQuantities& M = Sets.Model;
  for (std::size_t K = 0; K < M.Levels().size(); ++K) {
    Names.push_back(OnAxis(M.Name(M.ThresholdIndex(K))));
  }
  return Names;
}

void HtmlSummary::AddCase(int ICase, const std::vector<std::string>& Labels,
                          const std::string& Flags) {
  const std::string Number = UDat2Str::IntToStr(ICase);
  std::string Row = "<tr><td><a href=\"#case" + Number + "\">" + Number + "</a></td>";
  for (std::size_t I = 0; I < LabelNames.size(); ++I) {
    Row += "<td class=\"l\">" + (I < Labels.size() ? HtmlEscaped(Labels[I]) : "") + "</td>";
  }
  for (int ISet = 1; ISet <= Sets.TotalNSets; ++ISet) {
    const std::vector<QuantityResult> Results = Record.Results(ISet);
    auto Find = [&Results](const std::string& Name) {
      const auto Q = std::find_if(Results.begin(), Results.end(),
                                  [&Name](const QuantityResult& R) { return R.Name == Name; });
      return Q == Results.end() ? QuantityResult{} : *Q;
    };
    for (const std::string& Name : Quantities()) {
      const QuantityResult Q = Find(Name);
      Row += Cell(Q.Estimate);
      if (HasIntervals()) {
        Row += Cell(Q.Limits ? std::optional<Real>(Q.Limits->Lower) : std::nullopt) +
               Cell(Q.Limits ? std::optional<Real>(Q.Limits->Upper) : std::nullopt);
      }
    }
    if (ISet <= Sets.NProbit) Row += Cell(Find(Sets.ParmName[PrChiSquareIndex]).Estimate);
  }
  Rows.push_back(Row + "<td>" + HtmlEscaped(Flags) + "</td></tr>");
}

std::string HtmlSummary::Head() const {
  std::string SetRow = "<tr><th rowspan=\"2\" class=\"n\">case</th>";
  for (const std::string& Name : LabelNames) {
    SetRow += "<th rowspan=\"2\" class=\"l\">" + HtmlEscaped(Name) + "</th>";
  }
  std::string QuantityRow = "<tr>";
  for (int ISet = 1; ISet <= Sets.TotalNSets; ++ISet) {
    int Count = 0;
    for (const std::string& Name : Quantities()) {
      QuantityRow += "<th>" + HtmlEscaped(Name) + "</th>";
      ++Count;
      if (HasIntervals()) {
        QuantityRow += "<th>lower</th><th>upper</th>";
        Count += 2;
      }
    }
    if (ISet <= Sets.NProbit) {
      QuantityRow += "<th>" + HtmlEscaped(Sets.ParmName[PrChiSquareIndex]) + "</th>";
      ++Count;
    }
    const std::string SetText = ISet <= Sets.NProbit
                                    ? Set.ProbitDistName[static_cast<std::size_t>(ISet)]
                                    : std::string(SpearmanKarberName);
    // The width of the set's columns together, which the style cannot know.
    SetRow += "<th colspan=\"" + UDat2Str::IntToStr(Count) +
              "\" style=\"width:" + UDat2Str::IntToStr(Count * ValueColumnWidth) + "em\">set " +
              UDat2Str::IntToStr(ISet) + ": " + HtmlEscaped(SetText) + "</th>";
  }
  return "<thead>" + SetRow + "<th rowspan=\"2\" class=\"f\">flags</th></tr>" + QuantityRow +
         "</tr></thead>";
}

std::string HtmlSummary::Table() const {
  if (Rows.empty()) return "";
  std::string S = std::string("<p>") +
                  (HasIntervals() ? "lower, upper: the limits of the " +
                                        ShownValue(Set.ConfidenceLevel) + " % " +
                                        IntervalKindName(Set) + " interval. "
                                  : std::string()) +
                  "The number of a case leads to its figure.</p><table class=\"summary\">" + Head();
  for (std::size_t I = 0; I < Rows.size(); ++I) {
    if (I % RowsPerBlock == 0) S += (I == 0 ? "<tbody>" : "</tbody><tbody>");
    S += Rows[I];
  }
  return S + "</tbody></table>";
}

}  // namespace ogivex
