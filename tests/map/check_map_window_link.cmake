# SPDX-FileCopyrightText: The Gridmark Locator developers
# SPDX-License-Identifier: MIT

# The window program starts without the map's libraries: the map window's
# module brings netCDF, Qt SVG and Qt Print Support when it is first opened.
#
#   cmake -DPROGRAM=<gridmark> -DMODULE=<gridmark-mapwindow.so> -P check_map_window_link.cmake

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
needed("${MODULE}" module)
# The module's list is read for real, so a check that cannot tell fails.
foreach(library libnetcdf libQt6Svg libQt6PrintSupport)
  if(NOT module MATCHES "${library}")
    message(FATAL_ERROR "${MODULE} does not need ${library}, so the check cannot tell:\n${module}")
  endif()
  if(program MATCHES "${library}")
    message(FATAL_ERROR "${PROGRAM} needs ${library} at start-up:\n${program}")
  endif()
endforeach()
