# Helpers shared by every folder's CMakeLists.txt.

# Flags for our own code only; third-party headers are included as SYSTEM so their warnings stay quiet.
# No floating-point contraction and no -march=native: replays must be bit-identical across builds.
set(GRIPLING_WARNINGS -Wall -Wextra -Werror -Wno-missing-field-initializers)
set(GRIPLING_FLOAT_FLAGS -ffp-contract=off)
if(GRIPLING_SANITIZE)
  set(GRIPLING_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_compile_options(${GRIPLING_SANITIZER_FLAGS})
  add_link_options(${GRIPLING_SANITIZER_FLAGS})
endif()

# gripling_library(NAME [DEPENDS our libs...] [EXTERNAL imported targets...])
# One library per folder from every .cpp in it (recursively). Shared, because components register their types
# from static initialisers that nothing else references: a shared library runs all of them when it loads (a
# static archive would drop them), and it loads after the libraries it depends on, so bases register first.
function(gripling_library name)
  cmake_parse_arguments(ARG "" "" "DEPENDS;EXTERNAL" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} SHARED ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${GRIPLING_WARNINGS})
  target_compile_options(${name} PUBLIC ${GRIPLING_FLOAT_FLAGS})
  # Calls inside one library bind locally, as in a static build.
  target_compile_options(${name} PRIVATE -fno-semantic-interposition)
  target_link_options(${name} PRIVATE -Wl,--no-undefined)
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS} ${ARG_EXTERNAL})
endfunction()

# gripling_link(TARGET libs...): link an executable against our libraries.
function(gripling_link target)
  target_link_libraries(${target} PRIVATE ${ARGN})
  target_compile_options(${target} PRIVATE ${GRIPLING_WARNINGS} ${GRIPLING_FLOAT_FLAGS})
  # Keep libraries that only register types (nothing references them by symbol).
  target_link_options(${target} PRIVATE -Wl,--no-as-needed)
endfunction()
