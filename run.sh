#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The phonecheck developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Builds the phonecheck window (installing what is missing first) and opens it. Only the window program is
# built, so that it opens as soon as it can; ./test.sh builds everything else and runs the tests.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --parallel "$(nproc 2>/dev/null || echo 2)" --target phonecheck

exec build/phonecheck
