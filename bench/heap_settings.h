// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// How the benchmarks' process keeps memory. Reading the tall workbook touches some tens of megabytes;
// on a machine where the first touch of memory is dear (a virtual machine whose host takes freed pages
// back), that weighs as much as the decoding, and glibc's malloc decides by its own moving thresholds
// whether a repetition gets fresh memory or reuses the last one's. The in-process benchmarks therefore
// keep freed memory in the heap, so that their repetitions measure the work itself, as a long-running
// program that reads again sees it. What a fresh process pays on top is measured apart, by running each
// read in a process of its own (fresh_process.h).
#pragma once

namespace phonecheck::bench {

// Sets malloc up to keep every block the benchmarks free in the heap (no mapping per large block, no
// trimming), and records this in the benchmarks' context as "heap".
void KeepFreedMemory();

}  // namespace phonecheck::bench
