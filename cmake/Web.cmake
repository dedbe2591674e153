# The browser build (emscripten): the libraries come from scripts/web-deps.sh, which builds
# SDL2, Bullet and Recast/Detour as static wasm libraries into a per-machine cache and links
# the header-only ones; /usr/include itself never reaches the wasm compiler.
# Asked at every configure (quick once built): a new Debian version or recipe gives a new
# prefix. -DLANTERNFALL_WEB_DEPS_DIR=DIR uses DIR instead.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/scripts/web-deps.sh")
unset(LANTERNFALL_WEB_DEPS CACHE)
set(LANTERNFALL_WEB_DEPS "${LANTERNFALL_WEB_DEPS_DIR}")
if(NOT LANTERNFALL_WEB_DEPS)
  execute_process(COMMAND bash "${PROJECT_SOURCE_DIR}/scripts/web-deps.sh"
                  OUTPUT_VARIABLE LANTERNFALL_WEB_DEPS OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE web_deps_rc)
  if(NOT web_deps_rc EQUAL 0 OR NOT IS_DIRECTORY "${LANTERNFALL_WEB_DEPS}")
    message(FATAL_ERROR "scripts/web-deps.sh could not provide the wasm libraries")
  endif()
endif()
message(STATUS "wasm libraries: ${LANTERNFALL_WEB_DEPS}")

# pkg-config's answers are cached: a new prefix asks again.
if(NOT "${LANTERNFALL_WEB_DEPS}" STREQUAL "${_LANTERNFALL_WEB_DEPS_SEEN}")
  unset(__pkg_config_checked_SDL2 CACHE)
  unset(__pkg_config_checked_BULLET CACHE)
  set(_LANTERNFALL_WEB_DEPS_SEEN "${LANTERNFALL_WEB_DEPS}" CACHE INTERNAL "")
endif()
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

# Coroutines with symmetric transfer need tail calls. Exceptions are JavaScript-based:
# WebAssembly's own (-fwasm-exceptions) run under Node and gain about 2% of frame time, but
# the page built with them never starts in Chromium 156.
set(LANTERNFALL_WEB_EXCEPTIONS "-fexceptions" CACHE STRING "emcc's exception flag (-fexceptions or -fwasm-exceptions)")
add_compile_options(${LANTERNFALL_WEB_EXCEPTIONS} -mtail-call)
add_link_options(${LANTERNFALL_WEB_EXCEPTIONS} -mtail-call)
# Link-time optimisation takes the wasm frame from about 1.5 to 1.45 times the native one.
option(LANTERNFALL_WEB_LTO "Link-time optimisation of the optimised browser build" ON)
if(LANTERNFALL_WEB_LTO)
  add_compile_options($<$<CONFIG:Release>:-flto>)
  add_link_options($<$<CONFIG:Release>:-flto>)
endif()
# acorn, which emcc's JavaScript optimiser needs, is where Debian puts node modules: every
# link is told so, whoever starts the build.
set(ENV{NODE_PATH} "/usr/share/nodejs")
set_property(GLOBAL PROPERTY RULE_LAUNCH_LINK "${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs")

# CMake knows no whole-archive linking for emscripten; wasm-ld takes the usual flags.
set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)

# The benchmarks run under Node too (LANTERNFALL_BENCHMARKS=ON in a tree of their own), with
# Google Benchmark from the same cache and the host's files (assets) reached directly.
if(LANTERNFALL_BENCHMARKS)
  unset(LANTERNFALL_WEB_BENCH_DEPS CACHE)
  if(NOT LANTERNFALL_WEB_BENCH_DEPS)
    execute_process(COMMAND bash "${PROJECT_SOURCE_DIR}/scripts/web-deps.sh" bench
                    OUTPUT_VARIABLE LANTERNFALL_WEB_BENCH_DEPS OUTPUT_STRIP_TRAILING_WHITESPACE
                    RESULT_VARIABLE bench_deps_rc)
    if(NOT bench_deps_rc EQUAL 0 OR NOT IS_DIRECTORY "${LANTERNFALL_WEB_BENCH_DEPS}")
      message(FATAL_ERROR "scripts/web-deps.sh bench could not provide Google Benchmark for wasm")
    endif()
  endif()
  add_library(benchmark::benchmark STATIC IMPORTED GLOBAL)
  set_target_properties(benchmark::benchmark PROPERTIES
    IMPORTED_LOCATION "${LANTERNFALL_WEB_BENCH_DEPS}/lib/libbenchmark.a"
    INTERFACE_INCLUDE_DIRECTORIES "${LANTERNFALL_WEB_BENCH_DEPS}/include"
    INTERFACE_COMPILE_DEFINITIONS BENCHMARK_STATIC_DEFINE)
endif()
