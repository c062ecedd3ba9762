# Include views: each library compiles against a folder of links to the parts of the source
# tree it may use, instead of the repository root, so that an include across a layer (the
# engine including the game, the game the scene or a platform backend) fails to compile.
# scripts/check-includes checks the same rules line by line, and internal headers besides.

set(BOILERWORKS_VIEWS_DIR ${CMAKE_BINARY_DIR}/include-views)

# The engine's modules every layer above the platform may see.
set(BOILERWORKS_ENGINE_MODULES audio core input json math path physics render routine store text tween ui)

# boilerworks_include_view(TARGET VIEW PATHS...): TARGET sees, under VIEW, each of PATHS
# (folders or files of the source tree, relative to its root) at the same relative place.
function(boilerworks_include_view target view)
  set(root ${BOILERWORKS_VIEWS_DIR}/${view})
  file(REMOVE_RECURSE ${root})
  foreach(path ${ARGN})
    get_filename_component(parent ${root}/${path} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${path} ${root}/${path} SYMBOLIC)
  endforeach()
  target_include_directories(${target} PRIVATE ${root})
endfunction()

# The engine's modules as view paths (engine/core, engine/tween, ...). The physics module is
# given file by file, without its dynamics folder, which only the template kit may see
# (BOILERWORKS_DYNAMICS_PATH).
set(BOILERWORKS_DYNAMICS_PATH engine/physics/dynamics)
function(boilerworks_engine_paths out)
  set(paths "")
  foreach(module ${BOILERWORKS_ENGINE_MODULES})
    if(module STREQUAL "physics")
      file(GLOB files LIST_DIRECTORIES false RELATIVE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/engine/physics/*)
      list(APPEND paths ${files})
    else()
      list(APPEND paths engine/${module})
    endif()
  endforeach()
  set(${out} ${paths} PARENT_SCOPE)
endfunction()

# The platform's headless backends: the files of engine/platform itself, not its folders
# (gles, openal, window, web), which only the executables' own libraries see.
function(boilerworks_platform_paths out)
  file(GLOB entries LIST_DIRECTORIES false RELATIVE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/engine/platform/*)
  set(${out} ${entries} PARENT_SCOPE)
endfunction()
