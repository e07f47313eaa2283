#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Gridmark Locator developers
# SPDX-License-Identifier: MIT
#
# The Debian package of a configured and built build folder, through CPack.
#   make_package.sh BUILD_DIR OUT_DIR
# CPack's staged install rewrites the build folder's install_manifest.txt,
# so the one of the last make install is kept aside meanwhile (make
# uninstall reads a record of its own). Exits with CPack's status.
set -uo pipefail

build=${1:?build directory}
out=$(realpath -m -- "${2:?package folder}")
manifest=$build/install_manifest.txt
[[ -f $manifest ]] && cp -p "$manifest" "$manifest.kept"
(cd "$build" && cpack -B "$out")
status=$?
if [[ -f $manifest.kept ]]; then mv "$manifest.kept" "$manifest"; else rm -f "$manifest"; fi
exit $status
