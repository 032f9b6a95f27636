#!/usr/bin/env bash
# The game's sound as a player hears it through a sound server: the real
# program under the X server in $DISPLAY, with no SDL_AUDIODRIVER, plays a
# hunt (sound_hunt.sh) through a private PulseAudio server (listen.sh), and
# every sound must come out whole, in order and on time (heard.py); the
# sound switch silences the game, and the game outlives the server. SDL,
# the fallback for machines without a server, stays unloaded.
#   sound.sh GAME SOUNDS_DIR
# QM_SOUND_SERVER=pipewire plays it through PipeWire instead (listen.sh), and
# then the graph's cycle must stay at 10 ms or more with the game's stream
# open (sound_hunt.sh).
set -euo pipefail
game=$1
sounds=$2
here=$(mktemp -d)
trap 'rm -rf "$here"' EXIT
shots=${QM_SHOTS:-$(dirname "$game")/e2e-shots}
mkdir -p "$shots"
e2e=$(dirname "$0")
bash "$e2e/listen.sh" "$here/heard.wav" bash "$e2e/sound_hunt.sh" "$game" "$here"
# Kept for a look: sox heard.wav -n spectrogram -o heard.png
cp "$here/heard.wav" "$here/heard.wav.clock" "$here/presses.log" "$shots/"
python3 "$e2e/heard.py" "$here/heard.wav" "$here/presses.log" "$sounds"
echo "e2e sound: ok"
