# The browser build (emscripten): the libraries come from scripts/web-deps.sh, which builds
# SDL2, Bullet and Recast/Detour as static wasm libraries into a per-machine cache and links
# the header-only ones; /usr/include itself never reaches the wasm compiler.
if(NOT LANTERNFALL_WEB_DEPS)
  execute_process(COMMAND bash "${PROJECT_SOURCE_DIR}/scripts/web-deps.sh"
                  OUTPUT_VARIABLE web_deps OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE web_deps_rc)
  if(NOT web_deps_rc EQUAL 0 OR NOT IS_DIRECTORY "${web_deps}")
    message(FATAL_ERROR "scripts/web-deps.sh could not provide the wasm libraries")
  endif()
  set(LANTERNFALL_WEB_DEPS "${web_deps}" CACHE PATH "Prefix of the wasm builds of SDL2, Bullet and Recast")
endif()
message(STATUS "wasm libraries: ${LANTERNFALL_WEB_DEPS}")

set(ENV{PKG_CONFIG_LIBDIR} "${LANTERNFALL_WEB_DEPS}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)

# Header-only: json, glm, stb; fmt and spdlog compiled into whoever includes them.
function(_lanternfall_web_headers target)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${LANTERNFALL_WEB_DEPS}/headers"
                                             INTERFACE_INCLUDE_DIRECTORIES "${LANTERNFALL_WEB_DEPS}/headers")
  if(ARGN)
    set_target_properties(${target} PROPERTIES INTERFACE_COMPILE_DEFINITIONS "${ARGN}")
  endif()
endfunction()
_lanternfall_web_headers(nlohmann_json::nlohmann_json)
_lanternfall_web_headers(glm::glm)
_lanternfall_web_headers(fmt::fmt FMT_HEADER_ONLY=1)
_lanternfall_web_headers(spdlog::spdlog FMT_HEADER_ONLY=1)
# No thread is started at run time; the standard mutexes need nothing more.
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)

# Recast/Detour by their library names, as on the desktop.
link_directories("${LANTERNFALL_WEB_DEPS}/lib")
set(LANTERNFALL_RECAST_INCLUDE "${LANTERNFALL_WEB_DEPS}/include/recastnavigation")

# Coroutines with symmetric transfer need tail calls; exceptions are JavaScript-based.
add_compile_options(-fexceptions -mtail-call)
add_link_options(-fexceptions -mtail-call)
# acorn, which emcc's JavaScript optimiser needs, is where Debian puts node modules.
set(ENV{NODE_PATH} "/usr/share/nodejs")

# CMake knows no whole-archive linking for emscripten; wasm-ld takes the usual flags.
set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)
