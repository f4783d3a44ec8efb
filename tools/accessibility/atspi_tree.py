#!/usr/bin/python3
"""Prints what a screen reader finds of a running program on the desktop's
accessibility bus: every element of its windows with its role, name,
description and the states that matter to a user, and the rows of its tables
cell by cell.

    atspi_tree.py [--app NAME] [--wait SECONDS] [--max-rows N]

Debian's python3-pyatspi (with at-spi2-core) reads the bus; the program must
run with the bus up (QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 makes Qt talk to it
without a screen reader asking first).
"""

import argparse
import sys
import time

import pyatspi

STATES = [
    (pyatspi.STATE_FOCUSED, "focused"),
    (pyatspi.STATE_FOCUSABLE, "focusable"),
    (pyatspi.STATE_CHECKABLE, "checkable"),
    (pyatspi.STATE_CHECKED, "checked"),
    (pyatspi.STATE_SELECTED, "selected"),
]
SKIPPED_ROLES = {"scroll bar", "filler", "panel"}


def states(acc):
    s = acc.getState()
    words = [word for state, word in STATES if s.contains(state)]
    if not s.contains(pyatspi.STATE_ENABLED):
        words.append("disabled")
    return " [" + ", ".join(words) + "]" if words else ""


def describe(acc):
    role = acc.getRoleName()
    line = role
    if acc.name:
        line += ' "%s"' % acc.name.replace("\n", " / ")
    if acc.description:
        line += " (%s)" % acc.description.replace("\n", " / ")
    return line + states(acc)


def toggles(acc):
    # The bridge of Qt 6.4 does not pass the checkable state on: a cell that
    # can be ticked is told by its toggle action (and says what its tick means
    # in its description).
    try:
        action = acc.queryAction()
    except NotImplementedError:
        return False
    return any(action.getName(i).lower() == "toggle" for i in range(action.nActions))


def text_of(acc):
    try:
        text = acc.queryText()
    except NotImplementedError:
        return ""
    content = text.getText(0, -1).strip().replace("\n", " / ")
    return content if len(content) <= 160 else content[:157] + "..."


def visible(acc):
    s = acc.getState()
    return s.contains(pyatspi.STATE_SHOWING) or acc.getRole() in (
        pyatspi.ROLE_APPLICATION, pyatspi.ROLE_FRAME, pyatspi.ROLE_DIALOG)


def dump_table(acc, depth, max_rows, out):
    table = acc.queryTable()
    rows, columns = table.nRows, table.nColumns
    heads = [table.getColumnDescription(c) for c in range(columns)]
    out.append("  " * depth + "columns: " + " | ".join(heads))
    for r in range(min(rows, max_rows)):
        cells = []
        for c in range(columns):
            cell = table.getAccessibleAt(r, c)
            text = cell.name if cell is not None else ""
            if cell is not None and toggles(cell) and cell.description:
                text += " [%s]" % cell.description
            cells.append(text)
        out.append("  " * depth + "row %d: %s" % (r, " | ".join(cells)))
    if rows > max_rows:
        out.append("  " * depth + "... %d rows in all" % rows)


def dump(acc, depth, max_rows, out):
    if acc is None or not visible(acc):
        return
    role = acc.getRoleName()
    shown = role not in SKIPPED_ROLES or acc.name
    if shown:
        line = describe(acc)
        if acc.getRole() in (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY, pyatspi.ROLE_PARAGRAPH):
            content = text_of(acc)
            if content:
                line += ": " + content
        out.append("  " * depth + line)
    is_table = acc.getRole() == pyatspi.ROLE_TABLE
    if is_table:
        try:
            dump_table(acc, depth + 1, max_rows, out)
            return
        except NotImplementedError:
            pass
    for i in range(acc.childCount):
        dump(acc.getChildAtIndex(i), depth + (1 if shown else 0), max_rows, out)


def find_app(name, wait):
    deadline = time.time() + wait
    while True:
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name == name and app.childCount > 0:
                return app
        if time.time() > deadline:
            return None
        time.sleep(0.5)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--app", default="Agenda")
    parser.add_argument("--wait", type=float, default=20)
    parser.add_argument("--max-rows", type=int, default=40)
    args = parser.parse_args()
    app = find_app(args.app, args.wait)
    if app is None:
        desktop = pyatspi.Registry.getDesktop(0)
        names = [desktop.getChildAtIndex(i).name for i in range(desktop.childCount)]
        print("no application named %r on the accessibility bus (there: %s)" % (args.app, names), file=sys.stderr)
        return 1
    out = []
    dump(app, 0, args.max_rows, out)
    print("\n".join(out))
    return 0


if __name__ == "__main__":
    sys.exit(main())
