/*
 * Builds the provenance block of a run from its settings and from the facts gathered when the run
 * starts. ProvenanceFields collects the labelled entries: start time, quoted command line, the
 * files read, the start label, the changed settings, ignored lines, distributions and the seed's
 * source. ProvenanceLines lays those entries out as text under the heading and ends the block with
 * an empty line. Changed settings are found by passing both the run's settings and a freshly
 * defaulted Settings through SettingTexts and comparing the two lists slot by slot.
 * CurrentRunFacts leaves SeedFileProblem empty.
 */
#include "app/output/provenance.h"

#include <functional>
#include <utility>

#include "units/cmd_line.h"
#include "units/dat2str.h"

namespace ogivex {

namespace {

std::string Real(VFloats::Real R) {
  return UDat2Str::RealToStr(R);
}

std::string Int(int I) {
  return UDat2Str::IntToStr(I);
}

std::string TaskText(const Settings& S) {
  if (S.Task == TaskOptions::YesNo) return "YESNO";
  // Two to nine alternatives give the compact keyword, e.g. 4 gives "4AFC"; any other count, such
  // as 12, is written "MAFC 12".
  if (S.MAlternatives >= 2 && S.MAlternatives <= 9) return Int(S.MAlternatives) + "AFC";
  return "MAFC " + Int(S.MAlternatives);
}

std::string FlagText(bool On, const char* Keyword) {
  // An off switch yields an empty text, which NonDefaultSettings reads as a setting that needs no
  // line.
  return On ? Keyword : "";
}

std::string MeasureListText(const Settings& S) {
  // With all measures or percentile output chosen there is no WRITEDVS line; otherwise the count
  // is followed by each index whose flag is set, e.g. "WRITEDVS 2: 1 3".
  if (S.WriteAllDVs || S.WritePcts) return "";
  std::string Text = "WRITEDVS " + Int(S.NDVsToWrite) + ":";
  for (int P = 1; P <= NMeasures; ++P) {
    // WriteThisDV is indexed from 1 to NMeasures, so it needs NMeasures + 1 entries.
    if (S.WriteThisDV[static_cast<std::size_t>(P)]) Text += " " + Int(P);
  }
  return Text;
}

// LAPSERATE and GUESSRATE as written, or nothing when not given.
std::string RateText(const std::string& Keyword, const RateSetting& Rate) {
  if (!Rate.Given) return "";
  // A fitted rate is written as FIT with its upper bound; a held rate is written with its value
  // alone.
  return Keyword + (Rate.Fitted ? " FIT " + Real(Rate.Max) : " " + Real(Rate.Value));
}

std::string LevelsText(const std::string& Keyword, const std::vector<VFloats::Real>& Levels) {
  // No levels means no line, so an empty list compares equal to an empty default.
  if (Levels.empty()) return "";
  std::string Text = Keyword;
  for (const VFloats::Real L : Levels) Text += " " + Real(L);
  return Text;
}

// Every setting as the control-file line that would set it (empty where no
// line is needed), in the order of the keyword table.
std::vector<std::string> SettingTexts(const Settings& S) {
  // Each entry is one fixed slot, and NonDefaultSettings compares slots by position, so a setting
  // must keep its place and its single entry here. Entries that are never empty, such as DECIMALS,
  // are reported only when their value differs from the default's.
  return {
      "COMMENT " + S.CommentMarker,
      FlagText(S.CommonDS, "COMMONDS"),
      "DECIMALS " + Int(S.DecPlaces),
      FlagText(S.DoubleSearch, "DOUBLESEARCH"),
      FlagText(S.Verbose, "VERBOSE"),
      S.EstTypeForProbitSummaries == EstimationType::MaximumLikelihood ? "LIKELIHOOD" : "CHISQUARE",
      TaskText(S),
      "MOMENTSWANTED " + Int(S.MomentsWanted),
      FlagText(S.ReadTotalN, "TOTALN"),
      S.UseFixedN ? "FIXEDN " + Int(S.FixedN) : "",
      "EXPANSIONFACTOR " + Real(S.ExpansionFactor),
      "FIELDWIDTH " + Int(S.FieldWidth),
      "INTEGRALPRECISION " + Real(S.IntegralPrecision),
      "INVERSEPRECISIONP " + Real(S.InversePrecisionP),
      "INVERSEPRECISIONX " + Real(S.InversePrecisionX),
      "MINSTEPSIZE " + Real(S.GlobalMinStepSize),
      "MAXNSTIMLEVELS " + Int(S.MaxNStimLevels),
      FlagText(!S.MomentMatch, "NOMOMENTMATCH"),
      "NBOOTSAMPLES " + Int(S.NBootSamples),
      "NCASES " + Int(S.NCases),
      "NCASESPERS " + Int(S.NCasesPerS),
      "NGROUPS " + Int(S.NGroups),
      S.Spacer == '\t' ? "TAB DELIM" : (S.Spacer == ',' ? "COMMA DELIM" : ""),
      "MISSINGVALUE " + Real(S.MissingValue),
      S.SeedSaveStart.empty() ? "" : "SEED SAVE START " + S.SeedSaveStart,
      S.SeedSaveEnd.empty() ? "" : "SEED SAVE END " + S.SeedSaveEnd,
      S.WantSpear ? "COMPUTESPEAR" : "NOCOMPUTESPEAR",
      S.WantOut ? "WRITEOUT" : "NOWRITEOUT",
      S.WantMtb ? "WRITEMTB" : "NOWRITEMTB",
      S.WantRpt ? "WRITERPT" : "NOWRITERPT",
      S.WantCurves ? "WRITECURVES" : "NOWRITECURVES",
      MeasureListText(S),
      S.WritePcts ? "WRITEPCTS " + Real(S.LoPct) + " " + Real(S.HiPct) + " " + Real(S.StepPct) : "",
      FlagText(S.UseLog, "USELOG"),
      FlagText(S.CsvInput, "CSVINPUT"),
      S.WantResults ? "WRITERESULTS" : "NOWRITERESULTS",
      S.WantHtml ? "WRITEHTML" : "NOWRITEHTML",
      "CONFIDENCE " + Real(S.ConfidenceLevel),
      S.Intervals == IntervalMethod::BCa ? "INTERVALS BCA" : "INTERVALS PERCENTILE",
      S.ParametricBootSet > 0 ? "BOOTSTRAP PARAMETRIC " + Int(S.ParametricBootSet)
                              : "BOOTSTRAP OBSERVED",
      RateText("LAPSERATE", S.Lapse),
      RateText("GUESSRATE", S.Guess),
      LevelsText("THRESHOLDS", S.ThresholdLevelsF),
      LevelsText("THRESHOLDSP", S.ThresholdLevelsP),
      S.PlotX == PlotAxis::Log      ? "PLOTXLOG"
      : S.PlotX == PlotAxis::Linear ? "PLOTXLINEAR"
                                    : "",
      S.PlotXLabel.empty() ? "" : "PLOTXLABEL " + S.PlotXLabel,
      S.PlotYLabel.empty() ? "" : "PLOTYLABEL " + S.PlotYLabel,
      FlagText(S.WantSvg, "WRITESVG"),
  };
}

bool NeedsQuotes(const std::string& Arg) {
  // An empty argument is quoted, because a shell drops it otherwise; beyond that, only letters,
  // digits and the listed punctuation pass unquoted, so a blank, a quote, $ or * forces quoting.
  if (Arg.empty()) return true;
  for (const char C : Arg) {
    const bool Plain = (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z') || (C >= '0' && C <= '9') ||
                       std::string("-_./,:=+@%").find(C) != std::string::npos;
    if (!Plain) return true;
  }
  return false;
}

std::string Quoted(const std::string& Arg) {
  if (!NeedsQuotes(Arg)) return Arg;
  std::string Text = "'";
  // Inside single quotes only the quote itself is special, so each ' is written as '\'' (close,
  // escaped quote, reopen); e.g. it's becomes 'it'\''s'.
  for (const char C : Arg) Text += C == '\'' ? std::string("'\\''") : std::string(1, C);
  return Text + "'";
}

std::string TimeText(std::time_t When) {
  std::tm Local{};
  // localtime_r is the reentrant POSIX form; the fixed format gives 19 characters, within the
  // 32-byte buffer.
  localtime_r(&When, &Local);
  char Buffer[32];
  std::strftime(Buffer, sizeof Buffer, "%Y-%m-%d %H:%M:%S", &Local);
  return Buffer;
}

// Label and value lines; the label column is as wide as the longest label.
void AddField(std::vector<std::string>& Lines, const std::string& Label,
              const std::vector<std::string>& Values) {
  constexpr std::size_t LabelWidth = 15;
  for (std::size_t I = 0; I < Values.size(); ++I) {
    // Only the first value carries the label; later values get blanks in its place, so a field
    // with several values lines up under its first.
    const std::string Head = I == 0 ? Label + ":" : "";
    Lines.push_back(Head + std::string(LabelWidth - Head.size(), ' ') + Values[I]);
  }
}

std::vector<std::string> DistributionTexts(const Settings& S) {
  // Even NPROBIT 0 gives one value, so the Distributions field is never empty.
  if (S.NProbit == 0) return {"none (NPROBIT 0)"};
  std::vector<std::string> Texts;
  for (int I = 1; I <= S.NProbit; ++I) {
    const auto Index = static_cast<std::size_t>(I);
    // ParmCode and ProbitDistName are indexed from 1 to NProbit.
    const std::string& Codes = S.ParmCode[Index];
    Texts.push_back(Int(I) + "  " + S.ProbitDistName[Index] + "  " +
                    (Codes.empty() ? "(its default codes)" : Codes));
  }
  return Texts;
}

}  // namespace

RunFacts CurrentRunFacts() {
  RunFacts Facts;
  // CmdLineParms is read from index 1 to NCmdLineParms.
  for (int I = 1; I <= UCmdLine::NCmdLineParms; ++I) {
    Facts.Arguments.push_back(UCmdLine::CmdLineParms[static_cast<std::size_t>(I)]);
  }
  Facts.StartTime = std::time(nullptr);
  return Facts;
}

std::string CommandLineText(const std::vector<std::string>& Args) {
  std::string Text = "ogivex";
  for (const std::string& Arg : Args) Text += " " + Quoted(Arg);
  return Text;
}

std::vector<std::string> NonDefaultSettings(const Settings& S) {
  Settings Defaults;
  // Both objects are rendered by the same SettingTexts, so equal values give equal texts and drop
  // out of the comparison.
  Defaults.Defaults();
  const std::vector<std::string> Now = SettingTexts(S);
  const std::vector<std::string> Default = SettingTexts(Defaults);
  std::vector<std::string> Changed;
  for (std::size_t I = 0; I < Now.size(); ++I) {
    // A nonempty text that differs from the default's is reported as it stands, e.g. "NBOOTSAMPLES
    // 20".
    if (Now[I] != Default[I] && !Now[I].empty()) Changed.push_back(Now[I]);
    // A switch turned back off has no line of its own; name what is lost.
    if (Now[I].empty() && !Default[I].empty()) Changed.push_back("not " + Default[I]);
  }
  return Changed;
}

std::string ProvenanceHeading() {
  return std::string(ProvenanceTitle) + " " + ProgVersion + " (" + ProgDate + ")";
}

std::vector<ProvenanceField> ProvenanceFields(const Settings& S, const RunFacts& Facts) {
  // These four fields are always present; the optional ones follow in a fixed order, which every
  // report layout inherits.
  std::vector<ProvenanceField> Fields = {
      {"Date and time", {TimeText(Facts.StartTime)}},
      {"Command line", {CommandLineText(Facts.Arguments)}},
      {"Data file", {S.InFileName}},
      {"Control file",
       {S.CtrlFileName + (S.CtrlFileFound ? "" : " (not found: the defaults were used)")}},
  };
  if (!S.GoToTarg.empty()) Fields.push_back({"Start label", {S.GoToTarg}});
  const std::vector<std::string> Changed = NonDefaultSettings(S);
  // A run with nothing changed still shows the field, with the value "the defaults".
  Fields.push_back(
      {"Settings", Changed.empty() ? std::vector<std::string>{"the defaults"} : Changed});
  if (!S.IgnoredLines.empty()) Fields.push_back({"Ignored lines", S.IgnoredLines});
  Fields.push_back({"Distributions", DistributionTexts(S)});
  // The seed text is chosen in three steps, each overriding the one before: a named file, then no
  // file name (the clock), then a reported problem with the file, which wins and names the file as
  // well.
  std::string Seed = "read from the file " + S.SeedStart;
  if (S.SeedStart.empty()) Seed = "from the clock";
  if (!Facts.SeedFileProblem.empty()) {
    Seed = "from the clock: the file " + S.SeedStart + " named by SEED START " +
           Facts.SeedFileProblem + ", so this run cannot be repeated from it";
  }
  Fields.push_back({"Random seed", {Seed}});
  return Fields;
}

std::vector<std::string> ProvenanceLines(const Settings& S, const RunFacts& Facts) {
  // The heading takes the first line, and emplace_back adds the empty line that closes the block.
  std::vector<std::string> Lines = {ProvenanceHeading()};
  for (const ProvenanceField& Field : ProvenanceFields(S, Facts)) {
    AddField(Lines, Field.Label, Field.Values);
  }
  Lines.emplace_back();
  return Lines;
}

}  // namespace ogivex
