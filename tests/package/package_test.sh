#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Gridmark Locator developers
# SPDX-License-Identifier: MIT
#
# The Debian package, built from this build folder as make package builds it.
#   package_test.sh build BUILD_DIR OUT          cpack into OUT (the others' fixture)
#   package_test.sh lintian OUT README           no error or warning; each tag left is named in README
#   package_test.sh unpacked OUT VERSION PROGRAM_FOLDER DATA_FOLDER
#                                                both programs run from the unpacked package
#   package_test.sh hardened OUT                 every binary in it is hardened, stripped, without search path
#   package_test.sh buildflags FLAGS...          the build's hardening has every flag dpkg-buildflags gives
#   package_test.sh removal OUT PROGRAM_FOLDER   dpkg installs it into a scratch root and removes it wholly
#   package_test.sh installable OUT              apt finds every dependency on this system
#   package_test.sh station OUT                  the unpacked window turns a real rotctld (on an X server)
# Exit 77 (skipped) when a tool is missing, or the package when it could not be built.
set -uo pipefail

mode=${1:?mode}
skip() { echo "SKIP: $*"; exit 77; }
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
need() { command -v "$1" >/dev/null || skip "$1 not found (package $2)"; }
package() {
  local found=("$1"/gridmark_*.deb)
  [[ -f ${found[0]} ]] || skip "no package in $1 (its build was skipped)"
  echo "${found[0]}"
}

case $mode in
build)
  build=${2:?build directory}
  out=${3:?package folder}
  need dpkg-deb dpkg
  need dpkg-shlibdeps dpkg-dev
  rm -rf "$out"
  # As make package makes it: the manifest of a real install, or one
  # planted in its place, comes through as it was.
  manifest=$build/install_manifest.txt
  if [[ ! -f $manifest ]]; then
    echo "$build/planted-by-the-package-test" >"$manifest"
    trap 'rm -f "$manifest"' EXIT
  fi
  listed=$(cat "$manifest")
  "$(dirname "$0")/../../packaging/make_package.sh" "$build" "$out" >"$build/package-test.log" 2>&1 ||
    { cat "$build/package-test.log"; echo "FAIL: cpack"; exit 1; }
  [[ $(cat "$manifest" 2>/dev/null) == "$listed" ]] || fail "building the package changed $manifest"
  package "$out" ;;

lintian)
  out=${2:?package folder}
  readme=${3:?README}
  need lintian lintian
  deb=$(package "$out") || exit $?
  report=$(lintian --pedantic -I -E "$deb" 2>&1 | grep -v '^running with root privileges')
  echo "$report"
  grep -q '^E: ' <<<"$report" && fail "lintian reports errors"
  grep -q '^W: ' <<<"$report" && fail "lintian reports warnings"
  # Every tag of a lower kind that remains has its reason in the README.
  while read -r tag; do
    grep -q -- "\`$tag\`" "$readme" || fail "lintian reports $tag, which the README does not explain"
  done < <(sed -n 's/^[IPX]: [^ ]* \([a-z0-9-]*\).*/\1/p' <<<"$report" | sort -u) ;;

hardened)
  # As Debian's hardening asks, on every ELF file of the package: full RELRO
  # with immediate binding, the stack protector, control-flow markers at
  # function entries (x86), no search path for libraries, and no compiler
  # notes left by the strip.
  out=${2:?package folder}
  need dpkg-deb dpkg
  need readelf binutils
  need objdump binutils
  deb=$(package "$out") || exit $?
  root=$(mktemp -d)
  trap 'rm -rf "$root"' EXIT
  dpkg-deb -x "$deb" "$root" || { echo "FAIL: dpkg-deb -x"; exit 1; }
  binaries=0
  while IFS= read -r -d '' file; do
    [[ $(head -c4 "$file" | od -An -c | tr -d ' ') == 177ELF ]] || continue
    binaries=$((binaries + 1))
    name=${file#"$root"}
    dynamic=$(readelf -dW "$file")
    grep -q 'BIND_NOW' <<<"$dynamic" || fail "$name is not bound at load time (-z now)"
    grep -qE '\((RPATH|RUNPATH)\)' <<<"$dynamic" && fail "$name has a library search path built in"
    # grep reads all of it: a grep -q that stops early would fail the
    # pipe under pipefail.
    readelf -lW "$file" | grep GNU_RELRO >/dev/null || fail "$name has no RELRO segment"
    readelf -SW "$file" | grep ' \.comment ' >/dev/null && fail "$name still has a .comment section"
    readelf -sW --dyn-syms "$file" | grep '__stack_chk_fail' >/dev/null || fail "$name has no stack protector"
    if [[ $(uname -m) == x86_64 ]]; then
      # The C start files bring two; the program's own functions the rest.
      markers=$(objdump -d --no-show-raw-insn "$file" | grep -c endbr64)
      ((markers > 16)) || fail "$name has $markers control-flow markers: its own code was built without them"
    fi
  done < <(find "$root" -type f -print0)
  ((binaries > 0)) || fail "no binaries in the package" ;;

buildflags)
  # The hardening flags of a Debian package build on this machine, against
  # those the build uses (CMake's lists: compile flags, then link flags).
  shift
  ours=" $* "
  ours=${ours//LINKER:/-Wl,}
  need dpkg-buildflags dpkg-dev
  for variable in CPPFLAGS CXXFLAGS LDFLAGS; do
    for flag in $(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get "$variable"); do
      # Optimisation, debug information and the path map are the build
      # type's and the reproducibility's; the rest is hardening.
      case $flag in -g|-O*|-ffile-prefix-map=*|-fdebug-prefix-map=*|-Wdate-time) continue ;; esac
      [[ $ours == *" $flag "* ]] || fail "dpkg-buildflags gives $flag ($variable), the build does not use it"
    done
  done
  echo "the build's hardening:$ours" ;;

removal)
  # Installed into a scratch root of its own and removed again, the package
  # leaves no file and no state behind: no maintainer script nor conffile
  # keeps it in the "config-files" state that only a purge ends.
  out=${2:?package folder}
  program_folder=/usr/${3:?program folder}
  need dpkg dpkg
  need dpkg-deb dpkg
  deb=$(package "$out") || exit $?
  root=$(mktemp -d)
  trap 'rm -rf "$root"' EXIT
  members=$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | sed 's|^\./||' | grep -vE '^(control|md5sums)?$')
  [[ -z $members ]] || fail "the package has control members beyond control and md5sums: $members"
  admin=$root/var/lib/dpkg
  mkdir -p "$admin/info" "$admin/updates" "$admin/triggers"
  : >"$admin/status"
  dpkg=(dpkg --root="$root" --log="$root/dpkg.log" --force-not-root --force-depends)
  "${dpkg[@]}" --install "$deb" >"$root/install.log" 2>&1 || { cat "$root/install.log"; fail "dpkg --install"; }
  state() { dpkg-query --admindir="$admin" -W -f='${db:Status-Abbrev}' gridmark 2>/dev/null; }
  [[ $(state) == "ii " ]] || fail "installed, the package's state is '$(state)'"
  [[ -x $root$program_folder/gridmark ]] || fail "dpkg did not unpack the program"
  "${dpkg[@]}" --remove gridmark >"$root/remove.log" 2>&1 || { cat "$root/remove.log"; fail "dpkg --remove"; }
  left=$(state)
  [[ -z $left || $left == "un " || $left == "pn " ]] || fail "removed, the package's state is '$left', not gone"
  files=$(find "$root/usr" -mindepth 1 -not -type d 2>/dev/null | head -5)
  [[ -z $files ]] || fail "removal left files: $files" ;;

unpacked)
  out=${2:?package folder}
  version=${3:?version}
  program_folder=/usr/${4:?program folder}
  data_folder=/usr/${5:?data folder}
  need dpkg-deb dpkg
  deb=$(package "$out") || exit $?
  root=$(mktemp -d)
  trap 'rm -rf "$root"' EXIT
  dpkg-deb -x "$deb" "$root" || { echo "FAIL: dpkg-deb -x"; exit 1; }
  [[ $(dpkg-deb -f "$deb" Version) == "$version" ]] || fail "the package's version is $(dpkg-deb -f "$deb" Version)"
  gzip -dc "$root/usr/share/doc/gridmark/changelog.gz" | head -1 | grep -qF "gridmark ($version)" ||
    fail "the changelog's newest entry is not $version"
  bin=$root/usr/bin
  # As installed: run from elsewhere, with nothing of the build tree around.
  cd "$root" || exit 1
  got=$("$bin/gridmark-calc" --version 2>&1)
  [[ $got == "gridmark-calc $version" ]] || fail "gridmark-calc --version printed '$got'"
  got=$("$bin/gridmark-calc" locator 29 39 35 S 30 24 0 E 2>&1)
  [[ $got == KG50EI ]] || fail "gridmark-calc locator printed '$got'"
  [[ $(dpkg-deb -f "$deb" Recommends) == *gmt-gshhg-low* ]] || fail "the package does not recommend gmt-gshhg-low"
  got=$(env -u DISPLAY -u WAYLAND_DISPLAY "$bin/gridmark-map" --version 2>&1)
  [[ $got == "gridmark-map $version" ]] || fail "gridmark-map --version printed '$got'"
  env -u DISPLAY -u WAYLAND_DISPLAY "$bin/gridmark-map" --centre JO62QM --size 300 --output "$root/map.png" ||
    fail "gridmark-map drew no map"
  [[ $(head -c 8 "$root/map.png" | od -An -tx1 | tr -d ' ') == 89504e470d0a1a0a ]] ||
    fail "gridmark-map wrote no PNG"
  got=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$bin/gridmark" --version 2>&1)
  [[ $got == "gridmark $version" ]] || fail "gridmark --version printed '$got'"
  [[ -L $bin/gridmark && -f $root$program_folder/gridmark && -f $root$data_folder/init.loc ]] ||
    fail "the program's folders are not behind the link"
  if command -v file >/dev/null; then
    for program in "$root$program_folder/gridmark" "$bin/gridmark-calc" "$bin/gridmark-map"; do
      file "$program" | grep -q ', stripped' || fail "$program is not stripped"
    done
  fi
  # The window, offscreen, with a configuration home of its own: it must
  # still be running when it is stopped, not have ended on its own.
  config=$(mktemp -d -p "$root")
  env QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$config" timeout 5 "$bin/gridmark" >"$root/window.log" 2>&1
  status=$?
  ((status == 124)) || { cat "$root/window.log"; fail "the window ended by itself, status $status"; }
  grep -iE 'could not|cannot|error' "$root/window.log" && fail "the window complained"
  [[ -z $(ls -A "$config") ]] || fail "starting the window wrote into the configuration folder" ;;

installable)
  out=${2:?package folder}
  need apt-get apt
  deb=$(package "$out") || exit $?
  # What apt would do on this system, without doing it.
  report=$(apt-get install --simulate --no-install-recommends "$deb" 2>&1)
  status=$?
  echo "$report"
  ((status == 0)) || fail "apt-get cannot install the package: status $status"
  grep -q '^Inst gridmark ' <<<"$report" || grep -q 'gridmark is already the newest' <<<"$report" ||
    fail "apt-get would not install gridmark" ;;

station)
  # The window's station commands load their module from the program's
  # folder: Turn Antenna, given to the unpacked window through the X server
  # as a person gives it, must reach Hamlib's dummy rotator.
  out=${2:?package folder}
  need dpkg-deb dpkg
  need xdotool xdotool
  need xwininfo x11-utils
  need rotctld libhamlib-utils
  need rotctl libhamlib-utils
  [[ -n ${DISPLAY:-} ]] || skip "no X display"
  deb=$(package "$out") || exit $?
  root=$(mktemp -d)
  rotctld_pid=
  window_pid=
  end() {
    for pid in $window_pid $rotctld_pid; do kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null; done
    rm -rf "$root"
  }
  trap end EXIT
  dpkg-deb -x "$deb" "$root" || { echo "FAIL: dpkg-deb -x"; exit 1; }
  listens() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }
  # A free port: another program may take the one chosen first.
  for _ in $(seq 10); do
    port=$((20000 + RANDOM % 40000))
    listens "$port" && continue
    rotctld -m 1 -T 127.0.0.1 -t "$port" >"$root/rotctld.log" 2>&1 &
    rotctld_pid=$!
    for _ in $(seq 50); do
      listens "$port" && break 2
      kill -0 "$rotctld_pid" 2>/dev/null || break
      sleep 0.1
    done
    kill "$rotctld_pid" 2>/dev/null; wait "$rotctld_pid" 2>/dev/null
    rotctld_pid=
  done
  [[ -n $rotctld_pid ]] || { cat "$root/rotctld.log"; echo "FAIL: rotctld did not listen"; exit 1; }
  azimuth() { rotctl -m 2 -r "127.0.0.1:$port" p 2>/dev/null | head -1; }
  [[ $(azimuth) == 0.00 ]] || fail "the dummy rotator does not start at 0 but at '$(azimuth)'"

  config=$root/config
  mkdir -p "$config/gridmark"
  printf '[rotator]\nhost=127.0.0.1\nport=%s\n' "$port" >"$config/gridmark/station.conf"
  # Started through its link, from elsewhere, as the menu entry starts it.
  (cd "$root" && exec env XDG_CONFIG_HOME="$config" "$root/usr/bin/gridmark") >"$root/window.log" 2>&1 &
  window_pid=$!
  window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Gridmark Locator$' | head -1)
  [[ -n $window ]] || { cat "$root/window.log"; echo "FAIL: no window"; exit 1; }
  sleep 1
  xdotool windowfocus "$window" 2>/dev/null
  # Distance mode from the start position, then a target typed after Ctrl+L
  # (Berlin, from the default near Durban), then Ctrl+T.
  height=$(xwininfo -id "$window" | awk '/^  Height:/ {print $2}')
  xdotool mousemove --window "$window" 48 $((40 + height - 325)) click 1
  sleep 0.3
  xdotool key ctrl+l
  box=$(timeout 20 xdotool search --sync --onlyvisible --name '^Type Locator$' | head -1)
  [[ -n $box ]] || { cat "$root/window.log"; echo "FAIL: Ctrl+L opened no box"; exit 1; }
  xdotool windowfocus "$box" 2>/dev/null
  xdotool type --delay 50 JO62QM
  xdotool key Return
  for _ in $(seq 100); do
    xdotool search --onlyvisible --name '^Type Locator$' >/dev/null || break
    sleep 0.1
  done
  xdotool windowfocus "$window" 2>/dev/null
  xdotool key ctrl+t
  turned=
  for _ in $(seq 200); do
    at=$(azimuth)
    [[ -n $at && $at != 0.00 && $at != -0.00 ]] && { turned=$at; break; }
    sleep 0.1
  done
  [[ -n $turned ]] || { cat "$root/window.log"; fail "Turn Antenna did not move the rotator"; }
  kill -0 "$window_pid" 2>/dev/null || fail "the window ended" ;;

*) echo "usage: package_test.sh build|lintian|unpacked|hardened|buildflags|removal|installable|station ..." >&2; exit 2 ;;
esac
((failures == 0))
