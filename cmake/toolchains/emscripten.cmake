# The browser build with Debian's emscripten (3.1.6): the plain C++ core compiled to WebAssembly
# and to plain JavaScript. Usage (scripts/web):
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/emscripten.cmake
# Debian's emcc runs its JavaScript tools with Debian's node modules (acorn): NODE_PATH must
# include /usr/share/nodejs when CMake and Ninja run; scripts/web sets it.
set(quillan_emscripten_root /usr/share/emscripten CACHE PATH "Emscripten's installation")
include(${quillan_emscripten_root}/cmake/Modules/Platform/Emscripten.cmake)

# The page is downloaded and carried about: a size-first build (scripts/web builds MinSizeRel).
set(CMAKE_CXX_FLAGS_MINSIZEREL_INIT "-Oz -DNDEBUG")

# Test programs run under node, which must load the module at once: node's fetch cannot read a
# file path, so the WebAssembly is compiled synchronously in test builds (quillan_node_program).
find_program(quillan_node NAMES node nodejs REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${quillan_node} CACHE FILEPATH "Runs the test programs" FORCE)
