#pragma once
// VCatalogue: what every family of the distribution catalogue has in common.
//
// A family is a class derived from CatalogueRV<Family, N> (N parameters). It
// writes only what is its own:
//
//   class NormalRV : public CatalogueRV<NormalRV, 2> {
//    public:
//     static constexpr std::string_view FamilyName = "Normal";
//     static constexpr std::string_view ParmNames = "Mu,Sigma";      // registry text
//     static constexpr std::string_view RegistryCodes = "RRUUU";     // registry codes
//     static constexpr std::string_view CountMessage =               // exact text
//         "Normal distribution requires 2 parameters.";
//     NormalRV();                       // Construct: ConstructFamily(...) + own fields
//     void Init(Real Mu, Real Sigma);   // BeginInit(); checks with Reject(...);
//                                       // store, bounds; FinishInit()
//     ParmVector Parms() const { return {Mu, Sigma}; }                  // registry order
//     TransformVector Transforms() const { return {Unrestricted(), GreaterThan(0)}; }
//     ... closed forms (PDF, CDF, ...) ...
//   };
//   void NormalCF(std::unique_ptr<GenericRV>& RV) { CatalogueCF<NormalRV>(RV); }
//   void NormalDF(std::unique_ptr<GenericRV>& RV, ParsedCommandType& PC) {
//     CatalogueDF<NormalRV>(RV, PC);
//   }
//   void StartUpNormal() { RegisterFamily<NormalRV>(NormalDF, NormalCF); }  // + shared instances
//
// From Parms, Transforms and Init the base then supplies IthParm, ResetParm,
// ParmsToList, ListToParms and the text form "Normal(0,1)" (built lazily
// through GenericRV::NameStale, so a search's error function formats no
// text). Init takes the parameters in registry order, as Real or as
// integers: each value is converted to its parameter's type (a text argument
// outside an integer type's range is refused, a search value is clamped to
// it); an overloaded Init is called with Reals. A family whose text form or
// argument handling differs overrides BuildStringName or writes its own DF.

#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "dists/dist_base.h"
#include "dists/generic_rv.h"
#include "units/display.h"
#include "units/floats.h"
#include "units/parm_set.h"
#include "units/parse.h"

namespace VCatalogue {

using VFloats::Real;
using VGenRV::GenericRV;
using VGenRV::TailEnd;
using VGenRV::TailShape;
using VGenRV::ValueRange;
using vsimplex::ParameterSet;

// How one parameter travels through a search list (see ParameterSet): as it
// is, above a lower bound (square-root transform) or inside an interval
// (logistic transform). Integer marks a parameter that is rounded to the
// nearest integer when it comes back from a search.
struct ParmTransform {
  enum KindType { UnrestrictedKind, GreaterThanKind, BoundedKind };
  KindType Kind = UnrestrictedKind;
  Real Low = 0;
  Real High = 0;
  bool Integer = false;
};

constexpr ParmTransform Unrestricted() {
  return {ParmTransform::UnrestrictedKind, 0, 0, false};
}
constexpr ParmTransform GreaterThan(Real Bound) {
  return {ParmTransform::GreaterThanKind, Bound, 0, false};
}
constexpr ParmTransform BoundedBy(Real Low, Real High) {
  return {ParmTransform::BoundedKind, Low, High, false};
}
constexpr ParmTransform AsInteger(ParmTransform T) {
  T.Integer = true;
  return T;
}

// Pieces of the pattern that do not depend on the family's type.
void StoreParm(ParameterSet& PS, const ParmTransform& T, Real Value);
// Inline: it runs for every free parameter at every criterion evaluation.
inline Real FetchParm(ParameterSet& PS, const ParmTransform& T) {
  Real Value = 0;
  switch (T.Kind) {
    case ParmTransform::UnrestrictedKind:
      Value = PS.ListToReal();
      break;
    case ParmTransform::GreaterThanKind:
      Value = PS.ListToGT(T.Low);
      break;
    case ParmTransform::BoundedKind:
      Value = PS.ListToBounded(T.Low, T.High);
      break;
  }
  return T.Integer ? std::round(Value) : Value;
}
// "Family(p1,p2,...)" with each parameter by RealToStr.
std::string ParmsName(std::string_view FamilyName, const Real* Values, std::size_t N);
// Reports a non-numeric argument; true when every argument First..N is a
// number (a derived family's first argument is the text of its basis).
bool NumericArguments(std::string_view FamilyName, const VParse::ParsedCommandType& PC,
                      int First = 1);
void ReportIllegalIndex(const char* What, std::string_view FamilyName);
void ReportOutOfRange(std::string_view FamilyName, int Index, const std::string& Text);

// The parameter types of a family's Init, and the conversion of a Real to
// one of them. An integer parameter takes a value clamped to its type's
// range (truncated, as an implicit conversion would), so that no value
// coming from a search converts out of range.
template <class C, class... A>
std::tuple<std::decay_t<A>...> InitParameterTypes(void (C::*)(A...));

// A family whose Init is not overloaded; an overloaded Init (such as one
// taking an integer and one taking a Real) is called with Reals and does its
// own conversion.
template <class Family>
concept SingleInit = requires {
  InitParameterTypes(&Family::Init);
};

template <class T>
T ToParameter(Real V) {
  if constexpr (std::is_integral_v<T>) {
    constexpr Real Lowest = std::numeric_limits<T>::min();
    constexpr Real Highest = std::numeric_limits<T>::max();
    if (!(V >= Lowest)) return std::numeric_limits<T>::min();
    if (V > Highest) return std::numeric_limits<T>::max();
  }
  return static_cast<T>(V);
}

template <class T>
bool FitsParameter(Real V) {
  if constexpr (std::is_integral_v<T>) {
    return V >= std::numeric_limits<T>::min() && V <= std::numeric_limits<T>::max();
  }
  return true;
}

template <class Family, std::size_t N>
class CatalogueRV : public GenericRV {
 public:
  using ParmVector = std::array<Real, N>;
  using TransformVector = std::array<ParmTransform, N>;
  static constexpr std::int16_t NParms = static_cast<std::int16_t>(N);

  // Parameter IParm (from 1, registry order); an illegal index is reported
  // as a programming error and gives a quiet NaN.
  Real IthParm(std::int16_t IParm) override {
    if (IParm < 1 || IParm > NParms) {
      ReportIllegalIndex("Tried to retrieve illegal parameter in ", Family::FamilyName);
      return std::numeric_limits<Real>::quiet_NaN();
    }
    return Self().Parms()[IParm - 1];
  }

  void ResetParm(std::int16_t IParm, Real NewVal) override {
    if (IParm < 1 || IParm > NParms) {
      ReportIllegalIndex("Tried to reset illegal parameter of ", Family::FamilyName);
      return;
    }
    ParmVector Values = Self().Parms();
    Values[IParm - 1] = NewVal;
    InitWith(Values);
  }

  void ParmsToList(ParameterSet& PS) override {
    const ParmVector Values = Self().Parms();
    const TransformVector Kinds = Self().Transforms();
    for (std::size_t I = 0; I < N; ++I) {
      if (PS.ParmVaries()) StoreParm(PS, Kinds[I], Values[I]);
    }
  }

  void ListToParms(ParameterSet& PS) override {
    ParmVector Values = Self().Parms();
    const TransformVector Kinds = Self().Transforms();
    for (std::size_t I = 0; I < N; ++I) {
      if (PS.ParmVaries()) Values[I] = FetchParm(PS, Kinds[I]);
    }
    InitWith(Values);
  }

  std::string BuildStringName() const override {
    const ParmVector Values = Self().Parms();
    return ParmsName(Family::FamilyName, Values.data(), N);
  }

  // Calls the family's Init with the values in registry order, each
  // converted to the type of its Init parameter.
  void InitWith(const ParmVector& Values) {
    if constexpr (SingleInit<Family>) {
      using Types = decltype(InitParameterTypes(&Family::Init));
      [&]<std::size_t... I>(std::index_sequence<I...>) {
        Self().Init(ToParameter<std::tuple_element_t<I, Types>>(Values[I])...);
      }
      (std::make_index_sequence<N>{});
    } else {
      std::apply([this](auto... P) { Self().Init(P...); }, Values);
    }
  }

  // Whether Value fits the type of parameter I (from 0) of Init.
  static bool ParameterFits(std::size_t I, Real Value) {
    bool Fits = true;
    if constexpr (SingleInit<Family>) {
      using Types = decltype(InitParameterTypes(&Family::Init));
      [&]<std::size_t... K>(std::index_sequence<K...>) {
        ((K == I ? (Fits = FitsParameter<std::tuple_element_t<K, Types>>(Value)) : false), ...);
      }
      (std::make_index_sequence<N>{});
    }
    return Fits;
  }

 protected:
  // Construct, common part: a continuous family with N parameters, its
  // default codes (also in MyParmStore), the closed forms it knows and the
  // family name as text form. The object is not initialized.
  void ConstructFamily(std::string_view DefaultCodes,
                       std::initializer_list<VGenRV::FunctionType> Known) {
    DistType = VGenRV::Continuous;
    NDistParms = NParms;
    DefaultParmCodes = std::string(DefaultCodes);
    MyParmStore.Init(DefaultParmCodes);
    for (const VGenRV::FunctionType F : Known) KnownFn[F] = true;
    StringName = Family::FamilyName;
  }

  // First steps of every Init: clear the integral caches, uninitialize.
  void BeginInit() {
    KnownNew();
    Initialized = false;
  }
  // A failed check: reports IllegalParms with the family's message. Init
  // returns at once after it, keeping the old parameters.
  void Reject(const std::string& Message) { VDisplay::UCDProblem(VDisplay::IllegalParms, Message); }
  // The same with a line of detail (the values asked for), shown only where
  // the report itself is shown at once: a search that tries illegal points
  // hides or holds its reports, and the detail must not reach the screen
  // without them. A user's own illegal text still gets both lines.
  void Reject(const std::string& Message, const std::string& Detail) {
    Reject(Message);
    if (!VDisplay::HiddenSilent && !VDisplay::HoldProblemReports) VDisplay::OutString(Detail);
  }
  // Last steps of a successful Init: rename, initialized, result OK.
  void FinishInit() {
    NameStale();
    Initialized = true;
    VDisplay::UCDResult = VDisplay::OK;
  }
  // The four precisions that most families tighten together.
  void SetPrecisions(Real Precision) {
    IntegralPrecisAbs = IntegralPrecisRel = Precision;
    InversePrecisP = InversePrecisX = Precision;
  }

 private:
  Family& Self() { return static_cast<Family&>(*this); }
  const Family& Self() const { return static_cast<const Family&>(*this); }
};

// CF routine: a constructed, uninitialized object of the family.
template <class Family>
void CatalogueCF(std::unique_ptr<GenericRV>& RV) {
  RV = std::make_unique<Family>();
}

// DF routine: checks the argument count (the family's CountMessage), that
// every argument is a number and that an integer parameter's value fits its
// type, then builds the object and calls Init with the arguments' values. The object is returned
// whether or not Init succeeded; the caller judges by UCDResult.
template <class Family>
void CatalogueDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC) {
  if (PC.NArguments != Family::NParms) {
    VDisplay::UCDProblem(VDisplay::WrongNumberParms, std::string(Family::CountMessage));
    return;
  }
  if (!NumericArguments(Family::FamilyName, PC)) return;
  typename Family::ParmVector Values{};
  for (std::size_t I = 0; I < Values.size(); ++I) {
    Values[I] = PC.Arguments[I + 1].AVal;
    if (!Family::ParameterFits(I, Values[I])) {
      ReportOutOfRange(Family::FamilyName, static_cast<int>(I + 1), PC.Arguments[I + 1].AStr);
      return;
    }
  }
  auto Made = std::make_unique<Family>();
  Made->InitWith(Values);
  RV = std::move(Made);
}

// DF routine of a family whose written parameters are whole numbers: each
// numeric argument is rounded to the nearest integer, then as CatalogueDF.
template <class Family>
void CatalogueRoundedDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC) {
  VParse::ParsedCommandType Rounded = PC;
  for (int I = 1; I <= Rounded.NArguments; ++I) {
    if (Rounded.Arguments[I].ATyp != VParse::StringArg) {
      Rounded.Arguments[I].AVal = std::round(Rounded.Arguments[I].AVal);
    }
  }
  CatalogueDF<Family>(RV, Rounded);
}

// The family's one registration call.
template <class Family>
void RegisterFamily(VInfStru::FactoryProc DF, VInfStru::ConstructorProc CF) {
  VInfStru::DistDB.AddOneD(std::string(Family::FamilyName), Family::NParms,
                           std::string(Family::ParmNames), std::string(Family::RegistryCodes), DF,
                           CF);
}

}  // namespace VCatalogue
