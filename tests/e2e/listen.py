#!/usr/bin/env python3
"""The recording side of listen.sh.

    listen.py watch RAW            notes "TIME BYTES" of the growing recording
                                   every 5 ms, until killed
    listen.py finish RAW NOTES T0 OUT.wav
                                   writes OUT.wav from the moment T0 on, its
                                   clock OUT.wav.clock, and prints the sounds

The null sink's sample clock does not keep wall time: it renders in small
chunks whose lengths it rounds, and runs several hundred ppm fast, some
milliseconds over a test. So sample numbers are tied to the wall clock piece
by piece: in each half second, the note where the recording was furthest
ahead (buffers only ever delay it) says which sample was being played then.
OUT.wav.clock holds those points as "SECONDS SAMPLE", seconds since T0 and
the sample of OUT.wav played at that moment.
"""
import os
import struct
import sys
import time
import wave

RATE = 44100
LEVEL = 300  # audible: above about -40 dBFS
GAP = RATE // 20  # a sound ends after 50 ms below that
# The recording stands still this long only while the server is away.
STALL = 0.25


def watch(raw):
    while True:
        t = time.time()
        try:
            n = os.stat(raw).st_size
        except OSError:
            n = 0
        print(f"{t:.6f} {n}", flush=True)
        time.sleep(0.005)


def clock_points(notes, t0):
    """[(seconds since t0, sample of the raw recording played then)]."""
    runs, run, last_n, grew_at = [], [], 0, None
    for line in open(notes):
        t, n = map(float, line.split())
        if n <= 0:
            continue
        if n > last_n:
            # The recording grows again after the server was away: a new run.
            if grew_at is not None and t - grew_at > STALL:
                runs.append(run)
                run = []
            grew_at = t
        last_n = n
        run.append((t, n))
    runs.append(run)
    points = []
    for i, run in enumerate(runs):
        if not run:
            continue
        if i:
            # Where the server went away and where it came back: the samples
            # either side of the hole are tied to those moments, not spread
            # over it.
            before = runs[i - 1][-1][1]
            points.append((last_growth(runs[i - 1]) - t0, before / 2))
            t, n = run[0]
            points.append((t - (n - before) / 2 / RATE - t0, before / 2))
        points += [p for p in points_from_run(run, t0) if not points or p[1] > points[-1][1]]
    return points


def last_growth(run):
    """When a run's recording last grew."""
    end = run[-1][1]
    return next(t for t, n in run if n == end)


def points_from_run(run, t0):
    """In each half second, the note where the recording was furthest ahead
    (buffers only ever delay it) says which sample was played then."""
    best = {}
    for t, n in run:
        lag = t - n / 2 / RATE
        key = int((t - t0) // 0.5)
        if key not in best or lag < best[key][1]:
            best[key] = (t, lag)
    points = []
    for t, lag in (best[k] for k in sorted(best)):
        if not points or (t - lag) * RATE > points[-1][1] + RATE * 0.25:
            points.append((t - t0, (t - lag) * RATE))
    return points


def to_seconds(points, sample):
    """Seconds since T0 at which a sample was played, between clock points."""
    if len(points) == 1:
        return points[0][0] + (sample - points[0][1]) / RATE
    for (ta, sa), (tb, sb) in zip(points, points[1:]):
        if sample <= sb or (tb, sb) == points[-1]:
            return ta + (sample - sa) * (tb - ta) / (sb - sa) if sb != sa else ta
    return points[-1][0]


def to_sample(points, seconds):
    """The sample played at a moment, seconds since T0: to_seconds turned
    round. Needed where the recording has a hole (the server was away)."""
    if len(points) == 1 or seconds <= points[0][0]:
        return round(points[0][1] + (seconds - points[0][0]) * RATE)
    for (ta, sa), (tb, sb) in zip(points, points[1:]):
        if seconds <= tb:
            return round(sa + (seconds - ta) * (sb - sa) / (tb - ta)) if tb != ta else round(sa)
    return round(points[-1][1] + (seconds - points[-1][0]) * RATE)


def read_clock(path):
    return [tuple(map(float, line.split())) for line in open(path) if line.strip()]


def read_wav(path):
    with wave.open(path) as w:
        n = w.getnframes()
        return struct.unpack(f"<{n}h", w.readframes(n))


def sounds_in(samples):
    """[(first, last, peak)] of the stretches above the level."""
    found, start, last, peak = [], None, None, 0
    for i, x in enumerate(samples):
        if abs(x) > LEVEL:
            if start is None or i - last > GAP:
                if start is not None:
                    found.append((start, last, peak))
                start, peak = i, 0
            last, peak = i, max(peak, abs(x))
    if start is not None:
        found.append((start, last, peak))
    return found


def finish(raw, notes, t0, out):
    t0 = float(t0)
    data = open(raw, "rb").read()
    points = clock_points(notes, t0)
    if not points:
        sys.exit("listen.py: nothing was recorded")
    # The raw sample played at T0, by the nearest point's offset.
    ta, sa = min(points, key=lambda p: abs(p[0]))
    skip = round(sa - ta * RATE)
    data = data[2 * skip:] if skip >= 0 else bytes(-2 * skip) + data
    n = len(data) // 2
    with wave.open(out, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(data[:2 * n])
    points = [(t, s - skip) for t, s in points]
    with open(out + ".clock", "w") as f:
        for t, s in points:
            f.write(f"{t:.6f} {s:.1f}\n")
    samples = struct.unpack(f"<{n}h", data[:2 * n])
    found = sounds_in(samples)
    # Over the points before the server first went away, if it did.
    run = points[:1]
    for a, b in zip(points, points[1:]):
        if b[0] == a[0] or abs((b[1] - a[1]) / RATE / (b[0] - a[0]) - 1) > 0.05:
            break
        run.append(b)
    drift = (run[-1][1] - run[0][1]) / RATE / (run[-1][0] - run[0][0]) - 1 if len(run) > 1 else 0
    print(f"recorded {to_seconds(points, n):.2f} s from the start; {len(found)} sound(s); "
          f"the sink's clock ran {drift * 1e6:+.0f} ppm against the wall clock")
    for a, b, p in found:
        print(f"  {to_seconds(points, a):7.3f} s to {to_seconds(points, b):7.3f} s   peak {p}")


if __name__ == "__main__":
    if sys.argv[1:2] == ["watch"] and len(sys.argv) == 3:
        watch(sys.argv[2])
    elif sys.argv[1:2] == ["finish"] and len(sys.argv) == 6:
        finish(*sys.argv[2:])
    else:
        sys.exit(__doc__)
