#pragma once
// Checks of a family against a table of reference values (density and
// distribution function at points, quantiles at probabilities) with
// tolerances that match the family's algorithms, and a fixture that checks
// parameter messages and texts that must not build.

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <memory>
#include <string>

#include "dists/dist_from_string.h"
#include "dists/generic_rv.h"
#include "families_test_support.h"
#include "units/display.h"
#include "units/floats.h"
#include "units/parse.h"

namespace familytest {

struct PointRow {
  Real X, PDF, CDF;
};
struct QuantileRow {
  Real P, X;
};

// |Got - Want| <= Rel |Want| + Abs.
inline void ExpectClose(Real Got, Real Want, Real Rel, Real Abs, const std::string& What) {
  EXPECT_LE(std::fabs(Got - Want), Rel * std::fabs(Want) + Abs)
      << What << ": got " << static_cast<double>(Got) << ", want " << static_cast<double>(Want);
}

struct Tolerances {
  Real PDFRel = 1e-12L, PDFAbs = 1e-16L;
  Real CDFRel = 1e-12L, CDFAbs = 1e-16L;
  Real QuantRel = 1e-12L, QuantAbs = 1e-14L;
};

inline void CheckTable(GenericRV& D, std::initializer_list<PointRow> Points,
                       std::initializer_list<QuantileRow> Quantiles, const Tolerances& T = {}) {
  for (const PointRow& Row : Points) {
    const std::string At = "at x = " + std::to_string(static_cast<double>(Row.X));
    ExpectClose(D.PDF(Row.X), Row.PDF, T.PDFRel, T.PDFAbs, "PDF " + At);
    ExpectClose(D.CDF(Row.X), Row.CDF, T.CDFRel, T.CDFAbs, "CDF " + At);
  }
  for (const QuantileRow& Row : Quantiles) {
    ExpectClose(D.InverseCDF(Row.P), Row.X, T.QuantRel, T.QuantAbs,
                "InverseCDF(" + std::to_string(static_cast<double>(Row.P)) + ")");
  }
}

class CatalogueFamilyTest : public FamilyTest {
 protected:
  // The last problem reported is Message with code Code, and it was reported.
  void ExpectProblem(VDisplay::UCDResultType Code, const std::string& Message) {
    EXPECT_EQ(VDisplay::UCDResult, Code) << Message;
    EXPECT_TRUE(Reported(Message)) << Message;
    ClearReports();
  }
  // Text fails to build, with Message.
  void ExpectTextFails(const std::string& Text, VDisplay::UCDResultType Code,
                       const std::string& Message) {
    std::unique_ptr<GenericRV> D;
    EXPECT_FALSE(VDisFStr::DistributionFromParsedCommand(D, Parsed(Text))) << Text;
    ExpectProblem(Code, Message);
  }
  static VParse::ParsedCommandType& Parsed(std::string Text) {
    static VParse::ParsedCommandType PC;
    EXPECT_TRUE(VParse::CommandParser(Text, PC));
    return PC;
  }
};

}  // namespace familytest
