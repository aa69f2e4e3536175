/*
 * Builds the command registry CmdDB from a fixed table in which each row's position is the
 * command's code. Initialize registers the rows in order and tags each record with that position
 * as CmdType, so the rows must stay in the order of the CommandCode enumeration. NewRecord makes
 * the records CmdInfoRecord objects, which lets AddOneC and StoredCmd cast them to reach CmdType.
 * ParseError finds a command by that tag rather than by its place in the registry.
 */
#include "units/cmd_fstr.h"

#include <array>

namespace VCmdFStr {

CmdBase CmdDB;

namespace {

struct CommandRow {
  const char* Name;
  std::int16_t NParms;
  const char* ParmName;
  const char* ParmTypes;
};

// In code order. The parameter texts are written so that InfoOne and
// ParseError, which wrap them in "(" and ")", show a complete usage line;
// hence their unbalanced parentheses.
constexpr std::array<CommandRow, NCommands> CommandTable = {{
    {"Stop", 0, "", "UUUUU"},
    {"Plot", 1, "PDF/CDF/MGF/Hazard) or Plot(PDF/CDF/MGF/Hazard,LowX,HiX", "UUUUU"},
    {"OutFile", 1, "FileName) to open.   (To close, just type OutFile", "UUUUU"},
    {"AliasAdd", 1, "ShortForm,Longform)  (Use ~ for space in LongForm", "UUUUU"},
    {"AliasFromFile", 1, "FileName)   (To clear aliases, just type AliasFromFile", "UUUUU"},
    {"AliasToFile", 1, "FileName)   (No action if no file name", "UUUUU"},
    {"DebugMode", 0, "", "UUUUU"},
    {"Repeat", 4, "Variable,FromX,Increment,ToX)_Function(Parms", "UUUUU"},
    {"EstFromMoments", 1, "ObservedMoment1,2,...,ParmCodes", "UUUUU"},
    {"EstFromMuSD", 1, "ObservedMu,ObservedSD,ParmCodes", "UUUUU"},
    {"EstFromPercentiles", 1, "%ile1,Observed1,%ile2,Observed2,,...,ParmCodes", "UUUUU"},
    {"EstFromChiSquare", 1, "Boundary0,Prop1,Boundary1,Prop2,Boundary2,...,ParmCodes", "UUUUU"},
    {"EstFromObs", 1, "Obs1,Obs2,...,ParmCodes) or (FileName,ParmCodes", "UUUUU"},
    {"EstFromYNProbitLnLike", 1, "C1,N1,G1,C2,N2,G2,..,ParmCodes) or (FName,ParmCodes", "UUUUU"},
    {"EstFromYNProbitChiSq", 1, "C1,N1,G1,C2,N2,G2,..,ParmCodes) or (FName,ParmCodes", "UUUUU"},
    {"EstFromAFCProbitLnLike", 1, "m,C1,N1,G1,C2,N2,G2,..,ParmCodes) or (FName,ParmCodes", "UUUUU"},
    {"EstFromAFCProbitChiSq", 1, "m,C1,N1,G1,C2,N2,G2,..,ParmCodes) or (FName,ParmCodes", "UUUUU"},
    {"Note", 1, "Any text with balanced parentheses!", "UUUUU"},
    {"IntegralPrecisionGlobal", 1, "PrecisionLimit", "UUUUU"},
    {"IntegralPrecisionAbs", 1, "PrecisionLimit", "UUUUU"},
    {"IntegralPrecisionRel", 1, "PrecisionLimit", "UUUUU"},
    {"IntegralMinSteps", 1, "NSteps", "UUUUU"},
    {"SetInversePrecisionP", 1, "PrecisionLimit", "UUUUU"},
    {"SetInversePrecisionX", 1, "PrecisionLimit", "UUUUU"},
    {"StepSize", 1, "SimplexStartingStep", "UUUUU"},
    {"MinStepSize", 1, "SimplexMinimumStep", "UUUUU"},
    {"BinomialExact", 0, "", "UUUUU"},
    {"UseExpRate", 0, "", "UUUUU"},
    {"UseExpMean", 0, "", "UUUUU"},
    {"Randomize", 0, "", "UUUUU"},
    {"RandRdState", 1, "FileName", "UUUUU"},
    {"RandWrState", 1, "FileName", "UUUUU"},
    {"RandSave", 0, "", "UUUUU"},
    {"Help", 1, "Distribution/Function/Command/Aliases or 1st part of D/F/C name", "UUUUU"},
    {"ChangeParm", 2, "ParmNum,NewValue", "UUUUU"},
    {"SkipTo", 1, "TargetLabel", "UUUUU"},
    {"Color", 0, "", "UUUUU"},
    {"Mono", 0, "", "UUUUU"},
    {"BinsWrite", 1, "FileName", "UUUUU"},
    {"TableOfKnowns", 0, "", "UUUUU"},
    {"AsciiPlot", 0, "", "UUUUU"},
    {"GraphicsPlot", 0, "", "UUUUU"},
    {"GraphicsPlotDensity", 1, "NewDensity", "IUUUU"},
    {"InFile", 1, "FileName)  (to read commands from a file.", "UUUUU"},
    {"ZExtreme", 1, "NewZExtremeValue", "UUUUU"},
    {"Columns", 1, "PDF,CDF,Hazard[,NSteps][,LowX,HiX,XStep]", "UUUUU"},
    {"DecPlaces", 1, "N of decimal places wanted; -1 for flexible", "IUUUU"},
}};

}  // namespace

// Supplies CmdInfoRecord objects as the registry's records, which the static_casts in AddOneC and
// StoredCmd rely on.
std::unique_ptr<VInfStru::InfoRecord> CmdBase::NewRecord() const {
  return std::make_unique<CmdInfoRecord>();
}

void CmdBase::AddOneC(const std::string& ThisName, std::int16_t ThisNParms,
                      const std::string& ThisParmName, const std::string& ThisParmTypes,
                      std::int16_t ThisType) {
  // When AddOne yields no record, nothing is tagged, and that command then has no code for
  // ParseError to find.
  if (auto* Entry = AddOne(ThisName, ThisNParms, ThisParmName, ThisParmTypes)) {
    static_cast<CmdInfoRecord*>(Entry)->CmdType = ThisType;
  }
}

void CmdBase::Initialize() {
  Construct();
  // Construct empties the registry first, so a second call to Initialize does not register any
  // command twice. Row 3, AliasAdd, gets CmdType 3, which is AliasAddCmd.
  for (std::size_t Code = 0; Code < CommandTable.size(); ++Code) {
    const CommandRow& Row = CommandTable[Code];
    // Codes fit in int16_t because the table has NCommands rows.
    AddOneC(Row.Name, Row.NParms, Row.ParmName, Row.ParmTypes, static_cast<std::int16_t>(Code));
  }
}

void CmdBase::ParseError(std::int16_t Index, const std::string& ErrorDescrip) const {
  const VInfStru::InfoRecord* Entry = nullptr;
  // A linear scan over all entries is needed because sorting moves records away from code order.
  // There is no break, so the last entry carrying the code wins; an unknown code passes a null
  // entry to ReportParseError.
  for (std::int16_t I = 1; I <= NStored(); ++I) {
    if (StoredCmd(I).CmdType == Index) Entry = &Stored(I);
  }
  ReportParseError(Entry, ErrorDescrip);
}

}  // namespace VCmdFStr
