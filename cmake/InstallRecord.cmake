# SPDX-FileCopyrightText: The Gridmark Locator developers
# SPDX-License-Identifier: MIT
#
# What make uninstall reads: the install notes in `record` the prefix, each
# file and link it put in place, and each folder it made. Run twice by the
# install rules: with STEP "begin" before anything is put in place and
# `folders` (the folders the install fills, relative to the prefix), which
# notes the folders that are not there yet and the missing folders above
# them; with STEP "end" after the last piece, which writes the record.
#
# A staged install (DESTDIR, a package build) writes no record: what it
# puts in place is the packager's, and CMake's own install_manifest.txt,
# which every install rewrites, cannot tell the two apart. A second install
# into the same prefix keeps what the first one noted, while it is there.

if(NOT "$ENV{DESTDIR}" STREQUAL "")
  return()
endif()
set(root "${CMAKE_INSTALL_PREFIX}")

if(STEP STREQUAL "begin")
  set(gridmark_made_folders "")
  set(gridmark_earlier_files "")
  if(EXISTS "${record}")
    file(STRINGS "${record}" lines)
    list(GET lines 0 noted_root)
    if(noted_root STREQUAL "prefix ${root}")
      # ${CMAKE_MATCH_1} is expanded before if() matches: each test apart.
      foreach(line IN LISTS lines)
        if(line MATCHES "^(folder|file) (.*)")
          set(kind "${CMAKE_MATCH_1}")
          set(path "${CMAKE_MATCH_2}")
          if(kind STREQUAL "folder" AND IS_DIRECTORY "${path}")
            list(APPEND gridmark_made_folders "${path}")
          elseif(kind STREQUAL "file" AND (EXISTS "${path}" OR IS_SYMLINK "${path}"))
            list(APPEND gridmark_earlier_files "${path}")
          endif()
        endif()
      endforeach()
    endif()
  endif()
  foreach(folder IN LISTS folders)
    set(at "${root}/${folder}")
    cmake_path(NORMAL_PATH at)
    string(REGEX REPLACE "(.)/$" "\\1" at "${at}")
    while(NOT EXISTS "${at}" AND NOT at STREQUAL "/")
      list(APPEND gridmark_made_folders "${at}")
      get_filename_component(at "${at}" DIRECTORY)
    endwhile()
  endforeach()
elseif(STEP STREQUAL "end")
  set(lines "prefix ${root}")
  set(files ${gridmark_earlier_files} ${CMAKE_INSTALL_MANIFEST_FILES})
  list(REMOVE_DUPLICATES files)
  foreach(file IN LISTS files)
    string(APPEND lines "\nfile ${file}")
  endforeach()
  list(REMOVE_DUPLICATES gridmark_made_folders)
  foreach(folder IN LISTS gridmark_made_folders)
    string(APPEND lines "\nfolder ${folder}")
  endforeach()
  file(WRITE "${record}" "${lines}\n")
else()
  message(FATAL_ERROR "InstallRecord.cmake: STEP must be begin or end")
endif()
