#pragma once
// UDat2Str: numbers and booleans to text and back. RealToStr writes every
// parameter value shown in a distribution's name. RealToStr and the Wid
// forms write a value that is not a finite number as a word ("infinity",
// "-infinity", "not a number"), as the messages that show it need.

#include <cstdint>
#include <string>

#include "units/floats.h"

namespace UDat2Str {

using VFloats::Real;

// Decimals of RealToStr; negative: chosen from the magnitude, trailing
// zeros dropped.
extern int16_t RealDecPlaces;

// Sets the module's state to its start-up values.
void InitUDat2Str();

std::string IntToStr(int32_t I);
std::string IntToStrWid(int32_t I, int Wid);
std::string BoolToStr(bool B);
int GetRealDecPlaces(Real R);
std::string RealToStr(Real R);
std::string RealToStrWid(Real R, int Wid);
std::string RealToStrWidDP(Real R, int Wid, int DP);

// Conversions that stop the run (exit 1) on text that is not a number.
int32_t StrToInt(const std::string& S);
double StrToReal(const std::string& S);

// Conversions that report failure instead: optional sign, digits (reals also
// a fraction and an exponent), leading blanks allowed, nothing else.
bool TryStrToInt(const std::string& S, int32_t& I);
bool TryStrToReal(const std::string& S, Real& R);

bool StrToBool(const std::string& S);
bool UCStrToBool(const std::string& S);

}  // namespace UDat2Str
