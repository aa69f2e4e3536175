#pragma once
// VTransform: what the distributions of a function of one basis variable
// have in common (Shifted, LinearTrans, PowerTrans, ExpTrans, LnTrans,
// ArcsinTrans, InverseTrans), and the factory and registration of every
// family built on one basis (those and Truncated, Bounded).
//
// A transform is a strictly monotone function Y = T(X) of its basis X. A
// family supplies T (Forward), its inverse (Backward) and whether T
// decreases; the base then gives the values of a discrete result (the
// basis's, transformed, in increasing order), LegalValue, NearestLegal,
// Random (T of a basis draw), the quantile function (T of the basis's
// quantile) and the generic integrals of the moments. Those integrals are
// taken over the basis variable, E[Y^n] = integral of T(u)^n f(u) du, where
// the basis density f is as smooth as the basis made it: in the variable Y
// the density of an exp or a power can be very peaked or unbounded at an
// end (the square of a uniform has density 1/(2 sqrt y)), which the
// trapezoid rule cannot integrate. They are adaptive Gauss-Kronrod
// integrals in panels split at the basis's quartiles and 1 % points, with
// a budget of evaluations (as the generic moments of a family): T(u)^n
// itself may have an unbounded derivative at a bound of the basis (u^0.03
// at 0), where a halving trapezoid rule would run through all its steps.
// A basis that gives its cumulative hazard w = -ln(1 - F(u)) and its
// inverse in closed form (Weibull, Exponential) is integrated over w, with
// density e^-w: a Weibull density unbounded at its origin (power below 1)
// took the adaptive rule 30 to 40 halvings of its end panel, and at power
// 0.08 its values span thirty orders of magnitude, where the panels over u
// missed 5 % of an InverseTrans mean. Over the whole support the integrals
// are divided by the basis's probability between its bounds: the moments
// are those of the basis cut to its bounds and made whole again.

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "dists/derived/derived.h"
#include "dists/dist_base.h"
#include "units/display.h"
#include "units/parse.h"

namespace VCatalogue {

// A distribution built on one basis, named PreTransRV in its family.
class SingleBasisRV : public DerivedRV {
 public:
  SingleBasisRV() { AddBasisPiece(); }
  GenericRV& PreTransRV() const { return *Bases[0]; }
  bool BasisDiscrete() const { return PreTransRV().DistType == VGenRV::Discrete; }

 protected:
  // The support of a discrete result: the basis's number of values and a
  // tolerance from the new bounds.
  void CopySupport();
  // P(X < U) for the basis: its CDF less its own mass at U.
  Real BasisCDFBelow(Real U);
  // False, with a report naming the family, when a bound is not a finite
  // number (an exp or a power beyond the range of reals).
  bool FiniteBounds();
  // The basis's bound next to 0 (its lower one when Lower, else its upper
  // one), or where that bound is 0 the basis's quantile of a tiny
  // probability there (1e-35, else 1e-6): a transform with a pole at 0
  // (1/x, ln x) takes its own bound from it. 0 when even that is 0.
  Real BasisEndNextToZero(bool Lower);
};

class TransformRV : public SingleBasisRV {
 public:
  bool LegalValue(Real X) override;
  Real NearestLegal(Real X) override;
  Real IthValue(std::int32_t I) override;
  Real Random() override;
  Real InverseCDF(Real P) override;
  Real IntegralXtoNxPDF(Real FromX, Real ToX, std::int16_t N) override;
  Real IntegralX_MutoNxPDF(Real FromX, Real ToX, Real Mu, std::int16_t N) override;

  virtual Real Forward(Real U) const = 0;
  virtual Real Backward(Real X) const = 0;
  virtual bool Decreasing() const { return false; }
  // An increasing T of a basis with a cumulative hazard has one too, W(x)
  // = W_basis(T^-1(x)): a transform of such a transform (1/e^X of an
  // exponential X) is integrated over its whole support as well.
  bool CumulativeHazard(Real X, Real& W) const override;
  bool InverseCumulativeHazard(Real W, Real& X) const override;
  // T in the moment integrals, where a few units of rounding do not matter
  // and the cost of each value does.
  virtual Real ForwardInIntegrals(Real U) const { return Forward(U); }

 protected:
  // The basis value that U is up to rounding (a discrete basis), else U.
  Real SnapToBasis(Real U);
  // P(Y <= X) through the basis, without bound tests. A decreasing T gives
  // 1 - F(u) plus, for a discrete basis, the basis's mass at u.
  Real BasisCDFAt(Real X);
  // The last step of Init for an increasing T: the bounds are the images of
  // the basis's bounds (of BasisLow for the lower one), moved inward until
  // they map back inside its range; a non-finite bound fails Init.
  void FinishIncreasingInit() { FinishIncreasingInit(PreTransRV().LowerBound); }
  void FinishIncreasingInit(Real BasisLow);
  // Moves Bound one representable value at a time toward Toward while
  // Outside(Bound) holds, a bounded number of times: the test that a bound
  // maps back inside the basis's range needs at most a few steps of
  // rounding, and no fixed step can serve every magnitude.
  template <class Test>
  static Real NudgeInward(Real Bound, Real Toward, Test Outside) {
    constexpr int MaxNudges = 64;
    for (int I = 0; I < MaxNudges && std::isfinite(Bound) && Outside(Bound); ++I) {
      Bound = std::nextafter(Bound, Toward);
    }
    return Bound;
  }

 private:
  // Integral over the basis of G(T(u)) f(u) du for Y in [FromX, ToX]. A
  // moment of order N over the whole support that the tails say does not
  // exist is NoMoment; one that they say exists is integrated beyond the
  // basis's cut where the basis allows (Whole below).
  template <class G>
  Real BasisIntegral(Real FromX, Real ToX, std::int16_t N, G Integrand, const char* Name);
  // The integral of G(T(u)) f(u) du over [ULo, UHi] and the basis's
  // probability there; false when it did not converge. With Whole, a basis
  // that gives its cumulative hazard is integrated over its whole support
  // (hazard 0 to WholeHazard) instead of between its cut bounds.
  template <class G>
  bool BasisIntegralOverU(Real ULo, Real UHi, bool Whole, G Integrand, Real& Result, Real& Mass);
};

// The tail shape of A X + Shift (A != 0) from that of X.
TailShape AffineTails(const TailShape& Basis, Real A, Real Shift);

// How a family built on one basis is named and built from text.
struct SingleBasisEntry {
  std::string_view Name;          // registry name
  std::int16_t RegisteredCount;   // registry count (differs from the argument count)
  std::string_view ParmNames;     // registry parameter text
  std::string_view Codes;         // registry codes
  int NArguments;                 // arguments of a text, the basis's included
  std::string_view CountMessage;  // wrong number of arguments
  std::string_view BasisFailure;  // console line when the basis cannot be built
  bool CutoffsAsProbabilities;    // TruncatedP, BoundedP
};

// The factory of every family on one basis: the count, the basis from the
// first argument, then Init with the other arguments (or, for cut-offs given
// as probabilities, with the basis's quantiles of them).
void SingleBasisDF(const SingleBasisEntry& Entry, std::unique_ptr<DerivedRV> Made,
                   std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC);
void RegisterSingleBasis(const SingleBasisEntry& Entry, VInfStru::FactoryProc DF,
                         VInfStru::ConstructorProc CF);

}  // namespace VCatalogue
