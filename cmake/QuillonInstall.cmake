# The installed layout: programs in bin/, the libraries the program loads in lib/quillon/, the
# read-only data in share/quillon/. What the program writes goes to the user's data folder.
include(GNUInstallDirs)
set(QUILLON_INSTALL_LIBDIR ${CMAKE_INSTALL_LIBDIR}/quillon)
set(QUILLON_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/quillon)

# The program finds its files relative to its own executable, so the prefix can move (DESTDIR,
# a package, /opt).
file(RELATIVE_PATH rel_libdir /${CMAKE_INSTALL_BINDIR} /${QUILLON_INSTALL_LIBDIR})
file(RELATIVE_PATH rel_datadir /${CMAKE_INSTALL_BINDIR} /${QUILLON_INSTALL_DATADIR})
target_compile_definitions(quillon_core PRIVATE
  QUILLON_REL_LIBDIR="${rel_libdir}" QUILLON_REL_DATADIR="${rel_datadir}")

install(TARGETS quillon quillon-cli quillon-devsim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS mbmaster LIBRARY DESTINATION ${QUILLON_INSTALL_LIBDIR} NAMELINK_SKIP)
install(TARGETS bootpack LIBRARY DESTINATION ${QUILLON_INSTALL_LIBDIR}/Firmwares NAMELINK_SKIP)
install(FILES ${QUILLON_BIN_DIR}/types.db DESTINATION ${QUILLON_INSTALL_DATADIR})
install(DIRECTORY ${QUILLON_BIN_DIR}/PhysicalUnits ${QUILLON_BIN_DIR}/translations
  DESTINATION ${QUILLON_INSTALL_DATADIR})
# An example register map for the user's own device types (File > Import register map...).
install(FILES ${CMAKE_SOURCE_DIR}/data/registermaps/example-energy-meter.csv
  DESTINATION ${QUILLON_INSTALL_DATADIR}/registermaps)

set(pkg ${CMAKE_SOURCE_DIR}/packaging)
# The change log and the AppStream releases are written by hand; they must name the version that
# the project declares, so that a version bump without its entry stops here.
file(STRINGS ${pkg}/changelog changelogTop LIMIT_COUNT 1)
file(READ ${pkg}/org.example.Quillon.metainfo.xml metainfo)
if(NOT changelogTop MATCHES "^quillon \\(${PROJECT_VERSION}\\) " OR
   NOT metainfo MATCHES "<release version=\"${PROJECT_VERSION}\"")
  message(FATAL_ERROR "packaging/changelog and packaging/org.example.Quillon.metainfo.xml need an "
                      "entry for version ${PROJECT_VERSION}")
endif()
install(FILES ${pkg}/org.example.Quillon.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# Templates (.qtf) are a file type of their own, which the menu entry opens.
install(FILES ${pkg}/org.example.Quillon.mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
  RENAME org.example.Quillon.xml)
install(FILES ${pkg}/org.example.Quillon.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_SOURCE_DIR}/data/icons/quillon.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME org.example.Quillon.svg)
install(FILES ${pkg}/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/quillon)
# Debian wants the change log compressed with maximum compression and no time stamp; the
# package is native (no Debian revision), so it is changelog.gz.
set(changelog ${CMAKE_BINARY_DIR}/changelog.gz)
add_custom_command(OUTPUT ${changelog}
  COMMAND gzip -n -9 -c ${pkg}/changelog > ${changelog}
  DEPENDS ${pkg}/changelog)
add_custom_target(packaging-changelog ALL DEPENDS ${changelog})
install(FILES ${changelog} DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/quillon)

# Manual pages made from the programs' own --help and --version (NAME and the other sections that
# the help lacks come from packaging/man/). Without help2man the installation has none. The
# window prints its help without a display.
find_program(QUILLON_HELP2MAN help2man)
if(QUILLON_HELP2MAN)
  set(man_pages)
  foreach(program quillon quillon-cli)
    set(page ${CMAKE_BINARY_DIR}/man/${program}.1)
    add_custom_command(OUTPUT ${page}.gz
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
      COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
        ${QUILLON_HELP2MAN} --no-info --include=${pkg}/man/${program}.h2m --output=${page}
        $<TARGET_FILE:${program}>
      COMMAND gzip -n -9 -f ${page}
      DEPENDS ${program} ${pkg}/man/${program}.h2m
      COMMENT "Making the manual page of ${program}")
    list(APPEND man_pages ${page}.gz)
  endforeach()
  add_custom_target(man-pages ALL DEPENDS ${man_pages})
  install(FILES ${man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()

# Everything the installation takes from the build tree, without the test programs: the tree
# that checks the installed program and its package builds only this.
add_custom_target(shipped DEPENDS quillon quillon-cli quillon-devsim mbmaster bootpack demo-catalogue
  unit-symbols quillon-cli_lrelease packaging-changelog)
if(TARGET man-pages)
  add_dependencies(shipped man-pages)
endif()

# cpack (in the build tree) makes the Debian package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quillon)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Quillon developers")
set(CPACK_PACKAGE_CONTACT "Quillon developers <quillon@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "configurator for Modbus RTU field devices on RS-485 lines")
set(CPACK_PACKAGE_DESCRIPTION "Quillon finds the Modbus RTU devices on each serial port, shows
every configuration register with its meaning, reads and writes
registers, keeps settings in template files and updates device
firmware. It checks serial ports for the usual problems of Linux
desktops: permissions, other programs holding the adapter, and
adapter latency.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://quillon.example.org/")
# The dependencies come from the libraries the binaries link (dpkg-shlibdeps).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_BINARY_DIR}/bin ${CMAKE_BINARY_DIR}/bin/Firmwares)
# Loaded at run time, so shlibdeps cannot see them: the SQLite driver is not used (SQLite is
# linked), but the platform plugins and the SVG icon plugin of the window are.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libqt6svg6")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
include(CPack)
