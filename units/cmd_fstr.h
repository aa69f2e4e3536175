#pragma once
// VCmdFStr: the registry of the commands of the library's command language,
// each tied to a command code (its registration position counted from 0).
// It is built and sorted at start-up as the library's command vocabulary.

#include <cstdint>
#include <memory>
#include <string>

#include "units/inf_stru.h"

namespace VCmdFStr {

struct CmdInfoRecord : VInfStru::InfoRecord {
  std::int16_t CmdType = 0;
};

// Command codes, in registration order.
enum CommandCode : std::int16_t {
  StopCmd = 0,
  PlotCmd,
  OutFileCmd,
  AliasAddCmd,
  AliasFromFileCmd,
  AliasToFileCmd,
  DebugModeCmd,
  RepeatCmd,
  EstFromMomentsCmd,
  EstFromMuSDCmd,
  EstFromPercentilesCmd,
  EstFromChiSquareCmd,
  EstFromObsCmd,
  EstFromYNProbitLnLikeCmd,
  EstFromYNProbitChiSqCmd,
  EstFromAFCProbitLnLikeCmd,
  EstFromAFCProbitChiSqCmd,
  NoteCmd,
  IntegralPrecisionGlobalCmd,
  IntegralPrecisionAbsCmd,
  IntegralPrecisionRelCmd,
  IntegralMinStepsCmd,
  SetInversePrecisionPCmd,
  SetInversePrecisionXCmd,
  StepSizeCmd,
  MinStepSizeCmd,
  BinomialExactCmd,
  UseExpRateCmd,
  UseExpMeanCmd,
  RandomizeCmd,
  RandRdStateCmd,
  RandWrStateCmd,
  RandSaveCmd,
  HelpCmd,
  ChangeParmCmd,
  SkipToCmd,
  ColorCmd,
  MonoCmd,
  BinsWriteCmd,
  TableOfKnownsCmd,
  AsciiPlotCmd,
  GraphicsPlotCmd,
  GraphicsPlotDensityCmd,
  InFileCmd,
  ZExtremeCmd,
  ColumnsCmd,
  DecPlacesCmd,
  NCommands
};

class CmdBase : public VInfStru::DFCBase {
 public:
  void AddOneC(const std::string& ThisName, std::int16_t ThisNParms,
               const std::string& ThisParmName, const std::string& ThisParmTypes,
               std::int16_t ThisType);
  // Empties the registry and registers the command table.
  void Initialize();
  // Index is a command code; the third line shows that command's syntax.
  void ParseError(std::int16_t Index, const std::string& ErrorDescrip) const override;

  CmdInfoRecord& StoredCmd(std::int16_t I) { return static_cast<CmdInfoRecord&>(Stored(I)); }
  const CmdInfoRecord& StoredCmd(std::int16_t I) const {
    return static_cast<const CmdInfoRecord&>(Stored(I));
  }

 protected:
  std::unique_ptr<VInfStru::InfoRecord> NewRecord() const override;
};

extern CmdBase CmdDB;

}  // namespace VCmdFStr
