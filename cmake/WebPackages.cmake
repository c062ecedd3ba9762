# For the browser build: the header-only libraries glm, nlohmann-json, fmt and stb come from
# the build machine's Debian packages. Their folders are linked into one include folder of
# their own, so that em++ never sees the machine's other headers (its C library above all).

set(BOILERWORKS_WEB_HEADERS ${CMAKE_BINARY_DIR}/web-headers)
file(REMOVE_RECURSE ${BOILERWORKS_WEB_HEADERS})
file(MAKE_DIRECTORY ${BOILERWORKS_WEB_HEADERS})
foreach(folder glm nlohmann fmt stb)
  if(NOT IS_DIRECTORY /usr/include/${folder})
    message(FATAL_ERROR "the browser build needs /usr/include/${folder}: run scripts/install-deps --web")
  endif()
  file(CREATE_LINK /usr/include/${folder} ${BOILERWORKS_WEB_HEADERS}/${folder} SYMBOLIC)
endforeach()

add_library(web_headers INTERFACE)
target_include_directories(web_headers SYSTEM INTERFACE ${BOILERWORKS_WEB_HEADERS})
add_library(glm::glm ALIAS web_headers)
add_library(nlohmann_json::nlohmann_json ALIAS web_headers)
add_library(fmt_header_only INTERFACE)
target_link_libraries(fmt_header_only INTERFACE web_headers)
target_compile_definitions(fmt_header_only INTERFACE FMT_HEADER_ONLY=1)
add_library(fmt::fmt-header-only ALIAS fmt_header_only)
set(STB_INCLUDE_PARENT ${BOILERWORKS_WEB_HEADERS})
