#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Gridmark Locator developers
# SPDX-License-Identifier: MIT
#
# Runs a command against a fresh Xvfb server of its own, on a free display.
#   x_session.sh [--screen-reader] COMMAND [ARG...]
# With --screen-reader the command also gets a D-Bus session with the
# accessibility bus and Qt's bridge switched on, as when a screen reader runs.
# Exits 77 (skipped) when the server or the buses cannot be started, and
# otherwise with the command's status.
set -uo pipefail

screen_reader=0
if [[ "${1:-}" == --screen-reader ]]; then screen_reader=1; shift; fi
(($# > 0)) || { echo "usage: x_session.sh [--screen-reader] COMMAND..." >&2; exit 2; }

skip() { echo "SKIP: $*"; exit 77; }

command -v Xvfb >/dev/null || skip "Xvfb not found (package xvfb)"
work=$(mktemp -d)
xvfb_pid=
cleanup() {
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# The server picks a free display and writes its number when it is ready.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" \
  >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
  [[ -s "$work/display" ]] && break
  kill -0 "$xvfb_pid" 2>/dev/null || break
  sleep 0.1
done
[[ -s "$work/display" ]] || { cat "$work/xvfb.log"; skip "Xvfb did not start"; }
export DISPLAY=":$(tr -d '[:space:]' <"$work/display")"
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY

if ((screen_reader)); then
  launcher=/usr/libexec/at-spi-bus-launcher
  command -v dbus-run-session >/dev/null || skip "dbus-run-session not found (package dbus)"
  [[ -x "$launcher" ]] || skip "$launcher not found (package at-spi2-core)"
  export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
  export GRIDMARK_SCREEN_READER=1
  # The launcher ends with the session bus when the command is done. Qt asks
  # for the accessibility bus once, at start, so the command waits until the
  # bus answers; on a loaded machine the launcher can take a while.
  dbus-run-session -- bash -c '
    "$0" --launch-immediately >/dev/null 2>&1 &
    for _ in $(seq 200); do
      dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
        org.a11y.Bus.GetAddress >/dev/null 2>&1 && break
      sleep 0.05
    done
    exec "$@"' "$launcher" "$@" 2> >(grep -v 'Failed to set fd limit' >&2)
  exit $?
fi
"$@"
