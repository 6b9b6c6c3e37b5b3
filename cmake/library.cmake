# qv_library(NAME DIR DEPS...): one static library per source folder. Sources are
# globbed so that adding a file never needs an edit here. Folders named web/ hold
# what only the browser build needs; the browser has no Java side for jni_ files.
function(qv_library name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE "${dir}" "${dir}/*.cpp")
  if(EMSCRIPTEN)
    list(FILTER sources EXCLUDE REGEX "(^|/)jni_[^/]*$")
  else()
    list(FILTER sources EXCLUDE REGEX "(^|/)web/")
  endif()
  list(TRANSFORM sources PREPEND "${dir}/")
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(${name} PUBLIC ${ARGN})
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
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()
