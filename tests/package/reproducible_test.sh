#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Gridmark Locator developers
# SPDX-License-Identifier: MIT
#
# make package in a fresh copy of the source tree, in a folder of another
# name and depth, gives the same bytes as the package of this build folder.
#   reproducible_test.sh build SOURCE_DIR BUILD_DIR OUT [JOBS]
#       make package in a fresh copy; its package into OUT. When this build
#       folder is not configured as make package configures one, or its
#       package takes a builder's SOURCE_DATE_EPOCH, a second fresh copy
#       is built into OUT/second, to stand in for it.
#   reproducible_test.sh compare OUT BUILD_PACKAGE_DIR
#       the fresh package against this build's (or the second copy's); on
#       a difference, says which members and files differ.
# The copies hold what a clone of the tree as it stands would: the files
# git tracks or would track, with their changes. Exit 77 (skipped) when a
# tool is missing.
set -uo pipefail

mode=${1:?mode}
skip() { echo "SKIP: $*"; exit 77; }

# The cache entries of a build folder that decide what it builds, its
# generator among them; not the tests, nor whether warnings stop the
# build, which change no byte of the package.
settings() {
  sed -n -e '/^\(BUILD_TESTING\|GRIDMARK_WERROR\):/d' -e '/^CMAKE_GENERATOR:/p' \
    -e '/^\(#\|\/\/\)/d' -e '/:\(INTERNAL\|STATIC\)=/d' -e '/=/p' "$1/CMakeCache.txt" | LC_ALL=C sort
}

# make_package COPY_DIR JOBS: make package in a copy of the tree made there.
make_package() {
  local copy=$1
  mkdir -p "$copy"
  (cd "$source" && git ls-files -z --cached --others --exclude-standard |
     while IFS= read -r -d '' f; do [[ -e $f || -L $f ]] && printf '%s\0' "$f"; done |
     tar --null -T - -cf -) | tar -xf - -C "$copy" || { echo "FAIL: copying the tree"; return 1; }
  # A builder's own SOURCE_DATE_EPOCH would hide what the build takes from
  # the changelog.
  if ! (cd "$copy" && exec env -u SOURCE_DATE_EPOCH -u CI make package JOBS="$2") >"$copy.log" 2>&1; then
    tail -30 "$copy.log"
    echo "FAIL: make package in $copy"
    return 1
  fi
}

case $mode in
build)
  source=${2:?source directory}
  build=${3:?build directory}
  out=${4:?package folder}
  jobs=${5:-$(nproc)}
  for tool in git make cmake cpack dpkg-deb dpkg-shlibdeps; do
    command -v "$tool" >/dev/null || skip "$tool not found"
  done
  git -C "$source" rev-parse --show-toplevel >/dev/null 2>&1 || skip "$source is not a git checkout"
  rm -rf "$out"
  mkdir -p "$out"
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  first=$work/second-folder/deeper/gridmark-tree
  make_package "$first" "$jobs" || exit 1
  cp "$first"/build/package/*.deb "$out/" || { echo "FAIL: no package"; exit 1; }
  why=
  # Each setting of the fresh build as this one has it; what only this one
  # has (the test frameworks' folders) makes no difference to the package.
  differences=$(LC_ALL=C comm -23 <(settings "$first/build") <(settings "$build"))
  if [[ -n $differences ]]; then
    why="this build folder is configured otherwise than make package, which has"$'\n'$differences
  elif [[ -n ${SOURCE_DATE_EPOCH:-} ]]; then
    why="this build's package is dated SOURCE_DATE_EPOCH=$SOURCE_DATE_EPOCH"
  fi
  if [[ -n $why ]]; then
    echo "$why"
    echo "so a second fresh copy stands in for it"
    make_package "$work/a/gridmark" "$jobs" || exit 1
    mkdir -p "$out/second"
    cp "$work"/a/gridmark/build/package/*.deb "$out/second/" || { echo "FAIL: no package"; exit 1; }
  fi
  ls "$out"/*.deb ;;

compare)
  out=${2:?package folder}
  theirs=${3:?package folder of this build}
  [[ -d $out/second ]] && theirs=$out/second
  a=("$out"/*.deb)
  b=("$theirs"/*.deb)
  [[ -f ${a[0]} ]] || skip "no fresh package in $out (its build was skipped)"
  [[ -f ${b[0]} ]] || skip "no package in $theirs (its build was skipped)"
  if cmp -s "${a[0]}" "${b[0]}"; then
    echo "$(basename "${a[0]}"): the same $(stat -c %s "${a[0]}") bytes from a fresh copy and from $theirs"
    exit 0
  fi
  echo "FAIL: the package of a fresh copy differs from the one in $theirs"
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  for side in a b; do
    deb=$side[0]
    mkdir -p "$work/$side/unpacked"
    dpkg-deb -R "${!deb}" "$work/$side/unpacked"
    (cd "$work/$side/unpacked" && find . -type f -print0 | sort -z | xargs -0 md5sum) >"$work/$side.sums"
    dpkg-deb -c "${!deb}" | sort -k6 >"$work/$side.list"
  done
  diff "$work/a.sums" "$work/b.sums"
  diff "$work/a.list" "$work/b.list" | head -20
  exit 1 ;;

*)
  echo "unknown mode $mode" >&2
  exit 2 ;;
esac
