# One library per floor. Sources are globbed by folder, so adding a file touches no list.

set(PEBBLO_WARNINGS -Wall -Wextra -Wpedantic -Werror -Wno-unused-parameter
    -Wno-gnu-zero-variadic-macro-arguments -Wno-nested-anon-types -Wno-gnu-anonymous-struct)

function(pebblo_options target)
  target_compile_options(${target} PRIVATE ${PEBBLO_WARNINGS})
  target_compile_features(${target} PUBLIC cxx_std_20)
  if(PEBBLO_SANITIZE)
    target_compile_options(${target} PUBLIC -fsanitize=address,undefined -fno-sanitize-recover=undefined
                                            -fno-omit-frame-pointer)
    target_link_options(${target} PUBLIC -fsanitize=address,undefined)
  endif()
endfunction()

# The headers that nearly every source includes: the standard library, fmt, glm and the engine's
# core. They are compiled once, and every target of the game reuses that one precompiled header,
# which only needs the compile flags that pebblo_options gives them all (a target's own definitions
# are fine). -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON builds without it, which shows a source or header
# that leans on it instead of including what it uses.
set(PEBBLO_PRECOMPILED_HEADERS
  <algorithm> <any> <array> <chrono> <cmath> <coroutine> <cstdint> <deque> <filesystem> <functional> <map>
  <memory> <optional> <set> <span> <sstream> <string> <string_view> <unordered_map> <utility> <variant>
  <vector> <fmt/format.h> <glm/mat4x4.hpp> <glm/vec2.hpp> <glm/vec3.hpp> <glm/vec4.hpp>
  ${PROJECT_SOURCE_DIR}/src/runtime/core/color.h ${PROJECT_SOURCE_DIR}/src/runtime/core/component.h
  ${PROJECT_SOURCE_DIR}/src/runtime/core/describe.h ${PROJECT_SOURCE_DIR}/src/runtime/core/event.h
  ${PROJECT_SOURCE_DIR}/src/runtime/core/field_codec.h ${PROJECT_SOURCE_DIR}/src/runtime/core/log.h
  ${PROJECT_SOURCE_DIR}/src/runtime/core/object.h ${PROJECT_SOURCE_DIR}/src/runtime/core/ref.h
  ${PROJECT_SOURCE_DIR}/src/runtime/core/task.h ${PROJECT_SOURCE_DIR}/src/runtime/core/value.h)

# pebblo_precompiled_host(NAME HEADER ... [OPTIONS flag ...]): a target that does nothing but compile
# the headers given, for other targets to reuse through pebblo_precompiled. The OPTIONS are compile
# flags beyond pebblo_options that the reusing targets share.
function(pebblo_precompiled_host name)
  cmake_parse_arguments(ARG "" "" "OPTIONS" ${ARGN})
  set(source ${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "// Compiles the precompiled header of ${name} and nothing more.\n")
  add_library(${name} OBJECT ${source})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PRIVATE fmt::fmt glm::glm)
  pebblo_options(${name})
  target_compile_options(${name} PRIVATE ${ARG_OPTIONS})
  target_precompile_headers(${name} PRIVATE ${ARG_UNPARSED_ARGUMENTS})
endfunction()

# pebblo_precompiled(TARGET [HOST]): TARGET's sources start from HOST's precompiled header
# (pebblo_precompiled by default).
function(pebblo_precompiled target)
  set(host pebblo_precompiled)
  if(ARGC GREATER 1)
    set(host ${ARGV1})
  endif()
  target_precompile_headers(${target} REUSE_FROM ${host})
endfunction()

# Our own libraries are always linked whole, so that every component that describes itself
# registers, even when no code names it. (A library must be linked the same way everywhere.)
function(pebblo_link_list out)
  set(result)
  foreach(dep IN LISTS ARGN)
    if(dep MATCHES "^pebblo_")
      list(APPEND result "$<LINK_LIBRARY:WHOLE_ARCHIVE,${dep}>")
    else()
      list(APPEND result ${dep})
    endif()
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# pebblo_library(NAME FOLDER [DEPS ...]): a static library of every .cpp under src/FOLDER.
function(pebblo_library name folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${folder}/*.cpp)
  if(NOT sources)
    # A floor that holds no code yet still links, so that the floors above can name it.
    set(placeholder ${CMAKE_CURRENT_BINARY_DIR}/${name}_placeholder.cpp)
    file(WRITE ${placeholder} "// ${folder}/ holds no sources yet.\n")
    set(sources ${placeholder})
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  pebblo_link_list(deps ${ARG_DEPS})
  target_link_libraries(${name} PUBLIC ${deps})
  pebblo_options(${name})
  pebblo_precompiled(${name})
endfunction()

# pebblo_tests(NAME FOLDER [DEPS ...] [EXCLUDE SUBFOLDER ...] [COST N]): one GoogleTest binary of every
# .cpp under tests/FOLDER, except those under the excluded subfolders (built as libraries of their
# own). ctest starts tests of a higher COST first, so that on a machine with no timings of an earlier
# run the long ones do not start last and keep the rest waiting.
function(pebblo_tests name folder)
  cmake_parse_arguments(ARG "" "COST" "DEPS;EXCLUDE" ${ARGN})
  if(NOT ARG_COST)
    set(ARG_COST 0)
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${folder}/*.cpp)
  foreach(excluded IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/tests/${folder}/${excluded}/")
  endforeach()
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/src)
  pebblo_link_list(deps ${ARG_DEPS})
  target_link_libraries(${name} PRIVATE ${deps} pebblo_test_support GTest::gtest GTest::gmock)
  pebblo_options(${name})
  pebblo_precompiled(${name} pebblo_test_precompiled)
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 TEST_LIST ${name}_TESTS)
  # The environment is set once the tests are discovered: a list handed to gtest_discover_tests
  # through PROPERTIES loses every entry but its first.
  set(environment_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_environment.cmake)
  file(WRITE ${environment_file} "set_tests_properties(\${${name}_TESTS} PROPERTIES ENVIRONMENT \"\
SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;ALSOFT_DRIVERS=null;PEBBLO_ASSETS=${CMAKE_BINARY_DIR}/assets\" COST ${ARG_COST})\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${environment_file})
endfunction()
