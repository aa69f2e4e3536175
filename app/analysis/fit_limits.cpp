#include "app/analysis/fit_limits.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "app/analysis/fit_strategy.h"
#include "dists/dist_base.h"
#include "units/dat2str.h"
#include "units/number_format.h"
#include "units/parm_set.h"

namespace ogivex {

namespace {

// A list of every parameter of D on its own scale.
class OwnScaleList {
 public:
  explicit OwnScaleList(VGenRV::GenericRV& D) : Dist(D) {
    List.Init(std::string(static_cast<std::size_t>(D.NDistParms), 'R'));
    List.Transform = false;
    List.ReInit();
    D.ParmsToList(List);
  }
  Real& operator[](int I) { return List.RealList[static_cast<std::size_t>(I)]; }
  // Puts the listed values into the distribution.
  void Apply() {
    List.ReInit();
    Dist.ListToParms(List);
  }

 private:
  VGenRV::GenericRV& Dist;
  vsimplex::ParameterSet List;
};

// The criterion with parameter I of D at Value and the others as listed.
Real CriterionWith(OwnScaleList& Here, int I, Real Value, const std::function<Real()>& Criterion) {
  const Real Kept = Here[I];
  Here[I] = Value;
  Here.Apply();
  const Real C = Criterion();
  Here[I] = Kept;
  return C;
}

}  // namespace

std::vector<Real> OwnScaleParms(VGenRV::GenericRV& D) {
  OwnScaleList Here(D);
  std::vector<Real> Values(static_cast<std::size_t>(D.NDistParms) + 1, 0);
  for (int I = 1; I <= D.NDistParms; ++I) Values[static_cast<std::size_t>(I)] = Here[I];
  return Values;
}

RunToLimit FindRunToLimit(VGenRV::GenericRV& D, const std::string& ParmCodes,
                          const std::vector<Real>& Start, Real Best,
                          const std::function<Real()>& Criterion) {
  OwnScaleList Here(D);
  const Real Scale = std::max(Real{1}, std::fabs(Best));
  RunToLimit Found;
  const int N = std::min<int>(D.NDistParms, static_cast<int>(ParmCodes.size()));
  for (int I = 1; I <= N && Found.Parm == 0; ++I) {
    const char Code = ParmCodes[static_cast<std::size_t>(I) - 1];
    if (vsimplex::IsFixedCode(Code) || vsimplex::IsIntegerCode(Code)) continue;
    if (static_cast<std::size_t>(I) >= Start.size()) break;
    const Real From = Start[static_cast<std::size_t>(I)];
    const Real To = Here[I];
    // Only a size that changed by the factor, keeping its sign, has run
    // toward infinity or toward zero.
    if (!(From != 0 && To != 0 && (From > 0) == (To > 0))) continue;
    const Real Ratio = std::fabs(To / From);
    const bool Larger = Ratio >= RunFactor;
    if (!Larger && !(Ratio <= 1 / RunFactor)) continue;
    const Real Further = Larger ? 2 * To : To / 2;
    // The start's side worse, and the limit's side no worse, by more than
    // a search's tolerance. A size that changed a millionfold has run off
    // without asking: so far out a family's numerics may no longer tell
    // the values apart (the F's at 1e20 numerator degrees of freedom).
    const Real Tolerance = SearchTolerance * Scale;
    if (!(CriterionWith(Here, I, From, Criterion) > Best + Tolerance)) continue;
    const bool RanOff = Ratio >= RanOffFactor || Ratio <= 1 / RanOffFactor;
    if (!RanOff && !(CriterionWith(Here, I, Further, Criterion) <= Best + Tolerance)) continue;
    Found = RunToLimit{I, To > From, To};
  }
  Here.Apply();
  return Found;
}

std::string RunToLimitText(VGenRV::GenericRV& D, const RunToLimit& Run, bool LnLike) {
  std::string Name = "parameter " + UDat2Str::IntToStr(Run.Parm);
  const std::string& Text = D.StringName;
  const std::int16_t Entry =
      VInfStru::DistDB.FindMatch(Text.substr(0, Text.find('(')), /*ExactMatchOnly=*/true);
  if (Entry >= 1) {
    const VInfStru::InfoRecord& Family = VInfStru::DistDB.Stored(Entry);
    // The names are those of the family's own parameters; a derived
    // distribution's list joins its bases' to them.
    if (Family.NParms == D.NDistParms) {
      std::istringstream Names(Family.ParmName);
      std::string Part;
      for (int I = 1; std::getline(Names, Part, ','); ++I) {
        if (I == Run.Parm && !Part.empty()) Name = Part;
      }
    }
  }
  // A name's decimals show a shape run off to 1e-19 as 0, a value the
  // family does not take: such a value is written with its exponent.
  std::string At = UDat2Str::RealToStr(Run.StoppedAt);
  if (At == "0" && Run.StoppedAt != 0) At = NumberFormat::Significant(Run.StoppedAt, 4);
  return std::string(LnLike ? "the likelihood still rises" : "the chi-square still falls") +
         " as " + Name + (Run.Grows ? " grows" : " falls") + " (stopped at " + Name + " " + At +
         ")";
}

}  // namespace ogivex
