#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The phonecheck developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Makes docs/screenshot.png, the picture of the window at the top of README.md: builds the picture maker
# (tests/app/window_screenshot.cpp) and runs it under a virtual X server (Xvfb), where it opens the real
# window, checks the example inputs and saves what the X server shows of the window.
# Usage: scripts/screenshot.sh [BUILD_DIR] (default: build). Installs what is missing first.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh screenshot

build=${1:-build}
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$build" --parallel 2 --target window_screenshot

mkdir -p docs
# The xcb platform, whatever the caller's QT_QPA_PLATFORM (./test.sh sets offscreen); 96 dots per inch as
# on most desktops.
env -u QT_QPA_PLATFORM QT_QPA_PLATFORM=xcb xvfb-run --auto-servernum --server-args="-screen 0 1024x768x24 -dpi 96" \
  "$build/tests/window_screenshot" examples docs/screenshot.png
