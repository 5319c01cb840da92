# quillon_add_test(NAME SOURCES src... [LIBS lib...] [THREADED] [COST seconds])
# One GoogleTest executable per test area; every test case becomes a ctest entry. THREADED marks
# an executable whose tests run threads (workers, the simulated bus, lookups): they carry the
# label "threaded", which the thread sanitizer run selects; that tree builds no other tests.
# COST tells ctest, before it has timed a run, that the executable holds tests that long: they
# start first, so a parallel run does not end on one long test started last.
# Each test runs with QUILLON_HOME pointing into its own folder under the build tree,
# so no test touches the program folder of another.
include(GoogleTest)
find_package(GTest REQUIRED)

add_library(quillon_testenv OBJECT ${CMAKE_SOURCE_DIR}/tests/common/testenv.cpp)
target_compile_definitions(quillon_testenv PRIVATE
  QUILLON_TEST_BIN_DIR="${QUILLON_BIN_DIR}" QUILLON_TEST_SOURCE_DIR="${CMAKE_SOURCE_DIR}")

function(quillon_add_test name)
  cmake_parse_arguments(ARG "THREADED" "COST" "SOURCES;LIBS" ${ARGN})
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
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${properties})
endfunction()
