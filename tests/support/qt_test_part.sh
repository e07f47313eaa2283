#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Gridmark Locator developers
# SPDX-License-Identifier: MIT
#
# One of N parts of a QtTest program, so that the parts run side by side:
# the program's rows (each test function's data rows, or the function
# itself when it has none), as its -datatags lists them, dealt out in turn,
# the K-th of every N to part K. Each row runs in exactly one part, and a
# row added to the program is dealt out with the rest.
#   qt_test_part.sh PROGRAM K N
# Exits with the program's status (77 when it says it skipped).
set -uo pipefail

program=${1:?program}
part=${2:?part}
parts=${3:?parts}

listing=$("$program" -datatags 2>/dev/null) || { echo "FAIL: $program -datatags"; exit 1; }
rows=()
k=0
while read -r _ function tag; do
  [[ -n ${function:-} ]] || continue
  ((k++ % parts == part)) && rows+=("$function${tag:+:$tag}")
done <<<"$listing"
((${#rows[@]} > 0)) || { echo "FAIL: part $part of $parts has no rows; $program has $k"; exit 1; }
exec "$program" "${rows[@]}"
