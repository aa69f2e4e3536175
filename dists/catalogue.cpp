#include "dists/catalogue.h"

#include "units/dat2str.h"

namespace VCatalogue {

void StoreParm(ParameterSet& PS, const ParmTransform& T, Real Value) {
  switch (T.Kind) {
    case ParmTransform::UnrestrictedKind:
      PS.RealToList(Value);
      break;
    case ParmTransform::GreaterThanKind:
      PS.GTToList(Value, T.Low);
      break;
    case ParmTransform::BoundedKind:
      PS.BoundedToList(Value, T.Low, T.High);
      break;
  }
}

std::string ParmsName(std::string_view FamilyName, const Real* Values, std::size_t N) {
  std::string Name(FamilyName);
  Name += '(';
  for (std::size_t I = 0; I < N; ++I) {
    if (I > 0) Name += ',';
    Name += UDat2Str::RealToStr(Values[I]);
  }
  Name += ')';
  return Name;
}

bool NumericArguments(std::string_view FamilyName, const VParse::ParsedCommandType& PC, int First) {
  for (int I = First; I <= PC.NArguments; ++I) {
    if (PC.Arguments[I].ATyp == VParse::StringArg) {
      VDisplay::UCDProblem(VDisplay::UnrecognizedParms,
                           std::string(FamilyName) + " distribution parameter " +
                               UDat2Str::IntToStr(I) + " is not a number: " + PC.Arguments[I].AStr);
      return false;
    }
  }
  return true;
}

void ReportOutOfRange(std::string_view FamilyName, int Index, const std::string& Text) {
  VDisplay::UCDProblem(VDisplay::IllegalParms,
                       std::string(FamilyName) + " distribution parameter " +
                           UDat2Str::IntToStr(Index) + " is out of range: " + Text);
}

void ReportIllegalIndex(const char* What, std::string_view FamilyName) {
  VDisplay::UCDProblem(VDisplay::ProgrammerError, What + std::string(FamilyName));
}

}  // namespace VCatalogue
