# SPDX-FileCopyrightText: The Gridmark Locator developers
# SPDX-License-Identifier: MIT

# Where an install puts the program, relative to the prefix: the executable
# and its station module in a private program folder, the files that are the
# same on every architecture in the data folder. The program finds the data
# folder from its own, so both stay relative to the prefix and a staged or
# moved install still works; the build tree keeps everything in bin/.
set(GRIDMARK_INSTALL_PROGRAM_FOLDER "${CMAKE_INSTALL_LIBEXECDIR}/gridmark" CACHE STRING
  "The program's folder, relative to the prefix: the executable and its station module")
set(GRIDMARK_INSTALL_DATA_FOLDER "${CMAKE_INSTALL_DATADIR}/gridmark" CACHE STRING
  "The program's data folder, relative to the prefix: dial pictures, help text, default start position")
foreach(folder IN ITEMS GRIDMARK_INSTALL_PROGRAM_FOLDER GRIDMARK_INSTALL_DATA_FOLDER)
  if(IS_ABSOLUTE "${${folder}}")
    message(FATAL_ERROR "${folder} is ${${folder}}: give it relative to the install prefix")
  endif()
endforeach()
