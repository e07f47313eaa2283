#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Gridmark Locator developers
# SPDX-License-Identifier: MIT
#
# reuse lint over the source tree.
# Usage: reuse_lint.sh SOURCE_DIR
# Exit 77 (skipped) without reuse, or outside a git checkout, where reuse
# cannot tell the build folders (which .gitignore names) from the sources.
set -uo pipefail

tree=${1:?source tree}
command -v reuse >/dev/null || { echo "reuse not found (package reuse)"; exit 77; }
git -C "$tree" rev-parse --is-inside-work-tree >/dev/null 2>&1 ||
  { echo "$tree is not a git checkout"; exit 77; }
out=$(reuse --root "$tree" lint 2>&1)
status=$?
if ((status != 0)); then
  echo "$out"
  echo "FAIL: files above lack the two SPDX lines (or a .reuse/dep5 entry, for data that cannot hold them)"
  exit 1
fi
echo "$out" | tail -1
