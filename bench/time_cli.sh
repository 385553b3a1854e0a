#!/usr/bin/env bash
# Times phonecheck-cli as a whole process on the benchmarks' inputs: the 65,536-row Directory workbook
# and the Cos.dat and Tab files that write_bench_inputs makes. Uses hyperfine when it is installed
# (apt-get install hyperfine; the project's scripts do not install it), otherwise a plain loop.
#   bench/time_cli.sh [BUILD_DIR]      BUILD_DIR defaults to build-bench
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build-bench}
cli=$build/phonecheck-cli
inputs=$(mktemp -d)
trap 'rm -rf "$inputs"' EXIT

{ read -r workbook; read -r expected; } < <("$build/bench/write_bench_inputs" "$inputs")
command=("$cli" --cos "$inputs/Cos.dat" --directory "$workbook" --tab "$inputs/Tab.txt" --output "$inputs/out.txt")

# One run first: it must find the expected illegal phones, or the timing would mean nothing.
found=$("${command[@]}" 2>&1 >/dev/null | sed -n 's/^phonecheck-cli: \([0-9]*\) illegal phones$/\1/p')
if [ "$found" != "$expected" ]; then
  echo "phonecheck-cli found '${found}' illegal phones, expected ${expected}" >&2
  exit 1
fi

if command -v hyperfine >/dev/null; then
  hyperfine --warmup 2 --runs 20 "$(printf "%q " "${command[@]}")"
else
  runs=20
  start=$(date +%s%N)
  for _ in $(seq "$runs"); do
    "${command[@]}" 2>/dev/null
  done
  end=$(date +%s%N)
  echo "phonecheck-cli: $(( (end - start) / runs / 1000000 )) ms a run (mean of $runs, hyperfine not installed)"
fi
