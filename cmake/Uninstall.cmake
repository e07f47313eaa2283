# SPDX-FileCopyrightText: The Gridmark Locator developers
# SPDX-License-Identifier: MIT
#
#   cmake -DRECORD=<install_record.txt> -P Uninstall.cmake
#
# Removes every file and link the install noted, then each folder it made
# once that folder is empty again, the deepest first. Nothing else is
# touched: a file someone put into an installed folder keeps that folder,
# and no install notes a user's configuration folder.

if(NOT EXISTS "${RECORD}")
  message(STATUS "Nothing to uninstall: no ${RECORD} (make install from this build folder writes it)")
  return()
endif()
file(STRINGS "${RECORD}" lines)
set(folders "")
foreach(line IN LISTS lines)
  if(line MATCHES "^file (.*)")
    set(file "${CMAKE_MATCH_1}")
    if(IS_SYMLINK "${file}" OR (EXISTS "${file}" AND NOT IS_DIRECTORY "${file}"))
      message(STATUS "Removing: ${file}")
      file(REMOVE "${file}")
    endif()
  elseif(line MATCHES "^folder (.*)")
    list(APPEND folders "${CMAKE_MATCH_1}")
  endif()
endforeach()

# Deepest first: a folder's own folders sort after it.
list(SORT folders ORDER DESCENDING)
foreach(folder IN LISTS folders)
  if(IS_DIRECTORY "${folder}" AND NOT IS_SYMLINK "${folder}")
    # rmdir removes a folder only while it is empty.
    execute_process(COMMAND rmdir -- "${folder}" RESULT_VARIABLE kept ERROR_QUIET)
    if(kept EQUAL 0)
      message(STATUS "Removing the empty folder: ${folder}")
    endif()
  endif()
endforeach()
file(REMOVE "${RECORD}")
