#!/usr/bin/env python3
"""Presses mouse buttons on the X server in $DISPLAY and says when, to the
microsecond, on the same clock as the shell's $EPOCHREALTIME.

Reads commands from stdin, one a line:
    move X Y            put the pointer at screen position X, Y
    click BUTTON LABEL  press and release a button; prints
                        "LABEL BEFORE AFTER": the time just before the press
                        was sent and the time the X server had taken it, in
                        seconds since $LISTEN_T0 (or since the epoch)

xdotool starts a process, opens a display connection and looks up the
pointer for every command; that costs several milliseconds on an idle
machine and far more on a loaded one, all of it between the moment a script
notes the time and the moment the press reaches the game. Here one connection
stays open and the time is taken right at the request, so the X round trip
(AFTER - BEFORE) is all the uncertainty there is.
"""
import ctypes
import ctypes.util
import os
import sys
import time


def load(name):
    path = ctypes.util.find_library(name)
    if not path:
        sys.exit(f"press.py: lib{name} is missing")
    return ctypes.CDLL(path)


def main():
    x11, xtst = load("X11"), load("Xtst")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int, ctypes.c_ulong]
    xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
    t0 = float(os.environ.get("LISTEN_T0", "0"))
    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit("press.py: cannot open the display")
    for line in sys.stdin:
        words = line.split()
        if not words:
            continue
        if words[0] == "move" and len(words) == 3:
            xtst.XTestFakeMotionEvent(display, -1, int(words[1]), int(words[2]), 0)
            x11.XSync(display, 0)
        elif words[0] == "click" and len(words) == 3:
            button = int(words[1])
            before = time.time()
            xtst.XTestFakeButtonEvent(display, button, 1, 0)
            x11.XSync(display, 0)
            after = time.time()
            xtst.XTestFakeButtonEvent(display, button, 0, 0)
            x11.XSync(display, 0)
            print(f"{words[2]} {before - t0:.6f} {after - t0:.6f}", flush=True)
        else:
            sys.exit(f"press.py: cannot read {line!r}")
    x11.XCloseDisplay(display)


if __name__ == "__main__":
    main()
