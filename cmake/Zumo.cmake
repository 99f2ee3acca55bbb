# Helpers that give every module the same shape.

# zumo_library(<target> [DIR <dir>] [DEPS <libs...>])
# A static library of all sources in DIR (default: the current folder), main.cpp excepted.
function(zumo_library target)
  cmake_parse_arguments(Z "" "DIR" "DEPS" ${ARGN})
  if(NOT Z_DIR)
    set(Z_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${Z_DIR}/*.cpp ${Z_DIR}/*.h ${Z_DIR}/*.qrc)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  if(NOT sources)
    set(stub ${CMAKE_CURRENT_BINARY_DIR}/${target}_empty.cpp)
    file(WRITE ${stub} "// Placeholder until the module has sources.\nnamespace {}\n")
    set(sources ${stub})
  endif()
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${Z_DEPS})
endfunction()

# zumo_program(<target> OUTPUT <file name> [DEPS <libs...>])
# The program's own code becomes <target>_lib (so tests can link it); main.cpp makes the program,
# which lands in the program folder under the file name its users expect.
function(zumo_program target)
  cmake_parse_arguments(Z "" "OUTPUT" "DEPS" ${ARGN})
  zumo_library(${target}_lib DEPS ${Z_DEPS})
  add_executable(${target} ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp)
  target_link_libraries(${target} PRIVATE ${target}_lib)
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME ${Z_OUTPUT}
    SUFFIX ""
    RUNTIME_OUTPUT_DIRECTORY ${ZUMO_BIN_DIR})
endfunction()

# zumo_test(<name> DIR <dir> DEPS <libs...>)
# One GoogleTest program per module, built from every *.cpp in DIR.
function(zumo_test name)
  cmake_parse_arguments(Z "" "DIR" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${Z_DIR}/*.cpp ${Z_DIR}/*.h)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE zumo_test_support ${Z_DEPS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ZUMO_TEST_DATA=${PROJECT_SOURCE_DIR}/tests/data;ZUMO_BIN_DIR=${ZUMO_BIN_DIR}"
    TIMEOUT 600)
endfunction()
