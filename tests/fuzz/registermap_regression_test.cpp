// Every seed and every input the register map fuzzer once failed on must end in a map or in a
// refusal with a line and a reason.
#include "fuzzinputs.h"
#include "registermapfuzz.h"

TEST(RegisterMapFuzzRegressions, InputsEndInAMapOrARefusal)
{
    const int inputs = ReplayFuzzInputs({"registermap_corpus", "registermap_regressions"},
                                        [](const uint8_t* data, size_t size) {
                                            EXPECT_NO_THROW(FuzzRegisterMap(data, size));
                                        });
    EXPECT_GT(inputs, 3) << "no inputs under tests/fuzz/registermap_corpus";
}
