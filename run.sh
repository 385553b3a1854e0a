#!/usr/bin/env bash
# Builds phonecheck (installing what is missing first) and starts it.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --parallel "$(nproc 2>/dev/null || echo 2)"

if [ -x build/phonecheck ]; then
  exec build/phonecheck "$@"
elif [ -x build/phonecheck-cli ]; then
  exec build/phonecheck-cli "${@:---help}"
else
  echo "phonecheck: the check core is built (build/libphonecheck_core.a); the window and the"
  echo "command line come next. Run ./test.sh to see what works today."
fi
