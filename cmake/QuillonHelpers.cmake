# quillon_add_test(NAME SOURCES src... [LIBS lib...] [THREADED] [COST seconds])
# One GoogleTest executable per test area; every test case becomes a ctest entry. THREADED marks
# an executable whose tests run threads (workers, the simulated bus, lookups): they carry the
# label "threaded", which the thread sanitizer run selects; that tree builds no other tests.
# COST tells ctest, before it has timed a run, that the executable holds tests that long: they
# start first, so a parallel run does not end on one long test started last.
# Each test runs with QUILLON_HOME pointing into its own folder under the build tree,
# so no test touches the program folder of another.
include(GoogleTest)
if(WIN32)
  # The Windows tree builds GoogleTest from Debian's googletest sources.
  find_path(QUILLON_GOOGLETEST_SOURCE CMakeLists.txt PATHS /usr/src/googletest
    NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  # Its own targets GTest::gtest and GTest::gtest_main come with it.
  add_subdirectory(${QUILLON_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  # Wine sees the Linux root as drive Z:.
  set(QUILLON_TEST_PATH_PREFIX Z:)
else()
  find_package(GTest REQUIRED)
endif()

add_library(quillon_testenv OBJECT ${CMAKE_SOURCE_DIR}/tests/common/testenv.cpp)
target_compile_definitions(quillon_testenv PRIVATE
  QUILLON_TEST_BIN_DIR="${QUILLON_TEST_PATH_PREFIX}${QUILLON_BIN_DIR}"
  QUILLON_TEST_SOURCE_DIR="${QUILLON_TEST_PATH_PREFIX}${CMAKE_SOURCE_DIR}")

function(quillon_add_test name)
  cmake_parse_arguments(ARG "THREADED" "COST" "SOURCES;LIBS" ${ARGN})
  # On Windows, a program that runs the simulator in-process, or a Linux peer, is not built: the
  # Windows tree's bus tests talk to the Linux simulator from outside (tests/win32).
  if(WIN32 AND ARG_LIBS MATCHES "(^|;)(devsim|PkgConfig::[A-Z]+)(;|$)")
    return()
  endif()
  # There, a source whose tests need a pseudo-terminal, symbolic links, /dev or /proc is left out
  # too, and one of the registry's stand-in file (tests/win32 tests the registry itself).
  if(WIN32)
    foreach(source IN LISTS ARG_SOURCES)
      get_filename_component(path ${source} ABSOLUTE)
      if(path MATCHES "\\.cpp$")
        file(STRINGS ${path} posix
          REGEX "#include [<\"](pty\\.h|portholder\\.h|unistd\\.h|fcntl\\.h|sys/)|::symlink|QFile::link|isSymLink|\"/(dev|proc|sys)/|registry\\.ini")
        if(posix)
          list(REMOVE_ITEM ARG_SOURCES ${source})
        endif()
      endif()
    endforeach()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gtest_main ${ARG_LIBS})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/common)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  # The environment comes from testenv.cpp: test discovery cannot carry a list of variables
  # in the ENVIRONMENT property (it splits it into separate properties). It is compiled once,
  # the only test source that holds the tree's absolute paths (the compiler cache stays shared).
  target_sources(${name} PRIVATE $<TARGET_OBJECTS:quillon_testenv>)
  if(QUILLON_SANITIZE_THREAD AND NOT ARG_THREADED)
    set_target_properties(${name} PROPERTIES EXCLUDE_FROM_ALL TRUE)
    return()
  endif()
  set(properties TIMEOUT 300)
  if(ARG_THREADED)
    list(APPEND properties LABELS threaded)
  endif()
  if(ARG_COST)
    list(APPEND properties COST ${ARG_COST})
  endif()
  if(WIN32)
    # One Wine process a program, not one a test: starting Wine is what takes the time.
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ${properties})
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${properties})
  endif()
endfunction()
