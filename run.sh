#!/usr/bin/env bash
# Builds phonecheck (installing what is missing first) and starts it.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --parallel "$(nproc 2>/dev/null || echo 2)"

if [ -x build/phonecheck ]; then
  exec build/phonecheck "$@"
else
  # Until the window is built, show how the command line runs the same check.
  exec build/phonecheck-cli "${@:---help}"
fi
