# SPDX-FileCopyrightText: The Gridmark Locator developers
# SPDX-License-Identifier: MIT

# The window program starts without netCDF and Qt SVG: only the map
# program, which reads the coastlines and writes SVG, needs them.
#
#   cmake -DPROGRAM=<gridmark> -DMAP=<gridmark-map> -P check_map_link.cmake

cmake_minimum_required(VERSION 3.25)

function(needed file out)
  execute_process(COMMAND readelf -d "${file}" OUTPUT_VARIABLE dynamic RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "readelf -d ${file} failed")
  endif()
  string(REGEX MATCHALL "Shared library: \\[[^]]+\\]" libraries "${dynamic}")
  set(${out} "${libraries}" PARENT_SCOPE)
endfunction()

needed("${PROGRAM}" program)
needed("${MAP}" map)
# Both lists are read for real: the map program must need both.
foreach(library libnetcdf libQt6Svg)
  if(NOT map MATCHES "${library}")
    message(FATAL_ERROR "${MAP} does not need ${library}, so the check cannot tell:\n${map}")
  endif()
  if(program MATCHES "${library}")
    message(FATAL_ERROR "${PROGRAM} needs ${library} at start-up:\n${program}")
  endif()
endforeach()
message(STATUS "The program starts without netCDF and Qt SVG; the map program brings them")
