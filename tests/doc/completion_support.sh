# SPDX-FileCopyrightText: The Gridmark Locator developers
# SPDX-License-Identifier: MIT
#
# Sourced by the completion tests: what a completion function offers for a
# typed line, checked against what is wanted. Set `completer` (the
# function's name) and `usage` (the program's --help) first.

# The values of a usage line "  OPTION a|b|c", sorted.
alternatives() { sed -n "s/^  $1 \\([^ ]*\\)\$/\\1/p" <<< "$usage" | tr '|' '\n' | sort -u | xargs; }

# Each named variable must hold what the usage text gave it.
require_found() {
    local name
    for name in "$@"; do
        [[ -n ${!name} ]] || { echo "no $name found in the usage text"; exit 1; }
    done
}

# The candidates for the command line $1, the cursor at its end.
complete_line() {
    read -r -a COMP_WORDS <<< "$1"
    [[ $1 == *' ' ]] && COMP_WORDS+=('')
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    "$completer"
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
