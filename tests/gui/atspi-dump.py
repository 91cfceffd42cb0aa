#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Prints what assistive technology sees of one application, through AT-SPI: one line per accessible
object, "depth<TAB>role<TAB>name<TAB>states<TAB>text<TAB>actions<TAB>description", states and actions as
comma-separated lists. With --press NAME, first does the "Press" action of the first object of that name,
as a screen reader's user does.
   atspi-dump.py PROCESS_ID [--press NAME]"""
import sys

import pyatspi


def text_of(node):
    try:
        text = node.queryText()
        return text.getText(0, text.characterCount)
    except NotImplementedError:
        return ""


def actions_of(node):
    try:
        action = node.queryAction()
        return [action.getName(i) for i in range(action.nActions)]
    except NotImplementedError:
        return []


def find(node, name):
    if node.name == name:
        return node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        found = find(child, name) if child is not None else None
        if found is not None:
            return found
    return None


def press(app, name):
    node = find(app, name)
    if node is None:
        print("no accessible object named %r" % name, file=sys.stderr)
        return False
    actions = actions_of(node)
    if "Press" not in actions:
        print("%r has no Press action, only %r" % (name, actions), file=sys.stderr)
        return False
    return node.queryAction().doAction(actions.index("Press"))


def walk(node, depth, out):
    states = node.getState().getStates()
    names = sorted(pyatspi.stateToString(s) for s in states)
    fields = [str(depth), node.getRoleName(), node.name or "", ",".join(names), text_of(node),
              ",".join(actions_of(node)), node.description or ""]
    out.append("\t".join(f.replace("\t", " ").replace("\n", " ") for f in fields))
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            walk(child, depth + 1, out)


def main():
    pid = int(sys.argv[1])
    press_name = sys.argv[3] if len(sys.argv) > 3 and sys.argv[2] == "--press" else None
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.get_process_id() == pid:
            if press_name is not None and not press(app, press_name):
                return 1
            out = []
            walk(app, 0, out)
            print("\n".join(out))
            return 0
    print("no accessible application with process id %d" % pid, file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main())
