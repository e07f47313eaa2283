# SPDX-FileCopyrightText: The Gridmark Locator developers
# SPDX-License-Identifier: MIT
#
#   cmake -DSOURCE=<page> -DTARGET=<page> -DVERSION=<version> -P versioned_page.cmake
#
# Writes the page with the version after the source's name in its .TH line.
# The folders it names are filled in by the install (installed_page.cmake),
# which alone knows the prefix.

file(READ "${SOURCE}" page)
string(REGEX REPLACE "(\n\\.TH [^\n]*\"Gridmark Locator)\"" "\\1 ${VERSION}\"" page "\n${page}")
string(SUBSTRING "${page}" 1 -1 page)
if(NOT page MATCHES "(^|\n)\\.TH [^\n]*\"Gridmark Locator ${VERSION}\"")
  message(FATAL_ERROR "${SOURCE}: no .TH line naming \"Gridmark Locator\"")
endif()
get_filename_component(folder "${TARGET}" DIRECTORY)
file(MAKE_DIRECTORY "${folder}")
file(WRITE "${TARGET}" "${page}")
