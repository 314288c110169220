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
# One static library per folder from every .cpp in it (recursively). Our libraries are linked whole-archive
# because components register their types from static initialisers that nothing else references.
function(gripling_library name)
  cmake_parse_arguments(ARG "" "" "DEPENDS;EXTERNAL" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${GRIPLING_WARNINGS} ${GRIPLING_FLOAT_FLAGS})
  target_compile_options(${name} PUBLIC ${GRIPLING_FLOAT_FLAGS})
  foreach(dep ${ARG_DEPENDS})
    target_link_libraries(${name} PUBLIC "$<LINK_LIBRARY:WHOLE_ARCHIVE,${dep}>")
  endforeach()
  if(ARG_EXTERNAL)
    target_link_libraries(${name} PUBLIC ${ARG_EXTERNAL})
  endif()
endfunction()

# gripling_link(TARGET libs...): link an executable against our libraries (whole-archive, see above).
function(gripling_link target)
  foreach(dep ${ARGN})
    target_link_libraries(${target} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${dep}>")
  endforeach()
  target_compile_options(${target} PRIVATE ${GRIPLING_WARNINGS} ${GRIPLING_FLOAT_FLAGS})
endfunction()
