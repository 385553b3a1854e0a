#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The phonecheck developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Builds phonecheck twice (a normal build and one with AddressSanitizer and UndefinedBehaviorSanitizer),
# warnings as errors, and runs the whole test suite on both; cross-builds phonecheck-cli for Windows and
# runs its tests under Wine (scripts/build-windows.sh); builds the Debian package with the tests off and
# checks it; then builds the fuzz targets with clang and gives each a short, fixed fuzz run over its seed
# corpus (fuzz/smoke.sh). Installs what is missing first.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh windows

jobs=$(nproc 2>/dev/null || echo 2)
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Every build goes through ccache, its paths taken relative to this folder and the build folder left out
# of the hash: the package build, with the normal build's flags, then compiles nothing the normal build
# compiled (about a fifth of the run), and a later run in the same folder starts warm.
export CCACHE_BASEDIR=$PWD CCACHE_NOHASHDIR=true
launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

build_and_test() {
  local dir=$1
  shift
  echo "== $dir"
  cmake -S . -B "$dir" -G Ninja -DPHONECHECK_WERROR=ON "${launcher[@]}" "$@"
  cmake --build "$dir" --parallel "$jobs"
  ctest --test-dir "$dir" --output-on-failure --parallel "$jobs"
}

build_and_test build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPHONECHECK_BUILD_TESTS=ON

# The command line for Windows, tested under Wine and compared with the build above.
scripts/build-windows.sh
ctest --test-dir build-windows --output-on-failure --parallel "$jobs"
build_and_test build-asan -DCMAKE_BUILD_TYPE=Debug -DPHONECHECK_SANITIZE=ON -DPHONECHECK_BUILD_TESTS=ON

# The package as the README makes it without the tests: tests off, only the programs and their files
# built, then the same package test as ctest's debian_package.
echo "== build-package"
cmake -S . -B build-package -G Ninja -DPHONECHECK_WERROR=ON "${launcher[@]}" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPHONECHECK_BUILD_TESTS=OFF
cmake --build build-package --parallel "$jobs"
if [ -e build-package/tests ]; then
  echo "FAIL: the build with tests off built tests"
  exit 1
fi
tests/package/check_package.sh build-package "$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build-package/CMakeCache.txt)"

echo "== build-fuzz"
cmake -S . -B build-fuzz -G Ninja -DPHONECHECK_WERROR=ON "${launcher[@]}" -DCMAKE_CXX_COMPILER=clang++ \
  -DPHONECHECK_FUZZ=ON -DPHONECHECK_BUILD_TESTS=OFF
cmake --build build-fuzz --parallel "$jobs" --target phonecheck_fuzz_targets
fuzz/smoke.sh build-fuzz
