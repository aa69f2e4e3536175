// Weibull(Scale, Power, Origin): three-parameter Weibull distribution.
// Algorithms: closed forms; the mean uses GammaFn (six-term Lanczos series,
// relative error about 2e-10); variance and central moments up to the
// fourth from the raw moments Gamma(1 + j/Power) of the standard Weibull
// (Johnson, Kotz and Balakrishnan, vol. 1, 2nd ed., 21.2) at full extended
// precision (ClosedMoments); Random is Origin + Scale * E^(1/Power)
// with E a Standard_Exponential deviate. Powers of the distribution
// function, density and quantile are exp(P ln Y) (PowerOfPositive), a few
// units in the last place, five times faster than the library's powl.

#include "dists/families/weibull.h"

#include <cmath>
#include <limits>

#include "dists/closed_moments.h"
#include "dists/families/exponential.h"
#include "units/floats.h"
#include "units/misc_fns.h"
#include "units/parm_set.h"

namespace VCatalogue {

namespace {

// -ln(1 - p) at the probabilities of the bounds, the upper one as its
// logarithm: what InverseCDF would compute from them, taken once rather
// than at every Init of a search's evaluation, which then costs one
// exponential per bound instead of two logarithms more.
struct BoundTails {
  Real Lower;
  Real LnUpper;
};
const BoundTails& BoundHazards() {
  static const BoundTails T{-std::log(1 - VFloats::VeryNearlyZero),
                            std::log(-std::log(1 - VFloats::NearlyOne))};
  return T;
}

}  // namespace

WeibullRV::WeibullRV() {
  ConstructFamily("RRR", {VGenRV::RandomFn, VGenRV::PDFFn, VGenRV::CDFFn, VGenRV::InverseCDFFn,
                          VGenRV::MeanFn, VGenRV::VarianceFn, VGenRV::CenMomentFn});
}

void WeibullRV::Init(Real NewScale, Real NewPower, Real NewOrigin) {
  BeginInit();
  if (NewScale <= 0 || NewPower <= 0) {
    Reject("Tried to initialize Weibull with Scale &/or Power <= 0.");
    return;
  }
  ScaleParm = NewScale;
  // Outside these powers the closed forms lose all precision; the clamp is
  // silent and shows in the name.
  PowerParm = std::fmin(std::fmax(NewPower, SmallestPower), LargestPower);
  OriginParm = NewOrigin;
  InvPowerParm = 1 / PowerParm;
  // InverseCDF(NearlyOne) and InverseCDF(VeryNearlyZero).
  UpperBound = OriginParm + ScaleParm * std::exp(InvPowerParm * BoundHazards().LnUpper);
  LowerBound =
      OriginParm + ScaleParm * vmiscfns::PowerOfPositive(BoundHazards().Lower, InvPowerParm);
  FinishInit();
}

Real WeibullRV::Random() {
  return OriginParm + ScaleParm * std::pow(Standard_Exponential->Random(), InvPowerParm);
}

Real WeibullRV::PDF(Real X) {
  if (X <= LowerBound || X >= UpperBound) return 0;
  const Real Y = (X - OriginParm) / ScaleParm;
  const Real YToPMinus1 = vmiscfns::PowerOfPositive(Y, PowerParm - 1);
  return (PowerParm / ScaleParm) * YToPMinus1 * std::exp(-Y * YToPMinus1);
}

Real WeibullRV::CDF(Real X) {
  if (X <= LowerBound) return 0;
  if (X >= UpperBound) return 1;
  const Real Y = (X - OriginParm) / ScaleParm;
  return 1 - std::exp(-vmiscfns::PowerOfPositive(Y, PowerParm));
}

Real WeibullRV::InverseCDF(Real P) {
  return OriginParm + ScaleParm * vmiscfns::PowerOfPositive(-std::log(1 - P), InvPowerParm);
}

bool WeibullRV::CumulativeHazard(Real X, Real& W) const {
  W = X <= OriginParm ? 0 : vmiscfns::PowerOfPositive((X - OriginParm) / ScaleParm, PowerParm);
  return true;
}

bool WeibullRV::InverseCumulativeHazard(Real W, Real& X) const {
  // exp(log) rather than pow: the integrals that call this take it
  // hundreds of thousands of times, the extended-precision pow costs four
  // times as much, and 1e-17 is far below their precision.
  X = OriginParm + (W > 0 ? ScaleParm * std::exp(InvPowerParm * std::log(W)) : 0);
  return true;
}

Real WeibullRV::Mean() {
  return OriginParm + ScaleParm * vmiscfns::GammaFn(InvPowerParm + 1);
}

// (Gamma(2/P + 1) - Gamma(1/P + 1)^2) Scale^2, computed without the
// cancellation that a gamma function good to 2e-10 would leave at large
// powers.
Real WeibullRV::Variance() {
  return CenMoment(2);
}

Real WeibullRV::CenMoment(std::int16_t I) {
  if (I > 4) return GenericRV::CenMoment(I);
  const Real C = ClosedMoments::WeibullCentral(PowerParm, I);
  if (ClosedMoments::IsUnknown(C)) return C;
  return C * std::pow(ScaleParm, static_cast<Real>(I));
}

ValueRange WeibullRV::HeldRange(const std::string& ParmCodes) {
  constexpr std::size_t OriginCode = 2;
  if (OriginCode < ParmCodes.size() && !vsimplex::IsFixedCode(ParmCodes[OriginCode])) {
    return GenericRV::HeldRange(ParmCodes);
  }
  return {OriginParm, std::numeric_limits<Real>::infinity()};
}

void WeibullCF(std::unique_ptr<GenericRV>& RV) {
  CatalogueCF<WeibullRV>(RV);
}

void WeibullDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC) {
  CatalogueDF<WeibullRV>(RV, PC);
}

void StartUpWeibull() {
  RegisterFamily<WeibullRV>(WeibullDF, WeibullCF);
}

}  // namespace VCatalogue
