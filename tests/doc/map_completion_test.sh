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

usage=$(env -u DISPLAY "$program" --help)
alternatives() { sed -n "s/^  $1 \\([^ ]*\\)\$/\\1/p" <<< "$usage" | tr '|' '\n' | sort -u | xargs; }
resolutions=$(alternatives --resolution)
papers=$(alternatives --paper)
options=$(sed -n '/^Options:/,/^$/p' <<< "$usage" | grep -oE -- '^ +(-[a-z], )?--[a-z-]*' | tr ',' '\n' |
          tr -d ' ' | sort -u | xargs)

complete_line() {
    read -r -a COMP_WORDS <<< "$1"
    [[ $1 == *' ' ]] && COMP_WORDS+=('')
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    _gridmark_map
    printf '%s\n' "${COMPREPLY[@]}" | sed '/^$/d' | sort -u | xargs
}

failures=0
expect() {
    local got
    got=$(complete_line "$1")
    if [[ $got != "$2" ]]; then
        failures=$((failures + 1))
        printf 'completing "%s": got "%s", want "%s"\n' "$1" "$got" "$2"
    fi
}

for name in resolutions papers options; do
    [[ -n ${!name} ]] || { echo "no $name found in the usage text"; exit 1; }
done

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
