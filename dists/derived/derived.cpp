/*
 * Implements the shared part of every distribution built on others. A list of pieces, each a whole
 * basis or one own parameter, fixes the order of the joined parameter list. IthParm, ResetParm,
 * ParmsToList, ListToParms, FreeBases and the text name all walk that list in the same order.
 * ResetParm and ListToParms end by handing the family's InitOwn the full set of own values. A
 * family's Init is expected to open with BeginDerivedInit, check BasesReady, and close with
 * JoinParmLists and FinishDerivedInit, or with FailInit.
 */
#include "dists/derived/derived.h"

#include <algorithm>
#include <limits>

#include "dists/dist_from_string.h"
#include "units/dat2str.h"
#include "units/display.h"

namespace VCatalogue {

DerivedRV::~DerivedRV() {
  // release() empties each slot without deleting its object, so the vector's destruction
  // afterwards frees nothing.
  if (!DepthDestruct) {
    // The bases belong to another owner, who destroys them.
    for (auto& B : Bases) static_cast<void>(B.release());
  }
}

void DerivedRV::SetBasis(std::size_t I, std::unique_ptr<GenericRV> Basis) {
  // Growing the vector leaves any skipped slots empty.
  if (Bases.size() <= I) Bases.resize(I + 1);
  Bases[I] = std::move(Basis);
  // A new basis may have a different parameter count and codes, so the next JoinParmLists must
  // count again.
  Joined = false;
}

void DerivedRV::AddBasisPiece() {
  // Bases are numbered in the order their pieces are added: the pieces basis, own, basis give
  // basis indices 0 and 1.
  const auto Index = static_cast<std::int16_t>(
      std::count_if(Pieces.begin(), Pieces.end(), [](const Piece& P) { return P.IsBasis; }));
  Pieces.push_back({true, Index, 'U'});
  if (Bases.size() < static_cast<std::size_t>(Index) + 1) Bases.resize(Index + 1);
}

void DerivedRV::AddOwnPiece(char DefaultCode) {
  Pieces.push_back({false, static_cast<std::int16_t>(NOwn), DefaultCode});
  ++NOwn;
}

DerivedRV::OwnValues DerivedRV::CurrentOwn() const {
  OwnValues V{};
  for (int K = 0; K < NOwn; ++K) V[K] = OwnParm(K);
  return V;
}

bool DerivedRV::Locate(std::int16_t IParm, const Piece*& Found, std::int16_t& Local) const {
  // Parameters are numbered from 1. Piece k covers (Before, Before + Count], and a missing basis
  // covers none. Example: a 2-parameter basis then one own piece maps IParm 3 to the own piece
  // with Local 1.
  std::int16_t Before = 0;
  for (const Piece& P : Pieces) {
    const GenericRV* B = P.IsBasis ? Bases[P.Index].get() : nullptr;
    const std::int16_t Count = P.IsBasis ? (B != nullptr ? B->NDistParms : 0) : 1;
    if (IParm > Before && IParm <= Before + Count) {
      Found = &P;
      Local = static_cast<std::int16_t>(IParm - Before);
      return true;
    }
    Before = static_cast<std::int16_t>(Before + Count);
  }
  return false;
}

Real DerivedRV::IthParm(std::int16_t IParm) {
  const Piece* P = nullptr;
  std::int16_t Local = 0;
  if (!Locate(IParm, P, Local)) {
    VDisplay::UCDProblem(VDisplay::ProgrammerError, "Tried to retrieve illegal parameter in " +
                                                        std::string(FamilyText()) + "RV.");
    return std::numeric_limits<Real>::quiet_NaN();
  }
  // Local is 1-based within the basis, matching the basis's own numbering.
  if (P->IsBasis) return Bases[P->Index]->IthParm(Local);
  return OwnParm(P->Index);
}

void DerivedRV::ResetParm(std::int16_t IParm, Real NewVal) {
  const Piece* P = nullptr;
  std::int16_t Local = 0;
  if (!Locate(IParm, P, Local)) {
    VDisplay::UCDProblem(VDisplay::ProgrammerError,
                         "Tried to reset illegal parameter of " + std::string(FamilyText()));
    return;
  }
  // Own values are read before the change, so a change to a basis parameter still reruns InitOwn
  // with unchanged own values.
  OwnValues V = CurrentOwn();
  if (P->IsBasis) {
    Bases[P->Index]->ResetParm(Local, NewVal);
  } else {
    V[P->Index] = NewVal;
  }
  InitOwn(V);
}

void DerivedRV::ParmsToList(ParameterSet& PS) {
  for (const Piece& P : Pieces) {
    if (P.IsBasis) {
      if (Bases[P.Index]) Bases[P.Index]->ParmsToList(PS);
    } else if (PS.ParmVaries()) {
      StoreParm(PS, OwnTransform(P.Index), OwnParm(P.Index));
    }
  }
}

void DerivedRV::ListToParms(ParameterSet& PS) {
  OwnValues V = CurrentOwn();
  for (const Piece& P : Pieces) {
    if (P.IsBasis) {
      if (Bases[P.Index]) Bases[P.Index]->ListToParms(PS);
    } else if (PS.ParmVaries()) {
      // The values are gathered first and applied by a single InitOwn after every piece has been
      // read.
      V[P.Index] = FetchParm(PS, OwnTransform(P.Index));
    }
  }
  InitOwn(V);
}

std::vector<VGenRV::FreeBasis> DerivedRV::FreeBases(const std::string& ParmCodes) {
  std::vector<VGenRV::FreeBasis> Free;
  // First is the position in ParmCodes; each own piece uses up one code.
  std::size_t First = 0;
  for (const Piece& P : Pieces) {
    if (!P.IsBasis) {
      ++First;
      continue;
    }
    GenericRV* B = Bases[P.Index].get();
    if (B == nullptr) continue;
    const auto Count = static_cast<std::size_t>(B->NDistParms);
    // Codes missing at the end of the string leave those parameters fixed.
    std::string Codes = First < ParmCodes.size() ? ParmCodes.substr(First, Count) : std::string();
    First += Count;
    if (vsimplex::NFreeParms(Codes) > 0) Free.push_back({B, std::move(Codes)});
  }
  return Free;
}

std::string DerivedRV::BuildStringName() const {
  std::string Name(FamilyText());
  Name += '(';
  bool First = true;
  for (const Piece& P : Pieces) {
    if (!First) Name += ',';
    First = false;
    if (P.IsBasis) {
      // A missing basis prints as UNKNOWN, keeping the piece count of the name intact.
      Name += Bases[P.Index] ? Bases[P.Index]->StringName.str() : std::string("UNKNOWN");
    } else {
      Name += UDat2Str::RealToStr(OwnParm(P.Index));
    }
  }
  Name += ')';
  return Name;
}

void DerivedRV::BeginDerivedInit() {
  KnownNew();
  // With DepthNew, the bases' caches are emptied as well, since their parameters may have changed
  // through this object.
  if (DepthNew) {
    for (auto& B : Bases) {
      if (B) B->KnownNew();
    }
  }
  Initialized = false;
}

bool DerivedRV::BasesReady() const {
  for (const auto& B : Bases) {
    if (!B || !B->Initialized) return false;
  }
  // With no bases the object is not ready.
  return !Bases.empty();
}

void DerivedRV::FailInit(const std::string& Message, VDisplay::UCDResultType Code) {
  StringName = "UNKNOWN";
  VDisplay::UCDProblem(Code, Message);
  Initialized = false;
}

void DerivedRV::JoinParmLists() {
  if (Joined) return;
  Joined = true;
  std::int16_t Count = 0;
  std::string Codes;
  for (const Piece& P : Pieces) {
    if (P.IsBasis) {
      Count = static_cast<std::int16_t>(Count + Bases[P.Index]->NDistParms);
      Codes += Bases[P.Index]->DefaultParmCodes;
    } else {
      ++Count;
      Codes += P.Code;
    }
  }
  NDistParms = Count;
  DefaultParmCodes = Codes;
  // The parameter store is sized from the joined codes, bases' codes first in piece order.
  MyParmStore.Init(DefaultParmCodes);
}

void DerivedRV::FinishDerivedInit() {
  NameStale();
  Initialized = true;
  VDisplay::UCDResult = VDisplay::OK;
}

bool BasisFromArgument(const VParse::ParsedCommandType& PC, int ArgIndex,
                       std::unique_ptr<GenericRV>& Basis, const std::string& FailureLine) {
  // The argument is parsed again from its written text as a command of its own.
  std::string Text = VParse::AsWritten(PC.Arguments[ArgIndex]);
  VParse::ParsedCommandType BasisPC;
  VDisplay::UCDResultType Code = VDisplay::ParsingError;
  if (VParse::CommandParser(Text, BasisPC)) {
    if (VDisFStr::DistributionFromParsedCommand(Basis, BasisPC)) return true;
    // If the basis build left a failure code, that code is reported instead of ParsingError.
    if (VDisplay::UCDResult != VDisplay::OK) Code = VDisplay::UCDResult;
    Basis.reset();
  }
  VDisplay::UCDProblem(Code, FailureLine);
  return false;
}

}  // namespace VCatalogue
