# SPDX-License-Identifier: GPL-3.0-or-later
# The browser build's options and dependencies. The game reads bad files by catching exceptions, so
# they are on (emscripten leaves them off by default), as WebAssembly's own exceptions: emscripten's
# JavaScript emulation sends every call that may throw out through JavaScript, which made building the
# scene twice as slow (current browsers all run the native form). Its library has coroutines only as
# experimental.
add_compile_options(-fwasm-exceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fwasm-exceptions)

# JSON for Modern C++ is header-only: the build machine's copy is used through a folder that holds only
# it, so none of the machine's other headers reach em++.
find_path(AS_NLOHMANN_INCLUDE nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(AS_WEB_INCLUDE ${CMAKE_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${AS_WEB_INCLUDE})
file(CREATE_LINK ${AS_NLOHMANN_INCLUDE}/nlohmann ${AS_WEB_INCLUDE}/nlohmann SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${AS_WEB_INCLUDE})
