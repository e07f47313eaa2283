# SPDX-FileCopyrightText: The Gridmark Locator developers
# SPDX-License-Identifier: MIT

# Installation: the program folder (the executable and the station module it
# loads from beside itself), the data folder (the pictures, the help text
# and the default start position, which the program finds from its own
# folder and never writes), a link to the program in bin, the command-line
# programs, the manual pages and the command-line programs' bash completions, the
# desktop entry, the AppStream file and the icons in the hicolor theme, the
# copyright and the changelog. Every piece comes from the lists the build
# keeps, a build output that is missing fails the install, and nothing of a
# user's is installed or listed: the users' own files live in their
# configuration folders.

set(GRIDMARK_INSTALL_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/gridmark)
set(GRIDMARK_INSTALL_COMPLETION_DIR ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
# Folders made by an install, whatever the umask: rwxr-xr-x.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# Every folder the install puts something into, so that it can note which
# of them (and of the folders above them) it makes; make uninstall removes
# those once they are empty again, and no other.
set(install_folders ${GRIDMARK_INSTALL_PROGRAM_FOLDER} ${GRIDMARK_INSTALL_DATA_FOLDER} ${CMAKE_INSTALL_BINDIR} ${CMAKE_INSTALL_MANDIR}/man1
  ${GRIDMARK_INSTALL_COMPLETION_DIR} ${CMAKE_INSTALL_DATADIR}/applications ${CMAKE_INSTALL_DATADIR}/metainfo
  ${GRIDMARK_INSTALL_DOC_DIR} ${CMAKE_INSTALL_DATADIR}/lintian/overrides)
foreach(size IN LISTS GRIDMARK_ICON_SIZES)
  list(APPEND install_folders ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
set(GRIDMARK_INSTALL_RECORD ${CMAKE_BINARY_DIR}/install_record.txt)
install(CODE "
  set(STEP begin)
  set(folders \"${install_folders}\")
  set(record \"${GRIDMARK_INSTALL_RECORD}\")
  include(\"${CMAKE_CURRENT_LIST_DIR}/InstallRecord.cmake\")
")

install(TARGETS gridmark RUNTIME DESTINATION ${GRIDMARK_INSTALL_PROGRAM_FOLDER})
install(TARGETS gridmark_station_module LIBRARY DESTINATION ${GRIDMARK_INSTALL_PROGRAM_FOLDER})
set(program_data)
foreach(name IN LISTS GRIDMARK_PROGRAM_DATA)
  list(APPEND program_data ${GRIDMARK_PROGRAM_DIR}/${name})
endforeach()
install(FILES ${program_data} DESTINATION ${GRIDMARK_INSTALL_DATA_FOLDER})
install(TARGETS ${GRIDMARK_COMMAND_PROGRAMS} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# A stripped install (the package's) drops the compilers' .comment notes as
# well, as Debian's own strip does: plain strip keeps them.
set(installed_binaries ${GRIDMARK_INSTALL_PROGRAM_FOLDER}/gridmark
  ${GRIDMARK_INSTALL_PROGRAM_FOLDER}/$<TARGET_FILE_NAME:gridmark_station_module>)
foreach(program IN LISTS GRIDMARK_COMMAND_PROGRAMS)
  list(APPEND installed_binaries ${CMAKE_INSTALL_BINDIR}/${program})
endforeach()
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    foreach(binary IN ITEMS ${installed_binaries})
      execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
                              \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/\${binary}\" RESULT_VARIABLE status)
      if(NOT status EQUAL 0)
        message(FATAL_ERROR \"objcopy could not take .comment out of \${binary}\")
      endif()
    endforeach()
  endif()
")

install(CODE "
  set(root \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
  set(program_dir \"\${root}/${GRIDMARK_INSTALL_PROGRAM_FOLDER}\")
  set(bin_dir \"\${root}/${CMAKE_INSTALL_BINDIR}\")

  # A relative link, so the whole prefix can be moved.
  file(MAKE_DIRECTORY \"\${bin_dir}\")
  file(RELATIVE_PATH link_target \"\${bin_dir}\" \"\${program_dir}/gridmark\")
  message(STATUS \"Installing: \${bin_dir}/gridmark -> \${link_target}\")
  file(REMOVE \"\${bin_dir}/gridmark\")
  file(CREATE_LINK \"\${link_target}\" \"\${bin_dir}/gridmark\" SYMBOLIC)
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${bin_dir}/gridmark\")
")

# The manual pages name the folders of this install, so they are finished
# when the prefix is known: CPack's /usr as much as make install's ~/.local.
install(CODE "
  foreach(page IN ITEMS ${GRIDMARK_MANUAL_PAGES})
    set(SOURCE \"${GRIDMARK_MAN_DIR}/\${page}\")
    set(TARGET \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_MANDIR}/man1/\${page}.gz\")
    set(PROGRAM_FOLDER \"\${CMAKE_INSTALL_PREFIX}/${GRIDMARK_INSTALL_PROGRAM_FOLDER}\")
    set(DATA_FOLDER \"\${CMAKE_INSTALL_PREFIX}/${GRIDMARK_INSTALL_DATA_FOLDER}\")
    if(NOT EXISTS \"\${SOURCE}\")
      message(FATAL_ERROR \"\${SOURCE} has not been built\")
    endif()
    message(STATUS \"Installing: \${TARGET}\")
    include(\"${PROJECT_SOURCE_DIR}/doc/installed_page.cmake\")
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${TARGET}\")
  endforeach()
")
install(FILES ${GRIDMARK_COMPLETION} DESTINATION ${GRIDMARK_INSTALL_COMPLETION_DIR})
install(FILES ${PROJECT_SOURCE_DIR}/doc/gridmark-map.bash-completion
        DESTINATION ${GRIDMARK_INSTALL_COMPLETION_DIR} RENAME gridmark-map)

# The icons drawn at build time, one per hicolor size, named by the desktop id.
foreach(size IN LISTS GRIDMARK_ICON_SIZES)
  install(FILES ${GRIDMARK_ICON_DIR}/gridmark-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${GRIDMARK_APP_ID}.png)
endforeach()
install(FILES ${GRIDMARK_PACKAGING_DIR}/${GRIDMARK_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${GRIDMARK_PACKAGING_DIR}/${GRIDMARK_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${GRIDMARK_PACKAGING_DIR}/copyright ${GRIDMARK_PACKAGING_DIR}/changelog.gz
        DESTINATION ${GRIDMARK_INSTALL_DOC_DIR})
# What lintian reports wrongly of the package, each with its reason.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME gridmark)

# Last: the record of what this install put in place and made.
install(CODE "
  set(STEP end)
  set(record \"${GRIDMARK_INSTALL_RECORD}\")
  include(\"${CMAKE_CURRENT_LIST_DIR}/InstallRecord.cmake\")
")

# make uninstall: what the last install noted, then the folders it made
# that are left empty; a user's files, which no install notes, stay.
add_custom_target(uninstall
  COMMAND ${CMAKE_COMMAND} -DRECORD=${GRIDMARK_INSTALL_RECORD} -P ${CMAKE_CURRENT_LIST_DIR}/Uninstall.cmake
  COMMENT "Removing what the last install put in place"
  VERBATIM)

# Everything the install rules take from the build, for make install and
# make package to build no more than that.
add_custom_target(gridmark_installed_files)
add_dependencies(gridmark_installed_files gridmark gridmark_station_module ${GRIDMARK_COMMAND_PROGRAMS} gridmark_artwork
  gridmark_manual_pages gridmark_completion gridmark_packaging_files)
