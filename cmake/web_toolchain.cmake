# The browser build's toolchain: Emscripten's compilers and platform (Debian's emscripten package), and
# GRIPLING_WEB, which switches the project to its web dependencies (cmake/web_dependencies.cmake).
#
#   cmake -S . -B build/web-cmake -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/web_toolchain.cmake \
#         -DGRIPLING_WEB_DEPS=build/web-deps
#
# scripts/web does all of it, with the environment the compiler needs (NODE_PATH, EMSDK_PYTHON).
set(EMSCRIPTEN_ROOT_PATH /usr/share/emscripten CACHE PATH "Emscripten's installation")
include(${EMSCRIPTEN_ROOT_PATH}/cmake/Modules/Platform/Emscripten.cmake)
set(GRIPLING_WEB ON CACHE BOOL "Build for the browser" FORCE)
