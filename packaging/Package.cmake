# SPDX-FileCopyrightText: The Gridmark Locator developers
# SPDX-License-Identifier: MIT

# make package: a Debian package of the install rules, under /usr, through
# CPack. The dependencies on shared libraries come from dpkg-shlibdeps;
# Qt's platform plugins come with libqt6gui6, which those bring in. The
# layouts are drawn for Liberation Sans, which stands in for Arial.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME gridmark)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Gridmark Locator developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "grid locators, distance and bearing for radio amateurs")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Gridmark Locator developers <gridmark@example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation")
# The desktop's opener for the help text; the coastlines of the great-circle
# map. The daemons the station commands talk to, which may as well run on
# another machine.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, gmt-gshhg-low")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "libhamlib-utils, gpsd")
# The paragraphs after the summary line, as apt shows them.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Gridmark Locator shows the six-character grid locator of a position set
on dials of latitude and longitude, and in distance mode the great-circle
distance and bearing from a home point, with a compass or an antenna
rotator dial. A finder window shows the corner of any locator dialled in.
Each user starts from a position of their own, saved in the user's
configuration folder.
.
Station commands turn an antenna rotator to the bearing through Hamlib's
rotctld, with a second needle showing where the antenna points, and set
the dials to the position of a GPS receiver through gpsd.
.
The command gridmark-calc does the same sums for scripts: locators of two
to ten characters, the corner and centre of a cell, and distance and
bearing by the window's sums, the contest rule or the WGS84 ellipsoid.
The command gridmark-map draws a great-circle map centred on a station,
with the grey line, as PNG, SVG or PDF.")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

# CPack dates every member of the package SOURCE_DATE_EPOCH when it is set:
# the release date from the changelog, unless the builder gives one.
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/packaging/cpack_project.cmake)
file(CONFIGURE OUTPUT ${CPACK_PROJECT_CONFIG_FILE} CONTENT [[
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  set(ENV{SOURCE_DATE_EPOCH} @GRIDMARK_SOURCE_DATE_EPOCH@)
endif()
]] @ONLY)

include(CPack)
