#!/usr/bin/env bash
# The real game with something other than a plain settings file in the file's
# place: a folder, a named pipe, links to endless devices, a huge file, a file
# of endless blank lines, a program folder whose name is not UTF-8, and a
# folder whose lock another process holds. Each time the hunt opens within the
# budget after Hunt Here, memory stays that of a plain start, and F4 ends the
# game with exit status 0 (after the message that a folder cannot be replaced,
# where one is in the way), within 2 s where the folder's lock is held.
#   odd_settings.sh GAME [BUDGET_MS]
set -euo pipefail
game=$1
budget=${2:-1000}
here=$(mktemp -d)
pid=""
holder=""
trap '[[ -n $pid ]] && kill "$pid" 2>/dev/null; [[ -n $holder ]] && kill "$holder" 2>/dev/null; rm -rf "$here"' EXIT
# shellcheck source=scripts/lib/game.sh
source "$(dirname "$0")/../../scripts/lib/game.sh"
fail() { echo "e2e odd settings: $*"; exit 1; }

# What takes the settings file's place in the folder given.
make_case() {
  local ini=$2/quillmarsh.ini
  case $1 in
    plain | odd-folder-name | held-lock) printf ' \r\nHighScoreName=Plain\r\nHighScore=12\r\n' > "$ini" ;;
    folder) mkdir "$ini" ;;
    pipe) mkfifo "$ini" ;;
    zero) ln -s /dev/zero "$ini" ;;
    urandom) ln -s /dev/urandom "$ini" ;;
    huge) printf 'HighScore=77\n' > "$ini" && truncate -s 2G "$ini" ;;
    blank-lines) head -c 64M /dev/zero | tr '\0' '\n' > "$ini" ;;
  esac
}

# Peak memory of the game so far, in KiB.

# One start of the game on the case, to the hunt and out with F4; sets took,
# the milliseconds from Hunt Here to the hunt window, and peak, the peak
# memory in KiB.
#   run_case CASE FOLDER
run_case() {
  local what=$1 folder=$2 splash chooser started win peak_before box w status pressed ended
  rm -rf "${folder:?}"/quillmarsh.ini
  make_case "$what" "$folder"
  "$folder/quillmarsh" &
  pid=$!
  splash=$(splash_window) || fail "$what: no start-up screen"
  keys_to "$splash" alt+b
  chooser=$(chooser_window) || fail "$what: no chooser"
  keys_to "$chooser" alt+h
  started=$(date +%s%N)
  win=$(hunt_window) || fail "$what: the hunt did not open"
  took=$((($(date +%s%N) - started) / 1000000))
  peak_before=$(peak_memory_kib "$pid")
  sleep 0.5
  peak=$(peak_memory_kib "$pid")
  ((peak - peak_before <= 8 * 1024)) || fail "$what: memory still growing after the hunt opened"

  if [[ $what == held-lock ]]; then
    # Another process (of any account that can read the folder) holds its lock.
    # (flock -x FOLDER sleep 120, as one process that ends when killed).
    (exec 9<"$folder" && flock -x 9 && exec sleep 120) &
    holder=$!
    sleep 0.3
  fi
  xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus --sync "$win" 2>/dev/null || true
  pressed=$(date +%s%N)
  xdotool key --window "$win" F4 2>/dev/null || true
  if [[ $what == folder ]]; then
    # The save cannot replace a folder: it says so, and F4 goes on to the end.
    box=""
    for _ in $(seq 50); do
      for w in $(xdotool search --onlyvisible --name '^Quillmarsh$' 2>/dev/null); do [[ $w != "$win" ]] && box=$w; done
      [[ -n $box ]] && break
      sleep 0.1
    done
    [[ -n $box ]] || fail "folder: no message that the save failed"
    keys_to "$box" Return
  fi
  wait_exit "$pid" || fail "$what: F4 did not end the game"
  xdotool keyup F4 2>/dev/null || true
  if [[ $what == held-lock ]]; then
    ended=$((($(date +%s%N) - pressed) / 1000000))
    kill "$holder" 2>/dev/null || true
    wait "$holder" 2>/dev/null || true
    holder=""
    echo "e2e odd settings: held-lock: F4 ended the game after $ended ms"
    ((ended < 2000)) || fail "held-lock: F4 took $ended ms with the folder's lock held"
  fi
  status=0
  wait "$pid" || status=$?
  pid=""
  ((status == 0)) || fail "$what: the game ended with status $status"
  if [[ $what == folder ]]; then
    [[ -d $folder/quillmarsh.ini ]] || fail "folder: the folder in the file's place is gone"
  else
    [[ -f $folder/quillmarsh.ini && $(wc -l < "$folder/quillmarsh.ini") -eq 9 ]] ||
      fail "$what: F4 did not leave the nine lines in the game's own folder"
  fi
  [[ $what != plain && $what != odd-folder-name && $what != held-lock ]] ||
    grep -q $'^HighScoreName=Plain\r$' "$folder/quillmarsh.ini" || fail "$what: the name read was not written back"
}

baseline="" took="" peak=""
for what in plain folder pipe zero urandom huge blank-lines odd-folder-name held-lock; do
  folder=$here/$what
  [[ $what == odd-folder-name ]] && folder=$here/$'\xff\xfe'-game
  mkdir "$folder"
  # The game keeps its settings beside itself: a private copy per case.
  cp "$game" "$folder/quillmarsh"
  # A busy machine may hold up any start now and then: a case over the budget
  # is timed once more, and only two slow starts fail it. Reading a huge file
  # whole is slow every time.
  for attempt in 1 2; do
    run_case "$what" "$folder"
    [[ -n $baseline ]] || baseline=$peak
    echo "e2e odd settings: $what: hunt open after $took ms, peak $((peak / 1024)) MiB"
    ((took > budget)) || break
    ((attempt == 1)) || fail "$what: the hunt took $took ms to open (budget $budget ms)"
  done
  ((peak <= baseline + 32 * 1024)) ||
    fail "$what: peak memory $((peak / 1024)) MiB against $((baseline / 1024)) MiB with a plain file"
  rm -rf "$folder"
done
echo "e2e odd settings: ok"
