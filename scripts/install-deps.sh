#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The phonecheck developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Installs the Debian packages that one purpose needs, each purpose taking what the one before it takes:
#   run         build the window and the command line, and run them (./run.sh)
#   package     also make the Debian package and judge it (cpack, lintian, ...)
#   test        also build and run every test, sanitizers and fuzz targets included (./test.sh; the default)
#   bench       also the benchmarks and their yardsticks (bench/README.md)
#   screenshot  the tests' set (a virtual X server among them) and xauth, for scripts/screenshot.sh
#   windows     the tests' set and the cross build for Windows, tested under Wine (scripts/build-windows.sh)
# Usage: scripts/install-deps.sh [run|package|test|bench|screenshot|windows]
# Safe to run again: packages already present are left alone and apt is not touched.
set -euo pipefail

purpose=${1:-test}

run=(
  # compilers and build tools
  g++ cmake ninja-build pkg-config
  # inflating the parts of .xlsx and .ods workbooks (zlib piece by piece, libdeflate whole parts and
  # CRC-32)
  zlib1g-dev libdeflate-dev
  # the command line's JSON report (a header-only library)
  nlohmann-json3-dev
  # the history of checks (SQLite), the inputs' SHA-256 (nettle) and inih (an INI parser), whose rules
  # the exchanges file is read by, for the test that holds them against it
  libsqlite3-dev libinih-dev nettle-dev
  # the window
  qt6-base-dev libgl-dev libegl-dev
  # Qt's SVG icon engine: the icon themes of a desktop (the file dialogs) are SVG images, and the window's
  # icon is rendered from one (scripts/render-window-icon.sh, window_layout_test)
  libqt6svg6
  # stand-in fonts for the window
  fonts-wine fonts-liberation2
)
package=(
  # the Debian package (cmake/Packaging.cmake) and its test: dpkg-shlibdeps computes Depends, lintian,
  # appstreamcli and desktop-file-validate judge the package, man checks the manual pages
  dpkg-dev file lintian appstream desktop-file-utils man-db
)
test=(
  # clang with its sanitizer and libFuzzer runtimes, llvm-symbolizer for readable sanitizer reports,
  # clang-format
  clang libclang-rt-14-dev llvm clang-format
  # test and benchmark libraries; the tests write zip archives by hand with zlib (above)
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  # locale sources, for the tests that check locale-dependent number and date text
  locales
  # the licence check (ctest's reuse_lint): every file names its copyright and licence; reuse asks git
  # which files are tracked, so that the build folders (.gitignore) are not judged
  reuse git
  # the shells whose completions of phonecheck-cli the tests try (bash is there already)
  zsh fish
  # the accessibility test (tests/app/accessibility_test.py) reads the real window as a screen reader does:
  # a virtual X server, a D-Bus session of its own, the accessibility bus and its registry, and the Python
  # bindings of the AT-SPI client library for Debian's python3
  xvfb dbus-daemon at-spi2-core python3-pyatspi
  # the compiler cache through which ./test.sh's package build takes the objects its normal build made
  ccache
)
bench=(
  # whole processes timed side by side, the Python peer of the check, profiles and heap peaks
  hyperfine python3-xlrd linux-perf heaptrack
  # two builds compared (compare_builds.sh): hyperfine's medians read with jq, instructions counted
  jq valgrind
  # libgsf: the yardstick of the .xls read, and the writer of the tallest .xlsx and .ods
  libgsf-1-dev
  # libxcb: window_shown watches the X server for the window's first map (bench/window_start.sh)
  libxcb1-dev
)
screenshot=(
  # the X authority file that xvfb-run makes for the virtual X server (the server, xvfb, is in the tests'
  # set)
  xauth
)

windows=(
  # the MinGW-w64 cross compiler (POSIX threads, for std::thread), its tools, and zlib built for it
  g++-mingw-w64-x86-64-posix mingw-w64-tools libz-mingw-w64-dev
  # SQLite's amalgamation is made from Debian's source by SQLite's own build: tclsh and make on the host
  tcl make
  # the Windows programs run, the tests among them
  wine64
)

case $purpose in
  run) packages=("${run[@]}") ;;
  package) packages=("${run[@]}" "${package[@]}") ;;
  test) packages=("${run[@]}" "${package[@]}" "${test[@]}") ;;
  bench) packages=("${run[@]}" "${package[@]}" "${test[@]}" "${bench[@]}") ;;
  screenshot) packages=("${run[@]}" "${package[@]}" "${test[@]}" "${screenshot[@]}") ;;
  windows) packages=("${run[@]}" "${package[@]}" "${test[@]}" "${windows[@]}") ;;
  *)
    echo "install-deps.sh: unknown purpose '$purpose' (run, package, test, bench, screenshot or windows)" >&2
    exit 2
    ;;
esac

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
