#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Gridmark Locator developers
# SPDX-License-Identifier: MIT
#
# make package in two fresh copies of the source tree, in folders of
# different names and depths, built side by side: the two packages must be
# the same bytes. On a difference, says which members and files differ.
#   reproducible_test.sh SOURCE_DIR [JOBS]
# The copies hold what a clone of the tree as it stands would: the files
# git tracks or would track, with their changes. Exit 77 (skipped) when a
# tool is missing.
set -uo pipefail

source=${1:?source directory}
cores=$(nproc)
jobs=${2:-$(( cores / 2 > 2 ? cores / 2 : 2 ))}
skip() { echo "SKIP: $*"; exit 77; }
for tool in git make cmake cpack dpkg-deb dpkg-shlibdeps; do
  command -v "$tool" >/dev/null || skip "$tool not found"
done
git -C "$source" rev-parse --show-toplevel >/dev/null 2>&1 || skip "$source is not a git checkout"

work=$(mktemp -d)
builders=()
end() {
  for pid in "${builders[@]}"; do kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null; done
  rm -rf "$work"
}
trap end EXIT
first=$work/a/gridmark
second=$work/second-folder/deeper/gridmark-tree
for copy in "$first" "$second"; do
  mkdir -p "$copy"
  (cd "$source" && git ls-files -z --cached --others --exclude-standard |
     while IFS= read -r -d '' f; do [[ -e $f || -L $f ]] && printf '%s\0' "$f"; done |
     tar --null -T - -cf -) | tar -xf - -C "$copy" || { echo "FAIL: copying the tree"; exit 1; }
done

# A builder's own SOURCE_DATE_EPOCH would hide what the build takes from
# the changelog.
for copy in "$first" "$second"; do
  (cd "$copy" && exec env -u SOURCE_DATE_EPOCH -u CI make package JOBS="$jobs") >"$copy.log" 2>&1 &
  builders+=($!)
done
failed=0
for i in 0 1; do
  wait "${builders[$i]}" || failed=1
done
builders=()
if ((failed)); then
  tail -30 "$first.log" "$second.log"
  echo "FAIL: make package"
  exit 1
fi

a=("$first"/build/package/*.deb)
b=("$second"/build/package/*.deb)
[[ -f ${a[0]} && -f ${b[0]} ]] || { echo "FAIL: no package"; exit 1; }
if cmp -s "${a[0]}" "${b[0]}"; then
  echo "$(basename "${a[0]}"): the same $(stat -c %s "${a[0]}") bytes from both trees"
  exit 0
fi
echo "FAIL: the two packages differ"
for side in a b; do
  deb=$side[0]
  mkdir -p "$work/$side/unpacked"
  dpkg-deb -R "${!deb}" "$work/$side/unpacked"
  (cd "$work/$side/unpacked" && find . -type f -print0 | sort -z | xargs -0 md5sum) >"$work/$side.sums"
  dpkg-deb -c "${!deb}" | sort -k6 >"$work/$side.list"
done
diff "$work/a.sums" "$work/b.sums"
diff "$work/a.list" "$work/b.list" | head -20
exit 1
