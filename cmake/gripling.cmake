# Helpers shared by every folder's CMakeLists.txt.

# Flags for our own code only; third-party headers are included as SYSTEM so their warnings stay quiet.
# No floating-point contraction and no -march=native: replays must be bit-identical across builds.
set(GRIPLING_WARNINGS -Wall -Wextra -Wshadow -Wconversion -Werror -Wno-missing-field-initializers)
set(GRIPLING_FLOAT_FLAGS -ffp-contract=off)
if(GRIPLING_SANITIZE)
  set(GRIPLING_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_compile_options(${GRIPLING_SANITIZER_FLAGS})
  add_link_options(${GRIPLING_SANITIZER_FLAGS})
  # Line tables are all a sanitizer's stack trace needs.
  add_compile_options(-g1)
endif()
# The libFuzzer build (clang): every library is instrumented for coverage, with the address and undefined-behaviour
# checks; only the fuzz executables link libFuzzer itself.
if(GRIPLING_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "GRIPLING_FUZZ needs clang (-DCMAKE_CXX_COMPILER=clang++)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
  # clang's -Wconversion also warns of sign changes, which the project's compiler (g++) does not: not errors here.
  list(APPEND GRIPLING_WARNINGS -Wno-sign-conversion -Wno-error)
endif()
# A link is the memory peak of a build: every test executable links the whole game, and with the sanitizers a link
# takes 2-3.5 GB. lld (scripts/install-dependencies) needs less of it than the default linker and a fraction of its
# time; Ninja runs no more links at once than the machine's memory holds, whatever -j says.
find_program(GRIPLING_LLD ld.lld)
if(GRIPLING_LLD AND NOT EMSCRIPTEN)
  add_link_options(-fuse-ld=lld)
endif()
cmake_host_system_information(RESULT GRIPLING_MEMORY_MB QUERY TOTAL_PHYSICAL_MEMORY)
math(EXPR GRIPLING_LINK_JOBS "${GRIPLING_MEMORY_MB} / 4000")
if(GRIPLING_LINK_JOBS LESS 1)
  set(GRIPLING_LINK_JOBS 1)
endif()
set_property(GLOBAL APPEND PROPERTY JOB_POOLS gripling_link=${GRIPLING_LINK_JOBS})
set(CMAKE_JOB_POOL_LINK gripling_link)
# Unused code and data are dropped at link time (every executable links the whole game's archives).
add_compile_options(-ffunction-sections -fdata-sections)
add_link_options(-Wl,--gc-sections)

# The declared edges between our libraries, written at configure time for the structure test
# (tests/structure): one line per library, "name folder dependency...".
set(GRIPLING_LIBRARY_GRAPH ${PROJECT_BINARY_DIR}/library_graph.txt)
file(WRITE ${GRIPLING_LIBRARY_GRAPH} "")

# gripling_library(NAME [DEPENDS our libs...] [EXTERNAL imported targets...] [EXCLUDE regexes...])
# One static library per folder from every .cpp in it (recursively), less the files whose names match an
# EXCLUDE regex (a folder with a desktop and a browser implementation builds one of them). Types and systems are registered by the
# library's own registration function, called from the engine's start-up list, so nothing depends on a static
# initialiser that a static archive would drop. Third-party libraries are private: a library that wraps one is
# the only one that sees its headers.
function(gripling_library name)
  cmake_parse_arguments(ARG "" "" "DEPENDS;EXTERNAL;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(pattern ${ARG_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX ${pattern})
  endforeach()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${GRIPLING_WARNINGS})
  target_compile_options(${name} PUBLIC ${GRIPLING_FLOAT_FLAGS})
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS} PRIVATE ${ARG_EXTERNAL})
  if(GRIPLING_PRECOMPILED_HEADERS)  # the browser build's (cmake/web_dependencies.cmake)
    target_precompile_headers(${name} PRIVATE ${GRIPLING_PRECOMPILED_HEADERS})
  endif()
  gripling_record_library(${name} ${ARG_DEPENDS})
endfunction()

# gripling_record_library(NAME our libs...): adds a library of the current folder and its declared dependencies
# to the graph (gripling_library does it; a library made otherwise, such as app/'s, calls it itself).
function(gripling_record_library name)
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  string(JOIN " " edges ${name} ${folder} ${ARGN})
  file(APPEND ${GRIPLING_LIBRARY_GRAPH} "${edges}\n")
endfunction()

# gripling_link(TARGET libs...): link an executable against our libraries.
function(gripling_link target)
  target_link_libraries(${target} PRIVATE ${ARGN})
  target_compile_options(${target} PRIVATE ${GRIPLING_WARNINGS} ${GRIPLING_FLOAT_FLAGS})
endfunction()
