// Arbitrary bytes shown as a PCX picture (see fuzz_picture.h).
#include "fuzz/fuzz_picture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return FuzzPicture(data, size, gfx::ShowPcxBytes);
}
