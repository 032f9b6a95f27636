"""Closes the game's windows from sway, as a player's desktop does: the window
is focused and `swaymsg kill` sends it the compositor's close request
(xdg_toplevel.close), as KWin's close box and mutter's Alt+F4 do.

    wayland_close.py PID ROAD

ROAD is one of:
  splash   About from the start-up screen, closed; then the screen itself
  chooser  Begin, then the location chooser
  hunt     Begin, Hunt Here; About (and the hunt window under it, which
           stays), a message box, then Customize, each closed while the hunt
           goes on; then the hunt window
  score    Begin, Hunt Here, Finish Hunt, then the final score

The caller checks how the game ended and its settings file; QM_CLOSE_INI
names the file, which must not change while the hunt's dialogs close.
Environment as for wayland_walk.py, SWAYSOCK for swaymsg, and QM_CLOSE_SHOTS
a folder for a picture of the screen before each close (grim).
"""
import json
import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import wayland_walk as w  # noqa: E402
from wayland_walk import Failure, act, find, poll, window  # noqa: E402


def sway(*args):
    out = subprocess.run(["swaymsg", *args], capture_output=True, text=True, timeout=30)
    if out.returncode != 0:
        raise Failure(f"swaymsg {' '.join(args)}: {out.stdout.strip()} {out.stderr.strip()}")
    return out.stdout


def focused(node):
    if node.get("focused"):
        return node
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        found = focused(child)
        if found:
            return found
    return None


def close_from_desktop(pid, title, not_con=None, kill=True):
    """Waits until sway has the game's window of this title focused (one other
    than the container not_con), then kills it: the compositor's close request.
    Returns the container's id."""
    def ready():
        node = focused(json.loads(sway("-t", "get_tree")))
        if node and node.get("pid") == pid and node.get("name") == title and node.get("id") != not_con:
            return node
        return None

    node = poll(f"sway focusing '{title}'", ready)
    if kill:
        shoot(f"{title} focused")
        sway("kill")
    return node["id"]


SHOTS = []


def shoot(what):
    """With QM_CLOSE_SHOTS naming a folder, a picture of the screen there (grim)."""
    folder = os.environ.get("QM_CLOSE_SHOTS")
    if not folder or not shutil.which("grim"):
        return
    time.sleep(0.5)  # painted
    SHOTS.append(what)
    name = f"{sys.argv[2]}-{len(SHOTS)}-{what.replace(' ', '_')}.png"
    subprocess.run(["grim", os.path.join(folder, name)], timeout=30, check=False)


def about_box():
    """The About box: titled like the game, but not the hunt window."""
    app = w.the_game()
    if app is None:
        return None
    for i in range(app.get_child_count()):
        win = app.get_child_at_index(i)
        if win is not None and w.name_of(win) == "Quillmarsh" and w.showing(win) and \
                find(win, "filler", "Hunting field") is None and find(win, "push button", "Return"):
            return win
    return None


def hunt_window():
    win = window("Quillmarsh")
    return win if win is not None and find(win, "filler", "Hunting field") else None


def settings_unchanged(before):
    path = os.environ["QM_CLOSE_INI"]
    with open(path, "rb") as f:
        if f.read() != before:
            raise Failure("a dialog's close from the desktop wrote the settings file")


def to_hunt():
    splash = poll("start-up screen", lambda: window("Quillmarsh"))
    act(poll("Begin button", lambda: find(splash, "push button", "Begin")))
    chooser = poll("location chooser", lambda: window("Choose Your Hunting Location!"))
    act(poll("Hunt Here button", lambda: find(chooser, "push button", "Hunt Here")))
    return poll("hunt window", hunt_window)


def road_splash(pid):
    splash = poll("start-up screen", lambda: window("Quillmarsh"))
    con = focused_id(pid, "Quillmarsh")
    act(poll("About button", lambda: find(splash, "push button", "About")), no_reply=True)
    poll("About box", about_box)
    close_from_desktop(pid, "Quillmarsh", not_con=con)
    poll("About box closed", lambda: about_box() is None)
    poll("start-up screen again", lambda: window("Quillmarsh") and find(window("Quillmarsh"), "push button", "Begin"))
    close_from_desktop(pid, "Quillmarsh")


def focused_id(pid, title):
    node = poll(f"sway focusing '{title}'",
                lambda: (lambda n: n if n and n.get("pid") == pid and n.get("name") == title else None)(
                    focused(json.loads(sway("-t", "get_tree")))))
    return node["id"]


def road_chooser(pid):
    splash = poll("start-up screen", lambda: window("Quillmarsh"))
    act(poll("Begin button", lambda: find(splash, "push button", "Begin")))
    poll("location chooser", lambda: window("Choose Your Hunting Location!"))
    close_from_desktop(pid, "Choose Your Hunting Location!")


def road_hunt(pid):
    with open(os.environ["QM_CLOSE_INI"], "rb") as f:
        before = f.read()
    hunt = to_hunt()
    field = poll("hunting field", lambda: find(hunt, "filler", "Hunting field"))
    con = focused_id(pid, "Quillmarsh")

    # About, closed by the desktop: the hunt goes on and takes input again.
    act(poll("Help > About", lambda: find(hunt, "menu item", "About")), no_reply=True)
    poll("About box", about_box)
    # The hunt window, while About is open over it: as its close box would,
    # the request does nothing.
    about = close_from_desktop(pid, "Quillmarsh", not_con=con, kill=False)
    sway(f"[con_id={con}]", "kill")
    time.sleep(1)
    if hunt_window() is None or about_box() is None:
        raise Failure("closing the hunt window under the About box closed a window")
    sway(f"[con_id={about}]", "focus")
    close_from_desktop(pid, "Quillmarsh", not_con=con)
    poll("About box closed", lambda: about_box() is None)

    # A message box over the hunt: the desktop's close is its OK.
    act(poll("Game > High Score", lambda: find(hunt, "menu item", "High Score")), no_reply=True)
    box = poll("high score message", w.find_dialog)
    close_from_desktop(pid, w.name_of(box))
    poll("high score message closed", lambda: w.find_dialog() is None)

    load = poll("Load button", lambda: find(field, "push button", "Load"))
    act(load)
    poll("a shell loaded after About", lambda: w.label_starting(field, "Shells Left:  24"))

    # Customize, closed by the desktop: as its close box, it writes nothing
    # (its Return would write the file, in the game's own layout).
    act(poll("Game > Customize", lambda: find(hunt, "menu item", "Customize")), no_reply=True)
    poll("customize dialog", lambda: window("Customize Quillmarsh"))
    close_from_desktop(pid, "Customize Quillmarsh")
    poll("customize dialog closed", lambda: window("Customize Quillmarsh") is None)
    settings_unchanged(before)
    poll("the gun ready again", lambda: w.enabled(load))
    act(load)
    poll("a shell loaded after Customize", lambda: w.label_starting(field, "Shells Left:  23"))

    # The hunt window itself: the game ends and writes its settings.
    close_from_desktop(pid, "Quillmarsh")


def road_score(pid):
    hunt = to_hunt()
    act(poll("Finish Hunt button", lambda: find(hunt, "push button", "Finish Hunt")))
    poll("final score", lambda: window("Quillmarsh Final Score"))
    close_from_desktop(pid, "Quillmarsh Final Score")


ROADS = {"splash": road_splash, "chooser": road_chooser, "hunt": road_hunt, "score": road_score}


def main():
    w.Atspi.set_timeout(w.CALL_TIMEOUT_MS, -1)
    pid, road = int(sys.argv[1]), sys.argv[2]
    ROADS[road](pid)
    shoot("after")
    print(f"e2e wayland close: {road} closed")


if __name__ == "__main__":
    try:
        main()
    except Failure as e:
        print(f"e2e wayland_close: {sys.argv[2]}: {e}")
        sys.exit(1)
