// JohnsonSB(Location, Scale, Alpha1, Alpha2): Johnson's bounded system.
// Algorithms: z = Alpha1 + Alpha2 ln(y/(1 - y)); density and CDF from
// Standard_Normal (AS 66, about 1e-9 absolute); Random maps one
// Standard_Normal deviate back through the inverse transform; the quantile
// is the generic bisection (to 1e-8); the bounds are the points of z = -+10.

#include "dists/families/johnson_sb.h"

#include <cmath>

#include "dists/families/normal.h"
#include "units/floats.h"

namespace VCatalogue {

JohnsonSBRV::JohnsonSBRV() {
  SetPrecisions(1e-8L);
  MyZExtreme = 10;
  ConstructFamily("RRRR", {VGenRV::PDFFn, VGenRV::CDFFn, VGenRV::RandomFn});
}

void JohnsonSBRV::Init(Real NewLocation, Real NewScale, Real NewAlpha1, Real NewAlpha2) {
  BeginInit();
  if (NewAlpha2 <= 0 || NewScale <= 0) {
    Reject("Trying to initialize JohnsonSB distrib. with negative/zero Scale or Alpha2.");
    return;
  }
  Location = NewLocation;
  Scale = NewScale;
  Alpha1 = NewAlpha1;
  Alpha2 = NewAlpha2;
  // The points of z = -+MyZExtreme hold all but Phi(-10) = 7.6e-24 of each
  // tail: the numerical quantiles at VeryNearlyZero and VeryNearlyOne,
  // searched within them, end at or within rounding of them (the normal CDF
  // rounds to 1 beyond z = 9.2), and searching for them at every step of a
  // fit cost ten times the criterion itself.
  LowerBound = Location + Scale / (1 + std::exp(-(-MyZExtreme - Alpha1) / Alpha2));
  UpperBound = Location + Scale / (1 + std::exp(-(MyZExtreme - Alpha1) / Alpha2));
  FinishInit();
}

Real JohnsonSBRV::Random() {
  const Real Z = Standard_Normal->Random();
  return Location + Scale / (std::exp(-(Z - Alpha1) / Alpha2) + 1);
}

Real JohnsonSBRV::PDF(Real X) {
  if (X < LowerBound || X > UpperBound) return 0;
  const Real Y = (X - Location) / Scale;
  const Real Z = Alpha1 + Alpha2 * std::log(Y / (1 - Y));
  return Alpha2 / (Y * Scale * (1 - Y)) * Standard_Normal->PDF(Z);
}

Real JohnsonSBRV::CDF(Real X) {
  if (X <= LowerBound) return 0;
  if (X >= UpperBound) return 1;
  const Real Y = (X - Location) / Scale;
  return Standard_Normal->CDF(Alpha1 + Alpha2 * std::log(Y / (1 - Y)));
}

void JohnsonSBCF(std::unique_ptr<GenericRV>& RV) {
  CatalogueCF<JohnsonSBRV>(RV);
}

void JohnsonSBDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC) {
  CatalogueDF<JohnsonSBRV>(RV, PC);
}

void StartUpJohnsonSB() {
  RegisterFamily<JohnsonSBRV>(JohnsonSBDF, JohnsonSBCF);
}

}  // namespace VCatalogue
