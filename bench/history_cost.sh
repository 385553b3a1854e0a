#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The phonecheck developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# What the history of checks costs, whole processes side by side in hyperfine (medians):
# - recording: the examples' check and the 65,536-row .xls and the tallest .xlsx (1,048,576 rows) checks,
#   each with --no-history beside the same check recorded (into a history that grows by one check a run);
# - answering from a long history: --since last (a whole check of the examples, compared) and --history
#   --exchange, against a history of ten exchanges checked weekly for ten years (5,200 checks, made by
#   write_history), each beside the same with a history of one check.
#   bench/history_cost.sh [BUILD_DIR] [RUNS]      defaults: build-bench, 30
# Needs hyperfine and jq (scripts/install-deps.sh bench). Every history lies in a scratch folder.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build-bench}
runs=${2:-30}
cli=$build/phonecheck-cli
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export XDG_DATA_HOME=$scratch/data XDG_CONFIG_HOME=$scratch/config

{ read -r _; read -r _; } < <("$build/bench/write_bench_inputs" "$scratch")
"$build/bench/write_tall_workbook" "$scratch/tall.xlsx"
examples="--cos examples/Cos.dat --directory examples/Directory.xls --tab examples/Tab.txt"
bench="--cos $scratch/Cos.dat --tab $scratch/Tab.txt"

# hyperfine's medians of the two commands (ms), their difference and ratio, then the mean CPU time (user
# and system) of each, which the machine's other work moves less; one line.
side_by_side() {
  local name=$1 without=$2 with=$3
  hyperfine -N --warmup 3 --runs "$runs" --export-json "$scratch/run.json" "$without" "$with" >/dev/null 2>&1
  jq -r --arg name "$name" 'def ms: . * 1000 | . * 100 | round / 100; .results | "\($name): \(.[0].median | ms) ms, \(.[1].median | ms) ms, difference \((.[1].median - .[0].median) | ms) ms, ratio \(.[1].median / .[0].median | . * 1000 | round / 1000); CPU \(.[0].user + .[0].system | ms) ms, \(.[1].user + .[1].system | ms) ms"' "$scratch/run.json"
}

echo "== recording: --no-history, then recorded"
side_by_side "examples" "$cli $examples --no-history" "$cli $examples --history-file $scratch/grow.sqlite3"
side_by_side ".xls 65,536 rows" "$cli $bench --directory bench/data/bench_directory.xls --no-history" \
  "$cli $bench --directory bench/data/bench_directory.xls --history-file $scratch/grow.sqlite3"
side_by_side "tallest .xlsx" "$cli $bench --directory $scratch/tall.xlsx --no-history" \
  "$cli $bench --directory $scratch/tall.xlsx --history-file $scratch/grow.sqlite3"

echo "== answering: a history of one check, then of 5,200"
mkdir -p "$XDG_CONFIG_HOME/phonecheck"
printf '[Exchange 3]\ncos = %s\ndirectory = %s\ntab = %s\n' "$PWD/examples/Cos.dat" \
  "$PWD/examples/Directory.xls" "$PWD/examples/Tab.txt" >"$XDG_CONFIG_HOME/phonecheck/exchanges.conf"
"$build/bench/write_history" "$scratch/long.sqlite3" 10 520
"$build/bench/write_history" "$scratch/short.sqlite3" 10 1
echo "checks in the long history: $("$cli" --history --history-file "$scratch/long.sqlite3" 2>&1 >/dev/null)"
side_by_side "--since last" "$cli --exchange 'Exchange 3' --since last --history-file $scratch/short.sqlite3" \
  "$cli --exchange 'Exchange 3' --since last --history-file $scratch/long.sqlite3"
side_by_side "--history --exchange" "$cli --history --exchange 'Exchange 3' --history-file $scratch/short.sqlite3" \
  "$cli --history --exchange 'Exchange 3' --history-file $scratch/long.sqlite3"
side_by_side "--history (all)" "$cli --history --history-file $scratch/short.sqlite3" \
  "$cli --history --history-file $scratch/long.sqlite3"
