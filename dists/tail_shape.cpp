#include "dists/tail_shape.h"

#include <initializer_list>

namespace VGenRV {

TailShape TailShape::Mirrored() const {
  TailShape M = *this;
  M.Lower = Upper;
  M.Upper = Lower;
  M.Lower.End = -Upper.End;
  M.Upper.End = -Lower.End;
  return M;
}

MomentExistence MomentOfOrder(const TailShape& S, int K) {
  if (K <= 0) return MomentExistence::Exists;
  if (!S.Known) return MomentExistence::Undecided;
  bool Decided = true;
  for (const TailEnd& E : {S.Lower, S.Upper}) {
    if (E.Finite()) continue;
    // The tail probability x^-a gives a finite E|X|^K exactly for K < a.
    if (std::isnan(E.PowerIndex)) {
      Decided = false;
    } else if (!(K < E.PowerIndex)) {
      return MomentExistence::Missing;
    }
  }
  return Decided ? MomentExistence::Exists : MomentExistence::Undecided;
}

}  // namespace VGenRV
