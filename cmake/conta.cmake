# conta_add_library(name SOURCES ... DEPENDS ... [RULES])
# RULES marks a library of plain rules: it may not reach Qt::Widgets, directly or
# through what it depends on, so the rules stay testable without a screen.
function(conta_add_library name)
  cmake_parse_arguments(A "RULES" "" "SOURCES;DEPENDS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${A_DEPENDS})
  set(widgets FALSE)
  foreach(dep IN LISTS A_DEPENDS)
    if(dep STREQUAL "Qt6::Widgets" OR dep STREQUAL "Qt6::PrintSupport")
      set(widgets TRUE)
    elseif(TARGET ${dep})
      get_target_property(w ${dep} CONTA_WIDGETS)
      if(w)
        set(widgets TRUE)
      endif()
    endif()
  endforeach()
  set_target_properties(${name} PROPERTIES CONTA_WIDGETS ${widgets})
  if(A_RULES AND widgets)
    message(FATAL_ERROR "${name} holds rules and may not depend on Qt Widgets")
  endif()
endfunction()

# conta_add_test(name SOURCES ... DEPENDS ... [GUI])
# One test program per library; every test case runs as its own ctest entry.
function(conta_add_test name)
  cmake_parse_arguments(A "GUI" "" "SOURCES;DEPENDS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  if(A_GUI)
    target_link_libraries(${name} PRIVATE conta_test_gui_main)
  else()
    target_link_libraries(${name} PRIVATE conta_test_core_main)
  endif()
  target_link_libraries(${name} PRIVATE ${A_DEPENDS} conta_test_support GTest::gtest)
  gtest_discover_tests(${name}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
               SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]"
    DISCOVERY_TIMEOUT 60
    DISCOVERY_MODE PRE_TEST)
endfunction()
