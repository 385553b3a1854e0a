#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The phonecheck developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The whole check as a process, side by side with its yardsticks in one run: phonecheck-cli against the
# same check written in Python over xlrd (xlrd_check.py) on the 65,536-row Directory as .xls and .xlsx,
# the .ods against the .xlsx, and `phonecheck-cli --help` against /bin/true. Then, for each check, the
# medians of 5 runs of /usr/bin/time (peak memory, page faults) and the shared libraries the program maps.
# Before those, the check on the tallest .xlsx (1,048,576 rows, written by write_tall_workbook).
#   bench/whole_check.sh [BUILD_DIR] [RUNS]     BUILD_DIR defaults to build-bench, RUNS to 30
#   PHONECHECK_CLI=other/phonecheck-cli bench/whole_check.sh      times that program instead
# Needs hyperfine and python3-xlrd (scripts/install-deps.sh bench). Machines are shared and noisy: read the
# ratios, which hyperfine prints beside the medians, not one absolute time.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build-bench}
runs=${2:-30}
cli=${PHONECHECK_CLI:-$build/phonecheck-cli}  # another build's program, to compare before and after
data=bench/data
inputs=$(mktemp -d)
trap 'rm -rf "$inputs"' EXIT
# Each check is recorded as users run it, into a history of this run's own, never the user's.
export XDG_DATA_HOME=$inputs/data

{ read -r _; read -r expected; } < <("$build/bench/write_bench_inputs" "$inputs")
common="--cos $inputs/Cos.dat --tab $inputs/Tab.txt"

# Every program must find the expected illegal phones, or the timing would mean nothing.
for format in xls xlsx ods; do
  found=$("$cli" $common --directory "$data/bench_directory.$format" 2>&1 >/dev/null |
    sed -n 's/^phonecheck-cli: \([0-9]*\) illegal phones$/\1/p')
  [ "$found" = "$expected" ] || { echo "phonecheck-cli on .$format found '$found', expected $expected" >&2; exit 1; }
done
for format in xls xlsx; do
  found=$(/usr/bin/python3 bench/xlrd_check.py $common --directory "$data/bench_directory.$format" 2>&1 >/dev/null |
    sed -n 's/^xlrd_check: \([0-9]*\) illegal phones$/\1/p')
  [ "$found" = "$expected" ] || { echo "xlrd_check.py on .$format found '$found', expected $expected" >&2; exit 1; }
done

compare() {
  hyperfine -N --warmup 3 --runs "$runs" --style basic "$@" 2>&1 |
    grep -E '^Benchmark|Time \(|faster than|±.*times' || true
  echo
}

echo "== process start"
compare "/bin/true" "$cli --help"
for format in xls xlsx; do
  echo "== whole check, .$format: xlrd script, phonecheck-cli"
  compare "/usr/bin/python3 bench/xlrd_check.py $common --directory $data/bench_directory.$format --output $inputs/py.txt" \
    "$cli $common --directory $data/bench_directory.$format --output $inputs/out.txt"
done
echo "== whole check, .ods against .xlsx"
compare "$cli $common --directory $data/bench_directory.xlsx --output $inputs/out.txt" \
  "$cli $common --directory $data/bench_directory.ods --output $inputs/out.txt"

echo "== whole check, the tallest .xlsx (1,048,576 rows)"
"$build/bench/write_tall_workbook" "$inputs/tall.xlsx"
compare "$cli $common --directory $inputs/tall.xlsx --output $inputs/out.txt"

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
echo "== peak memory and page faults (median of 5 runs)"
for target in "--help" xls xlsx ods; do
  if [ "$target" = "--help" ]; then args=(--help); else args=($common --directory "$data/bench_directory.$target" --output "$inputs/out.txt"); fi
  memory=() faults=()
  for _ in 1 2 3 4 5; do
    read -r kib minor < <(/usr/bin/time -f '%M %R' "$cli" "${args[@]}" 2>&1 >/dev/null | tail -1)
    memory+=("$kib") faults+=("$minor")
  done
  printf '%-7s peak %6s KiB   minor page faults %6s\n' "$target" \
    "$(printf '%s\n' "${memory[@]}" | median)" "$(printf '%s\n' "${faults[@]}" | median)"
done
echo "== shared libraries mapped by phonecheck-cli: $(ldd "$cli" | wc -l)"
ldd "$cli" | awk '{ print "   " $1 }'
