#!/usr/bin/env bash
# Builds phonecheck (installing what is missing first) and opens its window.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --parallel "$(nproc 2>/dev/null || echo 2)"

exec build/phonecheck
