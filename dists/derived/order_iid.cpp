// OrderIID and OrdExp: the i-th smallest of n independent draws from one
// basis. Binomial tail sums for the CDF, the order-statistic density, the
// exponential spacings for OrdExp's moments.

#include "dists/derived/order_iid.h"

#include <algorithm>
#include <cmath>

#include "dists/bound_widening.h"
#include "dists/cumulants.h"
#include "dists/derived/order_tail.h"
#include "dists/families/exponential.h"
#include "units/dat2str.h"
#include "units/display.h"
#include "units/misc_fns.h"
#include "units/vm_alloc.h"

namespace VCatalogue {

using VDisplay::UCDProblem;
using VGenRV::Continuous;
using VGenRV::Discrete;

namespace {

constexpr Real MaxSampleSize = 32767;
// The Newton steps that polish a quantile in x.
constexpr Real PolishTolerance = 1e-12L;
constexpr int MaxPolishSteps = 4;

}  // namespace

OrderIIDRV::OrderIIDRV() {
  AddOwnPiece('F');
  AddOwnPiece('F');
  AddBasisPiece();
  for (const auto F : {VGenRV::RandomFn, VGenRV::PDFFn, VGenRV::CDFFn}) KnownFn[F] = true;
  StringName = "OrderIID";
}

void OrderIIDRV::Init(Real NewOrder, Real NewSampleSize) {
  BeginDerivedInit();
  KnownPDF.Clear();
  if (!BasesReady()) {
    FailInit("Tried to initialize " + std::string(FamilyText()) +
             " distrib. before its basis "
             "distribs.");
    return;
  }
  if (!BasisAccepted()) {
    FailInit(BasisRefusal());
    return;
  }
  const Real I = std::round(NewOrder);
  const Real N = std::round(NewSampleSize);
  if (!(I >= 1 && N >= 1 && I <= N && N <= MaxSampleSize)) {
    FailInit("Illegal order statistic &/or sample size.");
    return;
  }
  JoinParmLists();
  Order = static_cast<std::int16_t>(I);
  SampleSize = static_cast<std::int16_t>(N);
  LnDensityCoefficient = std::log(static_cast<Real>(SampleSize)) +
                         vmiscfns::LnNChooseK(static_cast<std::int16_t>(SampleSize - 1),
                                              static_cast<std::int16_t>(Order - 1));
  GenericRV& B = BasisDistribution();
  DistType = B.DistType;
  NValues = B.NValues;
  XTolerance = B.XTolerance;
  LowerBound = B.LowerBound;
  UpperBound = B.UpperBound;
  if (DistType != Discrete) FindBounds();
  FinishDerivedInit();
}

Real OrderIIDRV::CDFAtBasisProbability(Real F) const {
  return BinomialUpperTail(Order, SampleSize, F);
}

Real OrderIIDRV::CDF(Real X) {
  return CDFAtBasisProbability(BasisDistribution().CDF(X));
}

Real OrderIIDRV::PDF(Real X) {
  GenericRV& B = BasisDistribution();
  if (DistType == Discrete) {
    // A table's PDF between its values is its nearest value's probability.
    if (!B.LegalValue(X)) return 0;
    const Real F = B.CDF(X);
    return CDFAtBasisProbability(F) - CDFAtBasisProbability(F - B.PDF(X));
  }
  if (DistType != Continuous) return GenericRV::PDF(X);
  return KnownPDF.Get(X, [&] { return ContinuousPDF(X); });
}

Real OrderIIDRV::ContinuousPDF(Real X) {
  GenericRV& B = BasisDistribution();
  const Real F = B.CDF(X);
  const Real Density = B.PDF(X);
  // The powers F^(i-1) and (1-F)^(n-i) at the ends of [0, 1]: 0^0 is 1.
  if (F <= 0) return Order == 1 ? SampleSize * Density : 0;
  if (F >= 1) return Order == SampleSize ? SampleSize * Density : 0;
  return Density * std::exp(LnDensityCoefficient + (Order - 1) * std::log(F) +
                            (SampleSize - Order) * std::log1p(-F));
}

bool OrderIIDRV::QuantilesFromBasis() const {
  const GenericRV& B = BasisDistribution();
  return DistType == Continuous && B.DistType == Continuous && B.KnownFn[VGenRV::InverseCDFFn];
}

Real OrderIIDRV::InverseCDF(Real P) {
  if (!QuantilesFromBasis() || !(P > 0 && P < 1)) return GenericRV::InverseCDF(P);
  Real X = BasisDistribution().InverseCDF(BasisProbabilities.Get(Order, SampleSize, P));
  // A basis quantile function may be an approximation (the normal's is
  // good to about 1e-4): Newton steps on the order statistic's own CDF.
  for (int Step = 0; Step < MaxPolishSteps && std::isfinite(X); ++Step) {
    const Real Density = PDF(X);
    if (!(Density > 0)) break;
    const Real Change = (CDF(X) - P) / Density;
    X -= Change;
    if (std::fabs(Change) <= PolishTolerance * (1 + std::fabs(X))) break;
  }
  return X;
}

void OrderIIDRV::FindBounds() {
  if (QuantilesFromBasis()) {
    const Real Lo = InverseCDF(VFloats::NearlyZero);
    const Real Hi = InverseCDF(VFloats::NearlyOne);
    if (std::isfinite(Lo) && std::isfinite(Hi) && Lo < Hi) {
      LowerBound = Lo;
      UpperBound = Hi;
      return;
    }
  }
  const Real SD = BasisDistribution().SD();
  // A basis whose SD is 0, unknown or not finite gives no step to widen by.
  if (std::isfinite(SD) && SD > 0 && SD != VFloats::Unknown) {
    const Real Step = SD / 2;
    const auto At = [this](Real X) { return CDF(X); };
    WidenBound(
        LowerBound, [Step](Real X) { return X - Step; }, At, WidenTarget::CDFZero, false,
        FamilyText(), VFloats::NearlyZero);
    WidenBound(
        UpperBound, [Step](Real X) { return X + Step; }, At, WidenTarget::CDFOne, false,
        FamilyText(), VFloats::NearlyZero);
  }
  if (DistType != Continuous) return;
  // The bisection between finite bounds always converges; the basis's own
  // reports during it belong to no one here and stay silent.
  const bool WasSilent = VDisplay::HiddenSilent;
  VDisplay::HiddenSilent = true;
  const Real Lo = GenericRV::InverseCDF(VFloats::NearlyZero);
  const Real Hi = GenericRV::InverseCDF(VFloats::NearlyOne);
  VDisplay::HiddenSilent = WasSilent;
  VDisplay::UCDResult = VDisplay::OK;
  if (std::isfinite(Lo) && std::isfinite(Hi) && Lo < Hi) {
    LowerBound = Lo;
    UpperBound = Hi;
  }
}

bool OrderIIDRV::LegalValue(Real X) {
  if (DistType == Continuous) return X >= LowerBound && X <= UpperBound;
  return BasisDistribution().LegalValue(X);
}

Real OrderIIDRV::NearestLegal(Real X) {
  if (DistType == Continuous) return std::clamp<Real>(X, LowerBound, UpperBound);
  return BasisDistribution().NearestLegal(X);
}

Real OrderIIDRV::IthValue(std::int32_t I) {
  return BasisDistribution().IthValue(I);
}

Real OrderIIDRV::Random() {
  Draws.resize(static_cast<std::size_t>(SampleSize) + 1);
  for (std::int16_t J = 1; J <= SampleSize; ++J) Draws[J] = BasisDistribution().Random();
  VMAlloc::RealAr1Sort(Draws, SampleSize);
  return Draws[Order];
}

// ---- OrdExp ----

OrdExpRV::OrdExpRV() {
  for (const auto F : {VGenRV::MeanFn, VGenRV::VarianceFn, VGenRV::CenMomentFn}) KnownFn[F] = true;
}

bool OrdExpRV::BasisAccepted() {
  return dynamic_cast<const ExponentialRV*>(&BasisDistribution()) != nullptr;
}

Real OrdExpRV::Rate() const {
  return static_cast<const ExponentialRV&>(BasisDistribution()).Rate;
}

Real OrdExpRV::SpacingSum(int Power) const {
  Real Sum = 0;
  for (int J = 1; J <= Order; ++J) Sum += std::pow(static_cast<Real>(SampleSize - J + 1), -Power);
  return Sum;
}

Real OrdExpRV::Mean() {
  return SpacingSum(1) / Rate();
}

Real OrdExpRV::Variance() {
  return SpacingSum(2) / (Rate() * Rate());
}

Real OrdExpRV::CenMoment(std::int16_t I) {
  if (I < 0 || I > 4) return OrderIIDRV::CenMoment(I);
  // The cumulants of an exponential of rate r are (m - 1)!/r^m, and those
  // of independent spacings add.
  const Real Scale = 1 / Rate();
  return CentralFromCumulants(I, SpacingSum(2) * Scale * Scale,
                              2 * SpacingSum(3) * Scale * Scale * Scale,
                              6 * SpacingSum(4) * Scale * Scale * Scale * Scale);
}

std::string OrdExpRV::BuildStringName() const {
  return "OrdExp(" + UDat2Str::IntToStr(Order) + "," + UDat2Str::IntToStr(SampleSize) + "," +
         UDat2Str::RealToStr(Bases[0]->IthParm(1)) + ")";
}

// ---- factories ----

namespace {

// Builds Made over Basis (argument 3 of PC, or Text when given) with the
// rounded order and sample size of arguments 1 and 2.
void BuildOrderIID(std::unique_ptr<OrderIIDRV> Made, const VParse::ParsedCommandType& PC,
                   const std::string& CountMessage, const std::string& BasisText,
                   std::unique_ptr<GenericRV>& RV) {
  if (PC.NArguments != 3) {
    UCDProblem(VDisplay::WrongNumberParms, CountMessage);
    return;
  }
  VParse::ParsedCommandType Numbers = PC;
  Numbers.NArguments = BasisText.empty() ? 2 : 3;
  if (!NumericArguments(Made->FamilyText(), Numbers)) return;
  VParse::ParsedCommandType Basis;
  Basis.NArguments = 1;
  Basis.Arguments[1].ATyp = VParse::StringArg;
  // As written: a file name inside the basis text keeps its underscores.
  Basis.Arguments[1].AStr = BasisText.empty() ? VParse::AsWritten(PC.Arguments[3]) : BasisText;
  std::unique_ptr<GenericRV> B;
  if (!BasisFromArgument(
          Basis, 1, B,
          "Error initializing " + std::string(Made->FamilyText()) + " Basis distribution.")) {
    return;
  }
  Made->SetBasis(0, std::move(B));
  Made->Init(PC.Arguments[1].AVal, PC.Arguments[2].AVal);
  RV = std::move(Made);
}

}  // namespace

void OrderIIDCF(std::unique_ptr<GenericRV>& RV) {
  RV = std::make_unique<OrderIIDRV>();
}

void OrderIIDDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC) {
  BuildOrderIID(std::make_unique<OrderIIDRV>(), PC, "OrderIID distribution requires 3 parameters.",
                std::string(), RV);
}

void OrdExpCF(std::unique_ptr<GenericRV>& RV) {
  RV = std::make_unique<OrdExpRV>();
}

void OrdExpDF(std::unique_ptr<GenericRV>& RV, VParse::ParsedCommandType& PC) {
  const std::string Rate = PC.NArguments >= 3 ? PC.Arguments[3].AStr : std::string();
  BuildOrderIID(std::make_unique<OrdExpRV>(), PC, "OrdExp distribution requires 3 parameters.",
                "Exponential(" + Rate + ")", RV);
}

void StartUpOrderIID() {
  VInfStru::DistDB.AddOneD("OrderIID", 2, "i,n,BasisDist(Parms)", "IIUUU", OrderIIDDF, OrderIIDCF);
  VInfStru::DistDB.AddOneD("OrdExp", 3, "i,n,ExponentialRate", "IIRUU", OrdExpDF, OrdExpCF);
}

}  // namespace VCatalogue
