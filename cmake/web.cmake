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

# The browser test's probes (tests/web/): pages of a part of the game, NAME.js beside probe.html,
# with the player's data kept as the game's page keeps it.
function(qv_web_probe name library)
  add_executable(web_${name} EXCLUDE_FROM_ALL "${PROJECT_SOURCE_DIR}/tests/web/${name}.cpp")
  target_link_libraries(web_${name} PRIVATE ${library})
  set_target_properties(web_${name} PROPERTIES OUTPUT_NAME ${name} SUFFIX ".js")
  target_link_options(web_${name} PRIVATE -sENVIRONMENT=web -sFORCE_FILESYSTEM=1 "--pre-js=${web_dir}/storage.js" ${ARGN})
  set_property(TARGET web_${name} APPEND PROPERTY LINK_DEPENDS "${web_dir}/storage.js")
endfunction()
# Saves through the settings store, again and again.
qv_web_probe(storage_probe qv_platform)
# The address policy with the browser reading the addresses, on the desktop's cases.
qv_web_probe(address_probe qv_platform)
target_include_directories(web_address_probe PRIVATE "${PROJECT_SOURCE_DIR}/tests/support")
# The desktop's sandbox host: analytics on the console, the store and videos in game time.
qv_web_probe(host_probe qv_services)
# The social session with the sandbox agent, and the content its pictures come from.
qv_web_probe(social_probe qv_social "--preload-file=${PROJECT_SOURCE_DIR}/assets@/assets")
set_property(TARGET web_social_probe APPEND PROPERTY LINK_DEPENDS ${content})
