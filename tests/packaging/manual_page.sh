#!/usr/bin/env bash
# The manual page as man shows it at the usual terminal widths: no warnings,
# and every path it names whole, never hyphenated across two lines.
#   manual_page.sh SOURCE PAGE   (SOURCE the .in file, PAGE the configured page)
set -euo pipefail
source_page=$1 page=$2
fail() {
  echo "manual page: $*" >&2
  exit 1
}

# The paths, as the source writes them less groff's no-break escapes.
mapfile -t paths < <(sed -e 's/\\[%:&]//g' "$source_page" | grep -o '[^ ()]*/[^ ()]*' | sed 's/[.,;]$//' | sort -u)
((${#paths[@]} > 0)) || fail "no paths found in $source_page"

for width in 60 72 80 100 120; do
  warnings=$(mktemp)
  text=$(LC_ALL=C.UTF-8 MANWIDTH=$width man -l --warnings "$page" 2>"$warnings") || fail "does not format at $width columns"
  [[ ! -s $warnings ]] || fail "at $width columns: $(cat "$warnings")"
  rm -f "$warnings"
  for p in "${paths[@]}"; do
    grep -qF -- "$p" <<<"$text" || fail "at $width columns $p is not shown whole:
$(grep -F -A1 -- "${p:0:6}" <<<"$text")"
  done
done
echo "manual page: ${#paths[@]} paths whole at every width"
