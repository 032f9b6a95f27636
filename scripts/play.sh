#!/usr/bin/env bash
# Installs what is missing, builds Quillmarsh (Release) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
cmake --build build/release --target quillmarsh
exec build/release/src/quillmarsh
