#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Gridmark Locator developers
# SPDX-License-Identifier: MIT
#
# The AppStream file's screenshot is the picture the build drew: the same
# file name at an http(s) address, and the width and height it states are
# the picture's own.
#   screenshot_test.sh METAINFO PICTURE
set -uo pipefail

metainfo=${1:?metainfo file}
picture=${2:?picture}
[[ -f $metainfo ]] || { echo "FAIL: $metainfo missing"; exit 1; }
[[ -f $picture ]] || { echo "FAIL: the build drew no $picture"; exit 1; }

image=$(grep -o '<image [^>]*>[^<]*</image>' "$metainfo")
[[ $(grep -c . <<< "$image") == 1 ]] || { echo "FAIL: want one screenshot image, got: $image"; exit 1; }
url=$(sed 's/.*>\([^<]*\)<.*/\1/' <<< "$image")
attribute() { sed -n "s/.* $1=\"\\([^\"]*\\)\".*/\\1/p" <<< "$image"; }

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
[[ $url =~ ^https?://[^/]+/ ]] || fail "the screenshot's address is not http(s): $url"
[[ ${url##*/} == "${picture##*/}" ]] || fail "the address names ${url##*/}, the build drew ${picture##*/}"
[[ $(head -c 8 "$picture" | od -An -tx1 | tr -d ' \n') == 89504e470d0a1a0a ]] || fail "$picture is no PNG"
# The PNG's header: width and height, four bytes each, from byte 16.
size() { od -An -tu1 -j "$1" -N 4 "$picture" | awk '{ print (($1 * 256 + $2) * 256 + $3) * 256 + $4 }'; }
[[ $(attribute width) == "$(size 16)" ]] || fail "width $(attribute width) stated, the picture is $(size 16)"
[[ $(attribute height) == "$(size 20)" ]] || fail "height $(attribute height) stated, the picture is $(size 20)"
((failures == 0)) && echo "the screenshot $url is the build's ${picture##*/}, $(size 16) x $(size 20)"
exit $((failures > 0))
