# The game's font: DejaVu Sans Bold from the build machine's fonts-dejavu-core, cut at build
# time to the characters the renderer bakes (printable ASCII and Latin-1), so that the
# desktop and the browser bundle ship the same small file (25 KB instead of 705 KB).

set(BOILERWORKS_FONT_NAME "DejaVuSans-Bold-Subset.ttf")
set(BOILERWORKS_FONT_SOURCE "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf" CACHE FILEPATH
    "The TrueType font the game's subset is cut from")
find_program(PYFTSUBSET pyftsubset REQUIRED)

# boilerworks_font(TARGET DIR): cuts the subset into DIR/fonts before TARGET builds.
function(boilerworks_font target dir)
  set(out ${dir}/fonts/${BOILERWORKS_FONT_NAME})
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}/fonts
    COMMAND ${PYFTSUBSET} ${BOILERWORKS_FONT_SOURCE} --unicodes=U+0020-007E,U+00A0-00FF --no-hinting
            --layout-features= --notdef-outline --output-file=${out}
    DEPENDS ${BOILERWORKS_FONT_SOURCE}
    COMMENT "Cutting the game's font to its characters"
    VERBATIM)
  add_custom_target(${target}_font DEPENDS ${out})
  add_dependencies(${target} ${target}_font)
endfunction()
