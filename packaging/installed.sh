# shellcheck shell=bash
# What an installed game must have and how it must behave, for the install
# checks (check_install.sh, check_deb.sh). The caller sets -euo pipefail and
# defines fail MESSAGE. Folders are given relative to the prefix.

# The files a desktop and the program itself need, and that they are sound.
#   check_layout PREFIX BIN_DIR PROGRAM_DIR DATA_DIR APP_ID
check_layout() {
  local prefix=$1 bin=$2 prog=$3 data=$4 id=$5 f s icon
  for f in "$bin/quillmarsh" "$prog/quillmarsh" "$prog/Readme.doc" "$data/Readme.doc" \
           "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml" \
           share/man/man6/quillmarsh.6.gz; do
    [[ -e $prefix/$f ]] || fail "missing $f"
  done
  # Relative links: an absolute one would lead out of a scratch prefix.
  [[ $(readlink -f "$prefix/$bin/quillmarsh") == "$(realpath "$prefix/$prog/quillmarsh")" ]] ||
    fail "$bin/quillmarsh leads to $(readlink -f "$prefix/$bin/quillmarsh"), not the program"
  [[ -x $prefix/$prog/quillmarsh && ! -L $prefix/$prog/quillmarsh ]] || fail "$prog/quillmarsh is not the program"
  [[ $(head -n 1 "$prefix/$prog/Readme.doc") == QUILLMARSH ]] || fail "$prog/Readme.doc is not the read-me"
  for s in 16 32 48 64 128 256; do
    icon=$prefix/share/icons/hicolor/${s}x${s}/apps/$id.png
    [[ -f $icon ]] || fail "missing ${s}px icon"
    [[ $(identify -format %wx%h "$icon") == "${s}x${s}" ]] || fail "${s}px icon has the wrong size"
  done
  desktop-file-validate "$prefix/share/applications/$id.desktop" | grep . && fail "desktop entry not valid"
  appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" >/dev/null || fail "metainfo not valid"
  grep -qx "Icon=$id" "$prefix/share/applications/$id.desktop" || fail "entry names another icon"
  # groff reads the page without a complaint.
  local page
  page=$(gzip -dc "$prefix/share/man/man6/quillmarsh.6.gz" | LC_ALL=C.UTF-8 MANWIDTH=80 man -l --warnings - 2>&1 >/dev/null) ||
    fail "manual page does not format"
  [[ -z $page ]] || fail "manual page: $page"
}

# Starts the installed game the way its menu entry does, as whoever runs the
# check (root in CI) and with its folder writable for root: the game must come
# up, find its read-me beside itself and keep its settings in the player's own
# data folder, never in its own. Needs an X server in $DISPLAY and an empty
# folder to work in; the game's process id is in QM_GAME_PID while it runs.
#   run_installed PREFIX BIN_DIR PROGRAM_DIR APP_ID WORK
run_installed() {
  local prefix=$1 bin=$2 prog=$3 id=$4 work=$5
  local progdir=$prefix/$prog desktop=$prefix/share/applications/$id.desktop
  [[ -n ${DISPLAY:-} ]] || fail "no X server: set DISPLAY (ctest starts a private Xvfb: the xserver fixture)"

  # The menu entry's command, found on the search path as a desktop would.
  local exec_line cmd
  exec_line=$(sed -n 's/^Exec=//p' "$desktop")
  cmd=$(PATH=$prefix/$bin:/usr/bin:/bin command -v "${exec_line%% *}") || fail "Exec $exec_line not on the path"
  [[ $cmd == "$prefix/$bin/quillmarsh" ]] || fail "Exec resolves to $cmd"

  local data=$work/data
  mkdir -p "$data" "$work/editor"
  # A stand-in for the first editor Read Me tries, to see which file it gets.
  cat > "$work/editor/gnome-text-editor" <<ED
#!/bin/sh
printf '%s\\n' "\$@" > "$work/editor-args"
ED
  chmod +x "$work/editor/gnome-text-editor"
  cat > "$work/run.sh" <<RUN
set -e
export XDG_DATA_HOME="$data" PATH="$prefix/$bin:$work/editor:\$PATH"
exec $exec_line
RUN
  # The caller's clean-up ends the game if a check fails.
  bash "$work/run.sh" &
  QM_GAME_PID=$!
  local win
  # The start-up screen's Exit writes nothing; go to the hunt and leave with F4,
  # which writes the settings file.
  win=$(walk_to_hunt) || fail "the installed game's walk to the hunt stopped"
  keys_to "$win" F1
  for _ in $(seq 50); do [[ -s $work/editor-args ]] && break; sleep 0.1; done
  [[ $(cat "$work/editor-args" 2>/dev/null) == "$progdir/Readme.doc" ]] ||
    fail "Read Me gave the editor '$(cat "$work/editor-args" 2>/dev/null)'"
  exit_from_hunt "$win" "$QM_GAME_PID" || fail "F4 did not end the game"
  QM_GAME_PID=""
  [[ -f $data/quillmarsh/quillmarsh.ini ]] || fail "no settings file in the data folder"
  local written
  written=$(find "$progdir" -name '*quillmarsh.ini*')
  [[ -z $written ]] || fail "the program wrote into its own folder: $written"
}
