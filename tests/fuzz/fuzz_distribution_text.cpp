// Fuzz target: a distribution built from its text (the parser, the
// registry's lookup, each family's checks of its parameters, derived
// distributions building their bases), then its name and one value of its
// distribution function.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "dists/dist_from_string.h"
#include "dists/register_all.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int* ArgC, char*** ArgV) {
  ogivex::StartUp(1, *ArgV);
  (void)ArgC;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  fuzzing::Quietly([&] {
    std::unique_ptr<VGenRV::GenericRV> D;
    VDisFStr::InitDistFromString(D, fuzzing::Text(Data, Size));
    if (D) {
      (void)D->StringName.str();
      (void)D->CDF(0.5L);
    }
  });
  return 0;
}
