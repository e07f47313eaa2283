#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Gridmark Locator developers
# SPDX-License-Identifier: MIT
#
# The manual pages.
#   manual_test.sh lint PAGE               groff finds nothing to warn about
#   manual_test.sh examples PAGE CALC      every example prints what the page says
#   manual_test.sh options PAGE PROGRAM    every option PROGRAM --help names is on the page
# Exit 77 (skipped) without groff.
set -uo pipefail

mode=${1:?lint or examples}
page=${2:?manual page}
command -v groff >/dev/null || { echo "groff not found (package groff-base)"; exit 77; }

if [[ $mode == lint ]]; then
    warnings=$(groff -ww -z -man "$page" 2>&1)
    status=$?
    if ((status != 0)) || [[ -n $warnings ]]; then
        echo "groff -ww -z -man $page (status $status):"
        echo "$warnings"
        exit 1
    fi
    exit 0
fi

if [[ $mode == options ]]; then
    program=${3:?program}
    rendered=$(LC_ALL=C.UTF-8 groff -man -Tutf8 -P-cbou "$page" 2>/dev/null)
    # "  -h, --help" and "  --format text|tsv|json": the spellings before the text.
    options=$(env -u DISPLAY -u WAYLAND_DISPLAY "$program" --help |
              grep -oE -- '^ +(-[a-z], )?--?[a-z][a-z-]*' | tr -d ' ' | tr ',' '\n' | sort -u)
    [[ -n $options ]] || { echo "$program --help names no options"; exit 1; }
    failures=0
    for option in $options; do
        grep -qE -- "(^|[^a-z-])$option([^a-z-]|\$)" <<<"$rendered" ||
            { echo "$page does not describe $option"; failures=$((failures + 1)); }
    done
    exit $((failures > 0))
fi

calc=${3:?calculator}
export PATH="$(dirname "$calc"):$PATH"
# Rendered as a reader sees it; runs of blanks and tabs count as one blank,
# since the page lays tabs out as spaces.
rendered=$(LC_ALL=C.UTF-8 groff -man -Tutf8 -P-cbou "$page" 2>/dev/null |
           sed -n '/^EXAMPLES/,/^[A-Z]/p' | sed '1d;$d')
squeeze() { sed -E 's/[[:space:]]+/ /g; s/^ //; s/ $//'; }

failures=0
examples=0
check() {
    [[ -z ${cmd:-} ]] && return
    examples=$((examples + 1))
    # Blank lines between this example and the next section are not output.
    want=$(printf '%s' "$expected" | sed -e :a -e '/^\n*$/{$d;N;ba' -e '}' | squeeze)
    got=$(bash -c "$cmd" 2>&1 | squeeze)
    if [[ $got != "$want" ]]; then
        failures=$((failures + 1))
        printf 'example: %s\n  page says:\n%s\n  program prints:\n%s\n' "$cmd" "$want" "$got"
    fi
}
cmd=
expected=
while IFS= read -r line; do
    line=${line#"       "}
    if [[ $line == '$ '* ]]; then
        check
        cmd=${line#'$ '}
        expected=
    else
        expected+="$line"$'\n'
    fi
done <<< "$rendered"
check

if ((examples == 0)); then
    echo "no examples found in $page"
    exit 1
fi
exit $((failures > 0))
