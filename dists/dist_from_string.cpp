#include "dists/dist_from_string.h"

#include "dists/dist_base.h"
#include "units/dat2str.h"
#include "units/display.h"
#include "units/run_abort.h"

namespace VDisFStr {

namespace {

// Shows the problem reports of a build at once, whatever the report
// settings: when a distribution text cannot be built the run stops right after
// the build, so a report that was only collected or hidden would never be
// seen and the stop would not say why the family refused the text.
class ReportsShownAtOnce {
 public:
  ReportsShownAtOnce()
      : SavedHold(VDisplay::HoldProblemReports), SavedSilent(VDisplay::HiddenSilent) {
    VDisplay::HoldProblemReports = false;
    VDisplay::HiddenSilent = false;
  }
  ~ReportsShownAtOnce() {
    VDisplay::HoldProblemReports = SavedHold;
    VDisplay::HiddenSilent = SavedSilent;
  }
  ReportsShownAtOnce(const ReportsShownAtOnce&) = delete;
  ReportsShownAtOnce& operator=(const ReportsShownAtOnce&) = delete;

 private:
  bool SavedHold;
  bool SavedSilent;
};

}  // namespace

void AutoApproxExpand(std::string& S) {
  if (S.empty()) return;
  const char* Name = nullptr;
  int Points = 0;
  if (S.front() == AutoApproxMarkerContin) {
    Name = AutoApproxNameContin;
    Points = AutoApproxNContin;
  } else if (S.front() == AutoApproxMarkerDiscrete) {
    Name = AutoApproxNameDiscrete;
    Points = AutoApproxNDiscrete;
  } else {
    return;
  }
  S = std::string(Name) + "(" + S.substr(1) + "," + UDat2Str::IntToStr(Points) + ")";
}

void InitDistFromString(std::unique_ptr<VGenRV::GenericRV>& D, const std::string& RVName) {
  const ReportsShownAtOnce Visible;
  std::string Work = RVName;
  AutoApproxExpand(Work);
  VParse::ParsedCommandType PC;
  if (!VParse::CommandParser(Work, PC)) URunAbor::RunAbort("Could not parse " + RVName);
  // A text is one distribution: whatever follows it would otherwise be
  // dropped without a word, as in Normal(0,1)) or Logistic(0,1)xyz.
  if (!Work.empty()) {
    VDisplay::OutString("Unexpected text after the distribution: " + Work);
    URunAbor::RunAbort("Could not parse " + RVName);
  }
  if (!DistributionFromParsedCommand(D, PC)) {
    URunAbor::RunAbort("Unrecognized or improperly specified distribution: " + RVName);
  }
}

bool DistributionFromString(std::unique_ptr<VGenRV::GenericRV>& D, const std::string& S) {
  InitDistFromString(D, S);
  return VDisplay::UCDResult == VDisplay::OK;
}

bool DistributionFromParsedCommand(std::unique_ptr<VGenRV::GenericRV>& D,
                                   VParse::ParsedCommandType& PC) {
  VDisplay::UCDResult = VDisplay::OK;
  const std::int16_t Index = VInfStru::DistDB.FindMatch(PC.CommandName, false);
  if (Index < 0) {
    VDisplay::UCDProblem(VDisplay::UnknownFamily,
                         "Unrecognized distribution family: " + PC.CommandName);
    return false;
  }
  D.reset();
  VInfStru::DistDB.StoredDist(Index).DistFactory(D, PC);
  // A factory that made no object has failed, whatever the code says.
  return VDisplay::UCDResult == VDisplay::OK && D != nullptr;
}

}  // namespace VDisFStr
