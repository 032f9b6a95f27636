"""Walks the real game over the accessibility bus, as an assistive tool would:
start-up screen, chooser, a hunt with a load and a shot, File > Exit.

Environment: QM_WALK_GL=any allows the GL stack (Qt's own window frames load
it); QM_WALK_WINDOWS names a file that gets "title<TAB>width<TAB>height" of
each window met; QM_WALK_SHOT is a command run while the message box shows
over the hunt (a screenshot); QM_WALK_PEAK one that gets the game's peak memory (VmHWM, kB)
just before File > Exit; QM_WALK_PLATFORM one that gets the Qt platform
plugin the game runs on ("xcb", "wayland").

Under a Wayland compositor no tool may inject pointer or key events, so every
step is an AT-SPI action on the widget a player would press: "Press" on
buttons and menu items, and the field's own "Press", which fires as a left
press on the field does. Texts and states are read back the same way.
"""
import os
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

TIMEOUT = float(os.environ.get("QM_WALK_TIMEOUT", "60"))
# A loaded machine may be slow to answer any one call.
CALL_TIMEOUT_MS = 20000


class Failure(Exception):
    pass


def walk(node, depth=0):
    """Every accessible object under node, depth first."""
    yield node, depth
    try:
        count = node.get_child_count()
    except gi.repository.GLib.Error:
        return
    for i in range(count):
        try:
            child = node.get_child_at_index(i)
        except gi.repository.GLib.Error:
            continue
        if child is not None:
            yield from walk(child, depth + 1)


def name_of(node):
    try:
        return node.get_name() or ""
    except gi.repository.GLib.Error:
        return ""


def role_of(node):
    try:
        return node.get_role_name()
    except gi.repository.GLib.Error:
        return ""


def showing(node):
    try:
        states = node.get_state_set()
    except gi.repository.GLib.Error:
        return False
    return states.contains(Atspi.StateType.SHOWING)


# The game's process: a game that ended a moment ago may still be listed on
# the bus under the same name.
GAME_PID = None


def the_game():
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is None or name_of(app) != "quillmarsh":
            continue
        try:
            if GAME_PID is None or app.get_process_id() == GAME_PID:
                return app
        except gi.repository.GLib.Error:
            continue
    return None


def poll(what, probe, timeout=TIMEOUT):
    """Asks probe until it gives something true; fails after timeout seconds."""
    end = time.monotonic() + timeout
    while True:
        try:
            found = probe()
        except gi.repository.GLib.Error:
            found = None
        if found:
            return found
        if time.monotonic() > end:
            raise Failure(f"no {what} within {timeout:.0f} s")
        time.sleep(0.2)


def window(title):
    """The game's showing top-level window with this title, or None."""
    app = the_game()
    if app is None:
        return None
    for i in range(app.get_child_count()):
        w = app.get_child_at_index(i)
        if w is not None and name_of(w) == title and showing(w):
            return w
    return None


def find(root, role, name):
    for node, _ in walk(root):
        if role_of(node) == role and name_of(node) == name:
            return node
    return None


def actions(node):
    n = node.get_n_actions()
    return [node.get_action_name(i) for i in range(n)]


def act(node, action="Press", no_reply=False):
    """Does the action. Qt runs a menu item's action before it replies, so one
    that opens a modal window answers only once that closes, and one that ends
    the program never does: for those (no_reply) the call is sent without
    waiting for the answer, and the caller looks for what it did."""
    names = actions(node)
    if action not in names:
        raise Failure(f"{role_of(node)} '{name_of(node)}' offers {names}, not {action}")
    if no_reply:
        Atspi.set_timeout(1000, -1)
    try:
        if not node.do_action(names.index(action)):
            raise Failure(f"{role_of(node)} '{name_of(node)}' refused {action}")
    except gi.repository.GLib.Error as e:
        if not (no_reply and ("reply" in str(e) or "disconnected" in str(e))):
            raise
    finally:
        Atspi.set_timeout(CALL_TIMEOUT_MS, -1)


def label_starting(root, text):
    """The text of the showing label under root that starts with text."""
    for node, _ in walk(root):
        if role_of(node) == "label" and name_of(node).startswith(text):
            return name_of(node)
    return None


def enabled(node):
    return node.get_state_set().contains(Atspi.StateType.ENABLED)


def gl_stack(pid):
    """The GL libraries mapped into the game, if any."""
    with open(f"/proc/{pid}/maps") as maps:
        names = {line.split()[-1] for line in maps if "/" in line}
    return sorted(n for n in names if any(k in os.path.basename(n) for k in GL_NAMES))


# What Qt's EGL client buffer integration pulls in: Mesa's EGL, its drivers
# and LLVM. QtGui itself links only the small GL dispatch libraries, and the
# sound's SDL brings libgbm with it.
GL_NAMES = ("libEGL_mesa", "_dri.so", "libLLVM", "libQt6OpenGL", "libglapi")


def platform_plugins(pid):
    """The Qt platform plugins mapped into the game: libqxcb.so is "xcb"."""
    with open(f"/proc/{pid}/maps") as maps:
        names = {os.path.basename(line.split()[-1]) for line in maps if "/platforms/" in line}
    return sorted(n[len("libq"):-len(".so")] for n in names if n.startswith("libq") and n.endswith(".so"))


def note_window(w):
    """Writes the window's title and content size (the widget, no frame)."""
    path = os.environ.get("QM_WALK_WINDOWS")
    if not path:
        return
    size = w.get_extents(Atspi.CoordType.WINDOW)
    with open(path, "a") as out:
        out.write(f"{name_of(w)}\t{size.width}\t{size.height}\n")


def peak_kb(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    raise Failure("no VmHWM in /proc/PID/status")


def main():
    Atspi.set_timeout(CALL_TIMEOUT_MS, -1)
    global GAME_PID
    pid = GAME_PID = int(sys.argv[1])

    # Start-up screen: Begin opens the chooser and closes the screen.
    splash = poll("start-up screen", lambda: window("Quillmarsh"))
    note_window(splash)
    poll("title picture", lambda: find(splash, "image", "Quillmarsh title picture"))
    act(poll("Begin button", lambda: find(splash, "push button", "Begin")))
    chooser = poll("location chooser", lambda: window("Choose Your Hunting Location!"))
    note_window(chooser)
    poll("start-up screen closed", lambda: window("Quillmarsh") is None)

    # Hunt Here at the morning field the chooser opens on.
    act(poll("Hunt Here button", lambda: find(chooser, "push button", "Hunt Here")))
    hunt = poll("hunt window", lambda: window("Quillmarsh"))
    field = poll("hunting field", lambda: find(hunt, "filler", "Hunting field"))
    note_window(hunt)
    poll("chooser closed", lambda: window("Choose Your Hunting Location!") is None)
    limit = poll("status bar", lambda: label_starting(field, "Dove Limit:"))
    if limit != "Dove Limit:  13":
        raise Failure(f"the morning field's limit reads '{limit}'")

    # A modal message box over the hunt: Game > High Score, then OK.
    act(poll("High Score menu item", lambda: find(hunt, "menu item", "High Score")), no_reply=True)
    box = poll("high score message", lambda: find_dialog())
    note_window(box)
    if os.environ.get("QM_WALK_SHOT"):
        time.sleep(0.5)  # the box painted
        subprocess.run(os.environ["QM_WALK_SHOT"], shell=True, timeout=30, check=False)
    act(poll("its OK button", lambda: find(box, "push button", "OK")))
    poll("high score message closed", lambda: find_dialog() is None)

    # Load: one shell from the box into the gun, which then needs a moment.
    load = poll("Load button", lambda: find(field, "push button", "Load"))
    act(load)
    poll("a shell taken from the box", lambda: label_starting(field, "Shells Left:  24"))
    poll("the gun ready again", lambda: enabled(load))

    # A shot: the field's press action fires as a left press on the field. It
    # costs a point of the shot bonus whether or not it hits.
    act(field)
    poll("the shot counted", lambda: label_starting(field, "Score:") and "Bonus:  99" in label_starting(field, "Score:"))

    loaded = gl_stack(pid)
    if loaded and os.environ.get("QM_WALK_GL") != "any":
        raise Failure("the GL stack is loaded: " + ", ".join(loaded))
    if os.environ.get("QM_WALK_PLATFORM"):
        with open(os.environ["QM_WALK_PLATFORM"], "w") as out:
            out.write(" ".join(platform_plugins(pid)) + "\n")
    if os.environ.get("QM_WALK_PEAK"):
        with open(os.environ["QM_WALK_PEAK"], "w") as out:
            out.write(f"{peak_kb(pid)}\n")

    # File > Exit writes the settings and ends the program.
    act(poll("File > Exit", lambda: find(hunt, "menu item", "Exit")), no_reply=True)
    print("e2e wayland walk: ok")


def find_dialog():
    """A showing message box of the game's, any title."""
    app = the_game()
    if app is None:
        return None
    for i in range(app.get_child_count()):
        w = app.get_child_at_index(i)
        if w is not None and role_of(w) in ("dialog", "alert") and showing(w):
            return w
    return None


if __name__ == "__main__":
    try:
        main()
    except Failure as e:
        print(f"e2e wayland: {e}")
        sys.exit(1)
