# The browser build's page: the game's script and module, with the content packed
# beside them (quorvale.data, unpacked at "/assets" before the game starts) and
# the page's own scripts for the player's data, the back button and sound.
set(web_dir "${PROJECT_SOURCE_DIR}/src/platform/web")
set(web_scripts "${web_dir}/storage.js" "${web_dir}/page.js")
set_target_properties(quorvale PROPERTIES SUFFIX ".js")
target_link_options(quorvale PRIVATE
  "--preload-file=${PROJECT_SOURCE_DIR}/assets@/assets"
  "--pre-js=${web_dir}/storage.js" "--pre-js=${web_dir}/page.js"
  -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1
  # Emscripten functions that SDL's sound calls from its own script (a file: CMake would mangle the '$').
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web_dir}/sdl_library_functions.json")
# A changed picture or level packs the content again.
file(GLOB_RECURSE content CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/assets/*")
set_property(TARGET quorvale APPEND PROPERTY LINK_DEPENDS ${web_scripts} ${content})

# The browser test's page that saves through the settings store (tests/web/).
add_executable(web_storage_probe EXCLUDE_FROM_ALL "${PROJECT_SOURCE_DIR}/tests/web/storage_probe.cpp")
target_link_libraries(web_storage_probe PRIVATE qv_platform)
set_target_properties(web_storage_probe PROPERTIES OUTPUT_NAME storage_probe SUFFIX ".js")
target_link_options(web_storage_probe PRIVATE "--pre-js=${web_dir}/storage.js" -sENVIRONMENT=web)
set_property(TARGET web_storage_probe APPEND PROPERTY LINK_DEPENDS "${web_dir}/storage.js")
