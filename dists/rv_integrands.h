#pragma once
// The integrands of the generic moments and integrals of a distribution.
// Each is a short-lived object on the stack of the operation that
// integrates; it borrows the distribution and evaluates its density or
// distribution function through the virtual table.

#include <cmath>
#include <cstdint>

#include "dists/generic_rv.h"
#include "units/func_obj.h"

namespace VGenRV {

// X^N by repeated multiplication; 1 when N <= 0.
inline Real IntPower(Real X, std::int16_t N) {
  Real Result = 1;
  for (std::int16_t K = 0; K < N; ++K) Result *= X;
  return Result;
}

// X^N * PDF(X).
class XtoNxPDF : public VFuncObj::RealFunctionObject {
 public:
  XtoNxPDF(std::int16_t n, GenericRV& rv) : N(n), RV(rv) {}
  Real F(Real X) override { return IntPower(X, N) * RV.PDF(X); }

  std::int16_t N;
  GenericRV& RV;
};

// (X - Mu)^N * PDF(X).
class X_MutoNxPDF : public VFuncObj::RealFunctionObject {
 public:
  X_MutoNxPDF(std::int16_t n, Real mu, GenericRV& rv) : N(n), Mu(mu), RV(rv) {}
  Real F(Real X) override { return IntPower(X - Mu, N) * RV.PDF(X); }

  std::int16_t N;
  Real Mu;
  GenericRV& RV;
};

// exp(X * Theta) * PDF(X).
class ExpThetaXxPDF : public VFuncObj::RealFunctionObject {
 public:
  ExpThetaXxPDF(Real theta, GenericRV& rv) : Theta(theta), RV(rv) {}
  Real F(Real X) override { return std::exp(X * Theta) * RV.PDF(X); }

  Real Theta;
  GenericRV& RV;
};

// N * X^(N-1) * G(X), with G = CDF, or 1 - CDF when CDFTrans: the integrand
// of a raw moment integrated by parts.
class CDFIntegrator : public VFuncObj::RealFunctionObject {
 public:
  CDFIntegrator(std::int16_t n, bool cdfTrans, GenericRV& rv)
      : N(n), NM1(static_cast<std::int16_t>(n - 1)), CDFTrans(cdfTrans), RV(rv) {}
  Real F(Real X) override {
    const Real G = CDFTrans ? 1 - RV.CDF(X) : RV.CDF(X);
    return N * IntPower(X, NM1) * G;
  }

  std::int16_t N;
  std::int16_t NM1;
  bool CDFTrans;
  GenericRV& RV;
};

}  // namespace VGenRV
