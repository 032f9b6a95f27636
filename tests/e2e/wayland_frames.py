"""Tells from the game's own protocol log (WAYLAND_DEBUG=client) whether it
drew window frames itself.

Qt draws its frames into the window's buffer, around the content: a framed
window's buffer is a few pixels wider than the widget and a title bar taller.
Without Qt's frames the buffer is the widget's size exactly.

usage: wayland_frames.py LOG WINDOWS qt|none
WINDOWS holds "title<TAB>width<TAB>height" lines, the content sizes the
accessibility bus reported (tests/e2e/wayland_walk.py, QM_WALK_WINDOWS).
"""
import re
import sys

# A request line; the time in front is padded with blanks to a fixed width.
REQUEST = re.compile(r"^\[\s*[\d.]+\]\s+-> (\w+)@(\d+)\.(\w+)\((.*)\)\s*$")


def toplevels(log):
    """(title, {buffer sizes attached to its surface}) for each toplevel."""
    buffer_size = {}  # wl_buffer id -> (w, h), as last created
    surface_of_xdg = {}  # xdg_surface id -> wl_surface id
    surface_of_top = {}  # xdg_toplevel id -> wl_surface id
    found = []  # [title, wl_surface id, sizes]
    live = {}  # wl_surface id -> its entry in found
    for line in log:
        m = REQUEST.match(line)
        if not m:
            continue
        kind, ident, request, args = m.groups()
        ids = re.findall(r"(\w+)@(\d+)", args)
        if request == "create_buffer" and ids:
            numbers = [int(n) for n in re.findall(r"(?<![@\w])-?\d+", args)]
            # new id, offset, width, height, stride, format
            buffer_size[ids[0][1]] = (numbers[1], numbers[2])
        elif kind == "xdg_wm_base" and request == "get_xdg_surface":
            surface_of_xdg[ids[0][1]] = ids[1][1]
        elif kind == "xdg_surface" and request == "get_toplevel":
            surface_of_top[ids[0][1]] = surface_of_xdg.get(ident)
        elif kind == "xdg_toplevel" and request == "set_title":
            surface = surface_of_top.get(ident)
            title = re.match(r'"(.*)"', args).group(1)
            if surface in live and live[surface][0] == title:
                continue
            entry = [title, surface, set()]
            found.append(entry)
            live[surface] = entry
        elif kind == "wl_surface" and request == "attach" and ids and ids[0][1] in buffer_size:
            if ident in live:
                live[ident][2].add(buffer_size[ids[0][1]])
        elif kind == "wl_surface" and request == "destroy":
            live.pop(ident, None)
    return [(title, sizes) for title, _, sizes in found]


def framed(content, buffer):
    """Qt's frame: a thin border on each side and a title bar on top."""
    dw, dh = buffer[0] - content[0], buffer[1] - content[1]
    return 0 < dw <= 20 and 20 <= dh <= 60


def main():
    log_path, windows_path, expected = sys.argv[1:4]
    with open(log_path, errors="replace") as log:
        tops = toplevels(log)
    failures = []
    with open(windows_path) as windows:
        seen = [line.rstrip("\n").split("\t") for line in windows if line.strip()]
    if not seen:
        failures.append("the walk reported no windows")
    for title, width, height in seen:
        content = (int(width), int(height))
        sizes = set().union(*[s for t, s in tops if t == title])
        if not sizes:
            failures.append(f'"{title}": no buffer of a toplevel with that title in the protocol log')
        elif expected == "qt" and not any(framed(content, b) for b in sizes):
            failures.append(f'"{title}" {content}: no buffer with Qt\'s frame around it, buffers {sorted(sizes)}')
        elif expected == "none" and content not in sizes:
            failures.append(f'"{title}" {content}: no buffer of the content\'s own size, buffers {sorted(sizes)}')
        elif expected == "none" and any(framed(content, b) for b in sizes):
            failures.append(f'"{title}" {content}: a buffer with a frame of the game\'s own, {sorted(sizes)}')
    for f in failures:
        print(f"frames: {f}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
