# The standard and third-party headers most translation units include, precompiled once.
# Project headers stay out, so editing them never rebuilds a precompiled header. The names
# are given in angle brackets: CMake writes them as they are into the header it generates,
# which then reads the same in every clone, and the compiler cache can share the
# precompiled header and every object built on it.
set(LANTERNFALL_PCH_HEADERS
  <algorithm> <cstdint> <filesystem> <fstream> <functional> <map> <memory> <optional>
  <sstream> <string> <string_view> <unordered_map> <utility> <vector>
  <fmt/format.h> <spdlog/spdlog.h> <glm/glm.hpp> <glm/gtc/quaternion.hpp> <nlohmann/json.hpp>)

# lanternfall_precompile(TARGET [EXTRA_HEADER...]): gives TARGET the precompiled common
# headers (LANTERNFALL_PCH=OFF turns them off). Libraries built on the engine see the same
# compile flags as the engine, so they reuse its precompiled header instead of building one
# each; a target with headers of its own (the tests' GoogleTest) gets its own.
function(lanternfall_precompile target)
  if(NOT LANTERNFALL_PCH)
    return()
  endif()
  # clang's precompiled header is named to the compiler by its absolute path and records
  # the paths it was built from, so no object built on it could come from the cache in
  # another clone. With the cache on, clang trees go without: a third more compile time
  # cold, next to nothing warm.
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang" AND LANTERNFALL_CCACHE_USED)
    return()
  endif()
  if(ARGN OR target STREQUAL "lanternfall_engine")
    target_precompile_headers(${target} PRIVATE ${LANTERNFALL_PCH_HEADERS} ${ARGN})
  else()
    target_precompile_headers(${target} REUSE_FROM lanternfall_engine)
  endif()
endfunction()

# The link check: each static library linked whole into a program of its own, with only the
# libraries it declares (and theirs), so a library that uses one it does not declare fails
# with an undefined reference here, where the game, linking everything, would hide it. Built
# only on request: the target lanternfall_link_check builds every NAME_links_alone.
add_custom_target(lanternfall_link_check)
add_library(lanternfall_link_check_main OBJECT EXCLUDE_FROM_ALL "${CMAKE_CURRENT_LIST_DIR}/LinkCheckMain.cpp")
function(_lanternfall_link_alone lib)
  set(check ${lib}_links_alone)
  add_executable(${check} EXCLUDE_FROM_ALL $<TARGET_OBJECTS:lanternfall_link_check_main>)
  target_link_libraries(${check} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${lib}>")
  # No debug sections in the output: nothing runs it, and writing them is most of the time.
  target_link_options(${check} PRIVATE -Wl,--strip-debug)
  add_dependencies(lanternfall_link_check ${check})
endfunction()

# lanternfall_library(NAME DIR [DEPS ...]): a static library from every .cpp under DIR.
# New files are picked up on the next build (CONFIGURE_DEPENDS). A sub-folder with its own
# CMakeLists.txt is a library of its own and left out. DEPS are all it may use: the link
# check (above) holds it to them.
function(lanternfall_library name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  file(GLOB_RECURSE own_lists CONFIGURE_DEPENDS "${dir}/*/CMakeLists.txt")
  foreach(list_file ${own_lists})
    get_filename_component(sub "${list_file}" DIRECTORY)
    list(FILTER sources EXCLUDE REGEX "^${sub}/")
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${name} PUBLIC ${ARGN})
    # Only libraries built on the engine share its flags and so its precompiled header.
    set(deps "")
    foreach(dep ${ARGN})
      _lanternfall_static_deps(${dep} deps)
    endforeach()
    if(name STREQUAL "lanternfall_engine" OR "lanternfall_engine" IN_LIST deps)
      lanternfall_precompile(${name})
    endif()
    _lanternfall_link_alone(${name})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${name} INTERFACE ${ARGN})
  endif()
endfunction()

# lanternfall_link_whole(TARGET LIB...): links each static library whole (every object file),
# so registrations made by static objects in files nothing else references still run.
# The libraries they depend on (packages, SDK stand-ins, the engine) are linked whole too,
# each once and in dependency order: an archive linked whole twice defines everything twice.
function(_lanternfall_static_deps lib out_var)
  set(order ${${out_var}})
  if(NOT TARGET ${lib} OR ${lib} IN_LIST order)
    return()
  endif()
  get_target_property(type ${lib} TYPE)
  if(type STREQUAL "STATIC_LIBRARY")
    get_target_property(deps ${lib} LINK_LIBRARIES)
  else()
    get_target_property(deps ${lib} INTERFACE_LINK_LIBRARIES)
  endif()
  if(deps)
    foreach(dep ${deps})
      _lanternfall_static_deps(${dep} order)
    endforeach()
  endif()
  list(APPEND order ${lib})
  set(${out_var} ${order} PARENT_SCOPE)
endfunction()

function(lanternfall_link_whole target)
  set(order "")
  foreach(lib ${ARGN})
    _lanternfall_static_deps(${lib} order)
  endforeach()
  # Dependents before their dependencies.
  list(REVERSE order)
  foreach(lib ${order})
    get_target_property(type ${lib} TYPE)
    if(type STREQUAL "STATIC_LIBRARY")
      target_link_libraries(${target} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${lib}>")
      # Other libraries pull it in transitively too; every mention links it whole.
      set_property(TARGET ${target} PROPERTY LINK_LIBRARY_OVERRIDE_${lib} WHOLE_ARCHIVE)
    else()
      target_link_libraries(${target} PRIVATE ${lib})
    endif()
  endforeach()
endfunction()
