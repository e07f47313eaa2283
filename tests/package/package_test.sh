#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Gridmark Locator developers
# SPDX-License-Identifier: MIT
#
# The Debian package, built from this build folder as make package builds it.
#   package_test.sh build BUILD_DIR OUT          cpack into OUT (the others' fixture)
#   package_test.sh lintian OUT README           no error; each warning left is named in README
#   package_test.sh unpacked OUT VERSION         both programs run from the unpacked package
#   package_test.sh installable OUT              apt finds every dependency on this system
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
  # CPack's staged install rewrites the build folder's manifest: keep the
  # one of a real install.
  manifest=$build/install_manifest.txt
  [[ -f $manifest ]] && cp -p "$manifest" "$manifest.kept"
  (cd "$build" && cpack -B "$out") >"$build/package-test.log" 2>&1
  status=$?
  if [[ -f $manifest.kept ]]; then mv "$manifest.kept" "$manifest"; else rm -f "$manifest"; fi
  ((status == 0)) || { cat "$build/package-test.log"; echo "FAIL: cpack"; exit 1; }
  package "$out" ;;

lintian)
  out=${2:?package folder}
  readme=${3:?README}
  need lintian lintian
  deb=$(package "$out") || exit $?
  report=$(lintian --pedantic "$deb" 2>&1 | grep -v '^running with root privileges')
  echo "$report"
  grep -q '^E: ' <<<"$report" && fail "lintian reports errors"
  # Each warning that remains has its reason in the README.
  while read -r tag; do
    grep -q -- "\`$tag\`" "$readme" || fail "lintian warns $tag, which the README does not explain"
  done < <(sed -n 's/^W: [^ ]* \([a-z0-9-]*\).*/\1/p' <<<"$report" | sort -u) ;;

unpacked)
  out=${2:?package folder}
  version=${3:?version}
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
  got=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$bin/gridmark" --version 2>&1)
  [[ $got == "gridmark $version" ]] || fail "gridmark --version printed '$got'"
  [[ -L $bin/gridmark && -f $root/usr/lib/gridmark/init.loc ]] || fail "the program's folder is not behind the link"
  if command -v file >/dev/null; then
    for program in "$root/usr/lib/gridmark/gridmark" "$bin/gridmark-calc"; do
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

*) echo "usage: package_test.sh build|lintian|unpacked|installable ..." >&2; exit 2 ;;
esac
((failures == 0))
