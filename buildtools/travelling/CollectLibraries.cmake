# Assembles the library folder the travelling programs load from (cmake -P):
#   -DLIBRARY_FOLDER=<folder>          the folder to fill (build/bin/zumolib)
#   -DPROGRAMS=<file;...>              the programs that travel
#   -DMODULES=<file;...>               modules they load from their own folder (may be empty)
#   -DPLUGIN_SOURCE=<folder>           the build machine's Qt plugin folder
#   -DPLUGINS=<glob;...>               the plugins that travel, as globs below PLUGIN_SOURCE
#   -DSYSTEM_LIBRARIES=<file>          the regular expressions of system-libraries.txt
#   -DSTAMP=<file>                     written when the folder is complete
# The folder receives every library the programs and plugins need, walked through their dependencies,
# under its soname, except the system libraries (whose own dependencies are the system's business),
# and the plugins under plugins/<kind>/; nothing else.
cmake_minimum_required(VERSION 3.25)

file(STRINGS ${SYSTEM_LIBRARIES} lines)
set(system)
foreach(line IN LISTS lines)
  if(line MATCHES "^[ \t]*(#|$)")
    continue()
  endif()
  list(APPEND system "${line}")
endforeach()

set(plugin_files)
set(kept)
foreach(pattern IN LISTS PLUGINS)
  file(GLOB found ${PLUGIN_SOURCE}/${pattern})
  foreach(plugin IN LISTS found)
    file(RELATIVE_PATH relative ${PLUGIN_SOURCE} ${plugin})
    list(APPEND plugin_files ${plugin})
    list(APPEND kept plugins/${relative})
  endforeach()
endforeach()

# The programs' run path reaches the folder itself: resolved with it in place, a changed system
# library would never be picked up. The earlier folder waits aside, and files that are still the
# same move back from there.
set(previous ${LIBRARY_FOLDER}.previous)
file(REMOVE_RECURSE ${previous})
if(EXISTS ${LIBRARY_FOLDER})
  file(RENAME ${LIBRARY_FOLDER} ${previous})
endif()

file(GET_RUNTIME_DEPENDENCIES
  EXECUTABLES ${PROGRAMS}
  MODULES ${plugin_files} ${MODULES}
  RESOLVED_DEPENDENCIES_VAR resolved
  UNRESOLVED_DEPENDENCIES_VAR unresolved
  PRE_EXCLUDE_REGEXES ${system})
if(unresolved)
  message(FATAL_ERROR "Libraries the travelling programs need were not found: ${unresolved}")
endif()

# Places a file under the folder: the earlier copy when it holds the same bytes, so an unchanged
# folder keeps its times and a copy to a medium finds nothing to refresh.
function(place source relative)
  set(target ${LIBRARY_FOLDER}/${relative})
  get_filename_component(folder ${target} DIRECTORY)
  file(MAKE_DIRECTORY ${folder})
  if(EXISTS ${previous}/${relative})
    file(SHA256 ${source} new)
    file(SHA256 ${previous}/${relative} old)
    if(new STREQUAL old)
      file(RENAME ${previous}/${relative} ${target})
      return()
    endif()
  endif()
  file(COPY_FILE ${source} ${target})
endfunction()

foreach(library IN LISTS resolved)
  # The loader looks a library up by the name it was linked against: its soname, mostly a link.
  get_filename_component(name ${library} NAME)
  file(REAL_PATH ${library} file)
  place(${file} ${name})
  list(APPEND kept ${name})
endforeach()
foreach(plugin IN LISTS plugin_files)
  file(RELATIVE_PATH relative ${PLUGIN_SOURCE} ${plugin})
  place(${plugin} plugins/${relative})
endforeach()

file(REMOVE_RECURSE ${previous})

set(size 0)
foreach(entry IN LISTS kept)
  file(SIZE ${LIBRARY_FOLDER}/${entry} bytes)
  math(EXPR size "${size} + ${bytes}")
endforeach()
list(LENGTH kept count)
math(EXPR megabytes "(${size} + 524288) / 1048576")
message(STATUS "Library folder ${LIBRARY_FOLDER}: ${count} files, ${size} bytes (${megabytes} MiB)")
file(WRITE ${STAMP} "${count} files, ${size} bytes\n")
