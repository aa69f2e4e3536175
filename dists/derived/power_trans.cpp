// PowerTrans(Basis, Power): X^Power for a nonnegative basis X. Density
// f(u) / (Power u^(Power - 1)) at u = x^(1/Power); distribution function and
// quantile from the basis.

#include "dists/derived/power_trans.h"

#include <cmath>
#include <limits>

namespace VCatalogue {

namespace {

const SingleBasisEntry Entry{"PowerTrans",
                             1,
                             "BasisDistribution(Parms),Power",
                             "RUUUU",
                             2,
                             "PowerTrans distribution requires 2 parameters.",
                             "Error initializing pretransformed distribution.",
                             false};

}  // namespace

PowerTransRV::PowerTransRV() {
  AddOwnPiece('F');
  for (const auto F : {VGenRV::RandomFn, VGenRV::PDFFn, VGenRV::CDFFn, VGenRV::InverseCDFFn}) {
    KnownFn[F] = true;
  }
  StringName = "PowerTrans";
}

void PowerTransRV::Init(Real NewPower) {
  BeginDerivedInit();
  if (!BasesReady()) {
    FailInit("Tried to initialize PowerTrans distrib. before its PreTransRV basis.");
    return;
  }
  if (NewPower == 0) {
    FailInit("Power transformation cannot use Power equal 0.");
    return;
  }
  if (NewPower < 0) {
    FailInit("Power transformation cannot use a negative Power: use InverseTrans for 1/X.");
    return;
  }
  const GenericRV& Basis = PreTransRV();
  if (Basis.LowerBound < 0) {
    FailInit("Power transformation still limited to strictly positive BasisRVs.");
    return;
  }
  JoinParmLists();
  Power = NewPower;
  InversePower = 1 / Power;
  PowerMin1 = Power - 1;
  FinishIncreasingInit();
}

Real PowerTransRV::PDF(Real X) {
  if (X < LowerBound || X > UpperBound) return 0;
  const Real U = SnapToBasis(Backward(X));
  const Real D = PreTransRV().PDF(U);
  if (D == 0) return 0;
  if (BasisDiscrete()) return D;
  const Real Slope = std::fabs(std::pow(U, PowerMin1) * Power);
  if (Slope == 0) return std::numeric_limits<Real>::infinity();
  return D / Slope;
}

Real PowerTransRV::CDF(Real X) {
  if (X < LowerBound) return 0;
  if (X >= UpperBound) return 1;
  return BasisCDFAt(X);
}

// X^Power, Power > 0, X >= 0: a power tail of index a becomes one of index
// a/Power, and an end at 0 with power a one with power a/Power. An
// exponential tail of rate r stays exponential only for Power 1; a smaller
// power makes it lighter than every exponential, a larger one heavier.
TailShape PowerTransRV::Tails() const {
  const TailShape B = PreTransRV().Tails();
  if (!B.Known) return B;
  TailEnd Lower = TailEnd::At(std::pow(B.Lower.End, Power), B.Lower.EndPower);
  if (B.Lower.End == 0) Lower.EndPower /= Power;
  TailEnd Upper = TailEnd::At(std::pow(B.Upper.End, Power), B.Upper.EndPower);
  if (!B.Upper.Finite()) {
    const Real Rate = B.Upper.ExpRate;
    Upper = TailEnd::Power(1, B.Upper.PowerIndex / Power);
    if (Power == 1) {
      Upper.ExpRate = Rate;
    } else if (Power < 1) {
      Upper.ExpRate = Rate > 0 ? TailEnd::Inf : std::numeric_limits<Real>::quiet_NaN();
    } else {
      Upper.ExpRate = Rate < TailEnd::Inf ? 0 : std::numeric_limits<Real>::quiet_NaN();
    }
  }
  return TailShape::Of(Lower, Upper);
}

void PowerTransCF(std::unique_ptr<GenericRV>& RV) {
  CatalogueCF<PowerTransRV>(RV);
}

void PowerTransDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC) {
  SingleBasisDF(Entry, std::make_unique<PowerTransRV>(), RV, PC);
}

void StartUpPowerTrans() {
  RegisterSingleBasis(Entry, PowerTransDF, PowerTransCF);
}

}  // namespace VCatalogue
