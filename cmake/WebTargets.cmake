# The browser build's two programs, included from app/ when building with emscripten:
#  - boilerworks (the page's module): boilerworks.js, .wasm and .data, with index.html
#    copied beside them; the tuning files (at the source tree's path, where the scene looks
#    for them on every platform) and the cut font are packed into the .data file;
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
  -sEXPORTED_FUNCTIONS=_main,_boilerworks_state -sEXPORTED_RUNTIME_METHODS=UTF8ToString
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets/tuning@${PROJECT_SOURCE_DIR}/assets/tuning"
  "SHELL:--preload-file ${PROJECT_BINARY_DIR}/bundle/fonts@/assets/fonts")
set_property(TARGET boilerworks APPEND PROPERTY LINK_DEPENDS
  ${PROJECT_SOURCE_DIR}/assets/tuning ${PROJECT_BINARY_DIR}/bundle/fonts/${BOILERWORKS_FONT_NAME})
add_custom_command(TARGET boilerworks POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/web/index.html ${WEB_OUT}/index.html
  VERBATIM)

add_executable(boilerworks-node main.cpp)
target_include_directories(boilerworks-node PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(boilerworks-node PRIVATE driver)
target_compile_definitions(boilerworks-node PRIVATE BOILERWORKS_NO_WINDOW)
set_target_properties(boilerworks-node PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR} SUFFIX ".js")
target_link_options(boilerworks-node PRIVATE ${WEB_COMMON_LINK} -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1)
