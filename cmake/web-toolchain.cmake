# The browser build: Debian's Emscripten, with the libraries that scripts/build-web
# compiled for it (SDL2 and its family, FreeType, libpng, libjpeg, tinyxml2, zlib,
# zstd, and the header-only rapidjson and CLI11) found in QV_WEB_PREFIX
# before the Emscripten sysroot, and never the host's. Used for those libraries and
# for the game alike: cmake -DCMAKE_TOOLCHAIN_FILE=cmake/web-toolchain.cmake ...
execute_process(COMMAND em-config EMSCRIPTEN_ROOT OUTPUT_VARIABLE qv_emscripten_root
                OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE qv_em_config_failed)
if(qv_em_config_failed OR NOT EXISTS "${qv_emscripten_root}/cmake/Modules/Platform/Emscripten.cmake")
  message(FATAL_ERROR "No Emscripten found (em-config); scripts/setup-web installs Debian's")
endif()
include("${qv_emscripten_root}/cmake/Modules/Platform/Emscripten.cmake")

set(QV_WEB_PREFIX "${CMAKE_CURRENT_LIST_DIR}/../build/web-deps/prefix" CACHE PATH
    "Where scripts/build-web installs the libraries it compiled for the browser")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES QV_WEB_PREFIX)
list(PREPEND CMAKE_FIND_ROOT_PATH "${QV_WEB_PREFIX}")
list(PREPEND CMAKE_PREFIX_PATH "${QV_WEB_PREFIX}")
# pkg-config reads only our .pc files, and everything is linked statically.
set(ENV{PKG_CONFIG_LIBDIR} "${QV_WEB_PREFIX}/lib/pkgconfig:${QV_WEB_PREFIX}/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(PKG_CONFIG_ARGN --static)
