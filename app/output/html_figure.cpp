#include "app/output/html_figure.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/output/results_table.h"
#include "units/dat2str.h"
#include "units/number_format.h"

namespace ogivex {

namespace {

// Figure geometry in pixels: the plot area and, to its right, the legend.
constexpr Real FigureWidth = 640;
constexpr Real FigureHeight = 300;
constexpr Real PlotLeft = 52;
constexpr Real PlotTop = 12;
constexpr Real PlotWidth = 400;
constexpr Real PlotHeight = 240;
constexpr int CurvePoints = 200;
// The band under the plot that holds the thresholds: one row per set and
// threshold, so that no mark hides another or the data's intervals.
constexpr Real BandGap = 6;
constexpr Real RowStep = 7;
// The most characters of the labels in a figure file's name.
constexpr std::size_t MaxLabelPart = 40;
// Levels count as spaced by ratios when every ratio of successive levels is
// above MinLevelRatio, the largest step on the log scale is at most
// MaxRatioSpread times the smallest, and the steps are more even on the log
// scale than on the levels' own.
constexpr Real MinLevelRatio = 1.2L;
constexpr Real MaxRatioSpread = 2;
// The radius of the dot of the level with the most trials; the dots' areas
// are proportional to their levels' trials.
constexpr Real LargestDot = 6;
constexpr const char* ObservedColour = "#000000";
// Okabe and Ito's palette, told apart by colour-blind readers; the
// Spearman-Kaerber polygon is grey and dashed.
constexpr const char* SetColours[] = {"#0072B2", "#D55E00", "#009E73", "#CC79A7",
                                      "#E69F00", "#56B4E9", "#F0E442"};
constexpr const char* SpearColour = "#777777";

// A coordinate to a tenth of a pixel, which a figure scaled up for print
// still needs, without the ".0" of whole pixels: most of a page's bytes are
// coordinates.
std::string Px(Real V) {
  std::string S = NumberFormat::Fixed(V, 1);
  if (S.size() > 2 && S.compare(S.size() - 2, 2, ".0") == 0) S.resize(S.size() - 2);
  return S == "-0" ? "0" : S;
}

std::string ThresholdMark(Real X, Real Y, int Kind, const std::string& Colour) {
  // The median a short upright stroke, the thresholds at levels open circles.
  if (Kind == 0) {
    return "<line x1=\"" + Px(X) + "\" y1=\"" + Px(Y - 2.5L) + "\" x2=\"" + Px(X) + "\" y2=\"" +
           Px(Y + 2.5L) + "\" stroke=\"" + Colour + "\" stroke-width=\"2\"/>";
  }
  return "<circle cx=\"" + Px(X) + "\" cy=\"" + Px(Y) + "\" r=\"2.5\" fill=\"#fff\" stroke=\"" +
         Colour + "\" stroke-width=\"1.5\"/>";
}

}  // namespace

std::string ShownValue(Real V) {
  return NumberFormat::Significant(V, 4);
}

Interval WilsonInterval(int Successes, int Trials) {
  const Real Z = 1.959963984540054L;  // the normal quantile at 0.975
  const Real N = Trials;
  const Real P = Successes / N;
  const Real Denominator = 1 + Z * Z / N;
  const Real Centre = (P + Z * Z / (2 * N)) / Denominator;
  const Real Half = Z * std::sqrt(P * (1 - P) / N + Z * Z / (4 * N * N)) / Denominator;
  return {std::max(Real{0}, Centre - Half), std::min(Real{1}, Centre + Half)};
}

std::vector<Real> NiceTicks(Real Lo, Real Hi) {
  std::vector<Real> Ticks;
  if (!(Hi > Lo)) return {Lo};
  const Real Raw = (Hi - Lo) / 5;
  const Real Magnitude = std::pow(Real{10}, std::floor(std::log10(Raw)));
  const Real Norm = Raw / Magnitude;
  const Real Step = (Norm < 1.5L ? 1 : Norm < 3.5L ? 2 : Norm < 7.5L ? 5 : 10) * Magnitude;
  for (Real T = std::ceil(Lo / Step) * Step; T <= Hi + Step * 1e-9L; T += Step) {
    Ticks.push_back(std::fabs(T) < Step * 1e-9L ? 0 : T);
  }
  return Ticks;
}

std::vector<Real> LogTicks(Real Lo, Real Hi) {
  std::vector<Real> Values;
  for (int K = static_cast<int>(std::floor(std::log10(Lo))) - 1;
       K <= static_cast<int>(std::ceil(std::log10(Hi))); ++K) {
    for (Real M : {1, 2, 5}) {
      const Real V = M * std::pow(Real{10}, K);
      if (V >= Lo * (1 - 1e-9L) && V <= Hi * (1 + 1e-9L)) Values.push_back(V);
    }
  }
  if (Values.size() > 8) {
    std::vector<Real> Decades;
    for (Real V : Values) {
      if (std::fabs(std::log10(V) - std::round(std::log10(V))) < 1e-9L) Decades.push_back(V);
    }
    Values = Decades;
  }
  if (Values.size() < 2) Values = NiceTicks(Lo, Hi);
  return Values;
}

bool SpacedByRatios(std::vector<Real> Levels) {
  if (Levels.size() < 3) return false;
  std::sort(Levels.begin(), Levels.end());
  if (!(Levels.front() > 0)) return false;
  // The spread (largest over smallest) of the steps between successive
  // levels, on the log scale and on the levels' own scale.
  Real LogLo = std::numeric_limits<Real>::max();
  Real LogHi = 0;
  Real DiffLo = LogLo;
  Real DiffHi = 0;
  for (std::size_t I = 1; I < Levels.size(); ++I) {
    const Real Ratio = Levels[I] / Levels[I - 1];
    if (!(Ratio > MinLevelRatio)) return false;
    LogLo = std::min(LogLo, std::log(Ratio));
    LogHi = std::max(LogHi, std::log(Ratio));
    DiffLo = std::min(DiffLo, Levels[I] - Levels[I - 1]);
    DiffHi = std::max(DiffHi, Levels[I] - Levels[I - 1]);
  }
  const Real LogSpread = LogHi / LogLo;
  return LogSpread <= MaxRatioSpread && LogSpread < DiffHi / DiffLo;
}

std::string HtmlEscaped(const std::string& Text) {
  std::string Out;
  for (char C : Text) {
    switch (C) {
      case '&':
        Out += "&amp;";
        break;
      case '<':
        Out += "&lt;";
        break;
      case '>':
        Out += "&gt;";
        break;
      case '"':
        Out += "&quot;";
        break;
      default:
        Out += C;
    }
  }
  return Out;
}

HtmlFigure::HtmlFigure(const Settings& RunSettings, const CaseData& CaseRef,
                       const AnalysisSets& SetsRef, ParametricFits& FitsRef,
                       const SampleRecord& RecordRef)
    : Set(RunSettings), Case(CaseRef), Sets(SetsRef), Fits(FitsRef), Record(RecordRef) {}

std::string SetName(const AnalysisSets& Sets, int ISet) {
  return ISet <= Sets.NProbit ? Sets.ProbitDistName[static_cast<std::size_t>(ISet)]
                              : std::string(SpearmanKarberName);
}

void HtmlFigure::SetAxisNames(const std::string& LevelName, const std::string& CountName) {
  LevelAxisName = LevelName;
  CountAxisName = CountName;
}

Real HtmlFigure::ResponseScale(Real P) const {
  if (Set.Task != TaskOptions::MAFC) return P;
  const Real Guess = Real{1} / Set.MAlternatives;
  return Guess + (1 - Guess) * P;
}

Real HtmlFigure::ModelP(int ISet, Real F) const {
  const MeasureVector& Par = Sets.SampleParmValue[static_cast<std::size_t>(ISet)];
  const Real Gamma = Par[ModelQuantities::GammaIndex];
  const Real Lambda = Par[ModelQuantities::LambdaIndex];
  return Gamma + (1 - Gamma - Lambda) * F;
}

Real HtmlFigure::Display(Real X) const {
  if (Set.UseLog == LogAxis) return X;
  if (Set.UseLog) return std::exp(X);
  return X > 0 ? std::log(X) : -std::numeric_limits<Real>::infinity();
}

Real HtmlFigure::Analysed(Real D) const {
  if (Set.UseLog == LogAxis) return D;
  return Set.UseLog ? std::log(D) : std::exp(D);
}

Real HtmlFigure::PixelX(Real X) const {
  Real D = Display(X);
  // A value the axis cannot show (0 or less on a log axis) lies beyond the
  // plot's edge, where the clip cuts it.
  if (std::isinf(D)) D = D < 0 ? D0 - (D1 - D0) : D1 + (D1 - D0);
  return PlotLeft + (D - D0) / (D1 - D0) * PlotWidth;
}

Real HtmlFigure::PixelY(Real P) const {
  return PlotTop + (1 - P) * PlotHeight;
}

void HtmlFigure::ChooseAxis() {
  const int N = Case.NStimLevels;
  // The levels in the units of the data file.
  std::vector<Real> Levels;
  for (int I = 1; I <= N; ++I) {
    const Real X = Case.StimValue[static_cast<std::size_t>(I)];
    Levels.push_back(Set.UseLog ? std::exp(X) : X);
  }
  const bool Positive = std::all_of(Levels.begin(), Levels.end(), [](Real L) { return L > 0; });
  ByRatios = false;
  LogRefused = false;
  switch (Set.PlotX) {
    case PlotAxis::Log:
      LogAxis = Positive;
      LogRefused = !Positive;
      break;
    case PlotAxis::Linear:
      LogAxis = false;
      break;
    case PlotAxis::Chosen:
      ByRatios = !Set.UseLog && SpacedByRatios(Levels);
      LogAxis = Set.UseLog || ByRatios;
      break;
  }
  // The end points lie a little beyond the levels: the range of the figure.
  // On a log axis a lower end point of 0 or below gives way to one step of
  // the lowest two levels' ratio below the lowest level.
  D0 = Display(Case.StimValue[0]);
  D1 = Display(Case.StimValue[static_cast<std::size_t>(N) + 1]);
  if (std::isinf(D0)) {
    const Real Low = *std::min_element(Levels.begin(), Levels.end());
    Real Step = std::log(Real{2});
    for (Real L : Levels) {
      if (L > Low) Step = std::min(Step, std::log(L / Low));
    }
    D0 = std::log(Low) - Step;
  }
  if (!(D1 > D0)) {
    D0 -= 1;
    D1 += 1;
  }
}

void HtmlFigure::TakeCaseCurves() {
  const int N = Case.NStimLevels;
  ChooseAxis();
  Curves.clear();
  if (!Case.Pathological) {
    for (int ISet = 1; ISet <= Sets.NProbit; ++ISet) {
      // A fit that was not reported (it used up a budget or ran off the
      // family; its median, like every measure, is the missing value)
      // leaves its distribution wherever its search stopped: no curve, and
      // the legend says why.
      const bool Fitted =
          Sets.SampleParmValue[static_cast<std::size_t>(ISet)][MedianIndex] != Set.MissingValue;
      Curve C{SetName(Sets, ISet) + (Fitted ? "" : " (not fitted)"), SetColours[(ISet - 1) % 7], "",
              false};
      // Evenly spaced along the axis, whatever its scale.
      for (int I = 0; Fitted && I <= CurvePoints; ++I) {
        const Real X = Analysed(D0 + (D1 - D0) * I / CurvePoints);
        const Real F = Fits.Dist(ISet).CDF(X);
        C.Points += (I > 0 ? " " : "") + Px(PixelX(X)) + "," +
                    Px(PixelY(Set.ModelsRates() ? ModelP(ISet, F) : ResponseScale(F)));
      }
      Curves.push_back(C);
    }
  }
  if (Set.WantSpear) {
    // The piecewise-linear distribution function of the analysis, on the
    // response scale.
    Curve C{SpearmanKarberName, SpearColour, "", true};
    for (int I = 0; I <= N + 1; ++I) {
      const auto L = static_cast<std::size_t>(I);
      // An end point a log axis cannot show is drawn at the axis's start.
      C.Points += (I > 0 ? " " : "") + Px(std::max(PixelX(Case.StimValue[L]), PlotLeft)) + "," +
                  Px(PixelY(ResponseScale(std::clamp(Case.CumProb[L], Real{0}, Real{1}))));
    }
    Curves.push_back(C);
  }
}

std::string HtmlFigure::XAxis() const {
  std::string S;
  const Real Y = AxisY();
  std::vector<std::pair<Real, std::string>> Ticks;  // position (display scale), label
  // Ticks at round values of the data file's units.
  if (LogAxis) {
    for (Real V : LogTicks(std::exp(D0), std::exp(D1))) {
      if (V > 0) Ticks.emplace_back(std::log(V), ShownValue(V));
    }
  } else {
    for (Real V : NiceTicks(D0, D1)) Ticks.emplace_back(V, ShownValue(V));
  }
  S += "<line x1=\"" + Px(PlotLeft) + "\" y1=\"" + Px(Y) + "\" x2=\"" + Px(PlotLeft + PlotWidth) +
       "\" y2=\"" + Px(Y) + "\" stroke=\"#000\"/>";
  for (const auto& [V, Label] : Ticks) {
    const Real X = PlotLeft + (V - D0) / (D1 - D0) * PlotWidth;
    if (X < PlotLeft - 0.5L || X > PlotLeft + PlotWidth + 0.5L) continue;
    S += "<line x1=\"" + Px(X) + "\" y1=\"" + Px(Y) + "\" x2=\"" + Px(X) + "\" y2=\"" + Px(Y + 5) +
         "\" stroke=\"#000\"/><text x=\"" + Px(X) + "\" y=\"" + Px(Y + 17) +
         "\" text-anchor=\"middle\">" + HtmlEscaped(Label) + "</text>";
  }
  S += "<text x=\"" + Px(PlotLeft + PlotWidth / 2) + "\" y=\"" + Px(Height() - 8) +
       "\" text-anchor=\"middle\">" + HtmlEscaped(XLabel()) + "</text>";
  return S;
}

std::string HtmlFigure::XLabel() const {
  const std::string Name = !Set.PlotXLabel.empty() ? Set.PlotXLabel
                           : LevelAxisName.empty() ? "stimulus level"
                                                   : LevelAxisName;
  // The page says when the program chose the scale; an axis the user chose
  // needs no word.
  if (LogRefused) return Name + " (linear axis: not every level is above 0)";
  if (Set.PlotX != PlotAxis::Chosen) return Name;
  if (ByRatios) return Name + " (log axis: levels spaced by ratios)";
  return Set.UseLog ? Name + " (log axis)" : Name;
}

std::string HtmlFigure::YAxis() const {
  std::string S = "<line x1=\"" + Px(PlotLeft) + "\" y1=\"" + Px(PlotTop) + "\" x2=\"" +
                  Px(PlotLeft) + "\" y2=\"" + Px(AxisY()) + "\" stroke=\"#000\"/>";
  for (Real P : {0.0L, 0.25L, 0.5L, 0.75L, 1.0L}) {
    const Real Y = PixelY(P);
    S += "<line x1=\"" + Px(PlotLeft) + "\" y1=\"" + Px(Y) + "\" x2=\"" + Px(PlotLeft + PlotWidth) +
         "\" y2=\"" + Px(Y) + "\" stroke=\"#eee\"/><line x1=\"" + Px(PlotLeft - 5) + "\" y1=\"" +
         Px(Y) + "\" x2=\"" + Px(PlotLeft) + "\" y2=\"" + Px(Y) + "\" stroke=\"#000\"/><text x=\"" +
         Px(PlotLeft - 8) + "\" y=\"" + Px(Y + 4) + "\" text-anchor=\"end\">" + ShownValue(P) +
         "</text>";
  }
  // A forced-choice reader counts correct answers; a yes/no table names its
  // count column in its own words.
  const std::string Label = !Set.PlotYLabel.empty()         ? Set.PlotYLabel
                            : Set.Task == TaskOptions::MAFC ? "proportion correct"
                            : CountAxisName.empty()         ? "proportion of less responses"
                                                            : "proportion of " + CountAxisName;
  S += "<text transform=\"translate(12," + Px(PlotTop + PlotHeight / 2) +
       ") rotate(-90)\" text-anchor=\"middle\">" + HtmlEscaped(Label) + "</text>";
  if (Set.Task == TaskOptions::MAFC) {
    const Real Y = PixelY(Real{1} / Set.MAlternatives);
    S += "<line x1=\"" + Px(PlotLeft) + "\" y1=\"" + Px(Y) + "\" x2=\"" + Px(PlotLeft + PlotWidth) +
         "\" y2=\"" + Px(Y) + "\" stroke=\"#999\" stroke-dasharray=\"2,3\"/>";
  }
  return S;
}

std::string HtmlFigure::Observations() const {
  const int MaxTrials = MostTrials();
  std::string S;
  for (int I = 1; I <= Case.NStimLevels; ++I) {
    const auto L = static_cast<std::size_t>(I);
    const Real X = PixelX(Case.StimValue[L]);
    const Interval W = WilsonInterval(Case.RawNLess[L], Case.NTrials[L]);
    const Real Radius = LargestDot * std::sqrt(static_cast<Real>(Case.NTrials[L]) / MaxTrials);
    S += "<line x1=\"" + Px(X) + "\" y1=\"" + Px(PixelY(W.Lower)) + "\" x2=\"" + Px(X) +
         "\" y2=\"" + Px(PixelY(W.Upper)) + "\" stroke=\"" + ObservedColour + "\"/>";
    S += "<circle cx=\"" + Px(X) + "\" cy=\"" + Px(PixelY(Case.RawCumProb[L])) + "\" r=\"" +
         Px(Radius) + "\" fill=\"" + ObservedColour + "\"/>";
  }
  return S;
}

int HtmlFigure::ThresholdKinds() const {
  return 1 + static_cast<int>(Sets.Model.Levels().size());
}

Real HtmlFigure::BandHeight() const {
  return BandGap + RowStep * Sets.TotalNSets * ThresholdKinds();
}

Real HtmlFigure::AxisY() const {
  return PlotTop + PlotHeight + BandHeight();
}

std::string HtmlFigure::ThresholdName(int Kind) const {
  const ModelQuantities& M = Sets.Model;
  return Kind == 0 ? Sets.ParmName[MedianIndex]
                   : M.Name(M.ThresholdIndex(static_cast<std::size_t>(Kind - 1)));
}

std::string HtmlFigure::ThresholdBand() const {
  // Each set's median and thresholds at the levels the control file asks
  // for, in rows of their own under the plot, each with its interval as a
  // bar through it.
  std::string S;
  const Real Top = PlotTop + PlotHeight + BandGap;
  for (int ISet = 1; ISet <= Sets.TotalNSets; ++ISet) {
    const std::string Colour = ISet <= Sets.NProbit ? SetColours[(ISet - 1) % 7] : SpearColour;
    const std::vector<QuantityResult> Results = Record.Results(ISet);
    for (int Kind = 0; Kind < ThresholdKinds(); ++Kind) {
      const std::string Name = ThresholdName(Kind);
      const auto Q = std::find_if(Results.begin(), Results.end(),
                                  [&](const QuantityResult& R) { return R.Name == Name; });
      if (Q == Results.end() || !Q->Estimate) continue;
      const Real Y = Top + RowStep * ((ISet - 1) * ThresholdKinds() + Kind + Real{0.5});
      S += "<g><title>" + HtmlEscaped(SetName(Sets, ISet) + ": " + Name) + "</title>";
      if (Q->Limits) {
        S += "<line x1=\"" + Px(PixelX(Q->Limits->Lower)) + "\" y1=\"" + Px(Y) + "\" x2=\"" +
             Px(PixelX(Q->Limits->Upper)) + "\" y2=\"" + Px(Y) + "\" stroke=\"" + Colour + "\"/>";
      }
      S += ThresholdMark(PixelX(*Q->Estimate), Y, Kind, Colour) + "</g>";
    }
  }
  return S;
}

int HtmlFigure::MostTrials() const {
  int Most = 1;
  for (int I = 1; I <= Case.NStimLevels; ++I) Most = std::max(Most, Case.NTrials[I]);
  return Most;
}

std::string HtmlFigure::Legend() const {
  std::string S;
  Real Y = PlotTop + 10;
  const Real X = PlotLeft + PlotWidth + 14;
  S += "<circle cx=\"" + Px(X + 10) + "\" cy=\"" + Px(Y - 4) + "\" r=\"4\" fill=\"" +
       ObservedColour + "\"/><text x=\"" + Px(X + 26) + "\" y=\"" + Px(Y) + "\">observed</text>";
  Y += 16;
  S += "<circle cx=\"" + Px(X + 10) + "\" cy=\"" + Px(Y - 4) + "\" r=\"" + Px(LargestDot) +
       "\" fill=\"" + ObservedColour + "\"/><text x=\"" + Px(X + 26) + "\" y=\"" + Px(Y) +
       "\">area &#8733; trials: " + UDat2Str::IntToStr(MostTrials()) + "</text>";
  for (const Curve& C : Curves) {
    Y += 16;
    S += "<line x1=\"" + Px(X) + "\" y1=\"" + Px(Y - 4) + "\" x2=\"" + Px(X + 20) + "\" y2=\"" +
         Px(Y - 4) + "\" stroke=\"" + C.Colour + "\" stroke-width=\"2\"" +
         (C.Dashed ? " stroke-dasharray=\"5,3\"" : "") + "/><text x=\"" + Px(X + 26) + "\" y=\"" +
         Px(Y) + "\">" + HtmlEscaped(C.Name) + "</text>";
  }
  // The marks of the band under the plot, in a neutral grey.
  const char* Grey = "#444444";
  Y += 20;
  S += "<text x=\"" + Px(X) + "\" y=\"" + Px(Y) + "\">under the plot, by set:</text>";
  for (int Kind = 0; Kind < ThresholdKinds(); ++Kind) {
    Y += 16;
    S += ThresholdMark(X + 10, Y - 4, Kind, Grey) + "<text x=\"" + Px(X + 26) + "\" y=\"" + Px(Y) +
         "\">" + HtmlEscaped(ThresholdName(Kind)) + "</text>";
  }
  if (Set.NBootSamples > 0) {
    Y += 16;
    S += "<line x1=\"" + Px(X) + "\" y1=\"" + Px(Y - 4) + "\" x2=\"" + Px(X + 20) + "\" y2=\"" +
         Px(Y - 4) + "\" stroke=\"" + Grey + "\"/><text x=\"" + Px(X + 26) + "\" y=\"" + Px(Y) +
         "\">" + ShownValue(Set.ConfidenceLevel) + " % interval</text>";
  }
  return S;
}

Real HtmlFigure::Height() const {
  return FigureHeight + BandHeight();
}

const char* FigureTextStyle() {
  return "font-family:sans-serif;font-size:11px";
}

std::string SvgFileName(const std::string& Root, int ICase, const std::string& Labels) {
  // Letters, digits, - and _ are safe in a file name on every system; any
  // run of other bytes (blanks, separators, dots, quotes, UTF-8) becomes one _.
  std::string Safe;
  for (const char C : Labels) {
    const bool Plain = (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z') || (C >= '0' && C <= '9') ||
                       C == '-' || C == '_';
    if (Plain) {
      Safe += C;
    } else if (!Safe.empty() && Safe.back() != '_') {
      Safe += '_';
    }
  }
  if (Safe.size() > MaxLabelPart) Safe.resize(MaxLabelPart);
  while (!Safe.empty() && Safe.back() == '_') Safe.pop_back();
  // The case number keeps the names of a run apart whatever the labels.
  return Root + "_case" + UDat2Str::IntToStr(ICase) + (Safe.empty() ? "" : "_" + Safe) + ".svg";
}

std::string HtmlFigure::StandaloneSvg(int FigureNumber, const std::string& Title) const {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" +
         Svg(FigureNumber, "<title>" + HtmlEscaped(Title) + "</title><style>text{" +
                               FigureTextStyle() + "}</style>") +
         "\n";
}

std::string HtmlFigure::Svg(int FigureNumber, const std::string& Head) const {
  std::string S = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Px(FigureWidth) +
                  "\" height=\"" + Px(Height()) + "\" viewBox=\"0 0 " + Px(FigureWidth) + " " +
                  Px(Height()) + "\" data-plot=\"" + Px(PlotLeft) + " " + Px(PlotTop) + " " +
                  Px(PlotWidth) + " " + Px(PlotHeight) + "\" data-band=\"" +
                  Px(PlotTop + PlotHeight + BandGap) + " " + Px(RowStep) + "\" data-x=\"" +
                  NumberFormat::Significant(D0, 12) + " " + NumberFormat::Significant(D1, 12) +
                  "\"" + (LogAxis && !Set.UseLog ? " data-xscale=\"log\"" : "") +
                  (!LogAxis && Set.UseLog ? " data-xscale=\"exp\"" : "") + ">" + Head;
  S += "<rect width=\"100%\" height=\"100%\" fill=\"#fff\"/>";
  S += YAxis() + XAxis();
  const std::string Clip = "clip" + UDat2Str::IntToStr(FigureNumber);
  S += "<defs><clipPath id=\"" + Clip + "\"><rect x=\"" + Px(PlotLeft) + "\" y=\"" +
       Px(PlotTop - 2) + "\" width=\"" + Px(PlotWidth) + "\" height=\"" +
       Px(PlotHeight + BandHeight() + 2) + "\"/></clipPath></defs><g clip-path=\"url(#" + Clip +
       ")\">";
  for (const Curve& C : Curves) {
    if (C.Points.empty()) continue;
    S += "<polyline fill=\"none\" stroke=\"" + C.Colour + "\" stroke-width=\"2\"" +
         (C.Dashed ? " stroke-dasharray=\"5,3\"" : "") + " points=\"" + C.Points + "\"/>";
  }
  S += ThresholdBand() + "</g>" + Observations() + Legend() + "</svg>";
  return S;
}
}  // namespace ogivex
