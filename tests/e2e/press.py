#!/usr/bin/env python3
"""Presses mouse buttons on the X server in $DISPLAY and says when, to the
microsecond, on the same clock as the shell's $EPOCHREALTIME.

Reads commands from stdin, one a line:
    move X Y            put the pointer at screen position X, Y
    click BUTTON LABEL  press and release a button; prints
                        "LABEL BEFORE AFTER": the time just before the press
                        was sent and the time the X server had taken it, in
                        seconds since $LISTEN_T0 (or since the epoch)
    ping WINDOW LABEL   asks the program that owns the window whether it is
                        answering (_NET_WM_PING, which Qt answers on the
                        thread that runs the windows); prints "LABEL MS", the
                        milliseconds until the answer, or "LABEL none" after
                        5 s without one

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
import select
import sys
import time


def load(name):
    path = ctypes.util.find_library(name)
    if not path:
        sys.exit(f"press.py: lib{name} is missing")
    return ctypes.CDLL(path)


CLIENT_MESSAGE = 33
STRUCTURE_NOTIFY = 1 << 17


def ping(x11, display, window, atoms):
    """Milliseconds until the window's program answers a _NET_WM_PING, or None."""
    protocols, ping_atom = atoms
    # An XClientMessageEvent laid out as the longs of an XEvent (64-bit):
    # type, serial, send_event, display, window, message_type, format, data[5].
    event = (ctypes.c_long * 24)()
    event[0], event[4], event[5], event[6] = CLIENT_MESSAGE, window, protocols, 32
    stamp = int(time.monotonic() * 1000) & 0x7FFFFFFF
    event[7], event[8], event[9] = ping_atom, stamp, window
    start = time.monotonic()
    x11.XSendEvent(display, window, 0, 0, event)
    x11.XFlush(display)
    fd = x11.XConnectionNumber(display)
    reply = (ctypes.c_long * 24)()
    while time.monotonic() - start < 5:
        while x11.XPending(display):
            x11.XNextEvent(display, reply)
            if (reply[0] & 0x7F) == CLIENT_MESSAGE and reply[7] == ping_atom and reply[8] == stamp:
                return (time.monotonic() - start) * 1000
        select.select([fd], [], [], 0.01)
    return None


def main():
    x11, xtst = load("X11"), load("Xtst")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int, ctypes.c_ulong]
    xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XPending.argtypes = [ctypes.c_void_p]
    x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
    x11.XConnectionNumber.argtypes = [ctypes.c_void_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XDefaultRootWindow.restype = ctypes.c_ulong
    x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x11.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
    t0 = float(os.environ.get("LISTEN_T0", "0"))
    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit("press.py: cannot open the display")
    # Answers to a ping go to the root window.
    x11.XSelectInput(display, x11.XDefaultRootWindow(display), STRUCTURE_NOTIFY)
    atoms = (x11.XInternAtom(display, b"WM_PROTOCOLS", 0), x11.XInternAtom(display, b"_NET_WM_PING", 0))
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
        elif words[0] == "ping" and len(words) == 3:
            ms = ping(x11, display, int(words[1]), atoms)
            print(f"{words[2]} {'none' if ms is None else f'{ms:.1f}'}", flush=True)
        else:
            sys.exit(f"press.py: cannot read {line!r}")
    x11.XCloseDisplay(display)


if __name__ == "__main__":
    main()
