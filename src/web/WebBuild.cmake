# SPDX-License-Identifier: GPL-3.0-or-later
# The browser build's program: attention-span.js and attention-span.wasm, with the content the game
# reads (scene.json and the locale tables) packed into attention-span.data and read from /content.
# scripts/build-web puts them, the page, the art and the fonts together in site/.
file(GLOB WEB_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
add_executable(attention-span ${WEB_SOURCES})
target_link_libraries(attention-span PRIVATE frontend scene nlohmann_json::nlohmann_json)
# Like every layer, the web front end sees its own folder and the layers it links, nothing else.
file(MAKE_DIRECTORY ${LAYER_ROOTS}/web)
file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/src/web ${LAYER_ROOTS}/web/web SYMBOLIC)
target_include_directories(attention-span PRIVATE ${LAYER_ROOTS}/web)
set(AS_CONTENT_SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/content)
file(GLOB_RECURSE AS_PACKED_CONTENT CONFIGURE_DEPENDS ${AS_CONTENT_SOURCE}/*.json)
set_property(TARGET attention-span APPEND PROPERTY LINK_DEPENDS ${AS_PACKED_CONTENT})
target_link_options(attention-span PRIVATE
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free
  -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString,stringToUTF8,lengthBytesUTF8
  "SHELL:--preload-file ${AS_CONTENT_SOURCE}/scene.json@/content/scene.json"
  "SHELL:--preload-file ${AS_CONTENT_SOURCE}/locale@/content/locale")
