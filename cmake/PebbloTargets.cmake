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
endfunction()

# pebblo_tests(NAME FOLDER [DEPS ...] [EXCLUDE SUBFOLDER ...]): one GoogleTest binary of every .cpp
# under tests/FOLDER, except those under the excluded subfolders (built as libraries of their own).
function(pebblo_tests name folder)
  cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE" ${ARGN})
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
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 TEST_LIST ${name}_TESTS)
  # The environment is set once the tests are discovered: a list handed to gtest_discover_tests
  # through PROPERTIES loses every entry but its first.
  set(environment_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_environment.cmake)
  file(WRITE ${environment_file} "set_tests_properties(\${${name}_TESTS} PROPERTIES ENVIRONMENT \"\
SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;ALSOFT_DRIVERS=null;PEBBLO_ASSETS=${CMAKE_BINARY_DIR}/assets\")\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${environment_file})
endfunction()
