#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Gridmark Locator developers
# SPDX-License-Identifier: MIT
#
# Bash completion for gridmark-map offers what the program takes: the
# options and the named values are read from its own --help, so a name
# added there and not here fails.
# Usage: map_completion_test.sh COMPLETION PROGRAM
set -uo pipefail

script=${1:?completion script}
program=${2:?gridmark-map}
# shellcheck source=/dev/null
source "$script"
# shellcheck source=completion_support.sh
source "$(dirname "${BASH_SOURCE[0]}")/completion_support.sh"
completer=_gridmark_map

usage=$(env -u DISPLAY "$program" --help)
resolutions=$(alternatives --resolution)
papers=$(alternatives --paper)
options=$(sed -n '/^Options:/,/^$/p' <<< "$usage" | grep -oE -- '^ +(-[a-z], )?--[a-z-]*' | tr ',' '\n' |
          tr -d ' ' | sort -u | xargs)

require_found resolutions papers options

expect 'gridmark-map -' "$options"
expect 'gridmark-map --centre JO62QM --resolution ' "$resolutions"
expect 'gridmark-map --resolution = ' "$resolutions"
expect 'gridmark-map --paper ' "$papers"
expect 'gridmark-map --paper = l' "letter"
expect 'gridmark-map --centre ' ""
expect 'gridmark-map --radius 1000 --no-g' "--no-grey-line"

# The output: folders and the three formats' files, nothing else.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/maps"
touch "$work/a.png" "$work/b.SVG" "$work/c.pdf" "$work/notes.txt"
expect "gridmark-map --output $work/" "$work/a.png $work/b.SVG $work/c.pdf $work/maps"
expect "gridmark-map -o $work/n" ""
exit $((failures > 0))
