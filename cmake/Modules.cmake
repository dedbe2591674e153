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
  if(ARGN OR target STREQUAL "lanternfall_engine")
    target_precompile_headers(${target} PRIVATE ${LANTERNFALL_PCH_HEADERS} ${ARGN})
  else()
    target_precompile_headers(${target} REUSE_FROM lanternfall_engine)
  endif()
endfunction()

# lanternfall_library(NAME DIR [DEPS ...]): a static library from every .cpp under DIR.
# New files are picked up on the next build (CONFIGURE_DEPENDS). A sub-folder with its own
# CMakeLists.txt is a library of its own and left out.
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
