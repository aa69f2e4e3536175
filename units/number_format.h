#pragma once
// NumberFormat: the one place where numbers become text.
//
// Fixed-point output rounds the exact binary value half away from zero
// (0.125 with 2 decimals is 0.13, as a reader of a report expects) and never
// shows a negative zero ("-0.00" is written "0.00"). The default scientific
// form has one fixed layout: an optional minus sign, one digit, a point,
// 14 decimals, "E", the exponent's sign and 4 exponent digits, for example
// -1.23450000000000E+0002. Widths only pad on the left; a number wider than
// its field is written in full.
//
// The forms for messages (Scientific, and RealToStr's) write a value that is
// not a finite number as a word that a reader understands: "infinity",
// "-infinity" or "not a number". Fixed writes report fields, where such a
// value never belongs (it is the missing value there).

#include <string>

#include "units/floats.h"

namespace NumberFormat {

using VFloats::Real;

// Decimals of the default scientific form.
inline constexpr int SciDecimals = 14;

// R with exactly DecPlaces decimals (no point when DecPlaces <= 0).
std::string Fixed(Real R, int DecPlaces);

// Fixed(R, DecPlaces), right-aligned in Width columns.
std::string FixedWid(Real R, int Width, int DecPlaces);

// "infinity", "-infinity" or "not a number" for a value that is not a
// finite number; empty for a finite one.
std::string NonFiniteWord(Real R);

// R in the default scientific form.
std::string Scientific(Real R);

// Scientific(R), right-aligned in Width columns.
std::string ScientificWid(Real R, int Width);

// R with Digits significant digits, in plain or exponent form, whichever
// printf's %g chooses ("0.3125", "1.5e-07"); for files that other programs
// read back.
std::string Significant(Real R, int Digits);

// S with blanks in front up to Width characters.
std::string PadLeft(const std::string& S, int Width);

}  // namespace NumberFormat
