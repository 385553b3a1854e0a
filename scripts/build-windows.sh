#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The phonecheck developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Cross-builds phonecheck-cli for 64-bit Windows with Debian's MinGW-w64: build-windows/phonecheck-cli.exe,
# linked statically (no DLL beside it). The window is not built: Debian has no build of Qt 6 for Windows.
# Installs what it needs first (scripts/install-deps.sh windows). The libraries Debian has no MinGW build
# of come from the sources of Debian's own packages, fetched with apt-get source (a deb-src entry is
# added for it when the machine has none) and unpacked into build-windows/sources:
#   sqlite3     SQLite, the history of checks: its amalgamation is made from the source tree
#   libdeflate  whole parts of .xlsx and .ods workbooks inflated
# nlohmann-json is the host's header-only package, zlib MinGW's own (libz-mingw-w64-dev).
# The tests of the Windows build then run under Wine with: ctest --test-dir build-windows
# Usage: scripts/build-windows.sh [extra CMake arguments]
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh windows

jobs=$(nproc 2>/dev/null || echo 2)
build=build-windows
sources=$PWD/$build/sources
mkdir -p "$sources/download"

sudo=()
if [ "$(id -u)" -ne 0 ]; then
  sudo=(sudo)
fi

# A deb-src entry beside each deb entry of the machine's Debian sources, once.
add_source_entries() {
  local list=/etc/apt/sources.list.d/phonecheck-deb-src.sources
  [ -e "$list" ] && return 0
  echo "Adding deb-src entries for apt-get source: $list"
  if [ -e /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources | "${sudo[@]}" tee "$list" >/dev/null
  else
    grep -h '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' |
      "${sudo[@]}" tee /etc/apt/sources.list.d/phonecheck-deb-src.list >/dev/null
    "${sudo[@]}" touch "$list"
  fi
  "${sudo[@]}" apt-get update -q
}

# Unpacks the original source of Debian's source package into $sources/$2, once.
fetch_source() {
  local package=$1 folder=$2
  [ -e "$sources/$folder/.unpacked" ] && return 0
  if ! ls "$sources/download/${package}_"*.dsc >/dev/null 2>&1; then
    (cd "$sources/download" && apt-get source --download-only "$package") || {
      add_source_entries
      (cd "$sources/download" && apt-get source --download-only "$package")
    }
  fi
  local archive
  archive=$(ls "$sources/download/${package}_"*.orig.tar.* | grep -v -- '-www' | head -n 1)
  rm -rf "${sources:?}/$folder"
  mkdir -p "$sources/$folder"
  tar -xf "$archive" -C "$sources/$folder" --strip-components=1
  touch "$sources/$folder/.unpacked"
}

fetch_source libdeflate libdeflate
fetch_source sqlite3 sqlite3-tree

# SQLite's amalgamation (one sqlite3.c), made by its own build on the host.
if [ ! -e "$sources/sqlite3/sqlite3.c" ]; then
  echo "== the SQLite amalgamation"
  rm -rf "$sources/sqlite3-build"
  mkdir -p "$sources/sqlite3-build" "$sources/sqlite3"
  (cd "$sources/sqlite3-build" && ../sqlite3-tree/configure --disable-tcl >/dev/null && make sqlite3.c >/dev/null)
  cp "$sources/sqlite3-build/sqlite3.h" "$sources/sqlite3-build/sqlite3ext.h" "$sources/sqlite3/"
  cp "$sources/sqlite3-build/sqlite3.c" "$sources/sqlite3/"
fi

# nlohmann-json's headers alone, without the rest of the host's /usr/include.
mkdir -p "$sources/include"
ln -sfn /usr/include/nlohmann "$sources/include/nlohmann"

echo "== $build"
# The Linux build's command line, when there is one, for the test that compares the two builds' results.
linux=()
if [ -x build/phonecheck-cli ]; then
  linux=(-DPHONECHECK_LINUX_CLI="$PWD/build/phonecheck-cli")
fi
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DPHONECHECK_WERROR=ON -DPHONECHECK_WINDOWS_SOURCES="$sources" \
  -DPHONECHECK_BUILD_TESTS=ON "${linux[@]}" "${launcher[@]}" "$@"
cmake --build "$build" --parallel "$jobs"

# The package a Windows user unzips: the program, the README and the licence as text with CR LF line
# ends (as Notepad reads them), and the examples as they are.
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
name=phonecheck-cli-$version-windows-x86_64
rm -rf "${build:?}/$name" "$build/$name.zip"
mkdir -p "$build/$name/examples"
cp "$build/phonecheck-cli.exe" "$build/$name/"
sed 's/$/\r/' README.md >"$build/$name/README.txt"
sed 's/$/\r/' LICENSE >"$build/$name/LICENSE.txt"
cp examples/Cos.dat examples/Directory.xls examples/Directory.csv examples/Tab.txt "$build/$name/examples/"
sed 's/$/\r/' examples/README.md >"$build/$name/examples/README.txt"
(cd "$build" && cmake -E tar cf "$name.zip" --format=zip "$name")
ls -l "$build/phonecheck-cli.exe" "$build/$name.zip"
