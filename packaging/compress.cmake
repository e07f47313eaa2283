# SPDX-FileCopyrightText: The Gridmark Locator developers
# SPDX-License-Identifier: MIT
#
#   cmake -DSOURCE=<file> -DTARGET=<file.gz> -P compress.cmake
#
# gzip -9n: no name or time in the header, so the same file gives the same
# bytes.

execute_process(COMMAND gzip -9nc INPUT_FILE "${SOURCE}" OUTPUT_FILE "${TARGET}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(REMOVE "${TARGET}")
  message(FATAL_ERROR "gzip failed on ${SOURCE}")
endif()
