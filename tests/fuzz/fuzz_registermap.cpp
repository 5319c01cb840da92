// libFuzzer entry: tests/fuzz/registermap_corpus holds the seeds; save crashing inputs in
// tests/fuzz/registermap_regressions so that registermap_fuzz_regressions keeps them fixed.
#include "registermapfuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzRegisterMap(data, size);
    return 0;
}
