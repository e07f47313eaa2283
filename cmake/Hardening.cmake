# SPDX-FileCopyrightText: The Gridmark Locator developers
# SPDX-License-Identifier: MIT

# The hardening a Debian package is built with: what dpkg-buildflags gives
# with hardening=+all (stack protector, format checks, _FORTIFY_SOURCE,
# full RELRO with immediate binding), and the stack clash and control-flow
# protection that newer dpkg adds for this architecture. The package test
# holds the list against dpkg-buildflags on the machine. Sanitizer and fuzz
# builds go without: their run-time checks see more, and _FORTIFY_SOURCE
# would hide calls from them.
#
# Build paths are mapped out of everything the compiler writes, so two trees
# in different folders give the same binaries.

option(GRIDMARK_HARDENING "Build with Debian's hardening flags" ON)
if(GRIDMARK_SANITIZE OR GRIDMARK_FUZZ)
  set(GRIDMARK_HARDENING OFF)
endif()

set(GRIDMARK_HARDENING_COMPILE_FLAGS -fstack-protector-strong -fstack-clash-protection -Wformat
  -Werror=format-security)
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|i[3-6]86)$")
  list(APPEND GRIDMARK_HARDENING_COMPILE_FLAGS -fcf-protection)
endif()
# _FORTIFY_SOURCE does nothing without optimisation, and glibc warns then;
# undefined first, so a compiler that defines it already does not warn of a
# redefinition.
set(GRIDMARK_HARDENING_FORTIFY $<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE> $<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>)
set(GRIDMARK_HARDENING_LINK_FLAGS LINKER:-z,relro LINKER:-z,now)

if(GRIDMARK_HARDENING)
  add_compile_options(${GRIDMARK_HARDENING_COMPILE_FLAGS} ${GRIDMARK_HARDENING_FORTIFY})
  add_link_options(${GRIDMARK_HARDENING_LINK_FLAGS})
endif()

# The binary folder last: it mostly lies inside the source folder, and the
# last map that matches a path is the one applied.
add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=. -ffile-prefix-map=${PROJECT_BINARY_DIR}=.)
