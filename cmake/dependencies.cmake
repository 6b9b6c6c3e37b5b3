# Third-party libraries, all from Debian's packages (scripts/setup installs them).
# The browser build (cmake/web-toolchain.cmake) finds the same libraries, compiled
# for it by scripts/build-web, and does without the HTTP client (its social
# sandbox needs no network).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_IMAGE REQUIRED IMPORTED_TARGET SDL2_image)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
pkg_check_modules(TINYXML2 REQUIRED IMPORTED_TARGET tinyxml2)
pkg_check_modules(ZLIB REQUIRED IMPORTED_TARGET zlib)
pkg_check_modules(ZSTD REQUIRED IMPORTED_TARGET libzstd)
if(EMSCRIPTEN)
  include_directories(SYSTEM "${QV_WEB_PREFIX}/include")  # the header-only rapidjson
else()
  pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
  find_package(RapidJSON REQUIRED)
endif()
if(QV_TESTS AND NOT QV_FUZZ)
  find_package(GTest REQUIRED)
endif()
if(QV_BENCH AND NOT QV_SANITIZE AND NOT QV_FUZZ)
  find_package(benchmark REQUIRED)
endif()
