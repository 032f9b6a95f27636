#!/usr/bin/env bash
# Installs the built game into a scratch prefix with `cmake --install`, checks
# the layout a desktop needs, then starts the installed program from its menu
# entry, as in a system-wide install (as root in CI, for whom the folder is
# writable: the installed copy must still keep out of it).
#   check_install.sh BUILD_DIR APP_ID BIN_DIR PROGRAM_DIR DATA_DIR
set -euo pipefail
build=$1 id=$2 bin=$3 prog=$4 data=$5
here=$(mktemp -d)
QM_GAME_PID=""
trap '[[ -n $QM_GAME_PID ]] && kill "$QM_GAME_PID" 2>/dev/null; chmod -R u+w "$here"; rm -rf "$here"' EXIT
fail() { echo "install: $*"; exit 1; }
source "$(dirname "$0")/../scripts/lib/game.sh"
source "$(dirname "$0")/installed.sh"

prefix=$here/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
check_layout "$prefix" "$bin" "$prog" "$data" "$id"
mkdir "$here/work"
run_installed "$prefix" "$bin" "$prog" "$id" "$here/work"
echo "install: ok"
