#include "dists/register_all.h"

#include "dists/arcsin_trans.h"
#include "dists/beta.h"
#include "dists/bounded.h"
#include "dists/cauchy.h"
#include "dists/chi.h"
#include "dists/chi_square.h"
#include "dists/convolution.h"
#include "dists/cosine.h"
#include "dists/dbl_mon.h"
#include "dists/dist_base.h"
#include "dists/ex_gaussian.h"
#include "dists/ex_wald.h"
#include "dists/exp_sum.h"
#include "dists/exp_trans.h"
#include "dists/expo_no.h"
#include "dists/exponential.h"
#include "dists/extr_val2.h"
#include "dists/extreme_val.h"
#include "dists/f_dist.h"
#include "dists/fn_fstr.h"
#include "dists/gamma.h"
#include "dists/geary.h"
#include "dists/gen_err.h"
#include "dists/gen_extr_val.h"
#include "dists/generic_rv.h"
#include "dists/hyper_tan.h"
#include "dists/inf_mix.h"
#include "dists/inverse_trans.h"
#include "dists/johnson_sb.h"
#include "dists/johnson_su.h"
#include "dists/kolmog.h"
#include "dists/laplace.h"
#include "dists/lilliefors.h"
#include "dists/linear_trans.h"
#include "dists/list.h"
#include "dists/ln_trans.h"
#include "dists/log_normal.h"
#include "dists/logistic.h"
#include "dists/min_bound.h"
#include "dists/mixture.h"
#include "dists/naka_rushton.h"
#include "dists/noncentral_f.h"
#include "dists/normal.h"
#include "dists/ord_binary.h"
#include "dists/order.h"
#include "dists/order_iid.h"
#include "dists/pareto1.h"
#include "dists/power_trans.h"
#include "dists/quantal.h"
#include "dists/quick.h"
#include "dists/r_pearson.h"
#include "dists/rayleigh.h"
#include "dists/recinormal.h"
#include "dists/rosin.h"
#include "dists/shifted.h"
#include "dists/skew_nor.h"
#include "dists/stud_rng.h"
#include "dists/t_dist.h"
#include "dists/triangular.h"
#include "dists/triangular_g.h"
#include "dists/truncated.h"
#include "dists/uni_gap.h"
#include "dists/uniform.h"
#include "dists/von_mises.h"
#include "dists/wald.h"
#include "dists/weibull.h"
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
