#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The phonecheck developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Runs every fuzz target (or the ones named) for a chosen time each, one after another, after building
# them in build-fuzz (or $FUZZ_BUILD_DIR). Each target keeps the inputs it finds in a work folder of its
# own ($FUZZ_WORK_DIR, default /tmp/phonecheck-fuzz, one folder per target), so a later run goes on
# from there; the seed corpus is only read. Findings (crash-*, leak-*, timeout-*, oom-*) land in
# <work>/findings/. Prints seconds, executions and findings per target; exit status 1 when anything was
# found. FUZZ_JOBS=N runs N targets at a time, one core each, instead of one after another.
#
# Usage: fuzz/run_all.sh SECONDS_PER_TARGET [TARGET_NAME...]
#   e.g. fuzz/run_all.sh 600                         every target for 10 minutes
#        fuzz/run_all.sh 60 tab_scan_fuzz cos_file_fuzz
#        FUZZ_JOBS=4 fuzz/run_all.sh 1800             every target for 30 minutes, four at a time
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=fuzz/fuzz_targets.sh
source fuzz/fuzz_targets.sh

if [ $# -lt 1 ] || ! [[ $1 =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: fuzz/run_all.sh SECONDS_PER_TARGET [TARGET_NAME...]" >&2
  exit 2
fi
seconds=$1
shift

build=${FUZZ_BUILD_DIR:-build-fuzz}
work=${FUZZ_WORK_DIR:-/tmp/phonecheck-fuzz}

cmake -S . -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DPHONECHECK_FUZZ=ON \
  -DPHONECHECK_BUILD_TESTS=OFF >/dev/null
# Builds the named targets only, or every one.
cmake --build "$build" --parallel "$(nproc 2>/dev/null || echo 2)" ${1:+--target "$@"}

if [ $# -gt 0 ]; then
  targets=()
  for name in "$@"; do
    if [ ! -x "$build/fuzz/$name" ]; then
      echo "no fuzz target $name in $build/fuzz" >&2
      exit 2
    fi
    targets+=("$build/fuzz/$name")
  done
else
  mapfile -t targets < <(fuzz_targets "$build")
fi

mkdir -p "$work/findings"
# Fuzzes one target for the chosen time; writes its summary line to <work>/<name>.summary and, when it
# found something, the end of its log to standard error. Exit status 1 when it found something.
fuzz_one() {
  local target=$1 name corpus log before started status findings
  name=$(basename "$target")
  corpus=$(fuzz_corpus "$target")
  mkdir -p "$work/$name"
  log="$work/$name.log"
  before=$(find "$work/findings" -name "$name-*" | wc -l)
  started=$SECONDS
  echo "== $name for $seconds s (log: $log)"
  status=0
  # shellcheck disable=SC2046  # the dictionary option is one word or none
  "$target" "$work/$name" "$corpus" $(fuzz_dict_option "$target") \
    -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 \
    -artifact_prefix="$work/findings/$name-" -print_final_stats=1 >"$log" 2>&1 || status=$?
  findings=$(($(find "$work/findings" -name "$name-*" | wc -l) - before))
  if [ "$status" -ne 0 ] && [ "$findings" -eq 0 ]; then
    findings=1  # stopped without an input to keep: the log tells why
  fi
  if [ "$findings" -ne 0 ]; then
    tail -n 40 "$log" >&2
  fi
  printf '%-22s %6d s %12s execs  %d findings\n' "$name" $((SECONDS - started)) \
    "$(fuzz_executions "$log")" "$findings" >"$work/$name.summary"
  [ "$findings" -eq 0 ]
}

# FUZZ_JOBS targets at a time (default 1): each fuzzes on one core, so up to the machine's cores.
jobs=${FUZZ_JOBS:-1}
if ! [[ $jobs =~ ^[1-9][0-9]*$ ]]; then
  echo "FUZZ_JOBS must be a positive number, not '$jobs'" >&2
  exit 2
fi
found=0
running=0
for target in "${targets[@]}"; do
  if [ "$running" -ge "$jobs" ]; then
    wait -n || found=1
    running=$((running - 1))
  fi
  fuzz_one "$target" &
  running=$((running + 1))
done
while [ "$running" -gt 0 ]; do
  wait -n || found=1
  running=$((running - 1))
done

echo "== $(date +%F)"
for target in "${targets[@]}"; do
  cat "$work/$(basename "$target").summary"
done
if [ "$found" -ne 0 ]; then
  echo "findings are in $work/findings" >&2
  exit 1
fi
