#include "dists/register_all.h"

#include "dists/derived/arcsin_trans.h"
#include "dists/families/beta.h"
#include "dists/derived/bounded.h"
#include "dists/families/cauchy.h"
#include "dists/families/chi.h"
#include "dists/families/chi_square.h"
#include "dists/derived/convolution.h"
#include "dists/families/cosine.h"
#include "dists/families/dbl_mon.h"
#include "dists/dist_base.h"
#include "dists/families/ex_gaussian.h"
#include "dists/families/ex_wald.h"
#include "dists/families/exp_sum.h"
#include "dists/derived/exp_trans.h"
#include "dists/families/expo_no.h"
#include "dists/families/exponential.h"
#include "dists/families/extr_val2.h"
#include "dists/families/extreme_val.h"
#include "dists/families/f_dist.h"
#include "dists/fn_fstr.h"
#include "dists/families/gamma.h"
#include "dists/families/geary.h"
#include "dists/families/gen_err.h"
#include "dists/families/gen_extr_val.h"
#include "dists/generic_rv.h"
#include "dists/families/hyper_tan.h"
#include "dists/derived/inf_mix.h"
#include "dists/derived/inverse_trans.h"
#include "dists/families/johnson_sb.h"
#include "dists/families/johnson_su.h"
#include "dists/families/kolmog.h"
#include "dists/families/laplace.h"
#include "dists/families/lilliefors.h"
#include "dists/derived/linear_trans.h"
#include "dists/families/list.h"
#include "dists/derived/ln_trans.h"
#include "dists/families/log_normal.h"
#include "dists/families/logistic.h"
#include "dists/derived/min_bound.h"
#include "dists/derived/mixture.h"
#include "dists/families/naka_rushton.h"
#include "dists/families/noncentral_f.h"
#include "dists/families/normal.h"
#include "dists/derived/ord_binary.h"
#include "dists/derived/order.h"
#include "dists/derived/order_iid.h"
#include "dists/families/pareto1.h"
#include "dists/derived/power_trans.h"
#include "dists/families/quantal.h"
#include "dists/families/quick.h"
#include "dists/families/r_pearson.h"
#include "dists/families/rayleigh.h"
#include "dists/families/recinormal.h"
#include "dists/families/rosin.h"
#include "dists/derived/shifted.h"
#include "dists/families/skew_nor.h"
#include "dists/families/stud_rng.h"
#include "dists/families/t_dist.h"
#include "dists/families/triangular.h"
#include "dists/families/triangular_g.h"
#include "dists/derived/truncated.h"
#include "dists/families/uni_gap.h"
#include "dists/families/uniform.h"
#include "dists/families/von_mises.h"
#include "dists/families/wald.h"
#include "dists/families/weibull.h"
#include "units/aliases.h"
#include "units/cmd_fstr.h"
#include "units/cmd_line.h"
#include "units/dat2str.h"
#include "units/display.h"
#include "units/floats.h"
#include "units/func_obj.h"
#include "units/misc_fns.h"
#include "units/parse.h"
#include "units/random.h"
#include "units/simplex.h"
#include "units/user_io.h"

namespace VCatalogue {

// The one list of registrations. Each distribution module registers its
// families (and creates its shared instances) in this order, the derived
// families last; a module that needs a shared instance of another (such as
// Standard_Normal) comes after it. The full order of the registry is:
// Uniform, ChiSquare, Beta, Cauchy, Chi, Cosine, DblMon, Normal, Exponential,
// ExGaussian, ExGaussMn, ExGaussRat, ExponenMn, ExpoNo, ExpSum, ExpSumT,
// ExtremeVal, ExtrVal2, Wald, ExWald, ExWaldMn, ExWaldMSM, F, Gamma, Geary,
// RNGamma, GenErr, GenExtrVal, HyperTan, JohnsonSB, JohnsonSU, Kolmog,
// LaPlace, Lilliefors, Logistic, LogNormal, LogNormalMS, NakaRushton,
// NoncentralF, Pareto1, Quantal, Quick, t, rPearson, Rayleigh, Recinormal,
// RNGammaMS, Rosin, SkewNor, StudRng, Triangular, TriangularG, UniGap,
// VonMises, Wald2, Weibull, ArcsinTrans, Bounded, BoundedP, List,
// Convolution, ConvolutionIID, Difference, ExpTrans, InfMix, InverseTrans,
// LinearTrans, LnTrans, MinBound, Mixture, OrdBinary, Order, OrderIID,
// OrdExp, PowerTrans, Shifted, Truncated, TruncatedP.
void RegisterAllFamilies() {
  StartUpUniform();
  StartUpChiSquare();
  StartUpBeta();
  StartUpCauchy();
  StartUpChi();
  StartUpCosine();
  StartUpDblMon();
  StartUpNormal();
  StartUpExponential();
  StartUpExGaussian();
  StartUpExponenMn();
  StartUpExpoNo();
  StartUpExpSum();
  StartUpExtremeVal();
  StartUpExtrVal2();
  StartUpWald();
  StartUpExWald();
  StartUpF();
  StartUpGamma();
  StartUpGeary();
  StartUpRNGamma();
  StartUpGenErr();
  StartUpGenExtrVal();
  StartUpHyperTan();
  StartUpJohnsonSB();
  StartUpJohnsonSU();
  StartUpKolmog();
  StartUpLaPlace();
  StartUpLilliefors();
  StartUpLogistic();
  StartUpLogNormal();
  StartUpNakaRushton();
  StartUpNoncentralF();
  StartUpPareto1();
  StartUpQuantal();
  StartUpQuick();
  StartUpT();
  StartUprPearson();
  StartUpRayleigh();
  StartUpRecinormal();
  StartUpRNGammaMS();
  StartUpRosin();
  StartUpSkewNor();
  StartUpStudRng();
  StartUpTriangular();
  StartUpTriangularG();
  StartUpUniGap();
  StartUpVonMises();
  StartUpWald2();
  StartUpWeibull();
  StartUpArcsinTrans();
  StartUpBounded();
  StartUpList();
  StartUpConvolution();
  StartUpDifference();
  StartUpExpTrans();
  StartUpInfMix();
  StartUpInverseTrans();
  StartUpLinearTrans();
  StartUpLnTrans();
  StartUpMinBound();
  StartUpMixture();
  StartUpOrdBinary();
  StartUpOrder();
  StartUpOrderIID();
  StartUpPowerTrans();
  StartUpShifted();
  StartUpTruncated();
}

}  // namespace VCatalogue

namespace ogivex {

void StartUp(int ArgC, char* ArgV[]) {
  UCmdLine::SetProgramArguments(ArgC, ArgV);
  UCmdLine::InitUCmdLine();
  VFloats::Initialize();
  UDat2Str::InitUDat2Str();
  VDisplay::InitVDisplay();
  UserIO::InitUserIO();
  VRandom::Initialize();
  vmiscfns::Initialize();
  VFuncObj::Initialize();
  VParse::Initialize();
  vsimplex::Initialize();
  VGenRV::Initialize();

  VInfStru::DistDB.Construct();
  VFnFStr::Initialize();
  VFnFStr::FnDB.Sort(false);
  VCmdFStr::CmdDB.Initialize();
  VCmdFStr::CmdDB.Sort(false);
  VAliases::Initialize();

  VCatalogue::RegisterAllFamilies();
}

}  // namespace ogivex
