#!/usr/bin/env bash
# The game shooting at doves for 30 s on the X server in $DISPLAY, the way
# scripts/bench.sh measures it; prints "peak KIB", the peak memory by then.
#   shoot.sh GAME OUT   (GAME a fresh copy; its own output goes to OUT)
set -euo pipefail
# shellcheck source=scripts/lib/game.sh
source "$(dirname "$0")/../scripts/lib/game.sh"
QUILLMARSH_BENCH_BUSY=1 QUILLMARSH_BENCH_SHOOT=1 "$1" >"$2" 2>/dev/null &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT
walk_to_hunt 3 >/dev/null
sleep 30
echo "peak $(peak_memory_kib "$pid")"
