#!/usr/bin/env python3
"""Checks what the game played against what was pressed.

    heard.py HEARD.wav PRESSES SOUNDS_DIR

HEARD.wav and its clock come from listen.sh; PRESSES has "WHAT BEFORE AFTER"
lines from press.py. Every press that makes a sound must be followed by
every 10 ms of that sound's file, unchanged and in order, in the order of
the presses, its first sample out within 30 ms of the press (so its first
audible sample within 30 ms plus the silence the file itself starts with);
a muted press makes nothing, and nothing else is heard. Prints the measured
onsets.

Should the server find no samples from the game for a moment (an underrun,
heard as a crackle), it plays silence and the rest of the sound comes late:
so each audible 10 ms of the sound must be there, in order, looked for up to
250 ms late to say how late, and a sound must end within 5 ms of its start
plus its length, on a busy machine too.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from listen import RATE, LEVEL, read_clock, read_wav, sounds_in, to_sample, to_seconds  # noqa: E402

SOUND_OF = {"empty": "click.wav", "load": "Pump Reload.wav", "shot": "shotgun2.wav", "muted": None}
BUDGET = 0.030
# How late the rest of a sound may come, all told.
MAX_LATE = 0.005
# How far late a piece is looked for, to report the holes.
SEARCH = 0.250


def find_start(raw, body, lead, lo, hi):
    """The sample where an exact copy of the sound begins, between lo and hi.
    Anchored on 2 ms from its first audible sample; should that stretch be
    broken, a later one, which can only make the start look later."""
    for anchor in range(lead, min(lead + 20 * 88, len(body) // 2 - 88), 88):
        at = raw.find(body[2 * anchor:2 * (anchor + 88)], 2 * max(0, lo + anchor), 2 * (hi + anchor + 88))
        while at >= 0 and at % 2:
            at = raw.find(body[2 * anchor:2 * (anchor + 88)], at + 1, 2 * (hi + anchor + 88))
        if at >= 0:
            return at // 2 - anchor
    return None


def follow(raw, body, clip, start):
    """Finds every audible 10 ms of the clip in the recording, in order, from
    start: each as an exact copy of at least one of its audible 1 ms pieces. A server
    starved of the game's samples for a moment plays silence and drops
    samples that came too late, which shifts the rest a little; so each
    piece is looked for a little past where it would sit. Returns the end of
    the sound in the recording and how far its end has slipped, in samples,
    or None and the offset of the first 10 ms not found."""
    n = len(body) // 2
    slip = 0
    for block in range(0, n, 441):
        found = None
        for piece in range(block, min(block + 441, n - 44) if n > 44 else 0, 44):
            want = body[2 * piece:2 * (piece + 44)]
            if max(abs(x) for x in clip[piece:piece + 44]) <= LEVEL:
                continue  # too quiet to hear, and alike anywhere
            lo = start + piece + slip - 2 * 44
            at = raw.find(want, 2 * max(0, lo), 2 * (start + piece + slip + round(SEARCH * RATE) + 44))
            while at >= 0 and at % 2:
                at = raw.find(want, at + 1, 2 * (start + piece + slip + round(SEARCH * RATE) + 44))
            if at >= 0:
                found = at // 2 - start - piece
                break
        if found is None:
            if max(abs(x) for x in clip[block:block + 441]) > LEVEL:
                return None, block
            continue
        slip = max(slip, found)
    return start + n + slip, slip


def main(heard_path, presses_path, sounds_dir):
    heard = read_wav(heard_path)
    points = read_clock(heard_path + ".clock")
    raw = b"".join(x.to_bytes(2, "little", signed=True) for x in heard)
    presses = [line.split() for line in open(presses_path) if line.strip()]
    problems, used = [], []
    last_end = 0
    print(f"{'press':>8} {'at (s)':>8} {'X trip':>7} {'sound':>16} {'file lead':>9} "
          f"{'first sample':>12} {'first audible':>13}")
    for what, before, after in presses:
        kind = what.split("-")[0]
        if kind not in SOUND_OF:
            continue  # a press the test makes for other reasons
        before, after = float(before), float(after)
        name = SOUND_OF[kind]
        if name is None:
            # Nothing may sound in the second after a muted press.
            loud = [i for i in range(max(0, to_sample(points, before)), min(len(heard), to_sample(points, before + 1)))
                    if abs(heard[i]) > LEVEL]
            if loud:
                problems.append(f"{what} at {before:.3f} s was heard at {to_seconds(points, loud[0]):.3f} s")
            print(f"{what:>8} {before:8.3f} {(after - before) * 1000:5.1f}ms {'(silence)':>16}")
            continue
        clip = read_wav(os.path.join(sounds_dir, name))
        body = b"".join(x.to_bytes(2, "little", signed=True) for x in clip)
        lead = next(i for i, x in enumerate(clip) if abs(x) > LEVEL)
        start = find_start(raw, body, lead, max(last_end, to_sample(points, before - 0.002)),
                           to_sample(points, before + 1))
        if start is None:
            problems.append(f"{what} at {before:.3f} s: {name} not heard within a second")
            print(f"{what:>8} {before:8.3f} {(after - before) * 1000:5.1f}ms {name:>16}   not heard")
            continue
        end, slip = follow(raw, body, clip, start)
        t_start = to_seconds(points, start)
        t_audible = to_seconds(points, start + lead)
        print(f"{what:>8} {before:8.3f} {(after - before) * 1000:5.1f}ms {name:>16} {lead / RATE * 1000:7.1f}ms "
              f"{(t_start - before) * 1000:+10.1f}ms {(t_audible - before) * 1000:+11.1f}ms"
              + (f"   {slip / RATE * 1000:.1f} ms late at its end" if end is not None and slip else ""))
        if end is None:
            problems.append(f"{what}: {name} did not come out whole: its 10 ms at {slip / RATE * 1000:.0f} ms "
                            "are missing")
            continue
        used.append((start, end))
        last_end = end
        if slip > MAX_LATE * RATE:
            problems.append(f"{what}: {name} ended {slip / RATE * 1000:.1f} ms late: the server ran out of the "
                            "game's samples and played silence inside it")
        if t_start - before > BUDGET:
            problems.append(f"{what}: {name} began {(t_start - before) * 1000:.1f} ms after its press "
                            f"(first audible {(t_audible - before) * 1000:.1f} ms, the file's own lead "
                            f"{lead / RATE * 1000:.1f} ms)")
        if t_start - before < -0.002:
            problems.append(f"{what}: {name} began {(before - t_start) * 1000:.1f} ms before its press: "
                            "the recording's clock is off")
    # Nothing else is heard: every stretch of sound belongs to a press's sound.
    for a, b, _ in sounds_in(heard):
        if not any(s <= a and b < e for s, e in used):
            problems.append(f"a sound nobody pressed for, {to_seconds(points, a):.3f} s to {to_seconds(points, b):.3f} s")
    for p in problems:
        print("e2e sound:", p)
    return 1 if problems else 0


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    sys.exit(main(*sys.argv[1:]))
