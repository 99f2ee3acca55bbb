# Helpers that give every module the same shape.

# The resource table appended to every linked program (buildtools/restable): RT_VERSION 1, language 0,
# and any further entries. Nothing strips the programs afterwards, so the table stays at their end.
if(PROJECT_VERSION_TWEAK)
  set(ZUMO_VERSION "${PROJECT_VERSION}")
else()
  set(ZUMO_VERSION "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0")
endif()
set(ZUMO_COMPANY_NAME "ZU-MO" CACHE STRING "CompanyName of the programs' version blocks")
set(ZUMO_PRODUCT_NAME "ZUMO-Vandora" CACHE STRING "ProductName of the programs' version blocks")
set(ZUMO_COPYRIGHT "Copyright (C) ZU-MO" CACHE STRING "LegalCopyright of the programs' version blocks")

set(ZUMO_RESOURCE_OPTIONS VERSION DESCRIPTION STRING_TABLE TEXT_ROOM)

# zumo_resources(<target> OUTPUT <file name> [VERSION <a.b.c.d>] [DESCRIPTION <text>]
#                [STRING_TABLE <8 hex digits>] [TEXT_ROOM <characters>]
#                [RESOURCES <type> <name> <language> <file> ...])
# FileVersion defaults to the project's version, the string table to "040904b0" (US English, Unicode);
# InternalName is the file name without extension, which is also the default FileDescription.
# TEXT_ROOM pads CompanyName, FileDescription, LegalCopyright and InternalName with spaces. Each
# RESOURCES group adds an entry from a file (a type or name of digits is a number: 3 is RT_ICON).
function(zumo_resources target)
  cmake_parse_arguments(Z "" "OUTPUT;${ZUMO_RESOURCE_OPTIONS}" "RESOURCES" ${ARGN})
  get_filename_component(internal ${Z_OUTPUT} NAME_WE)
  if(NOT Z_VERSION)
    set(Z_VERSION ${ZUMO_VERSION})
  endif()
  if(NOT Z_DESCRIPTION)
    set(Z_DESCRIPTION ${internal})
  endif()
  if(NOT Z_STRING_TABLE)
    set(Z_STRING_TABLE 040904b0)
  endif()
  set(args
    --file-version ${Z_VERSION}
    --product-version ${ZUMO_VERSION}
    --string-table ${Z_STRING_TABLE}
    --string "CompanyName=${ZUMO_COMPANY_NAME}"
    --string "FileDescription=${Z_DESCRIPTION}"
    --string "FileVersion=${Z_VERSION}"
    --string "InternalName=${internal}"
    --string "LegalCopyright=${ZUMO_COPYRIGHT}"
    --string "OriginalFilename=${Z_OUTPUT}"
    --string "ProductName=${ZUMO_PRODUCT_NAME}"
    --string "ProductVersion=${ZUMO_VERSION}")
  if(Z_TEXT_ROOM)
    list(APPEND args --text-room ${Z_TEXT_ROOM})
  endif()
  list(LENGTH Z_RESOURCES count)
  math(EXPR rest "${count} % 4")
  if(rest)
    message(FATAL_ERROR "${target}: RESOURCES takes groups of type, name, language and file")
  endif()
  while(Z_RESOURCES)
    list(POP_FRONT Z_RESOURCES type name language file)
    get_filename_component(file ${file} ABSOLUTE)
    list(APPEND args --resource ${type} ${name} ${language} ${file})
    # A changed resource file links the program again, which runs this step again.
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${file})
  endwhile()
  add_custom_command(TARGET ${target} POST_BUILD COMMAND restable $<TARGET_FILE:${target}> ${args} VERBATIM)
endfunction()

# Forwards the resource options parsed into Z_* by the caller's cmake_parse_arguments.
macro(zumo_forward_resource_options out)
  set(${out})
  foreach(option ${ZUMO_RESOURCE_OPTIONS})
    if(DEFINED Z_${option})
      list(APPEND ${out} ${option} "${Z_${option}}")
    endif()
  endforeach()
  if(Z_RESOURCES)
    list(APPEND ${out} RESOURCES ${Z_RESOURCES})
  endif()
endmacro()

# zumo_include_root(<target> <dir> <path>)
# Gives the target an include root of its own in the build tree, holding <path> as a link to <dir>:
# its files are included as "<path>/X.h". A library publishes its root to whoever links it, so a file
# sees the roots of its own library and of the libraries below it, and nothing else: an include of a
# layer above fails to compile.
function(zumo_include_root target dir path)
  set(root ${PROJECT_BINARY_DIR}/include/${target})
  set(link ${root}/${path})
  get_filename_component(parent ${link} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  if(IS_SYMLINK ${link})
    file(READ_SYMLINK ${link} target_dir)
    if(NOT target_dir STREQUAL dir)
      file(REMOVE ${link})
    endif()
  endif()
  if(NOT IS_SYMLINK ${link})
    file(CREATE_LINK ${dir} ${link} SYMBOLIC)
  endif()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    target_include_directories(${target} PRIVATE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()

# zumo_library(<target> [DIR <dir>] [DEPS <libs...>] [PRIVATE_DEPS <libs...>] [MOC])
# A static library of all sources in DIR (default: the current folder), main.cpp excepted; a folder
# without sources yet makes no library. Its files are included by their path from the project root
# ("velmora/model/X.h"). DEPS are the libraries its headers include, passed on to whoever links it;
# PRIVATE_DEPS are those only its sources use (Qt6::Widgets below platform/ui, for one). MOC runs the
# meta-object compiler, for a library with a Q_OBJECT class.
function(zumo_library target)
  cmake_parse_arguments(Z "MOC" "DIR" "DEPS;PRIVATE_DEPS" ${ARGN})
  if(NOT Z_DIR)
    set(Z_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${Z_DIR}/*.cpp ${Z_DIR}/*.h ${Z_DIR}/*.qrc)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  if(NOT sources)
    return()
  endif()
  add_library(${target} STATIC ${sources})
  file(RELATIVE_PATH path ${PROJECT_SOURCE_DIR} ${Z_DIR})
  zumo_include_root(${target} ${Z_DIR} ${path})
  target_link_libraries(${target} PUBLIC ${Z_DEPS} PRIVATE ${Z_PRIVATE_DEPS})
  set_target_properties(${target} PROPERTIES AUTOMOC ${Z_MOC})
  if(sources MATCHES "\\.qrc(;|$)")
    set_target_properties(${target} PROPERTIES AUTORCC ON)
  endif()
endfunction()

# zumo_program(<target> OUTPUT <file name> [DEPS <libs...>] [MOC] [resource options of zumo_resources])
# The program's own code besides main.cpp becomes <target>_lib (so tests can link it); main.cpp makes
# the program, which lands in the program folder under the file name its users expect, with its
# resource table. A program of main.cpp alone links DEPS directly.
function(zumo_program target)
  cmake_parse_arguments(Z "MOC" "OUTPUT;${ZUMO_RESOURCE_OPTIONS}" "DEPS;RESOURCES" ${ARGN})
  set(moc)
  if(Z_MOC)
    set(moc MOC)
  endif()
  zumo_library(${target}_lib DEPS ${Z_DEPS} ${moc})
  add_executable(${target} ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp)
  if(TARGET ${target}_lib)
    target_link_libraries(${target} PRIVATE ${target}_lib)
  else()
    target_link_libraries(${target} PRIVATE ${Z_DEPS})
    set_target_properties(${target} PROPERTIES AUTOMOC ${Z_MOC})
  endif()
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME ${Z_OUTPUT}
    SUFFIX ""
    RUNTIME_OUTPUT_DIRECTORY ${ZUMO_BIN_DIR})
  zumo_forward_resource_options(forward)
  zumo_resources(${target} OUTPUT ${Z_OUTPUT} ${forward})
endfunction()

# zumo_test(<name> DIR <dir> DEPS <libs...> [MOC])
# One GoogleTest program per module, built from every *.cpp in DIR, with a resource table of its own.
# Every test case is a CTest test of its own, named Suite.Case, so a failure names its case.
function(zumo_test name)
  cmake_parse_arguments(Z "MOC" "DIR" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${Z_DIR}/*.cpp ${Z_DIR}/*.h)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE zumo_test_support ${Z_DEPS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests AUTOMOC ${Z_MOC})
  # Test programs read their own version block: always 2.1.15.0, whatever the project's version.
  zumo_resources(${name} OUTPUT ${name} VERSION 2.1.15.0)
  # Listing the cases runs the program after the resource step above (the test main sets the
  # offscreen platform itself).
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 120 TEST_LIST ${name}_cases PROPERTIES LABELS ${name} TIMEOUT 600)
  # The environment of every case, set once the cases are known: a list value given to the discovery
  # above would reach CTest split into its items.
  set(environment
    QT_QPA_PLATFORM=offscreen
    ZUMO_TEST_DATA=${PROJECT_SOURCE_DIR}/tests/data
    ZUMO_BIN_DIR=${ZUMO_BIN_DIR}
    ZUMO_RESTABLE=$<TARGET_FILE:restable>)
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${name}_environment.cmake)
  file(GENERATE OUTPUT ${script} CONTENT "if(${name}_cases)
  set_tests_properties(\${${name}_cases} PROPERTIES ENVIRONMENT \"${environment}\")
endif()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${script})
endfunction()

# The library folder the travelling programs carry onto a medium (see docs/ARCHITECTURE.md, Media
# that travel): the program folder's "zumolib", assembled by buildtools/travelling.
set(ZUMO_LIBRARY_FOLDER_NAME zumolib)
set(ZUMO_LIBRARY_FOLDER ${ZUMO_BIN_DIR}/${ZUMO_LIBRARY_FOLDER_NAME})
# The Qt plugin folder of the build machine, as Qt's own path query tells it.
if(TARGET Qt6::qtpaths)
  get_target_property(qtpaths Qt6::qtpaths LOCATION)
else()
  find_program(qtpaths NAMES qtpaths6 qtpaths REQUIRED)
endif()
execute_process(COMMAND ${qtpaths} --query QT_INSTALL_PLUGINS
  OUTPUT_VARIABLE ZUMO_QT_PLUGIN_FOLDER OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
# The Qt plugins that travel, as globs below the Qt plugin folder: the windowing platforms (X11,
# Wayland where the build machine has it, offscreen for headless runs), the picture formats beyond
# the built-in PNG and BMP, the multimedia back end and the compose-key input.
set(ZUMO_TRAVELLING_PLUGINS
  platforms/libqxcb.so
  platforms/libqwayland-*.so
  platforms/libqoffscreen.so
  xcbglintegrations/*.so
  wayland-*/*.so
  imageformats/libqjpeg.so
  imageformats/libqgif.so
  imageformats/libqico.so
  multimedia/libgstreamermediaplugin.so
  platforminputcontexts/libcomposeplatforminputcontextplugin.so)

# zumo_travelling(<target> [ALSO <folder relative to the program> ...])
# Marks a program that travels with a menu: it finds its libraries in the library folder beside it or
# one level up (a companion copied into a project sub-folder), and in each ALSO folder's library
# folder. The run path is a DT_RPATH, which the loader also applies to the libraries and plugins the
# program loads (a DT_RUNPATH would reach only the program's own direct dependencies).
function(zumo_travelling target)
  cmake_parse_arguments(Z "" "" "ALSO" ${ARGN})
  set(rpath "\$ORIGIN/${ZUMO_LIBRARY_FOLDER_NAME}" "\$ORIGIN/../${ZUMO_LIBRARY_FOLDER_NAME}")
  foreach(folder ${Z_ALSO})
    list(APPEND rpath "\$ORIGIN/${folder}/${ZUMO_LIBRARY_FOLDER_NAME}")
  endforeach()
  set_target_properties(${target} PROPERTIES BUILD_RPATH "${rpath}" INSTALL_RPATH "${rpath}")
  target_link_options(${target} PRIVATE -Wl,--disable-new-dtags)
  set_property(GLOBAL APPEND PROPERTY ZUMO_TRAVELLING_PROGRAMS ${target})
endfunction()

# Assembles the library folder once all programs are known (deferred to the end of the project).
function(zumo_assemble_library_folder)
  get_property(programs GLOBAL PROPERTY ZUMO_TRAVELLING_PROGRAMS)
  set(files)
  foreach(program ${programs})
    list(APPEND files $<TARGET_FILE:${program}>)
  endforeach()
  # Modules the programs load from their own folder (the sound back end, where the build has one as
  # a module): what they need travels too.
  set(modules)
  foreach(module zumo_sound)
    if(TARGET ${module})
      list(APPEND programs ${module})
      list(APPEND modules $<TARGET_FILE:${module}>)
    endif()
  endforeach()
  set(stamp ${PROJECT_BINARY_DIR}/${ZUMO_LIBRARY_FOLDER_NAME}.stamp)
  set(collector ${PROJECT_SOURCE_DIR}/buildtools/travelling/CollectLibraries.cmake)
  set(system ${PROJECT_SOURCE_DIR}/buildtools/travelling/system-libraries.txt)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND}
      "-DLIBRARY_FOLDER=${ZUMO_LIBRARY_FOLDER}"
      "-DPROGRAMS=${files}"
      "-DMODULES=${modules}"
      "-DPLUGIN_SOURCE=${ZUMO_QT_PLUGIN_FOLDER}"
      "-DPLUGINS=${ZUMO_TRAVELLING_PLUGINS}"
      "-DSYSTEM_LIBRARIES=${system}"
      "-DSTAMP=${stamp}"
      -P ${collector}
    DEPENDS ${programs} ${collector} ${system}
    COMMENT "Assembling the library folder of the travelling programs"
    VERBATIM)
  add_custom_target(TravellingLibraries ALL DEPENDS ${stamp})
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL zumo_assemble_library_folder)
