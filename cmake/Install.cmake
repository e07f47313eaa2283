# Installation: a self-contained program folder under lib/gridmark (the
# program reads its pictures, help text and start-up position beside its
# executable), a link to it in bin, the calculator, a desktop entry and the
# icons in the hicolor theme.
#
# Every piece is installed only when it exists at install time, so a tree
# that is still growing installs what it has.

include(GNUInstallDirs)

set(GRIDMARK_INSTALL_PROGRAM_DIR "lib/gridmark")

install(CODE "
  set(program_dir \"\${CMAKE_INSTALL_PREFIX}/${GRIDMARK_INSTALL_PROGRAM_DIR}\")
  set(bin_dir \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
  set(build_bin \"${GRIDMARK_PROGRAM_DIR}\")

  # The program and the files it reads beside itself.
  if(EXISTS \"\${build_bin}/gridmark\")
    file(INSTALL \"\${build_bin}/gridmark\" DESTINATION \"\${program_dir}\" USE_SOURCE_PERMISSIONS)
    # A relative link, so the whole prefix can be moved.
    file(MAKE_DIRECTORY \"\${bin_dir}\")
    file(RELATIVE_PATH link_target \"\${bin_dir}\" \"\${program_dir}/gridmark\")
    message(STATUS \"Installing: \${bin_dir}/gridmark -> \${link_target}\")
    file(REMOVE \"\${bin_dir}/gridmark\")
    file(CREATE_LINK \"\${link_target}\" \"\${bin_dir}/gridmark\" SYMBOLIC)
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${bin_dir}/gridmark\")
  endif()
  foreach(name circyell.bmp domeyell.bmp circyell@2x.bmp domeyell@2x.bmp readme.gmk)
    if(EXISTS \"\${build_bin}/\${name}\")
      file(INSTALL \"\${build_bin}/\${name}\" DESTINATION \"\${program_dir}\"
           PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
    endif()
  endforeach()

  # The shipped start-up position, unless a saved one is already there: a
  # reinstall must not throw away the position a person saved.
  if(EXISTS \"\${build_bin}/init.loc\" AND NOT EXISTS \"\${program_dir}/init.loc\")
    file(INSTALL \"\${build_bin}/init.loc\" DESTINATION \"\${program_dir}\"
         PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  endif()

  if(EXISTS \"\${build_bin}/gridmark-calc\")
    file(INSTALL \"\${build_bin}/gridmark-calc\" DESTINATION \"\${bin_dir}\" USE_SOURCE_PERMISSIONS)
  endif()

  # The icons drawn at build time, one per hicolor size.
  foreach(size 16 22 24 32 48 64 128 256)
    set(icon \"${CMAKE_BINARY_DIR}/icons/gridmark-\${size}.png\")
    if(EXISTS \"\${icon}\")
      file(INSTALL \"\${icon}\"
           DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/icons/hicolor/\${size}x\${size}/apps\"
           RENAME gridmark.png
           PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
    endif()
  endforeach()
")

install(FILES ${CMAKE_CURRENT_LIST_DIR}/gridmark.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
