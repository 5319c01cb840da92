// The environment every test runs in, set before main: widgets off screen, and where the build
// put the programs and the sources. Values given from outside win.
#include <cstdlib>

namespace {
const bool environmentSet = [] {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("QUILLON_BIN_DIR", QUILLON_TEST_BIN_DIR, 0);
    setenv("QUILLON_SOURCE_DIR", QUILLON_TEST_SOURCE_DIR, 0);
    return true;
}();
} // namespace
