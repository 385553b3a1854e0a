#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The phonecheck developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Installs every Debian package that building, testing and running phonecheck needs; with the argument
# "bench" also what the benchmarks and their yardsticks need (bench/README.md); with "screenshot" what
# scripts/screenshot.sh needs (a virtual X server and the tools to grab it).
# Safe to run again: packages already present are left alone and apt is not touched.
set -euo pipefail

packages=(
  # compilers and build tools
  g++ cmake ninja-build pkg-config
  # clang with its sanitizer and libFuzzer runtimes, llvm-symbolizer for readable sanitizer reports,
  # clang-format
  clang libclang-rt-14-dev llvm clang-format
  # test and benchmark libraries
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  # inflating the parts of .xlsx and .ods workbooks (zlib piece by piece, libdeflate whole parts and
  # CRC-32); the tests write zip archives by hand with zlib too
  zlib1g-dev libdeflate-dev
  # the command line's JSON report (a header-only library)
  nlohmann-json3-dev
  # the window
  qt6-base-dev libgl-dev libegl-dev
  # the window icon is an SVG image
  libqt6svg6
  # stand-in fonts for the window
  fonts-wine fonts-liberation2
  # locale sources, for the tests that check locale-dependent number and date text
  locales
  # the Debian package (cmake/Packaging.cmake) and its test: dpkg-shlibdeps computes Depends, lintian,
  # appstreamcli and desktop-file-validate judge the package, man checks the manual pages
  dpkg-dev file lintian appstream desktop-file-utils man-db
  # the licence check (ctest's reuse_lint): every file names its copyright and licence; reuse asks git
  # which files are tracked, so that the build folders (.gitignore) are not judged
  reuse git
  # the shells whose completions of phonecheck-cli the tests try (bash is there already)
  zsh fish
)
if [ "${1:-}" = bench ]; then
  # whole processes timed side by side, the Python peer of the check, profiles and heap peaks
  packages+=(hyperfine python3-xlrd linux-perf heaptrack)
  # libgsf: the yardstick of the .xls read, and the writer of the tallest .xlsx and .ods
  packages+=(libgsf-1-dev)
fi

if [ "${1:-}" = screenshot ]; then
  # the window under a virtual X server
  packages+=(xvfb xauth)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo=()
if [ "$(id -u)" -ne 0 ]; then
  sudo=(sudo)
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
