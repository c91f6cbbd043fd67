# One GoogleTest executable per area, registered with CTest under a label
# (unit, e2e, views). Tests are offline, use no fixed ports and never sleep.
#
#   tessoria_add_test(NAME platform_tests LABEL unit
#                     SOURCES a_test.cpp ... | GLOB dir  LIBS platform ...)
function(tessoria_add_test)
  if(NOT TESSORIA_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "NAME;LABEL;GLOB;TIMEOUT" "SOURCES;LIBS;ENV" ${ARGN})
  set(_srcs ${ARG_SOURCES})
  if(ARG_GLOB)
    file(GLOB_RECURSE _globbed CONFIGURE_DEPENDS ${ARG_GLOB}/*.cpp)
    # A timing/ folder holds tools run by hand beside the tests, never the suite's own.
    list(FILTER _globbed EXCLUDE REGEX "/timing/")
    list(APPEND _srcs ${_globbed})
  endif()
  if(NOT _srcs)
    return()
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  add_executable(${ARG_NAME} ${_srcs})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_LIBS} GTest::gmock GTest::gtest_main Threads::Threads)
  tessoria_warnings(${ARG_NAME})
  add_test(NAME ${ARG_NAME} COMMAND ${ARG_NAME} --gtest_brief=1)
  set_tests_properties(${ARG_NAME} PROPERTIES LABELS "${ARG_LABEL}" TIMEOUT ${ARG_TIMEOUT})
  if(ARG_ENV)
    set_tests_properties(${ARG_NAME} PROPERTIES ENVIRONMENT "${ARG_ENV}")
  endif()
endfunction()

# A views test: Qt widgets built offscreen with the views harness (libs/kit/ui/testing), which
# saves screenshots under <build>/screenshots. Label `views`; only built with the app.
#
#   tessoria_add_views_test(NAME lobby_views_tests GLOB dir LIBS lobby_ui)
function(tessoria_add_views_test)
  if(NOT TESSORIA_BUILD_TESTS OR NOT TESSORIA_BUILD_APP)
    return()
  endif()
  cmake_parse_arguments(ARG "" "NAME;GLOB;TIMEOUT" "SOURCES;LIBS" ${ARGN})
  find_package(Qt6 REQUIRED COMPONENTS Test)
  tessoria_add_test(NAME ${ARG_NAME} LABEL views GLOB ${ARG_GLOB} TIMEOUT ${ARG_TIMEOUT}
    SOURCES ${ARG_SOURCES} LIBS ${ARG_LIBS} views_testing Qt6::Test
    ENV QT_QPA_PLATFORM=offscreen)
endfunction()
