# Installation: a self-contained program folder (the program reads its
# pictures, help text and default start position beside its executable,
# and never writes there), a link
# to it in bin, the calculator, a desktop entry and the icons in the hicolor
# theme. Every piece comes from the lists the build keeps, and a build
# output that is missing fails the install.

set(GRIDMARK_INSTALL_PROGRAM_DIR "lib/gridmark" CACHE STRING
  "The program's folder, relative to the prefix: the executable and the files it reads beside itself")

install(TARGETS gridmark RUNTIME DESTINATION ${GRIDMARK_INSTALL_PROGRAM_DIR})
set(program_data)
foreach(name IN LISTS GRIDMARK_PROGRAM_DATA)
  list(APPEND program_data ${GRIDMARK_PROGRAM_DIR}/${name})
endforeach()
install(FILES ${program_data} DESTINATION ${GRIDMARK_INSTALL_PROGRAM_DIR})
install(TARGETS gridmark-calc RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

install(CODE "
  set(root \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
  set(program_dir \"\${root}/${GRIDMARK_INSTALL_PROGRAM_DIR}\")
  set(bin_dir \"\${root}/${CMAKE_INSTALL_BINDIR}\")

  # A relative link, so the whole prefix can be moved.
  file(MAKE_DIRECTORY \"\${bin_dir}\")
  file(RELATIVE_PATH link_target \"\${bin_dir}\" \"\${program_dir}/gridmark\")
  message(STATUS \"Installing: \${bin_dir}/gridmark -> \${link_target}\")
  file(REMOVE \"\${bin_dir}/gridmark\")
  file(CREATE_LINK \"\${link_target}\" \"\${bin_dir}/gridmark\" SYMBOLIC)
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${bin_dir}/gridmark\")
")

# The icons drawn at build time, one per hicolor size.
foreach(size IN LISTS GRIDMARK_ICON_SIZES)
  install(FILES ${GRIDMARK_ICON_DIR}/gridmark-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME gridmark.png)
endforeach()

install(FILES ${CMAKE_CURRENT_LIST_DIR}/gridmark.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
