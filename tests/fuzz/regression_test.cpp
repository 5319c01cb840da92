// Every seed and every input the fuzzer once failed on must end in a result or a script error.
#include "fuzzinputs.h"
#include "scriptfuzz.h"

TEST(ScriptFuzzRegressions, InputsEndInAResultOrAScriptError)
{
    const int inputs = ReplayFuzzInputs({"corpus", "regressions"}, [](const uint8_t* data, size_t size) {
        EXPECT_NO_THROW(FuzzScript(data, size));
    });
    EXPECT_GT(inputs, 0) << "no inputs under tests/fuzz/corpus";
}
