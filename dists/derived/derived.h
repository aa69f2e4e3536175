#pragma once
// VDerived: the common base of every distribution built on other
// distributions (transforms, truncations, mixtures, convolutions, order
// statistics). Such a distribution owns its bases and joins their parameter
// lists with its own parameters in one list, in an order that the family
// describes once as a sequence of pieces (a whole basis, or one parameter of
// its own). From that sequence the base supplies IthParm, ResetParm,
// ParmsToList, ListToParms, the joined count and default codes, and the text
// form "Family(piece,piece,...)". Init clears the integral caches of the
// bases as well as its own (when DepthNew), and a failed Init names the
// object "UNKNOWN".
//
// A family derives from DerivedRV, lists its pieces with AddBasisPiece and
// AddOwnPiece in its constructor, and writes:
//   std::string_view FamilyText() const;        // "Shifted"
//   Real OwnParm(int K) const;                  // own parameter K (from 0)
//   void InitOwn(const OwnValues& V);           // its Init with those values
// and, when an own parameter travels through a search with a transform,
// OwnTransform.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dists/catalogue.h"
#include "dists/generic_rv.h"
#include "units/display.h"
#include "units/func_obj.h"
#include "units/parse.h"

namespace VCatalogue {

class DerivedRV : public GenericRV {
 public:
  // Most own parameters of one family (a mixture's probabilities included).
  static constexpr int MaxOwnParms = 24;
  using OwnValues = std::array<Real, MaxOwnParms>;

  DerivedRV() = default;
  // Destroys the bases with the object when DepthDestruct is set (the
  // default); otherwise their owner is someone else and they are let go.
  ~DerivedRV() override;

  Real IthParm(std::int16_t IParm) override;
  void ResetParm(std::int16_t IParm, Real NewVal) override;
  void ParmsToList(ParameterSet& PS) override;
  void ListToParms(ParameterSet& PS) override;
  std::string BuildStringName() const override;
  std::vector<VGenRV::FreeBasis> FreeBases(const std::string& ParmCodes) override;

  // Hands Basis number I (from 0) to the object, which owns it from then on.
  void SetBasis(std::size_t I, std::unique_ptr<GenericRV> Basis);
  GenericRV* BasisPtr(std::size_t I) const { return I < Bases.size() ? Bases[I].get() : nullptr; }
  std::size_t NBases() const { return Bases.size(); }

  virtual std::string_view FamilyText() const = 0;
  virtual Real OwnParm(int K) const = 0;
  virtual void InitOwn(const OwnValues& V) = 0;
  virtual ParmTransform OwnTransform(int /*K*/) const { return Unrestricted(); }

  int NOwnParms() const { return NOwn; }
  // The current own parameters, in their order.
  OwnValues CurrentOwn() const;

 protected:
  // The order of the joined list, described once by the constructor.
  void AddBasisPiece();
  void AddOwnPiece(char DefaultCode);

  // First steps of every Init: the caches of the object (and, when
  // DepthNew, of its bases) are emptied and the object is uninitialized.
  void BeginDerivedInit();
  // Whether every basis exists and is initialized.
  bool BasesReady() const;
  // A failed Init: the name "UNKNOWN", the report, uninitialized.
  void FailInit(const std::string& Message, VDisplay::UCDResultType Code = VDisplay::IllegalParms);
  // Count and default codes of the joined list (from the bases' current
  // counts and codes), then the steps that end a successful Init.
  void JoinParmLists();
  void FinishDerivedInit();

  std::vector<std::unique_ptr<GenericRV>> Bases;

 private:
  struct Piece {
    bool IsBasis;
    std::int16_t Index;  // basis number or own parameter number, from 0
    char Code;           // default code of an own parameter
  };
  // The piece that holds parameter IParm of the joined list, and its index
  // within that piece; false when IParm is outside the list.
  bool Locate(std::int16_t IParm, const Piece*& Found, std::int16_t& Local) const;

  std::vector<Piece> Pieces;
  int NOwn = 0;
  // The joined count and codes follow from the bases' own, which never
  // change once the bases are set: they are joined once, not in every Init
  // of a search.
  bool Joined = false;
};

// A moment of a derived distribution computed from a basis's moment V: F(V),
// or Unknown when the basis's moment does not exist.
template <class Fn>
Real PassUnknown(Real V, Fn F) {
  return V == VFloats::Unknown ? VFloats::Unknown : F(V);
}

// The integral over U from ULo to UHi of F(U): the basis-variable integrals
// of the transforms, done with the library's integrator.
template <class Fn>
class FunctionOfU : public VFuncObj::RealFunctionObject {
 public:
  explicit FunctionOfU(Fn f) : Func(f) {}
  Real F(Real U) override { return Func(U); }

 private:
  Fn Func;
};

// Builds the basis that argument ArgIndex of PC names into Basis. A text
// that does not parse, names no family or does not build reports
// FailureLine through UCDProblem (with the parse failure's code, or the code
// the basis's build left) and gives false, so that the caller's factory
// makes no object and the failure reaches whoever asked for the text.
bool BasisFromArgument(const VParse::ParsedCommandType& PC, int ArgIndex,
                       std::unique_ptr<GenericRV>& Basis, const std::string& FailureLine);

}  // namespace VCatalogue
