# SPDX-FileCopyrightText: The Gridmark Locator developers
# SPDX-License-Identifier: MIT

# Plants one file with one include in an empty tree, runs the layering check
# on it and fails unless the check gives the expected verdict: "stopped"
# (the check fails and names the file) or "let_through".
#
#   cmake -DFILE=core/planted.cpp -DINCLUDE='"ui/widgets/label.h"' -DEXPECT=stopped -DWORK=<dir>
#         -P layering_violation.cmake

cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE "${WORK}")
file(WRITE "${WORK}/${FILE}" "#include ${INCLUDE}\n")
# The folder as the build sees it, with a CMakeLists.txt of its own.
string(REGEX MATCH "^(ui/[^/]+|[^/]+)/" folder "${FILE}")
if(FILE MATCHES "^(station/[^/]+/)[^/]+$")
  set(folder "${CMAKE_MATCH_1}")
endif()
file(WRITE "${WORK}/${folder}CMakeLists.txt" "")
execute_process(
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${WORK} -P ${CMAKE_CURRENT_LIST_DIR}/check_layering.cmake
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
file(REMOVE_RECURSE "${WORK}")

if(EXPECT STREQUAL "stopped")
  if(result EQUAL 0)
    message(FATAL_ERROR "the layering check let ${FILE} include ${INCLUDE}")
  endif()
  string(FIND "${output}" "${FILE}:" named)
  if(named EQUAL -1)
    message(FATAL_ERROR "the layering check failed without naming ${FILE}:\n${output}")
  endif()
elseif(EXPECT STREQUAL "let_through")
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the layering check stopped ${FILE} including ${INCLUDE}:\n${output}")
  endif()
else()
  message(FATAL_ERROR "EXPECT must be stopped or let_through, not '${EXPECT}'")
endif()
