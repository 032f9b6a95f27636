#!/usr/bin/env bash
# One fuzz target for QM_FUZZ_SECONDS (default 60), from its corpus in the
# repository, which is only read: new inputs go to a scratch folder, an input
# that fails to ARTIFACTS. Writes a one-line summary to OUT.summary.
#   run.sh FUZZER CORPUS OUT
set -euo pipefail
fuzzer=$1 corpus=$2 out=$3
name=$(basename "$fuzzer")
seconds=${QM_FUZZ_SECONDS:-60}
work=$out/work
artifacts=$out/artifacts/
rm -f "$out.summary"
mkdir -p "$work" "$artifacts"
log=$out.log
if ! "$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
  -artifact_prefix="$artifacts" "$work" "$corpus" >"$log" 2>&1; then
  tail -n 60 "$log"
  echo "$name failed; the input that did it is in $artifacts"
  exit 1
fi
echo "$name: $(awk '/stat::number_of_executed_units/ {print $NF}' "$log") inputs run in ${seconds} s, no fault" |
  tee "$out.summary"
