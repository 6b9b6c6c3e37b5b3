# qv_library(NAME DIR DEPS... [EXCLUDE FILE...]): one static library per source
# folder. Sources are globbed so that adding a file never needs an edit here;
# EXCLUDE leaves out files (relative to DIR) that a target of their own takes.
function(qv_library name dir)
  cmake_parse_arguments(arg "" "" "EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  foreach(excluded IN LISTS arg_EXCLUDE)
    list(REMOVE_ITEM sources "${dir}/${excluded}")
  endforeach()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(${name} PUBLIC ${arg_UNPARSED_ARGUMENTS})
endfunction()

# qv_test(NAME DIR DEPS...): one GoogleTest program per test folder, each test a CTest entry.
function(qv_test name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARGN} qv_test_support GTest::gtest_main GTest::gmock)
  # The checks themselves need little optimising (the code under test keeps its
  # own flags), and test files are most of what the builds compile.
  if(QV_SANITIZE)
    target_compile_options(${name} PRIVATE -O0)
  elseif(CMAKE_BUILD_TYPE STREQUAL "Release")
    target_compile_options(${name} PRIVATE -O1)
  endif()
  # Every test file starts by parsing gtest and gmock: that is done once, and shared by the programs
  # compiled alike. SDL's compile definitions change what the C library's headers declare, so a
  # program that takes them parses its own.
  get_property(shared_pch GLOBAL PROPERTY qv_test_pch)
  if(shared_pch AND NOT PkgConfig::SDL2 IN_LIST ARGN)
    target_precompile_headers(${name} REUSE_FROM ${shared_pch})
  else()
    target_precompile_headers(${name} PRIVATE <gmock/gmock.h> <gtest/gtest.h>)
    if(NOT PkgConfig::SDL2 IN_LIST ARGN)
      set_property(GLOBAL PROPERTY qv_test_pch ${name})
    endif()
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()
