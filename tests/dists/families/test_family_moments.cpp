// The moments of every family against an independent integration of x^k
// times its density over the whole (uncut) support: mean, variance, third
// and fourth central moments, and the relative skewness and kurtosis built
// from them, over a few parameter sets per family (closed forms where the
// family has them, the piecewise numerical integrals for JohnsonSB and
// VonMises). A moment whose integral diverges must be the marker Unknown,
// never a number.
//
// Reference values: mpmath 1.3 (tanh-sinh quadrature at 24 digits, split at
// the quartiles), by tests/dists/families/moments_reference.py; NoMoment where the
// script finds the integral divergent. Tolerance 1e-6, relative for the
// variance and the fourth moment, in standard deviations for the mean and
// in SD^3 for the third moment (which is 0 for symmetric families).

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "families_test_support.h"

namespace {

using familytest::FamilyTest;
using VFloats::Real;

constexpr Real NoMoment = VFloats::Unknown;
constexpr double Tol = 1e-6;

struct MomentRow {
  const char* Text;
  Real Mean;
  Real Variance;
  Real C3;
  Real C4;
};

const MomentRow MomentRows[] = {
    {"Weibull(2,1.5,0.5)", 2.3054905859018672L, 1.502761139255728L, 1.9748052788744258L,
     9.9148090324115175L},
    {"Weibull(1.715,0.4944,0)", 3.5028110444267027L, 63.321882739725241L, 3417.8419232168247L,
     3.709695270099762e+5L},
    {"Weibull(3,8,-1)", 1.8252280995491044L, 0.17570847901744917L, -0.03931042638259544L,
     0.10273688879692513L},
    {"Weibull(1,300,0)", 0.99808690380518285L, 1.8119107825345362e-5L, -8.6366070069269515e-8L,
     1.7417341039766918e-9L},
    {"Rosin(2,1.7)", 1.7844890049986484L, 1.1674193089834134L, 1.0911091189110245L,
     5.1412540027793913L},
    {"Rosin(0.5,0.8)", 0.56650154815967315L, 0.50991373854465403L, 1.0248711053172115L,
     4.0927821600920608L},
    {"Quick(2,3)", 2.0180395338455321L, 0.5379480399646817L, 0.066326266355447791L,
     0.7898742776101924L},
    {"Quick(1,0.7)", 2.1368072801707347L, 9.7651217214032436L, 106.75353466756515L,
     2244.9101495079469L},
    {"ExtremeVal(1,2)", 2.1544313298030657L, 6.5797362673929057L, 19.232910450553509L,
     233.78181848160585L},
    {"ExtremeVal(-3,0.5)", -2.7113921675492336L, 0.41123351671205661L, 0.30051422578989857L,
     0.91321022844377285L},
    {"ExtrVal2(0.5,2,3)", 3.2082358788528008L, 3.381212563325388L, NoMoment, NoMoment},
    {"ExtrVal2(0,1,6)", 1.128787029908126L, 0.079957780537591964L, 0.063432472692929498L,
     0.15777330428002535L},
    {"ExtrVal2(1,2,4.5)", 3.3803023738257454L, 0.73702508281545442L, 2.6820696633447458L,
     53.669532601488835L},
    {"GenExtrVal(1,2,0.3)", 2.9870355509837185L, 23.698306539685613L, 1555.5368219445266L,
     NoMoment},
    {"GenExtrVal(1,2,-0.2)", 1.8183125760023939L, 4.422997798311733L, 2.3637207281749634L,
     56.346853920274227L},
    {"GenExtrVal(0,1,0.417)", 1.2698474770556628L, 18.69272289778103L, NoMoment, NoMoment},
    {"GenExtrVal(2,1.5,0.004)", 2.8717797074466071L, 3.7402550597018545L, 8.4170548768927051L,
     77.196287186647696L},
    {"GenExtrVal(2,1.5,-0.03)", 2.822502472308796L, 3.4328606930214314L, 6.1740467006590993L,
     54.84402273987835L},
    {"GenExtrVal(0,1,1.2)", NoMoment, NoMoment, NoMoment, NoMoment},
    {"JohnsonSU(1,2,-0.5,1.5)", 1.848069681819088L, 3.2673445434240322L, 5.9002879774891282L,
     89.45509529827528L},
    {"JohnsonSU(0,1,1,3)", -0.35893774354682794L, 0.13956515693680221L, -0.018661673989851318L,
     0.072132047127512534L},
    // Near the normal limit (a fit of the yes/no set ends there), where the
    // central moments from raw moments cancelled to garbage; mpmath, 60
    // digits, quad of sinh((z - Alpha1)/Alpha2)^k phi(z).
    {"JohnsonSU(3,3231028,0.00000114,3361958)", 2.9999989043968068607L, 0.92362754448830142493L,
     -2.6858815306814250942e-19L, 2.559263522812769588L},
    {"JohnsonSB(0,10,0.5,1.2)", 4.1047064340833807L, 3.1303835321102111L, 1.6193767584640662L,
     23.654417365412423L},
    {"JohnsonSB(-1,4,-0.3,0.6)", 1.3328384867395819L, 1.2677646347113375L, -0.46152824487547782L,
     3.0203175546638843L},
    {"VonMises(3.14159265358979,1.5)", 3.14159265358979L, 1.090733583332011L,
     4.3308816188396173e-15L, 4.09905547216914L},
    {"VonMises(2,40)", 2.0L, 0.02532132473407146L, 1.5004971210753321e-24L, 0.0019403967915514382L},
    {"DblMon(2,1.5,4.5)", 1.9999999999999999L, 1.1851851851851851L, 10.3434343434341L, NoMoment},
    {"DblMon(1,2,6.5)", 0.91666666666666666L, 0.10257936507936508L, 0.047652116402116404L,
     0.17346643518518519L},
    {"DblMon(1,2,2.5)", 2.249999999999973L, NoMoment, NoMoment, NoMoment},
    {"TriangularG(0,1,4)", 1.6666666666666667L, 0.72222222222222222L, 0.25925925925925926L,
     1.2518518518518519L},
    {"TriangularG(-2,1.5,2)", 0.5L, 0.79166666666666667L, -0.375L, 1.5041666666666667L},
    {"SkewNor(1,2,3)", 2.513879513212096L, 1.7081688194767072L, 1.4891462963062662L,
     10.240950186920019L},
    {"SkewNor(0,1,1)", 0.56418958354775629L, 0.68169011381620933L, 0.07707945247645498L,
     1.422796904337824L},
    {"SkewNor(-1,0.5,-6)", -1.3935142413477125L, 0.095146541856534268L, -0.026154401874969381L,
     0.033949261832824807L},
    {"Rayleigh(2)", 2.5066282746310005L, 1.7168146928204135L, 1.4196805958728335L,
     9.5647471869276966L},
    {"Rayleigh(0.3)", 0.37599424119465007L, 0.038628330588459303L, 0.0047914220110708127L,
     0.004842153263382146L},
    {"Pareto1(1.5,6.5)", 1.7727272727272727L, 0.10743801652892562L, 0.12557690243640657L,
     0.37056602300779611L},
    {"Pareto1(1,3.5)", 1.4L, 0.37333333333333333L, 2.6879999999999484L, NoMoment},
    {"Pareto1(2,1.5)", 5.9999999999999374L, NoMoment, NoMoment, NoMoment},
    {"Logistic(1,0.5)", 1.0L, 0.82246703342411322L, -9.8607613152626476e-32L, 2.8410984884917378L},
    {"LaPlace(-1,1.5)", -1.0L, 4.5L, 4.1876018510497026e-23L, 121.5L},
    {"HyperTan(0.8)", 0.86643397569993159L, 0.53439690547798712L, 0.6017406329455534L,
     1.8801835772576589L},
    {"Quantal(3)", 3.0L, 3.0L, 6.0L, 45.0L},
    {"Quantal(12)", 12.0L, 12.0L, 24.0L, 504.0L},
    {"Cosine", 0.57079632679489662L, 0.14159265358979324L, 0.022574659952360751L,
     0.0447692153430748L},
    {"Triangular(1,4)", 2.5L, 0.375L, 0.0L, 0.3375L},
    {"Exponential(2)", 0.5L, 0.25L, 0.25L, 0.5625L},
    {"ChiSquare(4)", 4.0L, 8.0L, 32.0L, 384.0L},
    {"NakaRushton(0.5)", 3.1415926535897932L, NoMoment, NoMoment, NoMoment},
    {"Normal(1,2)", 1.0L, 4.0L, 0.0L, 48.0L},
    {"Uniform(2,5)", 3.5L, 0.75L, -4.4951441989980769e-36L, 1.0125L},
    {"UniGap(1.5)", 0.75L, 2.4375L, 0.0L, 7.65703125L},
    {"Cauchy(1,2)", NoMoment, NoMoment, NoMoment, NoMoment},
    // Waiting-time, sampling and transformed families (moments_reference.py
    // with the argument "more").
    {"ExGaussian(0.5,0.2,4)", 0.75L, 0.1025L, 0.03125L, 0.054956250000000003L},
    {"ExGaussian(1,0.5,0.7)", 2.4285714285714287L, 2.2908163265306125L, 5.8309037900874647L,
     40.733105997501051L},
    {"ExGaussMn(0.5,0.2,0.25)", 0.75L, 0.1025L, 0.03125L, 0.054956250000000003L},
    {"ExGaussRat(0.5,0.2,1.25)", 0.75L, 0.1025L, 0.03125L, 0.054956250000000003L},
    {"ExponenMn(2.5)", 2.5L, 6.25L, 31.25L, 351.5625L},
    {"ExpSum(1,3)", 1.3333333333333333L, 1.1111111111111111L, 2.0740740740740741L,
     9.7777777777777778L},
    {"ExpSumT(1,3,2)", 1.020298047834002L, 0.38704945014480064L, 0.17263705462203509L,
     0.48165752749325584L},
    {"Wald(1,1,2)", 2.0L, 2.0L, 6.0L, 42.0L},
    {"Wald2(0.5,1)", 2.0L, 8.0L, 96.0L, 2112.0L},
    {"ExWald(1,1,2,1.5)", 2.6666666666666667L, 2.4444444444444444L, 6.5925925925925926L,
     49.111111111111111L},
    {"ExWaldMn(2,1,3,0.25)", 1.75L, 0.4375L, 0.3125L, 0.94921875L},
    {"Gamma(3,2)", 1.5L, 0.75L, 0.75L, 2.8125L},
    {"RNGamma(2.5,1.5)", 1.6666666666666667L, 1.1111111111111111L, 1.4814814814814815L,
     6.6666666666666667L},
    {"RNGammaMS(2,0.5)", 2.0L, 0.25L, 0.0625L, 0.2109375L},
    {"GenErr(1,0.5,1.5)", 1.0L, 0.73848811162164831L, 0.0L, 2.0516370100040786L},
    {"GenErr(0,2,4)", 0.0L, 0.67597824006728473L, 0.0L, 1.0L},
    {"LogNormal(0.2,0.5)", 1.3840306459807514L, 0.54406228214305361L, 0.70235720328591314L,
     2.633973438556678L},
    {"LogNormalMS(2,1)", 2.0L, 1.0L, 1.625L, 8.03515625L},
    {"Beta(2,3)", 0.4L, 0.04L, 0.0022857142857142857L, 0.0037714285714285714L},
    {"Beta(0.5,0.7)", 0.41666666666666668L, 0.11047979797979732L, 0.011508312289562563L,
     0.020550557659932546L},
    {"Chi(3)", 1.5957691216057307L, 0.45352091052967463L, 0.14833979155419057L,
     0.63929091961179863L},
    {"Chi(0.7)", 0.61790996466141839L, 0.31818727557212463L, 0.22468778825244933L,
     0.459944046882414L},
    {"F(5,12)", 1.2L, 1.08L, 3.456L, 31.8816L},
    {"F(4,7)", 1.4L, 2.94L, 53.507999999998353L, NoMoment},
    {"F(3,3.5)", 2.3333333333333333L, NoMoment, NoMoment, NoMoment},
    {"t(7)", 0.0L, 1.4L, 0.0L, 9.8L},
    {"t(3)", 0.0L, 3.0L, NoMoment, NoMoment},
    {"ExpTrans(Normal(0.2,0.5))", 1.3840306459807514L, 0.54406228214305361L, 0.70235720328591314L,
     2.633973438556678L},
    {"PowerTrans(Uniform(0,1),2)", 0.33333333333333333L, 0.088888888888888138L,
     0.016931216931217068L, 0.016931216931216886L},
    {"PowerTrans(Uniform(1,3),0.5)", 1.398717474235544L, 0.043589427268140418L,
     -0.0016820820708434167L, 0.0035291363783804957L},
    {"InverseTrans(RNGamma(5,2))", 0.5L, 0.083333333333333333L, 0.083333333333333333L, 0.3125L},
    {"LnTrans(Uniform(1,2))", 0.38629436111989062L, 0.039093972163597151L, -0.0018520880664231217L,
     0.0028724528184145776L},
    {"ArcsinTrans(Normal(0,2))", 0.78539816339744831L, 0.11685027506808491L,
     2.8826210071940179e-27L, 0.029953436647317279L},
    {"Truncated(Normal(0,1),-1,2)", 0.22963717909132897L, 0.51976253921153394L,
     0.12086456858727352L, 0.61599565158417829L},
    // Moments of derived distributions over the whole support, not between
    // the basis's cut bounds (OrdExp(1,1,1) is Exponential(1): kurtosis 9;
    // LnTrans of a Weibull is a Gumbel for the minimum: kurtosis 5.4), and
    // moments the transform takes away: 1/X of a gamma of shape a has
    // moments below order a, e^X of an exponential of rate r (a Pareto)
    // below order r, e^X of a logistic of scale 1 none.
    {"OrdExp(1,1,1)", 1.0L, 1.0L, 2.0L, 9.0L},
    {"OrdExp(2,5,1.5)", 0.3L, 0.045555555555555556L, 0.014L, 0.012751851851851852L},
    {"LnTrans(Weibull(1,1,0))", -0.57721566490153286L, 1.6449340668482264L, -2.4041138063191886L,
     14.611363655100366L},
    {"LnTrans(Weibull(2,3,0))", 0.50074195892610102L, 0.18277045187202516L, -0.089041252085895873L,
     0.18038720561852303L},
    {"PowerTrans(Exponential(1),0.5)", 0.88622692545275801L, 0.21460183660255169L,
     0.062741611028789941L, 0.14944917479574526L},
    {"InverseTrans(Gamma(4,1))", 0.33333333333333333L, 0.055555555555555556L, 0.074074074074074074L,
     NoMoment},
    {"InverseTrans(RNGamma(3.5,2))", 0.8L, 0.42666666666666667L, 2.7306666666666164L, NoMoment},
    {"InverseTrans(Weibull(1,2.5,0))", 1.4891922488128171L, 2.3731501580745908L, NoMoment,
     NoMoment},
    {"ExpTrans(Exponential(5))", 1.25L, 0.10416666666666667L, 0.15625L, 0.80078125L},
    {"ExpTrans(Exponential(3.5))", 1.4L, 0.37333333333333333L, 2.6879999999999484L, NoMoment},
    {"ExpTrans(Logistic(0,1))", NoMoment, NoMoment, NoMoment, NoMoment},
    // By hand: P(e^X > y) = P(X > ln y) falls like (ln y)^-df, slower than
    // every power of y, so e^X of a t or a Cauchy has no moment at all.
    {"ExpTrans(t(5))", NoMoment, NoMoment, NoMoment, NoMoment},
    {"ExpTrans(Cauchy(0,1))", NoMoment, NoMoment, NoMoment, NoMoment},
    // Nested: e^-X for X exponential of rate 2 is a Beta(2,1) (mean 2/3,
    // variance 1/18, third and fourth central moments -1/135 and 1/135, by
    // hand), and a linear map keeps the missing moments of e^X.
    {"InverseTrans(ExpTrans(Exponential(2)))", 0.66666666666666667L, 0.055555555555555556L,
     -0.0074074074074074074L, 0.0074074074074074074L},
    {"LinearTrans(ExpTrans(Logistic(0,1)),-2,1)", NoMoment, NoMoment, NoMoment, NoMoment},
    // SciPy: scipy.integrate.quad of (x - mean)^k times scipy.stats.ncf's
    // density (relative 1e-13; the fourth moment needs dfdenom > 8).
    // (SciPy's ncf.stats gives the kurtosis itself where it means the excess.)
    {"NoncentralF(5,10,2)", 1.75L, 2.5208333333333344L, 15.114583333333327L, 328.2070312499986L},
    {"NoncentralF(3,12,40)", 17.2L, 107.16L, 2969.429333333328L, 253988.00320000033L},
    {"NoncentralF(4,7,1.5)", 1.925L, 5.32875L, 128.3677499999089L, NoMoment},
    // Cut-offs that hold all of a steep basis: -nan before.
    {"Truncated(Quick(0.00603151,3494.16),-6,6)", 0.0060311467086912194L, 4.8987031514966319e-12L,
     -1.2336815673478323e-17L, 1.2938707778275407e-22L},
    {"Shifted(Logistic(0,1),1.5)", 1.5L, 3.2898681336964529L, 0.0L, 45.457575815867804L},
    {"LinearTrans(Normal(0,1),2,1)", 1.0L, 4.0L, 0.0L, 48.0L},
};

// Rows whose described numerics cannot meet 1e-6, with the reason.
struct Wider {
  const char* Text;
  double Tol;
  const char* Reason;
};
const Wider WiderTolerances[] = {
    {"VonMises(2,40)", 1e-4,
     "ModBessI0 normalises the density to about 2e-7 (Abramowitz and Stegun 9.8.2), and the "
     "variance, E x^2 - Loc^2, magnifies that by E x^2/Var = 160"},
};

double RowTolerance(const char* Text) {
  for (const Wider& W : WiderTolerances) {
    if (std::string(W.Text) == Text) return W.Tol;
  }
  return Tol;
}

class FamilyMoments : public FamilyTest {};

// A measure that must be missing is exactly Unknown.
void ExpectMissing(Real Value, const char* What) {
  EXPECT_EQ(Value, NoMoment) << What << " should not exist";
}

TEST_F(FamilyMoments, AgreeWithIndependentIntegration) {
  for (const MomentRow& Row : MomentRows) {
    SCOPED_TRACE(Row.Text);
    const double RowTol = RowTolerance(Row.Text);
    auto D = Make(Row.Text);
    if (!D) continue;
    const Real Mean = D->Mean();
    const Real Var = D->Variance();
    const Real C3 = D->CenMoment(3);
    const Real C4 = D->CenMoment(4);
    if (Row.Mean == NoMoment) {
      ExpectMissing(Mean, "mean");
      ExpectMissing(Var, "variance");
      continue;
    }
    if (Row.Variance == NoMoment) {
      EXPECT_NEAR(static_cast<double>(Mean / Row.Mean), 1, RowTol) << "mean";
      ExpectMissing(Var, "variance");
      ExpectMissing(D->SD(), "SD");
      ExpectMissing(C3, "third moment");
      ExpectMissing(C4, "fourth moment");
      continue;
    }
    const Real SD = std::sqrt(Row.Variance);
    EXPECT_NEAR(static_cast<double>((Mean - Row.Mean) / SD), 0, RowTol) << "mean";
    EXPECT_NEAR(static_cast<double>(Var / Row.Variance), 1, RowTol) << "variance";
    if (Row.C3 == NoMoment) {
      ExpectMissing(C3, "third moment");
      ExpectMissing(D->RawSkewness(), "raw skewness");
      ExpectMissing(D->RelSkewness(), "relative skewness");
    } else {
      EXPECT_NEAR(static_cast<double>((C3 - Row.C3) / (SD * SD * SD)), 0, RowTol) << "third";
      EXPECT_NEAR(static_cast<double>(D->RelSkewness() - Row.C3 / (SD * SD * SD)), 0, RowTol)
          << "relative skewness";
    }
    if (Row.C4 == NoMoment) {
      ExpectMissing(C4, "fourth moment");
      ExpectMissing(D->Kurtosis(), "kurtosis");
    } else {
      EXPECT_NEAR(static_cast<double>(C4 / Row.C4), 1, RowTol) << "fourth";
      EXPECT_NEAR(static_cast<double>(D->Kurtosis() * Row.Variance * Row.Variance / Row.C4), 1,
                  RowTol)
          << "kurtosis";
    }
  }
}

}  // namespace
