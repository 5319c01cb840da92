# Cross-building the Windows tree on Debian with MinGW-w64 (the posix thread model, which has
# std::thread and std::mutex), its programs run by Wine: at build time (test discovery, the
# firmware store generator) and by ctest.
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(QUILLON_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${QUILLON_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QUILLON_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${QUILLON_MINGW}-windres)
# Qt for Windows and SQLite (scripts/qt-windows) are found in their prefix as in the sysroot.
set(CMAKE_FIND_ROOT_PATH /usr/${QUILLON_MINGW} ${QUILLON_WINDOWS_PREFIX})
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES QUILLON_WINDOWS_PREFIX)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The compiler's runtime (libgcc, libstdc++, winpthread) is the DLLs that Qt uses too: one copy
# of it in a process. They are laid beside the programs with Qt's (cmake/QuillonWindows.cmake).
# Windows 10 and later: GetSystemTimePreciseAsFileTime, InitOnce.
add_compile_definitions(_WIN32_WINNT=0x0A00 WINVER=0x0A00)

# Wine with a prefix of the tree's own, never the user's ~/.wine (cmake/winerun.sh).
find_program(QUILLON_WINE wine PATHS /usr/bin /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(QUILLON_WINE AND NOT CMAKE_CROSSCOMPILING_EMULATOR)
  set(CMAKE_CROSSCOMPILING_EMULATOR
    /bin/sh;${CMAKE_CURRENT_LIST_DIR}/winerun.sh;${CMAKE_BINARY_DIR};${QUILLON_WINDOWS_PREFIX})
endif()
