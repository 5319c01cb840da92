#!/bin/sh
# Runs a program of the Windows tree under Wine, in the tree's own prefix, finding the DLLs of
# the tree, of Qt for Windows and of the compiler's runtime (the emulator of the Windows tree).
#   winerun.sh TREE QT_PREFIX PROGRAM [ARGUMENTS...]
tree=$1 qt=$2
shift 2
runtime=/usr/lib/gcc/x86_64-w64-mingw32/12-posix
WINEPREFIX="$tree/wineprefix" WINEDEBUG=-all \
  WINEPATH="Z:$tree/bin;Z:$qt/bin;Z:$runtime;Z:/usr/x86_64-w64-mingw32/lib" \
  WINEQT_FORCE_STDERR_LOGGING=1 exec wine "$@"
