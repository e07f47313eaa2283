#!/usr/bin/python3
# SPDX-FileCopyrightText: The Gridmark Locator developers
# SPDX-License-Identifier: MIT
"""Prints what a screen reader reads of one application's controls.

    read_values.py PID

One line per control with a name, over AT-SPI: name, role, the Value
interface's current value (or "-") and the Text interface's text (or "-"),
separated by tabs. Exits 1 when no application has that process id.
"""
import sys

import pyatspi


def walk(node, depth=0):
    if node is None or depth > 40:
        return
    try:
        name = node.name
        role = node.getRoleName()
    except Exception:
        return
    value = "-"
    text = "-"
    try:
        value = "%g" % node.queryValue().currentValue
    except Exception:
        pass
    try:
        t = node.queryText()
        text = t.getText(0, t.characterCount)
    except Exception:
        pass
    if name:
        print("%s\t%s\t%s\t%s" % (name, role, value, text))
    for i in range(node.childCount):
        try:
            walk(node.getChildAtIndex(i), depth + 1)
        except Exception:
            pass


def main():
    pid = int(sys.argv[1])
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        try:
            if app is not None and app.get_process_id() == pid:
                walk(app)
                return 0
        except Exception:
            continue
    return 1


if __name__ == "__main__":
    sys.exit(main())
