# fm_tool(NAME SOURCES...): a helper program in build/bin, not installed.
function(fm_tool name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE fmcommon)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
endfunction()

# fm_program(NAME SOURCES...): a program of the suite, installed to bin/.
function(fm_program name)
  fm_tool(${name} ${ARGN})
  install(TARGETS ${name} RUNTIME DESTINATION bin)
endfunction()

# fm_test(NAME SOURCES... [LIBS lib...]): a GoogleTest executable run by ctest.
function(fm_test name)
  if(NOT FM_TESTS)
    return()
  endif()
  cmake_parse_arguments(T "" "" "LIBS" ${ARGN})
  add_executable(${name} ${T_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE ${T_LIBS} fmtesting fmcommon GTest::gtest_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
                       PROPERTIES ENVIRONMENT "FM_BIN_DIR=${CMAKE_BINARY_DIR}/bin")
endfunction()

# fm_layer(NAME SOURCES... [DEPENDS lib...]): a static library of common/
# that links only the libraries it names. A stub program links all of it
# with just those, so a call into a layer above breaks the build.
function(fm_layer name)
  cmake_parse_arguments(L "" "" "SOURCES;DEPENDS" ${ARGN})
  add_library(${name} STATIC ${L_SOURCES})
  target_link_libraries(${name} PUBLIC ${L_DEPENDS})
  add_executable(${name}_layer_check ${CMAKE_SOURCE_DIR}/cmake/layer_check.cc)
  target_link_libraries(${name}_layer_check PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${name}>")
  set_target_properties(${name}_layer_check PROPERTIES
                        RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/layer_checks)
endfunction()
