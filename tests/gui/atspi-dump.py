#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Prints what assistive technology sees of one application, through AT-SPI: one line per accessible
object, "depth<TAB>role<TAB>name<TAB>states<TAB>text", states as a comma-separated list.
   atspi-dump.py PROCESS_ID"""
import sys

import pyatspi


def text_of(node):
    try:
        text = node.queryText()
        return text.getText(0, text.characterCount)
    except NotImplementedError:
        return ""


def walk(node, depth, out):
    states = node.getState().getStates()
    names = sorted(pyatspi.stateToString(s) for s in states)
    fields = [str(depth), node.getRoleName(), node.name or "", ",".join(names), text_of(node)]
    out.append("\t".join(f.replace("\t", " ").replace("\n", " ") for f in fields))
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            walk(child, depth + 1, out)


def main():
    pid = int(sys.argv[1])
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.get_process_id() == pid:
            out = []
            walk(app, 0, out)
            print("\n".join(out))
            return 0
    print("no accessible application with process id %d" % pid, file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main())
