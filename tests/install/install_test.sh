#!/usr/bin/env bash
# Installs the build tree into a throw-away prefix and checks what a desktop
# needs: the program folder, the link in bin, the calculator, the desktop
# entry (through desktop-file-validate) and the hicolor icons.
# Usage: install_test.sh BUILD_DIR PROGRAM_FOLDER SHIPPED_INIT_LOC PROGRAM_FILES ICON_SIZES
# PROGRAM_FOLDER is relative to the prefix. The two lists are CMake's,
# separated by semicolons: the files of the program folder and the icon
# sizes the build draws.
# Exit 77 (skipped) when desktop-file-validate is missing.
set -uo pipefail

build=${1:?build directory}
program_folder=${2:?program folder}
shipped_init=${3:?shipped init.loc}
IFS=';' read -r -a program_files <<<"${4:?program files}"
IFS=';' read -r -a icon_sizes <<<"${5:?icon sizes}"
command -v desktop-file-validate >/dev/null || {
  echo "desktop-file-validate not found (package desktop-file-utils)"; exit 77; }

prefix=$(mktemp -d)
# cmake --install rewrites the build's manifest; keep the one of a real
# `make install` so that it can still uninstall.
manifest="$build/install_manifest.txt"
saved=$(mktemp)
had_manifest=0
[[ -f "$manifest" ]] && cp "$manifest" "$saved" && had_manifest=1
restore() {
  rm -rf "$prefix"
  if ((had_manifest)); then mv "$saved" "$manifest"; else rm -f "$manifest" "$saved"; fi
}
trap restore EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

cmake --install "$build" --prefix "$prefix" >"$prefix.log" 2>&1 || {
  cat "$prefix.log"; rm -f "$prefix.log"; echo "FAIL: cmake --install"; exit 1; }
rm -f "$prefix.log"

program="$prefix/$program_folder"
for name in "${program_files[@]}"; do
  [[ -f "$program/$name" ]] || fail "$program/$name missing"
done
[[ -x "$program/gridmark" ]] || fail "$program/gridmark is not executable"
# The first start-up position is the shipped one, not whatever the build's
# own program folder holds after a run.
cmp -s "$program/init.loc" "$shipped_init" || fail "$program/init.loc is not the shipped start-up position"

link="$prefix/bin/gridmark"
if [[ -L "$link" ]]; then
  # Relative, so the prefix can move; and it must land on the real program.
  [[ "$(readlink "$link")" != /* ]] || fail "link is absolute: $(readlink "$link")"
  [[ "$(readlink -f "$link")" == "$(readlink -f "$program/gridmark")" ]] ||
    fail "bin/gridmark points to $(readlink -f "$link")"
else
  fail "$link is not a symbolic link"
fi

[[ -x "$prefix/bin/gridmark-calc" && ! -L "$prefix/bin/gridmark-calc" ]] ||
  fail "bin/gridmark-calc missing"
# The installed calculator runs on its own, away from the build tree.
out=$(cd / && "$prefix/bin/gridmark-calc" locator 29 39 35 S 30 24 0 E 2>&1)
[[ "$out" == "KG50EI" ]] || fail "installed gridmark-calc printed '$out'"

desktop="$prefix/share/applications/gridmark.desktop"
if [[ -f "$desktop" ]]; then
  desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $desktop"
  grep -qx 'Name=Gridmark Locator' "$desktop" || fail "desktop entry Name"
  grep -qx 'Exec=gridmark' "$desktop" || fail "desktop entry Exec"
  grep -qx 'Icon=gridmark' "$desktop" || fail "desktop entry Icon"
  grep -Eqx 'Categories=([^;]*;)*Network;([^;]*;)*HamRadio;([^;]*;)*' "$desktop" ||
    fail "desktop entry Categories"
else
  fail "$desktop missing"
fi

for size in "${icon_sizes[@]}"; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/gridmark.png"
  if [[ ! -f "$icon" ]]; then fail "$icon missing"; continue; fi
  # The PNG header holds width and height as big-endian words at 16 and 20.
  dims=$(od -An -tu1 -j16 -N8 "$icon" | awk '{print $3*256+$4 "x" $7*256+$8}')
  [[ "$dims" == "${size}x${size}" ]] || fail "$icon is $dims"
done

# The manifest lists every installed file and the link, so it can uninstall.
if [[ -f "$manifest" ]]; then
  grep -qx "$link" "$manifest" || fail "install_manifest.txt lacks the link"
  grep -qx "$desktop" "$manifest" || fail "install_manifest.txt lacks the desktop entry"
  xargs rm -f <"$manifest"
  left=$(find "$prefix" -type f -o -type l)
  [[ -z "$left" ]] || fail "left after uninstall: $left"
else
  fail "$manifest missing"
fi

((failures == 0)) && echo "install tree complete"
((failures == 0))
