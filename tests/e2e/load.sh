#!/usr/bin/env bash
# The real game under load: hunts for QM_LOAD_SECONDS (default 180) driven
# like a restless player - moves, presses and right presses on the field, the
# Load and Buy buttons, Game > Customize opened and closed, the warden and the
# message boxes answered, hunts finished and new ones started. Every so often
# it checks that the game still answers (the customize dialog opens and closes
# within a few seconds), and it reports the memory in use at the start and the
# end, failing when it grew by more than QM_LOAD_MAX_GROWTH_KB (default 100 MB).
set -euo pipefail
game=$1
duration=${QM_LOAD_SECONDS:-180}
max_growth_kb=${QM_LOAD_MAX_GROWTH_KB:-102400}
here=$(mktemp -d)
pid=""
trap '[[ -n $pid ]] && kill "$pid" 2>/dev/null; rm -rf "$here"' EXIT
# shellcheck source=scripts/lib/game.sh
source "$(dirname "$0")/../../scripts/lib/game.sh"

fail() { echo "e2e load: $*"; exit 1; }

rss_kb() { awk '/^VmRSS:/ {print $2}' "/proc/$pid/status"; }
alive() { kill -0 "$pid" 2>/dev/null || fail "the game ended by itself after $(($(date +%s) - t0)) s"; }

# Waits up to $2 tenths of a second for a visible window whose title matches.
window_within() {
  local name=$1 tenths=$2 w
  for _ in $(seq "$tenths"); do
    w=$(xdotool search --onlyvisible --name "$name" 2>/dev/null | head -1) || true
    [[ -n $w ]] && { echo "$w"; return 0; }
    sleep 0.1
  done
  return 1
}

# The game keeps its settings beside itself: run a private copy.
cp "$game" "$here/quillmarsh"
"$here/quillmarsh" &
pid=$!
t0=$(date +%s)

# Where the buttons this player presses sit, below the menu bar.
read -r load_x load_y <<<"$(hunt_button load)"
read -r buy_x buy_y <<<"$(hunt_button buy)"
read -r finish_x finish_y <<<"$(hunt_button finish)"

# Notes the height of the new hunt window's menu bar.
hunt_opened() {
  menu=$(menu_height "$hunt")
  sleep 0.5
}
hunt=$(walk_to_hunt) || fail "the walk to the hunt stopped"
hunt_opened
sleep 2
rss_start=$(rss_kb)

# Answers what the hunt opens by itself: the warden and the limit messages.
answer_popups() {
  local w
  for w in $(xdotool search --onlyvisible --name '^(Game Warden appears!|Over the Limit|Dove Limit|High Score)$' 2>/dev/null); do
    xdotool windowfocus --sync "$w" 2>/dev/null || true
    xdotool key --window "$w" --clearmodifiers Return 2>/dev/null || true
    # The box may be gone before the release reaches it: let Return go.
    xdotool keyup Return 2>/dev/null || true
  done
}

click_at() {  # x y (pixels in the client area below the menu bar) button
  xdotool mousemove --window "$hunt" "$1" $((menu + $2)) click "$3" 2>/dev/null || true
}

# Game > Customize must open, take a change, and close again within 10 s.
customize_roundtrip() {
  local dlg
  keys_to "$hunt" alt+g
  xdotool key --clearmodifiers c
  dlg=$(window_within '^Customize Quillmarsh$' 100) || fail "Game > Customize did not open within 10 s"
  keys_to "$dlg" alt+r
  for _ in $(seq 100); do
    xdotool search --onlyvisible --name '^Customize Quillmarsh$' >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  fail "the customize dialog did not close within 10 s"
}

# Finish Hunt, the score screen, New Hunt, the chooser, a new hunt.
new_hunt() {
  local score box
  click_at "$finish_x" "$finish_y" 1
  if box=$(window_within '^New High Score$' 30); then keys_to "$box" Return; fi
  score=$(window_within '^Quillmarsh Final Score$' 100) || fail "no score window after Finish Hunt"
  keys_to "$score" alt+n
  hunt=$(hunt_from_chooser) || fail "no hunt from the chooser"
  hunt_opened
}

actions=0 checks=0 hunts=1
end=$((t0 + duration))
next_check=$(($(date +%s) + 10))
next_hunt=$(($(date +%s) + 45))
while (($(date +%s) < end)); do
  alive
  answer_popups
  case $((RANDOM % 10)) in
    0 | 1 | 2) click_at $((RANDOM % 638)) $((RANDOM % 436)) 1 ;;
    3) click_at $((RANDOM % 638)) $((RANDOM % 436)) 3 ;;
    4) xdotool mousemove --window "$hunt" $((RANDOM % 640)) $((menu + RANDOM % 500)) 2>/dev/null || true ;;
    5) click_at "$load_x" "$load_y" 1 ;;
    6) click_at "$buy_x" "$buy_y" 1 ;;
    *) sleep 0.05 ;;
  esac
  actions=$((actions + 1))
  if (($(date +%s) >= next_check)); then
    answer_popups
    customize_roundtrip
    checks=$((checks + 1))
    next_check=$(($(date +%s) + 10))
  fi
  if (($(date +%s) >= next_hunt)); then
    answer_popups
    new_hunt
    hunts=$((hunts + 1))
    next_hunt=$(($(date +%s) + 45))
  fi
done
alive
rss_end=$(rss_kb)

# Still answering at the end: F4 ends it at once.
answer_popups
exit_from_hunt "$hunt" "$pid" || fail "F4 did not end the game"
pid=""

growth=$((rss_end - rss_start))
echo "e2e load: ${duration} s, $actions actions, $hunts hunts, $checks customize round trips;" \
  "RSS ${rss_start} kB at the start, ${rss_end} kB at the end (growth ${growth} kB)"
((growth <= max_growth_kb)) || fail "memory grew by ${growth} kB (more than ${max_growth_kb} kB)"
echo "e2e load: ok"
