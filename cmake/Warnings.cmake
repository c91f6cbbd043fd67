# Warnings for our own targets: everything we write compiles clean.
function(tessoria_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror
    -Wno-missing-field-initializers)
  # GCC 12's optimiser reports false "maybe uninitialized" and "restrict" cases inside
  # libstdc++'s string code; keep them visible but not fatal. Every build counts, since the
  # sanitizer presets optimise their Debug builds (-O1).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-error=maybe-uninitialized -Wno-error=restrict)
  endif()
endfunction()

# A library target of ours: sources globbed from src/, public headers in include/.
function(tessoria_library target)
  cmake_parse_arguments(ARG "" "" "LIBS;PRIVATE_LIBS" ${ARGN})
  file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/src/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/src/*.h)
  if(_srcs)
    add_library(${target} STATIC ${_srcs})
    target_include_directories(${target} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include
      PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src)
    target_link_libraries(${target} PUBLIC ${ARG_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
    tessoria_warnings(${target})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${CMAKE_CURRENT_SOURCE_DIR}/include)
    target_link_libraries(${target} INTERFACE ${ARG_LIBS})
  endif()
endfunction()

# A feature folder (features/NAME): the core target NAME from include/ and src/ (models,
# protocol, commands, presenters; no Qt), the target NAME_views with the view interfaces and
# view data under views/include (and Qt-free view state under views/src), and the Qt views in
# ui/ when that folder has a CMakeLists.txt (NAME_ui links NAME_views and kit_ui only, so it never sees the wire).
#
#   tessoria_feature(table [LIBS more core links...])
function(tessoria_feature name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  # View state without Qt (animation maths a widget paints) may live in views/src.
  file(GLOB_RECURSE _views_srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/views/src/*.cpp)
  if(_views_srcs)
    add_library(${name}_views STATIC ${_views_srcs})
    target_include_directories(${name}_views PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/views/include)
    target_link_libraries(${name}_views PUBLIC kit platform)
    tessoria_warnings(${name}_views)
  else()
    add_library(${name}_views INTERFACE)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/views/include)
      target_include_directories(${name}_views INTERFACE ${CMAKE_CURRENT_SOURCE_DIR}/views/include)
    endif()
    target_link_libraries(${name}_views INTERFACE kit platform)
  endif()
  tessoria_library(${name} LIBS ${name}_views wire foundation kit platform ${ARG_LIBS})
  if(TESSORIA_BUILD_APP AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/ui/CMakeLists.txt)
    add_subdirectory(ui)
  endif()
endfunction()
