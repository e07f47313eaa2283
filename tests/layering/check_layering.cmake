# SPDX-FileCopyrightText: The Gridmark Locator developers
# SPDX-License-Identifier: MIT

# Each folder includes only the folders below it: the core, the location
# files and the station clients nothing of the windows, no folder the
# program's own app/, the core, the projection, the sun and the calculator
# nothing but the standard library, and the coastline reader nothing but
# that and netCDF's C header.
#
#   cmake -DSOURCE_DIR=<tree> -P check_layering.cmake
#
# Fails, naming every offending line, when a file breaks the rule.

cmake_minimum_required(VERSION 3.25)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "usage: cmake -DSOURCE_DIR=<tree> -P check_layering.cmake")
endif()

# What each folder may include, besides its own files.
set(below_core "")
set(below_userconfig "")
set(below_geodesic core)
set(below_projection core)
set(below_sun core)
set(below_coastline core)
set(below_locfile core)
set(below_station core userconfig)
set(below_assets "")
set(below_bitmap "")
set(below_cli core geodesic)
# A window layer may include what the layer it stands on may, and that layer.
set(below_ui/widgets bitmap core geodesic locfile station userconfig)
set(below_ui/locator_text ${below_ui/widgets} ui/widgets)
set(below_ui/finder ${below_ui/locator_text} ui/locator_text)
set(below_ui/main ${below_ui/finder} ui/finder)
set(below_ui/application ${below_ui/widgets} ui/widgets assets)
set(below_app ${below_ui/main} ui/main ui/application assets)
# The benchmarks and the tests reach every folder but app/.
set(below_bench ${below_app} cli coastline projection sun)
set(below_tests ${below_bench})
set(folders core userconfig geodesic coastline projection sun locfile station assets bitmap cli ui/widgets ui/locator_text
  ui/finder ui/main ui/application app bench tests)
# Folders held to the standard library, and the system headers each of
# them may add.
set(standard_only core cli coastline projection sun)
set(system_headers_coastline netcdf.h)

# The folder an include or a file belongs to: ui/ goes two deep.
function(folder_of path out)
  string(REGEX MATCH "^ui/[^/]+" folder "${path}")
  if(NOT folder)
    string(REGEX MATCH "^[^/]+" folder "${path}")
  endif()
  set(${out} "${folder}" PARENT_SCOPE)
endfunction()

set(offences "")
foreach(folder IN LISTS folders)
  if(NOT IS_DIRECTORY "${SOURCE_DIR}/${folder}")
    continue()
  endif()
  file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp")
  set(allowed ${folder} ${below_${folder}})
  foreach(source IN LISTS sources)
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
          string(APPEND offences "  ${source}: ${target}/ is not below ${folder}/: ${line}\n")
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
