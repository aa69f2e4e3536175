#pragma once
// InfMix(Parent, MixParm, Parm): an infinite (parameter) mixture, the
// distribution of Parent when its parameter number MixParm is itself drawn
// from the distribution Parm: InfMix(Normal(0,1),1,Normal(2,0.5)) is a
// normal whose mean varies from trial to trial as Normal(2,0.5), which is
// Normal(2,sqrt(1.25)). Its parameters are the parent's followed by the
// parm distribution's; the mixed parameter of the parent stays in the list,
// fixed by default (its value is only the parent's shown value).
//
// The density, distribution function and raw moments are integrals over the
// parameter of Parm's density times the parent's function at that
// parameter (sums over Parm's values for a discrete Parm), each evaluated
// by an integrand object. The integral runs between Parm's quantiles of
// probability InfMixTail and 1 - InfMixTail, never at Parm's bounds, which
// may be illegal parameter values (a standard deviation of 0); a parameter
// value at which the parent cannot be initialized adds 0. The parent is
// left at its shown parameter after every evaluation. A normal whose mean
// is drawn from a normal is a normal (the variances add): its density and
// distribution function are then computed in closed form. Over a continuous
// Parm every integral is first tried on Parm's probability scale
// (QuantileRule, the same range): its nodes serve every integral of one
// parameter set, about 50 parent values each for a smooth parent; where it
// does not converge the adaptive rule takes over for the parameter set.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dists/derived/derived.h"
#include "dists/point_memo.h"
#include "dists/quantile_rule.h"
#include "units/func_obj.h"
#include "units/parse.h"

namespace VCatalogue {

class InfMixRV;

// One integrand over the mixed parameter Theta: Parm's density at Theta
// times a function of the parent at Theta.
class InfMixIntegrand : public VFuncObj::RealFunctionObject {
 public:
  explicit InfMixIntegrand(InfMixRV& owner) : Owner(owner) {}
  Real F(Real Theta) override;
  // The function of the parent, already set to Theta.
  virtual Real OfParent(GenericRV& Parent) = 0;

 private:
  InfMixRV& Owner;
};

class InfMixPDF : public InfMixIntegrand {
 public:
  using InfMixIntegrand::InfMixIntegrand;
  Real OfParent(GenericRV& Parent) override { return Parent.PDF(X); }
  Real X = 0;
};

class InfMixCDF : public InfMixIntegrand {
 public:
  using InfMixIntegrand::InfMixIntegrand;
  Real OfParent(GenericRV& Parent) override { return Parent.CDF(X); }
  Real X = 0;
};

class InfMixMoment : public InfMixIntegrand {
 public:
  using InfMixIntegrand::InfMixIntegrand;
  Real OfParent(GenericRV& Parent) override;
  std::int16_t K = 1;
  // Set when the parent's moment does not exist at some parameter value.
  bool Missing = false;
};

// Probability of Parm left out below and above the integration range.
inline constexpr Real InfMixTail = 1e-9L;
// Budget of integrand evaluations of one InfMix integral.
inline constexpr std::int32_t MaxInfMixEvaluations = 20000;

class InfMixRV : public DerivedRV {
 public:
  InfMixRV();
  void Init(std::int16_t NewMixParm);

  std::string_view FamilyText() const override { return "InfMix"; }
  Real OwnParm(int /*K*/) const override { return 0; }
  void InitOwn(const OwnValues& /*V*/) override { Init(MixParm); }
  std::string BuildStringName() const override;

  Real Random() override;
  Real PDF(Real X) override;
  Real CDF(Real X) override;
  Real RawMoment(std::int16_t I) override;

  // Sets the parent's mixed parameter to Theta; whether it is initialized.
  bool ParentAt(Real Theta);
  // Parm's density at Theta, kept per point until the next Init: every
  // integral of one parameter set uses the same nodes (the panels start at
  // Parm's quantiles), whatever the level.
  Real ParmDensity(Real Theta);
  GenericRV& Parent() const { return *Bases[0]; }
  GenericRV& Parm() const { return *Bases[1]; }

  std::int16_t MixParm = 1;
  InfMixMoment IMMom{*this};
  InfMixPDF IMPDF{*this};
  InfMixCDF IMCDF{*this};
  Real TypicalParm = 0;

 private:
  // The integral of the integrand over the continuous part of Parm plus
  // its sum over Parm's values; Name names the operation when the integral
  // does not converge.
  Real Mixed(InfMixIntegrand& Integrand, bool Continuous, bool Values, const char* Name);
  // The parent back at its shown parameter.
  void RestoreParent();
  // Bounds: the widest range of the parent over the parameter values Thetas.
  void SetBoundsOver(const std::vector<Real>& Thetas);
  // Panel ends of the integral: Parm's quantiles.
  std::vector<Real> ThetaPoints;
  // The integral over a continuous Parm by Rule; false when the rule is not
  // usable or does not converge (it is then not tried again until Init).
  bool ByProbability(InfMixIntegrand& Integrand, Real& Result);
  QuantileRule Rule;
  bool RulePrepared = false;
  PointMemo KnownParmDensity;
  // Set by Init for a normal parent whose mean is drawn from a normal:
  // the mixture is Normal(ClosedMu, ClosedSigma).
  bool NormalOfNormal = false;
  Real ClosedMu = 0;
  Real ClosedSigma = 0;
};

void InfMixCF(std::unique_ptr<GenericRV>& RV);
void InfMixDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC);
void StartUpInfMix();

}  // namespace VCatalogue
