# SPDX-FileCopyrightText: The Gridmark Locator developers
# SPDX-License-Identifier: MIT
#
#   cmake -DLICENSE=<LICENSE> -DYEAR=<year> -DTARGET=<copyright> -P write_copyright.cmake
#
# The Debian copyright file, in the machine-readable format, with the
# licence text taken from LICENSE (after its title and copyright lines);
# YEAR is that of the newest release.

file(STRINGS "${LICENSE}" lines)
set(text "")
set(started FALSE)
foreach(line IN LISTS lines)
  if(NOT started)
    # The text starts with "Permission is hereby granted".
    if(line MATCHES "^Permission")
      set(started TRUE)
    else()
      continue()
    endif()
  endif()
  if(line STREQUAL "")
    string(APPEND text " .\n")
  else()
    string(APPEND text " ${line}\n")
  endif()
endforeach()
if(NOT started)
  message(FATAL_ERROR "${LICENSE}: no licence text found")
endif()

file(WRITE "${TARGET}"
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: Gridmark Locator

Files: *
Copyright: ${YEAR} The Gridmark Locator developers
License: Expat

License: Expat
${text}")
