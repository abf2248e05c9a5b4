#!/usr/bin/python3
"""Checks, through a real AT-SPI client, that a screen reader's "Toggle" on a
settings switch is stored: starts the game on a private X server and session
bus with a fresh configuration, presses the home screen's Settings button by
its accessible action, toggles "Relax mode" and "Open all levels" by theirs,
and reads the stored configuration back.

Usage: tools/atspi/toggle_settings_switch.py build/app/corvandelle
Needs Xvfb, dbus-run-session, at-spi2-core and python3-pyatspi.
Exit status 0 when every toggle was stored, 1 otherwise.
"""
import os
import pathlib
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import time

SWITCHES = {"Relax mode": "relax", "Open all levels": "openAll"}
DISPLAY = ":57"


def relaunch_on_private_bus():
    if os.environ.get("ATSPI_CHECK_ON_BUS"):
        return
    env = dict(os.environ, ATSPI_CHECK_ON_BUS="1")
    sys.exit(subprocess.call(["dbus-run-session", "--", sys.executable, *sys.argv], env=env))


def wait_for(find, seconds=20.0):
    end = time.time() + seconds
    while time.time() < end:
        found = find()
        if found is not None:
            return found
        time.sleep(0.3)
    return None


def walk(node, depth=0):
    if node is None or depth > 60:
        return
    yield node
    for i in range(node.childCount):
        try:
            yield from walk(node.getChildAtIndex(i), depth + 1)
        except Exception:
            continue


def find_named(pyatspi, app, name, roles):
    for node in walk(app):
        try:
            if (node.name == name and node.getRole() in roles
                    and node.getState().contains(pyatspi.STATE_SHOWING)):
                return node
        except Exception:
            continue
    return None


def do_named_action(node, wanted):
    action = node.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if wanted not in names:
        raise RuntimeError(f"{node.name}: no {wanted} action among {names}")
    action.doAction(names.index(wanted))


def stored(database, key):
    """The stored value of `key` as "true"/"false", or None while it is not stored."""
    if not database.exists():
        return None
    with sqlite3.connect(f"file:{database}?mode=ro", uri=True) as db:
        row = db.execute("SELECT value FROM entries WHERE key = ?", (key,)).fetchone()
    if row is None:
        return None
    return "true" if row[0] in (1, "1", "true", b"true", True) else "false"


def main():
    relaunch_on_private_bus()
    import pyatspi

    binary = os.path.abspath(sys.argv[1])
    home = pathlib.Path(tempfile.mkdtemp(prefix="atspi-check-"))
    config = home / ".config" / "Corvandelle" / "Tumbleward.conf"
    config.parent.mkdir(parents=True)
    config.write_text("[General]\nlookChosen=true\n")  # the game imports it into its store
    database = home / ".local" / "share" / "Corvandelle" / "Tumbleward.sqlite"
    xvfb = subprocess.Popen(["Xvfb", DISPLAY, "-screen", "0", "1024x1000x24"], stderr=subprocess.DEVNULL)
    bus = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                           stderr=subprocess.DEVNULL)
    time.sleep(1.5)
    env = dict(os.environ, DISPLAY=DISPLAY, HOME=str(home), XDG_CONFIG_HOME=str(home / ".config"),
               QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb", CORVANDELLE_SILENT="atspi")
    game = subprocess.Popen([binary], env=env, stderr=subprocess.DEVNULL)
    failures = 0
    try:
        def the_game():
            desktop = pyatspi.Registry.getDesktop(0)
            for i in range(desktop.childCount):
                app = desktop.getChildAtIndex(i)
                if app is not None and app.name in ("Tumbleward", "corvandelle"):
                    return app
            return None

        app = wait_for(the_game)
        if app is None:
            print("FAIL the game did not appear on the accessibility bus")
            return 1
        buttons = (pyatspi.ROLE_PUSH_BUTTON,)
        switches = (pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_TOGGLE_BUTTON)
        gear = wait_for(lambda: find_named(pyatspi, app, "Settings", buttons))
        if gear is None:
            print("FAIL no Settings button")
            return 1
        do_named_action(gear, "Press")
        for name, key in SWITCHES.items():
            switch = wait_for(lambda: find_named(pyatspi, app, name, switches))
            if switch is None:
                print(f"FAIL no switch named {name}")
                failures += 1
                continue
            before = switch.getState().contains(pyatspi.STATE_CHECKED)
            do_named_action(switch, "Toggle")
            want = "false" if before else "true"
            value = wait_for(lambda: stored(database, key) if stored(database, key) == want else None, 5)
            again = wait_for(lambda: find_named(pyatspi, app, name, switches))
            shown = again is not None and again.getState().contains(pyatspi.STATE_CHECKED)
            ok = value == want and shown == (not before)
            failures += 0 if ok else 1
            print(f"{'ok  ' if ok else 'FAIL'} {name}: checked {before} -> {shown}, stored {key}={value}")
    finally:
        game.terminate()
        game.wait(10)
        bus.terminate()
        xvfb.terminate()
        shutil.rmtree(home, ignore_errors=True)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
