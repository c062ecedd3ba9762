# Writes OUT, a header defining BOILERWORKS_BUILD_VERSION as the source tree's commit
# (git describe --always --dirty), or "unknown" outside a git tree. Run at every build; the
# file is rewritten only when the text changes, so nothing is rebuilt for nothing.
execute_process(COMMAND git describe --always --dirty --abbrev=12
                WORKING_DIRECTORY ${SOURCE_DIR}
                OUTPUT_VARIABLE version OUTPUT_STRIP_TRAILING_WHITESPACE
                RESULT_VARIABLE failed ERROR_QUIET)
if(failed OR version STREQUAL "")
  set(version "unknown")
endif()
set(text "#define BOILERWORKS_BUILD_VERSION \"${version}\"\n")
if(EXISTS ${OUT})
  file(READ ${OUT} old)
endif()
if(NOT old STREQUAL text)
  file(WRITE ${OUT} "${text}")
endif()
