# SPDX-FileCopyrightText: 2026 The phonecheck developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# shellcheck shell=bash
# What the fuzz scripts share (sourced, not run): finding the fuzz targets of a build and, for each, its
# seed corpus and dictionary. A target is every executable named *_fuzz in <build>/fuzz; target
# name_fuzz has its seeds in fuzz/corpus/name/ and, when there is one, its dictionary in fuzz/name.dict.

fuzz_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# Prints the path of every fuzz target built in build folder $1, one a line, sorted by name.
fuzz_targets() {
  local build=$1 target
  for target in "$build"/fuzz/*_fuzz; do
    if [ -f "$target" ] && [ -x "$target" ]; then
      echo "$target"
    fi
  done
}

# The name of target $1 without its folder and without _fuzz: "xls_loader" for .../xls_loader_fuzz.
fuzz_stem() {
  local name
  name=$(basename "$1")
  echo "${name%_fuzz}"
}

# Prints the seed corpus folder of target $1; fails with a message when it has none.
fuzz_corpus() {
  local folder
  folder="$fuzz_dir/corpus/$(fuzz_stem "$1")"
  if [ ! -d "$folder" ]; then
    echo "no seed corpus for $(basename "$1"): expected $folder" >&2
    return 1
  fi
  echo "$folder"
}

# Prints the -dict= option of target $1 when it has a dictionary, else nothing.
fuzz_dict_option() {
  local dict
  dict="$fuzz_dir/$(fuzz_stem "$1").dict"
  if [ -f "$dict" ]; then
    echo "-dict=$dict"
  fi
}

# The executions a libFuzzer log reports (its final statistics), or "?" when there are none.
fuzz_executions() {
  local count
  count=$(sed -n 's/^stat::number_of_executed_units: *//p' "$1" | tail -n 1)
  echo "${count:-?}"
}

# Sanitizer defaults for every run, kept where the caller set its own.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
