# SPDX-FileCopyrightText: The Gridmark Locator developers
# SPDX-License-Identifier: MIT

# The libraries the program needs at start-up leave Qt Network out; the
# station's module, loaded at the first station command, brings it.
#
#   cmake -DPROGRAM=<gridmark> -DMODULE=<gridmark-station.so> -P check_network_link.cmake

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
# Both lists are read for real: each needs Qt Core.
if(NOT program MATCHES "libQt6Core" OR NOT module MATCHES "libQt6Core")
  message(FATAL_ERROR "no Qt Core among what readelf lists:\n${program}\n${module}")
endif()
if(program MATCHES "libQt6Network")
  message(FATAL_ERROR "${PROGRAM} needs Qt Network at start-up:\n${program}")
endif()
if(NOT module MATCHES "libQt6Network")
  message(FATAL_ERROR "${MODULE} does not link Qt Network:\n${module}")
endif()
message(STATUS "The program starts without Qt Network; the station's module brings it")
