#pragma once
// The figure of one case on the HTML report: an SVG element with the
// observed proportions and their intervals, the fitted functions and the
// Spearman-Kaerber polygon on the response scale, the thresholds and a
// legend. The curves are taken after the case's analyses and before the
// bootstrap changes the fitted distributions; the rest is drawn from the
// case's data and the recorded results when the case is written.

#include <string>
#include <vector>

#include "app/analysis/analysis_sets.h"
#include "app/input/case_data.h"
#include "app/analysis/parametric_fits.h"
#include "app/analysis/sample_record.h"
#include "app/input/settings.h"

namespace ogivex {

// The Wilson score interval of Successes in Trials at 95 %.
Interval WilsonInterval(int Successes, int Trials);

// About five round tick values (1, 2 or 5 times a power of ten apart)
// covering Lo..Hi.
std::vector<Real> NiceTicks(Real Lo, Real Hi);

// Tick values 1, 2 and 5 times a power of ten covering Lo..Hi (both above
// 0), only the powers of ten where those would be more than eight, and
// NiceTicks where fewer than two would remain.
std::vector<Real> LogTicks(Real Lo, Real Hi);

// Whether positive levels are spaced by ratios rather than by differences
// (0.7, 1, 1.4, 2, 2.8, 4 are; 1, 2, 3, 4 are not): a log axis shows them
// evenly. Fewer than three levels, or a level of 0 or below: false.
bool SpacedByRatios(std::vector<Real> Levels);

// Text with &, <, > and " escaped for HTML and XML.
std::string HtmlEscaped(const std::string& Text);

// A number as the page shows it: four significant digits.
std::string ShownValue(Real V);

// The name of analysis set ISet as the page shows it.
std::string SetName(const AnalysisSets& Sets, int ISet);

// The CSS of the figures' texts, on the page and in a figure file.
const char* FigureTextStyle();

// The name of case ICase's figure file beside the page <Root>.html:
// <Root>_case<ICase>_<labels>.svg, the labels cut to letters, digits, - and
// _ (each run of other characters one _) and to 40 characters.
std::string SvgFileName(const std::string& Root, int ICase, const std::string& Labels);

class HtmlFigure {
 public:
  HtmlFigure(const Settings& RunSettings, const CaseData& Case, const AnalysisSets& Sets,
             ParametricFits& Fits, const SampleRecord& Record);

  // The names of the level and count columns of a table data file, which
  // then name the axes (empty: the generic names).
  void SetAxisNames(const std::string& LevelName, const std::string& CountName);
  // After the case's fits and Spearman-Kaerber analysis, before the
  // bootstrap changes them: the curves of the case's figure.
  void TakeCaseCurves();
  // The figure of the current case (an SVG element); FigureNumber names its
  // clip path, unique in the page; Head goes first inside the element.
  std::string Svg(int FigureNumber, const std::string& Head = "") const;
  // The same as a document of its own, with its title and the page's style.
  std::string StandaloneSvg(int FigureNumber, const std::string& Title) const;

 private:
  struct Curve {
    std::string Name;
    std::string Colour;
    std::string Points;  // SVG polyline points
    bool Dashed = false;
  };
  // The axis for the current case's levels, and its range.
  void ChooseAxis();
  // A value of the analysed scale on the axis's scale, and back: the
  // natural logarithm of the data file's units on a log axis, else those
  // units.
  Real Display(Real X) const;
  Real Analysed(Real D) const;
  Real PixelX(Real X) const;
  Real PixelY(Real P) const;
  Real ResponseScale(Real P) const;
  // P(x) of set ISet at F(x) = F, with the set's fitted or fixed rates.
  Real ModelP(int ISet, Real F) const;
  std::string XLabel() const;
  std::string XAxis() const;
  std::string YAxis() const;
  std::string Observations() const;
  // The band under the plot: each set's median and thresholds at the levels
  // the control file asks for, in rows of their own, with their intervals.
  std::string ThresholdBand() const;
  int ThresholdKinds() const;  // the median and the levels' thresholds
  std::string ThresholdName(int Kind) const;
  Real BandHeight() const;
  Real AxisY() const;   // the x axis, under the band
  Real Height() const;  // the whole figure's
  std::string Legend() const;
  int MostTrials() const;  // the most trials at one level of the case

  const Settings& Set;
  const CaseData& Case;
  const AnalysisSets& Sets;
  ParametricFits& Fits;
  const SampleRecord& Record;
  std::string LevelAxisName;
  std::string CountAxisName;
  bool LogAxis = false;
  bool ByRatios = false;    // a log axis chosen for levels spaced by ratios
  bool LogRefused = false;  // PLOTXLOG with a level of 0 or below
  Real D0 = 0;              // the axis's range on its scale
  Real D1 = 1;
  std::vector<Curve> Curves;
};

}  // namespace ogivex
