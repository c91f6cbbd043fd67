# Debug and sanitizer trees hold several gigabytes of debug information. Thin archives keep a
# static library as a list of its object files instead of a second copy of them, and the
# linker compresses the debug sections of every program it writes; neither changes the code.
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang" AND CMAKE_SYSTEM_NAME STREQUAL "Linux")
  foreach(lang C CXX)
    set(CMAKE_${lang}_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <LINK_FLAGS> <OBJECTS>")
    set(CMAKE_${lang}_ARCHIVE_APPEND "<CMAKE_AR> qT <TARGET> <LINK_FLAGS> <OBJECTS>")
  endforeach()
  add_link_options(LINKER:--compress-debug-sections=zlib)
endif()
