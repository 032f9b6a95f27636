#!/usr/bin/env bash
# Compares two .deb files byte for byte; when they differ, names what differs:
# the archive's members, the control files, the listing of the files (modes,
# owners, sizes, times, order) and each installed file's content.
#   deb_diff.sh A.deb B.deb    exit 0: the same; 1: they differ; 2: unreadable
set -euo pipefail
[[ $# -eq 2 ]] || { echo "usage: deb_diff.sh A.deb B.deb" >&2; exit 2; }
a=$1 b=$2
for deb in "$a" "$b"; do
  dpkg-deb --info "$deb" > /dev/null || { echo "deb_diff: $deb is no readable .deb" >&2; exit 2; }
done
cmp -s "$a" "$b" && exit 0

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echo "deb_diff: $a and $b differ"
found=0
# Prints `what` and the difference between two texts, if any.
compare() {
  local what=$1
  if ! diff -u --label "A $what" --label "B $what" "$2" "$3" > "$work/diff"; then
    echo "deb_diff: $what differs:"
    sed 's/^/  /' "$work/diff"
    found=1
  fi
}
for side in a b; do
  deb=${!side}
  TZ=UTC0 ar tv "$deb" > "$work/$side.ar"
  dpkg-deb --ctrl-tarfile "$deb" | TZ=UTC0 tar -tv --full-time > "$work/$side.ctrl-list"
  dpkg-deb --fsys-tarfile "$deb" | TZ=UTC0 tar -tv --full-time > "$work/$side.list"
  dpkg-deb --control "$deb" "$work/$side.ctrl"
  dpkg-deb --extract "$deb" "$work/$side.root"
  (cd "$work/$side.root" && find . -type f -print0 | sort -z | xargs -0r sha256sum) > "$work/$side.sums"
done
compare "archive members" "$work/a.ar" "$work/b.ar"
compare "control archive listing" "$work/a.ctrl-list" "$work/b.ctrl-list"
for file in $( (ls "$work/a.ctrl"; ls "$work/b.ctrl") | sort -u); do
  if [[ -f $work/a.ctrl/$file && -f $work/b.ctrl/$file ]]; then
    compare "control file $file" "$work/a.ctrl/$file" "$work/b.ctrl/$file"
  else
    echo "deb_diff: control file $file is in one package only"
    found=1
  fi
done
compare "file listing" "$work/a.list" "$work/b.list"
compare "file contents (sha256)" "$work/a.sums" "$work/b.sums"
# How far each differing file differs, as a hint to what carries the build.
while read -r _ path; do
  if [[ -f $work/a.root/$path && -f $work/b.root/$path ]]; then
    bytes=$(cmp -l "$work/a.root/$path" "$work/b.root/$path" 2> /dev/null | wc -l || true)
    echo "deb_diff: $path: $bytes bytes differ (sizes $(stat -c %s "$work/a.root/$path") and $(stat -c %s "$work/b.root/$path"))"
  fi
done < <(comm -3 <(sort "$work/a.sums") <(sort "$work/b.sums") | awk '{print $1, $2}' | sort -u -k2,2)
((found)) || echo "deb_diff: same members, files and contents: the archives differ in their compression only"
exit 1
