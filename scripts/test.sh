#!/usr/bin/env bash
# Installs what is missing, builds Quillmarsh with its tests and runs them all:
# core and view tests, end-to-end tests under a virtual X server, and the
# Debian package built, installed into a scratch root and started. Then the
# same suite again built with AddressSanitizer and UndefinedBehaviorSanitizer,
# and every fuzz target for a while.
#   QM_LOAD_SECONDS   how long the program hunts under load (default 180)
#   QM_FUZZ_SECONDS   how long each fuzz target runs (default 60)
#   QM_SOAK_MINUTES   virtual play time of the soak under sanitizers (default 120;
#                     the plain run plays ten hours)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
started=$(date +%s)
bash scripts/setup.sh --test

export QM_LOAD_SECONDS=${QM_LOAD_SECONDS:-180}
fuzz_seconds=${QM_FUZZ_SECONDS:-60}

# The end-to-end tests need an X server; start a private one.
xvfb_pid=""
cleanup() { [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true; }
trap cleanup EXIT
display=:$((90 + RANDOM % 400))
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do
  DISPLAY=$display xdpyinfo >/dev/null 2>&1 && break
  sleep 0.1
done
export DISPLAY=$display

echo "== The Debian package's Release build (build/deb)"
# Built before the suite, whose packaging.deb test then only packs it, so
# the compile does not crowd the timed tests.
bash scripts/package.sh

echo "== The suite"
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON
cmake --build build/test
ctest --test-dir build/test --output-on-failure -j2

echo "== The suite under AddressSanitizer and UndefinedBehaviorSanitizer"
# Any report fails the run. The asset generator runs while building; leaks of
# a build tool are no concern of the game's, so leak checks start with the tests.
sanitize="abort_on_error=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1"
export UBSAN_OPTIONS=halt_on_error=1:abort_on_error=1:print_stacktrace=1
export LSAN_OPTIONS=suppressions=$root/tests/sanitizers/lsan.supp:print_suppressions=0
cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON -DQUILLMARSH_SANITIZE=ON
ASAN_OPTIONS=$sanitize:detect_leaks=0 cmake --build build/asan
# The load test runs once, on the plain build; the package holds the Release
# build, not this one.
ASAN_OPTIONS=$sanitize:detect_leaks=1 QM_SOAK_MINUTES=${QM_SOAK_MINUTES:-120} \
  ctest --test-dir build/asan --output-on-failure -j2 -E '^(e2e\.load|packaging\.deb)$'

echo "== Fuzzing, ${fuzz_seconds} s a target"
CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DBUILD_TESTING=OFF -DQUILLMARSH_FUZZ=ON
cmake --build build/fuzz --target fuzz_all
for target in settings numbers customize; do
  # New inputs go to a scratch folder; the corpus in the repository is only read.
  work=build/fuzz/work/$target
  artifacts=build/fuzz/artifacts/$target/
  mkdir -p "$work" "$artifacts"
  log=build/fuzz/$target.log
  if ! ASAN_OPTIONS=$sanitize:detect_leaks=1 build/fuzz/tests/fuzz/fuzz_$target \
    -max_total_time="$fuzz_seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$artifacts" "$work" "tests/fuzz/corpus/$target" >"$log" 2>&1; then
    tail -n 60 "$log"
    echo "fuzz_$target failed; the input that did it is in $artifacts"
    exit 1
  fi
  echo "fuzz_$target: $(awk '/stat::number_of_executed_units/ {print $NF}' "$log") inputs run, no fault"
done

echo "== All green in $(($(date +%s) - started)) s"
