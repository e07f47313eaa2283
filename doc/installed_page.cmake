# SPDX-FileCopyrightText: The Gridmark Locator developers
# SPDX-License-Identifier: MIT
#
# Included by the install rules with SOURCE (a page versioned_page.cmake
# wrote), TARGET (<page>.gz) and the install's PROGRAM_FOLDER and
# DATA_FOLDER: writes the page with @PROGRAM_FOLDER@ and @DATA_FOLDER@ filled
# in, compressed with gzip -9n (no name or time in the header, so the same
# page gives the same bytes).

# An install script runs under old policies, which would read the markers
# as variables to expand.
cmake_policy(PUSH)
cmake_policy(SET CMP0053 NEW)
file(READ "${SOURCE}" page)
string(REPLACE "@PROGRAM_FOLDER@" "${PROGRAM_FOLDER}" page "${page}")
string(REPLACE "@DATA_FOLDER@" "${DATA_FOLDER}" page "${page}")
cmake_policy(POP)
get_filename_component(folder "${TARGET}" DIRECTORY)
file(MAKE_DIRECTORY "${folder}")
string(REGEX REPLACE "\\.gz$" "" plain "${TARGET}")
file(WRITE "${plain}" "${page}")
execute_process(COMMAND gzip -9nf "${plain}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "gzip failed on ${plain}")
endif()
