// VonMises(Loc, Scale): von Mises distribution on [0, 2 pi].
// Algorithms: density with ModBessI0 (Abramowitz and Stegun 9.8.1/9.8.2,
// relative error below 2e-7); the CDF is the generic integral of the density
// (precision 1e-10) and the quantile the generic bisection.

#include "dists/von_mises.h"

#include <cmath>

#include "units/dat2str.h"
#include "units/misc_fns.h"

namespace VCatalogue {

VonMisesRV::VonMisesRV() {
  IntegralPrecisAbs = IntegralPrecisRel = 1e-10L;
  InversePrecisP = 1e-20L;
  // The quantile bisection stops when its bracket is no wider than this. On
  // [0, 2 pi] neighbouring extended reals lie up to 4.3e-19 apart, so a
  // bracket of 1e-20 could never be reached: the bisection would spend its
  // 10001 halvings (each an integral) and report non-convergence on every
  // quantile and random number. 1e-18 is as fine as the support allows.
  InversePrecisX = 1e-18L;
  BesselEps = 1e-10L;
  ConstructFamily("RR", {VGenRV::PDFFn, VGenRV::MeanFn});
}

void VonMisesRV::Init(Real NewLoc, Real NewScale) {
  BeginInit();
  if (NewLoc < 0 || NewLoc > VFloats::TwoPi) {
    Reject("Trying to initialize VonMises distrib. with Loc=" + UDat2Str::RealToStr(NewLoc) +
           " out of range 0->TwoPi)");
    return;
  }
  if (NewScale <= 0) {
    Reject("Trying to initialize VonMises distrib. with negative scale=" +
           UDat2Str::RealToStr(NewScale));
    return;
  }
  Loc = NewLoc;
  Scale = NewScale;
  Bessel0Scale = vmiscfns::ModBessI0(Scale);
  TwoPiBessel0Scale = VFloats::TwoPi * Bessel0Scale;
  LowerBound = 0;
  UpperBound = VFloats::TwoPi;
  FinishInit();
}

Real VonMisesRV::PDF(Real X) {
  if (X < LowerBound || X > UpperBound) return 0;
  return std::exp(Scale * std::cos(X - Loc)) / TwoPiBessel0Scale;
}

Real VonMisesRV::Mean() {
  return Loc;
}

void VonMisesCF(std::unique_ptr<GenericRV>& RV) {
  CatalogueCF<VonMisesRV>(RV);
}

void VonMisesDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC) {
  CatalogueDF<VonMisesRV>(RV, PC);
}

void StartUpVonMises() {
  RegisterFamily<VonMisesRV>(VonMisesDF, VonMisesCF);
}

}  // namespace VCatalogue
