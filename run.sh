#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The phonecheck developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Builds the phonecheck window (installing only what building and running it needs) and opens it. Only the
# window program is built, with the tests off, so that it opens as soon as it can; ./test.sh turns them on,
# builds everything else and runs the tests.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh run
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPHONECHECK_BUILD_TESTS=OFF
cmake --build build --parallel "$(nproc 2>/dev/null || echo 2)" --target phonecheck

exec build/phonecheck
