// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "bench/heap_settings.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

namespace phonecheck::bench {
namespace {

// The largest mapping threshold glibc accepts on 64-bit systems; above every block the benchmarks
// allocate.
constexpr int kMapThreshold = 32 * 1024 * 1024;
constexpr int kTrimThreshold = 1024 * 1024 * 1024;

}  // namespace

void KeepFreedMemory() {
    // Setting the thresholds also stops malloc from moving them by itself.
    mallopt(M_MMAP_THRESHOLD, kMapThreshold);
    mallopt(M_TRIM_THRESHOLD, kTrimThreshold);
    benchmark::AddCustomContext("heap", "freed memory kept");
}

}  // namespace phonecheck::bench
