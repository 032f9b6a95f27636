#!/usr/bin/env bash
# Builds Quillmarsh and its benchmarks in Release (build/bench) and prints the
# figures against a bare Qt 6 Widgets program built beside it (the floor),
# under a private Xvfb and, for start-up, a private headless Weston too.
# Each figure is the median of several runs. Not part of the test command.
#   QM_BENCH_RUNS   start-up runs of each program (default 101: the median of
#                   seven wandered by a fifth between runs on the same idle
#                   machine, and each run ends at its first paint, so they are
#                   quick)
#   QM_BENCH_MEM_RUNS  runs for the peak memory at start-up (default 7)
#   QM_BENCH_HUNTS  60-second hunts for CPU and memory (default 3)
#   QM_BENCH_SECS   length of those hunts in seconds (default 60)
#   QM_BENCH_BUILD  use this Release build folder (benchmarks on) instead of build/bench
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh --bench
if [[ -n ${QM_BENCH_BUILD:-} ]]; then
  build=$QM_BENCH_BUILD  # another Release build folder with the benchmarks on
  cmake --build "$build" -j2 --target quillmarsh quillmarsh_floor exec_to_paint bench_core bench_paint bench_sound >/dev/null
else
  build=build/bench
  cmake --preset bench >/dev/null
  cmake --build --preset bench >/dev/null
fi

runs=${QM_BENCH_RUNS:-101}
mem_runs=${QM_BENCH_MEM_RUNS:-7}
hunts=${QM_BENCH_HUNTS:-3}
secs=${QM_BENCH_SECS:-60}
game=$build/src/quillmarsh
floor=$build/bench/quillmarsh_floor
source scripts/lib/game.sh
source scripts/lib/xvfb.sh

work=$(mktemp -d)
pid="" weston_pid=""
cleanup() {
  [[ -n $pid ]] && kill "$pid" 2>/dev/null
  [[ -n $weston_pid ]] && kill "$weston_pid" 2>/dev/null
  xvfb_stop
  rm -rf "$work"
}
trap cleanup EXIT
xvfb_start
# No sound device in the benchmark's X session: the game stays silent.
export SDL_AUDIODRIVER=dummy

# The figures are read and written with a decimal point whatever the user's
# locale: under a German one awk reads "1.5" as 1 and writes 1.5 as "1,5".
awk() { LC_ALL=C command awk "$@"; }
sort() { LC_ALL=C command sort "$@"; }
median() { sort -g | awk '{a[NR]=$1} END {if (NR==0) print "nan"; else if (NR%2) print a[(NR+1)/2]; else printf "%.3f\n", (a[NR/2]+a[NR/2+1])/2}'; }
# On-CPU time of every thread, in ns, as the scheduler counts it: exact, where
# the clock-tick sampling of /proc/PID/stat misjudges short, regular wake-ups.
cpu_ns() { cat /proc/"$1"/task/*/schedstat | awk '{s += $1} END {printf "%.0f\n", s}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }

# Each program's private copy, made once: every run starts from the same
# (absent) settings file, as the program keeps it in its own folder.
fresh() {
  local name dir
  name=$(basename "$1")
  dir=$work/run-$name
  [[ -x $dir/$name ]] || { mkdir -p "$dir" && cp "$1" "$dir/"; }
  find "$dir" -mindepth 1 ! -name "$name" -exec rm -rf {} +
  echo "$dir/$name"
}

# Exec to first painted window and the CPU time spent until then, in ms, as
# exec_to_paint measures them (no shell or poller in between); the program
# ends at its first paint. Prints "ms cpu_ms".
startup() {
  local prog
  prog=$(fresh "$1")
  "$build/bench/exec_to_paint" --cpu "$prog"
}
# Peak memory in KiB one second after the first paint.
peak_kib() {
  local prog
  prog=$(fresh "$1")
  "$build/bench/exec_to_paint" "$prog" | cut -d' ' -f2
}
# The floor and the game take turns, so each start follows the other's exit
# and both meet the machine in the same state: a start that follows a second
# of idling is slower than one that follows a busy run, and an order where
# only the game followed the idle second made its ratio a tenth worse.
# Writes the runs to $2.floor and $2.game, memory to $2.floor.kb and $2.game.kb.
startups() {
  local run=$1 out=$2
  "$run" startup "$floor" >/dev/null; "$run" startup "$game" >/dev/null
  : > "$out.floor"; : > "$out.game"; : > "$out.floor.kb"; : > "$out.game.kb"
  for _ in $(seq "$runs"); do
    "$run" startup "$floor" >> "$out.floor"
    "$run" startup "$game" >> "$out.game"
  done
  for _ in $(seq "$mem_runs"); do
    "$run" peak_kib "$floor" >> "$out.floor.kb"
    "$run" peak_kib "$game" >> "$out.game.kb"
  done
}
on_x11() { "$@"; }

# Through the start-up screen and the chooser to the hunt at the England field
# (location 3).
to_hunt() {
  walk_to_hunt 3 >/dev/null
}

echo "Start-up ($runs runs each, alternating, after one warm-up)..." >&2
startups on_x11 "$work/x11"
floor_ms=$(cut -d' ' -f1 "$work/x11.floor" | median)
game_ms=$(cut -d' ' -f1 "$work/x11.game" | median)
floor_cpu_ms=$(cut -d' ' -f2 "$work/x11.floor" | median)
game_cpu_ms=$(cut -d' ' -f2 "$work/x11.game" | median)
floor_kb=$(median < "$work/x11.floor.kb" | awk '{printf "%d", $1}')
game_kb=$(median < "$work/x11.game.kb" | awk '{printf "%d", $1}')

# The same on native Wayland: both programs as clients of a headless Weston.
echo "Start-up on Wayland ($runs runs each, alternating)..." >&2
wl_floor_ms=nan wl_game_ms=nan wl_floor_kb=0 wl_game_kb=0
export XDG_RUNTIME_DIR=$work/run-wayland
mkdir -m 700 "$XDG_RUNTIME_DIR"
weston --backend=headless-backend.so --use-pixman --width=1024 --height=768 --socket=quillmarsh-bench \
  --idle-time=0 --no-config >/dev/null 2>&1 &
weston_pid=$!
for _ in $(seq 100); do [[ -S $XDG_RUNTIME_DIR/quillmarsh-bench ]] && break; sleep 0.1; done
if [[ -S $XDG_RUNTIME_DIR/quillmarsh-bench ]]; then
  # Both without Qt's window frames, as the game starts on a compositor that
  # draws its own (sway, KDE). On one that draws none (this Weston) the
  # game takes Qt's frames and the GL stack they load, some 50 MB more,
  # unless the session offers XWayland (GNOME), where it opens through X.
  on_wayland() (
    unset DISPLAY
    export WAYLAND_DISPLAY=quillmarsh-bench QT_QPA_PLATFORM=wayland QT_WAYLAND_DISABLE_WINDOWDECORATION=1
    "$@"
  )
  startups on_wayland "$work/wl"
  wl_floor_ms=$(cut -d' ' -f1 "$work/wl.floor" | median)
  wl_game_ms=$(cut -d' ' -f1 "$work/wl.game" | median)
  wl_floor_kb=$(median < "$work/wl.floor.kb" | awk '{printf "%d", $1}')
  wl_game_kb=$(median < "$work/wl.game.kb" | awk '{printf "%d", $1}')
else
  echo "warning: weston did not start; no Wayland figures" >&2
fi
kill "$weston_pid" 2>/dev/null || true
weston_pid=""
# What a plain screen can load: the double-size pictures are never read there.
assets_kb=$(find "$build/assets/generated/pictures" "$build/assets/generated/sounds" -type f ! -name '*@2x.png' -printf '%s\n' |
  awk '{s += $1} END {print int(s / 1024)}')

echo "Hunts ($hunts x ${secs}s, five slow doves kept coming)..." >&2
: > "$work/cpu"; : > "$work/hunt.kb"; : > "$work/aloft"
for _ in $(seq "$hunts"); do
  prog=$(fresh "$game")
  QUILLMARSH_BENCH_BUSY=1 "$prog" > "$work/hunt.out" 2>/dev/null &
  pid=$!
  to_hunt
  sleep 5  # let the doves fill the sky
  c0=$(cpu_ns "$pid"); s0=$(date +%s%N)
  sleep "$secs"
  c1=$(cpu_ns "$pid"); s1=$(date +%s%N)
  peak_memory_kib "$pid" >> "$work/hunt.kb"
  awk -v c="$((c1 - c0))" -v t="$((s1 - s0))" 'BEGIN {printf "%.2f\n", 100 * c / t}' >> "$work/cpu"
  awk '/^aloft/ {print $2}' "$work/hunt.out" | tail -n "$secs" >> "$work/aloft"
  grep -q '^location 3' "$work/hunt.out" || echo "warning: the hunt was not at the England field" >&2
  kill "$pid"; wait "$pid" 2>/dev/null || true; pid=""
done
cpu=$(median < "$work/cpu")
hunt_kb=$(median < "$work/hunt.kb")
aloft=$(awk '{s += $1; if ($1 == 5) f++} END {printf "%.2f average, five aloft %.0f%% of the time", s / NR, 100 * f / NR}' "$work/aloft")

echo "The floor drawing the same frames (${secs}s)..." >&2
QUILLMARSH_FLOOR_FRAMES=1 "$floor" >/dev/null 2>&1 &
pid=$!
sleep 3
c0=$(cpu_ns "$pid"); s0=$(date +%s%N)
sleep "$secs"
c1=$(cpu_ns "$pid"); s1=$(date +%s%N)
kill "$pid"; wait "$pid" 2>/dev/null || true; pid=""
floor_cpu=$(awk -v c="$((c1 - c0))" -v t="$((s1 - s0))" 'BEGIN {printf "%.2f\n", 100 * c / t}')

echo "Shots at doves (30 s)..." >&2
prog=$(fresh "$game")
# With the sound open, as a player who shoots has it: through a sound server,
# as on a desktop (a private PulseAudio, tests/e2e/listen.sh).
shoot_kb=$(bash tests/e2e/listen.sh "$work/shoot.wav" bash bench/shoot.sh "$prog" "$work/shoot.out" |
  awk '/^peak / {print $2}')
press_paint=$(awk '/^press-paint-ms/ {print $2}' "$work/shoot.out" | median)
press_hit=$(awk '/^press-hit-shown-ms/ {print $2}' "$work/shoot.out" | median)
shots=$(grep -c '^press-paint-ms' "$work/shoot.out" || true)

echo "Paint, core and sound benchmarks..." >&2
bench_median() {  # binary, counter or "time"
  "$1" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true --benchmark_format=json 2>/dev/null |
    python3 -c '
import json, sys
want = sys.argv[1]
for b in json.load(sys.stdin)["benchmarks"]:
    if b.get("aggregate_name") == "median":
        print("%.3f" % (b["real_time"] if want == "time" else b[want]))
' "$2"
}
paint_us=$(QT_QPA_PLATFORM=offscreen bench_median "$build/bench/bench_paint" time)
core_hps=$(bench_median "$build/bench/bench_core" hours/s)
sound=$("$build/bench/bench_sound")

echo
echo "Quillmarsh benchmarks (Release, Xvfb; medians)"
printf '  %-34s %10s  %s\n' \
  "start-up, exec to first paint" "$game_ms ms" "floor $floor_ms ms, ratio $(ratio "$game_ms" "$floor_ms") (target <= 1.10)" \
  "CPU until the first paint" "$game_cpu_ms ms" "floor $floor_cpu_ms ms, ratio $(ratio "$game_cpu_ms" "$floor_cpu_ms")" \
  "the same on native Wayland" "$wl_game_ms ms" "floor $wl_floor_ms ms, ratio $(ratio "$wl_game_ms" "$wl_floor_ms") (headless Weston)" \
  "peak memory at start-up, Wayland" "$((wl_game_kb / 1024)) MiB" "floor $((wl_floor_kb / 1024)) MiB" \
  "peak memory at start-up" "$((game_kb / 1024)) MiB" "floor $((floor_kb / 1024)) MiB, ratio $(ratio "$game_kb" "$floor_kb"); 1x pictures and sounds ${assets_kb} KiB; target <= 1.25 x floor + assets = $(( (floor_kb * 5 / 4 + assets_kb) / 1024 )) MiB" \
  "peak memory after ${secs}s hunt" "$((hunt_kb / 1024)) MiB" "ratio to floor $(ratio "$hunt_kb" "$floor_kb"); target <= $(( (floor_kb * 5 / 4 + assets_kb) / 1024 )) MiB" \
  "peak memory after 30s of shooting" "$((shoot_kb / 1024)) MiB" "ratio to floor $(ratio "$shoot_kb" "$floor_kb"); through a sound server (target <= 1.25 x floor = $((floor_kb * 5 / 4 / 1024)) MiB)" \
  "CPU during ${secs}s hunt" "$cpu %" "of one core (target <= 2); doves aloft $aloft" \
  "" "" "floor drawing five moving squares every tick: $floor_cpu %, ratio $(ratio "$cpu" "$floor_cpu")" \
  "one full field frame" "$paint_us us" "(target <= 100)" \
  "core alone" "$core_hps h/s" "simulated hours per second (target >= 50)" \
  "press on dove to next paint" "$press_paint ms" "$shots shots; one frame at 60 Hz is 16.7 ms" \
  "press on dove to hit picture" "$press_hit ms" "the hit shows at the dove's next tick (1-75 ms)"
while IFS= read -r line; do echo "  $line"; done <<<"$sound"
