#include "bench/heap_mode.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <iostream>
#include <string_view>

namespace phonecheck::bench {
namespace {

constexpr std::string_view kFlag = "--heap=";
// The largest threshold glibc accepts on 64-bit systems; above every block the benchmarks allocate.
constexpr int kKeepInHeap = 32 * 1024 * 1024;
constexpr int kWarmTrim = 1024 * 1024 * 1024;
// glibc's default: blocks of this size and more are mapped from the system one by one.
constexpr int kColdThreshold = 128 * 1024;

}  // namespace

bool SetUpHeap(int& argc, char** argv) {
    std::string mode = "warm";
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument.starts_with(kFlag)) {
            mode = argument.substr(kFlag.size());
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    argv[argc] = nullptr;

    // Setting either threshold also stops malloc from moving them by itself.
    if (mode == "warm") {
        mallopt(M_MMAP_THRESHOLD, kKeepInHeap);
        mallopt(M_TRIM_THRESHOLD, kWarmTrim);
    } else if (mode == "cold") {
        mallopt(M_MMAP_THRESHOLD, kColdThreshold);
        mallopt(M_TRIM_THRESHOLD, kColdThreshold);
    } else {
        std::cerr << "unknown heap mode '" << mode << "': use --heap=warm or --heap=cold\n";
        return false;
    }
    benchmark::AddCustomContext("heap", mode);
    return true;
}

}  // namespace phonecheck::bench
