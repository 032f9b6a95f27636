#!/usr/bin/env bash
# Installs what is missing, builds Quillmarsh with its tests and runs them all:
# core and view tests, end-to-end tests under a virtual X server (ctest starts
# a private one for them: the xserver fixture in tests/CMakeLists.txt), and the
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

echo "== The Debian package's Release build (build/deb)"
# Built before the suite, whose packaging.deb test then only packs it, so
# the compile does not crowd the timed tests.
bash scripts/package.sh

echo "== The suite"
cmake --preset test
cmake --build --preset test
ctest --preset test

echo "== The suite under AddressSanitizer and UndefinedBehaviorSanitizer"
# Any report fails the run. The asset generator runs while building; leaks of
# a build tool are no concern of the game's, so leak checks start with the tests.
sanitize="abort_on_error=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1"
export UBSAN_OPTIONS=halt_on_error=1:abort_on_error=1:print_stacktrace=1
export LSAN_OPTIONS=suppressions=$root/tests/sanitizers/lsan.supp:print_suppressions=0
cmake --preset asan
ASAN_OPTIONS=$sanitize:detect_leaks=0 cmake --build --preset asan
# The tests labelled "once" run on the plain build only: the load test, and
# the package, which holds the Release build, not this one.
ASAN_OPTIONS=$sanitize:detect_leaks=1 QM_SOAK_MINUTES=${QM_SOAK_MINUTES:-120} ctest --preset asan

echo "== Fuzzing, ${fuzz_seconds} s a target"
# Each target replays its corpus, then runs for a while (tests/fuzz/run.sh).
cmake --preset fuzz
cmake --build --preset fuzz
ASAN_OPTIONS=$sanitize:detect_leaks=1 QM_FUZZ_SECONDS=$fuzz_seconds ctest --preset fuzz
cat build/fuzz/tests/fuzz/*.summary

echo "== All green in $(($(date +%s) - started)) s"
