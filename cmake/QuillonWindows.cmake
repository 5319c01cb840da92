# The Windows tree: the programs' version resources and icon, and the layout of the Windows
# package (scripts/package-windows installs into a folder with these rules, then adds the Qt and
# SQLite DLLs the programs import). Installed, the program keeps its libraries beside itself (the
# DLL search path) and its read-only data in share\; its folder holds no types.db, which would
# make it a portable one.
target_compile_definitions(quillon_core PRIVATE QUILLON_REL_LIBDIR="." QUILLON_REL_DATADIR="share")

# The icon, drawn from the SVG at the sizes Windows shows (ImageMagick joins the pictures).
find_program(QUILLON_CONVERT convert PATHS /usr/bin NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH
  REQUIRED)
set(QUILLON_ICO ${CMAKE_BINARY_DIR}/quillon.ico)
set(ico_sizes)
foreach(size 16 24 32 48 256)
  list(APPEND ico_sizes ${QUILLON_ICON_PICTURES}/quillon-${size}.png)
endforeach()
add_custom_command(OUTPUT ${QUILLON_ICO}
  COMMAND ${QUILLON_CONVERT} ${ico_sizes} ${QUILLON_ICO}
  DEPENDS ${ico_sizes}
  COMMENT "Making the program's icon")
# A target of its own: the programs in other folders wait for it.
add_custom_target(windows-icon DEPENDS ${QUILLON_ICO})

# quillon_version_resource(TARGET FILE DESCRIPTION)
function(quillon_version_resource target file description)
  set(QUILLON_RC_FILE ${file})
  set(QUILLON_RC_NAME ${target})
  set(QUILLON_RC_DESCRIPTION ${description})
  set(QUILLON_RC_ICON ${QUILLON_ICO})
  set(rc ${CMAKE_BINARY_DIR}/${target}.rc)
  configure_file(${CMAKE_SOURCE_DIR}/packaging/windows/version.rc.in ${rc} @ONLY)
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS ${QUILLON_ICO})
  target_sources(${target} PRIVATE ${rc})
  add_dependencies(${target} windows-icon)
endfunction()
quillon_version_resource(quillon quillon.exe "Quillon, configurator for Modbus field devices")
quillon_version_resource(quillon-cli quillon-cli.exe "Quillon on the command line")

install(TARGETS quillon quillon-cli RUNTIME DESTINATION .)
install(TARGETS mbmaster RUNTIME DESTINATION .)
install(TARGETS bootpack RUNTIME DESTINATION Firmwares)
install(FILES ${QUILLON_BIN_DIR}/types.db DESTINATION share)
install(DIRECTORY ${QUILLON_BIN_DIR}/PhysicalUnits ${QUILLON_BIN_DIR}/translations
  DESTINATION share)
install(FILES ${CMAKE_SOURCE_DIR}/data/registermaps/example-energy-meter.csv
  DESTINATION share/registermaps)
install(FILES ${QUILLON_ICO} ${CMAKE_SOURCE_DIR}/packaging/copyright DESTINATION .)

# What the package takes from the tree, without the test programs.
add_custom_target(shipped DEPENDS quillon quillon-cli mbmaster bootpack demo-catalogue
  unit-symbols quillon-cli_lrelease)

# The tree is a runnable portable installation: the Qt, SQLite and compiler runtime DLLs that its
# programs import, and Qt's plugins, lie beside them in bin/. The test programs (in tests/) find
# them through WINEPATH and a qt.conf of their own.
set(QUILLON_MINGW_RUNTIME_DIRS /usr/lib/gcc/x86_64-w64-mingw32/12-posix /usr/x86_64-w64-mingw32/lib)
set(QUILLON_QT_PLUGINS platforms/qwindows platforms/qoffscreen styles/qwindowsvistastyle
  imageformats/qico imageformats/qjpeg imageformats/qgif tls/qschannelbackend)
# For scripts/package-windows, which lays the same plugins into the package.
set(QUILLON_QT_PLUGINS_LIST "${QUILLON_QT_PLUGINS}" CACHE INTERNAL "")
find_program(QUILLON_OBJDUMP x86_64-w64-mingw32-objdump REQUIRED NO_CMAKE_FIND_ROOT_PATH)
string(REPLACE ";" "\\;" plugins_arg "${QUILLON_QT_PLUGINS}")
string(REPLACE ";" "\\;" runtime_arg "${QUILLON_MINGW_RUNTIME_DIRS}")
add_custom_target(windows-runtime ALL
  COMMAND ${CMAKE_COMMAND} -DDIR=${QUILLON_BIN_DIR}
    "-DSEARCH=${QUILLON_WINDOWS_PREFIX}/bin\\;${runtime_arg}"
    -DQT_PLUGINS=${QUILLON_WINDOWS_PREFIX}/plugins "-DPLUGINS=${plugins_arg}"
    -DEXTRA=Qt6Test -DOBJDUMP=${QUILLON_OBJDUMP} -P ${CMAKE_SOURCE_DIR}/cmake/deploywindows.cmake
  DEPENDS quillon quillon-cli mbmaster bootpack
  COMMENT "Laying the Qt and runtime DLLs beside the programs")
add_dependencies(shipped windows-runtime)
file(WRITE ${CMAKE_BINARY_DIR}/tests/qt.conf "[Paths]\nPrefix = ../bin\nPlugins = .\n")
