#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Gridmark Locator developers
# SPDX-License-Identifier: MIT
#
# A desktop file through the desktop's own checker: any error or warning
# fails, and so does any hint for AppStream.
#   validate.sh desktop FILE     desktop-file-validate (desktop-file-utils)
#   validate.sh appstream FILE   appstreamcli validate --no-net (appstream)
# Exit 77 (skipped) when the checker is missing.
set -uo pipefail

kind=${1:?desktop or appstream}
file=${2:?file}
[[ -f "$file" ]] || { echo "FAIL: $file missing"; exit 1; }

case $kind in
  desktop)
    command -v desktop-file-validate >/dev/null || { echo "desktop-file-validate not found (package desktop-file-utils)"; exit 77; }
    out=$(desktop-file-validate "$file" 2>&1)
    status=$? ;;
  appstream)
    command -v appstreamcli >/dev/null || { echo "appstreamcli not found (package appstream)"; exit 77; }
    # --pedantic: the smallest hints too, so that nothing at all is left to report.
    out=$(appstreamcli validate --no-net --pedantic --no-color "$file" 2>&1)
    status=$?
    # Only the summary line may remain.
    if ((status == 0)) && grep -Ev '^(✔ Validation was successful.*)?$' <<<"$out" | grep -q .; then status=1; fi ;;
  *) echo "usage: validate.sh desktop|appstream FILE" >&2; exit 2 ;;
esac
if ((status != 0)) || [[ $kind == desktop && -n $out ]]; then
  echo "FAIL: $file:"
  echo "$out"
  exit 1
fi
echo "$file is valid"
