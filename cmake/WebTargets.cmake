# The browser build's programs and its site, included from app/ when building with emscripten:
#  - boilerworks (the page's module): boilerworks.js, .wasm and .data; the tuning files (at
#    the source tree's path, where the scene looks for them on every platform) and the cut
#    font are packed into the .data file;
#  - boilerworks-icons.js: paints the app icons from the game's art, on node;
#  - the site (build-web/site): the module with index.html, the manifest, the icons, the
#    service worker and a gzip and a brotli copy of each, finished by web/finish-site.mjs;
#  - boilerworks-node.js: the headless driver on node, reading and writing the machine's
#    files, for comparing a scripted game with the native build's.

set(WEB_OUT ${PROJECT_BINARY_DIR}/site)
file(MAKE_DIRECTORY ${WEB_OUT})
set(WEB_COMMON_LINK -fwasm-exceptions -sALLOW_MEMORY_GROWTH=1)

add_executable(boilerworks WebMain.cpp)
target_include_directories(boilerworks PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(boilerworks PRIVATE driver engine_web)
target_compile_definitions(boilerworks PRIVATE BOILERWORKS_FONT_NAME="${BOILERWORKS_FONT_NAME}")
boilerworks_font(boilerworks ${PROJECT_BINARY_DIR}/bundle)
set_target_properties(boilerworks PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${WEB_OUT} SUFFIX ".js")
target_link_options(boilerworks PRIVATE ${WEB_COMMON_LINK}
  -sENVIRONMENT=web -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sEXPORTED_FUNCTIONS=_main,_boilerworks_state,_boilerworks_controls -sEXPORTED_RUNTIME_METHODS=UTF8ToString
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets/tuning@${PROJECT_SOURCE_DIR}/assets/tuning"
  "SHELL:--preload-file ${PROJECT_BINARY_DIR}/bundle/fonts@/assets/fonts")
set_property(TARGET boilerworks APPEND PROPERTY LINK_DEPENDS
  ${PROJECT_SOURCE_DIR}/assets/tuning ${PROJECT_BINARY_DIR}/bundle/fonts/${BOILERWORKS_FONT_NAME})

add_executable(boilerworks-icons ${PROJECT_SOURCE_DIR}/web/AppIcons.cpp
                                 ${PROJECT_SOURCE_DIR}/engine/platform/window/PngWriter.cpp)
target_include_directories(boilerworks-icons PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(boilerworks-icons PRIVATE scene web_headers)
set_target_properties(boilerworks-icons PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR} SUFFIX ".js")
target_link_options(boilerworks-icons PRIVATE ${WEB_COMMON_LINK} -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1)

find_program(BOILERWORKS_NODE node REQUIRED)
set(WEB_SOURCES ${PROJECT_SOURCE_DIR}/web/index.html ${PROJECT_SOURCE_DIR}/web/sw.js
                ${PROJECT_SOURCE_DIR}/web/finish-site.mjs)
add_custom_command(OUTPUT ${WEB_OUT}/sw.js
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/web/index.html ${WEB_OUT}/index.html
  COMMAND ${BOILERWORKS_NODE} ${PROJECT_SOURCE_DIR}/web/finish-site.mjs ${WEB_OUT}
          --icons $<TARGET_FILE:boilerworks-icons>
  DEPENDS boilerworks boilerworks-icons ${WEB_SOURCES}
  VERBATIM)
add_custom_target(site ALL DEPENDS ${WEB_OUT}/sw.js)

add_executable(boilerworks-node main.cpp)
target_include_directories(boilerworks-node PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(boilerworks-node PRIVATE driver)
target_compile_definitions(boilerworks-node PRIVATE BOILERWORKS_NO_WINDOW)
set_target_properties(boilerworks-node PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR} SUFFIX ".js")
target_link_options(boilerworks-node PRIVATE ${WEB_COMMON_LINK} -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1)
