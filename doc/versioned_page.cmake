# SPDX-FileCopyrightText: The Gridmark Locator developers
# SPDX-License-Identifier: MIT
#
#   cmake -DSOURCE=<page> -DTARGET=<page.gz> -DVERSION=<version> -P versioned_page.cmake
#
# Writes the page with the version after the source's name in its .TH line,
# compressed with gzip -9n (no name or time in the header, so the same page
# gives the same bytes).

file(READ "${SOURCE}" page)
string(REGEX REPLACE "(\n\\.TH [^\n]*\"Gridmark Locator)\"" "\\1 ${VERSION}\"" page "\n${page}")
string(SUBSTRING "${page}" 1 -1 page)
if(NOT page MATCHES "(^|\n)\\.TH [^\n]*\"Gridmark Locator ${VERSION}\"")
  message(FATAL_ERROR "${SOURCE}: no .TH line naming \"Gridmark Locator\"")
endif()
get_filename_component(folder "${TARGET}" DIRECTORY)
file(MAKE_DIRECTORY "${folder}")
string(REGEX REPLACE "\\.gz$" "" plain "${TARGET}")
file(WRITE "${plain}" "${page}")
execute_process(COMMAND gzip -9nf "${plain}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "gzip failed on ${plain}")
endif()
