#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The phonecheck developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The fuzz smoke run of the test command: every fuzz target built in the given folder (default
# build-fuzz) runs a fixed number of inputs, its seed corpus first and then mutations with a fixed seed,
# so a reader that starts to crash, leak, hang or overrun its memory on inputs near its seeds fails the
# tests. New inputs go to a scratch folder; the seed corpus is never written. Exit status 1 on any finding
# (its input and log are named), 0 when every target ran clean.
#
# Usage: fuzz/smoke.sh [BUILD_DIR]
set -euo pipefail
# shellcheck source=fuzz/fuzz_targets.sh
source "$(dirname "$0")/fuzz_targets.sh"

build=${1:-build-fuzz}

# Inputs per target, seeds included; a target not listed here runs default_runs. Chosen so that the
# whole run stays within a minute or two of CPU time on a 2-core machine.
default_runs=20000
declare -A runs=(
  [text_lines_fuzz]=50000
  [cos_file_fuzz]=50000
  [tab_scan_fuzz]=10000
  [directory_read_fuzz]=20000
  [xls_loader_fuzz]=10000
  [biff_stream_fuzz]=20000
  [xlsx_loader_fuzz]=10000
  [ods_loader_fuzz]=20000
  [csv_loader_fuzz]=50000
)

mapfile -t targets < <(fuzz_targets "$build")
if [ ${#targets[@]} -eq 0 ]; then
  echo "fuzz smoke: no fuzz targets in $build/fuzz (configure with -DPHONECHECK_FUZZ=ON and build)" >&2
  exit 1
fi

scratch=$(mktemp -d "${TMPDIR:-/tmp}/phonecheck-fuzz-smoke.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

failed=()
smoke_started=$SECONDS
for target in "${targets[@]}"; do
  name=$(basename "$target")
  corpus=$(fuzz_corpus "$target") || { failed+=("$name (no seed corpus)"); continue; }
  count=${runs[$name]:-$default_runs}
  mkdir -p "$scratch/$name"
  log="$scratch/$name.log"
  started=$SECONDS
  status=0
  # shellcheck disable=SC2046  # the dictionary option is one word or none
  "$target" "$scratch/$name" "$corpus" $(fuzz_dict_option "$target") \
    -runs="$count" -seed=1 -rss_limit_mb=2048 -timeout=10 -max_total_time=600 \
    -artifact_prefix="$scratch/$name-" -print_final_stats=1 >"$log" 2>&1 || status=$?
  echo "fuzz smoke: $name: $(fuzz_executions "$log") inputs in $((SECONDS - started)) s, exit status $status"
  if [ "$status" -ne 0 ]; then
    tail -n 60 "$log" >&2
    for artifact in "$scratch/$name"-*; do
      if [ -f "$artifact" ]; then
        kept="$build/fuzz/findings/$(basename "$artifact")"
        mkdir -p "$build/fuzz/findings"
        cp "$artifact" "$kept"
        echo "fuzz smoke: $name: the input is kept as $kept" >&2
      fi
    done
    failed+=("$name")
  fi
done

if [ ${#failed[@]} -ne 0 ]; then
  echo "fuzz smoke: FAILED: ${failed[*]}" >&2
  exit 1
fi
echo "fuzz smoke: ${#targets[@]} targets ran clean in $((SECONDS - smoke_started)) s"
