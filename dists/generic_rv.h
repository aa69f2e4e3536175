#pragma once
// VGenRV: GenericRV, the base class of every probability distribution, with
// the numerical defaults that let a class supply only its density, its
// distribution function or its quantile function and inherit everything else
// (random numbers, moments, summary measures, fit criteria and estimations).
//
// A concrete class follows one pattern: its constructor sets DistType,
// NDistParms, DefaultParmCodes (and MyParmStore.Init with them), the KnownFn
// flags of what it computes itself and the family name in StringName; its
// Init(...) calls KnownNew first, validates, stores, sets the bounds, renames
// (see NameStale below), and sets Initialized; it overrides IthParm,
// ParmsToList, ListToParms and ResetParm, and at least one of PDF, CDF,
// InverseCDF (or IthValue with PDF for a discrete class).
//
// The virtual operations below are declared in their fixed order; derived
// classes add new virtual operations only after BinsWrite.

#include <array>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "dists/tail_shape.h"
#include "units/floats.h"
#include "units/parm_set.h"

namespace VGenRV {

using VFloats::Real;
using RealAr1 = std::vector<Real>;         // element 0 unused, data in 1..N
using IntAr1 = std::vector<std::int16_t>;  // element 0 unused, data in 1..N
using vsimplex::ParameterSet;

enum DistributionType : std::int16_t { Discrete = 0, Continuous = 1, Mixed = 2 };

// The functions of a distribution that can be requested by name.
enum FunctionType : std::int16_t {
  FirstFunction = 0,
  PDFFn,
  CDFFn,
  InverseCDFFn,
  MeanFn,
  VarianceFn,
  SDFn,
  CVFn,
  RawMomentFn,
  CenMomentFn,
  RawSkewnessFn,
  RelSkewnessFn,
  KurtosisFn,
  RandomFn,
  HazardFn,
  MGFFn,
  MedianFn,
  IntegralXtoNxPDFFn,
  IntegralX_MutoNxPDFFn,
  CDFIntegralFn,
  ConditionalRawMomentFn,
  ConditionalCenMomentFn,
  LnLikelihoodFn,
  RandomLnLikelihoodFn,
  GofFChiSqFn,
  MinimumFn,
  MaximumFn,
  SIQRFn,
  MMMSDFn,
  PctileSkewFn,
  PDFBinFn,
  YNProbitLnLikelihoodFn,
  MAFCProbitLnLikelihoodFn,
  LastFunction
};
static_assert(IntegralXtoNxPDFFn == 17 && MAFCProbitLnLikelihoodFn == 32 && LastFunction == 33);

// One cached integral and a cache of at most KnownIntCapacity of them.
struct KnownIntRec {
  Real HFrom = 0;
  Real HTo = 0;
  Real HResult = 0;
  std::int16_t HN = 0;
};
inline constexpr std::int16_t KnownIntCapacity = 100;
struct KnownIntArray {
  std::int16_t Count = 0;
  std::array<KnownIntRec, KnownIntCapacity + 1> Store{};  // records 1..Count
};

// Argument list of ResultFromFuncType: element 0 holds the number of
// arguments, elements 1.. the arguments in the order written.
using ParmArray = std::array<Real, 501>;

enum TPlotType : std::int16_t { AsciiPlots, KivGraphPlots };

// Bit values of a bin type code.
inline constexpr std::int16_t BinsEqualInP = 1;
inline constexpr std::int16_t BinsAtExactXs = 2;
inline constexpr std::int16_t SplitXs = 4;

// Module-wide settings, copied into each distribution when it is constructed.
extern Real InversePrecisionP;  // default 1e-7 (INVERSEPRECISIONP)
extern Real InversePrecisionX;  // default 1e-5 (INVERSEPRECISIONX)
extern bool NameBuilding;       // each Init renames the distribution from its parameters
extern bool UseExpRate;         // rate (true) or mean (false) arguments of exponential families
extern TPlotType CurrentPlotType;
extern std::int16_t KivGraphPlotDensity;

// Start-up of the module: the settings above take their default values.
void Initialize();

// Error of a search point that the distribution rejects.
inline constexpr Real IllegalPointError = 9999999999.0L;
// Limit on halvings of the generic quantile bisection.
inline constexpr std::int32_t MaxInverseTries = 10000;
// Budget of density (or distribution-function) evaluations of one numerical
// moment integral: an integral that cannot reach its precision within it
// reports that it did not converge and gives its estimate.
inline constexpr std::int32_t MaxIntegralEvaluations = 30000;
// Panels of a numerical integral where no quantiles show the mass, and the
// most panels of doubling width in one tail.
inline constexpr int EqualPanels = 16;
inline constexpr std::size_t MaxTailPanels = 120;
// Limit on the growth steps of SetMGFBounds (1.5^200 times 0.01 is about 1e33).
inline constexpr std::int32_t MaxMGFBoundSteps = 200;

class GenericRV;
using RandomVariable = GenericRV*;

// A basis of a distribution built on others, with the codes of its own
// parameters.
struct FreeBasis {
  GenericRV* Basis;
  std::string ParmCodes;
};

// An interval of values, either end possibly infinite.
struct ValueRange {
  Real Lo;
  Real Hi;
};

// The text form of a distribution (StringName). It reads like a string. A
// class may assign it at once, or, to keep the search's error function free
// of string formatting, call GenericRV::NameStale from Init and override
// BuildStringName: the text is then built when it is next read, from the
// parameters that the object holds at that time. Because every parameter
// change goes through Init (whose first step, KnownNew, settles a pending
// name when NameBuilding is off), what is read is the text an immediate
// rebuild would have given.
class RVName {
 public:
  explicit RVName(const GenericRV* owner) : Owner(owner) {}
  RVName(const RVName&) = delete;
  // Copies the text only; each name stays with its own distribution.
  RVName& operator=(const RVName& Other) { return *this = std::string_view(Other.str()); }

  RVName& operator=(std::string_view S);
  const std::string& str() const;
  operator const std::string&() const { return str(); }
  const char* c_str() const { return str().c_str(); }
  std::size_t size() const { return str().size(); }
  bool empty() const { return str().empty(); }
  bool Pending() const { return Stale; }

  friend std::string operator+(const RVName& A, std::string_view B);
  friend std::string operator+(std::string_view A, const RVName& B);
  friend std::string operator+(const RVName& A, const char* B);
  friend std::string operator+(const char* A, const RVName& B);
  friend std::string operator+(const RVName& A, const std::string& B);
  friend std::string operator+(const std::string& A, const RVName& B);
  friend bool operator==(const RVName& A, std::string_view B) { return A.str() == B; }
  friend std::ostream& operator<<(std::ostream& Out, const RVName& A);

 private:
  friend class GenericRV;
  const GenericRV* Owner;
  mutable std::string Value = "Generic";
  mutable bool Stale = false;
};

// A bound of a distribution's support (LowerBound, UpperBound). It reads and
// is assigned like a Real. A family whose bounds cost far more than its
// distribution function (quantile searches at every change of parameters,
// which a search's criteria never read) may call GenericRV::BoundsStale
// from Init and override FindStaleBounds: both bounds are then found when either
// is next read, for the parameters that the object holds at that time.
class RVBound {
 public:
  explicit RVBound(GenericRV* owner) : Owner(owner) {}
  RVBound(const RVBound&) = delete;
  RVBound& operator=(const RVBound& Other) { return *this = static_cast<Real>(Other); }
  RVBound& operator=(Real V) {
    Value = V;
    return *this;
  }
  inline operator Real() const;
  RVBound& operator+=(Real V) { return *this = static_cast<Real>(*this) + V; }
  RVBound& operator-=(Real V) { return *this = static_cast<Real>(*this) - V; }
  RVBound& operator*=(Real V) { return *this = static_cast<Real>(*this) * V; }
  RVBound& operator/=(Real V) { return *this = static_cast<Real>(*this) / V; }

 private:
  GenericRV* Owner;
  Real Value = 0;
};

// The rates of the psychometric function P(x) = Gamma + (1 - Gamma -
// Lambda) F(x), where F is the distribution itself: the guess rate Gamma
// and the lapse rate Lambda, each held at its value or searched within
// [0, its Max] together with the distribution's free parameters. The
// caller keeps Gamma + Max of Lambda (and Max of Gamma + Lambda) below 1.
struct PsychRates {
  Real Gamma = 0;
  Real Lambda = 0;
  bool FitGamma = false;
  bool FitLambda = false;
  Real GammaMax = 0;
  Real LambdaMax = 0;
  // The rates that the search moves.
  std::int16_t NFree() const {
    return static_cast<std::int16_t>((FitGamma ? 1 : 0) + (FitLambda ? 1 : 0));
  }
};

class GenericRV {
 public:
  // Construct: the defaults of a new distribution. Distributions are owned
  // through std::unique_ptr and borrowed by pointer; they are never copied.
  GenericRV();
  GenericRV(const GenericRV&) = delete;
  GenericRV& operator=(const GenericRV&) = delete;

  // ---- virtual operations, in slot order ----
  virtual ~GenericRV();                   // 0 Destruct: releases the bins
  virtual bool LegalValue(Real X);        // 1
  virtual Real NearestLegal(Real X);      // 2
  virtual Real IthValue(std::int32_t I);  // 3
  virtual Real Random();                  // 4
  virtual Real PDF(Real X);               // 5
  virtual Real CDF(Real X);               // 6
  virtual Real MGF(Real Theta);           // 7
  virtual Real InverseCDF(Real P);        // 8
  virtual Real IntegralXtoNxPDF(Real FromX, Real ToX, std::int16_t N);                 // 9
  virtual Real IntegralX_MutoNxPDF(Real FromX, Real ToX, Real Mu, std::int16_t N);     // 10
  virtual Real CDFIntegral(Real FromX, Real ToX, std::int16_t N);                      // 11
  virtual Real RawMoment(std::int16_t I);                                              // 12
  virtual Real CenMoment(std::int16_t I);                                              // 13
  virtual Real ConditionalRawMoment(Real FromX, Real ToX, std::int16_t I);             // 14
  virtual Real ConditionalCenMoment(Real FromX, Real ToX, std::int16_t I);             // 15
  virtual Real Median();                                                               // 16
  virtual Real Mean();                                                                 // 17
  virtual Real Variance();                                                             // 18
  virtual Real SD();                                                                   // 19
  virtual Real CV();                                                                   // 20
  virtual Real RawSkewness();                                                          // 21
  virtual Real RelSkewness();                                                          // 22
  virtual Real Kurtosis();                                                             // 23
  virtual Real Hazard(Real X);                                                         // 24
  virtual Real LnLikelihood(std::int16_t NObservations, const RealAr1& Observations);  // 25
  virtual Real RandomLnLikelihood(std::int16_t NObservations);                         // 26
  virtual Real YNProbitLnLikelihood(std::int16_t NObservations, const RealAr1& Constants,
                                    const IntAr1& NTrials, const IntAr1& NGreater);  // 27
  virtual Real YNProbitChiSq(std::int16_t NObservations, const RealAr1& Constants,
                             const IntAr1& NTrials, const IntAr1& NGreater);  // 28
  virtual Real MAFCProbitLnLikelihood(std::int16_t M, std::int16_t NObservations,
                                      const RealAr1& Constants, const IntAr1& NTrials,
                                      const IntAr1& NGreater);  // 29
  virtual Real MAFCProbitChiSq(std::int16_t M, std::int16_t NObservations, const RealAr1& Constants,
                               const IntAr1& NTrials,
                               const IntAr1& NGreater);  // 30
  virtual Real GofFChiSq(std::int16_t NBins, const RealAr1& BinBounds,
                         const RealAr1& BinProbs);                                   // 31
  virtual Real Minimum();                                                            // 32
  virtual Real Maximum();                                                            // 33
  virtual Real SIQR();                                                               // 34
  virtual Real MMMSD();                                                              // 35
  virtual Real PctileSkew(Real P);                                                   // 36
  virtual Real PDFBin(Real X, Real BinWidth);                                        // 37
  virtual void PlotFunction(FunctionType FuncToPlot, Real UseLower, Real UseUpper);  // 38
  virtual void SetBounds(Real& BotVal, Real& TopVal);                                // 39
  virtual void SetMGFBounds(Real& BotVal, Real& TopVal);                             // 40
  virtual Real IthParm(std::int16_t IParm);                                          // 41
  virtual Real ResultFromFuncType(FunctionType FuncWanted, ParmArray& Parm);         // 42
  virtual void ParmsToList(ParameterSet& PList);                                     // 43
  virtual void ListToParms(ParameterSet& PList);                                     // 44
  virtual void ResetParm(std::int16_t IParm, Real NewVal);                           // 45
  virtual Real MomentError(std::int16_t NToFit, const RealAr1& ToFit);               // 46
  virtual Real PercentileError(std::int16_t NToFit, const RealAr1& XValues,
                               const RealAr1& TargetCDFs);  // 47
  // An interval that holds the values whatever the parameters that
  // ParmCodes frees (a parameter beyond the end of the codes is held):
  // the whole line unless the family knows of a narrower one.
  virtual ValueRange HeldRange(const std::string& ParmCodes);
  // False when no parameters that ParmCodes frees give this mean and
  // variance: values held in [Lo, Hi] have their mean strictly inside and
  // a variance of at most (Hi - Mean)(Mean - Lo) (Bhatia and Davis 2000),
  // reached only by the two-point distribution on the ends. A moment match
  // then has nothing to search for.
  bool MomentsReachable(Real Mean, Real Variance, const std::string& ParmCodes);
  // The distributions this one is built on whose parameters ParmCodes
  // frees, each with its own part of the codes: none for a distribution
  // built on no other. A start for a search may place them on their own
  // when the whole cannot be placed.
  virtual std::vector<FreeBasis> FreeBases(const std::string& /*ParmCodes*/) { return {}; }
  // Whether the distribution function has corners inside its range that
  // move with the parameters (a bound that reaches 1 at a point of its
  // own): a fit's criterion then has creases along which only a
  // combination of two parameters improves it, which searches along the
  // parameters' own axes cannot follow.
  virtual bool CDFHasMovingKinks() const { return false; }
  virtual void EstimatesFromMoments(std::int16_t NMoments, const RealAr1& Moments,
                                    const std::string& ParmCodes);                       // 48
  virtual void EstimatesFromMuSigma(Real Mu, Real Sigma, const std::string& ParmCodes);  // 49
  virtual void EstimatesFromPercentiles(std::int16_t NPercentiles, const RealAr1& XValues,
                                        const RealAr1& TargetCDFs,
                                        const std::string& ParmCodes);  // 50
  virtual void EstimatesFromChiSquare(std::int16_t NBins, const RealAr1& BinBounds,
                                      const RealAr1& BinProbs,
                                      const std::string& ParmCodes);  // 51
  virtual void EstimatesFromObservations(std::int16_t NObservations, const RealAr1& Observations,
                                         const std::string& ParmCodes);  // 52
  virtual void EstimatesFromYNProbitLnLike(std::int16_t NObservations, const RealAr1& Constants,
                                           const IntAr1& NTrials, const IntAr1& NGreater,
                                           const std::string& ParmCodes);  // 53
  virtual void EstimatesFromYNProbitChiSq(std::int16_t NObservations, const RealAr1& Constants,
                                          const IntAr1& NTrials, const IntAr1& NGreater,
                                          const std::string& ParmCodes);  // 54
  virtual void EstimatesFromAFCProbitLnLike(std::int16_t M, std::int16_t NObservations,
                                            const RealAr1& Constants, const IntAr1& NTrials,
                                            const IntAr1& NGreater,
                                            const std::string& ParmCodes);  // 55
  virtual void EstimatesFromAFCProbitChiSq(std::int16_t M, std::int16_t NObservations,
                                           const RealAr1& Constants, const IntAr1& NTrials,
                                           const IntAr1& NGreater,
                                           const std::string& ParmCodes);  // 56
  virtual void BinsWrite(const std::string& FName);                        // 57

  // The probit criteria and estimations of the psychometric function with
  // the rates of Rates (the m-AFC guessing rate is Rates.Gamma). After an
  // estimation, Rates holds the rates of the best point, the distribution
  // its parameters.
  Real PsychProbitLnLikelihood(const PsychRates& Rates, std::int16_t NObservations,
                               const RealAr1& Constants, const IntAr1& NTrials,
                               const IntAr1& NGreater);
  Real PsychProbitChiSq(const PsychRates& Rates, std::int16_t NObservations,
                        const RealAr1& Constants, const IntAr1& NTrials, const IntAr1& NGreater);
  void EstimatesFromPsychProbitLnLike(PsychRates& Rates, std::int16_t NObservations,
                                      const RealAr1& Constants, const IntAr1& NTrials,
                                      const IntAr1& NGreater, const std::string& ParmCodes);
  void EstimatesFromPsychProbitChiSq(PsychRates& Rates, std::int16_t NObservations,
                                     const RealAr1& Constants, const IntAr1& NTrials,
                                     const IntAr1& NGreater, const std::string& ParmCodes);

  // Builds the text form from the current parameters; called when a name
  // marked by NameStale is read. The base version keeps the current text.
  virtual std::string BuildStringName() const;

  // ---- non-virtual operations ----
  void PushParms();  // saves the current parameters in MyParmStore (one level)
  void PopParms();   // restores them
  void AsciiPlotFunction(FunctionType FuncToPlot, Real UseLower, Real UseUpper);
  void KivGraphPlotFunction(FunctionType FuncToPlot, Real UseLower, Real UseUpper);
  void MakeBinSet(std::int16_t TargetNBins, std::int16_t BinTypeCode);
  void DeallocateBins();
  void RNGBinsCheck(std::int32_t NSamples, Real& ObsMn, Real& ObsSD, Real& ObsChiSq,
                    std::int32_t& NTooLow, std::int32_t& NTooHi, bool Display);
  void RNGBoundsCheck(std::int32_t NSamples, Real& ObsMn, Real& ObsSD, Real& ObsMin, Real& ObsMax,
                      std::int32_t& NTooLow, std::int32_t& NTooHi);
  // Empties the three integral caches (first step of every Init).
  void KnownNew();
  void KnownStore(KnownIntArray& Cache, Real FromX, Real ToX, std::int16_t N, Real Result);
  std::int16_t KnownFind(const KnownIntArray& Cache, Real FromX, Real ToX, std::int16_t N) const;
  // Marks the text form for rebuilding by BuildStringName when NameBuilding
  // is on (does nothing otherwise): the step "rebuild StringName" of an Init.
  void NameStale();
  // Marks the bounds for finding by FindStaleBounds when next read: a step of an
  // Init instead of setting them.
  void BoundsStale() { BoundsPending = true; }
  // Finds pending bounds now (reading either bound does this).
  void SettleBounds() {
    if (BoundsPending) FindPendingBounds();
  }

  // ---- fields, in the documented order ----
  bool DepthDestruct = true;
  bool DepthNew = true;
  bool Initialized = false;
  Real XTolerance = 0;
  RVBound LowerBound{this};
  RVBound UpperBound{this};
  std::int16_t NDistParms = 0;
  std::int32_t NValues = 0;
  DistributionType DistType = Discrete;
  std::string DefaultParmCodes;
  RVName StringName{this};
  bool BinsAllocated = false;
  std::int16_t DefaultBinType = 3;
  std::int16_t DefaultTargetNBins = 6;
  std::int16_t NStoredBins = 0;
  RealAr1 BinMax;  // bin edges 0..NStoredBins
  std::int16_t IntMinSteps = 5;
  Real InversePrecisP;
  Real InversePrecisX;
  Real PDFDx = 1e-8L;
  Real MyNearlyZero = 0;
  Real MyNearlyOne = 0;
  Real MinCDF = 0;
  Real MaxCDF = 0;
  Real MyStartStepSize;
  Real MyMinStepSize;
  Real IntegralPrecisAbs;
  Real IntegralPrecisRel;
  std::int32_t MyMaxSearches;
  std::array<bool, LastFunction + 1> KnownFn{};
  KnownIntArray KnownXtoN;
  KnownIntArray KnownX_MutoN;
  KnownIntArray KnownCDFIntegral;
  ParameterSet MyParmStore;

  // The panel ends of a numerical integral over [FromX, ToX]: the
  // distribution's quantiles inside it, with tails in panels of doubling
  // width (or equal panels where the quantiles are not at hand).
  std::vector<Real> IntegralPoints(Real FromX, Real ToX);

  // The cumulative hazard W = -ln(1 - F(X)) and its inverse in closed form,
  // without the clamps at the bounds, for integrals taken over W instead
  // of X: the density of W is e^-W whatever the family's, so a density
  // that is unbounded at the lower bound (a Weibull's below power 1) or a
  // tail that spans many orders of magnitude is no obstacle. False where
  // the family has no such pair.
  virtual bool CumulativeHazard(Real /*X*/, Real& /*W*/) const { return false; }
  virtual bool InverseCumulativeHazard(Real /*W*/, Real& /*X*/) const { return false; }

  // How the probability thins out at the ends of the support, from the
  // family's formulas (tail_shape.h): which moments of a transform of it
  // exist. Not Known where the family does not say.
  virtual TailShape Tails() const { return {}; }

 protected:
  // Sets LowerBound and UpperBound for the present parameters, for a family
  // that marks them with BoundsStale. Called with the mark already cleared,
  // so that it may read the bounds it sets.
  virtual void FindStaleBounds() {}

 private:
  // Reports a programming error with the message printed at once, then stops.
  [[noreturn]] void FatalProblem(const std::string& Message) const;
  Real ContinuousInverseCDF(Real P);
  // Also the discrete route of Random, which must not go through an
  // overridden InverseCDF.
  Real DiscreteInverseCDF(Real P);
  Real DiscreteIntegral(Real FromX, Real ToX, Real Mu, std::int16_t N, bool Central);
  // The integral over [FromX, ToX] (already within the bounds) of X^N PDF(X),
  // or of (X - Mu)^N PDF(X) when Central, kept in and taken from Cache. Name
  // is the operation named when the integration fails to converge. Not for a
  // Mixed distribution.
  Real PowerPDFIntegral(KnownIntArray& Cache, Real FromX, Real ToX, Real Mu, std::int16_t N,
                        bool Central, const char* Name);
  std::int32_t FirstIndexAtOrAbove(Real X);
  // The quantiles of IntegralPoints, found once per set of parameters.
  std::vector<Real> SplitQuantiles;
  bool QuantilesKnown = false;
  bool BoundsPending = false;
  void FindPendingBounds();
};

RVBound::operator Real() const {
  Owner->SettleBounds();
  return Value;
}

}  // namespace VGenRV
