#!/usr/bin/env python3
"""Walks a running Tumbleward through AT-SPI, as a screen reader sees it.

Prints every accessible element of the game's windows (role, name, extents on
screen) and lists what a player with a screen reader could not use: a control
or a board element without a name, or a control without an action. Steps given
on the command line press controls through their AT-SPI actions between dumps,
so one run can visit several screens:

    walk.py dump 'press:Blocks' dump 'press:Endless*' 'wait:2' dump

A step is `dump`, `press:NAME` (the first element so named that has an action;
a trailing * matches a prefix), `click:NAME` (a real click at its centre, with
xdotool), `key:KEYS` (sent with xdotool to the focused window),
`events:SECONDS` (prints the notifications shown and the focus moves so far), or
`wait:SECONDS`. The exit status is 1 when a dump found a problem.
Run it with the system's Python (python3-pyatspi), the game started with
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 on the same accessibility bus, for example
under Xvfb in a private D-Bus session:

    dbus-run-session -- sh -c 'Xvfb :58 & sleep 1; export DISPLAY=:58
        QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 XDG_DATA_HOME=$(mktemp -d)
        XDG_CONFIG_HOME=$(mktemp -d); /usr/libexec/at-spi-bus-launcher
        --launch-immediately & sleep 1; build/app/corvandelle & sleep 4;
        /usr/bin/python3 tools/atspi/walk.py dump'
"""
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

APP_NAMES = ("Tumbleward", "corvandelle")
# Roles a player acts on: each needs a name and an action.
CONTROLS = {
    pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON, pyatspi.ROLE_CHECK_BOX,
    pyatspi.ROLE_RADIO_BUTTON, pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_SLIDER,
    pyatspi.ROLE_PAGE_TAB, pyatspi.ROLE_LINK, pyatspi.ROLE_SPIN_BUTTON,
}
# Roles that stand for something drawn or written: each needs a name.
NAMED = CONTROLS | {pyatspi.ROLE_IMAGE, pyatspi.ROLE_HEADING, pyatspi.ROLE_STATIC, pyatspi.ROLE_LABEL,
                    pyatspi.ROLE_DIALOG}


def find_app(timeout=20.0):
    end = time.time() + timeout
    while time.time() < end:
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name in APP_NAMES:
                return app
        time.sleep(0.5)
    sys.exit("the game is not on the accessibility bus")


def showing(node):
    try:
        return node.getState().contains(pyatspi.STATE_SHOWING)
    except Exception:
        return False


def enabled(node):
    return node.getState().contains(pyatspi.STATE_ENABLED)


def walk(node, depth=0):
    yield depth, node
    if depth > 40:
        return
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None and showing(child):
            yield from walk(child, depth + 1)


def extents(node):
    try:
        e = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        return f"{e.x},{e.y} {e.width}x{e.height}"
    except NotImplementedError:
        return "-"


def actions(node):
    try:
        action = node.queryAction()
        return [action.getName(i) for i in range(action.nActions)]
    except NotImplementedError:
        return []


def dump(app, label):
    print(f"== {label}")
    problems = []
    for depth, node in walk(app):
        role = node.getRoleName()
        name = node.name or ""
        description = node.description or ""
        acts = actions(node)
        line = f"{'  ' * depth}{role} {name!r}"
        if description:
            line += f" ({description})"
        line += f" @{extents(node)}"
        if acts:
            line += f" [{', '.join(acts)}]"
        print(line)
        if node.getRole() in NAMED and not name.strip():
            problems.append(f"unnamed {role} @{extents(node)}")
        if node.getRole() in CONTROLS and not acts and enabled(node):
            problems.append(f"{role} {name!r} has no action")
    for problem in problems:
        print(f"!! {problem}")
    print(f"== {label}: {len(problems)} problem(s)")
    return problems


def press(app, pattern):
    prefix = pattern.endswith("*")
    wanted = pattern.rstrip("*")
    for _, node in walk(app):
        name = node.name or ""
        if (name.startswith(wanted) if prefix else name == wanted) and actions(node):
            print(f"-- pressing {node.getRoleName()} {name!r}")
            node.queryAction().doAction(0)
            return
    sys.exit(f"nothing named {pattern!r} to press")


def click(app, pattern):
    """A real mouse click at the centre of the first element so named (for controls whose action a
    screen reader could send but which the test wants pressed as a player presses them)."""
    prefix = pattern.endswith("*")
    wanted = pattern.rstrip("*")
    for _, node in walk(app):
        name = node.name or ""
        if name.startswith(wanted) if prefix else name == wanted:
            e = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            x, y = e.x + e.width // 2, e.y + e.height // 2
            print(f"-- clicking {node.getRoleName()} {name!r} at {x},{y}")
            subprocess.run(["xdotool", "mousemove", str(x), str(y), "click", "1"], check=False)
            return
    sys.exit(f"nothing named {pattern!r} to click")


def dialog_of(node):
    """The name of the dialog `node` stands in, as a reader says it before the control."""
    while node is not None:
        if node.getRole() in (pyatspi.ROLE_DIALOG, pyatspi.ROLE_ALERT):
            return f" in dialog {node.name!r}"
        node = node.parent
    return ""


def announced(event):
    """Prints what a reader speaks as it happens: a notification showing, and the control taking the focus."""
    try:
        source = event.source
        if not event.detail1:
            return
        if event.type.endswith(":showing") and source.getRole() == pyatspi.ROLE_NOTIFICATION:
            print(f"-- notification says {source.name!r}")
        elif event.type.endswith(":focused"):
            print(f"-- focus on {source.getRoleName()} {source.name!r}{dialog_of(source)}")
    except Exception:
        pass


def pump(seconds):
    """Runs the event loop so the announcements heard so far are printed."""
    GLib.timeout_add(int(seconds * 1000), lambda: pyatspi.Registry.stop() or False)
    pyatspi.Registry.start()


def main(steps):
    app = find_app()
    # A reader also listens for name changes: Qt sends them only to a client that does, and without them
    # the client's cache would name a notification shown anew by its old text.
    pyatspi.Registry.registerEventListener(announced, "object:state-changed:showing",
                                           "object:state-changed:focused",
                                           "object:property-change:accessible-name")
    problems = []
    screen = 0
    for step in steps or ["dump"]:
        kind, _, arg = step.partition(":")
        if kind == "dump":
            screen += 1
            problems += dump(app, arg or f"screen {screen}")
        elif kind == "press":
            press(app, arg)
            time.sleep(1.5)
        elif kind == "key":
            subprocess.run(["xdotool", "key", arg], check=False)
            time.sleep(1.5)
        elif kind == "click":
            click(app, arg)
            time.sleep(1.5)
        elif kind == "events":
            pump(float(arg or 1))
        elif kind == "wait":
            time.sleep(float(arg))
        else:
            sys.exit(f"unknown step {step!r}")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
