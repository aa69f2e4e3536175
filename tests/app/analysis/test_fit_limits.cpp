// Which free parameter of a fit ran toward a limit of its range, judged
// from its start, its end and the criterion around the end; and the
// warning's text. The criteria here are made-up functions of a Normal's
// parameters, so that the answer is known by construction.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/analysis/fit_limits.h"
#include "dists/dist_from_string.h"
#include "start_library.h"

namespace ogivex {
namespace {

using Criterion = std::function<Real(const std::vector<Real>&)>;

struct LimitCase {
  const char* What;
  const char* Codes;
  Real StartSigma;
  Real EndSigma;
  Criterion Of;  // of the parameters on their own scale (Mu, Sigma)
  int Parm;      // expected: 0 none
  bool Grows;
};

TEST(FitLimits, AParameterThatRanTowardALimitIsFound) {
  testing::StartLibrary();
  // Falls without bound as Sigma grows; an optimum at Sigma 50; flat.
  const Criterion Falling = [](const std::vector<Real>& P) { return 10 + 1 / P[2]; };
  const Criterion Rising = [](const std::vector<Real>& P) { return 10 + P[2]; };
  const Criterion AtFifty = [](const std::vector<Real>& P) {
    return 10 + std::pow(std::log(P[2] / 50), 2);
  };
  const Criterion Flat = [](const std::vector<Real>&) { return Real{10}; };
  const LimitCase Cases[] = {
      {"grew 50 times toward infinity", "RR", 1, 50, Falling, 2, true},
      {"shrank 100 times toward zero", "RR", 1, 0.01L, Rising, 2, false},
      {"grew, but to an inner optimum", "RR", 1, 50, AtFifty, 0, false},
      {"grew only 5 times", "RR", 10, 50, Falling, 0, false},
      {"held fixed", "RF", 1, 50, Falling, 0, false},
      {"moves nothing", "RR", 1, 50, Flat, 0, false},
  };
  for (const LimitCase& C : Cases) {
    std::unique_ptr<VGenRV::GenericRV> D;
    VDisFStr::InitDistFromString(
        D, "Normal(0," + std::to_string(static_cast<double>(C.StartSigma)) + ")");
    const std::vector<Real> Start = OwnScaleParms(*D);
    VDisFStr::InitDistFromString(
        D, "Normal(0," + std::to_string(static_cast<double>(C.EndSigma)) + ")");
    const auto Of = [&] { return C.Of(OwnScaleParms(*D)); };
    const std::vector<Real> End = OwnScaleParms(*D);
    const RunToLimit Run = FindRunToLimit(*D, C.Codes, Start, Of(), Of);
    EXPECT_EQ(Run.Parm, C.Parm) << C.What;
    if (C.Parm > 0) {
      EXPECT_EQ(Run.Grows, C.Grows) << C.What;
      EXPECT_EQ(Run.StoppedAt, End[2]) << C.What;
    }
    // The distribution is left where it was.
    EXPECT_EQ(OwnScaleParms(*D), End) << C.What;
  }
}

// A family's own name for the parameter; a numbered one where the list of
// a derived distribution joins its bases' parameters to its own.
TEST(FitLimits, TheWarningNamesTheParameterTheWayAndTheStop) {
  testing::StartLibrary();
  std::unique_ptr<VGenRV::GenericRV> D;
  VDisFStr::InitDistFromString(D, "Weibull(1,500,0)");
  EXPECT_EQ(RunToLimitText(*D, RunToLimit{2, true, 500}, true),
            "the likelihood still rises as Power grows (stopped at Power 500)");
  EXPECT_EQ(RunToLimitText(*D, RunToLimit{1, false, 0.25L}, false),
            "the chi-square still falls as Scale falls (stopped at Scale 0.25)");
  VDisFStr::InitDistFromString(D, "Shifted(Logistic(0,1),0)");
  EXPECT_EQ(RunToLimitText(*D, RunToLimit{2, true, 1e9L}, true),
            "the likelihood still rises as parameter 2 grows (stopped at parameter 2 1000000000)");
}

}  // namespace
}  // namespace ogivex
