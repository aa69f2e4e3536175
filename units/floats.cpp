/*
 * Puts the x87 unit into extended precision at start-up where fpu_control.h is available. When the
 * control word does not keep that setting, it warns the user and waits for Enter.
 */
#include "units/floats.h"

#include "units/console.h"

#if defined(__x86_64__) || defined(__i386__)
#if __has_include(<fpu_control.h>)
#include <fpu_control.h>
#define OGIVEX_HAVE_FPU_CONTROL 1
#endif
#endif

namespace VFloats {

namespace {

// Asks the x87 unit for extended precision; true when the request held.
bool RequestExtendedPrecision() {
#ifdef OGIVEX_HAVE_FPU_CONTROL
  fpu_control_t ControlWord;
  _FPU_GETCW(ControlWord);
  // Setting all bits of the precision-control field selects the 64-bit mantissa.
  ControlWord = static_cast<fpu_control_t>((ControlWord & ~_FPU_EXTENDED) | _FPU_EXTENDED);
  _FPU_SETCW(ControlWord);
#endif
  return ExtendedPrecisionInForce();
}

}  // namespace

bool ExtendedPrecisionInForce() {
#ifdef OGIVEX_HAVE_FPU_CONTROL
  fpu_control_t ControlWord;
  _FPU_GETCW(ControlWord);
  return (ControlWord & _FPU_EXTENDED) == _FPU_EXTENDED;
#else
  // Without access to the control word, the precision is taken as in force, so no warning appears.
  return true;
#endif
}

void Initialize() {
  if (!RequestExtendedPrecision()) {
    Console::MessageLn("Warning: Unable to set extended precision mode.");
    Console::Write("Type enter to continue: ");
    Console::WaitForEnter();
  }
}

}  // namespace VFloats
