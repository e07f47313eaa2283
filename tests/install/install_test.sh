#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Gridmark Locator developers
# SPDX-License-Identifier: MIT
#
# Installs the build tree into a throw-away prefix and checks what a desktop
# and a user need: the program folder, the link in bin, the calculator, the
# manual pages, the completion, the desktop entry, the AppStream file and
# the hicolor icons under the desktop id, the copyright and the changelog;
# that nothing of a user's is installed or noted; and that make uninstall
# leaves the prefix as it found it, twice installed or once, a user's
# configuration folder untouched.
# Usage: install_test.sh BUILD_DIR PROGRAM_FOLDER DATA_FOLDER SHIPPED_INIT_LOC PROGRAM_FILES DATA_FILES
#                        COMMANDS ICON_SIZES APP_ID VERSION
# The two folders are relative to the prefix. The lists are CMake's,
# separated by semicolons: the files of the program folder and of the data
# folder, the command-line programs and the icon sizes the build draws.
set -uo pipefail

build=${1:?build directory}
program_folder=${2:?program folder}
data_folder=${3:?data folder}
shipped_init=${4:?shipped init.loc}
IFS=';' read -r -a program_files <<<"${5:?program files}"
IFS=';' read -r -a data_files <<<"${6:?data files}"
IFS=';' read -r -a commands <<<"${7:?command-line programs}"
IFS=';' read -r -a icon_sizes <<<"${8:?icon sizes}"
app_id=${9:?desktop id}
version=${10:?version}

work=$(mktemp -d)
prefix=$work/prefix
# Every install rewrites CMake's manifest and our own record in the build
# folder: keep those of a real `make install`, so that it can still uninstall.
kept=("$build/install_manifest.txt" "$build/install_record.txt")
for file in "${kept[@]}"; do [[ -f "$file" ]] && cp -p "$file" "$work/$(basename "$file").kept"; done
restore() {
  for file in "${kept[@]}"; do
    if [[ -f "$work/$(basename "$file").kept" ]]; then mv "$work/$(basename "$file").kept" "$file"; else rm -f "$file"; fi
  done
  rm -rf "$work"
}
trap restore EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# A prefix that is not empty: a folder with someone else's file in it, and
# an empty folder, both of which must outlive the uninstall.
mkdir -p "$prefix/share/applications" "$prefix/bin"
echo "[Desktop Entry]" >"$prefix/share/applications/someone-else.desktop"
# A user who has saved a position, in a configuration folder of its own.
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config
mkdir -p "$XDG_CONFIG_HOME/gridmark"
printf '1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n0\r\n0\r\n' >"$XDG_CONFIG_HOME/gridmark/init.loc"
listing() { (cd "$1" && find . -printf '%p %y %m\n' | sort); }
before=$(listing "$prefix")
user_before=$(listing "$work/home"; cat "$XDG_CONFIG_HOME/gridmark/init.loc")

install_into() {
  cmake --install "$build" --prefix "$1" >"$work/install.log" 2>&1 || {
    cat "$work/install.log"; echo "FAIL: cmake --install"; exit 1; }
}
install_into "$prefix"

program="$prefix/$program_folder"
data="$prefix/$data_folder"
for name in "${program_files[@]}"; do
  [[ -f "$program/$name" ]] || fail "$program/$name missing"
done
for name in "${data_files[@]}"; do
  [[ -f "$data/$name" ]] || fail "$data/$name missing"
  [[ -e "$program/$name" ]] && fail "$name is in the program folder too"
done
[[ -x "$program/gridmark" ]] || fail "$program/gridmark is not executable"
# The default start position is the shipped one, not whatever the build's
# own program folder holds.
cmp -s "$data/init.loc" "$shipped_init" || fail "$data/init.loc is not the shipped start-up position"
# Programs that load what they link from the system's folders alone.
if command -v readelf >/dev/null; then
  for binary in "$program"/* "${commands[@]/#/$prefix/bin/}"; do
    readelf -d "$binary" 2>/dev/null | grep -E '\((RPATH|RUNPATH)\)' && fail "$binary has a search path built in"
  done
fi

link="$prefix/bin/gridmark"
if [[ -L "$link" ]]; then
  # Relative, so the prefix can move; and it must land on the real program.
  [[ "$(readlink "$link")" != /* ]] || fail "link is absolute: $(readlink "$link")"
  [[ "$(readlink -f "$link")" == "$(readlink -f "$program/gridmark")" ]] ||
    fail "bin/gridmark points to $(readlink -f "$link")"
else
  fail "$link is not a symbolic link"
fi

for command in "${commands[@]}"; do
  [[ -x "$prefix/bin/$command" && ! -L "$prefix/bin/$command" ]] || fail "bin/$command missing"
done
# The installed calculator runs on its own, away from the build tree.
out=$(cd / && "$prefix/bin/gridmark-calc" locator 29 39 35 S 30 24 0 E 2>&1)
[[ "$out" == "KG50EI" ]] || fail "installed gridmark-calc printed '$out'"

for page in gridmark "${commands[@]}"; do
  man="$prefix/share/man/man1/$page.1.gz"
  if [[ -f "$man" ]]; then
    # The title line carries the version, and the page is the source's.
    title=$(gzip -dc "$man" | grep -m1 '^\.TH')
    [[ "$title" == *"\"Gridmark Locator $version\""* ]] || fail "$man title line: $title"
    [[ $(gzip -dc "$man" | grep -vc '^\.TH') -gt 20 ]] || fail "$man has hardly anything in it"
    gzip -dc "$man" | grep -q '@[A-Z_]*@' && fail "$man has a folder left unnamed: $(gzip -dc "$man" | grep -m1 '@[A-Z_]*@')"
  else
    fail "$man missing"
  fi
done
# The window's page names the folders of this install.
page=$(gzip -dc "$prefix/share/man/man1/gridmark.1.gz" 2>/dev/null)
for file in "$data/init.loc" "$data/readme.gmk" "$program/gridmark-station.so"; do
  grep -qF "$file" <<<"$page" || fail "the manual page does not name $file"
done
[[ -f "$prefix/share/bash-completion/completions/gridmark-calc" ]] || fail "bash completion missing"
grep -q 'complete -F _gridmark_calc gridmark-calc' "$prefix/share/bash-completion/completions/gridmark-calc" ||
  fail "the completion does not complete gridmark-calc"
[[ -f "$prefix/share/bash-completion/completions/gridmark-map" ]] || fail "bash completion of gridmark-map missing"
grep -q 'complete -F _gridmark_map gridmark-map' "$prefix/share/bash-completion/completions/gridmark-map" ||
  fail "the completion does not complete gridmark-map"

desktop="$prefix/share/applications/$app_id.desktop"
if [[ -f "$desktop" ]]; then
  grep -qx 'Name=Gridmark Locator' "$desktop" || fail "desktop entry Name"
  grep -qx 'Exec=gridmark' "$desktop" || fail "desktop entry Exec"
  grep -qx "Icon=$app_id" "$desktop" || fail "desktop entry Icon"
  grep -Eqx 'Categories=([^;]*;)*Network;([^;]*;)*HamRadio;([^;]*;)*' "$desktop" ||
    fail "desktop entry Categories"
else
  fail "$desktop missing"
fi
metainfo="$prefix/share/metainfo/$app_id.metainfo.xml"
if [[ -f "$metainfo" ]]; then
  grep -q "<id>$app_id</id>" "$metainfo" || fail "the AppStream file names another id"
  grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
    fail "the AppStream file launches another desktop entry"
  grep -q "<release version=\"$version\"" "$metainfo" || fail "the AppStream file's release is not $version"
else
  fail "$metainfo missing"
fi

for size in "${icon_sizes[@]}"; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/$app_id.png"
  if [[ ! -f "$icon" ]]; then fail "$icon missing"; continue; fi
  # The PNG header holds width and height as big-endian words at 16 and 20.
  dims=$(od -An -tu1 -j16 -N8 "$icon" | awk '{print $3*256+$4 "x" $7*256+$8}')
  [[ "$dims" == "${size}x${size}" ]] || fail "$icon is $dims"
done
for doc in copyright changelog.gz; do
  [[ -f "$prefix/share/doc/gridmark/$doc" ]] || fail "share/doc/gridmark/$doc missing"
done

# What the install lists is its own and under the prefix; nothing of the user's.
manifest="$build/install_manifest.txt"
record="$build/install_record.txt"
for list in "$manifest" "$record"; do
  [[ -f "$list" ]] || { fail "$list missing"; continue; }
  outside=$(sed -E 's/^(file|folder|prefix) //' "$list" | grep -v "^$prefix" | head -3)
  [[ -z "$outside" ]] || fail "$(basename "$list") lists what lies outside the prefix: $outside"
  grep -q "$XDG_CONFIG_HOME" "$list" && fail "$(basename "$list") lists the user's configuration folder"
done
grep -qx "$link" "$manifest" || fail "install_manifest.txt lacks the link"
grep -qx "file $link" "$record" || fail "install_record.txt lacks the link"

# A second install over the first, as an upgrade does, then uninstall: the
# prefix is as it was before the first, the user's folder as it was.
install_into "$prefix"
cmake --build "$build" --target uninstall >"$work/uninstall.log" 2>&1 || {
  cat "$work/uninstall.log"; fail "make uninstall failed"; }
after=$(listing "$prefix")
[[ "$after" == "$before" ]] || fail "uninstall left the prefix changed: $(diff <(echo "$before") <(echo "$after"))"
[[ "$(listing "$work/home"; cat "$XDG_CONFIG_HOME/gridmark/init.loc")" == "$user_before" ]] ||
  fail "the user's configuration folder changed"

# A file someone put into the program folder keeps it, and that file stays.
install_into "$prefix"
echo "mine" >"$program/notes.txt"
cmake --build "$build" --target uninstall >"$work/uninstall.log" 2>&1 || fail "make uninstall failed"
[[ -f "$program/notes.txt" && ! -e "$program/gridmark" ]] ||
  fail "uninstall took a file it had not installed, or left one it had"

# A prefix that was not there at all is gone again.
install_into "$work/fresh/prefix"
cmake --build "$build" --target uninstall >"$work/uninstall.log" 2>&1 || fail "make uninstall failed"
[[ ! -e "$work/fresh" ]] || fail "uninstall left folders it made: $(find "$work/fresh" | head -5)"

((failures == 0)) && echo "install tree complete, and gone again on uninstall"
((failures == 0))
