# Third-party libraries, all from Debian's packages (scripts/setup installs them).
# The browser build (cmake/web-toolchain.cmake) finds the same libraries, compiled
# for it by scripts/build-web, and does without the HTTP client and the JNI host
# (its social sandbox needs no network, and a page has no Java side).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
pkg_check_modules(TINYXML2 REQUIRED IMPORTED_TARGET tinyxml2)
pkg_check_modules(ZLIB REQUIRED IMPORTED_TARGET zlib)
pkg_check_modules(ZSTD REQUIRED IMPORTED_TARGET libzstd)
pkg_check_modules(LIBPNG REQUIRED IMPORTED_TARGET libpng)
pkg_check_modules(LIBJPEG REQUIRED IMPORTED_TARGET libjpeg)
# Command-line options of the game and the tools (header-only).
find_package(CLI11 CONFIG REQUIRED)
if(EMSCRIPTEN)
  # The header-only rapidjson, copied for the browser build beside the libraries.
  include_directories(SYSTEM "${QV_WEB_PREFIX}/include")
else()
  pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
  find_package(RapidJSON REQUIRED)
  # The JDK is optional: without one, the JNI host and its JVM tests are left out.
  # Find it through javac when JAVA_HOME is not given.
  if(NOT JAVA_HOME AND NOT DEFINED ENV{JAVA_HOME})
    find_program(QV_JAVAC javac)
    if(QV_JAVAC)
      file(REAL_PATH "${QV_JAVAC}" javac_path)
      get_filename_component(jdk_bin "${javac_path}" DIRECTORY)
      get_filename_component(jdk_home "${jdk_bin}" DIRECTORY)
      set(JAVA_HOME "${jdk_home}" CACHE PATH "The JDK whose jni.h (and, for tests, libjvm) the build uses")
    endif()
  endif()
  find_package(JNI COMPONENTS JVM)
  # The simulator's rounds build and drop many small objects; jemalloc serves
  # them about a third faster than the C library's malloc. Not under the
  # sanitizers, which bring an allocator of their own.
  if(NOT QV_SANITIZE AND NOT QV_FUZZ)
    pkg_check_modules(JEMALLOC REQUIRED IMPORTED_TARGET jemalloc)
  endif()
endif()
if(QV_TESTS AND NOT QV_FUZZ)
  find_package(GTest REQUIRED)
endif()
if(QV_BENCH AND NOT QV_SANITIZE AND NOT QV_FUZZ)
  find_package(benchmark REQUIRED)
endif()
