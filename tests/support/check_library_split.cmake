# SPDX-FileCopyrightText: The Gridmark Locator developers
# SPDX-License-Identifier: MIT

# The window program starts without LIBRARIES: only the program or module
# named PROVIDER, loaded or run when its feature is asked for, needs them.
#
#   cmake -DPROGRAM=<gridmark> -DPROVIDER=<file> "-DLIBRARIES=libA;libB" -P check_library_split.cmake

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
needed("${PROVIDER}" provider)
# Both lists are read for real, so a check that cannot tell fails: the
# program needs Qt Core, the provider every library it is said to bring.
if(NOT program MATCHES "libQt6Core")
  message(FATAL_ERROR "no Qt Core among what readelf lists for ${PROGRAM}:\n${program}")
endif()
foreach(library IN LISTS LIBRARIES)
  if(NOT provider MATCHES "${library}")
    message(FATAL_ERROR "${PROVIDER} does not need ${library}, so the check cannot tell:\n${provider}")
  endif()
  if(program MATCHES "${library}")
    message(FATAL_ERROR "${PROGRAM} needs ${library} at start-up:\n${program}")
  endif()
endforeach()
message(STATUS "${PROGRAM} starts without ${LIBRARIES}; ${PROVIDER} brings them")
