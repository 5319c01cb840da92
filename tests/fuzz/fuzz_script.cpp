// libFuzzer entry: tests/fuzz/corpus holds the seeds; save crashing inputs in
// tests/fuzz/regressions so that script_fuzz_regressions keeps them fixed.
#include "scriptfuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzScript(data, size);
    return 0;
}
