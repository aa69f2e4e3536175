/*
 * Builds a name registry from a fixed table of distribution functions and evaluates a call such as
 * "CDF(1.5)" on a distribution. The name is looked up in FnDB, the argument count is checked, and
 * the argument values are packed into a ParmArray for ResultFromFuncType. Results go into
 * ResultTable[1..NResults] and the first one is returned. Initialize must run before any
 * evaluation because it sizes ResultTable and fills the registry; on failure a problem is reported
 * and VFloats::Unknown is returned.
 */
#include "dists/fn_fstr.h"

#include <array>

#include "units/display.h"

namespace VFnFStr {

using VGenRV::FunctionType;

FnBase FnDB;
std::vector<Real> ResultTable;
// Count of values from the last evaluation; it is set just before the evaluation loop runs, so a
// failed call leaves the earlier count in place.
std::int16_t NResults = 0;

namespace {

// One row per function: the call name, the parameter names shown in its syntax, and the type codes
// passed to the registry.
struct FunctionRow {
  const char* Name;
  std::int16_t NParms;  // -1: any number
  const char* ParmName;
  const char* ParmTypes;
  FunctionType Type;
};

// In registration order.
constexpr std::array<FunctionRow, 32> FunctionTable = {{
    {"PDF", 1, "X", "UUUUU", VGenRV::PDFFn},
    {"Random", 0, "Number to generate", "UUUUU", VGenRV::RandomFn},
    {"IntegralXtoNxPDF", 3, "Min,Max,Power", "UUUUU", VGenRV::IntegralXtoNxPDFFn},
    {"IntegralX-mutoNxPDF", 4, "Min,Max,Mu,Power", "UUUUU", VGenRV::IntegralX_MutoNxPDFFn},
    {"CDFIntegral", 3, "Min,Max,Power", "UUUUU", VGenRV::CDFIntegralFn},
    {"CDF", 1, "X", "UUUUU", VGenRV::CDFFn},
    {"MGF", 1, "Theta", "UUUUU", VGenRV::MGFFn},
    {"InverseCDF", 1, "P", "UUUUU", VGenRV::InverseCDFFn},
    {"RawMoment", 1, "Power", "UUUUU", VGenRV::RawMomentFn},
    {"CenMoment", 1, "Power", "UUUUU", VGenRV::CenMomentFn},
    {"ConditionalRawMoment", 3, "Min,Max,Power", "UUUUU", VGenRV::ConditionalRawMomentFn},
    {"ConditionalCenMoment", 3, "Min,Max,Power", "UUUUU", VGenRV::ConditionalCenMomentFn},
    {"Median", 0, "", "UUUUU", VGenRV::MedianFn},
    {"Mean", 0, "", "UUUUU", VGenRV::MeanFn},
    {"Variance", 0, "", "UUUUU", VGenRV::VarianceFn},
    {"SD", 0, "", "UUUUU", VGenRV::SDFn},
    {"CV", 0, "", "UUUUU", VGenRV::CVFn},
    {"RawSkewness", 0, "", "UUUUU", VGenRV::RawSkewnessFn},
    {"Skewness", 0, "", "UUUUU", VGenRV::RelSkewnessFn},
    {"Kurtosis", 0, "", "UUUUU", VGenRV::KurtosisFn},
    {"Hazard", 1, "X", "UUUUU", VGenRV::HazardFn},
    {"LnLikelihood", -1, "X1,X2,...", "UUUUU", VGenRV::LnLikelihoodFn},
    {"RndLnLikelihood", 1, "NObservations", "IUUUU", VGenRV::RandomLnLikelihoodFn},
    {"GofFChiSq", -1, "B0,O1,B1,O2,B2...", "UUUUU", VGenRV::GofFChiSqFn},
    {"Minimum", 0, "", "UUUUU", VGenRV::MinimumFn},
    {"Maximum", 0, "", "UUUUU", VGenRV::MaximumFn},
    {"SIQR", 0, "", "UUUUU", VGenRV::SIQRFn},
    {"MMMSD", 0, "", "UUUUU", VGenRV::MMMSDFn},
    {"PctileSkew", 1, "P", "UUUUU", VGenRV::PctileSkewFn},
    {"PDFBin", 2, "X,Bin", "UUUUU", VGenRV::PDFBinFn},
    {"YNProbitLnLikelihood", -1, "N,Cs,Ns,NGs", "UUUUU", VGenRV::YNProbitLnLikelihoodFn},
    {"mAFCProbitLnLikelihood", -1, "m,N,Cs,Ns,NGs", "UUUUU", VGenRV::MAFCProbitLnLikelihoodFn},
}};

// Random's count argument must be one of these two parsed types; a real-valued count is rejected.
bool IsIntegerArgument(const VParse::ArgumentRecord& Arg) {
  return Arg.ATyp == VParse::IntegerArg || Arg.ATyp == VParse::LongIntArg;
}

}  // namespace

// Records made here are FnInfoRecords, which the static_casts in AddOneF and StoredFn rely on.
std::unique_ptr<VInfStru::InfoRecord> FnBase::NewRecord() const {
  return std::make_unique<FnInfoRecord>();
}

void FnBase::AddOneF(const std::string& ThisName, std::int16_t ThisNParms,
                     const std::string& ThisParmName, const std::string& ThisParmTypes,
                     FunctionType ThisType) {
  // When AddOne yields no record, no function type is stored for that name.
  if (auto* Entry = AddOne(ThisName, ThisNParms, ThisParmName, ThisParmTypes)) {
    static_cast<FnInfoRecord*>(Entry)->FnType = ThisType;
  }
}

void FnBase::Initialize() {
  Construct();
  for (const FunctionRow& Row : FunctionTable) {
    AddOneF(Row.Name, Row.NParms, Row.ParmName, Row.ParmTypes, Row.Type);
  }
}

void FnBase::ParseError(std::int16_t Index, const std::string& ErrorDescrip) const {
  const VInfStru::InfoRecord* Entry = nullptr;
  // Scans every stored entry and keeps the last one whose type matches; if none matches, Entry
  // stays null when passed on.
  for (std::int16_t I = 1; I <= NStored(); ++I) {
    if (StoredFn(I).FnType == Index) Entry = &Stored(I);
  }
  ReportParseError(Entry, ErrorDescrip);
}

void Initialize() {
  // One slot more than ResultTableSize, so indices 1..ResultTableSize are valid and element 0 is
  // left unused.
  ResultTable.assign(ResultTableSize + 1, 0);
  NResults = 0;
  FnDB.Initialize();
}

Real FunctionFromString(VGenRV::GenericRV& D, const std::string& S) {
  std::string Work = S;
  VParse::ParsedCommandType PC;
  if (!VParse::CommandParser(Work, PC)) {
    VDisplay::UCDProblem(VDisplay::ParsingError, "Could not parse " + S);
    return VFloats::Unknown;
  }
  // Overwritten once the name is found; the caller of FunctionFromString never sees it.
  FunctionType ThisFn = VGenRV::FirstFunction;
  return FunctionFromParsedCommand(D, PC, ThisFn);
}

Real FunctionFromParsedCommand(VGenRV::GenericRV& D, VParse::ParsedCommandType& PC,
                               FunctionType& ThisFn) {
  const std::int16_t Index = FnDB.FindMatch(PC.CommandName, false);
  if (Index < 0) {
    VDisplay::UCDProblem(VDisplay::UnknownFamily, "Unrecognized Function: " + PC.CommandName);
    return VFloats::Unknown;
  }
  const FnInfoRecord& Entry = FnDB.StoredFn(Index);
  ThisFn = Entry.FnType;
  std::int16_t NFunctionArguments = 0;
  std::int16_t Count = 1;
  // For Random(100), Count becomes 100 and NFunctionArguments stays 0, so the distribution is
  // called 100 times with no arguments. Random with no arguments passes the count check and draws
  // once.
  if (ThisFn == VGenRV::RandomFn && PC.NArguments == 1) {
    // The one argument of Random is how many values to draw; the table
    // holds ResultTableSize of them.
    const VParse::ArgumentRecord& Arg = PC.Arguments[1];
    if (!IsIntegerArgument(Arg) || Arg.AVal < 1 || Arg.AVal > ResultTableSize) {
      FnDB.ParseError(VGenRV::RandomFn, "Number of random numbers must be an integer.");
      return VFloats::Unknown;
    }
    Count = static_cast<std::int16_t>(Arg.AVal);
  } else if (Entry.NParms >= 0 && Entry.NParms != PC.NArguments) {
    FnDB.ParseError(ThisFn, "Illegal number of arguments.");
    return VFloats::Unknown;
  } else {
    NFunctionArguments = PC.NArguments;
  }
  NResults = Count;
  VGenRV::ParmArray Arguments{};
  // Element 0 carries the argument count, and the values follow from index 1, matching the 1-based
  // PC.Arguments.
  Arguments[0] = NFunctionArguments;
  for (std::int16_t I = 1; I <= NFunctionArguments; ++I) Arguments[I] = PC.Arguments[I].AVal;
  for (std::int16_t K = 1; K <= NResults; ++K) {
    ResultTable[K] = D.ResultFromFuncType(ThisFn, Arguments);
  }
  return ResultTable[1];
}

}  // namespace VFnFStr
