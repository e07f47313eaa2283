#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Gridmark Locator developers
# SPDX-License-Identifier: MIT
#
# Both programs where no display exists and no Qt platform is named, as
# over a plain ssh login: --version and --help answer, a bad argument is
# refused with status 2, and the window says why it cannot open instead of
# letting Qt abort.
# Usage: without_display_test.sh GRIDMARK GRIDMARK_CALC VERSION
set -uo pipefail

gridmark=${1:?gridmark}
calc=${2:?gridmark-calc}
version=${3:?version}

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# expect STATUS OUT_PATTERN ERR_PATTERN COMMAND...: the patterns are bash
# globs matched against the whole of each stream.
expect() {
  local status=$1 out_pattern=$2 err_pattern=$3
  shift 3
  (cd "$work" && exec env -i PATH=/usr/bin:/bin HOME="$work" "$@") >"$work/out" 2>"$work/err"
  local got=$?
  local out err
  out=$(<"$work/out")
  err=$(<"$work/err")
  ((got == status)) || fail "$*: status $got, want $status (stderr: $err)"
  # shellcheck disable=SC2053
  [[ $out == $out_pattern ]] || fail "$*: standard output '$out'"
  # shellcheck disable=SC2053
  [[ $err == $err_pattern ]] || fail "$*: standard error '$err'"
}

expect 0 "gridmark $version" "" "$gridmark" --version
expect 0 "gridmark-calc $version" "" "$calc" --version
expect 0 "Usage: gridmark [[]options[]]"$'\n'"*--version*" "" "$gridmark" --help
expect 2 "" "gridmark: Unknown option 'frobnicate'."$'\n'"Usage: gridmark *" "$gridmark" --frobnicate
# No window anywhere: one status, one reason, no abort and no core.
expect 1 "" "gridmark: no graphical session here*" "$gridmark"
[[ -z $(find "$work" -name 'core*') ]] || fail "a core file was left"

((failures == 0)) && echo "both programs answer without a display"
((failures == 0))
