#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The phonecheck developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Two builds of phonecheck-cli side by side in one run, for a change that must not make anything slower:
# for each check of bench/whole_check.sh (the 65,536-row Directory as .xls, .xlsx and .ods, the tallest
# .xlsx, and --help) hyperfine times BEFORE and AFTER in the same run (medians and their ratio), and callgrind counts each one's
# instructions on the same inputs (a count that does not move with the machine's other work).
#   bench/compare_builds.sh BEFORE_CLI AFTER_CLI [RUNS]     RUNS defaults to 30
# AFTER_CLI's build folder (two levels above its bench/ helpers) writes the inputs: both builds must read
# them the same, or the script stops. Needs hyperfine, jq and valgrind (scripts/install-deps.sh bench).
set -euo pipefail
cd "$(dirname "$0")/.."

if [ $# -lt 2 ]; then
  echo "usage: bench/compare_builds.sh BEFORE_CLI AFTER_CLI [RUNS]" >&2
  exit 2
fi
before=$1
after=$2
runs=${3:-30}
build=$(dirname "$after")
data=bench/data
inputs=$(mktemp -d)
trap 'rm -rf "$inputs"' EXIT
# Each check is recorded as users run it, into a history of this run's own, never the user's.
export XDG_DATA_HOME=$inputs/data

{ read -r _; read -r expected; } < <("$build/bench/write_bench_inputs" "$inputs")
"$build/bench/write_tall_workbook" "$inputs/tall.xlsx"
common="--cos $inputs/Cos.dat --tab $inputs/Tab.txt"

for cli in "$before" "$after"; do
  for format in xls xlsx ods; do
    found=$("$cli" $common --directory "$data/bench_directory.$format" 2>&1 >/dev/null |
      sed -n 's/^phonecheck-cli: \([0-9]*\) illegal phones$/\1/p')
    [ "$found" = "$expected" ] || { echo "$cli on .$format found '$found', expected $expected" >&2; exit 1; }
  done
done

checks=("--help")
for format in xls xlsx ods; do
  checks+=("$common --directory $data/bench_directory.$format --output $inputs/out.txt")
done
checks+=("$common --directory $inputs/tall.xlsx --output $inputs/out.txt")
names=("--help" ".xls check" ".xlsx check" ".ods check" "tallest .xlsx")

for i in "${!checks[@]}"; do
  echo "== ${names[$i]}: before, after"
  hyperfine -N --warmup 3 --runs "$runs" --style none --export-json "$inputs/times.json" \
    -n before "$before ${checks[$i]}" -n after "$after ${checks[$i]}" >/dev/null
  # The medians, the machine being shared: one slow run moves a mean, not a median.
  jq -r '.results | (map("\(.command): median \(.median * 1000 | . * 100 | round / 100) ms, " +
      "user \(.user * 1000 | . * 10 | round / 10) ms, system \(.system * 1000 | . * 10 | round / 10) ms (means)")[]),
    "after / before: \(.[1].median / .[0].median | . * 1000 | round / 1000)"' "$inputs/times.json"
  echo
done

instructions() {
  local out=$inputs/callgrind.out
  # shellcheck disable=SC2086  # the check's arguments are words
  valgrind --tool=callgrind --callgrind-out-file="$out" "$@" >/dev/null 2>&1
  sed -n 's/^summary: //p' "$out"
}
echo "== instructions (callgrind), before / after"
for i in "${!checks[@]}"; do
  [ "${names[$i]}" = "tallest .xlsx" ] && continue  # minutes under valgrind, and the same code as .xlsx
  # shellcheck disable=SC2086
  b=$(instructions "$before" ${checks[$i]})
  # shellcheck disable=SC2086
  a=$(instructions "$after" ${checks[$i]})
  printf '%-13s %14s %14s  %s\n' "${names[$i]}" "$b" "$a" "$(awk -v b="$b" -v a="$a" 'BEGIN { printf "%.4f", a / b }')"
done
