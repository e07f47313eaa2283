#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Gridmark Locator developers
# SPDX-License-Identifier: MIT
#
# Bash completion for the calculator offers what the calculator takes: the
# commands, options and option values are read from its own --help, so a
# name added there and not here fails.
# Usage: completion_test.sh COMPLETION CALC
set -uo pipefail

script=${1:?completion script}
calc=${2:?calculator}
# shellcheck source=/dev/null
source "$script"
# shellcheck source=completion_support.sh
source "$(dirname "${BASH_SOURCE[0]}")/completion_support.sh"
completer=_gridmark_calc

usage=$("$calc" --help)
formats=$(alternatives --format)
methods=$(alternatives --method)
precisions=$(alternatives --precision)
commands=$(sed -n '/^Commands:/,/^$/s/^  \([a-z][a-z]*\)\( .*\)\{0,1\}$/\1/p' <<< "$usage" | sort -u | xargs)
options=$(sed -n '/^Options:/,/^$/p' <<< "$usage" | grep -oE -- '(^|[ ,])-(-[a-z-]*|h)' | tr -d ' ,' | sort -u | xargs)

require_found formats methods precisions commands options

expect 'gridmark-calc ' "$commands"
expect 'gridmark-calc -' "$options"
expect 'gridmark-calc --format ' "$formats"
# Bash breaks "--format=j" into "--format", "=" and "j".
expect 'gridmark-calc --format =' "$formats"
expect 'gridmark-calc --format = j' "json"
expect 'gridmark-calc distance --method ' "$methods"
expect 'gridmark-calc locator --precision ' "$precisions"
expect 'gridmark-calc --format json c' "centre corner"
expect 'gridmark-calc --precision 8 l' "locator"
expect 'gridmark-calc --format = json c' "centre corner"
expect 'gridmark-calc --method = iaru --precision = 4 l' "locator"
expect 'gridmark-calc distance --' "-- --format --long-path --method"
expect 'gridmark-calc locator --' "-- --format --precision"
expect 'gridmark-calc centre -' "-- --format"
expect 'gridmark-calc batch --' "--format --long-path --method --precision"
# A negative decimal is an argument, not the start of an option.
expect 'gridmark-calc locator -3' ""
expect 'gridmark-calc distance JO62QM ' ""
expect 'gridmark-calc -- ' "$commands"
exit $((failures > 0))
