# SPDX-FileCopyrightText: The Gridmark Locator developers
# SPDX-License-Identifier: MIT

# Each folder includes exactly the folders its line below names, besides its
# own files: what it uses, not everything the folders under it may use. The
# core, the projection, the sun and the calculator include nothing but the
# standard library, the coastline reader nothing but that and netCDF's C
# header, no folder includes app/, and every folder of sources has a line of
# its own.
#
#   cmake -DSOURCE_DIR=<tree> -P check_layering.cmake
#
# Fails, naming every offending line, when a file breaks the rule.

cmake_minimum_required(VERSION 3.25)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "usage: cmake -DSOURCE_DIR=<tree> -P check_layering.cmake")
endif()

set(folders "")
# uses(FOLDER USED...): the folders FOLDER may include.
macro(uses folder)
  list(APPEND folders ${folder})
  set(uses_${folder} ${ARGN})
endmacro()

# One line a folder; a new folder adds its own.
uses(core)
uses(userconfig)
uses(bitmap)
uses(assets)
uses(geodesic core)
uses(coastline core)
uses(projection core)
uses(sun core)
uses(locfile core)
# What the program links of the station, and what only its module holds.
uses(modules)
uses(station modules userconfig)
uses(station/network station)
uses(cli core geodesic)
# The map: the projection, the sun and the coastlines under it; its program
# reads positions as the calculator does.
uses(maprender coastline core geodesic projection sun)
uses(mapcli cli core maprender)
# The widget layer is Qt's and our picture reader's alone, as a widget
# library of its own would be; what a locator or the station means is above it.
uses(ui/widgets bitmap)
uses(ui/locator_text core)
uses(ui/station_settings station ui/widgets)
uses(ui/finder core ui/locator_text ui/widgets)
uses(ui/map core maprender modules projection ui/widgets)
uses(ui/main core locfile station ui/finder ui/locator_text ui/map ui/station_settings ui/widgets userconfig)
uses(ui/application assets core ui/widgets userconfig)
uses(app ui/application ui/main ui/widgets userconfig)

# The benchmarks and the tests reach every folder above but app/, whose
# main.cpp is the program alone.
set(libraries ${folders})
list(REMOVE_ITEM libraries app)
uses(bench ${libraries})
uses(tests ${libraries})

# Folders held to the standard library, and the system headers each of
# them may add.
set(standard_only core cli coastline projection sun)
set(system_headers_coastline netcdf.h)

# The folder an include or a file belongs to: ui/ goes two deep, and so
# does station/ for what sits in a folder below it.
function(folder_of path out)
  string(REGEX MATCH "^ui/[^/]+" folder "${path}")
  if(NOT folder AND path MATCHES "^(station/[^/]+)/")
    set(folder "${CMAKE_MATCH_1}")
  endif()
  if(NOT folder)
    string(REGEX MATCH "^[^/]+" folder "${path}")
  endif()
  set(${out} "${folder}" PARENT_SCOPE)
endfunction()

set(offences "")

# A folder of sources is one the build enters (it has a CMakeLists.txt),
# so a build tree, which has none at its top, is never taken for one.
file(GLOB candidates LIST_DIRECTORIES true RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*" "${SOURCE_DIR}/ui/*"
  "${SOURCE_DIR}/station/*")
foreach(candidate IN LISTS candidates)
  if(candidate STREQUAL "ui" OR NOT EXISTS "${SOURCE_DIR}/${candidate}/CMakeLists.txt"
     OR candidate IN_LIST folders)
    continue()
  endif()
  file(GLOB_RECURSE unlisted RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/${candidate}/*.h"
    "${SOURCE_DIR}/${candidate}/*.cpp")
  if(unlisted)
    list(GET unlisted 0 first)
    string(APPEND offences "  ${first}: ${candidate}/ has no line in check_layering.cmake\n")
  endif()
endforeach()

foreach(folder IN LISTS folders)
  if(NOT IS_DIRECTORY "${SOURCE_DIR}/${folder}")
    continue()
  endif()
  file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp")
  set(allowed ${folder} ${uses_${folder}})
  foreach(source IN LISTS sources)
    # A folder below this one answers for its own files.
    folder_of("${source}" owner)
    if(NOT owner STREQUAL folder)
      continue()
    endif()
    file(STRINGS "${SOURCE_DIR}/${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line IN LISTS lines)
      if(line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
        set(included "${CMAKE_MATCH_1}")
        # A bare name is a file beside this one (moc output, for one).
        if(NOT included MATCHES "/")
          continue()
        endif()
        folder_of("${included}" target)
        if(NOT target IN_LIST allowed)
          string(APPEND offences "  ${source}: ${folder}/ does not use ${target}/: ${line}\n")
        endif()
      elseif(folder IN_LIST standard_only AND line MATCHES "#[ \t]*include[ \t]*<([^>]+)>")
        # Standard C++ headers have no folder, no extension (the C library's
        # come as <cxxx>) and are not Qt's.
        set(header "${CMAKE_MATCH_1}")
        if(header IN_LIST system_headers_${folder})
          continue()
        endif()
        if(header MATCHES "/" OR header MATCHES "^[Qq]" OR header MATCHES "\\.")
          string(APPEND offences "  ${source}: ${folder}/ uses the standard library only (and ${system_headers_${folder}}): ${line}\n")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()

if(offences)
  message(FATAL_ERROR "Includes against the layering:\n${offences}")
endif()
message(STATUS "Layering holds in ${SOURCE_DIR}")
