// The environment every test runs in, set before main: widgets off screen, and where the build
// put the programs and the sources. Values given from outside win.
#include <cstdlib>

namespace {
void setDefault(const char* name, const char* value)
{
#ifdef _WIN32
    if (!std::getenv(name))
        _putenv_s(name, value);
#else
    setenv(name, value, 0);
#endif
}

const bool environmentSet = [] {
    setDefault("QT_QPA_PLATFORM", "offscreen");
    setDefault("QUILLON_BIN_DIR", QUILLON_TEST_BIN_DIR);
    setDefault("QUILLON_SOURCE_DIR", QUILLON_TEST_SOURCE_DIR);
    return true;
}();
} // namespace
