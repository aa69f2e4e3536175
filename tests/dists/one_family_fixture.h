#pragma once
// A fixture for the tests of one family on its own: it starts only the
// modules a family's code reads (the display, number formatting and the
// generic distribution code), not the registries, and captures the console
// so that a test can read the warnings printed.

#include <gtest/gtest.h>

#include "dists/generic_rv.h"
#include "units/console.h"
#include "units/dat2str.h"
#include "units/display.h"

namespace onefamily {

class OneFamilyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    VDisplay::InitVDisplay();
    UDat2Str::InitUDat2Str();
    VGenRV::Initialize();
    VDisplay::UCDResult = VDisplay::OK;
  }
  Console::Capture Out;
};

}  // namespace onefamily
