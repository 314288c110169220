# The third-party parts of the browser build, under the names the native build finds them by, so the folders'
# CMakeLists.txt stay the same. GRIPLING_WEB_DEPS is the folder scripts/web fills from Debian's archive:
#   include/      the header-only libraries copied from their Debian packages (fmt, nlohmann, CLI, glm, stb)
#   src/bullet-*  Bullet's Debian source, built into bullet-build/ with em++ (single precision, as Debian's)
#   src/imgui-*   Dear ImGui's Debian source, compiled here
if(NOT GRIPLING_WEB_DEPS OR NOT EXISTS ${GRIPLING_WEB_DEPS}/include)
  message(FATAL_ERROR "GRIPLING_WEB_DEPS must name the folder scripts/web prepares (build/web-deps)")
endif()
get_filename_component(GRIPLING_WEB_DEPS ${GRIPLING_WEB_DEPS} ABSOLUTE)
file(GLOB bullet_source ${GRIPLING_WEB_DEPS}/src/bullet-*/src)
file(GLOB imgui_source ${GRIPLING_WEB_DEPS}/src/imgui-*)
if(NOT bullet_source OR NOT imgui_source OR NOT EXISTS ${GRIPLING_WEB_DEPS}/bullet-build)
  message(FATAL_ERROR "${GRIPLING_WEB_DEPS}: Bullet or Dear ImGui sources missing; run scripts/web")
endif()

# fmt as headers only; every folder sees the header libraries as system headers, as on the desktop.
include_directories(SYSTEM ${GRIPLING_WEB_DEPS}/include)
add_compile_definitions(FMT_HEADER_ONLY=1 GRIPLING_GLES=1 GRIPLING_WEB=1)
# Emscripten's C++ library has coroutines under std::experimental only (its compiler takes both): a <coroutine>
# made in the build folder gives them their standard names.
set(web_generated ${CMAKE_BINARY_DIR}/web_generated)
file(WRITE ${web_generated}/include/coroutine.in [=[
#pragma once
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::noop_coroutine_handle;
using std::experimental::noop_coroutine_promise;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
]=])
configure_file(${web_generated}/include/coroutine.in ${web_generated}/include/coroutine COPYONLY)
include_directories(SYSTEM ${web_generated}/include)
add_compile_options(-Wno-deprecated-experimental-coroutine)
# std::bit_cast is missing from that library too; the compiler's builtin stands in.
file(WRITE ${web_generated}/web_compat.h.in [=[
#pragma once
#include <bit>
#if !defined(__cpp_lib_bit_cast)
namespace std {
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept { return __builtin_bit_cast(To, from); }
}  // namespace std
#endif
]=])
configure_file(${web_generated}/web_compat.h.in ${web_generated}/web_compat.h COPYONLY)
add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:SHELL:-include ${web_generated}/web_compat.h>")
# The desktop's compiler (GCC) holds our code to its warnings as errors; this compiler's own extra conversion
# warnings are shown, not fatal, so a warning only clang knows never breaks the browser build.
set(GRIPLING_WARNINGS -Wall -Wextra -Wshadow -Wconversion -Wno-sign-conversion -Wno-shorten-64-to-32
    -Wno-unused-private-field -Wno-missing-field-initializers)
# Exceptions are part of the engine's error handling; the browser build keeps them as WebAssembly's own
# exceptions (every browser with WebGL2 has them). Emscripten's older JavaScript exceptions route every call
# that may throw through JavaScript, which made a frame many times slower.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)

# Each library's sources parse the standard library, nlohmann-json and fmt headers once, as a precompiled
# header: its compiler spends most of a file's time reading them (the browser build, cold, is most of the page
# tests' cost). Only headers no project macro configures: glm is left out (platform/core/math.h sets its
# options). The desktop build compiles every file on its own, so a missing include still fails there.
set(GRIPLING_PRECOMPILED_HEADERS
    <algorithm> <array> <chrono> <cmath> <cstdint> <filesystem> <functional> <limits> <map> <memory> <optional>
    <string> <string_view> <typeindex> <unordered_map> <vector> <fmt/format.h> <nlohmann/json.hpp>)

# The math functions are third_party/musl_math here too, linked whole as on the desktop (platform/core): the
# wasm linker then never takes the C library's own sin, cos, ... so the page computes the desktop's bits
# whichever emscripten's C library is. CMake knows no whole-archive form for this platform; wasm-ld's flags.
set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)

foreach(target fmt::fmt nlohmann_json::nlohmann_json CLI11::CLI11 SDL2::SDL2 PkgConfig::OPENGL PkgConfig::EGL)
  add_library(${target} INTERFACE IMPORTED)
endforeach()

# stb: the implementations the desktop gets from Debian's libstb, compiled once from the same headers.
set(stb_implementation ${web_generated}/stb_implementation.c)
file(WRITE ${stb_implementation}.in [=[
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_TRUETYPE_IMPLEMENTATION
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_image.h>
#include <stb_image_write.h>
#include <stb_rect_pack.h>
#include <stb_truetype.h>
#undef STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>
]=])
configure_file(${stb_implementation}.in ${stb_implementation} COPYONLY)
add_library(web_stb STATIC ${stb_implementation})
target_include_directories(web_stb SYSTEM PUBLIC ${GRIPLING_WEB_DEPS}/include/stb)
target_compile_options(web_stb PRIVATE -w)
add_library(PkgConfig::STB INTERFACE IMPORTED)
target_link_libraries(PkgConfig::STB INTERFACE web_stb)

# Bullet, built by scripts/web.
add_library(PkgConfig::BULLET INTERFACE IMPORTED)
target_include_directories(PkgConfig::BULLET SYSTEM INTERFACE ${bullet_source})
foreach(part BulletSoftBody BulletDynamics BulletCollision LinearMath)
  target_link_libraries(PkgConfig::BULLET INTERFACE ${GRIPLING_WEB_DEPS}/bullet-build/src/${part}/lib${part}.a)
endforeach()

# Dear ImGui with the font and packing code of stb, as Debian builds it.
add_library(web_imgui STATIC ${imgui_source}/imgui.cpp ${imgui_source}/imgui_draw.cpp ${imgui_source}/imgui_tables.cpp
            ${imgui_source}/imgui_widgets.cpp)
target_include_directories(web_imgui SYSTEM PUBLIC ${imgui_source} ${GRIPLING_WEB_DEPS}/include)
target_compile_definitions(web_imgui PUBLIC
  IMGUI_DISABLE_STB_RECT_PACK_IMPLEMENTATION "IMGUI_STB_RECT_PACK_FILENAME=<stb/stb_rect_pack.h>"
  IMGUI_DISABLE_STB_TRUETYPE_IMPLEMENTATION "IMGUI_STB_TRUETYPE_FILENAME=<stb/stb_truetype.h>")
target_compile_options(web_imgui PRIVATE -w)
target_link_libraries(web_imgui PUBLIC web_stb)
add_library(PkgConfig::IMGUI INTERFACE IMPORTED)
target_link_libraries(PkgConfig::IMGUI INTERFACE web_imgui)
set(IMGUI_BACKEND_SOURCES ${imgui_source}/backends)
