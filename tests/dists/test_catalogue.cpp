#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "dists/catalogue.h"
#include "units/console.h"
#include "units/dat2str.h"
#include "units/display.h"

namespace {

using VCatalogue::CatalogueRV;
using VFloats::Real;

// A small family of this test's own with an integer and a bounded parameter:
// the equally likely values 1..N, shifted by Offset in (0, 1).
class StepsRV : public CatalogueRV<StepsRV, 2> {
 public:
  static constexpr std::string_view FamilyName = "Steps";
  static constexpr std::string_view ParmNames = "N,Offset";
  static constexpr std::string_view RegistryCodes = "IRUUU";
  static constexpr std::string_view CountMessage = "Steps distribution requires 2 parameters.";

  StepsRV() { ConstructFamily("IR", {VGenRV::CDFFn}); }
  void Init(std::int16_t NewN, Real NewOffset) {
    BeginInit();
    if (NewN < 1) {
      Reject("Steps needs N >= 1.");
      return;
    }
    N = NewN;
    Offset = NewOffset;
    LowerBound = Offset;
    UpperBound = N + Offset;
    FinishInit();
  }
  ParmVector Parms() const { return {static_cast<Real>(N), Offset}; }
  TransformVector Transforms() const {
    return {VCatalogue::AsInteger(VCatalogue::GreaterThan(1)), VCatalogue::BoundedBy(0, 1)};
  }
  Real CDF(Real X) override { return std::clamp((X - Offset) / N, Real(0), Real(1)); }

  std::int16_t N = 0;
  Real Offset = 0;
};

class Catalogue : public ::testing::Test {
 protected:
  void SetUp() override {
    VDisplay::InitVDisplay();
    UDat2Str::InitUDat2Str();
    VGenRV::Initialize();
  }
  static VParse::ParsedCommandType Parsed(std::string Text) {
    VParse::ParsedCommandType PC;
    EXPECT_TRUE(VParse::CommandParser(Text, PC));
    return PC;
  }
  Console::Capture Out;
};

TEST_F(Catalogue, TheFactoryConvertsArgumentsToTheTypesOfInit) {
  std::unique_ptr<VGenRV::GenericRV> RV;
  auto PC = Parsed("Steps(3,0.25)");
  VCatalogue::CatalogueDF<StepsRV>(RV, PC);
  ASSERT_NE(RV, nullptr);
  EXPECT_EQ(RV->StringName.str(), "Steps(3,0.25)");
  EXPECT_EQ(RV->IthParm(1), 3);
  EXPECT_EQ(RV->UpperBound, 3.25L);

  // A value beyond the integer parameter's type is refused, not wrapped.
  for (const std::string Text : {"Steps(40000,0.5)", "Steps(-40000,0.5)", "Steps(1e30,0.5)"}) {
    SCOPED_TRACE(Text);
    Out.ClearOutput();
    std::unique_ptr<VGenRV::GenericRV> Bad;
    auto BadPC = Parsed(Text);
    VCatalogue::CatalogueDF<StepsRV>(Bad, BadPC);
    EXPECT_EQ(Bad, nullptr);
    EXPECT_EQ(VDisplay::UCDResult, VDisplay::IllegalParms);
    EXPECT_EQ(Out.Output(), "   Warning:  Steps distribution parameter 1 is out of range: " +
                                BadPC.Arguments[1].AStr + "\n");
  }
}

TEST_F(Catalogue, SearchValuesAreRoundedAndKeptWithinTheIntegerRange) {
  StepsRV S;
  S.Init(4, 0.5L);
  vsimplex::ParameterSet PS;
  PS.Init("IR");
  PS.ReInit();
  S.ParmsToList(PS);
  EXPECT_EQ(PS.RealList[1], std::sqrt(Real(3)));  // above 1
  EXPECT_EQ(PS.RealList[2], 0);                   // the logistic's centre
  PS.RealList[1] = 2.1L;                          // 1 + 4.41: rounds to 5
  PS.RealList[2] = 2 * std::log(Real(3));         // 0.75
  PS.ReInit();
  S.ListToParms(PS);
  EXPECT_EQ(S.N, 5);
  EXPECT_NEAR(S.Offset, 0.75L, 1e-15L);
  EXPECT_EQ(S.StringName.str(), "Steps(5,0.75)");

  PS.RealList[1] = 1e6L;  // far beyond a 16-bit integer
  PS.ReInit();
  S.ListToParms(PS);
  EXPECT_EQ(S.N, 32767);
  EXPECT_TRUE(S.Initialized);
}

TEST_F(Catalogue, RegistrationAndConstruction) {
  VInfStru::DistDB.Construct();
  VCatalogue::RegisterFamily<StepsRV>(&VCatalogue::CatalogueDF<StepsRV>,
                                      &VCatalogue::CatalogueCF<StepsRV>);
  ASSERT_EQ(VInfStru::DistDB.NStored(), 1);
  const auto& Entry = VInfStru::DistDB.StoredDist(1);
  EXPECT_EQ(Entry.Name, "Steps");
  EXPECT_EQ(Entry.NParms, 2);
  EXPECT_EQ(Entry.ParmName, "N,Offset");
  EXPECT_EQ(std::string(Entry.ParmTypes.begin() + 1, Entry.ParmTypes.end()), "IRUUUUUUUU");

  std::unique_ptr<VGenRV::GenericRV> Made;
  Entry.DistCons(Made);
  ASSERT_NE(Made, nullptr);
  EXPECT_FALSE(Made->Initialized);
  EXPECT_EQ(Made->StringName.str(), "Steps");
  EXPECT_EQ(Made->NDistParms, 2);
  EXPECT_EQ(Made->DefaultParmCodes, "IR");
  EXPECT_EQ(Made->DistType, VGenRV::Continuous);
  EXPECT_TRUE(Made->KnownFn[VGenRV::CDFFn]);
  EXPECT_FALSE(Made->KnownFn[VGenRV::PDFFn]);
  VInfStru::DistDB.Construct();
}

}  // namespace
