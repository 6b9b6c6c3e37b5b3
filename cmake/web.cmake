# The browser build's page: the game's script and module, the page's own scripts for the
# player's data, the back button and sound, and the content in packages a page loads before the
# game starts (tools/build/pack_web_content.py): all of it at 1x, and the pictures at 2x, which a
# page loads where its screen is dense enough for them.
set(web_dir "${PROJECT_SOURCE_DIR}/src/platform/web")
set(web_scripts "${web_dir}/storage.js" "${web_dir}/page.js")
set_target_properties(quorvale PROPERTIES SUFFIX ".js")
target_link_options(quorvale PRIVATE
  "--pre-js=${web_dir}/storage.js" "--pre-js=${web_dir}/page.js"
  -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sFORCE_FILESYSTEM=1 -sEXPORTED_RUNTIME_METHODS=ccall
  # Emscripten functions that SDL's sound calls from its own script (a file: CMake would mangle the '$').
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web_dir}/sdl_library_functions.json")
set_property(TARGET quorvale APPEND PROPERTY LINK_DEPENDS ${web_scripts})

# A changed picture or level packs the content again.
file(GLOB_RECURSE content CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/assets/*")
set(web_packages quorvale-content quorvale-pictures-2x)
set(web_package_files)
foreach(package IN LISTS web_packages)
  list(APPEND web_package_files "${CMAKE_BINARY_DIR}/content/${package}.data" "${CMAKE_BINARY_DIR}/content/${package}.js")
endforeach()
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(pack_content "${PROJECT_SOURCE_DIR}/tools/build/pack_web_content.py")
add_custom_command(OUTPUT ${web_package_files}
  COMMAND Python3::Interpreter "${pack_content}" "${EMSCRIPTEN_ROOT_PATH}/tools/file_packager.py"
          "${PROJECT_SOURCE_DIR}/assets" "${CMAKE_BINARY_DIR}/content"
  DEPENDS "${pack_content}" ${content}
  COMMENT "Packing the content for the browser")
add_custom_target(web_content DEPENDS ${web_package_files})
add_dependencies(quorvale web_content)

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
# Numbers read and written without the standard library's float conversions.
qv_web_probe(numbers_probe qv_platform)
# The desktop's sandbox host: analytics on the console, the store and videos in game time.
qv_web_probe(host_probe qv_services)
# The social session with the sandbox agent, and the pictures it shows of its people.
file(GLOB sandbox_pictures CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/assets/game_ui/images/sandbox_friend_*.png")
list(FILTER sandbox_pictures EXCLUDE REGEX "@")
set(sandbox_preloads)
foreach(picture IN LISTS sandbox_pictures)
  file(RELATIVE_PATH name "${PROJECT_SOURCE_DIR}/assets" "${picture}")
  list(APPEND sandbox_preloads "--preload-file=${picture}@/assets/${name}")
endforeach()
qv_web_probe(social_probe qv_social ${sandbox_preloads})
set_property(TARGET web_social_probe APPEND PROPERTY LINK_DEPENDS ${sandbox_pictures})
