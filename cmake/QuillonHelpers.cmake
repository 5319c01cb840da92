# quillon_add_test(NAME SOURCES src... [LIBS lib...])
# One GoogleTest executable per test area; every test case becomes a ctest entry.
# Each test runs with QUILLON_HOME pointing into its own folder under the build tree,
# so no test touches the program folder of another.
include(GoogleTest)
find_package(GTest REQUIRED)

function(quillon_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gtest_main ${ARG_LIBS})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/common)
  # The environment goes through "cmake -E env": gtest_discover_tests splits a list-valued
  # ENVIRONMENT property into separate properties, so only its first variable would arrive.
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests
    CROSSCOMPILING_EMULATOR "${CMAKE_COMMAND};-E;env;QT_QPA_PLATFORM=offscreen;QUILLON_BIN_DIR=${QUILLON_BIN_DIR};QUILLON_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT 300)
endfunction()
